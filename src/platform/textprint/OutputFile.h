#pragma once
// Writing a print output file whole, or not at all. The bytes go into a new file of a random name beside
// the target, created exclusively (never an existing file, never through a link someone planted there),
// written, synced and closed with every step checked, and only then renamed over the target. A full
// disk, a file-size limit or a folder that cannot be written leaves the target as it was and no file
// beside it.
#include "platform/core/Api.h"

#include <string>
#include <string_view>

namespace vornu::textprint {

// Raises std::system_error with the failing call's error code; the caller words the message.
VORNU_API void WriteOutputFile(const std::string& path, std::string_view bytes);

} // namespace vornu::textprint
