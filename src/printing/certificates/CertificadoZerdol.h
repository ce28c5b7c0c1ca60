#pragma once
// The Zerdol certificate: the two-layout certificate with its column origin at 4, layout 1's place and
// date on line 49, the date printed only when the company prints its data (else today), fixed shippers of
// two companies on layout 2, the memo joined untrimmed and its own stamp tag.
#include "printing/certificates/TwoLayoutCertificate.h"

namespace vornu::certificates {

TwoLayoutCertificate ZerdolCertificate();
void ImpressaoCertificadoSanitarioZerdol(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
