// The memo's lines: wrapping at the host's width, line breaks, and cutting the memo down to n lines.
#include "printing/common/FormControls.h"

#include <gtest/gtest.h>

using vornu::printing::TMemo;
using Lines = std::vector<std::string>;

namespace {

// One wrapping case. The width counts characters, with 0 for no wrapping. The name becomes part of
// the test's name, so it must be unique and hold no blanks or punctuation.
struct WrapCase {
    const char* name;
    std::string text;
    int width;
    Lines expected;
};

class MemoWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MemoWrap, GivesTheLinesTheControlShows) {
    const WrapCase& c = GetParam();
    TMemo memo("Memo1", c.text);
    memo.SetWrapWidth(c.width);
    EXPECT_EQ(memo.Lines(), c.expected);
    EXPECT_EQ(memo.LineCount(), static_cast<int>(c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MemoWrap,
    ::testing::Values(
        WrapCase{"EmptyMemoHasNoLines", "", 10, {}},
        WrapCase{"ShortTextIsOneLine", "abc def", 10, {"abc def"}},
        WrapCase{"TextOfExactlyTheWidthIsOneLine", "abcde fghi", 10, {"abcde fghi"}},
        WrapCase{"BreaksAtTheLastBlankWithinTheWidth", "abc def ghi", 8, {"abc def", "ghi"}},
        WrapCase{"BlankRightAfterTheWidthBelongsToNoLine", "abcd efgh", 4, {"abcd", "efgh"}},
        WrapCase{"OnlyTheBreakingBlankIsDropped", "ab  cd", 3, {"ab ", "cd"}},
        WrapCase{"LongWordIsCutAtTheWidth", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        WrapCase{"LongWordAfterAShortOne", "ab cdefghij", 4, {"ab", "cdef", "ghij"}},
        WrapCase{"CrLfStartsALine", "abc\r\ndef", 10, {"abc", "def"}},
        WrapCase{"LoneLfAndCrStartLines", "a\nb\rc", 10, {"a", "b", "c"}},
        WrapCase{"TrailingBreakAddsNoLine", "abc\r\n", 10, {"abc"}},
        WrapCase{"OnlyTheLastEmptyLineIsNotCounted", "a\r\n\r\n", 10, {"a", ""}},
        WrapCase{"LineBreakAloneIsOneEmptyLine", "\n", 10, {""}},
        WrapCase{"EmptyLinesBetweenBreaksStay", "a\r\n\r\nb", 10, {"a", "", "b"}},
        WrapCase{"NoWidthMeansNoWrapping", "abc def ghi", 0, {"abc def ghi"}},
        WrapCase{"WidthCountsCharactersNotBytes", "ação éé", 4, {"ação", "éé"}},
        WrapCase{"EachParagraphWrapsOnItsOwn", "aa bb\r\ncc dd", 2, {"aa", "bb", "cc", "dd"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(MemoLines, DeletingAfterTheNthKeepsTheFirstLinesJoinedByLineBreaks) {
    TMemo memo("Memo1", "um dois tres quatro cinco");
    memo.SetWrapWidth(9);
    // Width 9 takes in "um dois t", so the first line breaks at the blank after "dois". "tres
    // quatro" and "quatro cinco" exceed 9 characters as well and break the same way.
    ASSERT_EQ(memo.Lines(), (Lines{"um dois", "tres", "quatro", "cinco"}));
    memo.DeleteLinesAfter(2);
    // The wrap break becomes a real CR LF in the text, and the blank dropped there does not
    // return.
    EXPECT_EQ(memo.Text(), "um dois\r\ntres");
    EXPECT_EQ(memo.LineCount(), 2);
}

TEST(MemoLines, DeletingAfterMoreLinesThanThereAreChangesNothing) {
    TMemo memo("Memo1", "abc def\n");
    memo.SetWrapWidth(3);
    memo.DeleteLinesAfter(3);
    // At width 3 the text has two lines, so asking for three leaves it untouched: the trailing LF
    // stays and is not rewritten as CR LF.
    EXPECT_EQ(memo.Text(), "abc def\n");
    // Zero lines is a valid request and empties the memo.
    memo.DeleteLinesAfter(0);
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(memo.LineCount(), 0);
}

TEST(MemoLines, LineOutsideTheMemoIsEmpty) {
    TMemo memo("Memo1", "a\r\nb");
    EXPECT_EQ(memo.Line(1), "b");
    // Lines count from 0, so index 2 is one past the end. Such an index gives an empty text
    // instead of throwing, and the text alone does not tell it from a line that is really empty.
    EXPECT_EQ(memo.Line(2), "");
    EXPECT_EQ(memo.Line(-1), "");
}

} // namespace
