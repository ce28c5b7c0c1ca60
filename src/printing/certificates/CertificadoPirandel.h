#pragma once
// The Pirandel certificate: no edible check, items of up to two lines (the validity text under an item
// when "Imprime Data de Validade" is checked), the body memo in 150-character lines and a frame at fixed
// lines 38 to 51 (trailing-padded family).
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

printing::TrailingPaddedLayout PirandelLayout();
void ImprimeCertificadoPirandel(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioPirandel(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
