#pragma once
// Opens a workbook file and reads its first worksheet. The kind of file is told by its content, not by
// its name: a zip archive holding an Office Open XML workbook (.xlsx, .xlsm) or an OpenDocument
// spreadsheet (.ods), or a compound file holding a BIFF workbook (.xls).
//
// A file that cannot be read raises WorkbookError with a message for the user that names the file:
// missing, not a workbook, damaged, protected by a password, or too large. Sizes written in an archive
// are never trusted: every part is read up to a fixed limit, so a hostile file cannot exhaust memory.
#include "platform/core/Api.h"
#include "platform/core/Exceptions.h"
#include "platform/spreadsheet/Worksheet.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vornu::spreadsheet {

enum class WorkbookFailure { Missing, NotWorkbook, Damaged, Encrypted, TooLarge };

class VORNU_API WorkbookError : public GeneralError {
public:
    WorkbookError(WorkbookFailure failure, const std::string& message) : GeneralError(message), failure_(failure) {}
    WorkbookFailure failure() const noexcept { return failure_; }
private:
    WorkbookFailure failure_;
};

struct VORNU_API WorkbookLimits {
    // The largest file and the largest part of an archive (uncompressed) that are read.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxPartBytes = 128u << 20;
    // The most parts the whole read may unpack together.
    static constexpr std::size_t kMaxTotalBytes = 256u << 20;
    // The most text the cells of a sheet may hold together, whatever the format. A few kilobytes can name
    // far more: blanks written as a count in .ods, one shared string named by every cell in .xlsx and .xls.
    // Sheets that are really read here list a reception's pieces, some thousand rows of a dozen short
    // columns; even 500,000 rows of 16 columns of 8 characters stay under this.
    static constexpr std::size_t kMaxSheetTextBytes = 64u << 20;
};

// The first worksheet of the file.
VORNU_API std::unique_ptr<Worksheet> ReadFirstWorksheet(const std::filesystem::path& file);
// The same from the file's bytes; `name` is the file name the messages give.
VORNU_API std::unique_ptr<Worksheet> ReadFirstWorksheet(std::string_view bytes, const std::string& name);

} // namespace vornu::spreadsheet
