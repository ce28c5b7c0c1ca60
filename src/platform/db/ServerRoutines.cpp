/*
 * Keeps a session's routines in a map from dotted name to C++ callable. Registration and lookup
 * both put the name in capitals, so case does not matter, and each registration raises the
 * generation number that tells holders of cached translations to make them again.
 */
#include "platform/db/ServerRoutines.h"
#include "platform/db/DataSetTypes.h"
#include <map>

namespace vornu::db {

struct ServerRoutines::Impl {
    std::map<std::string, Routine> routines;   // by name in capitals
    std::uint64_t generation = 0;
};

ServerRoutines::ServerRoutines() : impl_(std::make_unique<Impl>()) {}
ServerRoutines::~ServerRoutines() = default;

void ServerRoutines::Register(const std::string& dottedName, Routine routine)
{
    std::string name;
    for (char c : dottedName)
        if (c != ' ' && c != '\t') name += c;
    // Registering a name a second time replaces the routine in place, so a pointer from Find then
    // leads to the new one.
    impl_->routines[UpperName(name)] = std::move(routine);
    ++impl_->generation;
}

bool ServerRoutines::Has(const std::string& dottedName) const { return Find(dottedName) != nullptr; }

const ServerRoutines::Routine* ServerRoutines::Find(const std::string& dottedName) const
{
    auto it = impl_->routines.find(UpperName(dottedName));
    return it == impl_->routines.end() ? nullptr : &it->second;
}

std::vector<std::string> ServerRoutines::Names() const
{
    std::vector<std::string> r;
    for (const auto& [name, _] : impl_->routines) r.push_back(name);
    return r;
}

std::uint64_t ServerRoutines::Generation() const { return impl_->generation; }

} // namespace vornu::db
