/*
 * Reads and creates files that must stay private to their owner, working on an open descriptor
 * instead of checking the path first and opening it afterwards. Reading opens without following a
 * link, checks type and mode on that descriptor, then reads to the end. Creating makes a new name,
 * writes and syncs, and removes the file again if either step fails. Failures are raised as
 * GeneralError with the quoted path.
 */
#include "server/PrivateFile.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vornu::server {

namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// Closes the descriptor on every path.
struct Descriptor {
    int fd;
    ~Descriptor() { if (fd >= 0) ::close(fd); }
};

// The mask drops the file type bits, so a regular file's 0100644 prints as 644.
std::string OctalMode(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 0777));
    return text;
}

} // namespace

std::string ReadPrivateFile(const std::filesystem::path& file)
{
    // O_NONBLOCK: a pipe put in the file's place must not hang the program; it is refused below.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (d.fd < 0) {
        // errno is copied first because building the messages may change it.
        const int error = errno;
        if (error == ENOENT) throw GeneralError("The file " + Quoted(file) + " is missing");
        if (error == ELOOP) throw GeneralError("The file " + Quoted(file) + " is a symbolic link; it must be a regular file");
        throw GeneralError("Cannot read " + Quoted(file) + ": " + std::strerror(error));
    }
    struct stat info {};
    // fstat asks about the open descriptor, so the file checked is the file read even if the name
    // is changed meanwhile.
    if (::fstat(d.fd, &info) != 0) throw GeneralError("Cannot read " + Quoted(file) + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw GeneralError("The file " + Quoted(file) + " is not a regular file");
    // Any bit for group or others refuses the file: 0640 & 0077 leaves 040, while 0600 leaves 0.
    if ((info.st_mode & 0077) != 0) {
        throw GeneralError("The file " + Quoted(file) + " is open to other users (mode " + OctalMode(info.st_mode) +
                           "); it holds a password: set its mode to 600 (chmod 600 " + file.string() + ")");
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        // A read may return less than the buffer holds, so only 0 ends the loop; an interrupted
        // call is repeated.
        const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw GeneralError("Cannot read " + Quoted(file) + ": " + std::strerror(errno));
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

void CreatePrivateFile(const std::filesystem::path& file, const std::string& content)
{
    Descriptor d{::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (d.fd < 0) {
        const int error = errno;
        if (error == EEXIST) throw GeneralError("The file " + Quoted(file) + " already exists; it is never replaced");
        throw GeneralError("Cannot create " + Quoted(file) + ": " + std::strerror(error));
    }
    std::size_t written = 0;
    int error = 0;
    while (written < content.size()) {
        // A write may be partial: if 4 of 10 bytes go out, the next call starts at offset 4 with 6
        // left.
        const ssize_t n = ::write(d.fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The sync is part of success, since a full disk or device error may show only here; it is
    // skipped when a write has already failed.
    if (error == 0 && ::fsync(d.fd) != 0) error = errno;
    if (error != 0) {
        ::unlink(file.c_str());
        throw GeneralError("Cannot write " + Quoted(file) + ": " + std::strerror(error));
    }
}

} // namespace vornu::server
