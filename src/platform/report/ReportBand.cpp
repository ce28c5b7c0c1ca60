/*
 * Finds and removes controls in the list a band owns.
 */
#include "platform/report/ReportBand.h"

#include <algorithm>

namespace vornu::report {

void Band::Remove(const ReportControl* control)
{
    std::erase_if(controls_, [control](const auto& owned) { return owned.get() == control; });
}

ReportControl* Band::Find(const std::string& name) const
{
    // Names are not checked for uniqueness when added, so the earliest added match wins.
    for (const auto& control : controls_)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

} // namespace vornu::report
