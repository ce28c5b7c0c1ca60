#pragma once
// The TesVand certificate: the model of the certificate steps (edible check of the orders, geometry by
// the edible value, first-row capture, lot stamp, items with running values, padded observation, fill
// lines, closing frame) on the trailing-padded family.
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

// The descriptor; the geometry and the flags "comestivel0"/"comestivel1" come from the edible check.
printing::TrailingPaddedLayout TesVandLayout();

// Prints one certificate of the form's documents on `Target`.
void ImprimeCertificadoTesVand(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
// The export's routine: on the form's RDprint1.
void ImpressaoCertificadoSanitarioTesVand(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
