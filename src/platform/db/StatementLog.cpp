#include "platform/db/StatementLog.h"

namespace vornu::db {

void StatementLog::Add(LogEntry entry) { AddEntry(std::move(entry)); }

std::uint64_t StatementLog::AddEntry(LogEntry entry)
{
    if (!secrets_.empty()) {
        entry.text = Redact(entry.text);
        entry.error = Redact(entry.error);
        for (auto& p : entry.params) p.second = Redact(p.second);
    }
    entries_.push_back(std::move(entry));
    const std::uint64_t serial = dropped_ + entries_.size() - 1;
    if (limit_ > 0 && entries_.size() > limit_ + limit_ / 2 + 16) Trim();
    return serial;
}

void StatementLog::Trim() const
{
    if (limit_ == 0 || entries_.size() <= limit_) return;
    const std::size_t drop = entries_.size() - limit_;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
}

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
    for (const auto& e : entries_)
        if (e.kind == LogEntry::Kind::Statement) r.push_back(e.text);
    return r;
}

void StatementLog::AddSecret(const std::string& secret)
{
    if (secret.empty()) return;
    for (const auto& s : secrets_)
        if (s == secret) return;
    secrets_.push_back(secret);
}

std::string StatementLog::Redact(const std::string& text) const
{
    if (secrets_.empty()) return text;
    std::string r = text;
    for (const auto& s : secrets_) {
        for (std::size_t p = 0; (p = r.find(s, p)) != std::string::npos; p += 3) r.replace(p, s.size(), "***");
    }
    return r;
}

} // namespace vornu::db
