// The first worksheet of a BIFF8 workbook (.xls, Excel 97 to 2003), read from its records: the workbook
// globals give the date system, the formats and cell styles (a number in a style with a date format is a
// date), the shared strings and where the first worksheet's records start; the worksheet gives numbers
// (NUMBER, RK, MULRK), texts (LABELSST, LABEL, RSTRING), Booleans and errors (BOOLERR) and the cached
// results of formulas (FORMULA, with the text in the STRING record after it).
#include "platform/spreadsheet/BiffRecords_p.h"
#include "platform/spreadsheet/WorkbookParts_p.h"

#include <map>

namespace vornu::spreadsheet::detail {

namespace {

enum : std::uint16_t {
    kBof = 0x0809, kEof = 0x000A, kFilePass = 0x002F, kDateMode = 0x0022, kFormat = 0x041E, kXf = 0x00E0,
    kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD,
    kLabelSst = 0x00FD, kLabel = 0x0204, kRString = 0x00D6, kBoolErr = 0x0205, kFormula = 0x0006, kString = 0x0207,
};

std::string ErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
    }
}

// An RK number: a 30-bit integer or the top 30 bits of a double, possibly a hundredth of it.
double RkValue(std::uint32_t rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

struct Globals {
    bool date1904 = false;
    std::map<std::uint16_t, bool> dateFormats;   // custom formats by number: whether they show a date
    std::vector<std::uint16_t> xfFormats;        // the format number of each cell style
    std::vector<std::string> strings;
    std::optional<std::size_t> firstSheet;

    bool IsDate(std::uint16_t xf) const
    {
        if (xf >= xfFormats.size())
            return false;
        const auto it = dateFormats.find(xfFormats[xf]);
        return it != dateFormats.end() ? it->second : BuiltInDateFormat(xfFormats[xf]);
    }
};

Globals ReadGlobals(std::string_view workbook, const std::string& name)
{
    Globals g;
    BiffRecords records(workbook, 0);
    BiffRecord r;
    if (!records.Next(r) || r.type != kBof || r.data.size() < 4)
        NotWorkbook(name);
    if (U16(r.data, 0) != 0x0600)
        throw WorkbookError(WorkbookFailure::NotWorkbook, "A planilha \"" + name +
                                                              "\" é de uma versão do Excel anterior à 97; salve-a no formato do Excel 97-2003 ou posterior.");
    while (records.Next(r) && r.type != kEof) {
        switch (r.type) {
        case kFilePass:
            Encrypted(name);
        case kDateMode:
            g.date1904 = U16(r.data, 0) == 1;
            break;
        case kFormat:
            g.dateFormats[U16(r.data, 0)] = DateFormatCode(BiffString(r.data, 2, false));
            break;
        case kXf:
            g.xfFormats.push_back(U16(r.data, 2));
            break;
        case kBoundSheet:
            if (!g.firstSheet && r.data.size() >= 6 && static_cast<std::uint8_t>(r.data[5]) == 0)
                g.firstSheet = U32(r.data, 0);
            break;
        case kSst: {
            std::vector<std::string_view> parts{r.data};
            BiffRecord next;
            while (records.Peek(next) && next.type == kContinue) {
                records.Next(next);
                parts.push_back(next.data);
            }
            g.strings = SharedStringTable(parts);
            break;
        }
        default:
            break;
        }
    }
    return g;
}

void ReadCells(std::string_view workbook, const std::string& name, const Globals& g, Worksheet& sheet)
{
    TextBudget budget(name);
    if (*g.firstSheet >= workbook.size())
        Damaged(name, "posição da planilha fora do arquivo");
    auto number = [&](std::uint16_t xf, double value) {
        return g.IsDate(xf) ? Cell::DateValue(SerialToDay(value, g.date1904)) : Cell::Num(value);
    };
    BiffRecords records(workbook, *g.firstSheet);
    BiffRecord r;
    bool pendingString = false;
    std::uint16_t pendingRow = 0, pendingCol = 0;
    int depth = 0;   // sub-streams (charts) embedded in the sheet have their own BOF and EOF
    while (records.Next(r)) {
        if (r.type == kBof) {
            ++depth;
            continue;
        }
        if (r.type == kEof) {
            if (--depth <= 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        const std::uint16_t row = U16(r.data, 0), col = U16(r.data, 2), xf = U16(r.data, 4);
        if (r.type == kString && pendingString) {
            sheet.PutAt(pendingRow + 1, pendingCol + 1, budget.Text(BiffString(r.data, 0, false)));
            pendingString = false;
            continue;
        }
        pendingString = false;
        switch (r.type) {
        case kNumber:
            if (r.data.size() >= 14) {
                double value = 0;
                std::memcpy(&value, r.data.data() + 6, 8);
                sheet.PutAt(row + 1, col + 1, number(xf, value));
            }
            break;
        case kRk:
            if (r.data.size() >= 10)
                sheet.PutAt(row + 1, col + 1, number(xf, RkValue(U32(r.data, 6))));
            break;
        case kMulRk:   // the last column's number closes the record
            for (std::size_t at = 4, c = col; at + 6 + 2 <= r.data.size(); at += 6, ++c)
                sheet.PutAt(row + 1, static_cast<std::int64_t>(c) + 1, number(U16(r.data, at), RkValue(U32(r.data, at + 2))));
            break;
        case kLabelSst:
            if (r.data.size() >= 10) {
                const std::uint32_t index = U32(r.data, 6);
                if (index >= g.strings.size())
                    Damaged(name, "texto compartilhado inexistente");
                sheet.PutAt(row + 1, col + 1, budget.Text(g.strings[index]));
            }
            break;
        case kLabel:
        case kRString:
            sheet.PutAt(row + 1, col + 1, budget.Text(BiffString(r.data, 6, false)));
            break;
        case kBoolErr:
            if (r.data.size() >= 8) {
                const auto value = static_cast<std::uint8_t>(r.data[6]);
                sheet.PutAt(row + 1, col + 1, r.data[7] ? Cell::Err(ErrorText(value)) : Cell::Bool(value != 0));
            }
            break;
        case kFormula:
            if (r.data.size() >= 14) {
                const std::string_view result = r.data.substr(6, 8);
                if (U16(result, 6) != 0xFFFF) {
                    double value = 0;
                    std::memcpy(&value, result.data(), 8);
                    sheet.PutAt(row + 1, col + 1, number(xf, value));
                } else if (result[0] == 0) {   // the text follows in a STRING record
                    pendingString = true, pendingRow = row, pendingCol = col;
                } else if (result[0] == 1) {
                    sheet.PutAt(row + 1, col + 1, Cell::Bool(result[2] != 0));
                } else if (result[0] == 2) {
                    sheet.PutAt(row + 1, col + 1, Cell::Err(ErrorText(static_cast<std::uint8_t>(result[2]))));
                }
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

std::unique_ptr<Worksheet> ReadXls(std::string_view bytes, const std::string& name)
{
    std::optional<std::string> stream = CompoundStream(bytes, name, "Workbook");
    if (!stream)
        stream = CompoundStream(bytes, name, "Book");
    if (!stream)
        NotWorkbook(name);   // another kind of compound file (a .doc)
    const Globals globals = ReadGlobals(*stream, name);
    auto sheet = std::make_unique<Worksheet>();
    if (globals.firstSheet)
        ReadCells(*stream, name, globals, *sheet);
    return sheet;
}

} // namespace vornu::spreadsheet::detail
