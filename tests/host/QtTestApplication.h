#pragma once
// The offscreen Qt application a test process owns, as the host does: created before the first test,
// destroyed after the last.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace vornu::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vornu-test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// Include once per test executable, in one file: registers the environment before main runs the tests.
#define VORNU_QT_TEST_APPLICATION()                                                                       \
    [[maybe_unused]] static ::testing::Environment* const vornuQtEnvironment =                            \
        ::testing::AddGlobalTestEnvironment(new ::vornu::testing::QtApplicationEnvironment)

} // namespace vornu::testing
