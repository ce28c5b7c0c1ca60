#include "services/cargo/common/ReleaseTrace.h"

namespace vornu::services {

namespace {
ReleaseObserver& Observer()
{
    static ReleaseObserver observer;
    return observer;
}
} // namespace

void ReleaseTrace::SetObserver(ReleaseObserver observer) { Observer() = std::move(observer); }

void ReleaseTrace::Notify(std::string_view what, const void* object) noexcept
{
    auto& observer = Observer();
    if (!observer)
        return;
    try {
        observer(what, object);
    } catch (...) {
        // A diagnostic hook must never turn a release into a failure.
    }
}

} // namespace vornu::services
