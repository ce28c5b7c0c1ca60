/*
 * Lists the controls and queries of the two issuing forms and finds one by name. FindControl and
 * FindQuery walk the lists the derived class returns, so a member can be reached by name only if
 * it is in its form's list.
 */
#include "printing/common/IssuingForms.h"

namespace vornu::printing {

// The name must match exactly, case included. The result points to a member of this form, so it
// must not be used after the form is gone.
TFormControl* TFormularioEmissao::FindControl(const std::string& name) {
    for (TFormControl* control : Controls()) {
        if (control->Name == name) return control;
    }
    return nullptr;
}

db::TQuery* TFormularioEmissao::FindQuery(const std::string& name) {
    for (db::TQuery* query : Queries()) {
        if (query->Name() == name) return query;
    }
    return nullptr;
}

TF_CertificadoInspecao::TF_CertificadoInspecao() = default;
TF_CertificadoInspecao::~TF_CertificadoInspecao() = default;

// The vector is built anew on each call, but its pointers lead to the form's own members, so a
// value set through one is what the print routines read.
std::vector<TFormControl*> TF_CertificadoInspecao::Controls() {
    return {&DBGrid2,          &AdrockRadioGroup1,   &edSerie,
            &edGrau2,          &edVias,              &edGrau1,
            &edit_notas,       &edit_consignatario,  &edit_destino,
            &CheckBox1,        &AdrockDateTimeEdit3, &edtPontoEmbarque,
            &edtMarca,         &edtEstabelecimentoOrigem, &edtRemetente,
            &edtEmbarcador,    &CheckBox2,           &EdtSIF,
            &ObsComplementar,  &Memo1,               &edObsGeral,
            &edit_embarcador,  &edit_remetente,      &edit_data_emissao};
}

std::vector<db::TQuery*> TF_CertificadoInspecao::Queries() {
    return {&Q_Empresa, &Q_Itens, &Q_Pedidos, &Q_Verifica_Imprime_Dados, &Q_SIF};
}

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa() = default;
TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() = default;

std::vector<TFormControl*> TF_CertificadoInspecaoAvulsa::Controls() {
    return {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,  &Edit9,
            &Edit10, &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Memo1, &AdrockRadioGroup1};
}

} // namespace vornu::printing

namespace vornu::printing {

// Each form has its own Q_Empresa object, so that name finds the query of the form being asked.
std::vector<db::TQuery*> TF_CertificadoInspecaoAvulsa::Queries() { return {&Q_Certificado_Avulsa, &Q_Empresa}; }

} // namespace vornu::printing
