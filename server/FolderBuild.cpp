#include "server/FolderBuild.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace vornu::server {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Occupied(const fs::path& target)
{
    throw GeneralError("The folder " + target.string() + " already holds files; choose an empty folder");
}

// Removes the temporary folder unless it was renamed into place.
struct Scratch {
    fs::path path;
    bool kept = false;
    ~Scratch()
    {
        std::error_code ec;
        if (!kept) fs::remove_all(path, ec);
    }
};

// The rename is on disk once the parent folder's entry is.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void BuildFolderInPlace(const fs::path& requested, const std::function<void(const fs::path&)>& build)
{
    fs::path target = fs::absolute(requested).lexically_normal();
    if (!target.has_filename()) target = target.parent_path();
    std::error_code ec;
    if (fs::exists(target, ec) && !(fs::is_directory(target, ec) && fs::is_empty(target, ec))) Occupied(requested);

    const fs::path parent = target.parent_path();
    fs::create_directories(parent, ec);
    if (ec) throw GeneralError("Cannot create the folder " + parent.string() + ": " + ec.message());
    std::string pattern = (parent / (target.filename().string() + ".incomplete-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw GeneralError("Cannot create a folder beside " + target.string() + ": " + std::strerror(errno));
    Scratch scratch{fs::path(name.data())};

    build(scratch.path);

    // rename() puts a folder in the place of a missing or empty one and refuses one that holds files.
    if (::rename(scratch.path.c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (error == ENOTEMPTY || error == EEXIST || error == ENOTDIR) Occupied(requested);
        throw GeneralError("Cannot move the new folder to " + target.string() + ": " + std::strerror(error));
    }
    scratch.kept = true;
    SyncFolder(parent);
}

} // namespace vornu::server
