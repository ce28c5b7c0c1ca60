// The unit table: load order, run-once counters, finalization, and what each unit registers.
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/partners/DeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vornu::services {
namespace {

using testing::ResetUnit;
using testing::RunUnit;

// The names come out in table order, so comparing this vector with a list checks membership and
// order in one step.
std::vector<std::string> UnitNames()
{
    std::vector<std::string> names;
    for (const auto& u : ServiceUnits())
        names.push_back(u.name);
    return names;
}

TEST(ServicesUnitTable, UnitsStandInLoadOrder)
{
    // Comparing whole vectors makes a missing, extra, repeated or displaced unit fail alike. When
    // a unit is added, its name goes at its load position here and, if it registers anything, in
    // the journal order checked at the end of this suite.
    EXPECT_EQ(UnitNames(), (std::vector<std::string>{"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP",
                                                     "WSCargas", "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1",
                                                     "WS_MDE", "U_RoterizacaoVisilogWS", "WS_PamCard",
                                                     "UDeDadosParaJSON", "U_AverbacaoSeguroATM"}));
}

TEST(ServicesUnitTable, UnknownUnitIsRefused)
{
    EXPECT_THROW(InitializeServiceUnit("WSNoSuchUnit"), std::out_of_range);
    EXPECT_THROW(ServiceUnitCounter("WSNoSuchUnit"), std::out_of_range);
}

// One row of totals, used both for the expected values and for the tally. Rows are filled by
// position, so a new field must go at the same place here, in the zeros of Count and in every
// expected row.
struct Counts {
    std::string unit;
    int interfaces, operations, parameters, lists, enumerations, simple, records, aliases, items;
};

// Tallies one unit's journal entries. The unit check inside does not stop the count, so a stray
// entry is reported and still included in the totals.
Counts Count(const std::string& unit, const std::vector<JournalEntry>& entries)
{
    Counts c{unit, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& e : entries) {
        EXPECT_EQ(e.unit, unit) << "every call is made by the unit being initialized";
        switch (e.call) {
        case RegistrationCall::Interface: ++c.interfaces; break;
        case RegistrationCall::Operation: ++c.operations; break;
        case RegistrationCall::Parameter: ++c.parameters; break;
        // The conditional picks one of the two fields itself, not a copy, so the increment lands
        // in c. A record call with an element alias counts only as an alias.
        case RegistrationCall::Record: ++(e.elementAlias ? c.aliases : c.records); break;
        case RegistrationCall::MemberOption: ++c.items; break;
        case RegistrationCall::Type:
            // Type calls are split by kind, and whatever is neither a list nor an enumeration
            // counts as simple.
            if (e.type->kind == TypeKind::List)
                ++c.lists;
            else if (e.type->kind == TypeKind::Enumeration)
                ++c.enumerations;
            else
                ++c.simple;
            break;
        // Default action and invoke option calls land here and stay out of the totals. That is why
        // the WS_PamCard row adds up to 1+1+2+1+2+1 = 8 while the unit makes 10 calls.
        default: break;
        }
    }
    return c;
}

// The registration counts of the units: record registrations (the complex types, one of them twice in
// the trip-monitoring unit) apart from the element aliases.
TEST(ServicesUnitTable, EachUnitRegistersItsCounts)
{
    // UDeDadosParaJSON has no row: it is in the load table but leaves no entry in the journal.
    const std::vector<Counts> expected{
        {"WSIntegracaoRavex", 3, 0, 0, 16, 0, 0, 31, 4, 6},
        {"WSIntegracaoSafeTrace", 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"WS_CEP", 1, 0, 0, 1, 0, 0, 1, 0, 0},
        {"WSCargas", 1, 101, 187, 89, 91, 0, 234, 234, 117},
        {"WSNFe", 1, 34, 82, 30, 50, 0, 87, 87, 32},
        {"WSCTe", 1, 42, 110, 49, 62, 0, 119, 119, 53},
        {"WSMDFe", 1, 11, 28, 17, 32, 0, 47, 47, 21},
        {"InvoiceCareServices1", 1, 0, 0, 0, 0, 2, 0, 0, 0},
        {"WS_MDE", 1, 0, 0, 1, 0, 0, 1, 0, 0},
        {"U_RoterizacaoVisilogWS", 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"WS_PamCard", 1, 1, 2, 1, 0, 0, 2, 0, 1},
        {"U_AverbacaoSeguroATM", 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& want : expected) {
        // Names the unit in each failure message below, which would otherwise show only the field.
        SCOPED_TRACE(want.unit);
        Counts got = Count(want.unit, RunUnit(want.unit));
        EXPECT_EQ(got.interfaces, want.interfaces);
        EXPECT_EQ(got.operations, want.operations);
        EXPECT_EQ(got.parameters, want.parameters);
        EXPECT_EQ(got.lists, want.lists);
        EXPECT_EQ(got.enumerations, want.enumerations);
        EXPECT_EQ(got.simple, want.simple);
        EXPECT_EQ(got.records, want.records);
        EXPECT_EQ(got.aliases, want.aliases);
        EXPECT_EQ(got.items, want.items);
    }
}

TEST(ServicesUnitTable, SecondInitializationWithoutFinalizationRegistersNothing)
{
    // The cargo unit: 3 interface calls, 101 operation and 187 parameter entries, 765 type registrations.
    for (const auto& [unit, calls] : {std::pair<std::string, std::size_t>{"WS_PamCard", 10}, {"WSCargas", 1056}}) {
        SCOPED_TRACE(unit);
        ResetUnit(unit);
        // The journal may already hold entries from earlier tests, so growth is measured from this
        // mark and not from zero.
        auto mark = GetRegistrationJournal().Size();
        InitializeServiceUnit(unit);
        auto once = GetRegistrationJournal().Size() - mark;
        InitializeServiceUnit(unit);
        EXPECT_EQ(GetRegistrationJournal().Size() - mark, once);
        EXPECT_EQ(once, calls);
        // The second call still moves the counter, from -1 to -2, although it registers nothing.
        EXPECT_EQ(ServiceUnitCounter(unit), -2);
        // Puts the counter back so that the two initializations do not carry over into tests that
        // run later in the same process.
        ResetUnit(unit);
    }
}

TEST(ServicesUnitTable, InitializeFinalizeInitializeRegistersTwice)
{
    ResetUnit("WSIntegracaoRavex");
    auto mark = GetRegistrationJournal().Size();
    InitializeServiceUnit("WSIntegracaoRavex");
    auto once = GetRegistrationJournal().Size() - mark;
    FinalizeServiceUnit("WSIntegracaoRavex");
    // The counter goes from -1 back to 0, which makes the next initialization a first one again,
    // so it registers everything a second time.
    EXPECT_EQ(ServiceUnitCounter("WSIntegracaoRavex"), 0);
    EXPECT_EQ(GetRegistrationJournal().Size() - mark, once) << "finalization removes and adds nothing";
    InitializeServiceUnit("WSIntegracaoRavex");
    EXPECT_EQ(GetRegistrationJournal().Size() - mark, 2 * once);
    // The registrations of the first run stay: the interface is still registered, the type still found.
    EXPECT_NE(GetInvocationRegistry().Find("SiviraFullWebServiceSoap"), nullptr);
    ResetUnit("WSIntegracaoRavex");
}

TEST(ServicesUnitTable, FinalizingAnUninitializedUnitDoesNotBlockItsInitialization)
{
    ResetUnit("WS_CEP");
    FinalizeServiceUnit("WS_CEP");
    // The counter must stop at 0 here. Were it to rise to 1, the next initialization would not
    // start from the state of an unloaded unit.
    EXPECT_EQ(ServiceUnitCounter("WS_CEP"), 0);
    auto entries = RunUnit("WS_CEP");
    EXPECT_FALSE(entries.empty());
}

TEST(ServicesUnitTable, InitializeAllRunsEveryUnitOnceAndFinalizeAllUndoesIt)
{
    // Each unit has to start unloaded. One left initialized by another test would register nothing
    // and be absent from the order checked below.
    for (const auto& u : ServiceUnits())
        ResetUnit(u.name);
    auto mark = GetRegistrationJournal().Size();
    InitializeServiceUnits();
    for (const auto& u : ServiceUnits())
        EXPECT_EQ(ServiceUnitCounter(u.name), -1) << u.name;
    EXPECT_NE(partners::Mapeamentos().MapeamentoTitulo, nullptr);

    // The journal holds the units' calls in table order.
    auto entries = GetRegistrationJournal().Since(mark);
    std::vector<std::string> order;
    // Joins neighbouring entries of the same unit into one name. A unit whose calls were split by
    // another unit's calls would show up twice and fail the comparison.
    for (const auto& e : entries)
        if (order.empty() || order.back() != e.unit)
            order.push_back(e.unit);
    EXPECT_EQ(order, (std::vector<std::string>{"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSCargas",
                                               "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS",
                                               "WS_PamCard", "U_AverbacaoSeguroATM"}));

    InitializeServiceUnits();
    EXPECT_EQ(GetRegistrationJournal().Size(), mark + entries.size()) << "a second load registers nothing";
    // Two loads were made, so two finalizations are needed before the counters must read 0 and the
    // mappings must be gone.
    FinalizeServiceUnits();
    FinalizeServiceUnits();
    for (const auto& u : ServiceUnits())
        EXPECT_EQ(ServiceUnitCounter(u.name), 0) << u.name;
    EXPECT_EQ(partners::Mapeamentos().MapeamentoTitulo, nullptr);
    EXPECT_EQ(partners::Mapeamentos().MapeamentoConvenio, nullptr);
}

} // namespace
} // namespace vornu::services
