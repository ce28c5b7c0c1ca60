// The workstation's name: the terminal client's name when the session runs on a terminal server,
// otherwise the computer's own name.
#include "dbutil/DbHelpers.h"

#include "platform/core/Utf8.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <mutex>

namespace vornu::dbutil {

namespace {
std::mutex sourceMutex;
std::function<std::string()> computerNameSource;

std::string SystemComputerName() {
    char buffer[256] = {};
    if (gethostname(buffer, sizeof(buffer) - 1) != 0) return {};
    return buffer;
}

std::string ComputerName() {
    std::lock_guard lock(sourceMutex);
    return computerNameSource ? computerNameSource() : SystemComputerName();
}

// Names that the terminal client reports when it knows no real one, or that came through a broken
// character conversion.
bool UsableClientName(const std::string& raw) {
    const std::string name = utf8::Trim(raw);
    if (name.empty() || name == "Console" || name == "MS Sans Serif") return false;
    if (utf8::Length(name) < 4) return false;
    if (name.find('?') != std::string::npos) return false;
    if (name.find("\xC3\xBF") != std::string::npos) return false;   // ÿ
    if (name.find('\xFF') != std::string::npos) return false;       // ÿ in an 8-bit environment
    return true;
}
} // namespace

void SetComputerNameSource(std::function<std::string()> source) {
    std::lock_guard lock(sourceMutex);
    computerNameSource = std::move(source);
}

std::string NomeEstacao() {
    const char* client = std::getenv("ClientName");
    if (client && UsableClientName(client)) return utf8::UpperAscii(client);
    return utf8::UpperAscii(ComputerName());
}

} // namespace vornu::dbutil
