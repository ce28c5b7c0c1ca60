#pragma once
// The stand-alone GrivaPlume guide's descriptor (separator then observation): items from line 12 on 15
// lines, the observation on at most 14, the fixed frame of the form at every page.
#include "printing/common/LayoutDrivers.h"

namespace vornu::guides {

printing::SeparatorObservationLayout DescritorGuiaAvulsoGrivaPlume(printing::TextCleaner limpa);

} // namespace vornu::guides
