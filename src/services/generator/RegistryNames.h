#pragma once
// The registry names of one unit's type registrations. Within a unit every registry name is unique, while
// several types (in different namespaces, or a list or enumeration beside a record) may share an XML name.
#include "Analyzer.h"

#include <vector>

namespace servicegen {

// Gives way where several of the unit's alias, list, enumeration and plain registrations carry one XML
// name: a list or enumeration beside an alias of that name takes a registry name of its own; so does a
// type whose line notes it for the unit (second-alias=, own-name=); of the rest, the first registered
// keeps the XML name and each later one takes its own. A note that resolves nothing, notes that leave no
// registration under the XML name, and two registrations under one registry name are description errors.
void AssignRegistryNames(const UnitDecl& unit, std::vector<TypeRegistrationPlan>& registrations);

} // namespace servicegen
