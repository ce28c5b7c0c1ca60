// The host's command line: which command runs, and which options each accepts.
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <sstream>

using vornu::hostapp::HostOptions;
using vornu::hostapp::ParseOptions;

TEST(HostOptions, ValuesAndPositionalArguments)
{
    const HostOptions o = ParseOptions({"--data", "/tmp/x", "--language", "3", "SELECT 1 FROM DUAL", "--company", "2"},
                                       {"--data", "--language", "--company"});
    EXPECT_EQ(o.data, "/tmp/x");
    EXPECT_EQ(o.language, "3");
    EXPECT_EQ(o.company, "2");
    EXPECT_EQ(o.positional, (std::vector<std::string>{"SELECT 1 FROM DUAL"}));

    const HostOptions defaults = ParseOptions({}, {});
    EXPECT_EQ(defaults.data, "demo-data");
    EXPECT_EQ(defaults.language, "1");

    const HostOptions afterDashes = ParseOptions({"--", "--data"}, {"--data"});
    EXPECT_EQ(afterDashes.positional, (std::vector<std::string>{"--data"}));
}

TEST(HostOptions, Rejections)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--verbose", "1"}, "unknown option --verbose"},
        {{"--data"}, "option --data needs a value"},
        {{"--language", "two"}, "option --language needs a whole number, not 'two'"},
        {{"--language", "2x"}, "option --language needs a whole number, not '2x'"},
        {{"--company", ""}, "option --company needs a whole number, not ''"},
    };
    for (const Case& c : cases) {
        try {
            ParseOptions(c.args, {"--data", "--language", "--company"});
            ADD_FAILURE() << c.message;
        } catch (const vornu::GeneralError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(HostCommands, UnknownCommandAndHelp)
{
    std::ostringstream out, err;
    EXPECT_EQ(vornu::hostapp::RunHost({"frobnicate"}, out, err), 2);
    EXPECT_NE(err.str().find("unknown command 'frobnicate'"), std::string::npos);
    EXPECT_NE(err.str().find("vornu-host init-demo [DIR]"), std::string::npos);

    std::ostringstream helpOut, helpErr;
    EXPECT_EQ(vornu::hostapp::RunHost({"--help"}, helpOut, helpErr), 0);
    EXPECT_NE(helpOut.str().find("vornu-host sql [--data DIR] STATEMENT"), std::string::npos);
}

TEST(HostCommands, ACommandsErrorIsReportedNotThrown)
{
    std::ostringstream out, err;
    EXPECT_EQ(vornu::hostapp::RunHost({"sql", "--bogus", "x"}, out, err), 1);
    EXPECT_EQ(err.str(), "vornu-host: unknown option --bogus\n");
}
