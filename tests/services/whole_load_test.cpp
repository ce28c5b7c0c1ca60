// The whole load as the library runs it: every unit from a fresh counter, in table order, and the totals
// of what the service definitions register together.
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/generated/service_units.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vornu::services {
namespace {

using testing::ResetUnit;

// Performs a complete load before each test and keeps the journal entries it produced.
class ServicesWholeLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A unit that has already run registers nothing more, so without the reset a load after
        // another test would leave entries_ short.
        for (const auto& u : ServiceUnits())
            ResetUnit(u.name);
        // Taken right before the load, so that Since returns this load's entries alone.
        mark_ = GetRegistrationJournal().Size();
        InitializeServiceUnits();
        entries_ = GetRegistrationJournal().Since(mark_);
    }
    // Leaves the units as not yet run, so that later tests can run them again.
    void TearDown() override
    {
        for (const auto& u : ServiceUnits())
            ResetUnit(u.name);
    }

    // Journal size before the load. Together with entries_.size() it gives the size that a second
    // load must not change.
    std::size_t mark_ = 0;
    std::vector<JournalEntry> entries_;
};

TEST_F(ServicesWholeLoad, UnitsRunInLoadOrderWithTheirCounts)
{
    // operations, parameters, lists, enumerations, simple, records, aliases, items
    using Row = std::array<int, 8>;
    // An all-zero row belongs to a unit that registers nothing in these eight columns, though it
    // still has an interface entry.
    const std::vector<std::pair<std::string, Row>> expected{
        {"WSIntegracaoRavex", {0, 0, 16, 0, 0, 31, 4, 6}},
        {"WSIntegracaoSafeTrace", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"WS_CEP", {0, 0, 1, 0, 0, 1, 0, 0}},
        {"WSCargas", {101, 187, 89, 91, 0, 234, 234, 117}},
        {"WSNFe", {34, 82, 30, 50, 0, 87, 87, 32}},
        {"WSCTe", {42, 110, 49, 62, 0, 119, 119, 53}},
        {"WSMDFe", {11, 28, 17, 32, 0, 47, 47, 21}},
        {"InvoiceCareServices1", {0, 0, 0, 0, 2, 0, 0, 0}},
        {"WS_MDE", {0, 0, 1, 0, 0, 1, 0, 0}},
        {"U_RoterizacaoVisilogWS", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"WS_PamCard", {1, 2, 1, 0, 0, 2, 0, 1}},
        {"U_AverbacaoSeguroATM", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    std::vector<std::string> order;
    std::map<std::string, Row> got;
    for (const auto& e : entries_) {
        // A name is added when the unit changes from one entry to the next. If a unit's entries
        // were interleaved with another's, its name would appear twice and the order check would
        // fail.
        if (order.empty() || order.back() != e.unit)
            order.push_back(e.unit);
        // The first access creates a row of zeros, even for a call that no column counts.
        Row& r = got[e.unit];
        switch (e.call) {
        case RegistrationCall::Operation: ++r[0]; break;
        case RegistrationCall::Parameter: ++r[1]; break;
        case RegistrationCall::Type:
            // Lists go to column 2, enumerations to 3 and the remaining types to 4, which
            // InvoiceCareServices1 alone fills.
            ++r[e.type->kind == TypeKind::List ? 2 : e.type->kind == TypeKind::Enumeration ? 3 : 4];
            break;
        case RegistrationCall::Record: ++r[e.elementAlias ? 6 : 5]; break;
        case RegistrationCall::MemberOption: ++r[7]; break;
        default: break;
        }
    }
    for (const auto& [unit, row] : expected) {
        SCOPED_TRACE(unit);
        // A unit missing from the journal would get a fresh zero row here and could match an
        // all-zero expectation. The order check below is what catches that.
        EXPECT_EQ(got[unit], row);
    }
    // Every unit registers at least its interface; the bank-slip mapping registers nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSCargas",
                                               "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE",
                                               "U_RoterizacaoVisilogWS", "WS_PamCard", "U_AverbacaoSeguroATM"}));
}

TEST_F(ServicesWholeLoad, TotalsOverAllServices)
{
    int interfaces = 0, documentOption = 0, secondAliases = 0;
    // Sets of description addresses, so a type registered by several units counts once. The record
    // column above adds up to 522 registrations, while 329 different records remain here.
    std::set<const TypeInfo*> records, lists, enumerations, simple;
    for (const auto& e : entries_) {
        interfaces += e.call == RegistrationCall::Interface;
        documentOption += e.call == RegistrationCall::InvokeOption && e.option == InvokeOption::Document;
        if (e.call == RegistrationCall::Record) {
            // An alias with an external name is one that could not take the plain XML name within
            // its unit.
            if (e.elementAlias)
                secondAliases += !e.externalName.empty();
            else
                records.insert(e.type);
        } else if (e.call == RegistrationCall::Type) {
            (e.type->kind == TypeKind::List          ? lists
             : e.type->kind == TypeKind::Enumeration ? enumerations
                                                     : simple)
                .insert(e.type);
        }
    }
    // More than the twelve units, so some of them register more than one interface.
    EXPECT_EQ(interfaces, 14);
    EXPECT_EQ(documentOption, 9);
    EXPECT_EQ(records.size(), 329u);
    EXPECT_EQ(lists.size(), 125u);
    EXPECT_EQ(enumerations.size(), 105u);
    EXPECT_EQ(simple.size(), 2u);
    int releaseStep = 0;
    // Runs over the distinct records, so a shared record adds its release step once.
    for (const TypeInfo* t : records)
        releaseStep += t->hasReleaseStep;
    EXPECT_EQ(releaseStep, 220);
    EXPECT_EQ(secondAliases, 27);

    // Every described type is registered by at least one unit.
    std::set<const TypeInfo*> registered;
    // Entries that describe no type have a null pointer here and are skipped.
    for (const auto& e : entries_)
        if (e.type)
            registered.insert(e.type);
    // Finds described types that no unit registers. The size comparison after it covers the other
    // direction, a registered type that is absent from AllTypes.
    for (TypeAccessor type : generated::AllTypes())
        EXPECT_TRUE(registered.count(&type())) << type().qualifiedName << " is registered by no unit";
    EXPECT_EQ(registered.size(), generated::AllTypes().size());
}

TEST_F(ServicesWholeLoad, EachUnitKeepsItsRegistryNamesApart)
{
    std::map<std::string, std::set<std::string>> names;           // unit -> registry names
    std::map<std::string, std::map<std::string, int>> holders;    // unit -> XML name -> registrations under it
    for (const auto& e : entries_) {
        // The other calls do not claim a registry name.
        if (e.call != RegistrationCall::Type && e.call != RegistrationCall::Record)
            continue;
        SCOPED_TRACE(e.unit + " " + e.type->qualifiedName);
        // insert reports false for a repeat. The sets are kept per unit, so two units may use the
        // same name.
        EXPECT_TRUE(names[e.unit].insert(e.name).second) << "registry name twice: " << e.name;
        // An empty external name means that the registry name itself goes on the wire.
        EXPECT_EQ(e.externalName.empty() ? e.name : e.externalName, e.type->xmlName) << "the wire keeps the XML name";
        // Adds 1 when the registration holds the plain XML name and 0 otherwise. Adding 0 still
        // creates the entry, so an XML name that nobody holds shows up as 0 and fails below, just
        // as a doubly held one does with 2.
        holders[e.unit][e.type->xmlName] += e.name == e.type->xmlName;
    }
    for (const auto& [unit, byXml] : holders)
        for (const auto& [xml, count] : byXml)
            EXPECT_EQ(count, 1) << unit << ": " << xml << " is held by " << count << " registrations";
}

TEST_F(ServicesWholeLoad, ASecondLoadRegistersNothing)
{
    // SetUp has already loaded the units and nothing resets them in between, so this call must
    // leave the journal at its size.
    InitializeServiceUnits();
    EXPECT_EQ(GetRegistrationJournal().Size(), mark_ + entries_.size());
}

} // namespace
} // namespace vornu::services
