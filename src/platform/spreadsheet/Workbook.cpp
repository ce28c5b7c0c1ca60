/*
 * Takes a file or its bytes, decides the format from the leading signature and the parts inside,
 * and hands the content to the matching reader. The path overload loads the file into memory and
 * passes it to the bytes overload, which opens a ZipArchive over those same bytes for the zip
 * formats. ZipArchive unpacks parts on request under size limits that add up across reads. The
 * number and date parsers report bad text as nullopt and leave the caller to decide, while
 * failures of the file itself are thrown as WorkbookError.
 */
#include "platform/spreadsheet/Workbook.h"

#include "platform/core/DateTime.h"
#include "platform/spreadsheet/WorkbookParts_p.h"

#include <zip.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vornu::spreadsheet {

namespace detail {

// Like the three functions after it, this never returns, so callers can use a checked optional or
// pointer right after the call without an else branch.
void Damaged(const std::string& name, const std::string& why)
{
    throw WorkbookError(WorkbookFailure::Damaged, "A planilha \"" + name + "\" está danificada (" + why + ").");
}

void Encrypted(const std::string& name)
{
    throw WorkbookError(WorkbookFailure::Encrypted,
                        "A planilha \"" + name + "\" está protegida por senha e não pode ser lida.");
}

void TooLarge(const std::string& name)
{
    throw WorkbookError(WorkbookFailure::TooLarge, "A planilha \"" + name + "\" é grande demais para ser lida.");
}

void NotWorkbook(const std::string& name)
{
    throw WorkbookError(WorkbookFailure::NotWorkbook,
                        "O arquivo \"" + name + "\" não é uma planilha (.xls, .xlsx, .xlsm ou .ods).");
}

// An exception here means the destructor will not run, so each failure path releases what libzip
// has handed out before it throws.
ZipArchive::ZipArchive(std::string_view bytes, const std::string& name) : name_(name)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the bytes stay the caller's and must outlive the
    // archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        Damaged(name_, "arquivo compactado ilegível");
    }
    // On success the archive takes over the source; on failure the source is still ours and is
    // freed below. The consistency flag makes libzip compare the archive's headers with its
    // directory when opening.
    zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip_) {
        zip_source_free(source);
        zip_error_fini(&error);
        Damaged(name_, "arquivo compactado inconsistente");
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    // Discard closes the archive without trying to write anything back.
    if (zip_)
        zip_discard(zip_);
}

bool ZipArchive::Has(const std::string& part) const
{
    // The result is an index, so 0 is a valid hit and only a negative value means the part is
    // absent.
    return zip_name_locate(zip_, part.c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(const std::string& part)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip_, part.c_str(), 0, &st) != 0)
        return std::nullopt;
    // The valid mask says which fields libzip filled in; the encryption method means something
    // only when its bit is set.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        Encrypted(name_);
    zip_file_t* file = zip_fopen(zip_, part.c_str(), 0);
    if (!file) {
        // Password errors are told apart from other failures to open, so the user hears of a
        // protected file and not of a damaged one.
        const int code = zip_error_code_zip(zip_get_error(zip_));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD)
            Encrypted(name_);
        Damaged(name_, "parte " + part + " ilegível");
    }
    // The size the archive declares is only a hint: the read stops at the limit whatever it says.
    std::string out;
    std::array<char, 65536> buffer;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            zip_fclose(file);
            Damaged(name_, "parte " + part + " corrompida");
        }
        if (n == 0)
            break;
        const auto got = static_cast<std::size_t>(n);
        // Tested before the block is appended, so out never exceeds a limit. total_ covers the
        // parts finished earlier: after two parts of 100 MiB, the 256 MiB total leaves 56 MiB for
        // the third, although a single part may reach 128 MiB.
        if (out.size() + got > WorkbookLimits::kMaxPartBytes || total_ + out.size() + got > WorkbookLimits::kMaxTotalBytes) {
            zip_fclose(file);
            TooLarge(name_);
        }
        out.append(buffer.data(), got);
    }
    // Closing can report an error of its own, so the part is accepted only when this returns zero.
    if (zip_fclose(file) != 0)
        Damaged(name_, "parte " + part + " corrompida");
    // Reading the same part twice counts it twice.
    total_ += out.size();
    return out;
}

std::optional<double> ParseXmlNumber(std::string_view text)
{
    // from_chars accepts neither leading white space nor a plus sign, so both are removed first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, which refuses "12.5abc". The finite test is needed because
    // from_chars also understands "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// Reads exactly count digits at pos, so "05" gives 5 while "5-" fails. The length is checked here,
// but out may hold a partial value after a failure.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out)
{
    if (pos + count > text.size())
        return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<double> ParseIsoDateTime(std::string_view text)
{
    int year = 0, month = 0, day = 0;
    // The order of the tests matters: the length check stands before the first direct index, so
    // short text never reaches text[4] or text[7].
    if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day))
        return std::nullopt;
    DateTime date;
    if (!DateTime::TryEncodeDate(year, month, day, date))
        return std::nullopt;
    // A date alone is the start of its day, a whole day number.
    if (text.size() == 10 || text[10] != 'T')
        return date.value;
    int hour = 0, minute = 0, second = 0;
    if (!Digits(text, 11, 2, hour) || text.size() < 16 || text[13] != ':' || !Digits(text, 14, 2, minute))
        return std::nullopt;
    double fraction = 0.0;
    // Seconds are optional, so "T14:30" is accepted with zero seconds.
    if (text.size() > 16 && text[16] == ':') {
        if (!Digits(text, 17, 2, second))
            return std::nullopt;
        std::size_t pos = 19;
        if (pos < text.size() && text[pos] == '.') {
            double scale = 0.1;
            // Each digit weighs a tenth of the one before: ".25" adds 2 × 0.1 and 5 × 0.01.
            for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
                fraction += (text[pos] - '0') * scale;
        }
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The time becomes a fraction of the day: 14:30:00.5 is 52200.5 / 86400, about 0.604.
    return date.value + (hour * 3600.0 + minute * 60.0 + second + fraction) / 86400.0;
}

} // namespace detail

namespace {

bool StartsWith(std::string_view bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && bytes.substr(0, magic.size()) == magic;
}

// An Office Open XML file protected by a password is a compound file holding an "EncryptedPackage"
// stream instead of a zip archive; its directory names the stream in UTF-16.
bool HoldsEncryptedPackage(std::string_view bytes)
{
    // Built once: each letter is followed by a zero byte, the little-endian UTF-16 form, which
    // makes 32 bytes for the 16 letters. The length has to come from the string object, since a C
    // string would end at the first zero.
    static const std::string name = [] {
        std::string s;
        for (char c : std::string_view("EncryptedPackage"))
            s += c, s += '\0';
        return s;
    }();
    return bytes.find(name) != std::string_view::npos;
}

} // namespace

std::unique_ptr<Worksheet> ReadFirstWorksheet(std::string_view bytes, const std::string& name)
{
    if (bytes.size() > WorkbookLimits::kMaxFileBytes)
        detail::TooLarge(name);
    // The second signature is the end-of-directory record, with which an archive without entries
    // begins.
    if (StartsWith(bytes, std::string_view("PK\x03\x04", 4)) || StartsWith(bytes, std::string_view("PK\x05\x06", 4))) {
        detail::ZipArchive zip(bytes, name);
        if (zip.Has("mimetype")) {
            const std::optional<std::string> mime = zip.Read("mimetype");
            // Only the beginning is compared, so longer types such as the spreadsheet template
            // also match.
            if (mime && mime->rfind("application/vnd.oasis.opendocument.spreadsheet", 0) == 0)
                return detail::ReadOds(zip, name);
            // Other OpenDocument files, such as text documents, have a content.xml too and must be
            // turned away before the fallback below takes them for spreadsheets.
            if (mime && mime->rfind("application/vnd.oasis.opendocument", 0) == 0)
                detail::NotWorkbook(name);
        }
        if (zip.Has("_rels/.rels"))
            return detail::ReadXlsx(zip, name);
        if (zip.Has("content.xml"))
            return detail::ReadOds(zip, name);
        detail::NotWorkbook(name);
    }
    if (StartsWith(bytes, std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        // This check precedes ReadXls because a password-protected Office Open XML file has the
        // same compound signature as an .xls.
        if (HoldsEncryptedPackage(bytes))
            detail::Encrypted(name);
        return detail::ReadXls(bytes, name);
    }
    detail::NotWorkbook(name);
}

std::unique_ptr<Worksheet> ReadFirstWorksheet(const std::filesystem::path& file)
{
    const std::string name = file.string();
    std::error_code ec;
    // The error_code overload keeps filesystem exceptions from escaping, so a failed lookup is
    // reported as a WorkbookError.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status))
        throw WorkbookError(WorkbookFailure::Missing, "Arquivo \"" + name + "\" não encontrado.");
    if (!std::filesystem::is_regular_file(status))
        detail::NotWorkbook(name);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WorkbookError(WorkbookFailure::Missing, "Arquivo \"" + name + "\" não pode ser aberto.");
    std::string bytes;
    std::array<char, 65536> buffer;
    // The last block is usually short and makes read fail, so gcount decides whether it still
    // counts: a file of 100,000 bytes arrives as 65,536 and then 34,464.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        // Checked while reading, so an oversized file is given up at most one buffer past the
        // limit.
        if (bytes.size() > WorkbookLimits::kMaxFileBytes)
            detail::TooLarge(name);
    }
    return ReadFirstWorksheet(bytes, name);
}

} // namespace vornu::spreadsheet
