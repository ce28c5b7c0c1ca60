#pragma once
// Descriptions of the XML types of the service messages and of the service interfaces. The generated
// code builds them as function-local statics and links them through accessor functions, so nothing
// depends on the order in which translation units initialize.
#include "services/cargo/common/Marks.h"
#include "services/cargo/common/ServiceNamespaces.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vornu {
class Variant;
}

namespace vornu::services {

class RemotableRecord;
class XsDateTime;
class XsDecimal;
class XmlDocument;

enum class TypeKind {
    Builtin,       // an XML Schema type of the scalar vocabulary
    Enumeration,
    List,
    Simple,        // a named restriction of a built-in type
    Record,
};

enum class MemberKind {
    String, Int, Short, UnsignedByte, Long, Double, Boolean, DateTime, Decimal, AnyType, Base64Binary,
    Enumeration, Record, RecordList, ValueList, Document,
};

// The number of entries of a list member.
struct ListCount {
    std::size_t entries = 0;
    friend bool operator==(ListCount, ListCount) = default;
};

// A read view of one member's value. Integers and enumeration ordinals come as int64; objects by
// pointer (null while absent).
using MemberValue = std::variant<std::monostate, const std::string*, std::int64_t, double, bool,
                                 const XsDateTime*, const XsDecimal*, const Variant*, const RemotableRecord*,
                                 const XmlDocument*, ListCount, const std::vector<std::uint8_t>*>;

struct TypeInfo;
using TypeAccessor = const TypeInfo& (*)();

struct MemberInfo {
    const char* name;              // the element name, spelled as on the wire
    MemberKind kind;
    TypeAccessor type;             // member type; for a list member, the list type
    Marks marks;
    const char* itemName;          // registered item element name of a list member, or ""
    MemberValue (*value)(const RemotableRecord&);
    bool (*specified)(const RemotableRecord&);   // null when the member has no presence flag
};

struct TypeInfo {
    TypeKind kind;
    const char* qualifiedName;          // qualified name where the XML name is ambiguous
    const char* xmlName;
    NamespaceRef ns;
    TypeAccessor element = nullptr;                 // list types: the element type
    TypeAccessor base = nullptr;                    // simple types: the restricted built-in type
    std::span<const char* const> values{};          // enumerations: value names in schema order
    std::span<const MemberInfo> members{};          // record types: members in sequence order
    bool hasReleaseStep = false;                    // record types that own objects
    bool body = false;                              // list types: bytes written whole as one base64Binary
                                                    // value, with no item elements (an upload body)

    const MemberInfo* FindMember(std::string_view name) const;
};

namespace builtin {
// The XML Schema namespace of the built-in types.
inline constexpr const char* XmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
const TypeInfo& String();
const TypeInfo& Int();
const TypeInfo& Short();
const TypeInfo& UnsignedByte();
const TypeInfo& Long();
const TypeInfo& Double();
const TypeInfo& Boolean();
const TypeInfo& DateTime();
const TypeInfo& Decimal();
const TypeInfo& AnyType();
const TypeInfo& Base64Binary();
std::span<const TypeAccessor> All();
} // namespace builtin

// Service interfaces: the operations a request must follow, in declaration order.
enum class ParamDirection { In, InOut, Out };

struct ParameterInfo {
    const char* name;
    TypeAccessor type;
    ParamDirection direction;
};

struct OperationInfo {
    const char* name;
    std::span<const ParameterInfo> parameters;
    const char* resultElement;   // "" where the run time's default applies or there is no result
    TypeAccessor result;         // null for an operation with no result
};

struct InterfaceInfo {
    const char* name;
    NamespaceRef ns;
    std::span<const OperationInfo> operations;
    const char* guid = "";       // the interface identifier, "{8-4-4-4-12}", or "" where it has none

    const OperationInfo* FindOperation(std::string_view name) const;
};

} // namespace vornu::services
