#pragma once
// Every registration call made with the invocation and type registries, in order, with its arguments and
// the service unit that made it. The registries keep their own state for look-ups; the journal is what
// tells the order and the count of the calls.
#include "services/cargo/common/Marks.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vornu::services {

struct TypeInfo;
struct InterfaceInfo;

enum class RegistrationCall {
    Interface,          // register interface
    DefaultSoapAction,  // register default SOAP action
    InvokeOption,       // register invoke option
    Operation,          // register operation info
    Parameter,          // register parameter info
    Type,               // register a list, enumeration or simple type
    Record,             // register a record type (complex type or element alias)
    MemberOption,       // register a member's option (item element name)
};

enum class InvokeOption { Document };

struct JournalEntry {
    explicit JournalEntry(RegistrationCall c) : call(c) {}

    RegistrationCall call;
    std::string unit;               // the service unit that made the call ("" outside any unit)
    const InterfaceInfo* intf = nullptr;
    const TypeInfo* type = nullptr;
    std::string namespaceUri;       // interface and type registrations
    std::string encoding;           // interface
    std::string text;               // SOAP action; operation name of a parameter entry; member name;
                                    // the interface identifier of an interface ("" where none)
    std::string name;               // operation or parameter name; registry name of a type
    std::string externalName;
    std::string optionText;
    Marks marks = 0;
    InvokeOption option = InvokeOption::Document;
    bool elementAlias = false;      // record registrations: the global element rather than the complex type
};

class RegistrationJournal {
public:
    void Append(JournalEntry entry);
    const std::vector<JournalEntry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    // The entries made since an earlier Size().
    std::vector<JournalEntry> Since(std::size_t mark) const;

    const std::string& CurrentUnit() const { return currentUnit_; }
    void SetCurrentUnit(std::string unit) { currentUnit_ = std::move(unit); }

private:
    std::vector<JournalEntry> entries_;
    std::string currentUnit_;
};

RegistrationJournal& GetRegistrationJournal();

// Names the unit whose initialization is running, for the journal, and restores the previous one.
class UnitScope {
public:
    explicit UnitScope(std::string unit);
    ~UnitScope();
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;

private:
    std::string previous_;
};

} // namespace vornu::services
