#pragma once
// The two process-wide registries of the SOAP run time. The first call of either accessor creates both
// and registers the built-in XML Schema types; every registration stays for the life of the process.
#include "services/cargo/common/InvocationRegistry.h"
#include "services/cargo/common/TypeRegistry.h"

namespace vornu::services {

InvocationRegistry& GetInvocationRegistry();
TypeRegistry& GetTypeRegistry();

} // namespace vornu::services
