#pragma once
// The Vimolse certificate: the two-layout certificate on a sheet of 57 lines and 155 columns that it
// sets on RDprint1 once the orders hold products, with its own frame lines, the plant as the sender, the
// vehicle plate, layout 1's break frames dated today unless the company prints its data, the memo joined
// untrimmed and its own stamp tag.
#include "printing/certificates/TwoLayoutCertificate.h"

namespace vornu::certificates {

TwoLayoutCertificate VimolseCertificate();
void ImpressaoCertificadoSanitarioVimolse(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
