#pragma once
// The five shared page frames: the document data block of one pre-printed form, printed on RDprint1 at
// fixed lines, every column counted from the form's `ColunaInicial`. A frame never starts a page and never
// moves the item query; it reads the row the query stands on (at a page break the next item, at the end
// the last one). It closes and reopens `Q_SIF` where it prints the SIF list, and gives `ColunaInicial`
// back its value after that list.
#include "printing/common/IssuingForms.h"

namespace vornu::printing {

void ImprimeCabecalhoGuiaVastro(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoGuiaMorvane(TF_CertificadoInspecao& Form);
// The Vastro and Morvane guides' frame when the company prints the certificate data and adds no freight.
void ImprimeCabecalhoGuiaAlternativo(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoGuiaQuelm(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoCertificadoMorvane(TF_CertificadoInspecao& Form);

} // namespace vornu::printing
