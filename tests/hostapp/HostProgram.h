#pragma once
// Runs the built host program as a user runs it from a shell: arguments quoted, stdout and stderr together.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace vornu::test {

struct HostResult {
    int status;
    std::string output;   // stdout and stderr together
};

inline std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline HostResult Host(const std::vector<std::string>& args)
{
    std::string command = VORNU_HOST_PROGRAM;
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// What a start with "--language 2 --company 2" prints of the hand-over, whatever database it opens.
inline const char* const kSpanishCompany2StartLines[] = {
    "Host: 4 session parameters written (SERVER NAME, USER NAME, LANGUAGE, DEFAULT COMPANY)",
    "Host: DBSync done",
    "Add-on: Data_Base attached to the host's connection\n",
    "Add-on: parameters taken over: SERVER NAME, USER NAME, LANGUAGE, DEFAULT COMPANY",
    "Add-on: language 2 (Spanish)",
    "Add-on: current company 2 - ",
    "Host: LibExit done",
    "the host's connection is still open (0 session rows left)"};

// The one value of a one-row, one-column result as "vornu-host sql" prints it (header, rule, value,
// "(1 row)"), without its trailing blanks; "" when the output holds no such row.
inline std::string SingleValue(const std::string& output)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        lines.push_back(output.substr(start, end - start));
        start = end == std::string::npos ? output.size() : end + 1;
    }
    if (lines.size() < 4) return "";
    std::string v = lines[2];
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

} // namespace vornu::test
