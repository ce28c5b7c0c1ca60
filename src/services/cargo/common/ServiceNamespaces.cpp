/*
 * Looks up namespace URIs by setting name and turns a NamespaceRef into the final URI. Two
 * function-local maps hold the state: the fixed defaults, which also define the valid names, and
 * the overrides, which Set fills and RestoreDefaults empties. Get consults both with the
 * environment in between, and Resolve goes through Get for everything but literal text.
 */
#include "services/cargo/common/ServiceNamespaces.h"

#include <cctype>
#include <cstdlib>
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

const std::map<std::string, std::string, std::less<>>& DefaultValues()
{
    static const std::map<std::string, std::string, std::less<>> values = Defaults();
    return values;
}

std::map<std::string, std::string, std::less<>>& Overrides()
{
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

// Doubles as the name check for Get and Set: a name without a default throws.
const std::string& Default(std::string_view name)
{
    auto it = DefaultValues().find(name);
    if (it == DefaultValues().end())
        throw std::out_of_range("unknown namespace setting: " + std::string(name));
    return it->second;
}

} // namespace

std::string ServiceNamespaces::EnvironmentVariable(std::string_view name)
{
    std::string variable = "VORNU_NS_";
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // "PaymentCard" gives "VORNU_NS_PAYMENTCARD".
    for (char c : name)
        variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return variable;
}

std::string ServiceNamespaces::Get(std::string_view name)
{
    // Looked up first, even when an override or the environment will win, so an unknown name
    // throws in every case.
    const std::string& fallback = Default(name);
    auto it = Overrides().find(name);
    if (it != Overrides().end())
        return it->second;
    // A variable that is set but empty counts as unset, whereas an empty value given through Set
    // is returned as it is.
    if (const char* env = std::getenv(EnvironmentVariable(name).c_str()); env && *env)
        return env;
    return fallback;
}

void ServiceNamespaces::Set(std::string_view name, std::string value)
{
    // Called only for its exception, so no override can be stored under an unknown name.
    Default(name);
    Overrides()[std::string(name)] = std::move(value);
}

void ServiceNamespaces::RestoreDefaults() { Overrides().clear(); }

std::vector<std::string> ServiceNamespaces::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : DefaultValues())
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
