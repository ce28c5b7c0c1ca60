/*
 * Loads a shared library at run time, resolves its exports by name, and turns errors raised inside
 * it into exceptions the host made itself. A constructed object holds an open handle until Unload
 * sets it to null; after that Symbol throws and Exports answers false. LocateAddon picks a path
 * that suits the constructor.
 */
#include "hostapp/AddonLibrary.h"

#include "host/HostInterface.h"
#include "platform/core/Exceptions.h"

#include <dlfcn.h>

namespace vornu::hostapp {

AddonLibrary::AddonLibrary(const std::filesystem::path& file) : file_(file)
{
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later call. RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded
    // afterwards.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw GeneralError("Cannot load the add-on " + file.string() + ": " + (why ? why : "unknown error"));
    }
}

AddonLibrary::~AddonLibrary()
{
    Unload();
}

void AddonLibrary::Unload()
{
    // The null handle makes a repeated call harmless, such as the destructor's after an explicit
    // Unload. Pointers obtained from Export must not be used past this point.
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

bool AddonLibrary::Exports(const std::string& name) const
{
    return handle_ && dlsym(handle_, name.c_str()) != nullptr;
}

void AddonLibrary::RaiseAsHostError(const std::string& exportName)
{
    // The most derived kinds the host tells apart first; anything else keeps its text.
    try {
        // Rethrows the exception being handled so that the handlers below can sort it by type;
        // outside a handler this would end the program.
        throw;
    } catch (const SilentAbort&) {
        throw SilentAbort();
    } catch (const DatabaseError& e) {
        throw DatabaseError(e.what(), e.code());
    } catch (const ConversionError& e) {
        throw ConversionError(e.what());
    } catch (const GeneralError& e) {
        throw GeneralError(e.what());
    } catch (const VornuError& e) {
        throw VornuError(e.what());
    } catch (const std::exception& e) {
        throw GeneralError(e.what());
    } catch (...) {
        throw GeneralError(exportName + " failed with an error that is not an exception of the system");
    }
}

void* AddonLibrary::Symbol(const std::string& name) const
{
    if (!handle_) throw GeneralError("The add-on is not loaded");
    dlerror();
    void* symbol = dlsym(handle_, name.c_str());
    if (!symbol) throw GeneralError("The add-on " + file_.string() + " does not export " + name);
    return symbol;
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path LocateAddon(const std::string& explicitPath)
{
    // A given path is returned without checking that it exists, so a wrong one shows up when the
    // library is loaded.
    if (!explicitPath.empty()) return explicitPath;
    const auto beside = ProgramFolder() / host::AddonFileName;
    if (std::filesystem::exists(beside)) return beside;
#ifdef VORNU_ADDON_BUILD_PATH
    return VORNU_ADDON_BUILD_PATH;
#else
    return beside;
#endif
}

} // namespace vornu::hostapp
