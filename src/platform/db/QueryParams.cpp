/*
 * Holds the typed parameters of a query and turns them into the values a session binds. A TParam
 * keeps a value, the field type that decides how it is sent, and a bound flag that tells a
 * deliberate null from a value never given. The SetAs methods fill all three, and ToBindValue
 * later picks its conversion by the type. TParams owns its parameters through unique pointers,
 * finds them by name or position, and carries them over when the list is rebuilt for other names.
 */
#include "platform/db/QueryParams.h"
#include <algorithm>

namespace vornu::db {

namespace {

// Empty and Null say nothing about a type, so the parameter keeps the one it had; this is how a
// null stays typed.
FieldType TypeOfVariant(const Variant& v, FieldType current)
{
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null: return current;
    case VarType::SmallInt: return FieldType::SmallInt;
    case VarType::Integer: return FieldType::Integer;
    case VarType::Int64: return FieldType::LargeInt;
    case VarType::Single:
    case VarType::Double: return FieldType::Float;
    case VarType::Currency: return FieldType::Currency;
    case VarType::Date: return FieldType::DateTime;
    case VarType::String:
    // Text put into a large-object parameter must not turn it into a plain string: a Blob stays
    // Blob, and ToBindValue still sends it as bytes.
    case VarType::UString: return IsBlobType(current) ? current : FieldType::String;
    case VarType::Boolean: return FieldType::Boolean;
    }
    return current;
}

} // namespace

// Empty takes the parameter back to unbound, while Null binds it as a null of its present type.
void TParam::SetValue(const Variant& value)
{
    if (value.IsEmpty()) {
        // Unassigned: the parameter has no value again.
        value_ = Variant::Null();
        bound_ = false;
        return;
    }
    dataType_ = TypeOfVariant(value, dataType_);
    value_ = value.IsNull() ? Variant::Null() : value;
    bound_ = true;
}

std::string TParam::AsString() const { return value_.ToString(); }
void TParam::SetAsString(const std::string& value) { dataType_ = FieldType::String; value_ = Variant(value); bound_ = true; }
// The numeric, date and boolean readers test for null first and give zero, a default-constructed
// value or false, so a caller that must tell null from 0 has to ask IsNull.
int TParam::AsInteger() const { return IsNull() ? 0 : value_.ToInt(); }
void TParam::SetAsInteger(long long value)
{
    dataType_ = FieldType::Integer;
    value_ = Variant(static_cast<std::int64_t>(value));
    bound_ = true;
}
double TParam::AsFloat() const { return IsNull() ? 0.0 : value_.ToDouble(); }
void TParam::SetAsFloat(double value) { dataType_ = FieldType::Float; value_ = Variant(value); bound_ = true; }
DateTime TParam::AsDateTime() const { return IsNull() ? DateTime() : value_.ToDateTime(); }
void TParam::SetAsDateTime(DateTime value) { dataType_ = FieldType::DateTime; value_ = Variant(value); bound_ = true; }
void TParam::SetAsDate(DateTime value) { dataType_ = FieldType::Date; value_ = Variant(value); bound_ = true; }
Currency TParam::AsCurrency() const { return IsNull() ? Currency() : value_.ToCurrency(); }
void TParam::SetAsCurrency(Currency value) { dataType_ = FieldType::Currency; value_ = Variant(value); bound_ = true; }
bool TParam::AsBoolean() const { return IsNull() ? false : value_.ToBool(); }
void TParam::SetAsBoolean(bool value) { dataType_ = FieldType::Boolean; value_ = Variant(value); bound_ = true; }
// Blob and memo contents are held alike; only the field type makes ToBindValue send one as a blob
// and the other as text.
void TParam::SetAsBlob(const std::string& bytes) { dataType_ = FieldType::Blob; value_ = Variant(bytes); bound_ = true; }
void TParam::SetAsMemo(const std::string& text) { dataType_ = FieldType::Memo; value_ = Variant(text); bound_ = true; }

// Unlike SetValue with an Empty value, this leaves the parameter bound: a null was given on
// purpose.
void TParam::Clear()
{
    value_ = Variant::Null();
    bound_ = true;
}

void TParam::AssignValue(const TParam& other)
{
    dataType_ = other.dataType_;
    value_ = other.value_;
    bound_ = other.bound_;
}

// Converts by the declared type, not by the kind of the held value: an integer 5 whose type was
// changed to String by SetDataType goes out as text.
vornu::db::Value TParam::ToBindValue() const
{
    // Must come before the switch, since the conversions below expect a real value.
    if (value_.IsEmptyOrNull()) return vornu::db::Value();
    switch (dataType_) {
    case FieldType::Blob: return vornu::db::Value::Blob(value_.ToString());
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: return vornu::db::Value(Variant(value_.ToString()));
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return vornu::db::Value(Variant(value_.ToInt64()));
    case FieldType::Float: return vornu::db::Value(Variant(value_.ToDouble()));
    // The session knows no fixed-point kind; money travels as its float value, as on the original driver.
    case FieldType::Currency: return vornu::db::Value(Variant(value_.ToCurrency().ToDouble()));
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return vornu::db::Value(Variant(value_.ToDateTime()));
    // Booleans are bound as the integers 1 and 0.
    case FieldType::Boolean: return vornu::db::Value(Variant(static_cast<std::int64_t>(value_.ToBool() ? 1 : 0)));
    case FieldType::Unknown: break;
    }
    return vornu::db::Value(value_);
}

// Copies the parameters themselves, so the two lists share nothing afterwards.
TParams::TParams(const TParams& other)
{
    for (const auto& p : other.items_) items_.push_back(std::make_unique<TParam>(*p));
}

TParams& TParams::operator=(const TParams& other)
{
    if (this != &other) {
        // The copy is completed before the old list is let go, so an exception on the way leaves
        // this list as it was. References to the old parameters end here.
        std::vector<std::unique_ptr<TParam>> copy;
        for (const auto& p : other.items_) copy.push_back(std::make_unique<TParam>(*p));
        items_ = std::move(copy);
    }
    return *this;
}

TParam& TParams::operator[](int index)
{
    if (index < 0 || index >= Count())
        throw DataSetError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<std::size_t>(index)];
}

const TParam& TParams::operator[](int index) const { return const_cast<TParams&>(*this)[index]; }

// Returns the first match; CreateParam does not look for duplicates, so a later parameter of the
// same name is reached by index only.
TParam* TParams::FindParam(const std::string& name)
{
    for (auto& p : items_)
        if (SameName(p->Name(), name)) return p.get();
    return nullptr;
}

const TParam* TParams::FindParam(const std::string& name) const { return const_cast<TParams&>(*this).FindParam(name); }

TParam& TParams::ParamByName(const std::string& name)
{
    if (TParam* p = FindParam(name)) return *p;
    throw DataSetError("Parameter '" + name + "' not found");
}

const TParam& TParams::ParamByName(const std::string& name) const { return const_cast<TParams&>(*this).ParamByName(name); }

// The returned reference survives further additions, because the vector moves pointers and not
// parameters. It ends with Clear, an assignment, or a Rebuild that drops the name.
TParam& TParams::CreateParam(FieldType type, const std::string& name, ParamType paramType)
{
    items_.push_back(std::make_unique<TParam>(name, type, paramType));
    return *items_.back();
}

// The bound state is copied too, so an unbound source parameter makes its namesake here unbound.
// Names the source lacks keep their values.
void TParams::AssignValues(const TParams& source)
{
    for (auto& p : items_)
        if (const TParam* s = source.FindParam(p->Name())) p->AssignValue(*s);
}

std::vector<Variant> TParams::Values() const
{
    std::vector<Variant> r;
    r.reserve(items_.size());
    // Unbound goes out as Empty and a bound null as Null, so SetValuesByPosition can restore the
    // difference.
    for (const auto& p : items_) r.push_back(p->Bound() ? p->Value() : Variant());
    return r;
}

void TParams::SetValuesByPosition(const std::vector<Variant>& values)
{
    // The shorter side sets the limit: surplus values are ignored and surplus parameters stay
    // untouched.
    const std::size_t n = std::min(values.size(), items_.size());
    for (std::size_t i = 0; i < n; ++i) items_[i]->SetValue(values[i]);
}

// With parameters A and B and the names B and C, B is moved over with its value, C is created
// unbound, and A is destroyed when the new list replaces the old.
void TParams::Rebuild(const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<TParam>> rebuilt;
    rebuilt.reserve(names.size());
    for (const auto& name : names) {
        std::unique_ptr<TParam> kept;
        // Entries already moved out are null and must be skipped before their name is read.
        for (auto& p : items_)
            if (p && SameName(p->Name(), name)) { kept = std::move(p); break; }
        if (kept) {
            // The parameter takes the spelling of the new text, which may differ in letter case.
            kept->SetName(name);
            rebuilt.push_back(std::move(kept));
        } else {
            rebuilt.push_back(std::make_unique<TParam>(name));
        }
    }
    items_ = std::move(rebuilt);
}

} // namespace vornu::db
