#pragma once
// One process-wide set of format settings with the Brazilian defaults. Never the C locale.
#include "platform/core/Api.h"
#include <string>

namespace vornu {

struct VORNU_API FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string ShortTimeFormat = "hh:nn";

    static FormatSettings& Current();     // the process's settings
    static void ResetToDefaults();
};

} // namespace vornu
