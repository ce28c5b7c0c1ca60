#pragma once
// The real descriptor of the family whose layout is not written yet, with the positions the layout gives:
// the GrivaPlume guide (D). docs/printing-engine.md shows it; the tests run it on its layout's edge cases.
// The other families' examples are the layouts' own descriptors: the Ostravi guide (A) and the
// stand-alone guide (C) in src/printing/guides, the TesVand certificate (B) in src/printing/certificates.
#include "printing/common/LayoutDrivers.h"

namespace vornu::test::families {

printing::InvoiceSplitLayout GrivaPlumeGuide(printing::TextCleaner removeLineBreaks);

} // namespace vornu::test::families
