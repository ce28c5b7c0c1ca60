#pragma once
// The frame every reader runs: the file name and extension, the count, the inconsistency list, the stop
// at inconsistencies and the failure texts. A reader throws Stop to end the reading; Run turns it, and
// any error of the platform, into the ReadResult the editor acts on.
#include "fileimport/ReaderSeam.h"
#include "fileimport/TextFile.h"
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace vornu::fileimport {

struct Stop {
    ReadOutcome outcome;
    std::string text;
};

class ReadFrame {
public:
    ReadFrame(ReaderDatabase& db, const std::string& path);
    ReaderDatabase& db;
    ReadResult result;

    // One inconsistency row; past kListedInconsistencies rows it is only counted.
    void Add(long long line, std::string position, std::string content, std::string message);
    bool Inconsistent() const { return !result.rows.empty(); }
    // F2: the extension in upper case must be one of those given.
    void CheckExtension(std::initializer_list<const char*> accepted);
    // F3: the count; an empty file fails.
    void Count(const TextFile& file);
    // A structure rule's row, its message box and the silent cancel.
    [[noreturn]] void CancelWith(long long line, std::string position, std::string rowMessage, std::string boxMessage);
    // F6: the inconsistency stop.
    void StopOnInconsistencies(const char* message);
    // The product message of a missing product for the line.
    static std::string ProductMessage(const std::string& code, long long line);
    // A given box: stored before (by the scope) or repeated in this file, at most one row. `compared` is
    // the box as the stored check compares it, `shown` as the message shows it.
    void CheckBox(long long line, const std::string& position, const std::string& shown, const std::string& compared,
                  BoxScope scope);
    // Before the content pass checks the line at `index` (of `count`): at the first line of each group of
    // kBoxGroup lines, the group's boxes as `boxOf` gives them (the text CheckBox would compare) are told to
    // the database at once. A line without a box may give any text: it is only asked for in vain.
    void BoxesAhead(std::size_t index, std::size_t count, const std::function<std::string(std::size_t)>& boxOf);
    // The same for the product codes as ProductFor is asked for them.
    void ProductsAhead(std::size_t index, std::size_t count, const std::function<std::string(std::size_t)>& codeOf);
    // The built-in formats' store pass: per line the product again (a miss is the content pass's row and
    // fails with the inconsistency stop), then the item.
    void StoreLines(const TextFile& file, long long firstLine, const std::string& position,
                    const std::function<std::string(std::string_view)>& codeOf,
                    const std::function<ItemRecord(std::string_view, long long)>& makeItem);

    // Runs the body, catching the stops and the platform's errors (F10).
    static ReadResult Run(ReaderDatabase& db, const std::string& path, const std::function<void(ReadFrame&)>& body);

private:
    std::unordered_set<std::string> boxes_;
};

// A number of the fixed formats: the trimmed text read with the decimal separator, scaled.
double NumberField(std::string_view line, std::size_t start, std::size_t width, double scale = 1.0);
// A date field built as day/month/year and read with the core's StrToDate.
DateTime DateField(std::string_view line, std::size_t start);
// Two, two and four digits under settings that read a date as day, month and year: the date StrToDate gives
// for them written with the date separator, found without writing them; nullopt for anything else (which
// then takes StrToDate, with its error).
std::optional<DateTime> DigitsDate(std::string_view day, std::string_view month, std::string_view year);
// Missing: trimmed text empty or the zeros text.
bool Missing(const std::string& trimmed, std::string_view zeros);
// Missing for the weights and the quantity: also when the text converts to 0, and when it is no amount any
// scale shows (OddAmount).
bool MissingAmount(const std::string& trimmed, std::string_view zeros);
// A number written with an exponent ("1E308") or with more than 15 significant digits (more than a double
// keeps, and more than any weight or count has): read as a number it would be stored as something else.
bool OddAmount(std::string_view trimmed);
// The code of the first control character (below 32) in the text, -1 when there is none. A box number
// holding one matches no scanned label.
int FirstControl(std::string_view text);
// The text with its control characters as blanks, as a row shows it.
std::string ControlsAsBlanks(std::string text);

} // namespace vornu::fileimport
