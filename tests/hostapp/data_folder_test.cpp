// The host's data folder as the add-on sees it when it connects by itself.
#include "hostapp/DataFolder.h"

#include "platform/db/Database.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/Session.h"
#include "platform/textprint/PrinterService.h"
#include "server/DemoData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vornu::test {
namespace {

// Each test starts from demo data written afresh to a temporary folder, then points the
// process-wide database installation or printer list at it. The tests check what the add-on would
// get from that folder: a session with routines and rows, printers whose jobs land as files, or an
// error when no database is there. Tear-down resets the installation and deletes the folder, so
// the next test starts clean.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("vornu-data-folder-test-" + std::to_string(::getpid()));
        // An id can come round again, so a run that died before its tear-down may have left this
        // folder behind.
        std::filesystem::remove_all(folder);
        server::WriteDemoData(folder);
    }
    void TearDown() override {
        db::DatabaseInstallation::Reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(DataFolderTest, OwnConnectionsReachTheSameServerWithItsRoutines) {
    hostapp::InstallServerConnector(folder);
    auto& installation = db::DatabaseInstallation::Current();
    EXPECT_EQ(installation.dataFolder, folder);
    ASSERT_TRUE(installation.connector);
    std::unique_ptr<db::Session> own = installation.connector();
    ASSERT_NE(own, nullptr);
    // A bare folder session would know neither the packages nor the demo rows.
    EXPECT_TRUE(own->Routines().Has("VORNU.PKG_VORNU.SET_EMPRESA"));
    // Lower case on purpose: routine names must be found however they are spelled.
    EXPECT_TRUE(own->Routines().Has("vornu.pkg_erro.mensagem_erro"));
    EXPECT_EQ(own->QueryValue("SELECT COUNT(*) FROM VORNU_FIS.EMPRESA").v.ToInt(), 2);
}

TEST_F(DataFolderTest, AFolderWithoutADatabaseNamesTheCommandThatMakesOne) {
    const auto empty = folder / "nothing-here";
    try {
        hostapp::OpenExistingDataFolder(empty);
        FAIL() << "an empty folder opened";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("vornu-host init-demo"), std::string::npos) << e.what();
    }
    // The refused open must not leave a new database file behind.
    EXPECT_FALSE(std::filesystem::exists(empty / "main.db"));
}

TEST_F(DataFolderTest, TheFoldersUnderImpressorasArePrintersWhoseJobsAreFiles) {
    // The demo folder brings its label printer; another folder added by hand joins it.
    std::filesystem::create_directories(folder / "impressoras" / "A4");
    std::ofstream(folder / "impressoras" / "leia-me.txt") << "not a printer";
    // The printer list is shared by the process, so it is emptied for exact name checks and put
    // back at the end.
    auto previous = textprint::Printers().SetBackends({});
    EXPECT_EQ(hostapp::InstallDataFolderPrinters(folder), (std::vector<std::string>{"A4", "ETIQUETAS"}));
    EXPECT_EQ(textprint::Printers().PrinterNames(), (std::vector<std::string>{"A4", "ETIQUETAS"}));
    textprint::Printers().SendRawJob("ETIQUETAS", "etiqueta", "^XA^XZ\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "impressoras" / "ETIQUETAS" / "job-000001.prn"));
    EXPECT_TRUE(hostapp::InstallDataFolderPrinters(folder / "nothing-here").empty());
    textprint::Printers().SetBackends(std::move(previous));
}

} // namespace
} // namespace vornu::test
