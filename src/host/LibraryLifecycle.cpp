#include "host/LibraryLifecycle.h"

#include "platform/core/FormatSettings.h"

#include <exception>

namespace vornu::host {

LibraryLifecycle::LibraryLifecycle(std::vector<LibraryUnit> units, std::vector<StartupObject> objects)
    : units_(std::move(units)), objects_(std::move(objects)), created_(objects_.size(), false)
{
}

void LibraryLifecycle::Load()
{
    units_.Initialize([this](const std::string& unit, const char* step) {
        journal_.push_back(std::string(step) + " " + unit);
    });
    try {
        IniciaBiblioteca();
    } catch (...) {
        // A start-up that fails half way leaves nothing behind: the objects made so far are freed and the
        // units finalized, as an unload would do.
        try {
            Unload();
        } catch (...) {
            // The start-up's own error is the one the host is told of.
        }
        throw;
    }
    started_ = true;
}

void LibraryLifecycle::IniciaBiblioteca()
{
    // The grid component pack postponed its own unit initialization inside a library; the Qt views that
    // stand in for it need none, so start-up begins with the objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        StartupObject& object = objects_[i];
        if (!object.create) continue;   // a slot whose class this build does not hold
        journal_.push_back("create " + object.variable);
        object.create();
        created_[i] = true;
    }
    FormatSettings::Current().ShortDateFormat = "dd/mm/yyyy";
}

void LibraryLifecycle::LibExit()
{
    ReleaseCreated();
    started_ = false;
}

void LibraryLifecycle::ReleaseCreated()
{
    // In the order of creation; one object that fails to go away must not keep the others alive.
    std::exception_ptr first;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!created_[i]) continue;
        StartupObject& object = objects_[i];
        created_[i] = false;
        journal_.push_back("free " + object.variable);
        try {
            if (object.beforeRelease) object.beforeRelease();
            if (object.release) object.release();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void LibraryLifecycle::Unload()
{
    std::exception_ptr first;
    try {
        ReleaseCreated();
    } catch (...) {
        first = std::current_exception();
    }
    started_ = false;
    try {
        units_.Finalize([this](const std::string& unit, const char* step) {
            journal_.push_back(std::string(step) + " " + unit);
        });
    } catch (...) {
        if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
}

} // namespace vornu::host
