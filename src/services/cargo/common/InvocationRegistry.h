#pragma once
// The invocation registry: service interfaces with their namespace, encoding, default SOAP action,
// invoke options, and the operation and parameter entries that carry element options and marks.
#include "services/cargo/common/RegistrationJournal.h"
#include "services/cargo/common/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::services {

struct RegisteredParameter {
    std::string name;
    std::string externalName;
    std::string optionText;
    Marks marks = 0;
};

struct RegisteredOperation {
    std::string name;
    std::string externalName;
    std::string optionText;
    Marks marks = 0;
    std::vector<RegisteredParameter> parameters;

    const RegisteredParameter* FindParameter(std::string_view name) const;
};

struct RegisteredInterface {
    const InterfaceInfo* info = nullptr;
    std::string namespaceUri;
    std::string encoding;
    std::string documentation;
    std::string externalName;
    std::string guid;               // the interface identifier, "" where the interface has none
    std::string defaultSoapAction;
    std::vector<InvokeOption> options;
    std::vector<RegisteredOperation> operations;

    bool HasOption(InvokeOption option) const;
    const RegisteredOperation* FindOperation(std::string_view name) const;
    // The default SOAP action with the operation's name in place of "%operationName%".
    std::string SoapActionFor(std::string_view operation) const;
};

class InvocationRegistry {
public:
    InvocationRegistry();
    ~InvocationRegistry();
    InvocationRegistry(const InvocationRegistry&) = delete;
    InvocationRegistry& operator=(const InvocationRegistry&) = delete;

    // Registering an interface again starts its entry afresh; the journal keeps both calls.
    void RegisterInterface(const InterfaceInfo& intf, std::string namespaceUri, std::string encoding,
                           std::string documentation, std::string externalName);
    // The calls below need the interface registered first (std::logic_error otherwise).
    void RegisterDefaultSoapAction(const InterfaceInfo& intf, std::string action);
    void RegisterInvokeOption(const InterfaceInfo& intf, InvokeOption option);
    void RegisterOperation(const InterfaceInfo& intf, std::string operation, std::string externalName,
                           std::string optionText, Marks marks);
    void RegisterParameter(const InterfaceInfo& intf, std::string operation, std::string parameter,
                           std::string externalParameter, std::string optionText, Marks marks);

    const RegisteredInterface* Find(std::string_view name) const;
    const RegisteredInterface* Find(std::string_view namespaceUri, std::string_view name) const;
    std::size_t InterfaceCount() const { return interfaces_.size(); }

private:
    RegisteredInterface& Require(const InterfaceInfo& intf);
    std::vector<std::unique_ptr<RegisteredInterface>> interfaces_;
};

} // namespace vornu::services
