#pragma once
// Reads a PDF back with poppler's tools, the way a person would check it: page count and text.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace vornu::test {

inline std::string RunCommand(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, n);
    return out;
}

inline int PdfPageCount(const std::filesystem::path& pdf)
{
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    if (at == std::string::npos)
        return -1;
    return std::stoi(info.substr(at + 6));
}

// Text of one page (1-based), or of all pages with page 0.
inline std::string PdfText(const std::filesystem::path& pdf, int page = 0)
{
    std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return RunCommand("pdftotext -layout" + range + " '" + pdf.string() + "' - 2>/dev/null");
}

inline std::filesystem::path TestOutputDir()
{
    const char* env = std::getenv("VORNU_TEST_OUTPUT");
    std::filesystem::path dir = env != nullptr ? env : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace vornu::test
