#pragma once
// Reading BIFF8 records: the record walk, little-endian fields, and strings (XLUnicodeString and the
// shared-string table, whose strings may continue in CONTINUE records).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::spreadsheet::detail {

struct BiffRecord {
    std::uint16_t type = 0;
    std::string_view data;
};

class BiffRecords {
public:
    BiffRecords(std::string_view stream, std::size_t at) : stream_(stream), at_(at) {}
    // The next record; false at the end of the stream or at a record that runs past it.
    bool Next(BiffRecord& r);
    // The record after the current one, without moving.
    bool Peek(BiffRecord& r) const;

private:
    std::string_view stream_;
    std::size_t at_;
};

inline std::uint16_t U16(std::string_view b, std::size_t at)
{
    std::uint16_t v = 0;
    if (at + 2 <= b.size())
        std::memcpy(&v, b.data() + at, 2);
    return v;
}

inline std::uint32_t U32(std::string_view b, std::size_t at)
{
    std::uint32_t v = 0;
    if (at + 4 <= b.size())
        std::memcpy(&v, b.data() + at, 4);
    return v;
}

// An XLUnicodeString (16-bit count) or ShortXLUnicodeString (8-bit count) at `at`, cut at the record's end.
std::string BiffString(std::string_view b, std::size_t at, bool shortCount);

// The strings of the shared-string table: the SST record's data and the CONTINUE records after it.
std::vector<std::string> SharedStringTable(const std::vector<std::string_view>& parts);

} // namespace vornu::spreadsheet::detail
