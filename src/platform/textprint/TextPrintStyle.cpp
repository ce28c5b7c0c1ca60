/*
 * Maps the numeric pitch, spacing and style codes to what they select, giving unknown codes a
 * default instead of an error. EffectiveStyleSet completes a caller's set with a pitch;
 * PitchFlagOf then picks the single flag that PitchOfFlag turns into characters per inch.
 */
#include "platform/textprint/TextPrintStyle.h"

namespace vornu::textprint {

namespace {

struct PitchCode {
    int cpi;
    TStyleSet flag;
};

// FonteTamanhoPadrao codes 0..4, from the widest pitch to the narrowest.
constexpr PitchCode kPitchCodes[] = {
    {10, style::kPitch10}, {12, style::kPitch12}, {15, style::kPitch15}, {17, style::kPitch17}, {20, style::kPitch20},
};

const PitchCode& CodeEntry(int code)
{
    if (code < 0 || code >= static_cast<int>(std::size(kPitchCodes)))
        return kPitchCodes[0];
    return kPitchCodes[code];
}

} // namespace

int PitchOfCode(int fonteTamanhoPadrao) { return CodeEntry(fonteTamanhoPadrao).cpi; }

TStyleSet DefaultStyleSet(int fonteTamanhoPadrao) { return CodeEntry(fonteTamanhoPadrao).flag; }

int LinesPerInchOfCode(int tamanhoQteLPP) { return tamanhoQteLPP == 1 ? 8 : 6; }

TStyleSet EffectiveStyleSet(TStyleSet passed, int fonteTamanhoPadrao)
{
    if (passed == 0)
        return DefaultStyleSet(fonteTamanhoPadrao);
    // Bold alone (8) under pitch code 1 becomes 8 | 32 = 40.
    if ((passed & style::kPitchFlags) == 0)
        return static_cast<TStyleSet>(passed | DefaultStyleSet(fonteTamanhoPadrao));
    return passed;
}

TStyleSet PitchFlagOf(TStyleSet effective)
{
    // The order decides, not the width: 16 | 64 gives 16, and 15 cpi comes last.
    for (TStyleSet flag : {style::kPitch10, style::kPitch12, style::kPitch17, style::kPitch20, style::kPitch15})
        if ((effective & flag) != 0)
            return flag;
    return style::kPitch10;
}

int PitchOfFlag(TStyleSet pitchFlag)
{
    // Expects one flag: a combined set such as 40 matches no case and gives 10.
    switch (pitchFlag) {
    case style::kPitch12: return 12;
    case style::kPitch17: return 17;
    case style::kPitch20: return 20;
    case style::kPitch15: return 15;
    default: return 10;
    }
}

} // namespace vornu::textprint
