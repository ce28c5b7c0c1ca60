#include "platform/textprint/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace vornu::textprint {

namespace {

[[noreturn]] void Fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

// A name nobody can have prepared: the target's own name (so a leftover is seen beside it) with random
// letters, retried while taken.
std::string RandomSuffix(std::mt19937_64& random)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, sizeof letters - 2);
    std::string out = ".";
    for (int i = 0; i < 10; ++i)
        out += letters[pick(random)];
    return out + ".part";
}

} // namespace

void WriteOutputFile(const std::string& path, std::string_view bytes)
{
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + RandomSuffix(random);
        // O_EXCL with O_NOFOLLOW: a name that exists in any form, a dangling link included, is refused.
        // 0666 leaves the final file's mode to the umask, as any file the user writes.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            Fail(errno);
    }
    if (fd < 0)
        Fail(EEXIST);

    int error = 0;
    std::string_view rest = bytes;
    while (error == 0 && !rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // Some file systems report a full disk only when the data reaches them.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        Fail(error);
    }
}

} // namespace vornu::textprint
