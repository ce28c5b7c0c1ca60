#pragma once
// The editing rules of the numeric edit, apart from any window: its text, caret and selection, the number
// of decimals, the key filter in its fixed order, the text-to-number rule and the display text. The control
// (NumEdit.h) keeps one of these in step with its Qt edit.
#include <cstdint>
#include <string>
#include <string_view>

namespace vornu::framework {

class NumEditModel {
public:
    // Control characters that pass the filter: Backspace, Ctrl+C, Ctrl+V, Ctrl+X.
    static constexpr char16_t kBackspace = 8, kCopy = 3, kPaste = 22, kCut = 24;

    std::u16string text;
    int selStart = 0;    // the caret when nothing is selected
    int selLength = 0;
    std::uint8_t decimals = 2;
    // The component's name: a text equal to it is the design-time placeholder and reads as 0.
    std::u16string name;

    // Text to number: digits and the first decimal separator count, everything else is skipped; a text
    // that starts with "-" is negative unless it holds no digit.
    static double TextoParaValor(std::u16string_view text, char16_t decimalSeparator);
    double Value() const;
    // The text becomes the value fixed-point with `decimals` decimals, no thousands separators.
    void SetValue(double value);
    void SetDecimals(std::uint8_t d);   // rewrites the text from the current value
    // The text shown while the control does not have the focus.
    std::u16string DisplayText(bool showSeparator) const;

    struct KeyResult {
        bool beep = false;
        // The key is a clipboard key that the edit itself carries out (after the filter's own changes).
        bool native = false;
    };
    // One character key through the filter and, when it survives, the ordinary edit.
    KeyResult KeyPress(char16_t key);

    void SelectAll() {
        selStart = 0;
        selLength = static_cast<int>(text.size());
    }
    bool AllSelected() const { return selLength == static_cast<int>(text.size()); }

    static char16_t DecimalSeparator();
};

} // namespace vornu::framework
