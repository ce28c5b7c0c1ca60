#pragma once
// Files of a data folder that hold a secret. One is read only when it is what it claims to be: a regular
// file, not a symbolic link, open to its owner alone. One is written only by creating it, so that no
// existing file, and no file a link points to, is ever replaced or written through.
#include <filesystem>
#include <string>

namespace vornu::server {

// The file's content. Raises GeneralError naming the file when it is missing, a symbolic link, not a
// regular file, or open to group or others (the message says which mode to set).
std::string ReadPrivateFile(const std::filesystem::path& file);

// Creates the file with owner-only permissions and writes the content. Raises GeneralError when the name
// is taken (by a file, a directory or a link) or the content cannot be written; a file left half-written
// is removed.
void CreatePrivateFile(const std::filesystem::path& file, const std::string& content);

} // namespace vornu::server
