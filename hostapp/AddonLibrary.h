#pragma once
// The add-on loaded at run time, as the ERP loads it: dlopen, look the exports up by name, dlclose at the
// end. The handle is released on every path.
#include <filesystem>
#include <string>
#include <utility>

namespace vornu::hostapp {

class AddonLibrary {
public:
    // Raises GeneralError with dlerror()'s text when the file cannot be loaded (which includes a
    // start-up that failed inside the library's load).
    explicit AddonLibrary(const std::filesystem::path& file);
    ~AddonLibrary();
    AddonLibrary(const AddonLibrary&) = delete;
    AddonLibrary& operator=(const AddonLibrary&) = delete;

    // The export by its exact name; raises GeneralError when the library does not export it.
    template <typename Function>
    Function Export(const std::string& name) const
    {
        return reinterpret_cast<Function>(Symbol(name));
    }
    bool Exports(const std::string& name) const;

    // Calls the export by its name. An error it raises reaches the caller as an exception of the host's
    // own making, of the same kind and with the same text: the add-on's exception object runs code of the
    // add-on when it is destroyed, and the host often destroys it only after the library is unloaded.
    template <typename Function, typename... Args>
    void Call(const std::string& name, Args&&... args) const
    {
        const Function function = Export<Function>(name);
        try {
            function(std::forward<Args>(args)...);
        } catch (...) {
            RaiseAsHostError(name);
        }
    }

    // Unloads now (the destructor does it otherwise); the library's unload runs its units' finalizations.
    void Unload();

    const std::filesystem::path& File() const { return file_; }

private:
    void* Symbol(const std::string& name) const;
    // Inside a handler: raises a copy of the current exception made by the host, then lets the original go.
    [[noreturn]] static void RaiseAsHostError(const std::string& exportName);

    std::filesystem::path file_;
    void* handle_ = nullptr;
};

// Where the host finds the add-on: the given path when not empty, else beside the host program, else
// where the build put it.
std::filesystem::path LocateAddon(const std::string& explicitPath);

// The folder of the running program (from /proc/self/exe).
std::filesystem::path ProgramFolder();

} // namespace vornu::hostapp
