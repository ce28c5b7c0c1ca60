#pragma once
// The Dantex certificates: the sender and shipper behind the plant's SIF number, a frame at fixed lines,
// a rule of 73 '*', the body memo with the order's certificate observation in 126-character lines and a
// temperature line after them (separator-then-observation family). Both set RDprint2's default font
// first; the Dantex certificate prints on RDprint1 (page totals only on its last frame), the Dantex_Ulno
// certificate on RDprint2 (totals on every frame, at most three observation lines).
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

enum class Dantex { Dantex, Ulno };

printing::SeparatorObservationLayout DantexLayout(Dantex which, printing::TextCleaner removeLineBreaks);
void ImprimeCertificadoDantex(Dantex which, printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioDantex(printing::TF_CertificadoInspecao*& Form);
void ImpressaoCertificadoSanitarioDantexUlno(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
