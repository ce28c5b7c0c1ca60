// The add-on's unit table is the services' table, in its order, each unit through its run-once counter.
#include "host/LibraryLifecycle.h"
#include "host/addon/AddonState.h"
#include "services/ServiceUnits.h"

#include <gtest/gtest.h>

TEST(AddonUnitTable, FollowsTheServiceUnitsInOrderAndRunsTheirCounters)
{
    const auto units = vornu::host::addon::LibraryUnits();
    const auto services = vornu::services::ServiceUnits();
    ASSERT_EQ(units.size(), services.size());
    ASSERT_FALSE(units.empty());
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i].name, services[i].name);

    vornu::host::LibraryLifecycle life(units, {});
    life.Load();
    for (const auto& unit : services) EXPECT_EQ(vornu::services::ServiceUnitCounter(unit.name), -1) << unit.name;
    life.Unload();
    for (const auto& unit : services) EXPECT_EQ(vornu::services::ServiceUnitCounter(unit.name), 0) << unit.name;

    // The journal shows the initializations in table order and the finalizations in reverse.
    const auto& journal = life.Journal();
    ASSERT_EQ(journal.size(), 2 * units.size());
    EXPECT_EQ(journal.front(), "initialization " + units.front().name);
    EXPECT_EQ(journal[units.size() - 1], "initialization " + units.back().name);
    EXPECT_EQ(journal[units.size()], "finalization " + units.back().name);
    EXPECT_EQ(journal.back(), "finalization " + units.front().name);
}
