#pragma once
// The Ostravi certificate of the Quelm plant: the two-layout certificate always on its edible sheet,
// dated today when no issue date is typed, its lot stamp tagged on the query and on the update.
#include "printing/certificates/TwoLayoutCertificate.h"

namespace vornu::certificates {

TwoLayoutCertificate OstraviQuelmCertificate();
void ImpressaoCertificadoSanitarioOstraviQuelm(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
