#pragma once
// The NixoPard certificate on RDprint2: no edible check and no stamp, items on lines 11 to 22, the
// separator and at most three 126-character slices of the body memo, and the frame printed inline at
// lines 24 to 34 (separator-then-observation family). Its item line, separator, observation and frame
// rows are the base of the NixoPardNorte certificate.
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

// The item line (description 9, weight 76, quantity 97, nature 110), shared by the NixoPard family.
std::vector<printing::Cell> NixoPardItemCells();
// The 73 '*' separator at column 9 when the memo has lines or the page has room.
printing::SeparatorSpec NixoPardSeparator();
// At most three slices of 126 characters of the trimmed memo at column 9.
printing::FixedObservation NixoPardObservation(printing::TextCleaner clean);
// Frame rows both certificates print alike: the series, temperature, consignee (kept as
// "consignatario"), means of transport, destination, seal time (also 0), seal, copies and the date
// (today's, or the issue date).
std::vector<printing::Cell> NixoPardCommonFrameCells(printing::DateRef date = printing::DateRef::Today);

// The plant-town rule of the first row: when REMETENTE is exactly "SAVRONELA", the kept "remetente" is
// the legal name of company 3 and "embarcador" the NixoPard company; false (nothing kept) otherwise.
bool RemetenteSavronela(printing::PrintContext& ctx);

printing::SeparatorObservationLayout NixoPardLayout(printing::TextCleaner clean);
void ImprimeCertificadoNixoPard(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioNixoPard(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
