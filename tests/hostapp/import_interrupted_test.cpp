// "vornu-host import" killed at random moments and run again: whatever moment the kill hits (before the
// import row, between the read's commit and the reception's write-back, inside the import step, during
// the close), the same command run again completes, and every box of the file is stored once, in one
// import that the reception names, with one reading-consistency row each; on the demo firm in a data
// folder and in a database of the shared server, where a killed command's connection goes with it.
#include "DemoDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using vornu::test::DemoDatabase;
using vornu::test::Engine;
using vornu::test::Host;
using vornu::test::HostResult;

// The import command on the demo database, with its arguments.
std::vector<std::string> ImportCommand(const DemoDatabase& demo, const std::vector<std::string>& args)
{
    std::vector<std::string> all{"import"};
    all.insert(all.end(), demo.HostOption().begin(), demo.HostOption().end());
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// The command started as a child process, its output thrown away.
pid_t Start(const std::vector<std::string>& args)
{
    std::vector<std::string> all{VORNU_HOST_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

std::string LastLine(const HostResult& r)
{
    std::string s = r.output;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
}

class InterruptedImport : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { ASSERT_EQ(demo.Made().status, 0) << demo.Made().output; }
    DemoDatabase demo{GetParam()};
    const std::string importFolder = demo.Files() + "/import";
};

INSTANTIATE_TEST_SUITE_P(Engines, InterruptedImport, vornu::test::BothEngines(), vornu::test::EngineName);

TEST_P(InterruptedImport, AKilledImportRunAgainStoresEveryBoxOnce)
{
    struct Case {
        const char* reception;
        const char* file;
    } cases[] = {{"101", "velcurio_erp_ok.txt"}, {"102", "csv_ok.csv"},  {"103", "txt218_ok.txt"},
                 {"104", "txt251_ok.txt"},       {"105", "json_ok.json"}, {"107", "excel_ok.csv"},
                 {"108", "virgula_ok.txt"},      {"109", "fixo_ok.txt"}};
    const int kKills = 3;

    // A whole run without a kill gives the time the kills are spread over.
    const auto start = std::chrono::steady_clock::now();
    const HostResult whole = Host(ImportCommand(demo, {"--reception", "110", importFolder + "/pipe_ok.txt", "--import"}));
    const auto runTime = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(whole.status, 0) << whole.output;
    ASSERT_THAT(LastLine(whole), ::testing::EndsWith(": status I, 1 file, 6 items, 6 consistency rows"));

    const char* fixed = std::getenv("VORNU_KILL_SEED");
    const unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    SCOPED_TRACE("VORNU_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // The moments are drawn between two bounds that follow what the kills meet, as the machine's load
    // changes how long a run takes: a kill that found nothing of the import raises the lower bound, one that
    // came after the hand-over (or after the end) lowers the upper one. Start-up takes most of a run; the
    // read, the import step and the write-back come near its end.
    const long long runMicros = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
    long long early = 0, late = runMicros + runMicros / 4;
    const long long kMinimumSpan = 40000;
    // The boxes stored in the reception's import, "/", whether that import is still marked open.
    const auto storedAndOpen = [](const std::string& reception) {
        return "SELECT (SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A, "
               "VORNU_VEN.RECEPCAO_PRODUTO R WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
               "AND A.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO AND R.ID_RECEPCAO_PRODUTO = " + reception +
               ") || '/' || (SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA O, VORNU_VEN.RECEPCAO_PRODUTO R "
               "WHERE O.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO AND R.ID_RECEPCAO_PRODUTO = " + reception +
               ") FROM DUAL";
    };
    int killed = 0;
    int leftBoxes = 0;   // runs that a kill left with the file's boxes stored and the hand-over open
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reception);
        const std::string reception(c.reception);
        const std::vector<std::string> command =
            ImportCommand(demo, {"--reception", reception, importFolder + "/" + c.file, "--import"});
        bool finished = false;
        for (int k = 0; k < kKills && !finished; ++k) {
            const pid_t pid = Start(command);
            ASSERT_GT(pid, 0);
            const long long moment = std::uniform_int_distribution<long long>(early, late)(random);
            std::this_thread::sleep_for(std::chrono::microseconds(moment));
            kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            if (WIFSIGNALED(status)) ++killed;
            finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            const std::string met = finished ? "" : demo.Value(storedAndOpen(reception));
            // Cut after the read's commit: the file's boxes are stored and the hand-over is still open.
            if (met == "6/1") ++leftBoxes;
            if (met == "0/0") early = moment;
            else if (finished || met == "6/0") late = moment;
            if (late - early < kMinimumSpan) {
                early = std::max(0LL, early - kMinimumSpan);
                late += kMinimumSpan;
            }
        }
        // The run came to its end before the kill when the reception names its import, imported, and no
        // hand-over of it is still open.
        const std::string state = demo.Value(
            "SELECT P.STATUS || '/' || NVL((SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA A "
            "WHERE A.ID_IMPORTACAO_PRODUTO = P.ID_IMPORTACAO_PRODUTO), 0) FROM VORNU_VEN.RECEPCAO_PRODUTO R, "
            "VORNU_VEN.IMPORTACAO_PRODUTO P WHERE P.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO "
            "AND R.ID_RECEPCAO_PRODUTO = " + reception);
        if (!finished && state != "I/0") {
            const HostResult again = Host(command);
            EXPECT_EQ(again.status, 0) << again.output;
            EXPECT_THAT(LastLine(again), ::testing::EndsWith(": status I, 1 file, 6 items, 6 consistency rows"));
        }
        const std::string supplier = "(SELECT E.CODIGO_ENTIDADE FROM VORNU_VEN.RECEPCAO_PRODUTO R, VORNU_VEN.ENTIDADE E "
                                     "WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND R.ID_RECEPCAO_PRODUTO = " + reception + ")";
        const std::string items = "FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A, "
                                  "VORNU_VEN.IMPORTACAO_PRODUTO P WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                  "I.ID_IMPORTACAO_PRODUTO_ARQUIVO AND P.ID_IMPORTACAO_PRODUTO = A.ID_IMPORTACAO_PRODUTO "
                                  "AND P.CODIGO_FORNECEDOR = " + supplier;
        // Every box once, all of them in the import the reception names, each with its consistency row.
        EXPECT_EQ(demo.Value("SELECT COUNT(*) || '/' || COUNT(DISTINCT I.NUMERO_CAIXA) " + items), "6/6");
        EXPECT_EQ(demo.Value("SELECT COUNT(*) " + items + " AND P.ID_IMPORTACAO_PRODUTO = (SELECT ID_IMPORTACAO_PRODUTO "
                             "FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + reception + ")"),
                  "6");
        EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM VORNU_VEN.V_CONSISTENCIA_RECEPCAO WHERE ID_RECEPCAO_PRODUTO = " + reception),
                  "6");
        EXPECT_EQ(demo.Value("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = (SELECT "
                             "ID_IMPORTACAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " +
                             reception + ")"),
                  "I");
    }
    RecordProperty("kills", killed);
    RecordProperty("killsAfterTheReadsCommit", leftBoxes);
    // Some tries must have been cut short, or the test proved nothing. How many, and how many of them
    // after the read's commit, depends on the machine's load while the test runs, so they are recorded
    // rather than demanded; the import left open after its read is built on purpose by
    // AnImportLeftOpenByAKilledHandOverIsEmptiedUnlessABoxWasReceived.
    EXPECT_GE(killed, 1);
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA"), "0");
}

} // namespace
