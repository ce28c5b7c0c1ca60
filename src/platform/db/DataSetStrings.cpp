/*
 * Keeps text lines in a vector and reports each edit that goes ahead to the owner through Changing
 * before it and Changed after it. Inside a BeginUpdate/EndUpdate bracket both stay quiet, and the
 * outermost EndUpdate reports the batch once. The name=value methods find a line by the text
 * before its first '=' and edit through Put, Add and Delete, so they report in the same way. Index
 * checks come before Changing, so a refused call tells the owner nothing.
 */
#include "platform/db/DataSetStrings.h"
#include "platform/db/DataSetTypes.h"

namespace vornu::db {

TStrings& TStrings::operator=(const TStrings& other)
{
    if (this != &other) Assign(other);
    return *this;
}

void TStrings::CheckIndex(int index, bool allowEnd) const
{
    // With three lines, 0 to 2 pass; allowEnd also admits 3, which Insert needs to append.
    const int limit = allowEnd ? Count() : Count() - 1;
    if (index < 0 || index > limit)
        throw DataSetError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStrings::operator[](int index) const
{
    CheckIndex(index, false);
    return lines_[static_cast<std::size_t>(index)];
}

void TStrings::Changing()
{
    if (updateCount_ == 0 && OnChanging) {
        // Runs a copy, since a handler may replace or clear OnChanging, which would otherwise
        // destroy the function while it is executing.
        auto handler = OnChanging;
        handler();
    }
}

void TStrings::Changed()
{
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChange) {
        auto handler = OnChange;
        handler();
    }
}

void TStrings::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, which keeps the count from going negative.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0 && changedInUpdate_) {
        // Cleared before the handlers run, so a bracket opened inside one starts with no leftover
        // change.
        changedInUpdate_ = false;
        // The owner learns of the batch once, as one change.
        Changing();
        Changed();
    }
}

void TStrings::Put(int index, const std::string& line)
{
    CheckIndex(index, false);
    Changing();
    lines_[static_cast<std::size_t>(index)] = line;
    Changed();
}

void TStrings::Clear()
{
    if (lines_.empty()) return;
    Changing();
    lines_.clear();
    Changed();
}

int TStrings::Add(const std::string& line)
{
    Changing();
    lines_.push_back(line);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& line)
{
    CheckIndex(index, true);
    Changing();
    lines_.insert(lines_.begin() + index, line);
    Changed();
}

void TStrings::Delete(int index)
{
    CheckIndex(index, false);
    Changing();
    lines_.erase(lines_.begin() + index);
    Changed();
}

void TStrings::AddStrings(const TStrings& other)
{
    if (other.lines_.empty()) return;
    const std::vector<std::string> copy = other.lines_;  // other may be this list
    Changing();
    lines_.insert(lines_.end(), copy.begin(), copy.end());
    Changed();
}

void TStrings::Assign(const TStrings& other)
{
    // Copied before Changing, because the handler could alter other, and other may be this very
    // list.
    const std::vector<std::string> copy = other.lines_;
    Changing();
    lines_ = copy;
    Changed();
}

int TStrings::IndexOf(const std::string& line) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameName(lines_[static_cast<std::size_t>(i)], line)) return i;
    return -1;
}

std::string TStrings::Text() const
{
    std::string r;
    for (const auto& l : lines_) {
        r += l;
        r += '\n';
    }
    return r;
}

// "a\r\n\r\nb" gives "a", "" and "b". A line that itself holds breaks does not survive Text
// followed by SetText: it comes back as several lines.
void TStrings::SetText(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
        ++i;
    }
    if (!cur.empty()) lines.push_back(cur);
    Changing();
    lines_ = std::move(lines);
    Changed();
}

int TStrings::IndexOfName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& l = lines_[static_cast<std::size_t>(i)];
        const auto eq = l.find('=');
        if (eq != std::string::npos && SameName(l.substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStrings::Names(int index) const
{
    const std::string& l = (*this)[index];
    const auto eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

std::string TStrings::Values(const std::string& name) const
{
    const int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string& l = lines_[static_cast<std::size_t>(i)];
    // IndexOfName accepts only lines with an '=', so find succeeds here. "KEY=a=b" yields "a=b".
    return l.substr(l.find('=') + 1);
}

void TStrings::SetValues(const std::string& name, const std::string& value)
{
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    if (i >= 0)
        Put(i, name + "=" + value);
    else
        Add(name + "=" + value);
}

} // namespace vornu::db
