// Hosts end in many ways, and often without unloading their add-ons: every way must end the process
// cleanly. Each way runs in a child process of its own (exit_path_program.cpp), since what is checked is
// the end of a process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace {

struct Ending {
    int status;           // the raw wait status
    std::string output;   // stdout and stderr together
};

Ending RunHost(const std::string& words)
{
    const std::string command = std::string(VORNU_EXIT_PATH_PROGRAM) + " " + words + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    return {pclose(pipe), output};
}

std::string Describe(int status)
{
    if (status == -1) return "not started";
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    return "wait status " + std::to_string(status);
}

} // namespace

TEST(HostExit, EveryWayOfEndingTheHostExitsCleanly)
{
    for (const char* libExit : {"libexit", "no-libexit"}) {
        for (const char* app : {"app-alive", "app-destroyed"}) {
            for (const char* unload : {"dlclose", "no-dlclose"}) {
                const std::string words = std::string(libExit) + " " + app + " " + unload;
                const Ending ending = RunHost(words);
                EXPECT_EQ(Describe(ending.status), "exit status 0") << words << "\n" << ending.output;
                // The status must come from the end of main, not from a path that gave up early.
                EXPECT_NE(ending.output.find("leaving main"), std::string::npos) << words << "\n" << ending.output;
            }
        }
    }
}
