#pragma once
// Runs one service unit's initialization from a clean counter and returns the registration calls it
// made; the unit is finalized again afterwards, so tests do not depend on each other's order. Also the
// look-ups and checks the unit tests share over such a list of calls.
#include "services/ServiceUnits.h"
#include "services/cargo/common/RegistrationJournal.h"
#include "services/cargo/common/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::services::testing {

inline void ResetUnit(const std::string& unit)
{
    while (ServiceUnitCounter(unit) != 0)
        FinalizeServiceUnit(unit);
}

inline std::vector<JournalEntry> RunUnit(const std::string& unit)
{
    ResetUnit(unit);
    auto mark = GetRegistrationJournal().Size();
    InitializeServiceUnit(unit);
    auto entries = GetRegistrationJournal().Since(mark);
    FinalizeServiceUnit(unit);
    return entries;
}

// The parameter entries that follow an operation's entry, the result entry last.
inline std::vector<JournalEntry> EntriesOf(const std::vector<JournalEntry>& entries, const std::string& op)
{
    std::vector<JournalEntry> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].call != RegistrationCall::Operation || entries[i].name != op)
            continue;
        for (++i; i < entries.size() && entries[i].call == RegistrationCall::Parameter; ++i)
            out.push_back(entries[i]);
        return out;
    }
    ADD_FAILURE() << "no operation entry " << op;
    return out;
}

struct ExpectedEntry {
    std::string name, option;
    Marks marks;
};

// Parameter entries as expected, in order; none of them passes an external name.
inline void ExpectEntries(const std::vector<JournalEntry>& got, const std::vector<ExpectedEntry>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(want[k].name);
        EXPECT_EQ(got[k].name, want[k].name);
        EXPECT_EQ(got[k].optionText, want[k].option);
        EXPECT_EQ(got[k].marks, want[k].marks);
        EXPECT_EQ(got[k].externalName, "");
    }
}

// The registration of a type in the given role: the element alias, else the list, enumeration or
// complex type.
inline const JournalEntry* RegistrationOf(const std::vector<JournalEntry>& entries, const TypeInfo& type, bool alias)
{
    for (const auto& e : entries)
        if ((e.call == RegistrationCall::Type || e.call == RegistrationCall::Record) && e.type == &type &&
            e.elementAlias == alias)
            return &e;
    return nullptr;
}

// A registration under a registry name of its own with the XML name as external name, or under the XML name.
inline void ExpectRegistryName(const JournalEntry* reg, const TypeInfo& type, bool ownName)
{
    ASSERT_NE(reg, nullptr);
    if (ownName) {
        EXPECT_NE(reg->name, type.xmlName);
        EXPECT_EQ(reg->externalName, type.xmlName);
    } else {
        EXPECT_EQ(reg->name, type.xmlName);
        EXPECT_EQ(reg->externalName, "");
    }
}

} // namespace vornu::services::testing
