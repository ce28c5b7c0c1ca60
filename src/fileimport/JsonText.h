#pragma once
// A JSON file's bytes as UTF-8 text: a byte-order mark selects UTF-8 or UTF-16 (LE, BE) and is dropped;
// without one, valid UTF-8 stays as it is and anything else is read as Windows-1252.
#include <string>
#include <string_view>

namespace vornu::fileimport {

std::string JsonFileText(std::string_view bytes);
// Whether a raw number token follows JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view token);

} // namespace vornu::fileimport
