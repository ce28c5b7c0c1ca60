/*
 * Works out what a key does to a numeric text, and converts between that text and a double.
 * KeyPress takes a key through a filter, the sign rule, the separator rule and the decimals limit
 * before the ordinary edit, and an earlier stage can end the key. The stages share text, selStart
 * and selLength, so each one sees what the one before it changed.
 */
#include "framework/NumEditModel.h"

#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"

#include <QString>
#include <charconv>

namespace vornu::framework {

namespace {
std::u16string ToU16(const std::string& utf8) { return QString::fromStdString(utf8).toStdU16String(); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
} // namespace

char16_t NumEditModel::DecimalSeparator() {
    // The step through unsigned char keeps a separator above 127 from being widened as a negative
    // number.
    return static_cast<char16_t>(static_cast<unsigned char>(FormatSettings::Current().DecimalSeparator));
}

double NumEditModel::TextoParaValor(std::u16string_view text, char16_t decimalSeparator) {
    // The leading zero makes ",5" parse as 0.5 and an empty text as 0. from_chars expects a point
    // whatever the settings say, so the first separator is written as one.
    std::string s = "0";
    bool hasSeparator = false;
    for (char16_t c : text) {
        if (c == decimalSeparator) {
            if (!hasSeparator) {
                s += '.';
                hasSeparator = true;
            }
        } else if (IsDigit(c)) {
            s += static_cast<char>(c);
        }
    }
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    if (s != "0" && !text.empty() && text.front() == u'-') v = -v;
    return v;
}

double NumEditModel::Value() const {
    // Without this test the digits in a name would count: a text "NumEdit1" would read as 1.
    if (!name.empty() && text == name) return 0;
    return TextoParaValor(text, DecimalSeparator());
}

void NumEditModel::SetValue(double value) {
    text = ToU16(FloatToStrF(value, decimals, false));
    selStart = static_cast<int>(text.size());
    selLength = 0;
}

void NumEditModel::SetDecimals(std::uint8_t d) {
    // Read before decimals changes. Digits cut here are gone: "1,20" set to 0 decimals and back to
    // 2 gives "1,00".
    const double v = Value();
    decimals = d;
    SetValue(v);
}

std::u16string NumEditModel::DisplayText(bool showSeparator) const {
    return ToU16(FloatToStrF(Value(), decimals, showSeparator));
}

NumEditModel::KeyResult NumEditModel::KeyPress(char16_t key) {
    KeyResult r;
    if (key == 0) return r;
    const char16_t sep = DecimalSeparator();
    auto swallow = [&](bool beep) {
        r.beep = beep;
        return r;
    };

    // FiltraCaractere
    if (key == u',' || key == u'.') key = sep;
    const bool allowed = IsDigit(key) || key == u'-' || key == sep || key == kBackspace || key == kCopy ||
                         key == kPaste || key == kCut;
    if (!allowed) return swallow(true);
    // Keeps characters from landing in front of the minus sign: a 3 typed at the start of "-5"
    // would give "3-5".
    if (Value() < 0 && selStart == 0 && selLength == 0 && key != u'-') return swallow(true);
    if (key == sep && decimals == 0) return swallow(true);

    // InverteSinal
    if (key == u'-' && !AllSelected()) {
        const double v = Value();
        if (v > 0) {
            text.insert(text.begin(), u'-');
            ++selStart;
        } else if (v < 0) {
            text.erase(text.begin());
            if (selStart > 0) --selStart;
        }
        return swallow(false);
    }

    // TrataSeparadorDecimal
    if (key == sep) {
        const auto p = text.find(sep);
        if (p != std::u16string::npos && !AllSelected()) {
            selStart = static_cast<int>(p) + 1;
            selLength = 0;
            return swallow(false);
        }
        // Drops the digits that would exceed the limit behind the new separator: "12345" with the
        // caret at 2 and two decimals is cut to "1234", then becomes "12,34".
        if (!AllSelected() && static_cast<int>(text.size()) - selStart > decimals) {
            text.resize(static_cast<std::size_t>(selStart + decimals));
            selLength = 0;
        }
    }

    // LimitaCasasDecimais. Copy and cut with nothing selected change nothing, so they never make room.
    if (key != kCopy && key != kCut) {
        const auto p = text.find(sep);
        const int len = static_cast<int>(text.size());
        // A digit typed among full decimals pushes out the last one: 9 at position 3 of "12,34"
        // gives "12,93". At the end of the text it is refused with a beep.
        if (p != std::u16string::npos && selStart > static_cast<int>(p) && selLength == 0 &&
            len - static_cast<int>(p) - 1 >= decimals) {
            if (selStart < len) {
                text.pop_back();
            } else if (key != kBackspace) {
                return swallow(true);
            }
        }
    }

    // The ordinary edit.
    if (key == kCopy || key == kPaste || key == kCut) {
        r.native = true;
        return r;
    }
    if (selLength > 0) {
        text.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selLength));
        selLength = 0;
        if (key == kBackspace) return r;
    }
    if (key == kBackspace) {
        if (selStart > 0) {
            text.erase(static_cast<std::size_t>(selStart - 1), 1);
            --selStart;
        }
        return r;
    }
    // Keeps the insertion inside the text when selStart lies beyond its end.
    if (selStart > static_cast<int>(text.size())) selStart = static_cast<int>(text.size());
    text.insert(text.begin() + selStart, key);
    ++selStart;
    return r;
}

} // namespace vornu::framework
