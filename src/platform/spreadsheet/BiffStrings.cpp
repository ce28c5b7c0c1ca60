// BIFF8 records and strings. A string's characters are one byte each (the low byte of UTF-16) or two; in
// the shared-string table a string may go on in the next CONTINUE record, which then starts with a new
// flags byte saying how wide the rest is.
#include "platform/core/Utf8.h"
#include "platform/spreadsheet/BiffRecords_p.h"

namespace vornu::spreadsheet::detail {

bool BiffRecords::Next(BiffRecord& r)
{
    if (!Peek(r))
        return false;
    at_ += 4 + r.data.size();
    return true;
}

bool BiffRecords::Peek(BiffRecord& r) const
{
    if (at_ + 4 > stream_.size())
        return false;
    const std::uint16_t size = U16(stream_, at_ + 2);
    if (at_ + 4 + size > stream_.size())
        return false;
    r = {U16(stream_, at_), stream_.substr(at_ + 4, size)};
    return true;
}

std::string BiffString(std::string_view b, std::size_t at, bool shortCount)
{
    const std::size_t count = shortCount ? (at < b.size() ? static_cast<std::uint8_t>(b[at]) : 0) : U16(b, at);
    at += shortCount ? 1 : 2;
    if (at >= b.size())
        return {};
    const std::uint8_t flags = static_cast<std::uint8_t>(b[at++]);
    const bool wide = (flags & 0x01) != 0;
    if (flags & 0x08)
        at += 2;   // count of formatting runs
    if (flags & 0x04)
        at += 4;   // size of the phonetic block
    std::string out;
    for (std::size_t i = 0; i < count && at + (wide ? 2 : 1) <= b.size(); ++i) {
        out += utf8::Encode(static_cast<char32_t>(wide ? U16(b, at) : static_cast<std::uint8_t>(b[at])));
        at += wide ? 2 : 1;
    }
    return out;
}

namespace {

class Parts {
public:
    explicit Parts(const std::vector<std::string_view>& parts) : parts_(parts) {}

    bool Byte(std::uint8_t& out)
    {
        while (part_ < parts_.size() && pos_ >= parts_[part_].size())
            ++part_, pos_ = 0;
        if (part_ >= parts_.size())
            return false;
        out = static_cast<std::uint8_t>(parts_[part_][pos_++]);
        return true;
    }
    bool U16(std::uint16_t& out)
    {
        std::uint8_t lo = 0, hi = 0;
        if (!Byte(lo) || !Byte(hi))
            return false;
        out = static_cast<std::uint16_t>(lo | (hi << 8));
        return true;
    }
    bool U32(std::uint32_t& out)
    {
        std::uint16_t lo = 0, hi = 0;
        if (!U16(lo) || !U16(hi))
            return false;
        out = lo | (static_cast<std::uint32_t>(hi) << 16);
        return true;
    }
    bool Skip(std::uint64_t count)
    {
        std::uint8_t ignored = 0;
        for (; count > 0; --count)
            if (!Byte(ignored))
                return false;
        return true;
    }
    // Characters; where the current record ends before them, the next one starts with the flags byte.
    bool Chars(std::size_t count, bool wide, std::string& out)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (part_ < parts_.size() && pos_ >= parts_[part_].size()) {
                ++part_, pos_ = 0;
                std::uint8_t flags = 0;
                if (!Byte(flags))
                    return false;
                wide = (flags & 0x01) != 0;
            }
            std::uint16_t code = 0;
            std::uint8_t low = 0;
            if (wide ? !U16(code) : !Byte(low))
                return false;
            out += utf8::Encode(static_cast<char32_t>(wide ? code : low));
        }
        return true;
    }

private:
    const std::vector<std::string_view>& parts_;
    std::size_t part_ = 0;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::string> SharedStringTable(const std::vector<std::string_view>& parts)
{
    std::vector<std::string> out;
    Parts in(parts);
    std::uint32_t total = 0, unique = 0;
    if (!in.U32(total) || !in.U32(unique))
        return out;
    // The count is only believed as far as the strings are really there.
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::uint16_t count = 0;
        std::uint8_t flags = 0;
        if (!in.U16(count) || !in.Byte(flags))
            break;
        std::uint16_t runs = 0;
        std::uint32_t phonetic = 0;
        if ((flags & 0x08) && !in.U16(runs))
            break;
        if ((flags & 0x04) && !in.U32(phonetic))
            break;
        std::string text;
        if (!in.Chars(count, (flags & 0x01) != 0, text))
            break;
        out.push_back(std::move(text));
        if (!in.Skip(std::uint64_t{runs} * 4 + phonetic))
            break;
    }
    return out;
}

} // namespace vornu::spreadsheet::detail
