// The cells of a BIFF8 worksheet that FreeXL does not give: a formula's cached result (number, date,
// text, Boolean or error) and the Boolean and error constants. The workbook globals give the date system,
// the formats and the cell styles (to tell a date result from a number) and where the first worksheet's
// records start.
#include "platform/core/Utf8.h"
#include "platform/spreadsheet/WorkbookParts_p.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace vornu::spreadsheet::detail {

namespace {

// data is a view into the workbook's bytes, not a copy, and is valid only while they are.
struct Record {
    std::uint16_t type = 0;
    std::string_view data;
};

// Walks records that consist of a 2-byte type, a 2-byte size and that many bytes of data. A record
// at 100 with size 8 has its data at 104 and is followed by the next one at 112.
class Records {
public:
    Records(std::string_view stream, std::size_t at) : stream_(stream), at_(at) {}
    bool Next(Record& r)
    {
        if (at_ + 4 > stream_.size())
            return false;
        std::uint16_t type = 0, size = 0;
        std::memcpy(&type, stream_.data() + at_, 2);
        std::memcpy(&size, stream_.data() + at_ + 2, 2);
        // A record that runs past the stream ends the walk, and r keeps its earlier content.
        if (at_ + 4 + size > stream_.size())
            return false;
        r = {type, stream_.substr(at_ + 4, size)};
        at_ += 4 + std::size_t{size};
        return true;
    }

private:
    std::string_view stream_;
    std::size_t at_;
};

// Reads past the end give 0, so short records need no check of their own. The bytes are copied as
// they are, which gives little-endian values on a little-endian machine.
std::uint16_t U16(std::string_view b, std::size_t at)
{
    std::uint16_t v = 0;
    if (at + 2 <= b.size())
        std::memcpy(&v, b.data() + at, 2);
    return v;
}

// An XLUnicodeString (16-bit count) or ShortXLUnicodeString (8-bit count) starting at `at`.
std::string UnicodeString(std::string_view b, std::size_t at, bool shortCount)
{
    // The layout is count, flags byte, characters. Three two-byte characters behind a 16-bit count
    // take 2 + 1 + 6 = 9 bytes.
    std::size_t count = shortCount ? (at < b.size() ? static_cast<std::uint8_t>(b[at]) : 0) : U16(b, at);
    at += shortCount ? 1 : 2;
    if (at >= b.size())
        return {};
    const bool wide = (b[at] & 0x01) != 0;
    ++at;
    std::string out;
    // Stops at the end of the data even if the count promises more, so a cut string gives the
    // characters that are there.
    for (std::size_t i = 0; i < count && at + (wide ? 2 : 1) <= b.size(); ++i) {
        const unsigned code = wide ? U16(b, at) : static_cast<std::uint8_t>(b[at]);
        at += wide ? 2 : 1;
        out += utf8::Encode(static_cast<char32_t>(code));
    }
    return out;
}

// A code outside the list is shown as #N/A.
std::string ErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#N/A";
    }
}

} // namespace

// Works in two passes: the globals are read up to their end record for the date system, formats,
// styles and sheet position, then the sheet's records are walked and cells put into sheet. Rows
// and columns in the file count from 0, those of PutAt from 1.
void AddBiffCells(std::string_view workbook, const std::string& name, Worksheet& sheet)
{
    bool date1904 = false;
    std::map<std::uint16_t, bool> customFormats;
    // A cell names its style by position in this list, so each style record adds an entry, even
    // one too short to hold a format number.
    std::vector<std::uint16_t> xfFormats;
    std::optional<std::size_t> firstSheet;
    Records globals(workbook, 0);
    Record r;
    while (globals.Next(r) && r.type != 0x000A) {
        if (r.type == 0x0022)
            date1904 = U16(r.data, 0) == 1;
        else if (r.type == 0x041E)
            customFormats[U16(r.data, 0)] = DateFormatCode(UnicodeString(r.data, 2, false));
        else if (r.type == 0x00E0)
            xfFormats.push_back(U16(r.data, 2));
        else if (r.type == 0x0085 && r.data.size() >= 6 && !firstSheet && static_cast<std::uint8_t>(r.data[5]) == 0) {
            // The first four bytes are the sheet's offset from the start of the stream. Only the
            // first entry whose byte 5 is zero is taken.
            std::uint32_t offset = 0;
            std::memcpy(&offset, r.data.data(), 4);
            firstSheet = offset;
        }
    }
    // Without a worksheet there is nothing to add, and that is not treated as an error.
    if (!firstSheet)
        return;
    if (*firstSheet >= workbook.size())
        Damaged(name, "posição da planilha fora do arquivo");
    // Goes from style to format number to date or not. A format defined in the workbook wins over
    // the built-in meaning of its number, and an unknown style counts as a plain number.
    auto isDate = [&](std::uint16_t xf) {
        if (xf >= xfFormats.size())
            return false;
        const std::uint16_t format = xfFormats[xf];
        const auto it = customFormats.find(format);
        return it != customFormats.end() ? it->second : BuiltInDateFormat(format);
    };

    Records cells(workbook, *firstSheet);
    bool pendingString = false;
    std::uint16_t pendingRow = 0, pendingCol = 0;
    int depth = 0;   // sub-streams (charts) embedded in the sheet have their own BOF and EOF
    while (cells.Next(r)) {
        if (r.type == 0x0809) {
            ++depth;
            continue;
        }
        if (r.type == 0x000A) {
            // The sheet's own BOF makes the depth 1, a chart's makes it 2 and its EOF brings it
            // back to 1; the EOF that reaches 0 is the sheet's.
            if (--depth <= 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        if (r.type == 0x0207 && pendingString) {
            // This record has no position of its own, so the text goes to the cell remembered from
            // the formula.
            sheet.PutAt(pendingRow + 1, pendingCol + 1, Cell::Txt(UnicodeString(r.data, 0, false)));
            pendingString = false;
            continue;
        }
        pendingString = false;
        // 14 bytes are row, column and style at two each, then the 8-byte result.
        if (r.type == 0x0006 && r.data.size() >= 14) {
            const std::uint16_t row = U16(r.data, 0), col = U16(r.data, 2), xf = U16(r.data, 4);
            const std::string_view result = r.data.substr(6, 8);
            // A result is a double unless its last two bytes are both 0xFF. As a double that
            // pattern would be a NaN, so no ordinary number is mistaken for a marker.
            if (U16(result, 6) != 0xFFFF) {
                double value = 0;
                std::memcpy(&value, result.data(), 8);
                sheet.PutAt(row + 1, col + 1, isDate(xf) ? Cell::DateValue(SerialToDay(value, date1904)) : Cell::Num(value));
                continue;
            }
            // In a result that is not a number, byte 0 tells the kind and byte 2 holds the Boolean
            // or the error code. Other kinds leave the cell as it is.
            switch (static_cast<std::uint8_t>(result[0])) {
            case 0:   // the text follows in a STRING record
                pendingString = true, pendingRow = row, pendingCol = col;
                break;
            case 1:
                sheet.PutAt(row + 1, col + 1, Cell::Bool(result[2] != 0));
                break;
            case 2:
                sheet.PutAt(row + 1, col + 1, Cell::Err(ErrorText(static_cast<std::uint8_t>(result[2]))));
                break;
            default:
                break;
            }
        } else if (r.type == 0x0205 && r.data.size() >= 8) {
            const std::uint16_t row = U16(r.data, 0), col = U16(r.data, 2);
            // Byte 7 decides how byte 6 is read: value 7 with byte 7 set is #DIV/0!, value 1 with
            // byte 7 zero is TRUE.
            const auto value = static_cast<std::uint8_t>(r.data[6]);
            sheet.PutAt(row + 1, col + 1, r.data[7] ? Cell::Err(ErrorText(value)) : Cell::Bool(value != 0));
        }
    }
}

} // namespace vornu::spreadsheet::detail
