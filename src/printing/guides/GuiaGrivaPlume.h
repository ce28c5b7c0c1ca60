#pragma once
// The GrivaPlume guide's descriptor, for the engine's own tests of its family (own item query with an
// invoice split).
#include "printing/common/LayoutDrivers.h"

namespace vornu::guides {

// Block B closes the pages inside an invoice and the last page, block A the last page of every invoice
// but the last; `limpa` is the issuing form's line-break removal. Without the `prepare` hook: the
// routine adds it.
printing::InvoiceSplitLayout DescritorGuiaGrivaPlume(printing::TextCleaner limpa);

} // namespace vornu::guides
