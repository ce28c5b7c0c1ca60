#pragma once
// Small steps the certificate layouts share around the engine: the shorthand of their tables, the
// first-row capture of a typed value, and the form-bound routines the descriptors call. The cell rules
// they share with the guides are in printing/common/RegrasGuia.h.
#include "printing/common/LayoutDrivers.h"

#include <string>

namespace vornu::certificates {

inline printing::LinePos L(int offset = 0) { return printing::LinePos::Current(offset); }
inline printing::LinePos Line(int line) { return printing::LinePos::At(line); }
inline printing::ColumnPos Col(int column) { return printing::ColumnPos::At(column); }
inline printing::ColumnPos B(int column) { return printing::ColumnPos::At(column).Base(); }

// Either condition.
printing::Cond Or(printing::Cond a, printing::Cond b);

// The edit's text when its trimmed text is not empty, else the current row's column.
std::string TypedOrColumn(const printing::PrintContext& ctx, const std::string& edit, const std::string& column);

// The first-row capture of the small certificates: the item query to its first row; the consignee,
// sender and shipper typed (trimmed text not empty) or of that row (kept as "PrimeiroConsignatario",
// "remetente", "embarcador"); its destination ("PrimeiroDestino"); the typed issue date, else today.
void CapturaPrimeiraLinha(printing::PrintContext& ctx);

// After each item: the regular form's consignee check.
void VerificaDiversosHook(printing::PrintContext& ctx);
// The regular form's line-break clean-up, for the slice printers.
printing::TextCleaner RemoveQuebraLinhaDe(const printing::TF_CertificadoInspecao& Form);

} // namespace vornu::certificates
