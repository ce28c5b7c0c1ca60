/*
 * Runs the reading of one file and gathers its outcome, and supplies the field conversions and
 * checks that readers use. Run builds the frame, passes it to the reader's body and turns whatever
 * ends the body early into an outcome: a thrown Stop carries its own, a standard exception becomes
 * Failed. Faults in the data are collected as rows through Add, and StopOnInconsistencies ends the
 * reading at the points where a reader asks for it. Count has to come before the content checks,
 * StoreLines after them. Items survive only in a successful result.
 */
#include "fileimport/ReadFrame.h"
#include "fileimport/ImportTexts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/OracleFormats_p.h"
#include <algorithm>
#include <cmath>

namespace vornu::fileimport {

// Returns the first column of that name, or null if the record has none. The pointer refers into
// `columns`, so adding further columns may invalidate it.
const ItemValue* ItemRecord::Find(std::string_view column) const
{
    for (const auto& [name, value] : columns)
        if (name.Name() == column)
            return &value;
    return nullptr;
}

ReadFrame::ReadFrame(ReaderDatabase& database, const std::string& path) : db(database)
{
    result.fileName = BaseName(path);
}

void ReadFrame::Add(long long line, std::string position, std::string content, std::string message)
{
    // The list is capped. Past the cap the rows are merely counted, and the first line left out is
    // remembered; the zero test before the increment is what catches that first one.
    if (result.rows.size() >= kListedInconsistencies) {
        if (result.unlistedRows++ == 0)
            result.firstUnlistedLine = line;
        return;
    }
    result.rows.push_back({line, result.fileName, std::move(position), std::move(content), std::move(message)});
}

void ReadFrame::CheckExtension(std::initializer_list<const char*> accepted)
{
    // The extension is upper-cased, so the accepted ones must be given in capitals with their dot,
    // as ".TXT".
    const std::string ext = UpperExtension(result.fileName);
    for (const char* a : accepted)
        if (ext == a)
            return;
    result.messageBoxes.push_back(texts::kBadExtension);
    throw Stop{ReadOutcome::SilentCancel, {}};
}

void ReadFrame::Count(const TextFile& file)
{
    result.lineCount = static_cast<long long>(file.LineCount());
    // At most one box per line is expected, so reserving the line count avoids rehashing during
    // the checks.
    boxes_.reserve(file.LineCount());
    db.Status(texts::kStatusStructure);
    if (file.LineCount() == 0)
        throw Stop{ReadOutcome::Failed, texts::kEmptyFile};
}

// Does not return: it lists the row, queues the message box and throws. The outcome carries no
// error text because the box already tells the user.
void ReadFrame::CancelWith(long long line, std::string position, std::string rowMessage, std::string boxMessage)
{
    Add(line, std::move(position), {}, std::move(rowMessage));
    result.messageBoxes.push_back(std::move(boxMessage));
    throw Stop{ReadOutcome::SilentCancel, {}};
}

void ReadFrame::StopOnInconsistencies(const char* message)
{
    if (!Inconsistent())
        return;
    // Lets the caller tell this stop from other failures, which share the outcome Failed.
    result.inconsistencyStop = true;
    throw Stop{ReadOutcome::Failed, std::string(message) + "\r" + texts::kCancelled};
}

std::string ReadFrame::ProductMessage(const std::string& code, long long line)
{
    return texts::kProductPrefix + code + texts::kProductSuffix + std::to_string(line) + ")";
}

void ReadFrame::CheckBox(long long line, const std::string& position, const std::string& shown, const std::string& compared,
                         BoxScope scope)
{
    const bool repeated = !boxes_.insert(compared).second;
    std::optional<std::string> found = db.StoredBoxFile(compared, scope);
    // A stored box takes precedence: its file is named even if the number is repeated here too.
    if (!found && repeated)
        found = result.fileName;
    if (found)
        Add(line, position, shown, "A Caixa número (" + shown + ") já foi importada no arquivo (" + *found + ")");
}

namespace {

// The texts `of` gives for the group of lines that starts at `index`, when a group starts there; empty
// otherwise.
std::vector<std::string> GroupAt(std::size_t index, std::size_t count, const std::function<std::string(std::size_t)>& of)
{
    std::vector<std::string> group;
    // Readers call this for each line, and just the first index of a group yields texts. Skipping
    // that index would leave the whole group unannounced.
    if (index % kBoxGroup != 0 || index >= count)
        return group;
    // The last group may be shorter than kBoxGroup.
    const std::size_t end = std::min(count, index + kBoxGroup);
    group.reserve(end - index);
    for (std::size_t i = index; i < end; ++i)
        group.push_back(of(i));
    return group;
}

} // namespace

void ReadFrame::BoxesAhead(std::size_t index, std::size_t count, const std::function<std::string(std::size_t)>& boxOf)
{
    if (std::vector<std::string> boxes = GroupAt(index, count, boxOf); !boxes.empty())
        db.ExpectBoxes(boxes);
}

void ReadFrame::ProductsAhead(std::size_t index, std::size_t count, const std::function<std::string(std::size_t)>& codeOf)
{
    if (std::vector<std::string> codes = GroupAt(index, count, codeOf); !codes.empty())
        db.ExpectProducts(codes);
}

void ReadFrame::StoreLines(const TextFile& file, long long firstLine, const std::string& position,
                           const std::function<std::string(std::string_view)>& codeOf,
                           const std::function<ItemRecord(std::string_view, long long)>& makeItem)
{
    db.Status(texts::kStatusStoring);
    for (std::size_t i = 0; i < file.LineCount(); ++i) {
        const auto line = file.Line(i);
        const long long n = static_cast<long long>(i) + firstLine;
        const std::string code = codeOf(line);
        ItemRecord item = makeItem(line, n);
        if (const auto product = db.ProductFor(code))
            item.product = *product;
        else
            Add(n, position, code, ProductMessage(code, n));
        // An item without a product is pushed too; the stop after the loop then throws, and Run
        // discards the items.
        result.items.push_back(std::move(item));
        db.Step();
    }
    StopOnInconsistencies(texts::kInconsistenciesBuiltIn);
    // Set after the stop, so a refused file leaves no text in the result.
    result.arquivo = file.ArquivoText();
}

ReadResult ReadFrame::Run(ReaderDatabase& db, const std::string& path, const std::function<void(ReadFrame&)>& body)
{
    ReadFrame frame(db, path);
    try {
        // The file is not stored yet: whoever stores it says when it is done.
        body(frame);
    } catch (const Stop& stop) {
        frame.result.outcome = stop.outcome;
        frame.result.error = stop.text;
    } catch (const std::exception& e) {
        frame.result.outcome = ReadOutcome::Failed;
        frame.result.error = e.what();
    }
    // Drops a half-built set of items, while the rows and message boxes stay for display.
    if (!frame.result.Ok())
        frame.result.items.clear();
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return.
    return std::move(frame.result);
}

double NumberField(std::string_view line, std::size_t start, std::size_t width, double scale)
{
    // Plain digits, nearly every number of a file, are read in place: up to 15 of them make a whole number a
    // double holds exactly, as StrToFloat reads it. Anything else takes the field's text.
    const std::string_view field = TrimView(Cut(line, start, width));
    double v = 0;
    if (!field.empty() && field.size() <= 15 &&
        std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long whole = 0;
        for (const char c : field)
            whole = whole * 10 + (c - '0');
        v = static_cast<double>(whole);
    } else {
        v = StrToFloat(ToUtf8(field));
    }
    if (scale == 1.0)
        return v;
    // A scale other than 1 and 0.001 is rounded to 2 places, which suits 0.01; a finer one would
    // lose digits. "1250" at 0.001 gives 1.25.
    return db::oracle::RoundDecimal(v * scale, scale == 0.001 ? 3 : 2);
}

// A shortcut that answers just where day, month, year is the order in force; nullopt sends the
// caller to the general conversion.
std::optional<DateTime> DigitsDate(std::string_view day, std::string_view month, std::string_view year)
{
    const auto digits = [](std::string_view t, std::size_t width) {
        return t.size() == width && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(day, 2) || !digits(month, 2) || !digits(year, 4))
        return std::nullopt;
    // Reduces the date format to the order of its letters: "dd/mm/yyyy" gives "dmy" and passes,
    // "mm/dd/yyyy" gives "mdy" and is turned down.
    std::string order;
    for (const char c : FormatSettings::Current().ShortDateFormat) {
        const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos)
            order += l;
    }
    if (order != "dmy" && order.size() == 3)
        return std::nullopt;
    const auto number = [](std::string_view t) {
        int v = 0;
        for (const char c : t)
            v = v * 10 + (c - '0');
        return v;
    };
    DateTime date;
    if (!DateTime::TryEncodeDate(number(year), number(month), number(day), date))
        return std::nullopt;
    return date;
}

DateTime DateField(std::string_view line, std::size_t start)
{
    // Eight characters without separators: "15032024" is split into 15, 03 and 2024. Whatever the
    // shortcut turns down goes to StrToDate.
    const std::string_view field = Cut(line, start, 8);
    if (field.size() == 8 && FormatSettings::Current().DateSeparator == '/')
        if (const auto date = DigitsDate(field.substr(0, 2), field.substr(2, 2), field.substr(4, 4)))
            return *date;
    return StrToDate(DateFieldText(field));
}

bool Missing(const std::string& trimmed, std::string_view zeros)
{
    // An exact comparison, so `zeros` must have the field's full width: "000" does not match
    // "00000".
    return trimmed.empty() || trimmed == zeros;
}

bool MissingAmount(const std::string& trimmed, std::string_view zeros)
{
    // An amount with too many digits counts as missing. Text that is no number does not, and is
    // left to the later conversion; "0,00" is caught by its value although it differs from
    // `zeros`.
    if (Missing(trimmed, zeros) || OddAmount(trimmed))
        return true;
    const auto v = TryStrToFloat(trimmed);
    return v && *v == 0;
}

bool OddAmount(std::string_view trimmed)
{
    // With an exponent, anything that reads as a number is odd, "1e3" included.
    if (trimmed.find_first_of("eE") != std::string_view::npos)
        return TryStrToFloat(std::string(trimmed)).has_value();
    std::string_view t = trimmed;
    if (!t.empty() && (t.front() == '-' || t.front() == '+'))
        t.remove_prefix(1);
    const std::size_t mark = t.find_first_of(".,");
    std::string digits(t.substr(0, mark));
    std::string fraction(mark == std::string_view::npos ? std::string_view() : t.substr(mark + 1));
    const auto allDigits = [](const std::string& d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!allDigits(digits) || !allDigits(fraction))
        return false;   // not a number: the conversion says so
    // Leaves the significant digits: "00012,500" becomes "12" and "5", three in all. On all zeros
    // the searches return npos, and both erasures then empty the string.
    digits.erase(0, digits.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string all = digits + fraction;
    all.erase(0, all.find_first_not_of('0'));
    // Doubles hold 15 significant decimal digits reliably; a sixteenth makes the amount odd.
    return all.size() > 15;
}

int FirstControl(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32)
            return static_cast<unsigned char>(c);
    return -1;
}

// Replaces one for one, so the length and the place of the other characters stay the same.
std::string ControlsAsBlanks(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return text;
}

} // namespace vornu::fileimport
