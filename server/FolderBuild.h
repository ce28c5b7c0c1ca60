#pragma once
// A folder made whole or not at all: it is built under a temporary name beside its place and renamed into
// it when complete. A run that is killed leaves only the temporary folder (named "<name>.incomplete-...")
// and the target as it was; of two runs on one target, the first to finish wins and the other fails
// cleanly.
#include <filesystem>
#include <functional>

namespace vornu::server {

// Runs `build` on a new empty folder beside `target` and renames that folder to `target`. The target must
// be missing or an empty folder; GeneralError otherwise, and when another run filled it meanwhile. On
// any failure the temporary folder is removed and the error passed on.
void BuildFolderInPlace(const std::filesystem::path& target, const std::function<void(const std::filesystem::path&)>& build);

} // namespace vornu::server
