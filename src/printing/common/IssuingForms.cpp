#include "printing/common/IssuingForms.h"

namespace vornu::printing {

TFormControl* TFormularioEmissao::FindControl(const std::string& name) {
    for (TFormControl* control : Controls()) {
        if (control->Name == name) return control;
    }
    return nullptr;
}

TF_CertificadoInspecao::TF_CertificadoInspecao() = default;
TF_CertificadoInspecao::~TF_CertificadoInspecao() = default;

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

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa() = default;
TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() = default;

std::vector<TFormControl*> TF_CertificadoInspecaoAvulsa::Controls() {
    return {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,  &Edit9,
            &Edit10, &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Memo1, &AdrockRadioGroup1};
}

} // namespace vornu::printing
