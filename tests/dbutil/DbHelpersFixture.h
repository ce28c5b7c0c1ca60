#pragma once
// The system's database on the case's engine (the folder engine in memory, or a scratch database on the
// test run's server), attached to the database component "Data_Base" the
// helpers open their queries on; the statement log starts empty for each case.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornu::test {

class DbHelpersTest : public ::testing::TestWithParam<Engine> {
protected:
    std::unique_ptr<db::Session> session = NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};

    void SetUp() override {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        session->Log().Clear();
    }
    void TearDown() override { FormatSettings::ResetToDefaults(); }

    // The statements the library sent since the case began.
    std::vector<std::string> Sent() const { return session->Log().Texts(); }
};

} // namespace vornu::test
