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

} // namespace vornu::test
