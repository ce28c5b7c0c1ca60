/*
 * Checks the UTF-8 helpers against literal texts, from counting and cutting to case mapping,
 * validation and Windows-1252 conversion. Lengths, positions and widths count characters, not
 * bytes. A byte that belongs to no well-formed sequence counts as one character; cutting and case
 * mapping carry it through unchanged, while decoding turns it into U+FFFD. The tests share no
 * state.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

namespace vornu {
namespace {

TEST(Utf8Test, CountsAndCutsCharacters)
{
    EXPECT_EQ(utf8::Length(""), 0u);
    EXPECT_EQ(utf8::Length("ação"), 4u);
    // These take 3, 4 and 1 bytes. The clef counts once, although UTF-16 would need two units for
    // it.
    EXPECT_EQ(utf8::Length("€𝄞a"), 3u);
    // The literal is split because a hex escape takes in any hex digits that follow, and b is one.
    EXPECT_EQ(utf8::Length("a\xff" "b"), 3u);   // a stray byte is one character
    EXPECT_EQ(utf8::Length("\xc3"), 1u);        // so is a truncated sequence
    // Positions start at 1: from character 2, three characters are ã, o and the space.
    EXPECT_EQ(utf8::Substr("ação é", 2, 3), "ão ");
    EXPECT_EQ(utf8::Substr("ação", 2), "ão");
    // A start beyond the end gives an empty text, not an exception.
    EXPECT_EQ(utf8::Substr("ação", 9, 2), "");
    EXPECT_EQ(utf8::Left("çé", 1), "ç");
    EXPECT_EQ(utf8::Left("çé", 5), "çé");
    EXPECT_EQ(utf8::Right("açaí", 2), "aí");
    EXPECT_EQ(utf8::Right("açaí", 9), "açaí");
    EXPECT_EQ(utf8::Left("a\xff" "b", 2), "a\xff");
}

TEST(Utf8Test, PadsAndRepeats)
{
    // é is two bytes but one character, so a width of 3 needs two blanks. The width is a minimum:
    // a longer text is not cut.
    EXPECT_EQ(utf8::PadLeft("é", 3), "  é");
    EXPECT_EQ(utf8::PadLeft("abcd", 2), "abcd");
    EXPECT_EQ(utf8::PadRight("ã", 3, U'*'), "ã**");
    EXPECT_EQ(utf8::PadRight("", 2, U'é'), "éé");
    EXPECT_EQ(utf8::Repeat("é", 3), "ééé");
    EXPECT_EQ(utf8::Repeat("x", 0), "");
    // A negative count is taken as zero.
    EXPECT_EQ(utf8::Repeat("x", -1), "");
}

TEST(Utf8Test, TrimRemovesControlsAndSpacesAtTheEnds)
{
    EXPECT_EQ(utf8::Trim("\t ação \r\n"), "ação");
    EXPECT_EQ(utf8::Trim(" a b "), "a b");
    EXPECT_EQ(utf8::Trim(" \t "), "");
    EXPECT_EQ(utf8::TrimLeft("  é "), "é ");
    EXPECT_EQ(utf8::TrimRight("  é \n"), "  é");
    EXPECT_EQ(utf8::Trim("\xc2\xa0x"), "\xc2\xa0x");   // the no-break space is text
}

TEST(Utf8Test, CaseMapping)
{
    // The ASCII forms touch only unaccented letters, so ç and ã keep their case.
    EXPECT_EQ(utf8::UpperAscii("ação"), "AçãO");
    EXPECT_EQ(utf8::LowerAscii("AÇÃO"), "aÇÃo");
    // ÿ is the last character of Latin-1 but its capital lies outside that range; ß and µ stay as
    // they are.
    EXPECT_EQ(utf8::UpperFull("ação éÿ ß µ ł ž ő"), "AÇÃO ÉŸ ß µ Ł Ž Ő");
    // The signs ÷ and × sit among the Latin-1 letters, 0x20 apart like a capital and its small
    // letter, so a plain shift of that range would swap them.
    EXPECT_EQ(utf8::LowerFull("AÇÃO ÉŸ ŁŽŐ ÷×"), "ação éÿ łžő ÷×");
    EXPECT_EQ(utf8::UpperFull("josé da conceição"), "JOSÉ DA CONCEIÇÃO");
    EXPECT_EQ(utf8::UpperFull("a\xff" "b"), "A\xff" "B");
}

TEST(Utf8Test, DecodeAndEncode)
{
    EXPECT_EQ(utf8::Decode("a\xff" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(utf8::Decode("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));   // overlong form
    EXPECT_EQ(utf8::Encode(U'€'), "\xe2\x82\xac");
    EXPECT_EQ(utf8::Encode(std::u32string_view(U"ç𝄞")), "ç𝄞");
    EXPECT_EQ(utf8::Encode(std::u32string(U"ção")), "ção");
}

TEST(Utf8Test, ValidityTellsAReplacementCharacterFromABadByte)
{
    struct Case {
        std::string text;
        bool valid;
    };
    // EF BF BD is a properly encoded U+FFFD, hence valid. ED B2 80 would be the surrogate U+DC80,
    // and F4 90 80 80 would be U+110000, one past the last code point.
    for (const Case& c : {Case{"", true}, Case{"ção 𝄞", true}, Case{"\xef\xbf\xbd", true}, Case{"a\xff", false},
                          Case{"\xc0\xaf", false}, Case{"\xed\xb2\x80", false}, Case{"\xe2\x82", false},
                          Case{"\xf4\x90\x80\x80", false}, Case{"\xe9", false}})
        EXPECT_EQ(utf8::IsValid(c.text), c.valid) << ::testing::PrintToString(c.text);
    char32_t cp = 0;
    // The result is the byte length of the sequence at the offset, with its code point stored in
    // cp; 0 means no complete sequence starts there.
    EXPECT_EQ(utf8::ValidSequence("a\xe2\x82\xac", 1, cp), 3u);
    EXPECT_EQ(cp, U'€');
    EXPECT_EQ(utf8::ValidSequence("a\xe2\x82", 1, cp), 0u);
}

TEST(Utf8Test, Windows1252)
{
    EXPECT_EQ(utf8::FromCp1252("\xe7\xe3\x80\x96\x93"), "çã€–“");
    // A character without a Windows-1252 code becomes a question mark.
    EXPECT_EQ(utf8::ToCp1252("çã€✓"), "\xe7\xe3\x80?");
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The round trip includes the zero byte and the five codes that Windows-1252 leaves undefined,
    // so these need a reversible mapping too.
    EXPECT_EQ(utf8::ToCp1252(utf8::FromCp1252(all)), all);
}

} // namespace
} // namespace vornu
