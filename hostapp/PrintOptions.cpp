/*
 * Turns the argument list of the print command into a PrintOptions, throwing GeneralError at the
 * first thing it cannot accept. One pass over the arguments fills the print's own options and sets
 * aside the host's options and the bare words, which ParseOptions then reads. The checks that need
 * several options together come last, since options may arrive in any order. The small parsers
 * above the main function convert single values and put the option, or the file and line, into
 * their messages.
 */
#include "hostapp/PrintOptions.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

#include <charconv>
#include <fstream>
#include <set>

namespace vornu::hostapp {

namespace {

// from_chars stops at the first character it cannot use, so the end pointer must reach the end of
// the text: "12x" stops at the x and is refused. A number too large for long long is refused
// through ec. Surrounding blanks are allowed, a leading "+" is not.
long long WholeNumber(const std::string& option, const std::string& text) {
    const std::string t = utf8::Trim(text);
    long long value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        throw GeneralError("option " + option + " needs a whole number, not '" + text + "'");
    }
    return value;
}

// Splits at the first "=", so "A=b=c" gives A and "b=c". The name is trimmed but the value is kept
// exactly as written, because blanks in it may be meant.
std::pair<std::string, std::string> Assignment(const std::string& where, const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw GeneralError(where + " needs MEMBER=VALUE, not '" + text + "'");
    return {utf8::Trim(text.substr(0, eq)), text.substr(eq + 1)};
}

} // namespace

// Rewrites the text with "," as its decimal separator before converting it. "1.250,5" has a comma,
// so its dot is dropped and "1250,5" is converted; "30.5" has none and becomes "30,5". By the same
// rule "1.250" alone is 1.25, not 1250.
std::optional<double> ParseTypedNumber(const std::string& text) {
    std::string t = utf8::Trim(text);
    const bool comma = t.find(',') != std::string::npos;
    std::string normal;
    for (char c : t) {
        if (c == '.') {
            if (!comma) normal += ',';
        } else {
            normal += c;
        }
    }
    if (normal.empty()) return std::nullopt;
    return TryStrToFloat(normal);
}

// Each piece between commas must be a number, so an empty text, "1,,2" and a trailing comma are
// all refused, and the result holds at least one entry.
std::vector<long long> ParseNumberList(const std::string& option, const std::string& text) {
    std::vector<long long> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.push_back(WholeNumber(option, text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ReadFormFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw GeneralError("cannot read the form file " + path);
    std::vector<std::pair<std::string, std::string>> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so an error names the line as an editor shows it.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = utf8::Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The untrimmed line is passed on; the trimmed copy only decides whether to skip it, so
        // trailing blanks of a value survive.
        out.push_back(Assignment(path + ":" + std::to_string(number), line));
    }
    return out;
}

PrintOptions ParsePrintOptions(const std::vector<std::string>& args) {
    static const std::set<std::string> hostOptions = {"--data", "--server", "--language", "--company", "--library"};
    static const std::set<std::string> flags = {"--avulso", "--show-form", "--ruler", "--list"};
    PrintOptions o;
    std::vector<std::string> rest;
    bool outputGiven = false;
    // Shared by the four output options: a second one is refused even if it repeats the first.
    // With none given, the output stays Terminal and the target empty.
    auto output = [&](PrintOutputKind kind, const std::string& option, const std::string& value) {
        if (outputGiven) throw GeneralError("only one of --out, --pdf, --printer and --raw may be given (" + option + ")");
        if (value.empty()) throw GeneralError("option " + option + " needs a file or printer name");
        outputGiven = true;
        o.output = kind;
        o.target = value;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            rest.push_back(arg);
            continue;
        }
        // Flags are handled before the value check below, as they take no value and may stand
        // last.
        if (flags.contains(arg)) {
            (arg == "--avulso" ? o.avulso : arg == "--show-form" ? o.showForm : arg == "--ruler" ? o.ruler : o.list) = true;
            continue;
        }
        if (i + 1 >= args.size()) throw GeneralError("option " + arg + " needs a value");
        const std::string& value = args[++i];
        // Host options go on with their values in the order given, for ParseOptions to read after
        // the loop.
        if (hostOptions.contains(arg)) {
            rest.push_back(arg);
            rest.push_back(value);
        } else if (arg == "--orders") {
            o.orders = ParseNumberList(arg, value);
        } else if (arg == "--select") {
            o.select = ParseNumberList(arg, value);
        } else if (arg == "--document") {
            o.document = WholeNumber(arg, value);
        } else if (arg == "--set") {
            o.sets.push_back(Assignment("--set", value));
        } else if (arg == "--form") {
            // File lines join the same list as --set, at the place where --form stands on the
            // command line, so the list keeps the order given.
            for (auto& a : ReadFormFile(value)) o.sets.push_back(std::move(a));
        } else if (arg == "--memo-width") {
            const long long width = WholeNumber(arg, value);
            if (width < 1 || width > 1000) throw GeneralError("option --memo-width needs a width from 1 to 1000");
            o.memoWidth = static_cast<int>(width);
        } else if (arg == "--today") {
            auto day = TryStrToDate(value);
            if (!day) throw GeneralError("option --today needs a date dd/mm/yyyy, not '" + value + "'");
            // Drops the time of day by cutting the day count to a whole number: 45000.75 becomes
            // 45000.
            o.today = DateTime(static_cast<double>(static_cast<long long>(day->value)));
        } else if (arg == "--out") {
            output(PrintOutputKind::Text, arg, value);
        } else if (arg == "--pdf") {
            output(PrintOutputKind::Pdf, arg, value);
        } else if (arg == "--printer") {
            output(PrintOutputKind::Printer, arg, value);
        } else if (arg == "--raw") {
            output(PrintOutputKind::Raw, arg, value);
        } else if (arg == "--item") {
            o.items.push_back(value);
        } else {
            throw GeneralError("unknown option " + arg);
        }
    }
    o.host = ParseOptions(rest, hostOptions);
    if (!o.host.positional.empty()) {
        o.exportName = o.host.positional.front();
        if (o.host.positional.size() > 1) throw GeneralError("unexpected argument '" + o.host.positional[1] + "'");
    }
    // A listing needs neither export nor orders, so it leaves before those checks.
    if (o.list) return o;
    if (!o.ruler) {
        if (o.exportName.empty()) throw GeneralError("print needs the name of a print export (see --list)");
        if (o.avulso) {
            if (!o.orders.empty()) throw GeneralError("the stand-alone form takes --item lines, not --orders");
        } else if (o.orders.empty()) {
            throw GeneralError("print needs --orders N[,N...]");
        }
        if (!o.avulso && !o.items.empty()) throw GeneralError("--item is for the stand-alone form (--avulso)");
    }
    return o;
}

} // namespace vornu::hostapp
