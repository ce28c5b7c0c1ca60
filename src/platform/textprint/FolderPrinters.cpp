/*
 * Stands in for printers with folders, each raw job becoming one numbered file.
 * ParseFolderPrinters turns the setting into the list the class works on. SendRaw writes the job
 * to a temporary file, then gives it the next free number through a hard link, so a reader looking
 * for job names sees complete jobs only. The folder itself is the only counter, which lets several
 * processes share it.
 */
#include "platform/textprint/FolderPrinters.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace vornu::textprint {

namespace {

constexpr const char* kPrefix = "job-";
constexpr const char* kSuffix = ".prn";
constexpr int kNumberWidth = 6;

// The number of a job file name, 0 for any other file.
long JobNumber(const std::string& name)
{
    const std::string prefix = kPrefix, suffix = kSuffix;
    // The strict minimum length leaves at least one character between prefix and suffix.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Twelve digits at most keep std::stol within a 64-bit long.
    if (digits.empty() || digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stol(digits);
}

std::string JobName(long number)
{
    std::string digits = std::to_string(number);
    // 7 becomes "job-000007.prn"; a number with more than six digits is written whole.
    if (digits.size() < kNumberWidth)
        digits.insert(0, kNumberWidth - digits.size(), '0');
    return kPrefix + digits + kSuffix;
}

[[noreturn]] void Fail(const std::string& printer, const std::filesystem::path& where)
{
    throw GeneralError("Problemas ao enviar dados para a impressora " + printer + " (" + where.string() + ").");
}

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal interrupted the call before anything was written, so it is repeated.
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category());
        }
        // write() may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

std::vector<FolderPrinter> ParseFolderPrinters(const std::string& setting)
{
    std::vector<FolderPrinter> printers;
    std::size_t start = 0;
    // An empty entry, as after a closing ";", is skipped below.
    while (start <= setting.size()) {
        std::size_t end = setting.find(';', start);
        if (end == std::string::npos)
            end = setting.size();
        const std::string entry = utf8::Trim(setting.substr(start, end - start));
        start = end + 1;
        if (entry.empty())
            continue;
        const std::size_t eq = entry.find('=');
        FolderPrinter p;
        if (eq != std::string::npos) {
            p.name = utf8::Trim(entry.substr(0, eq));
            p.folder = utf8::Trim(entry.substr(eq + 1));
        }
        // "*Lab=/tmp/lab" defines the default printer "Lab".
        if (!p.name.empty() && p.name[0] == '*') {
            p.isDefault = true;
            p.name = utf8::Trim(p.name.substr(1));
        }
        // Tested after the star is removed, so "*=/tmp/lab" is refused as nameless.
        if (eq == std::string::npos || p.name.empty() || p.folder.empty())
            throw GeneralError("Impressora em pasta mal definida: \"" + entry + "\" (use nome=pasta).");
        printers.push_back(std::move(p));
    }
    return printers;
}

FolderPrinters::FolderPrinters(std::vector<FolderPrinter> printers) : printers_(std::move(printers)) {}

std::vector<std::string> FolderPrinters::Names() const
{
    std::vector<std::string> names;
    for (const FolderPrinter& p : printers_)
        names.push_back(p.name);
    return names;
}

std::optional<std::string> FolderPrinters::Default() const
{
    // With several starred printers the first one wins.
    for (const FolderPrinter& p : printers_)
        if (p.isDefault)
            return p.name;
    return std::nullopt;
}

void FolderPrinters::SendRaw(const std::string& printer, const std::string& /*title*/, std::string_view bytes)
{
    const auto it = std::find_if(printers_.begin(), printers_.end(), [&](const FolderPrinter& p) { return p.name == printer; });
    if (it == printers_.end())
        throw GeneralError("Impressora não encontrada: " + printer);
    const std::filesystem::path& folder = it->folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        Fail(printer, folder);

    // The whole job goes into a hidden file of its own first; only a complete file gets a job number.
    std::string tempName = (folder / ".job-XXXXXX").string();
    // The temporary file lies in the target folder because link() cannot cross file systems; its
    // leading dot keeps JobNumber from counting it.
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        Fail(printer, folder);
    const std::filesystem::path temp = tempName;
    try {
        WriteAll(fd, bytes);
        // The data is flushed to disk before the job's name can appear.
        if (::fsync(fd) != 0)
            throw std::system_error(errno, std::generic_category());
    } catch (const std::system_error&) {
        ::close(fd);
        std::filesystem::remove(temp, ec);
        Fail(printer, temp);
    }
    ::close(fd);
    ::chmod(temp.c_str(), 0644);

    // The next number after the highest present; link() refuses a name that another job took meanwhile,
    // and then the following number is tried.
    long next = 1;
    // Files 3 and 7 give 8; other files count as 0 and leave next alone.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        next = std::max(next, JobNumber(entry.path().filename().string()) + 1);
    for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
        const std::filesystem::path target = folder / JobName(next);
        if (::link(temp.c_str(), target.c_str()) == 0) {
            // Both names refer to the same file, so removing the temporary one leaves the job in
            // place.
            std::filesystem::remove(temp, ec);
            last_ = target;
            return;
        }
        // Another number helps only when the name is taken; any other error ends the attempts.
        if (errno != EEXIST)
            break;
    }
    std::filesystem::remove(temp, ec);
    Fail(printer, folder);
}

} // namespace vornu::textprint
