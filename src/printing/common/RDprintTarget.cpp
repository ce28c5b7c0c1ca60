/*
 * Hands each layout print on to the form's component. The pointer is tested once, at construction,
 * so the printing methods work on a reference and need no test of their own.
 */
#include "printing/common/RDprintTarget.h"

#include "platform/core/Exceptions.h"
#include "platform/textprint/TextPrint.h"

namespace vornu::printing {

namespace {
textprint::TRDprint& Checked(textprint::TRDprint* component, const char* name) {
    if (!component) {
        throw GeneralError(std::string("O formulário de emissão não tem o componente de impressão ") + name + ".");
    }
    return *component;
}
} // namespace

// The check sits in the initializer because a reference member must be bound there; a null
// component throws before a target exists.
RDprintTarget::RDprintTarget(textprint::TRDprint* component, const char* componentName)
    : component_(Checked(component, componentName)) {}

void RDprintTarget::PrintText(int line, int column, const std::string& text, std::optional<int> style) {
    if (style) {
        component_.ImpF(line, column, text, static_cast<textprint::TStyleSet>(*style), textprint::clNone);
    } else {
        component_.Imp(line, column, text, textprint::clNone);
    }
}

void RDprintTarget::NewPage() { component_.NovaPagina(); }

} // namespace vornu::printing
