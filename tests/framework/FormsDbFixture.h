#pragma once
// Base forms on the system's database of the case's engine (the folder engine in memory, or a scratch
// database on the test run's server) with the schemas and routines, attached as "Data_Base";
// a scripted user that must meet nothing unexpected, a clean box log and statement log, and every form
// the case made freed after it.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornu::test {

class FormsDbFixture : public ::testing::TestWithParam<Engine> {
protected:
    std::unique_ptr<db::Session> session = NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    ui::TScriptedUser user;

    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        ui::Messages().ClearLog();
        ui::Application().OnException = nullptr;
        session->Log().Clear();
    }
    void TearDown() override
    {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        ui::Application().OnException = nullptr;
        ui::Application().FreeOwnedForms();
        ui::Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }

    // The statements the library sent since the log was last cleared.
    std::vector<std::string> Sent() const { return session->Log().Texts(); }
    std::vector<QString> Boxes() const
    {
        std::vector<QString> texts;
        for (const auto& e : ui::Messages().Log()) texts.push_back(e.text);
        return texts;
    }
};

} // namespace vornu::test
