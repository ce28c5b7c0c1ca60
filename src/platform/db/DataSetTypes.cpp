/*
 * Sorts field types into groups, compares names of the database layer and turns a declared column
 * type into a FieldType. The functions keep no state between calls. Name comparison tries ASCII
 * letters first and uses the full case mapping only when accented text is involved. A declared
 * type is put in capitals and run through a chain of tests where the first match decides, so the
 * order of those tests matters.
 */
#include "platform/db/DataSetTypes.h"
#include "platform/core/Utf8.h"

namespace vornu::db {

const char* FieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Unknown: return "Unknown";
    case FieldType::String: return "String";
    case FieldType::FixedChar: return "FixedChar";
    case FieldType::Memo: return "Memo";
    case FieldType::Blob: return "Blob";
    case FieldType::SmallInt: return "SmallInt";
    case FieldType::Integer: return "Integer";
    case FieldType::LargeInt: return "LargeInt";
    case FieldType::Float: return "Float";
    case FieldType::Currency: return "Currency";
    case FieldType::Date: return "Date";
    case FieldType::Time: return "Time";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Boolean: return "Boolean";
    }
    // Reached only by a value outside the enumeration.
    return "Unknown";
}

// Memo counts as text here and as a blob in IsBlobType, so the two groups overlap.
bool IsTextType(FieldType t) { return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo; }
bool IsBlobType(FieldType t) { return t == FieldType::Memo || t == FieldType::Blob; }
bool IsIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::LargeInt;
}
bool IsNumericType(FieldType t) { return IsIntegerType(t) || t == FieldType::Float || t == FieldType::Currency; }
bool IsDateType(FieldType t) { return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime; }

static bool HasNonAscii(const std::string& s)
{
    // Must be unsigned: where plain char is signed, bytes from 0x80 up are negative and the test
    // would miss them.
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() == b.size()) {
        bool same = true;
        for (std::size_t i = 0; i < a.size() && same; ++i) same = utf8::UpperAscii(a[i]) == utf8::UpperAscii(b[i]);
        if (same) return true;
    }
    // Aliases may hold accented letters ("Razão Social"): those compare by their full case mapping.
    if (!HasNonAscii(a) && !HasNonAscii(b)) return false;
    // Byte lengths may differ at this point, as a letter's two cases can take a different number
    // of bytes in UTF-8.
    return utf8::UpperFull(a) == utf8::UpperFull(b);
}

std::string UpperName(std::string_view name) { return utf8::UpperAscii(name); }

// Only given is folded, so upper must already be in capitals. For ":id" the offset is 1, the
// length 3 - 1 = 2, and it matches "ID".
bool SameParamName(const std::string& upper, const std::string& given)
{
    const std::size_t off = !given.empty() && given[0] == ':' ? 1 : 0;
    if (given.size() - off != upper.size()) return false;
    for (std::size_t k = 0; k < upper.size(); ++k)
        if (utf8::UpperAscii(given[k + off]) != upper[k]) return false;
    return true;
}

} // namespace vornu::db

namespace vornu::db {

FieldType FieldTypeFromDeclared(const std::string& declaredType, int& size)
{
    size = 0;
    const std::string d = UpperName(declaredType);
    auto starts = [&d](const char* p) { return d.rfind(p, 0) == 0; };
    auto readSize = [&d, &size] {
        const auto open = d.find('(');
        if (open == std::string::npos) return;
        int n = 0;
        // Stops at the first non-digit: "VARCHAR2(30 CHAR)" gives 30. Without a parenthesis size
        // stays 0.
        for (std::size_t i = open + 1; i < d.size() && d[i] >= '0' && d[i] <= '9'; ++i) n = n * 10 + (d[i] - '0');
        size = n;
    };
    if (d.empty()) return FieldType::Unknown;
    // "CHARACTER VARYING" has to be caught before the CHAR test below, which would make it
    // FixedChar.
    if (starts("VARCHAR") || starts("NVARCHAR") || starts("VARCHAR2") || starts("CHARACTER VARYING")) {
        readSize();
        return FieldType::String;
    }
    if (starts("CHAR") || starts("NCHAR")) {
        readSize();
        return FieldType::FixedChar;
    }
    // LONG is compared whole so that "LONG RAW" passes on to the Blob test.
    if (starts("CLOB") || starts("NCLOB") || d == "LONG" || starts("TEXT")) return FieldType::Memo;
    if (starts("BLOB") || starts("RAW") || starts("LONG RAW")) return FieldType::Blob;
    if (starts("DATE") || starts("TIMESTAMP")) return FieldType::DateTime;
    if (d == "SMALLINT") return FieldType::SmallInt;
    // Whole words again: as a prefix, "INT" would also catch "INTERVAL", which now ends as
    // Unknown.
    if (d == "INTEGER" || d == "INT") return FieldType::Integer;
    if (d == "BIGINT") return FieldType::LargeInt;
    if (starts("NUMBER") || starts("NUMERIC") || starts("DECIMAL") || starts("FLOAT") || starts("REAL") ||
        starts("DOUBLE") || starts("BINARY_FLOAT") || starts("BINARY_DOUBLE"))
        return FieldType::Float;
    return FieldType::Unknown;
}

} // namespace vornu::db
