#pragma once
// The transit guides printed on the issuing form's second component, RDprint2, each page closed by a
// block of document data below its item area. Each routine takes the host's form variable (the export's
// argument) and prints on RDprint2; the overload with a print target prints the same pages there (the
// recorder of the golden tests), with the same database steps and the same changes to the form.
#include "printing/common/IssuingForms.h"
#include "printing/common/PrintTarget.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::guides {

using printing::PrintTarget;
using printing::TF_CertificadoInspecao;

// Own item queries or a filled memo: NixoPard (its item query, observation inside the item area),
// NixoPardNorte (the host's item query, the memo filled to eight lines), GrivaPlume (its item query over
// the orders selected in DBGrid2, a new page for every invoice).
void ImpressaoGuiaTransitoNixoPard(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoNixoPard(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoNixoPardNorte(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoNixoPardNorte(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoGrivaPlume(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoGrivaPlume(TF_CertificadoInspecao& F, PrintTarget& target);

// Closes `Q_Itens`, clears its statement, gives it the NixoPard item query as one line and opens it.
void MontaSqlGuiaNixoPard(db::TQuery& Q_Itens);

// The memo joined with the orders' certificate observation for the time of the call: Dantex,
// Dantex_Ulno, Lumacorte, Vultimera.
void ImpressaoGuiaTransitoDantex(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoDantex(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoDantexUlno(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoDantexUlno(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoLumacorte(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoLumacorte(TF_CertificadoInspecao& F, PrintTarget& target);
void ImpressaoGuiaTransitoVultimera(TF_CertificadoInspecao*& F);
void ImpressaoGuiaTransitoVultimera(TF_CertificadoInspecao& F, PrintTarget& target);

// The export's form of a routine: the same pages on the form's RDprint2.
template <void (*Routine)(TF_CertificadoInspecao&, PrintTarget&)>
void ImprimeNoRDprint2(TF_CertificadoInspecao*& F) {
    printing::RDprintTarget target(F->RDprint2, "RDprint2");
    Routine(*F, target);
}

} // namespace vornu::guides
