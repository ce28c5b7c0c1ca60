/*
 * Gives typed access to one column of a dataset's current record: getters turn the value into the
 * type asked for, setters turn the caller's value into the field's type and hand it to the
 * dataset. A TField holds no value itself. Reads try CurrentStored first and fall back on the
 * Variant from Value() when that gives no pointer; writes end in WriteField. ConvertToFieldType
 * holds the conversion rules and needs no field. FormatMaskText lays a text out by an edit mask,
 * after SplitMask has parted the mask from its options.
 */
#include "platform/db/Field.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/db/DataSet.h"
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace vornu::db {

// Only the dataset's address is kept, so the dataset must outlive the field.
TField::TField(TDataSet& dataSet, int index, std::string name, FieldType type, int size)
    : dataSet_(&dataSet), index_(index), name_(std::move(name)), type_(type), size_(size)
{
}

// The typed getters read a record held in the dataset's store directly: walking a large result reads
// every value once, and making each record Variants for that would cost more than the read itself.

const Variant& TField::Value() const { return dataSet_->CurrentValue(index_); }

bool TField::IsNull() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) return s->IsNull();
    return Value().IsEmptyOrNull();
}

Variant TField::OldValue() const { return dataSet_->OldValueOf(index_); }

// A null reads as an empty text. A stored text is copied out as it is; other kinds go through a
// Variant, so that AsStringOf can format them by the field's type.
std::string TField::AsString() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) {
        if (s->IsNull()) return {};
        if (s->IsText()) return std::string(s->Text());
        return AsStringOf(s->ToVariant());
    }
    return AsStringOf(Value());
}

std::string TField::AsStringOf(const Variant& v) const
{
    if (v.IsEmptyOrNull()) return {};
    // A value whose kind is not the field's (kept as loaded) shows as it is.
    if (v.IsText()) return v.ToString();
    // The field's type picks the format, not the value's: one date value gives DateToStr's text in
    // a Date field and DateTimeToStr's in a DateTime field.
    switch (type_) {
    case FieldType::Date: return DateToStr(v.ToDateTime());
    case FieldType::Time: return TimeToStr(v.ToDateTime());
    case FieldType::DateTime: return DateTimeToStr(v.ToDateTime());
    case FieldType::Float:
    case FieldType::Currency: return FloatToStr(v.ToDouble());
    default: return v.ToString();
    }
}

// A null gives 0, as in the other numeric getters, so a caller that must tell it from a real zero
// asks IsNull.
int TField::AsInteger() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) return s->IsNull() ? 0 : s->ToVariant().ToInt();
    const Variant& v = Value();
    return v.IsEmptyOrNull() ? 0 : v.ToInt();
}

long long TField::AsLargeInt() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) return s->IsNull() ? 0 : s->ToVariant().ToInt64();
    const Variant& v = Value();
    return v.IsEmptyOrNull() ? 0 : v.ToInt64();
}

double TField::AsFloat() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) {
        if (s->type == VarType::Double) return s->number;
        return s->IsNull() ? 0.0 : s->ToVariant().ToDouble();
    }
    const Variant& v = Value();
    return v.IsEmptyOrNull() ? 0.0 : v.ToDouble();
}

DateTime TField::AsDateTime() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) {
        // A stored date carries its value in number, so no Variant is built for it; the other
        // kinds are converted, and a null gives a default DateTime.
        if (s->type == VarType::Date) return DateTime(s->number);
        return s->IsNull() ? DateTime() : s->ToVariant().ToDateTime();
    }
    const Variant& v = Value();
    return v.IsEmptyOrNull() ? DateTime() : v.ToDateTime();
}

Currency TField::AsCurrency() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) return s->IsNull() ? Currency() : s->ToVariant().ToCurrency();
    const Variant& v = Value();
    return v.IsEmptyOrNull() ? Currency() : v.ToCurrency();
}

bool TField::AsBoolean() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) return s->IsNull() ? false : s->ToVariant().ToBool();
    const Variant& v = Value();
    return v.IsEmptyOrNull() ? false : v.ToBool();
}

Variant TField::Convert(const Variant& value) const { return ConvertToFieldType(value, type_); }

// The conversion runs before WriteField is called, so a value that cannot be converted throws and
// the record is not touched.
void TField::SetValue(const Variant& value) { dataSet_->WriteField(*this, Convert(value)); }
void TField::SetAsString(const std::string& value)
{
    // An empty text is a null in a field of any kind: a number or date edit emptied by the user clears
    // its field. A text written to a text field is the text itself: the conversion would only copy it once
    // more.
    if (value.empty()) {
        dataSet_->WriteField(*this, Variant::Null());
        return;
    }
    if (type_ == FieldType::String || type_ == FieldType::FixedChar || type_ == FieldType::Memo || type_ == FieldType::Blob) {
        dataSet_->WriteField(*this, Variant(value));
        return;
    }
    SetValue(Variant(value));
}
// Passed on as 64 bits and fitted to the field by Convert: 40000 is taken by an Integer field but
// throws ConversionError in a SmallInt one.
void TField::SetAsInteger(long long value) { SetValue(Variant(static_cast<std::int64_t>(value))); }
void TField::SetAsFloat(double value) { SetValue(Variant(value)); }
void TField::SetAsDateTime(DateTime value) { SetValue(Variant(value)); }
void TField::SetAsCurrency(Currency value) { SetValue(Variant(value)); }
void TField::SetAsBoolean(bool value) { SetValue(Variant(value)); }
void TField::Clear() { dataSet_->WriteField(*this, Variant::Null()); }

std::string TField::DisplayText() const
{
    if (const StoredValue* s = dataSet_->CurrentStored(index_)) return DisplayTextOf(s->ToVariant());
    return DisplayTextOf(Value());
}

// The display format comes first, but only for number and date fields whose value is not itself a
// text. The edit mask serves String and FixedChar fields; whatever neither covers shows as
// AsString would give it.
std::string TField::DisplayTextOf(const Variant& v) const
{
    if (v.IsEmptyOrNull()) return {};
    if (!displayFormat_.empty() && !v.IsText()) {
        if (IsNumericType(type_)) return FormatFloat(displayFormat_, v.ToDouble());
        if (IsDateType(type_)) return FormatDateTime(displayFormat_, v.ToDateTime());
    }
    if (!editMask_.empty() && (type_ == FieldType::String || type_ == FieldType::FixedChar))
        return FormatMaskText(editMask_, v.ToString());
    return AsStringOf(v);
}

// The file is read in binary mode, so line ends stay as they are. The bytes go through
// SetAsString: an empty file makes the field null, and a field that is not of a text kind converts
// them.
void TField::LoadFromFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw GeneralError("Cannot open file \"" + file.string() + "\"");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SetAsString(bytes.str());
}

// Writes what AsString gives, so a null field leaves an empty file and a date or number is written
// as its formatted text.
void TField::SaveToFile(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw GeneralError("Cannot create file \"" + file.string() + "\"");
    const std::string bytes = AsString();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw GeneralError("Cannot write file \"" + file.string() + "\"");
}

// Text is parsed by the StrTo functions for number and date types, other kinds by the Variant's
// own conversion. Null and empty values become null for every type, Unknown included.
Variant ConvertToFieldType(const Variant& value, FieldType type)
{
    if (value.IsEmptyOrNull()) return Variant::Null();
    const bool text = value.IsText();
    switch (type) {
    case FieldType::Unknown:
        return value;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
    case FieldType::Blob: {
        std::string s = value.Type() == VarType::Date ? DateTimeToStr(value.ToDateTime()) : value.ToString();
        // An empty text is a null, as the server stores it.
        if (s.empty()) return Variant::Null();
        return Variant(std::move(s));
    }
    case FieldType::SmallInt: {
        const std::int64_t i = text ? StrToInt(value.ToString()) : value.ToInt64();
        if (i < std::numeric_limits<std::int16_t>::min() || i > std::numeric_limits<std::int16_t>::max())
            throw ConversionError("Value " + std::to_string(i) + " out of range for a small integer");
        return Variant(static_cast<std::int16_t>(i));
    }
    case FieldType::Integer: {
        const std::int64_t i = text ? StrToInt(value.ToString()) : value.ToInt64();
        // Unlike SmallInt, a value too wide for int is kept rather than refused: 3000000000 comes
        // back as a 64-bit Variant.
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return Variant(static_cast<int>(i));
        return Variant(i);
    }
    case FieldType::LargeInt:
        return Variant(text ? static_cast<std::int64_t>(StrToInt(value.ToString())) : value.ToInt64());
    case FieldType::Float:
        return Variant(text ? StrToFloat(value.ToString()) : value.ToDouble());
    case FieldType::Currency:
        return Variant(text ? Currency::FromDouble(StrToFloat(value.ToString())) : value.ToCurrency());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return Variant(text ? StrToDateTime(value.ToString()) : value.ToDateTime());
    case FieldType::Boolean:
        return Variant(value.ToBool());
    }
    return value;
}

// ---------------------------------------------------------------- edit masks

namespace {

// An edit mask taken apart; the defaults hold for a mask without option sections.
struct MaskParts {
    std::string mask;
    bool saveLiterals = true;
    char blank = '_';
};

// Splits at each ";" that no backslash precedes. "00/00;0;*" gives the mask "00/00", saveLiterals
// false and blank '*'; with two sections, the second is the saveLiterals option. An empty last
// section of three or more makes the blank a space.
MaskParts SplitMask(const std::string& editMask)
{
    std::vector<std::string> sections(1);
    for (std::size_t i = 0; i < editMask.size(); ++i) {
        const char c = editMask[i];
        // The backslash stays in the section, because FormatMaskText needs it to see that the next
        // character is a literal.
        if (c == '\\' && i + 1 < editMask.size()) {
            sections.back() += c;
            sections.back() += editMask[++i];
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    MaskParts p;
    // Only the last two sections are options; anything else belongs to the mask itself.
    if (sections.size() >= 3) {
        p.blank = sections.back().empty() ? ' ' : sections.back()[0];
        sections.pop_back();
        p.saveLiterals = sections.back() != "0";
        sections.pop_back();
    } else if (sections.size() == 2) {
        p.saveLiterals = sections.back() != "0";
        sections.pop_back();
    }
    // Sections left over are joined again with the ";" that parted them: "0;0;1;_" keeps "0;0" as
    // its mask.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i) p.mask += ';';
        p.mask += sections[i];
    }
    return p;
}

// Mask characters that take one character of the value; FormatMaskText handles them all alike.
bool IsDataChar(char c)
{
    return c == 'L' || c == 'l' || c == 'A' || c == 'a' || c == 'C' || c == 'c' || c == '0' || c == '9' || c == '#';
}

} // namespace

// Walks the mask, not the value: a value too short is filled with blanks, and characters beyond
// the mask are dropped. With "00/00;0;_", "1234" gives "12/34" and "12" gives "12/__".
std::string FormatMaskText(const std::string& editMask, const std::string& value)
{
    const MaskParts parts = SplitMask(editMask);
    const std::string& m = parts.mask;
    std::string out;
    std::size_t v = 0;
    int caseMode = 0;   // 1 upper, -1 lower
    for (std::size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        if (c == '!') continue;
        if (c == '>') { caseMode = 1; continue; }
        // "<>" ends case conversion, while "<" alone starts lower case, so the next character must
        // be looked at first: ">LL<LL" turns "abCD" into "ABcd".
        if (c == '<') {
            if (i + 1 < m.size() && m[i + 1] == '>') { caseMode = 0; ++i; } else { caseMode = -1; }
            continue;
        }
        if (IsDataChar(c)) {
            if (v < value.size()) {
                char d = value[v++];
                if (caseMode == 1) d = utf8::UpperAscii(d);
                if (caseMode == -1) d = utf8::LowerAscii(d);
                out += d;
            } else {
                out += parts.blank;
            }
            continue;
        }
        // An escaped character is put out as it stands, even one that would otherwise take data; a
        // bare "_" stands for a space. With saveLiterals on, "12/34" under "00/00" steps over its
        // own "/", so it is not doubled, while "1234" has none to step over and gives the same
        // result.
        char literal = c;
        if (c == '\\' && i + 1 < m.size()) literal = m[++i];
        else if (c == '_') literal = ' ';
        out += literal;
        // A stored text that keeps the literals holds this one too.
        if (parts.saveLiterals && v < value.size() && value[v] == literal) ++v;
    }
    return out;
}

} // namespace vornu::db
