#pragma once
// The Ostravi certificate of the Cambrovo plant: the two-layout certificate on a sheet with one set of
// lines for both layouts (items on lines 17 to 28, the frame on lines 29 to 47), the vehicle plate in
// place of the plates list and today's date when no issue date is typed.
#include "printing/certificates/TwoLayoutCertificate.h"

namespace vornu::certificates {

TwoLayoutCertificate OstraviCambrovoCertificate();
void ImpressaoCertificadoSanitarioOstraviCambrovo(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
