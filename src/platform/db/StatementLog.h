#pragma once
// Every statement the library sends, as it sent it (before the dialect bridge), with its parameters and
// its outcome, and every transaction boundary. Secrets never reach it in the clear.
//
// Parameters are kept as the values that were bound and become text only when somebody reads the log:
// a busy session writes tens of thousands of entries that nobody ever looks at, and formatting every
// number and date of every one of them cost more than the statements themselves.
#include "platform/core/Api.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::db {

// One parameter's value as it was bound, not yet text.
struct VORNU_API LogValue {
    enum class Kind : unsigned char { Null, Integer, Float, Date, Text, Blob, Masked };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;   // Integer; the size for Blob
    double number = 0;          // Float, and Date (its day number)
    std::string text;           // Text: the text as it reads in the log
    // Date: the separators in force when it was bound, so that the text is the one it would have been then.
    char dateSeparator = '/';
    char timeSeparator = ':';
};

struct VORNU_API LogEntry {
    enum class Kind { Statement, Begin, Commit, Rollback };
    Kind kind = Kind::Statement;
    std::string text;                                          // the Oracle text sent (redacted)
    std::vector<std::pair<std::string, std::string>> params;   // name, value as text ("NULL" for null)
    long long rows = 0;          // rows read
    long long rowsAffected = 0;  // by INSERT/UPDATE/DELETE
    std::string error;           // empty when it succeeded (redacted)

private:
    friend class StatementLog;
    // The statement as captured, until the log is read: its text and parameter names (shared, not
    // copied), each value's kind and number, and every text value in one buffer.
    struct Captured {
        LogValue::Kind kind;
        char dateSeparator;     // Date: as captured
        char timeSeparator;
        std::uint32_t offset;   // Text: where it starts in `texts`
        std::uint32_t length;
        union {
            std::int64_t integer;
            double number;
        };
    };
    std::shared_ptr<const std::string> capturedText_;
    std::shared_ptr<const std::vector<std::string>> capturedNames_;
    std::vector<Captured> captured_;
    std::string capturedTexts_;
};

// Whether a parameter or setting holds a secret by its name: one that holds PASS, SENHA, PWD or SECRET,
// in any letter case ("PASSWORD", "Senha_Usuario", "db_pwd"). Its value is shown as "***" in the log
// and, where a setting's value is kept, added as a secret.
VORNU_API bool IsSecretName(std::string_view name);

class VORNU_API StatementLog {
public:
    void Add(LogEntry entry);
    // Adds an entry and returns its serial number, by which a statement that is still running finds its
    // own entry again (others may have been added meanwhile, and old ones dropped by the limit).
    std::uint64_t AddEntry(LogEntry entry);
    // Adds a statement's entry with its parameters as bound (`values[i]` belongs to `(*names)[i]`; a name
    // without a value is NULL). The text is the statement's own copy, shared by every run of it; the text
    // and the values become the entry's when the log is read.
    std::uint64_t AddStatement(std::shared_ptr<const std::string> text, std::shared_ptr<const std::vector<std::string>> names,
                               const std::vector<LogValue>& values);
    LogEntry* Find(std::uint64_t serial);
    const std::vector<LogEntry>& Entries() const;
    // Statements only (no transaction marks), in order.
    std::vector<std::string> Texts() const;
    std::size_t Size() const { Trim(); return entries_.size(); }
    void Clear() { dropped_ += entries_.size(); entries_.clear(); formatted_ = 0; }
    // The log keeps the last `limit` entries (0 = no limit).
    void SetLimit(std::size_t limit) { limit_ = limit; }
    // Texts that must never appear: every occurrence in text, parameters and errors becomes "***".
    void AddSecret(const std::string& secret);
    std::string Redact(const std::string& text) const;

    // Rows read are counted on the last entry while the statement is being stepped.
    LogEntry* Last();

    // A parameter's value as the log shows it, before secrets are masked ("NULL" for null).
    static std::string ValueText(const LogValue& value);

private:
    // Old entries leave in batches, so that a full log costs no more per statement than an empty one;
    // whoever reads the log sees exactly the last `limit`.
    void Trim() const;
    // Turns the captured parameters of the entries not yet read into text.
    void FormatPending() const;
    void Format(LogEntry& entry) const;
    void RedactInPlace(std::string& text) const;

    mutable std::vector<LogEntry> entries_;
    std::vector<std::string> secrets_;
    std::size_t limit_ = 0;
    mutable std::uint64_t dropped_ = 0;   // entries removed from the front so far
    mutable std::size_t formatted_ = 0;   // entries_[0, formatted_) hold their parameters as text
};

} // namespace vornu::db
