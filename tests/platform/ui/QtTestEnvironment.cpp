// One QApplication for a whole test program (offscreen, set by the test macro), created before the first
// test and destroyed after the last; forms the application still owns are freed first. Listing the tests
// creates nothing.
#include "platform/ui/Application.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "vornu-test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        vornu::ui::Application().FreeOwnedForms();
        vornu::ui::Application().ProcessMessages();
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
