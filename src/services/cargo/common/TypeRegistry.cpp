/*
 * Records type registrations and member options, and answers look-ups on them. Each public
 * registration call first appends an entry to the journal and then updates the registry's own
 * state. Types go through Store, which keeps them in registration order and indexes them by
 * namespace and XML name; several may share one key, and Find returns the earliest. Member options
 * are kept apart, keyed by type address and member name, as bracketed text that OptionValue reads.
 */
#include "services/cargo/common/TypeRegistry.h"

#include <algorithm>

namespace vornu::services {

TypeRegistry::TypeRegistry()
{
    // The run time's own types are in place before any unit registers; they are not unit calls, so the
    // journal does not hold them.
    for (auto accessor : builtin::All()) {
        const TypeInfo& t = accessor();
        Store(TypeRegistration{&t, builtin::XmlSchemaNamespace, t.xmlName, "", false, true, false, ObjectMode::Default,
                               RecordRole::ComplexType});
    }
}

void TypeRegistry::Store(TypeRegistration registration)
{
    // The key is built before the registration is moved from, since the move may leave its strings
    // empty.
    auto key = std::make_pair(registration.namespaceUri, registration.XmlName());
    registrations_.push_back(std::move(registration));
    // The index stores a position in registrations_, so entries must not be removed or reordered
    // afterwards.
    byXmlName_.emplace(std::move(key), registrations_.size() - 1);
}

void TypeRegistry::RegisterType(const TypeInfo& type, std::string namespaceUri, std::string registryName,
                                std::string externalName)
{
    // The journal entry copies the strings, and only the later Store call moves them; the other
    // order would journal emptied names.
    JournalEntry j(RegistrationCall::Type);
    j.type = &type;
    j.namespaceUri = namespaceUri;
    j.name = registryName;
    j.externalName = externalName;
    GetRegistrationJournal().Append(std::move(j));
    Store(TypeRegistration{&type, std::move(namespaceUri), std::move(registryName), std::move(externalName), false,
                           false, false, ObjectMode::Default, RecordRole::ComplexType});
}

void TypeRegistry::RegisterRecord(const TypeInfo& type, std::string namespaceUri, std::string registryName,
                                  std::string externalName, bool scalar, ObjectMode mode, RecordRole role)
{
    JournalEntry j(RegistrationCall::Record);
    j.type = &type;
    // The entry tells an element alias from a complex type, but the scalar flag and the object
    // mode go only to the registry.
    j.elementAlias = role == RecordRole::ElementAlias;
    j.namespaceUri = namespaceUri;
    j.name = registryName;
    j.externalName = externalName;
    GetRegistrationJournal().Append(std::move(j));
    Store(TypeRegistration{&type, std::move(namespaceUri), std::move(registryName), std::move(externalName), true,
                           false, scalar, mode, role});
}

void TypeRegistry::RegisterMemberOption(const TypeInfo& type, std::string member, std::string optionText)
{
    JournalEntry j(RegistrationCall::MemberOption);
    j.type = &type;
    j.text = member;
    j.optionText = optionText;
    GetRegistrationJournal().Append(std::move(j));
    // Registering the same member again replaces its text, while the journal keeps both calls. The
    // key uses the address of the type, so look-ups must pass the same TypeInfo object, not a
    // copy.
    memberOptions_[std::make_pair(&type, std::move(member))] = std::move(optionText);
}

const TypeInfo* TypeRegistry::Find(std::string_view namespaceUri, std::string_view xmlName) const
{
    auto all = FindAll(namespaceUri, xmlName);
    return all.empty() ? nullptr : all.front()->type;
}

std::vector<const TypeRegistration*> TypeRegistry::FindAll(std::string_view namespaceUri,
                                                           std::string_view xmlName) const
{
    std::vector<std::size_t> indexes;
    auto [first, last] = byXmlName_.equal_range(std::make_pair(std::string(namespaceUri), std::string(xmlName)));
    for (auto it = first; it != last; ++it)
        indexes.push_back(it->second);
    // Positions grow with each registration, so sorting them gives registration order, which Find
    // relies on when it takes the front.
    std::sort(indexes.begin(), indexes.end());
    std::vector<const TypeRegistration*> found;
    for (auto i : indexes)
        found.push_back(&registrations_[i]);
    return found;
}

// Scans in registration order and returns the first match, or null. It compares the registry name,
// which the XML name index does not cover.
const TypeRegistration* TypeRegistry::FindByRegistryName(std::string_view namespaceUri,
                                                         std::string_view registryName) const
{
    for (const auto& r : registrations_)
        if (r.namespaceUri == namespaceUri && r.registryName == registryName)
            return &r;
    return nullptr;
}

// An empty result means either that no option was registered or that its text is empty.
std::string TypeRegistry::MemberOption(const TypeInfo& type, std::string_view member) const
{
    auto it = memberOptions_.find(std::make_pair(&type, std::string(member)));
    return it == memberOptions_.end() ? std::string() : it->second;
}

std::string TypeRegistry::ItemName(const TypeInfo& type, std::string_view member) const
{
    return OptionValue(MemberOption(type, member), "ArrayItemName");
}

// Returns the quoted value of one option, or an empty string if it is missing or its closing quote
// is. For "[ArrayItemName="Item"]" the 15-character key is found at 1, the value begins at 16 and
// the quote at 20 ends it, giving "Item".
std::string OptionValue(std::string_view optionText, std::string_view option)
{
    std::string key = std::string(option) + "=\"";
    std::size_t pos = 0;
    while ((pos = optionText.find(key, pos)) != std::string_view::npos) {
        // The key must follow a bracket or a space, so an option whose longer name merely ends in
        // the wanted one is passed over.
        bool atStart = pos > 0 && (optionText[pos - 1] == '[' || optionText[pos - 1] == ' ');
        if (atStart) {
            auto begin = pos + key.size();
            auto end = optionText.find('"', begin);
            if (end == std::string_view::npos)
                return {};
            return std::string(optionText.substr(begin, end - begin));
        }
        pos += key.size();
    }
    return {};
}

// Builds the form OptionValue reads: the pairs A, 1 and B, 2 give [A="1", B="2"]. The space after
// the comma matters, since OptionValue accepts a later option only behind it. No options give
// empty text, not "[]".
std::string MakeOptionText(std::initializer_list<std::pair<std::string_view, std::string_view>> options)
{
    if (options.size() == 0)
        return {};
    std::string text = "[";
    bool first = true;
    for (const auto& [name, value] : options) {
        if (!first)
            text += ", ";
        first = false;
        text.append(name).append("=\"").append(value).append("\"");
    }
    text += "]";
    return text;
}

} // namespace vornu::services
