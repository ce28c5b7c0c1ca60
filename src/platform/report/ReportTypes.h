#pragma once
// Plain geometry and style values shared by the page model and the band engine. The report unit is the
// screen pixel of the report designers, 1/96 inch: the base reports are laid out in it, and a page of
// A4 turned to landscape grows by the 328 of them the list report relies on.
#include "platform/core/Api.h"
#include <cstdint>
#include <string>

namespace vornu::report {

inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kMmPerInch = 25.4;

constexpr double MmToUnits(double mm) { return mm * kUnitsPerInch / kMmPerInch; }
constexpr double UnitsToMm(double units) { return units * kMmPerInch / kUnitsPerInch; }
constexpr double PointsToUnits(double points) { return points * kUnitsPerInch / 72.0; }

struct VORNU_API RectF {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// 0xRRGGBB; the names are the ones report designers pick from.
struct VORNU_API Color {
    std::uint32_t rgb = 0x000000;
    static constexpr Color Black() { return {0x000000}; }
    static constexpr Color White() { return {0xFFFFFF}; }
    static constexpr Color Silver() { return {0xC0C0C0}; }
    static constexpr Color Navy() { return {0x000080}; }
    static constexpr Color Gray() { return {0x808080}; }
    friend bool operator==(Color, Color) = default;
};

struct VORNU_API FontSpec {
    std::string family = "Arial";
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = Color::Black();
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class HAlign { Left, Right, Center };

enum class Orientation { Portrait, Landscape };

// The paper sizes the reports use: A4, and Letter for the grid previews that keep the original's page.
enum class Paper { A4, Letter };

// The paper (A4 unless said), the orientation and the margins are the report's.
struct VORNU_API PageSetup {
    static constexpr double kA4WidthMm = 210.0;
    static constexpr double kA4HeightMm = 297.0;
    static constexpr double kLetterWidthMm = 215.9;
    static constexpr double kLetterHeightMm = 279.4;

    Paper paper = Paper::A4;

    Orientation orientation = Orientation::Portrait;
    double leftMarginMm = 10, rightMarginMm = 10, topMarginMm = 10, bottomMarginMm = 10;

    double PortraitWidthMm() const { return paper == Paper::Letter ? kLetterWidthMm : kA4WidthMm; }
    double PortraitHeightMm() const { return paper == Paper::Letter ? kLetterHeightMm : kA4HeightMm; }
    double PaperWidthMm() const { return orientation == Orientation::Portrait ? PortraitWidthMm() : PortraitHeightMm(); }
    double PaperHeightMm() const { return orientation == Orientation::Portrait ? PortraitHeightMm() : PortraitWidthMm(); }
    double PaperWidth() const { return MmToUnits(PaperWidthMm()); }
    double PaperHeight() const { return MmToUnits(PaperHeightMm()); }
    // The area between the margins, in report units, measured from the paper's top-left corner.
    RectF Printable() const;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// Which edges of a band or control get a line.
struct VORNU_API Frame {
    bool top = false, bottom = false, left = false, right = false;
    double width = 1;
    Color color = Color::Black();
    bool Any() const { return top || bottom || left || right; }
};

} // namespace vornu::report
