#pragma once
// The parameters of a query: typed values that persist between executions until they are set again or
// cleared. A parameter that was never given a value (not even a typed null) stops the statement.
#include "platform/core/Api.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Session.h"
#include <memory>
#include <string>
#include <vector>

namespace vornu::db {

class VORNU_API TParam {
public:
    TParam() = default;
    explicit TParam(std::string name, FieldType type = FieldType::Unknown, ParamType paramType = ParamType::Input)
        : name_(std::move(name)), dataType_(type), paramType_(paramType) {}

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    FieldType DataType() const { return dataType_; }
    void SetDataType(FieldType type) { dataType_ = type; }
    ParamType GetParamType() const { return paramType_; }
    void SetParamType(ParamType type) { paramType_ = type; }

    // True once a value or a typed null was given.
    bool Bound() const { return bound_; }
    bool IsNull() const { return value_.IsEmptyOrNull(); }

    // The value; a large object's bytes read as text.
    const Variant& Value() const { return value_; }
    // Takes the kind of the value (text, integer, float, date-time, ...); Empty or Null makes it null.
    void SetValue(const Variant& value);

    std::string AsString() const;
    void SetAsString(const std::string& value);
    int AsInteger() const;
    void SetAsInteger(long long value);
    double AsFloat() const;
    void SetAsFloat(double value);
    DateTime AsDateTime() const;
    void SetAsDateTime(DateTime value);
    void SetAsDate(DateTime value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    // Large objects.
    void SetAsBlob(const std::string& bytes);
    void SetAsMemo(const std::string& text);

    // Null that keeps the parameter's type (a typed null).
    void Clear();
    void SetNull(FieldType type) { dataType_ = type; Clear(); }

    // Copies value, type and bound state from another parameter (not the name).
    void AssignValue(const TParam& other);

    // The value as the session binds it.
    vornu::db::Value ToBindValue() const;

private:
    std::string name_;
    FieldType dataType_ = FieldType::Unknown;
    ParamType paramType_ = ParamType::Input;
    Variant value_ = Variant::Null();
    bool bound_ = false;
};

class VORNU_API TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);

    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int index);
    const TParam& operator[](int index) const;
    TParam& Items(int index) { return (*this)[index]; }

    // Raises DataSetError "Parameter 'X' not found" when there is none.
    TParam& ParamByName(const std::string& name);
    const TParam& ParamByName(const std::string& name) const;
    TParam* FindParam(const std::string& name);
    const TParam* FindParam(const std::string& name) const;

    TParam& CreateParam(FieldType type, const std::string& name, ParamType paramType = ParamType::Input);
    void Clear() { items_.clear(); }

    // Copies the values of the parameters of `source` whose names exist here.
    void AssignValues(const TParams& source);
    // The values in order, and back by position (the criteria dialog saves and restores them so).
    std::vector<Variant> Values() const;
    void SetValuesByPosition(const std::vector<Variant>& values);

    // Rebuilds the list for the given names, keeping the parameter (value and type) of every name that
    // remains.
    void Rebuild(const std::vector<std::string>& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace vornu::db
