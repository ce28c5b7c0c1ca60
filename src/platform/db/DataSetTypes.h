#pragma once
// The vocabulary shared by the database component, the datasets, their fields and their update objects.
#include "platform/core/Api.h"
#include "platform/core/Exceptions.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace vornu::db {

// The kinds of value a field or a parameter holds.
enum class FieldType {
    Unknown,
    String,     // VARCHAR2 and other variable text, Size = declared characters
    FixedChar,  // CHAR
    Memo,       // long text (CLOB, LONG)
    Blob,       // bytes (BLOB, RAW)
    SmallInt,
    Integer,
    LargeInt,
    Float,      // every Oracle NUMBER unless a field definition says otherwise
    Currency,
    Date,
    Time,
    DateTime,   // Oracle DATE
    Boolean,
};

enum class DataSetState { Inactive, Browse, Edit, Insert };
inline constexpr DataSetState dsInactive = DataSetState::Inactive;
inline constexpr DataSetState dsBrowse = DataSetState::Browse;
inline constexpr DataSetState dsEdit = DataSetState::Edit;
inline constexpr DataSetState dsInsert = DataSetState::Insert;

// What a cached record holds for the server.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Which statement of an update object applies a change.
enum class UpdateKind { Modify, Insert, Delete };

// Options of Locate.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;   // a text key matches the start of the field's text
};

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

// An error raised by the dataset layer itself (a missing field or parameter, an operation in the wrong
// state). It is a database error to the rest of the system, as on the original platform.
class VORNU_API DataSetError : public DatabaseError {
public:
    explicit DataSetError(const std::string& message) : DatabaseError(message, 0) {}
};

VORNU_API const char* FieldTypeName(FieldType type);
VORNU_API bool IsTextType(FieldType type);      // String, FixedChar, Memo
VORNU_API bool IsBlobType(FieldType type);      // Memo, Blob
VORNU_API bool IsIntegerType(FieldType type);   // SmallInt, Integer, LargeInt
VORNU_API bool IsNumericType(FieldType type);   // integers, Float, Currency
VORNU_API bool IsDateType(FieldType type);      // Date, Time, DateTime

// Names of the database layer compare without regard to letter case (accented letters by their full
// case mapping).
VORNU_API bool SameName(const std::string& a, const std::string& b);
// ASCII capitals, for names and keywords (utf8::UpperAscii).
VORNU_API std::string UpperName(std::string_view name);
// A parameter name as the caller spells it (any letter case, with or without the colon) against a
// statement's name in capitals.
VORNU_API bool SameParamName(const std::string& upper, const std::string& given);

} // namespace vornu::db

namespace vornu::db {
// The field kind of a declared column type, as the server's driver reports it: every Oracle number is a
// float (NUMBER, NUMBER(p,s), FLOAT, ...); INTEGER, SMALLINT and BIGINT declared as such are integers;
// VARCHAR2(n)/CHAR(n) are texts of n characters; CLOB/LONG memos; BLOB/RAW bytes; DATE/TIMESTAMP
// date-times. Unknown for an expression (empty declared type) and anything else.
VORNU_API FieldType FieldTypeFromDeclared(const std::string& declaredType, int& size);
} // namespace vornu::db
