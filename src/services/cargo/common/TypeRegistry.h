#pragma once
// The type registry: the XML types of the messages, each under its namespace and XML name, with the
// registry name it was registered under and the options of record members (item element names).
#include "services/cargo/common/RegistrationJournal.h"
#include "services/cargo/common/TypeInfo.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornu::services {

enum class ObjectMode { Default };

// What a record registration stands for: the XML complex type, or the global element of the same name.
enum class RecordRole { ComplexType, ElementAlias };

struct TypeRegistration {
    const TypeInfo* type = nullptr;
    std::string namespaceUri;
    std::string registryName;
    std::string externalName;   // "" when the registry name is the XML name
    bool isRecord = false;
    bool builtin = false;
    bool scalar = false;                       // record registrations: the scalar flag passed
    ObjectMode mode = ObjectMode::Default;     // record registrations: the object mode passed
    RecordRole role = RecordRole::ComplexType;  // record registrations: complex type or element alias

    // The name written on the wire.
    const std::string& XmlName() const { return externalName.empty() ? registryName : externalName; }
};

class TypeRegistry {
public:
    TypeRegistry();   // registers the built-in XML Schema types
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void RegisterType(const TypeInfo& type, std::string namespaceUri, std::string registryName,
                      std::string externalName);
    void RegisterRecord(const TypeInfo& type, std::string namespaceUri, std::string registryName,
                        std::string externalName, bool scalar, ObjectMode mode,
                        RecordRole role = RecordRole::ComplexType);
    void RegisterMemberOption(const TypeInfo& type, std::string member, std::string optionText);

    // The type registered under a namespace and XML name (the first one, when several units registered it).
    const TypeInfo* Find(std::string_view namespaceUri, std::string_view xmlName) const;
    // Every registration under a namespace and XML name, in the order they were made.
    std::vector<const TypeRegistration*> FindAll(std::string_view namespaceUri, std::string_view xmlName) const;
    const TypeRegistration* FindByRegistryName(std::string_view namespaceUri, std::string_view registryName) const;
    // The option text last registered for a record member, or "".
    std::string MemberOption(const TypeInfo& type, std::string_view member) const;
    // The item element name registered for a list member, or "".
    std::string ItemName(const TypeInfo& type, std::string_view member) const;

    std::size_t RegistrationCount() const { return registrations_.size(); }

private:
    void Store(TypeRegistration registration);

    std::vector<TypeRegistration> registrations_;
    std::multimap<std::pair<std::string, std::string>, std::size_t, std::less<>> byXmlName_;
    std::map<std::pair<const TypeInfo*, std::string>, std::string, std::less<>> memberOptions_;
};

// Parses an option text such as "[Namespace=\"urn:x\", ArrayItemName=\"fields\"]" and returns the value
// of one option, or "" when it is absent.
std::string OptionValue(std::string_view optionText, std::string_view option);

// Builds an option text from name/value pairs, in the order given ("" when there are none).
std::string MakeOptionText(std::initializer_list<std::pair<std::string_view, std::string_view>> options);

} // namespace vornu::services
