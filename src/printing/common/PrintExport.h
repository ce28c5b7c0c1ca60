#pragma once
// Turns a print routine into its export. The host passes the address of its form variable; the routine
// gets that variable itself (TF_...*&), as the host's own code would. Nothing is caught: a routine's
// error reaches the host.
//
// The host's address is checked first, because a wrong one would otherwise crash the host inside the
// library: a null address, an empty variable or a form of the other class raises a GeneralError that
// names the export.
//
//   VORNU_PRINT_EXPORT(ex_impressao_guia_transito_x, vornu::printing::TF_CertificadoInspecao,
//                      vornu::guides::ImpressaoGuiaTransitoX)
#include "printing/common/IssuingForms.h"
#include "platform/core/Exceptions.h"

#include <string>

namespace vornu::printing {

// The host's form variable behind `formVariable`, checked to hold a form of class Form.
template <class Form>
Form*& FormVariable(const char* exportName, void* formVariable) {
    if (formVariable == nullptr) {
        throw GeneralError(std::string(exportName) + ": o endereço da variável do formulário é nulo.");
    }
    // The variable holds a pointer to the form; both form classes have TFormularioEmissao as their only
    // base, so the pointer also designates that base and its class name can be asked for.
    void* const raw = *static_cast<void**>(formVariable);
    if (raw == nullptr) {
        throw GeneralError(std::string(exportName) + ": a variável do formulário está vazia.");
    }
    const char* actual = static_cast<TFormularioEmissao*>(raw)->ClassName();
    if (std::string(actual) != Form::kClassName) {
        throw GeneralError(std::string(exportName) + ": o formulário recebido é " + actual + ", esperado " +
                           Form::kClassName + ".");
    }
    return *static_cast<Form**>(formVariable);
}

template <class Form>
void EncaminhaImpressao(const char* exportName, void* formVariable, void (*routine)(Form*&)) {
    routine(FormVariable<Form>(exportName, formVariable));
}

} // namespace vornu::printing

#define VORNU_PRINT_EXPORT(exportName, FormClass, routine)                                                  \
    extern "C" __attribute__((visibility("default"))) void exportName(void* Form) {                          \
        ::vornu::printing::EncaminhaImpressao<FormClass>(#exportName, Form, &routine);                       \
    }
