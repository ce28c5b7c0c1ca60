#pragma once
// The Morvane certificate: items from line 12, ten a page, "FINALIZADO   " beside the tenth item or
// later, a rule of 89 '*', at most three lines of the body memo, and the shared Morvane frame at fixed
// lines (separator-then-observation family). The columns move 10 to the left under the method C.
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

printing::SeparatorObservationLayout MorvaneLayout(printing::TextCleaner removeLineBreaks);
void ImprimeCertificadoMorvane(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioMorvane(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
