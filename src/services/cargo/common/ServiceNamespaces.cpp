#include "services/cargo/common/ServiceNamespaces.h"

#include <map>
#include <stdexcept>

namespace vornu::services {

namespace {

// The .NET values are the platform's published constants; the partners' own namespaces have no
// published value and must be set for a deployment that talks to them.
std::map<std::string, std::string, std::less<>> Defaults()
{
    return {
        {ServiceNamespaces::DotNetDefaultService, "http://tempuri.org/"},
        {ServiceNamespaces::DataContractBase, "http://schemas.datacontract.org/2004/07/"},
        {ServiceNamespaces::SerializationArrays, "http://schemas.microsoft.com/2003/10/Serialization/Arrays"},
        {ServiceNamespaces::WcfMessage, "http://schemas.microsoft.com/Message"},
        {ServiceNamespaces::TripMonitoring, "urn:vornu:trip-monitoring"},
        {ServiceNamespaces::Traceability, "urn:vornu:meat-traceability"},
        {ServiceNamespaces::PaymentCard, "urn:vornu:payment-card"},
    };
}

std::map<std::string, std::string, std::less<>>& Values()
{
    static std::map<std::string, std::string, std::less<>> values = Defaults();
    return values;
}

std::map<std::string, std::string, std::less<>>::iterator Find(std::string_view name)
{
    auto it = Values().find(name);
    if (it == Values().end())
        throw std::out_of_range("unknown namespace setting: " + std::string(name));
    return it;
}

} // namespace

std::string ServiceNamespaces::Get(std::string_view name) { return Find(name)->second; }

void ServiceNamespaces::Set(std::string_view name, std::string value) { Find(name)->second = std::move(value); }

void ServiceNamespaces::RestoreDefaults() { Values() = Defaults(); }

std::vector<std::string> ServiceNamespaces::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : Values())
        names.push_back(name);
    return names;
}

std::string ServiceNamespaces::Resolve(const NamespaceRef& ref)
{
    switch (ref.source) {
    case NamespaceSource::Literal: return ref.text;
    case NamespaceSource::Setting: return Get(ref.text);
    case NamespaceSource::DataContract: return Get(DataContractBase) + ref.text;
    }
    return ref.text;
}

} // namespace vornu::services
