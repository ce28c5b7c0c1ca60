#pragma once
// The built add-on loaded into the test process, as the host loads it; unloaded at the end of the scope.
#include "host/HostInterface.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace vornu::testing {

class LoadedAddon {
public:
    LoadedAddon() : handle_(dlopen(VORNU_ADDON_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_) ADD_FAILURE() << dlerror();
    }
    ~LoadedAddon() { Unload(); }
    LoadedAddon(const LoadedAddon&) = delete;
    LoadedAddon& operator=(const LoadedAddon&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    void Unload()
    {
        if (handle_) dlclose(handle_);
        handle_ = nullptr;
    }

    template <typename F>
    F Export(const char* name) const
    {
        void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
        if (!symbol) ADD_FAILURE() << "no export " << name;
        return reinterpret_cast<F>(symbol);
    }

    void DBSync(void* handle) const { Export<host::DBSyncFunction>("DBSync")(nullptr, handle, nullptr); }
    void LibExit() const { Export<host::LibExitFunction>("LibExit")(); }

private:
    void* handle_;
};

} // namespace vornu::testing
