// The host program on the demo firm that init-demo made, in a data folder and in a database of the shared
// server: the same commands, the same results. And what it refuses on the server: a password in the
// connection string, a database that is not empty for the demo, a server it cannot reach.
#include "DemoDatabase.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using vornu::test::DemoDatabase;
using vornu::test::Engine;
using vornu::test::Host;
using vornu::test::HostResult;
using vornu::test::kSpanishCompany2StartLines;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string LastLine(std::string s)
{
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
}

std::string Slurp(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HostOnEngines : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { ASSERT_EQ(demo.Made().status, 0) << demo.Made().output; }
    DemoDatabase demo{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Engines, HostOnEngines, vornu::test::BothEngines(), vornu::test::EngineName);

TEST_P(HostOnEngines, TheStartHandsTheSessionOverAndSqlReadsTheDemoFirm)
{
    const HostResult run = demo.Run("", {"--language", "2", "--company", "2"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : kSpanishCompany2StartLines)
        EXPECT_TRUE(Has(run.output, line)) << line << "\n" << run.output;

    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM VORNU_FIS.EMPRESA"), "2");
    // The hand-over's rows went with its commit: nothing of them is left for the next host.
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM VORNU.VORNU_SESSION WHERE NAME LIKE '*BDE*%'"), "0");
}

TEST_P(HostOnEngines, AGuideAndACertificatePrintFromTheDemoLoad)
{
    const HostResult guide = demo.Run("print", {"ex_impressao_guia_transito_ostravi", "--orders", "2", "--set",
                                                "Memo1=MANTER REFRIGERADO", "--today", "07/03/2024"});
    ASSERT_EQ(guide.status, 0) << guide.output;
    EXPECT_TRUE(Has(guide.output, "\n       CONTRA FILE BOVINO CONGELADO ")) << guide.output;
    EXPECT_TRUE(Has(guide.output, "\n       MANTER REFRIGERADO ")) << guide.output;
    EXPECT_TRUE(Has(guide.output, "Março")) << guide.output;
    EXPECT_FALSE(Has(guide.output, "Erro #")) << guide.output;

    const std::string out = demo.Scratch("certificado.txt");
    const HostResult certificate =
        demo.Run("print", {"ex_impressao_certificado_sanitario_ostravi", "--orders", "2,3", "--out", out});
    ASSERT_EQ(certificate.status, 0) << certificate.output;
    EXPECT_TRUE(Has(Slurp(out), "ROD: QWE4R56")) << Slurp(out);

    // An order without products is cancelled by the layout, on either engine.
    const HostResult cancelled = demo.Run("print", {"ex_impressao_guia_transito_ostravi", "--orders", "4"});
    EXPECT_EQ(cancelled.status, 3) << cancelled.output;
    EXPECT_TRUE(Has(cancelled.output, "Não há produtos para imprimir!")) << cancelled.output;
}

TEST_P(HostOnEngines, TheReceivingListIsShownAndWritten)
{
    const std::string png = demo.Scratch("recepcoes.png");
    const HostResult shot = demo.Run("receiving", {"--company", "2", "--screenshot", png});
    ASSERT_EQ(shot.status, 0) << shot.output;
    EXPECT_TRUE(Has(shot.output, "Host: window written to")) << shot.output;
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 400);
}

TEST_P(HostOnEngines, TheDemoImportIsImportedAndASampleFileAddedBesideIt)
{
    // The demo's semicolon supplier: its reception holds the pending import with one stored file of six boxes.
    const std::string id =
        demo.Value("SELECT ID_IMPORTACAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 106");
    ASSERT_FALSE(id.empty());
    const HostResult imported = demo.Run("import", {"--reception", "106", "--import"});
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(LastLine(imported.output), "Import " + id + ": status I, 1 file, 6 items, 6 consistency rows");
    EXPECT_EQ(demo.Value("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + id), "I");

    // The sample files are where init-demo said: inside the folder, or in --files beside a server database.
    EXPECT_TRUE(std::filesystem::is_regular_file(demo.Files() + "/import/serra_azul_1307.csv"));
    EXPECT_TRUE(std::filesystem::is_regular_file(demo.Files() + "/planilhas/rastreados_abate.xlsx"));
}

// The commands that open data, each with arguments it would otherwise accept.
const std::vector<std::vector<std::string>>& DataCommands()
{
    static const std::vector<std::vector<std::string>> commands = {
        {},
        {"sql", "SELECT 1 FROM DUAL"},
        {"print", "ex_impressao_guia_transito_ostravi", "--orders", "2"},
        {"receiving"},
        {"import", "--reception", "106"},
        {"layouts"},
        {"forms", "products"},
        {"init-demo"},
    };
    return commands;
}

TEST(HostServerOption, AConnectionStringWithAPasswordIsRefusedByEveryCommandThatOpensData)
{
    for (const std::string conninfo : {"host=/nowhere dbname=firma password=Segr3do",
                                       "postgresql://vornu:Segr3do@localhost/firma"}) {
        for (std::vector<std::string> args : DataCommands()) {
            SCOPED_TRACE(conninfo + " " + (args.empty() ? "(start)" : args[0]));
            args.insert(args.end(), {"--server", conninfo});
            const HostResult r = Host(args);
            EXPECT_NE(r.status, 0) << r.output;
            EXPECT_TRUE(Has(r.output, "holds a password")) << r.output;
            EXPECT_TRUE(Has(r.output, "password file")) << r.output;
            EXPECT_FALSE(Has(r.output, "Segr3do")) << r.output;
        }
    }
    // Naming two databases is refused as well.
    const HostResult both = Host({"sql", "--data", "/tmp/x", "--server", "dbname=firma", "SELECT 1 FROM DUAL"});
    EXPECT_EQ(both.status, 1) << both.output;
    EXPECT_TRUE(Has(both.output, "--data and --server")) << both.output;
}

TEST(HostServerOption, TheDemoGoesOnlyIntoAnEmptyDatabaseAndNamesWhatItFound)
{
    // A database a workstation already opened holds the system's schemas.
    const vornu::test::SharedDatabase opened(Engine::Server);
    QTemporaryDir temp;
    const std::string files = temp.filePath("files").toStdString();
    const HostResult refused = Host({"init-demo", "--server", opened.Where(), "--files", files});
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_TRUE(Has(refused.output, "The database is not empty (schema vornu")) << refused.output;
    EXPECT_FALSE(std::filesystem::exists(files)) << "nothing is written for a refused demo";

    // The demo itself, a second time: refused, and the first one is kept whole.
    DemoDatabase demo(Engine::Server);
    ASSERT_EQ(demo.Made().status, 0) << demo.Made().output;
    const HostResult again = Host({"init-demo", demo.HostOption()[0], demo.HostOption()[1]});
    EXPECT_EQ(again.status, 1) << again.output;
    EXPECT_TRUE(Has(again.output, "not empty")) << again.output;
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM VORNU_FIS.EMPRESA"), "2");

    // A --files folder that already holds files is refused before the database is touched.
    vornu::test::ScratchDatabase empty;
    std::filesystem::create_directories(files);
    std::ofstream(files + "/outro.txt") << "x";
    const HostResult busy = Host({"init-demo", "--server", empty.Conninfo(), "--files", files});
    EXPECT_EQ(busy.status, 1) << busy.output;
    EXPECT_TRUE(Has(busy.output, "already holds files")) << busy.output;
    const HostResult written = Host({"init-demo", "--server", empty.Conninfo()});
    EXPECT_EQ(written.status, 0) << written.output;
}

TEST(HostServerOption, AServerThatCannotBeReachedOrRefusesTheLoginEndsWithStatusOne)
{
    QTemporaryDir nowhere;   // a socket folder with no server in it
    const std::string unreachable = "host=" + nowhere.path().toStdString() + " port=5999 dbname=firma";
    std::string refusedLogin = vornu::test::TestServerConninfo() + " user=ninguem_aqui";
    // The password of the environment is the user's; no message repeats it.
    setenv("PGPASSWORD", "Segr3do", 1);
    for (const std::string& conninfo : {unreachable, refusedLogin}) {
        for (std::vector<std::string> args : {std::vector<std::string>{}, std::vector<std::string>{"sql", "SELECT 1 FROM DUAL"},
                                              std::vector<std::string>{"init-demo"}}) {
            SCOPED_TRACE(conninfo + " " + (args.empty() ? "(start)" : args[0]));
            args.insert(args.end(), {"--server", conninfo});
            const HostResult r = Host(args);
            EXPECT_EQ(r.status, 1) << r.output;
            EXPECT_TRUE(Has(r.output, "vornu-host: Cannot connect to the database server: ")) << r.output;
            EXPECT_FALSE(Has(r.output, "Segr3do")) << r.output;
            EXPECT_FALSE(Has(r.output, "Host: add-on loaded")) << r.output;
        }
    }
    unsetenv("PGPASSWORD");
}

} // namespace
