#pragma once
// Every core test starts from the Brazilian defaults and a fixed clock (2026-06-15 10:00), and leaves
// the process as it found it.
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace vornu::test {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        Clock::SetSource([] { return DateTime::Encode(2026, 6, 15, 10, 0, 0); });
    }
    void TearDown() override
    {
        FormatSettings::ResetToDefaults();
        Clock::SetSource({});
    }
};

} // namespace vornu::test
