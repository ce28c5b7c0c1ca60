/*
 * Measures and wraps text in report units, independent of screen or printer. Each measurement
 * builds a Qt font from the FontSpec, takes its metrics against a one-pixel image that stands for
 * a 1200 dpi device, and scales the result down. Text is first split at its hard line breaks;
 * widths and wrapping then work on one such line at a time. Metrics is the common gate for
 * measuring and raises the error when no QGuiApplication exists.
 */
#include "platform/report/TextMetrics.h"

#include "platform/core/Exceptions.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>

namespace vornu::report {

namespace {

// Metrics are taken at the PDF's resolution and scaled down: at 96 dpi glyph advances are rounded to
// whole pixels and a text comes out some 3% narrower than it prints.
constexpr double kReferenceDpi = 1200.0;
// With 96 units to the inch this is 96 / 1200 = 0.08, so an advance of 1000 device dots is 80
// units.
constexpr double kToUnits = kUnitsPerInch / kReferenceDpi;

// Only the resolution of this image matters, as nothing is drawn on it. It is built once, at first
// use.
const QImage& ReferenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // Qt wants dots per metre: 1200 / 0.0254 is 47244.09, rounded to 47244.
        const int dotsPerMeter = static_cast<int>(std::lround(kReferenceDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Report-unit measurements over the reference device.
class Measure {
public:
    explicit Measure(const QFontMetricsF& metrics) : metrics_(metrics) {}
    double horizontalAdvance(const QString& text) const { return metrics_.horizontalAdvance(text) * kToUnits; }
    double lineSpacing() const { return metrics_.lineSpacing() * kToUnits; }

private:
    QFontMetricsF metrics_;
};

Measure Metrics(const FontSpec& spec)
{
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication, which has no font database.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw GeneralError("O gerador de relatórios precisa de uma QGuiApplication para medir textos.");
    return Measure(QFontMetricsF(TextMetrics::ToQFont(spec), &ReferenceDevice()));
}

// An empty text gives one empty line, and a line break at the end adds an empty last line.
std::vector<QString> SplitHardLines(const QString& text)
{
    QString normalized = text;
    // Pairs go first; replacing single carriage returns earlier would turn each pair into two
    // breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QChar('\r'), QChar('\n'));
    std::vector<QString> out;
    for (const QString& line : normalized.split(QChar('\n')))
        out.push_back(line);
    return out;
}

// Blanks at the start are kept, so the indent of a line survives.
QString TrimRight(const QString& text)
{
    int end = static_cast<int>(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

} // namespace

QFont TextMetrics::ToQFont(const FontSpec& spec)
{
    QFont font(QString::fromStdString(spec.family));
    // Qt does not accept a point size of zero or less, so such a spec is measured at 1 point.
    font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 1);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// Blanks at the end of a line count towards its width here, whereas WrapLines trims them from its
// output.
double TextMetrics::TextWidth(const FontSpec& font, const std::string& text)
{
    const Measure metrics = Metrics(font);
    double widest = 0;
    for (const QString& line : SplitHardLines(QString::fromStdString(text)))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double TextMetrics::LineHeight(const FontSpec& font)
{
    return Metrics(font).lineSpacing();
}

double TextMetrics::TextHeight(const FontSpec& font, int lines)
{
    // Zero or fewer lines have no height, and the font is not looked up for them.
    return lines <= 0 ? 0 : LineHeight(font) * lines;
}

// Fills each line greedily, word by word. With letters of equal width and room for five, "aa bb
// cc" takes "aa", then "aa bb"; " cc" no longer fits, so the line is put out and "cc" starts the
// next one.
std::vector<std::string> TextMetrics::WrapLines(const FontSpec& font, const std::string& text, double width)
{
    const Measure metrics = Metrics(font);
    std::vector<std::string> out;
    for (const QString& hard : SplitHardLines(QString::fromStdString(text))) {
        QString line;
        int pos = 0;
        const int n = static_cast<int>(hard.size());
        // An empty hard line stays in the result, which keeps blank lines between paragraphs.
        if (n == 0) {
            out.emplace_back();
            continue;
        }
        while (pos < n) {
            // The next word with the blanks before it.
            int end = pos;
            while (end < n && hard[end].isSpace())
                ++end;
            while (end < n && !hard[end].isSpace())
                ++end;
            const QString piece = hard.mid(pos, end - pos);
            const QString candidate = line + piece;
            // An empty line lets the piece in whatever its width, so that the check below can tell
            // a fitting word from one that must be cut. A word too wide to join a started line
            // comes here again once that line has been put out.
            if (metrics.horizontalAdvance(candidate) <= width || line.isEmpty()) {
                if (!line.isEmpty() || metrics.horizontalAdvance(piece) <= width) {
                    line = candidate;
                    pos = end;
                    continue;
                }
                // A word wider than the whole line: cut it where it stops fitting.
                QString word = piece.trimmed();
                while (!word.isEmpty()) {
                    // At least one character is taken even if it is wider than the line; otherwise
                    // the loop would not advance.
                    int take = 1;
                    while (take < word.size() && metrics.horizontalAdvance(word.left(take + 1)) <= width)
                        ++take;
                    if (take == word.size()) {
                        // The last part stays open for the words after it: with room for four,
                        // "abcdefghij" puts out "abcd" and "efgh" and goes on with "ij".
                        line = word;
                        break;
                    }
                    out.push_back(word.left(take).toStdString());
                    word = word.mid(take);
                }
                pos = end;
                continue;
            }
            out.push_back(TrimRight(line).toStdString());
            // pos still stands before the word that did not fit, so the next pass tries it again
            // on the empty line.
            line.clear();
            // The blanks that ended the line are not carried to the next one.
            while (pos < n && hard[pos].isSpace())
                ++pos;
        }
        out.push_back(TrimRight(line).toStdString());
    }
    return out;
}

} // namespace vornu::report
