#pragma once
// The GrivaPlume certificate on RDprint2: its own item query over the orders of key 0 (filled by the
// host), one certificate per invoice, and the order's observation closing the item area of every invoice
// and of every full page: 126 '*', "Obs:" and the text in 126-character lines, 'X' to the area's end.
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

// The item query's text, one line per entry: NixoPardNorte's with the invoice's row count and the
// order's certificate observation.
std::vector<std::string> GrivaPlumeItemQuery();

printing::InvoiceSplitLayout GrivaPlumeLayout(printing::TextCleaner clean);
void ImprimeCertificadoGrivaPlume(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioGrivaPlume(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
