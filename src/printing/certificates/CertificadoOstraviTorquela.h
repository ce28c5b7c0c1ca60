#pragma once
// The Ostravi certificate of the Torquela plant: the two-layout certificate on a sheet with one set of
// lines (items on lines 20 to 35, the frame on lines 38 to 53), a few columns per layout and per closing
// frame, the consignee cut to 36 characters, "XXXXXX" for no seal time, a two-digit year and today's
// date when no issue date is typed.
#include "printing/certificates/TwoLayoutCertificate.h"

namespace vornu::certificates {

TwoLayoutCertificate OstraviTorquelaCertificate();
void ImpressaoCertificadoSanitarioOstraviTorquela(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
