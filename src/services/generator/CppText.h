#pragma once
// How the generator spells names and texts in C++: identifiers (reserved words take a trailing
// underscore) and quoted string literals.
#include "Model.h"

#include <set>
#include <string>

namespace servicegen {

// C++ keywords and the names the record base and generated classes use themselves.
const std::set<std::string>& ReservedWords();
bool IsIdentifier(const std::string& s);
// A wire name as a C++ name; a name C++ cannot spell is a description error.
std::string Ident(const std::string& name, const SourcePos& pos);
std::string Quote(const std::string& s);

} // namespace servicegen
