#pragma once
// Every statement the library sends, as it sent it (before the dialect bridge), with its parameters and
// its outcome, and every transaction boundary. Secrets never reach it in the clear.
#include "platform/core/Api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornu::db {

struct VORNU_API LogEntry {
    enum class Kind { Statement, Begin, Commit, Rollback };
    Kind kind = Kind::Statement;
    std::string text;                                          // the Oracle text sent (redacted)
    std::vector<std::pair<std::string, std::string>> params;   // name, value as text ("NULL" for null)
    long long rows = 0;          // rows read
    long long rowsAffected = 0;  // by INSERT/UPDATE/DELETE
    std::string error;           // empty when it succeeded (redacted)
};

class VORNU_API StatementLog {
public:
    void Add(LogEntry entry);
    // Adds an entry and returns its serial number, by which a statement that is still running finds its
    // own entry again (others may have been added meanwhile, and old ones dropped by the limit).
    std::uint64_t AddEntry(LogEntry entry);
    LogEntry* Find(std::uint64_t serial);
    const std::vector<LogEntry>& Entries() const { Trim(); return entries_; }
    // Statements only (no transaction marks), in order.
    std::vector<std::string> Texts() const;
    std::size_t Size() const { Trim(); return entries_.size(); }
    void Clear() { dropped_ += entries_.size(); entries_.clear(); }
    // The log keeps the last `limit` entries (0 = no limit).
    void SetLimit(std::size_t limit) { limit_ = limit; }
    // Texts that must never appear: every occurrence in text, parameters and errors becomes "***".
    void AddSecret(const std::string& secret);
    std::string Redact(const std::string& text) const;

    // Rows read are counted on the last entry while the statement is being stepped.
    LogEntry* Last() { return entries_.empty() ? nullptr : &entries_.back(); }

private:
    // Old entries leave in batches, so that a full log costs no more per statement than an empty one;
    // whoever reads the log sees exactly the last `limit`.
    void Trim() const;

    mutable std::vector<LogEntry> entries_;
    std::vector<std::string> secrets_;
    std::size_t limit_ = 0;
    mutable std::uint64_t dropped_ = 0;   // entries removed from the front so far
};

} // namespace vornu::db
