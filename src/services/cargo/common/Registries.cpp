/*
 * Keeps both registries as members of one function-local static, so asking for either one builds
 * the pair on first use.
 */
#include "services/cargo/common/Registries.h"

namespace vornu::services {

namespace {
struct RegistryPair {
    InvocationRegistry invocation;
    TypeRegistry types;
};

RegistryPair& Pair()
{
    static RegistryPair pair;
    return pair;
}
} // namespace

InvocationRegistry& GetInvocationRegistry() { return Pair().invocation; }
TypeRegistry& GetTypeRegistry() { return Pair().types; }

} // namespace vornu::services
