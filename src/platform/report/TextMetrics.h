#pragma once
// Text measured in report units (1/96 inch), the same for every output device: hinting is off, so a text
// that fits at 96 dots per inch still fits on a 1200 dpi PDF page. Needs a QGuiApplication (the font
// database lives there); without one the calls raise GeneralError instead of crashing.
#include "platform/core/Api.h"
#include "platform/report/ReportTypes.h"
#include <QFont>
#include <string>
#include <vector>

namespace vornu::report {

class VORNU_API TextMetrics {
public:
    // The Qt font of a FontSpec, its size still in points, to be resolved against a device's dpi.
    static QFont ToQFont(const FontSpec& spec);

    static double TextWidth(const FontSpec& font, const std::string& text);   // widest line
    static double LineHeight(const FontSpec& font);
    static double TextHeight(const FontSpec& font, int lines);

    // Breaks text into lines no wider than width: at hard line breaks, between words, and inside a word
    // only when the word alone is wider than the line.
    static std::vector<std::string> WrapLines(const FontSpec& font, const std::string& text, double width);
};

} // namespace vornu::report
