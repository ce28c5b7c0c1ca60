#pragma once
// A diagnostic hook told about every owned message object as it is destroyed (records, date-time and
// decimal values), so the release order of a message tree can be checked. Not set in normal use.
#include <functional>
#include <string_view>

namespace vornu::services {

using ReleaseObserver = std::function<void(std::string_view what, const void* object)>;

class ReleaseTrace {
public:
    static void SetObserver(ReleaseObserver observer);   // an empty function removes it
    static void Notify(std::string_view what, const void* object) noexcept;
};

// Installs an observer for one scope and removes it again.
class ScopedReleaseObserver {
public:
    explicit ScopedReleaseObserver(ReleaseObserver observer) { ReleaseTrace::SetObserver(std::move(observer)); }
    ~ScopedReleaseObserver() { ReleaseTrace::SetObserver({}); }
    ScopedReleaseObserver(const ScopedReleaseObserver&) = delete;
    ScopedReleaseObserver& operator=(const ScopedReleaseObserver&) = delete;
};

} // namespace vornu::services
