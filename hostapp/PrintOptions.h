#pragma once
// The command line of `vornu-host print`. Everything is checked here, before any database or add-on is
// touched: an unknown option, a missing value, a number, date or output that cannot be read is an error.
#include "hostapp/HostOptions.h"
#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vornu::hostapp {

enum class PrintOutputKind { Terminal, Text, Pdf, Printer, Raw };

struct PrintOptions {
    HostOptions host;                                   // --data, --language, --company, --library
    std::string exportName;                             // EXPORT (none with --list, optional with --ruler)
    std::vector<long long> orders;                      // --orders N[,N...]
    std::vector<long long> select;                      // --select N[,N...]: rows chosen in DBGrid2 (default all)
    std::optional<long long> document;                  // --document N: NumeroDocumento
    std::vector<std::pair<std::string, std::string>> sets;   // --set MEMBER=VALUE and the lines of --form FILE
    int memoWidth = 72;                                 // --memo-width N
    std::optional<DateTime> today;                      // --today DATE: the local date of the print
    PrintOutputKind output = PrintOutputKind::Terminal;
    std::string target;                                 // the file or printer of --out/--pdf/--raw/--printer
    bool avulso = false;                                // --avulso: the stand-alone form
    std::vector<std::string> items;                     // --item "DESCRICAO;PESO;VOLUME;NATUREZA"
    bool showForm = false;                              // --show-form
    bool ruler = false;                                 // --ruler
    bool list = false;                                  // --list
};

PrintOptions ParsePrintOptions(const std::vector<std::string>& args);

// "1,2, 3" as whole numbers; GeneralError naming the option otherwise.
std::vector<long long> ParseNumberList(const std::string& option, const std::string& text);
// A number as a user types it: with a "," that is the decimal separator and "." groups thousands
// ("1.250,5"); without one a "." is the decimal separator ("30.5"). Empty when it is no number.
std::optional<double> ParseTypedNumber(const std::string& text);
// MEMBER=VALUE lines of a form file; blank lines and lines starting with "#" are skipped.
std::vector<std::pair<std::string, std::string>> ReadFormFile(const std::string& path);

} // namespace vornu::hostapp
