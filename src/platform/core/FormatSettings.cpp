/*
 * Keeps one settings object, built on first use; a reset assigns over it, so held references stay
 * valid.
 */
#include "platform/core/FormatSettings.h"

namespace vornu {

FormatSettings& FormatSettings::Current()
{
    static FormatSettings settings;
    return settings;
}

void FormatSettings::ResetToDefaults()
{
    Current() = FormatSettings{};
}

} // namespace vornu
