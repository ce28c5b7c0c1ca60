// An add-on that stands in front of the real one and holds the hand-over until the test lets it go: the
// moment between a host's writing its session rows and DBSync, made as long as a test needs it. It writes
// VORNU_TEST_HELD_FILE when DBSync is called and waits for VORNU_TEST_RELEASE_FILE before passing it on.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <dlfcn.h>


namespace {

void* RealAddon()
{
    static void* handle = dlopen(VORNU_REAL_ADDON, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
    return handle;
}

template <typename Function>
Function Real(const char* name)
{
    void* symbol = dlsym(RealAddon(), name);
    if (!symbol) throw std::runtime_error(name);
    return reinterpret_cast<Function>(symbol);
}

void WaitForRelease()
{
    const char* held = std::getenv("VORNU_TEST_HELD_FILE");
    const char* release = std::getenv("VORNU_TEST_RELEASE_FILE");
    if (held) std::ofstream(held) << "held\n";
    if (!release) return;
    // A test that never releases would leave the host waiting for ever; a minute is far past any test.
    for (int i = 0; i < 600 && !std::filesystem::exists(release); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace

extern "C" __attribute__((visibility("default"))) void DBSync(void* ignored1, void* handle, void* ignored3)
{
    WaitForRelease();
    Real<void (*)(void*, void*, void*)>("DBSync")(ignored1, handle, ignored3);
}

extern "C" __attribute__((visibility("default"))) void LibExit()
{
    Real<void (*)()>("LibExit")();
}
