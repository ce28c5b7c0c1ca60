#pragma once
// Namespace URIs of the services. Most of them are deployment settings (the peers publish them); a few
// are fixed URNs written into the descriptions. A namespace reference is resolved when a registration
// is made, so settings changed before the service units initialize take effect.
#include <string>
#include <string_view>
#include <vector>

namespace vornu::services {

enum class NamespaceSource {
    Literal,        // the text is the URI
    Setting,        // the text names a setting
    DataContract,   // the text is a CLR namespace path appended to the data-contract base setting
};

struct NamespaceRef {
    NamespaceSource source = NamespaceSource::Literal;
    const char* text = "";
};

// The process-wide namespace settings. A value comes from Set, else from the environment variable
// VORNU_NS_<NAME IN CAPITALS> (VORNU_NS_TRIPMONITORING), else from the default.
class ServiceNamespaces {
public:
    static constexpr const char* DotNetDefaultService = "DotNetDefaultService";
    static constexpr const char* DataContractBase = "DataContractBase";
    static constexpr const char* SerializationArrays = "SerializationArrays";
    static constexpr const char* WcfMessage = "WcfMessage";
    static constexpr const char* TripMonitoring = "TripMonitoring";
    static constexpr const char* Traceability = "Traceability";
    static constexpr const char* PaymentCard = "PaymentCard";

    // Throws std::out_of_range for a name that is no setting.
    static std::string Get(std::string_view name);
    static void Set(std::string_view name, std::string value);
    // Forgets every value given by Set.
    static void RestoreDefaults();
    static std::string EnvironmentVariable(std::string_view name);
    static std::vector<std::string> Names();

    static std::string Resolve(const NamespaceRef& ref);
};

} // namespace vornu::services
