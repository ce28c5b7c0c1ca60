#pragma once
// Golden pages: a print recorded by RecordingTarget against a hand-written file under
// tests/printing/golden. The file holds the rendered pages and, after "== calls ==", the calls sorted by
// (page, line, column, order); lines starting with "#" are comments. A mismatch reports a line diff and
// writes what was printed beside the build's test output, for reading, never for copying back unread.
#include "printing/common/RecordingTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::test {

std::string RenderGolden(const printing::RecordingTarget& target);
// The differing lines as a unified-style listing ("-" expected, "+" printed), empty when equal.
std::string LineDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual);
::testing::AssertionResult MatchesGolden(const printing::RecordingTarget& target, const std::string& name);

} // namespace vornu::test
