/*
 * Keeps a log of statements whose costly formatting waits until somebody reads it. AddStatement
 * packs the bound values into an entry and AddEntry stores it under a serial number; Entries and
 * Last later turn the packed form into text through Format, masking secrets on the way. Old
 * entries leave from the front in batches, and dropped_ counts them so that serials stay valid.
 * Reading methods are const yet trim and format the mutable members, so even readers change shared
 * state, and no lock is taken here.
 */
#include "platform/db/StatementLog.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Utf8.h"
#include <charconv>
#include <cstdio>

namespace vornu::db {

void StatementLog::Add(LogEntry entry) { AddEntry(std::move(entry)); }

std::uint64_t StatementLog::AddEntry(LogEntry entry)
{
    // Masks only the fields that are already text. What AddStatement captured is not text yet and
    // is masked in Format.
    if (!secrets_.empty()) {
        RedactInPlace(entry.text);
        RedactInPlace(entry.error);
        for (auto& p : entry.params) RedactInPlace(p.second);
    }
    entries_.push_back(std::move(entry));
    // A serial is the entry's index plus all the entries removed before it: with 10 dropped and 5
    // held, the newest is 14. Trimming lowers the index and raises dropped_ by the same amount, so
    // the serial does not change.
    const std::uint64_t serial = dropped_ + entries_.size() - 1;
    // The slack spreads the cost of erasing from the front: with a limit of 100 nothing is trimmed
    // until there are 167 entries, and then 67 go at once.
    if (limit_ > 0 && entries_.size() > limit_ + limit_ / 2 + 16) Trim();
    return serial;
}

std::uint64_t StatementLog::AddStatement(std::shared_ptr<const std::string> text,
                                         std::shared_ptr<const std::vector<std::string>> names,
                                         const std::vector<LogValue>& values)
{
    LogEntry e;
    e.kind = LogEntry::Kind::Statement;
    e.capturedText_ = std::move(text);
    if (names && !names->empty()) {
        const std::size_t n = names->size();
        // Adds up the text sizes first so that the shared buffer is allocated once.
        std::size_t textBytes = 0;
        for (std::size_t i = 0; i < n && i < values.size(); ++i)
            if (values[i].kind == LogValue::Kind::Text) textBytes += values[i].text.size();
        e.captured_.resize(n);
        e.capturedTexts_.reserve(textBytes);
        for (std::size_t i = 0; i < n; ++i) {
            LogEntry::Captured& c = e.captured_[i];
            c.dateSeparator = '/';
            c.timeSeparator = ':';
            c.offset = c.length = 0;
            // Gives the union a defined value for the kinds that store no number.
            c.integer = 0;
            if (i >= values.size()) {
                c.kind = LogValue::Kind::Null;
                continue;
            }
            const LogValue& v = values[i];
            c.kind = v.kind;
            c.dateSeparator = v.dateSeparator;
            c.timeSeparator = v.timeSeparator;
            switch (v.kind) {
            case LogValue::Kind::Integer:
            case LogValue::Kind::Blob: c.integer = v.integer; break;
            case LogValue::Kind::Float:
            case LogValue::Kind::Date: c.number = v.number; break;
            case LogValue::Kind::Text:
                // The offset is the buffer's size before appending: "AB" and then "CDE" give
                // offsets 0 and 2 with lengths 2 and 3. Offsets, unlike pointers, stay right when
                // the entry is moved or copied.
                c.offset = static_cast<std::uint32_t>(e.capturedTexts_.size());
                c.length = static_cast<std::uint32_t>(v.text.size());
                e.capturedTexts_ += v.text;
                break;
            case LogValue::Kind::Null:
            case LogValue::Kind::Masked: break;
            }
        }
        // Set only when there are parameters; Format takes a null here to mean that no values are
        // waiting.
        e.capturedNames_ = std::move(names);
    }
    return AddEntry(std::move(e));
}

std::string StatementLog::ValueText(const LogValue& v)
{
    switch (v.kind) {
    case LogValue::Kind::Null: return "NULL";
    case LogValue::Kind::Masked: return "***";
    case LogValue::Kind::Integer: return std::to_string(v.integer);
    case LogValue::Kind::Float: {
        char b[40];
        const auto r = std::to_chars(b, b + sizeof b, v.number);
        return std::string(b, r.ptr);
    }
    case LogValue::Kind::Date: {
        std::string t = FormatDateTime("dd/mm/yyyy hh:nn:ss", DateTime(v.number));
        // Formatted now, with the settings of now; the separators go back to those of when it ran.
        const FormatSettings& fs = FormatSettings::Current();
        // In "31/12/2024 08:05:09" the date separators are at 2 and 5 and the time separators at
        // 13 and 16. The length check makes sure the text has that shape before the positions are
        // overwritten.
        if (t.size() == 19 && (fs.DateSeparator != v.dateSeparator || fs.TimeSeparator != v.timeSeparator)) {
            t[2] = t[5] = v.dateSeparator;
            t[13] = t[16] = v.timeSeparator;
        }
        return t;
    }
    case LogValue::Kind::Blob: {
        char b[48];
        std::snprintf(b, sizeof b, "<%lld bytes>", static_cast<long long>(v.integer));
        return b;
    }
    case LogValue::Kind::Text: break;
    }
    return v.text;
}

// May run more than once on an entry: each captured part is released after use, so a second call
// finds nothing to do. Last relies on this, as FormatPending will visit the same entry later.
void StatementLog::Format(LogEntry& e) const
{
    if (e.capturedText_) {
        e.text = Redact(*e.capturedText_);
        e.capturedText_.reset();
    }
    if (!e.capturedNames_) return;
    const auto& names = *e.capturedNames_;
    e.params.clear();
    e.params.reserve(names.size());
    // One LogValue serves all the parameters to reuse its text buffer, so every field is set again
    // on each round.
    LogValue v;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const LogEntry::Captured& c = e.captured_[i];
        v.kind = c.kind;
        v.dateSeparator = c.dateSeparator;
        v.timeSeparator = c.timeSeparator;
        v.integer = 0;
        v.number = 0;
        v.text.clear();
        switch (c.kind) {
        case LogValue::Kind::Integer:
        case LogValue::Kind::Blob: v.integer = c.integer; break;
        case LogValue::Kind::Float:
        case LogValue::Kind::Date: v.number = c.number; break;
        case LogValue::Kind::Text: v.text.assign(e.capturedTexts_, c.offset, c.length); break;
        case LogValue::Kind::Null:
        case LogValue::Kind::Masked: break;
        }
        // Secrets are masked with the ones known now: one added after the statement ran is hidden too.
        e.params.emplace_back(names[i], c.kind == LogValue::Kind::Masked ? std::string("***") : Redact(ValueText(v)));
    }
    // Must come after the loop, because names refers to the vector that this may free.
    e.capturedNames_.reset();
    e.captured_ = {};
    e.capturedTexts_ = {};
}

void StatementLog::FormatPending() const
{
    // Trimming first avoids formatting entries that are about to be dropped, and brings formatted_
    // in line with the new indexes.
    Trim();
    for (; formatted_ < entries_.size(); ++formatted_) Format(entries_[formatted_]);
}

// The reference is to the live vector: adding, trimming or clearing changes what it shows and
// invalidates pointers to its elements.
const std::vector<LogEntry>& StatementLog::Entries() const
{
    FormatPending();
    return entries_;
}

// Formats just this entry and leaves formatted_ alone, since earlier entries may still be waiting.
// The pointer holds only until the log next changes, and is null when the log is empty.
LogEntry* StatementLog::Last()
{
    if (entries_.empty()) return nullptr;
    Format(entries_.back());
    return &entries_.back();
}

void StatementLog::Trim() const
{
    if (limit_ == 0 || entries_.size() <= limit_) return;
    const std::size_t drop = entries_.size() - limit_;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
    // The formatted entries are at the front, where the removal happens: with 5 entries, a limit
    // of 3 and 4 formatted, 2 go and 2 of the remaining 3 are formatted.
    formatted_ = formatted_ > drop ? formatted_ - drop : 0;
}

// Returns null for a serial that was trimmed, cleared or not yet given out. The entry is not
// formatted, so its text and parameters may still be in captured form.
LogEntry* StatementLog::Find(std::uint64_t serial)
{
    // Entries beyond the limit that are not trimmed yet are still found; they are about to go.
    if (serial < dropped_ || serial - dropped_ >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(serial - dropped_)];
}

std::vector<std::string> StatementLog::Texts() const
{
    Trim();
    std::vector<std::string> r;
    // Masks a captured text into the result without formatting the entry, so its parameters remain
    // packed.
    for (const auto& e : entries_)
        if (e.kind == LogEntry::Kind::Statement) r.push_back(e.capturedText_ ? Redact(*e.capturedText_) : e.text);
    return r;
}

bool IsSecretName(std::string_view name)
{
    const std::string upper = utf8::UpperAscii(name);
    for (const char* part : {"PASS", "SENHA", "PWD", "SECRET"})
        if (upper.find(part) != std::string::npos) return true;
    return false;
}

void StatementLog::AddSecret(const std::string& secret)
{
    // An empty secret would match at every position, and the replacement loop in RedactInPlace
    // would never end.
    if (secret.empty()) return;
    for (const auto& s : secrets_)
        if (s == secret) return;
    secrets_.push_back(secret);
}

std::string StatementLog::Redact(const std::string& text) const
{
    std::string r = text;
    RedactInPlace(r);
    return r;
}

// Every entry passes here: a text without a secret, the usual case, is only searched, never copied.
void StatementLog::RedactInPlace(std::string& text) const
{
    for (const auto& s : secrets_) {
        // Moves on by the length of the mask, so the mask itself is not searched and a secret made
        // of asterisks cannot loop. With the secret "ab", "xabyab" becomes "x***yab", and the
        // search resumes at 4 and gives "x***y***".
        for (std::size_t p = 0; (p = text.find(s, p)) != std::string::npos; p += 3) text.replace(p, s.size(), "***");
    }
}

} // namespace vornu::db
