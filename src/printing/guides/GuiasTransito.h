#pragma once
// The transit-guide print routines. Each takes the host's form variable (the export's argument) and
// prints on the form's RDprint1; the overload with a print target prints the same pages there (the
// recorder of the golden tests), running the same database steps.
#include "printing/common/IssuingForms.h"
#include "printing/common/PrintTarget.h"

namespace vornu::guides {

using printing::PrintTarget;
using printing::TF_CertificadoInspecao;
using printing::TF_CertificadoInspecaoAvulsa;

// Two-layout guides: the edible check picks one of two geometries; observation at the item area's foot.
void ImpressaoGuiaTransitoOstravi(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoOstravi(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoOstraviCambrovo(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoOstraviCambrovo(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoOstraviQuelm(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoOstraviQuelm(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoColvanto(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoColvanto(TF_CertificadoInspecao& F, PrintTarget& target);

// Small-form guides: items, observation and the page frame of one customer plant's form.
void ImpressaoGuiaTransitoTesVand(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoTesVand(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoWqzBeef(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoWqzBeef(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoZqhAlimentos(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoZqhAlimentos(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoPiranDel(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoPiranDel(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoVastroBremolunzia(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoVastroBremolunzia(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoVastro(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoVastro(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoMorvane(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoMorvane(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoQuelm(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoQuelm(TF_CertificadoInspecao& F, PrintTarget& target);

// The stand-alone guide: every value typed into the stand-alone form.
void ImpressaoGuiaTransitoAvulsoGrivaPlume(TF_CertificadoInspecaoAvulsa*& F);
void ImpressaoGuiaTransitoAvulsoGrivaPlume(TF_CertificadoInspecaoAvulsa& F, PrintTarget& target);

} // namespace vornu::guides
