#pragma once
// Tests that show forms: a clean message-box log and exception handler before each case, a scripted user
// that must have met nothing unexpected, and every form the case made freed after it.
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::test {

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Messages().ClearLog();
        ui::Application().OnException = nullptr;
    }
    void TearDown() override {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        ui::Application().OnException = nullptr;
        ui::Application().FreeOwnedForms();
        ui::Application().ProcessMessages();
    }
    ui::TScriptedUser user;
};

} // namespace vornu::test
