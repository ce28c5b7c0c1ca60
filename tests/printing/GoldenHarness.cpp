/*
 * Compares a recorded print with an expected text file, line by line. MatchesGolden reads the
 * file, drops its comments, renders the recording and hands both lists to LineDiff, whose empty
 * result means they are equal. Otherwise the diff becomes the failure message.
 */
#include "printing/GoldenHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vornu::test {

namespace {

// Drops a trailing carriage return, so "a\r\nb\n" gives "a" and "b" whatever line endings the file
// was saved with.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> WithoutComments(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (!l.empty() && l[0] == '#') continue;
        out.push_back(l);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

} // namespace

std::string RenderGolden(const printing::RecordingTarget& target) {
    return target.RenderPages() + "== calls ==\n" + target.RenderCalls();
}

std::string LineDiff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Longest common subsequence over lines: the files are a few dozen lines.
    const std::size_t n = a.size(), m = b.size();
    // lcs[i][j] is the longest match between a from i and b from j. The extra row and column stay
    // 0 for an exhausted side.
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        }
    }
    std::string out;
    bool differs = false;
    std::size_t i = 0, j = 0;
    // On a tie the "+" line comes first: {x, y} against {x, z} gives "  x", "+ z", "- y".
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            out += "  " + a[i] + "\n";
            ++i;
            ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
            out += "+ " + b[j++] + "\n";
            differs = true;
        } else {
            out += "- " + a[i++] + "\n";
            differs = true;
        }
    }
    return differs ? out : std::string();
}

::testing::AssertionResult MatchesGolden(const printing::RecordingTarget& target, const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(VORNU_GOLDEN_DIR) / (name + ".txt");
    std::ifstream in(file);
    if (!in) return ::testing::AssertionFailure() << "no golden file " << file;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string printed = RenderGolden(target);
    const std::string diff = LineDiff(WithoutComments(SplitLines(buffer.str())), SplitLines(printed));
    if (diff.empty()) return ::testing::AssertionSuccess();
    // The printed text is written only if the variable is set; the directory has to exist, since
    // the stream does not create it.
    if (const char* dir = std::getenv("VORNU_TEST_OUTPUT")) {
        std::ofstream(std::filesystem::path(dir) / (name + ".printed.txt")) << printed;
    }
    return ::testing::AssertionFailure() << name << " differs from its golden file (- expected, + printed):\n"
                                         << diff;
}

} // namespace vornu::test
