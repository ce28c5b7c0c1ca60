// The first worksheet of a BIFF workbook (.xls) through FreeXL. FreeXL opens files by name only, so the
// bytes are handed to it as an anonymous in-memory file.
#include "platform/spreadsheet/WorkbookParts_p.h"

#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace vornu::spreadsheet::detail {

namespace {

class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes)
    {
        fd_ = memfd_create("vornu-xls", MFD_CLOEXEC);
        if (fd_ < 0)
            return;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                close(fd_);
                fd_ = -1;
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool Ok() const { return fd_ >= 0; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_ = -1;
};

class Handle {
public:
    ~Handle()
    {
        if (handle_)
            freexl_close(handle_);
    }
    const void** Out() { return &handle_; }
    const void* Get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

std::optional<double> FreeXlDate(int type, const char* text)
{
    if (!text)
        return std::nullopt;
    std::string iso(text);
    if (type == FREEXL_CELL_DATETIME && iso.size() > 10 && iso[10] == ' ')
        iso[10] = 'T';
    else if (type == FREEXL_CELL_TIME)
        iso = "1899-12-30T" + iso;
    return ParseIsoDateTime(iso);
}

} // namespace

std::unique_ptr<Worksheet> ReadXls(std::string_view bytes, const std::string& name)
{
    MemoryFile file(bytes);
    if (!file.Ok())
        Damaged(name, "arquivo temporário indisponível");
    Handle handle;
    const int opened = freexl_open(file.Path().c_str(), handle.Out());
    if (opened == FREEXL_INSUFFICIENT_MEMORY)
        TooLarge(name);
    if (opened != FREEXL_OK)
        Damaged(name, "formato do Excel 97-2003 inválido, código " + std::to_string(opened));
    unsigned int info = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Encrypted(name);
    auto sheet = std::make_unique<Worksheet>();
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return sheet;
    if (freexl_select_active_worksheet(handle.Get(), 0) != FREEXL_OK)
        Damaged(name, "primeira planilha ilegível");
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rows, &cols) != FREEXL_OK)
        Damaged(name, "dimensões da planilha ilegíveis");
    rows = static_cast<unsigned int>(std::min<std::int64_t>(rows, Worksheet::kMaxRows));
    // FreeXL gives a formula cell, a Boolean and an error as empty; their values come from the records.
    for (unsigned int r = 0; r < rows; ++r) {
        sheet->BeginRows(r + 1, 1);
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle.Get(), r, c, &value) != FREEXL_OK)
                Damaged(name, "célula ilegível");
            Cell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = Cell::Num(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = Cell::Num(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = Cell::Txt(value.value.text_value ? value.value.text_value : "");
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                const std::optional<double> day = FreeXlDate(value.type, value.value.text_value);
                if (!day)
                    Damaged(name, "data inválida");
                cell = Cell::DateValue(*day);
                break;
            }
            default:
                break;
            }
            sheet->Put(c + 1, 1, std::move(cell));
        }
    }
    std::optional<std::string> stream = CompoundStream(bytes, name, "Workbook");
    if (!stream)
        stream = CompoundStream(bytes, name, "Book");
    if (stream)
        AddBiffCells(*stream, name, *sheet);
    return sheet;
}

} // namespace vornu::spreadsheet::detail
