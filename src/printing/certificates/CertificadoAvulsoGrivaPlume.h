#pragma once
// The stand-alone GrivaPlume certificate: typed lines of the stand-alone form, twelve a page from line
// 11, a rule of 73 '*', the observation in 126-character lines filled with "X" to the end of the block,
// and a frame of the typed values at fixed lines (separator-then-observation family). No database.
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

printing::SeparatorObservationLayout AvulsoGrivaPlumeLayout(printing::TextCleaner removeLineBreaks);
void ImprimeCertificadoAvulsoGrivaPlume(printing::TF_CertificadoInspecaoAvulsa& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioAvulsoGrivaPlume(printing::TF_CertificadoInspecaoAvulsa*& Form);

} // namespace vornu::certificates
