#pragma once
// What the component's codes and style flags select. The layouts only pass numbers; this is the one
// place that says what those numbers mean on paper (docs/text-print.md carries the same table).
//
//   FonteTamanhoPadrao (default pitch)   TamanhoQteLPP (line spacing)
//   code  pitch   pitch flag             code  spacing
//   0     10 cpi  16                     0     6 lines per inch
//   1     12 cpi  32                     1     8 lines per inch
//   2     15 cpi  256                    other 6 lines per inch (the value is kept as written)
//   3     17 cpi  64
//   4     20 cpi  128
//   other 10 cpi  16 (the value is kept as written)
//
//   style flag  selects                   ESC/P on        ESC/P off
//   1           italic                    ESC 4           ESC 5
//   2           underline                 ESC - 1         ESC - 0
//   4           double strike             ESC G           ESC H
//   8           bold                      ESC E           ESC F
//   16          10 cpi                    ESC P DC2
//   32          12 cpi                    ESC M DC2
//   64          17 cpi (condensed 10)     ESC P SI
//   128         20 cpi (condensed 12)     ESC M SI
//   256         15 cpi                    ESC g DC2
//   512..32768  nothing (kept in the call log)
//
// A style set of 0 is the default set: the pitch flag of FonteTamanhoPadrao alone. A set without a pitch
// flag gets the default set added. A set with several pitch flags prints at the first of them in the
// order 16, 32, 64, 128, 256.
#include "platform/core/Api.h"
#include <cstdint>
#include <iterator>

namespace vornu::textprint {

using TStyleSet = std::uint16_t;

namespace style {
inline constexpr TStyleSet kItalic = 1;
inline constexpr TStyleSet kUnderline = 2;
inline constexpr TStyleSet kDoubleStrike = 4;
inline constexpr TStyleSet kBold = 8;
inline constexpr TStyleSet kPitch10 = 16;
inline constexpr TStyleSet kPitch12 = 32;
inline constexpr TStyleSet kPitch17 = 64;
inline constexpr TStyleSet kPitch20 = 128;
inline constexpr TStyleSet kPitch15 = 256;
inline constexpr TStyleSet kPitchFlags = kPitch10 | kPitch12 | kPitch17 | kPitch20 | kPitch15;
inline constexpr TStyleSet kFaceFlags = kItalic | kUnderline | kDoubleStrike | kBold;
} // namespace style

// Characters per inch that a FonteTamanhoPadrao code selects (10 for an unknown code).
VORNU_API int PitchOfCode(int fonteTamanhoPadrao);
// The pitch flag of a FonteTamanhoPadrao code: the engine's default style set.
VORNU_API TStyleSet DefaultStyleSet(int fonteTamanhoPadrao);
// Lines per inch that a TamanhoQteLPP code selects (6 for an unknown code).
VORNU_API int LinesPerInchOfCode(int tamanhoQteLPP);
// The set a print takes effect with: 0 gives the default set, a set without a pitch flag gets it added.
VORNU_API TStyleSet EffectiveStyleSet(TStyleSet passed, int fonteTamanhoPadrao);
// The one pitch flag an effective set prints at (the first pitch flag in the order 16, 32, 64, 128, 256).
VORNU_API TStyleSet PitchFlagOf(TStyleSet effective);
// Characters per inch of a pitch flag (16, 32, 64, 128 or 256).
VORNU_API int PitchOfFlag(TStyleSet pitchFlag);

} // namespace vornu::textprint
