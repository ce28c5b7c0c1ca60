/*
 * Finds members and operations by name and defines the descriptions of the built-in XML Schema
 * types. Each built-in accessor returns its own static object, so a type's address is the same on
 * every call and can serve as its identity.
 */
#include "services/cargo/common/TypeInfo.h"

#include <array>

namespace vornu::services {

// Compares the text exactly, including case, and returns null when no member matches.
const MemberInfo* TypeInfo::FindMember(std::string_view name) const
{
    for (const auto& m : members)
        if (name == m.name)
            return &m;
    return nullptr;
}

const OperationInfo* InterfaceInfo::FindOperation(std::string_view name) const
{
    for (const auto& op : operations)
        if (name == op.name)
            return &op;
    return nullptr;
}

namespace builtin {

namespace {
constexpr TypeInfo Make(const char* name)
{
    return TypeInfo{TypeKind::Builtin, name, name, NamespaceRef{NamespaceSource::Literal, XmlSchemaNamespace}};
}
} // namespace

#define VORNU_BUILTIN(Fn, xml) \
    const TypeInfo& Fn() { static const TypeInfo t = Make(xml); return t; }
VORNU_BUILTIN(String, "string")
VORNU_BUILTIN(Int, "int")
VORNU_BUILTIN(Short, "short")
VORNU_BUILTIN(UnsignedByte, "unsignedByte")
VORNU_BUILTIN(Long, "long")
VORNU_BUILTIN(Double, "double")
VORNU_BUILTIN(Boolean, "boolean")
VORNU_BUILTIN(DateTime, "dateTime")
VORNU_BUILTIN(Decimal, "decimal")
VORNU_BUILTIN(AnyType, "anyType")
VORNU_BUILTIN(Base64Binary, "base64Binary")
#undef VORNU_BUILTIN

std::span<const TypeAccessor> All()
{
    // A new built-in accessor must be added here too, because the TypeRegistry constructor
    // registers only what this array lists. The array is static so that the returned span stays
    // valid.
    static const std::array<TypeAccessor, 11> all{&String, &Int, &Short, &UnsignedByte, &Long, &Double,
                                                  &Boolean, &DateTime, &Decimal, &AnyType, &Base64Binary};
    return all;
}

} // namespace builtin
} // namespace vornu::services
