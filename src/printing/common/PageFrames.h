#pragma once
// The five shared page frames: the document data block of one pre-printed form, printed on RDprint1 at
// fixed lines, every column counted from the form's `ColunaInicial`. A frame never starts a page and never
// moves the item query; it reads the row the query stands on (at a page break the next item, at the end
// the last one). It closes and reopens `Q_SIF` where it prints the SIF list, and gives `ColunaInicial`
// back its value after that list.
//
// Each frame prints on the form's RDprint1, or on a print target a layout of the engine hands it (the
// recorder of the golden tests, for one).
#include "printing/common/IssuingForms.h"
#include "printing/common/PrintTarget.h"

namespace vornu::printing {

void ImprimeCabecalhoGuiaVastro(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoGuiaVastro(TF_CertificadoInspecao& Form, PrintTarget& Target);
void ImprimeCabecalhoGuiaMorvane(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoGuiaMorvane(TF_CertificadoInspecao& Form, PrintTarget& Target);
// The Vastro and Morvane guides' frame when the company prints the certificate data and adds no freight.
void ImprimeCabecalhoGuiaAlternativo(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoGuiaAlternativo(TF_CertificadoInspecao& Form, PrintTarget& Target);
void ImprimeCabecalhoGuiaQuelm(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoGuiaQuelm(TF_CertificadoInspecao& Form, PrintTarget& Target);
void ImprimeCabecalhoCertificadoMorvane(TF_CertificadoInspecao& Form);
void ImprimeCabecalhoCertificadoMorvane(TF_CertificadoInspecao& Form, PrintTarget& Target);

} // namespace vornu::printing
