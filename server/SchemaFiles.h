#pragma once
// The schema files of an existing data folder, looked at before the session attaches them: attaching a
// missing file would create it empty, and a schema whose scripts the version table records as applied
// would stay empty for good.
#include <filesystem>

namespace vornu::server {

// Raises GeneralError naming the file when a schema with applied scripts has its file missing or empty.
// Reads main.db without writing to it; a folder without a version table passes.
void CheckSchemaFiles(const std::filesystem::path& folder);

} // namespace vornu::server
