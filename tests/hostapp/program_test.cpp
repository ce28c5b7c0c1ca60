// The host program as a user runs it: init-demo, sql, and the start that loads the add-on.
#include "DemoDatabase.h"
#include "HostProgram.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

using vornu::test::Host;
using vornu::test::HostResult;
using vornu::test::kSpanishCompany2StartLines;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A host run in the background: its output is read once it ends.
struct BackgroundHost {
    // Starts the host and returns at once, so a test can act while it runs. The environment and
    // the channel mode are set first because they only apply to a process started afterwards.
    // Merged channels put error messages and normal output into the one text that Finish returns.
    explicit BackgroundHost(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(VORNU_HOST_PROGRAM), args);
    }
    // A failed ASSERT leaves the test early, perhaps with the host still running. Killing it and
    // waiting for its end keeps it from using the demo data while that is being removed.
    ~BackgroundHost()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Waits for the end (a minute at most) and returns the output.
    std::string Finish()
    {
        process.waitForFinished(60000);
        return process.readAll().toStdString();
    }
    QProcess process;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own freshly made demo
// folder and may change it freely.
class HostProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs on a folder that was not
        // made.
        ASSERT_TRUE(temp.isValid());
        // The demo goes into a subfolder that does not exist yet, which leaves room beside it for
        // the other targets the tests use.
        data = temp.path().toStdString() + "/demo";
        const HostResult init = Host({"init-demo", data});
        ASSERT_EQ(init.status, 0) << init.output;
        ASSERT_TRUE(Has(init.output, "Demo data written to " + data)) << init.output;
    }
    QTemporaryDir temp;
    std::string data;
};

} // namespace

TEST_F(HostProgram, StartHandsTheSessionOverAndShutsTheAddonDown)
{
    const HostResult run = Host({"--data", data, "--language", "2", "--company", "2"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The expected lines come from a shared header, and they hold only for language 2 with company
    // 2.
    for (const char* line : kSpanishCompany2StartLines)
        EXPECT_TRUE(Has(run.output, line)) << line << "\n" << run.output;

    // The default language is Portuguese; a language the library does not know falls back to it.
    for (const char* language : {"1", "9"}) {
        // No company is given here, so the run must also show company 1 as the default.
        const HostResult again = Host({"--data", data, "--language", language});
        ASSERT_EQ(again.status, 0) << again.output;
        EXPECT_TRUE(Has(again.output, "Add-on: language 1 (Portuguese)")) << again.output;
        EXPECT_TRUE(Has(again.output, "Add-on: current company 1 - ")) << again.output;
    }
}

// Runs once per database engine. It does not build on HostProgram, whose data is always a folder,
// but lets DemoDatabase make the demo firm on the engine of the parameter.
class TwoHosts : public ::testing::TestWithParam<vornu::test::Engine> {};
INSTANTIATE_TEST_SUITE_P(Engines, TwoHosts, vornu::test::BothEngines(), vornu::test::EngineName);

TEST_P(TwoHosts, OnOneDatabaseEachHandsOverItsOwnSessionRows)
{
    const vornu::test::DemoDatabase demo(GetParam());
    ASSERT_EQ(demo.Made().status, 0) << demo.Made().output;
    // HostOption gives an option and its value, the two words that point a host at this demo. Both
    // hosts get the same pair and so share one database.
    const QStringList where{QString::fromStdString(demo.HostOption()[0]), QString::fromStdString(demo.HostOption()[1])};
    // The first host stops inside DBSync, its session rows written and not yet taken.
    const QString held = QString::fromStdString(demo.Scratch("held")), release = QString::fromStdString(demo.Scratch("release"));
    // Only the first host gets these variables and the library that holds. The second runs with
    // the plain environment and its usual add-on, so it is not held up.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VORNU_TEST_HELD_FILE", held);
    env.insert("VORNU_TEST_RELEASE_FILE", release);
    BackgroundHost first(where + QStringList{"--language", "2", "--library", VORNU_HELD_ADDON}, env);
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(held) && first.process.state() != QProcess::NotRunning && clock.elapsed() < 60000)
        QThread::msleep(50);
    // The message part of an ASSERT is evaluated only on failure, so Finish does not wait here for
    // a host that is being held on purpose.
    ASSERT_TRUE(QFile::exists(held)) << first.Finish();

    // The second host starts meanwhile; it is given time enough to finish its own hand-over, which it may
    // only do without the first host's rows.
    BackgroundHost second(where + QStringList{"--language", "3", "--company", "2"});
    // The result is ignored on purpose. Whether the second host has ended within five seconds or
    // not, the first is released next and both outputs are read afterwards.
    second.process.waitForFinished(5000);
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement. The file stays empty: its presence is the signal.
    QFile(release).open(QIODevice::WriteOnly);

    const std::string firstOutput = first.Finish(), secondOutput = second.Finish();
    struct Expected {
        const std::string& output;
        const QProcess& process;
        const char* language;
        const char* company;
    };
    // The two hosts differ in both language and company, so rows taken from the other session
    // would show up as a wrong language or company line.
    for (const Expected& e : {Expected{firstOutput, first.process, "Add-on: language 2 (Spanish)\n", "company 1 - "},
                              Expected{secondOutput, second.process, "Add-on: language 3 (English)\n", "company 2 - "}}) {
        EXPECT_EQ(e.process.exitCode(), 0) << e.output;
        for (const char* line : {"Add-on: parameters taken over: SERVER NAME, USER NAME, LANGUAGE, DEFAULT COMPANY\n",
                                 e.language, e.company, "(0 session rows left)"})
            EXPECT_TRUE(Has(e.output, line)) << line << "\n" << e.output;
    }
}

TEST_F(HostProgram, InitDemoKilledHalfWayLeavesTheTargetFree)
{
    // A base folder of its own means that the search below sees only what this run creates, not
    // the demo made in SetUp.
    const std::filesystem::path base = temp.path().toStdString() + "/killed";
    std::filesystem::create_directory(base);
    const QString target = QString::fromStdString((base / "demo").string());
    BackgroundHost run({"init-demo", target});
    // Killed as soon as a database file exists anywhere in the base folder: half-way through.
    bool started = false;
    QElapsedTimer clock;
    clock.start();
    // Looks for main.db in any subfolder and not just in demo, because the data may be built under
    // another name first. The pause-free loop catches the run early, and the clock ends the search
    // after a minute.
    while (!started && run.process.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec))
            started = started || std::filesystem::exists(entry.path() / "main.db");
    }
    ASSERT_TRUE(started) << run.Finish();
    // A killed process gets no chance to tidy up, so whatever it had written stays behind. Waiting
    // for its end makes sure that the next init-demo meets only those leftovers and not a live
    // rival.
    run.process.kill();
    run.process.waitForFinished();

    const HostResult again = Host({"init-demo", target.toStdString()});
    EXPECT_EQ(again.status, 0) << again.output;
    const HostResult select = Host({"sql", "--data", target.toStdString(), "SELECT COUNT(*) N FROM VORNU_FIS.EMPRESA"});
    EXPECT_TRUE(Has(select.output, "2\n(1 row)")) << select.output;
}

TEST_F(HostProgram, InitDemoRunTwiceAtOnceMakesOneWholeFolder)
{
    const QString target = temp.path() + "/together";
    std::vector<std::unique_ptr<BackgroundHost>> runs;
    // All three runs start before any is waited for, so they compete for the same target. They are
    // held by pointer because a QProcess can be neither copied nor moved.
    for (int i = 0; i < 3; ++i) runs.push_back(std::make_unique<BackgroundHost>(QStringList{"init-demo", target}));
    int made = 0;
    for (auto& run : runs) {
        const std::string output = run->Finish();
        if (run->process.exitCode() == 0) {
            ++made;
        } else {
            // The others end cleanly, saying why.
            EXPECT_TRUE(Has(output, "already holds files")) << output;
        }
    }
    // Exactly one run may win: 0 would mean that they blocked each other, 2 or more that one wrote
    // over another's folder.
    EXPECT_EQ(made, 1);
    const HostResult select = Host({"sql", "--data", target.toStdString(), "SELECT COUNT(*) N FROM VORNU_FIS.EMPRESA"});
    EXPECT_TRUE(Has(select.output, "2\n(1 row)")) << select.output;
    // Nothing half-made is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(temp.path().toStdString()))
        EXPECT_FALSE(Has(entry.path().filename().string(), "incomplete")) << entry.path();
}

TEST_F(HostProgram, SqlRunsTheLibrarysSqlOnTheDataFolder)
{
    const HostResult select = Host({"sql", "--data", data, "SELECT CODIGO_EMPRESA FROM VORNU_FIS.EMPRESA ORDER BY 1"});
    ASSERT_EQ(select.status, 0) << select.output;
    // The rule under the heading is as long as the column name, 14 dashes for CODIGO_EMPRESA.
    EXPECT_TRUE(Has(select.output, "CODIGO_EMPRESA\n--------------\n1\n2\n(2 rows)\n")) << select.output;

    // Statements in the Oracle dialect, written in several words, and blocks that call server routines.
    const HostResult insert = Host({"sql", "--data", data, "insert into vornu.clausula_in (chave, numero) values (5, 10/4)"});
    ASSERT_EQ(insert.status, 0) << insert.output;
    EXPECT_TRUE(Has(insert.output, "1 row affected")) << insert.output;
    // The shell words of one statement arrive as separate arguments, and the command joins them
    // into one SELECT.
    const HostResult read = Host({"sql", "--data", data, "SELECT", "NUMERO", "FROM", "VORNU.CLAUSULA_IN", "WHERE", "CHAVE", "=", "5"});
    EXPECT_TRUE(Has(read.output, "2,5\n(1 row)")) << read.output;
    const HostResult block = Host({"sql", "--data", data, "BEGIN VORNU.PKG_VORNU.SET_EMPRESA(2); END;"});
    EXPECT_EQ(block.status, 0) << block.output;
    EXPECT_TRUE(Has(block.output, "block executed")) << block.output;

    const HostResult bad = Host({"sql", "--data", data, "SELECT * FROM VORNU.NO_SUCH_TABLE"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(Has(bad.output, "vornu-host: ")) << bad.output;
}

TEST_F(HostProgram, MistakesAreReportedWithWhatToDo)
{
    const std::string missing = temp.path().toStdString() + "/none";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // A missing statement and an unknown command end with status 2; the other mistakes here end
    // with 1, even a bad option value or a print without a name. For a missing folder the message
    // must spell out the init-demo command with the very path that was given.
    const std::vector<Case> cases{
        {{"--data", missing}, 1, "create one with: vornu-host init-demo " + missing},
        {{"sql", "--data", missing, "SELECT 1 FROM DUAL"}, 1, "create one with: vornu-host init-demo " + missing},
        {{"init-demo", data}, 1, "vornu-host: "},          // the folder holds data already
        {{"sql", "--data", data}, 2, "no statement given"},
        // The embedded database's own transaction words are refused, never reported as a block run.
        {{"sql", "--data", data, "BEGIN"}, 1, "vornu-host: ORA-00900: invalid SQL statement"},
        {{"sql", "--data", data, "begin transaction"}, 1, "vornu-host: ORA-00900: invalid SQL statement"},
        {{"--language", "two"}, 1, "option --language needs a whole number"},
        {{"imprimir"}, 2, "unknown command 'imprimir'"},
        {{"print"}, 1, "print needs the name of a print export (see --list)"},
    };
    for (const Case& c : cases) {
        const HostResult run = Host(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(Has(run.output, c.message)) << c.message << "\n" << run.output;
        // Checked for every case, but aimed at the lone BEGIN: it opens like a PL/SQL block and
        // must not be reported as one that ran.
        EXPECT_FALSE(Has(run.output, "block executed")) << run.output;
    }
    // The failed init-demo left the existing data alone.
    const HostResult select = Host({"sql", "--data", data, "SELECT COUNT(*) N FROM VORNU_FIS.EMPRESA"});
    EXPECT_TRUE(Has(select.output, "2\n(1 row)")) << select.output;
}
