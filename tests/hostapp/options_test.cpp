// The host's command line: which command runs, and which options each accepts.
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <set>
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

TEST(HostOptions, TheServerTakesThePlaceOfTheDataFolder)
{
    const HostOptions o = ParseOptions({"--server", "host=/run/pg dbname=firma", "--company", "2"}, {"--data", "--company"});
    EXPECT_EQ(o.server, "host=/run/pg dbname=firma");
    EXPECT_EQ(o.company, "2");
    EXPECT_TRUE(ParseOptions({"--data", "/tmp/x"}, {"--data"}).server.empty());

    struct Case {
        std::vector<std::string> args;
        std::set<std::string> accepted;
        const char* starts;   // the message's beginning
    };
    const Case cases[] = {
        // Only a command that opens data takes it.
        {{"--server", "dbname=firma"}, {"--company"}, "unknown option --server"},
        {{"--server"}, {"--data"}, "option --server needs a value"},
        {{"--server", ""}, {"--data"}, "option --server needs a connection string"},
        {{"--data", "/tmp/x", "--server", "dbname=firma"}, {"--data"}, "options --data and --server name two databases"},
        {{"--server", "dbname=firma password=Segr3do"}, {"--data"}, "the connection string of --server holds a password"},
        {{"--server", "postgresql://vornu:Segr3do@dbserver/firma"}, {"--data"}, "the connection string of --server holds a password"},
        {{"--server", "dbname='firma"}, {"--data"}, "the connection string of --server is not valid ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        try {
            ParseOptions(c.args, c.accepted);
            ADD_FAILURE() << "accepted";
        } catch (const vornu::GeneralError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.starts)) << e.what();
            EXPECT_EQ(std::string(e.what()).find("Segr3do"), std::string::npos) << e.what();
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
    EXPECT_NE(helpOut.str().find("vornu-host sql [--data DIR | --server CONNINFO] STATEMENT"), std::string::npos);
}

TEST(HostCommands, ACommandsErrorIsReportedNotThrown)
{
    std::ostringstream out, err;
    EXPECT_EQ(vornu::hostapp::RunHost({"sql", "--bogus", "x"}, out, err), 1);
    EXPECT_EQ(err.str(), "vornu-host: unknown option --bogus\n");
}
