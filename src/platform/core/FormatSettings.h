#pragma once
// One process-wide set of format settings with the Brazilian defaults. Never the C locale.
#include "platform/core/Api.h"
#include <array>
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
    // The names and long date of a Brazilian desktop, used by "mmm", "mmmm", "ddd", "dddd" and "dddddd".
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março",    "abril",
                                               "maio",    "junho",     "julho",    "agosto",
                                               "setembro", "outubro",  "novembro", "dezembro"};
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                            "quinta-feira", "sexta-feira",   "sábado"};
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";

    static FormatSettings& Current();     // the process's settings
    static void ResetToDefaults();
};

} // namespace vornu
