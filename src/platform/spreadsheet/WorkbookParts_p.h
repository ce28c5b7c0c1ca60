#pragma once
// What the format readers share: the errors they raise and the zip archive they read parts from.
#include "platform/spreadsheet/Workbook.h"

#include <optional>
#include <string>
#include <string_view>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace vornu::spreadsheet::detail {

[[noreturn]] void Damaged(const std::string& name, const std::string& why);
[[noreturn]] void Encrypted(const std::string& name);
[[noreturn]] void TooLarge(const std::string& name);
[[noreturn]] void NotWorkbook(const std::string& name);

// A zip archive over bytes the caller keeps alive.
class ZipArchive {
public:
    ZipArchive(std::string_view bytes, const std::string& name);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& part) const;
    // The part's bytes; nullopt when the archive has no such part. Raises for an encrypted part, a damaged
    // one, or one larger than the limits (counted over every part read from this archive).
    std::optional<std::string> Read(const std::string& part);

private:
    zip_t* zip_ = nullptr;
    std::string name_;
    std::size_t total_ = 0;
};

// The text a sheet's cells expand to, counted over every cell as it is read, before the text is built:
// past WorkbookLimits::kMaxSheetTextBytes the sheet is too large. A run of repeated cells holds its text
// once and is counted once.
class TextBudget {
public:
    explicit TextBudget(const std::string& name) : name_(name) {}
    void Charge(std::size_t bytes)
    {
        if (bytes > WorkbookLimits::kMaxSheetTextBytes - used_)
            TooLarge(name_);
        used_ += bytes;
    }
    // A text or error cell, its text counted before a copy of it is made.
    Cell Text(const std::string& text) { Charge(text.size()); return Cell::Txt(text); }
    Cell Text(std::string&& text) { Charge(text.size()); return Cell::Txt(std::move(text)); }
    Cell Error(std::string&& text) { Charge(text.size()); return Cell::Err(std::move(text)); }

private:
    const std::string& name_;
    std::size_t used_ = 0;
};

// The first worksheet of an Office Open XML or OpenDocument archive, of a BIFF file.
std::unique_ptr<Worksheet> ReadXlsx(ZipArchive& zip, const std::string& name);
std::unique_ptr<Worksheet> ReadOds(ZipArchive& zip, const std::string& name);
std::unique_ptr<Worksheet> ReadXls(std::string_view bytes, const std::string& name);

// A stream of a compound file by its name ("Workbook"); nullopt when there is none.
std::optional<std::string> CompoundStream(std::string_view bytes, const std::string& name, std::string_view stream);

// Number texts of the XML formats ("12.5", "-3E-2"), read without the C locale.
std::optional<double> ParseXmlNumber(std::string_view text);
// Excel's built-in format numbers that show dates or times, and format codes that do.
bool BuiltInDateFormat(long id);
bool DateFormatCode(std::string_view code);
// The workbook's serial number as our day number, in the 1900 or the 1904 date system.
double SerialToDay(double serial, bool date1904);

// ISO dates "2024-03-05" and "2024-03-05T14:30:00(.5)" as day numbers.
std::optional<double> ParseIsoDateTime(std::string_view text);

} // namespace vornu::spreadsheet::detail
