/*
 * Keeps the SOAP interfaces known to the program, with their operations, parameters, options and
 * default action, and answers lookups on them. Each registration is also appended to the shared
 * journal, in call order. An interface must be registered before anything is added to it, and is
 * identified by the address of its InterfaceInfo while registering but by name when looked up.
 */
#include "services/cargo/common/InvocationRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace vornu::services {

// The pointer returned refers into the parameters vector, so registering more parameters may
// invalidate it.
const RegisteredParameter* RegisteredOperation::FindParameter(std::string_view name) const
{
    for (const auto& p : parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool RegisteredInterface::HasOption(InvokeOption option) const
{
    return std::find(options.begin(), options.end(), option) != options.end();
}

const RegisteredOperation* RegisteredInterface::FindOperation(std::string_view name) const
{
    for (const auto& op : operations)
        if (op.name == name)
            return &op;
    return nullptr;
}

// With the default action "urn:a#%operationName%", the operation Get gives "urn:a#Get". The search
// resumes after the inserted name, so replaced text is not scanned again. A default without the
// placeholder is returned unchanged for every operation.
std::string RegisteredInterface::SoapActionFor(std::string_view operation) const
{
    static constexpr std::string_view placeholder = "%operationName%";
    std::string action = defaultSoapAction;
    for (auto pos = action.find(placeholder); pos != std::string::npos;
         pos = action.find(placeholder, pos + operation.size()))
        action.replace(pos, placeholder.size(), operation);
    return action;
}

InvocationRegistry::InvocationRegistry() = default;
InvocationRegistry::~InvocationRegistry() = default;

// Compares addresses, so the same InterfaceInfo object must be passed on every call and must
// outlive the registry.
RegisteredInterface& InvocationRegistry::Require(const InterfaceInfo& intf)
{
    for (auto& entry : interfaces_)
        if (entry->info == &intf)
            return *entry;
    throw std::logic_error(std::string("interface not registered: ") + intf.name);
}

// Registering an interface again replaces its whole entry, dropping its default action, options
// and operations, which must then be registered anew.
void InvocationRegistry::RegisterInterface(const InterfaceInfo& intf, std::string namespaceUri,
                                           std::string encoding, std::string documentation,
                                           std::string externalName)
{
    // The journal takes copies because the same strings are moved into the entry further down.
    JournalEntry j(RegistrationCall::Interface);
    j.intf = &intf;
    j.namespaceUri = namespaceUri;
    j.encoding = encoding;
    j.name = intf.name;
    j.text = intf.guid ? intf.guid : "";
    j.externalName = externalName;
    GetRegistrationJournal().Append(std::move(j));

    auto fresh = std::make_unique<RegisteredInterface>();
    fresh->info = &intf;
    fresh->guid = intf.guid ? intf.guid : "";
    fresh->namespaceUri = std::move(namespaceUri);
    fresh->encoding = std::move(encoding);
    fresh->documentation = std::move(documentation);
    fresh->externalName = std::move(externalName);
    for (auto& entry : interfaces_)
        if (entry->info == &intf) {
            // The old entry is destroyed here, so pointers to it from Find become invalid, while
            // its place in the search order is kept.
            entry = std::move(fresh);
            return;
        }
    interfaces_.push_back(std::move(fresh));
}

// Require comes first so that an unknown interface throws before anything reaches the journal. A
// later action replaces the earlier one.
void InvocationRegistry::RegisterDefaultSoapAction(const InterfaceInfo& intf, std::string action)
{
    auto& entry = Require(intf);
    JournalEntry j(RegistrationCall::DefaultSoapAction);
    j.intf = &intf;
    j.name = intf.name;
    j.text = action;
    GetRegistrationJournal().Append(std::move(j));
    entry.defaultSoapAction = std::move(action);
}

// Repeated calls are each journaled, but the option is stored once.
void InvocationRegistry::RegisterInvokeOption(const InterfaceInfo& intf, InvokeOption option)
{
    auto& entry = Require(intf);
    JournalEntry j(RegistrationCall::InvokeOption);
    j.intf = &intf;
    j.name = intf.name;
    j.option = option;
    GetRegistrationJournal().Append(std::move(j));
    if (!entry.HasOption(option))
        entry.options.push_back(option);
}

// Replacing an operation of the same name also discards its parameters, so an operation has to be
// registered before them.
void InvocationRegistry::RegisterOperation(const InterfaceInfo& intf, std::string operation,
                                           std::string externalName, std::string optionText, Marks marks)
{
    auto& entry = Require(intf);
    JournalEntry j(RegistrationCall::Operation);
    j.intf = &intf;
    j.name = operation;
    j.externalName = externalName;
    j.optionText = optionText;
    j.marks = marks;
    GetRegistrationJournal().Append(std::move(j));

    RegisteredOperation op{std::move(operation), std::move(externalName), std::move(optionText), marks, {}};
    for (auto& existing : entry.operations)
        if (existing.name == op.name) {
            existing = std::move(op);
            return;
        }
    entry.operations.push_back(std::move(op));
}

void InvocationRegistry::RegisterParameter(const InterfaceInfo& intf, std::string operation,
                                           std::string parameter, std::string externalParameter,
                                           std::string optionText, Marks marks)
{
    auto& entry = Require(intf);
    JournalEntry j(RegistrationCall::Parameter);
    j.intf = &intf;
    // For a parameter, the journal's text holds the operation and its name holds the parameter.
    j.text = operation;
    j.name = parameter;
    j.externalName = externalParameter;
    j.optionText = optionText;
    j.marks = marks;
    GetRegistrationJournal().Append(std::move(j));

    RegisteredOperation* op = nullptr;
    for (auto& existing : entry.operations)
        if (existing.name == operation)
            op = &existing;
    if (!op) {
        // A parameter may arrive for an operation not yet registered; a bare one without external
        // name or marks is created to hold it. The pointer is taken after the push, since growing
        // the vector can move its elements.
        entry.operations.push_back(RegisteredOperation{operation, "", "", 0, {}});
        op = &entry.operations.back();
    }
    RegisteredParameter p{std::move(parameter), std::move(externalParameter), std::move(optionText), marks};
    for (auto& existing : op->parameters)
        if (existing.name == p.name) {
            existing = std::move(p);
            return;
        }
    op->parameters.push_back(std::move(p));
}

// When several interfaces share a name, the earliest registered wins; the overload with a
// namespace tells them apart. Both return null when nothing matches, unlike Require.
const RegisteredInterface* InvocationRegistry::Find(std::string_view name) const
{
    for (const auto& entry : interfaces_)
        if (name == entry->info->name)
            return entry.get();
    return nullptr;
}

const RegisteredInterface* InvocationRegistry::Find(std::string_view namespaceUri, std::string_view name) const
{
    for (const auto& entry : interfaces_)
        if (name == entry->info->name && entry->namespaceUri == namespaceUri)
            return entry.get();
    return nullptr;
}

} // namespace vornu::services
