#pragma once
// One real descriptor per driver family, with the positions the layouts give: the two-layout Ostravi
// guide (A, non-edible geometry), the stand-alone guide (C) and the GrivaPlume guide (D); family B is the
// TesVand certificate's own descriptor (certificates::TesVandLayout). docs/printing-engine.md shows them; the tests run them on the Parts' edge cases.
// The layouts' own files take their descriptors from here when they are written.
#include "printing/common/LayoutDrivers.h"

namespace vornu::test::families {

printing::ReservedFootLayout OstraviGuide(printing::TextCleaner removeLineBreaks);
printing::SeparatorObservationLayout StandAloneGuide(printing::TextCleaner removeLineBreaks);
printing::InvoiceSplitLayout GrivaPlumeGuide(printing::TextCleaner removeLineBreaks);

} // namespace vornu::test::families
