#pragma once
// The Presvoka certificate on the narrow sheet: RDprint1 set to 44 lines of 94 columns, items on lines
// 12 to 21, a separator of 90 '*', at most three 86-character slices of the observation and a frame at
// lines 24 to 34 that names the plant (separator-then-observation family); most texts without a style.
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

printing::SeparatorObservationLayout PresvokaLayout(printing::TextCleaner clean);
void ImprimeCertificadoPresvoka(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioPresvoka(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
