// An existing data folder is opened only as it was made: its settings file private and whole, every
// schema file its scripts went into present. Schema scripts and the demo folder hold when two run at once.
#include "TempFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/DemoData.h"
#include "server/FolderBuild.h"
#include "server/RawSql.h"
#include "server/SchemaInstaller.h"
#include "server/SchemaScripts.h"
#include "server/ServerSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace vornu::server {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Damages data folders on purpose, or lets two connections meet on one, and checks what is refused
// and what stays on disk. A folder is first made by OpenDataFolder and closed again, then one file
// is harmed, the next opening must fail with a fitting message, and the file is put back for the
// next case. MessageOf turns a refusal into its text: it catches GeneralError alone, gives "(no
// error)" when nothing is thrown, and lets other exceptions fail the test. Content and Entries
// show what is left on disk.
std::string MessageOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const GeneralError& e) {
        return e.what();
    }
    return "(no error)";
}

// A file that cannot be opened reads as an empty string, hence the first test's check that the
// original is not empty before it is used to restore.
std::string Content(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path().filename());
    return entries;
}

TEST(DataFolderGuard, ASchemaFileMissingOrEmptyIsRefusedAndNotMadeAgain) {
    test::TempFolder temp;
    const fs::path folder = temp.path() / "dados";
    // The first opening makes the folder; reset closes the session so that it does not hold the
    // files while they are changed.
    OpenDataFolder(folder).reset();
    const fs::path file = folder / "VORNU_FIS.db";
    const std::string original = Content(file);
    ASSERT_FALSE(original.empty());

    // By default SQLite creates a missing file and reads an empty one as an empty database, so the
    // loss would otherwise pass unnoticed.
    for (const bool missing : {true, false}) {
        if (missing) fs::remove(file);
        else std::ofstream(file, std::ios::trunc).close();
        const std::string message = MessageOf([&] { OpenDataFolder(folder); });
        EXPECT_THAT(message, HasSubstr(file.string())) << missing;
        EXPECT_THAT(message, HasSubstr(missing ? "is missing" : "is empty"));
        // The file is left as it was found, for whoever restores it.
        EXPECT_EQ(fs::exists(file), !missing);
        if (!missing) {
            EXPECT_EQ(fs::file_size(file), 0u);
        }
        // Puts the file back whole, so the second round begins from a good folder and the opening
        // after the loop succeeds.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    }
    auto session = OpenDataFolder(folder);
    EXPECT_EQ(RawScalar(session->Handle(), "SELECT COUNT(*) FROM VORNU_FIS.EMPRESA").v.ToInt(), 0);
}

TEST(DataFolderGuard, TheSettingsFileMustBeThereReadableByItsOwnerAloneAndWhole) {
    test::TempFolder temp;
    const fs::path folder = temp.path() / "dados";
    OpenDataFolder(folder).reset();
    const fs::path conf = folder / "server.conf";
    const std::string original = Content(conf);
    const fs::path elsewhere = temp.path() / "elsewhere.conf";
    std::ofstream(elsewhere) << original;
    // The link's target has the right text and mode, so that only being a link can get it refused.
    fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);

    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* message;
    };
    const std::vector<Case> cases{
        {"missing", [&] { fs::remove(conf); }, "has no server.conf"},
        {"open to others", [&] { fs::permissions(conf, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add); },
         "set its mode to 600 (chmod 600 "},
        {"a folder", [&] { fs::remove(conf); fs::create_directory(conf); }, "is not a regular file"},
        {"a link", [&] { fs::remove(conf); fs::create_symlink(elsewhere, conf); }, "is a symbolic link"},
        {"not settings", [&] {
             fs::remove(conf);
             std::ofstream(conf) << "user=VORNU\nrole_password ABC\n";
             fs::permissions(conf, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
         },
         "Line 2 of "},
    };
    for (const Case& c : cases) {
        c.damage();
        EXPECT_THAT(MessageOf([&] { OpenDataFolder(folder); }), HasSubstr(c.message)) << c.what;
        // Nothing was written in its place.
        if (std::string(c.what) == "missing") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(conf)));
        }
        // Removes a file, a folder or just the link, leaving its target, and accepts that nothing
        // is there.
        fs::remove_all(conf);
        std::ofstream(conf) << original;
        fs::permissions(conf, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    }
    EXPECT_NO_THROW(OpenDataFolder(folder));
}

TEST(DataFolderGuard, TheSettingsFileIsCreatedNeverReplacedNorWrittenThroughALink) {
    test::TempFolder temp;
    ServerSettings settings;
    settings.rolePassword = "SECRET1";
    WriteServerSettings(temp.path(), settings);
    EXPECT_EQ(ReadServerSettings(temp.path()).rolePassword, "SECRET1");

    // The new password shows which of the two writes the file holds.
    settings.rolePassword = "SECRET2";
    EXPECT_THAT(MessageOf([&] { WriteServerSettings(temp.path(), settings); }), HasSubstr("already exists"));
    EXPECT_EQ(ReadServerSettings(temp.path()).rolePassword, "SECRET1");

    const fs::path linked = temp.path() / "linked";
    fs::create_directory(linked);
    // The link points to nothing yet: an ordinary create would follow it and make target.conf.
    fs::create_symlink(temp.path() / "target.conf", linked / "server.conf");
    EXPECT_THROW(WriteServerSettings(linked, settings), GeneralError);
    EXPECT_FALSE(fs::exists(temp.path() / "target.conf"));
}

// Two connections apply the same new script at once: the second waits for the first and then finds it
// applied, instead of failing on "already exists".
TEST(DataFolderGuard, ASchemaScriptAppliedByTwoConnectionsAtOnceRunsOnce) {
    test::TempFolder temp;
    auto first = OpenDataFolder(temp.path() / "dados");
    auto second = OpenDataFolder(temp.path() / "dados");

    // The first connection stops inside the script, until the second has had its look.
    static std::atomic<bool> inside{false};
    // Registered on the first connection alone, so the script can run to its end only there.
    // SQLite takes a plain function pointer, so the lambda captures nothing and the flag it sets
    // has to be static.
    sqlite3_create_function(
        first->Handle(), "vornu_test_pause", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            // Set before the pause: the main thread looks every 5 ms, so nearly all of the 500 ms
            // are left for the second call to meet an unfinished script.
            inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            sqlite3_result_null(context);
        },
        nullptr, nullptr);
    const std::vector<SchemaScript> scripts{
        {"VORNU", 9001, "9001_race.sql", "CREATE TABLE VORNU.RACE_TEST (X INTEGER); SELECT vornu_test_pause();"}};
    int appliedByFirst = -1;
    std::thread running([&] { appliedByFirst = ApplySchemaScripts(*first, scripts); });
    while (!inside) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int appliedBySecond = -1;
    // An exception leaving the test here would destroy a joinable thread, which ends the whole
    // process.
    EXPECT_NO_THROW(appliedBySecond = ApplySchemaScripts(*second, scripts));
    running.join();
    EXPECT_EQ(appliedByFirst, 1);
    EXPECT_EQ(appliedBySecond, 0);
    EXPECT_EQ(SchemaVersion(*second, "VORNU"), 9001);
}

TEST(DataFolderGuard, AFolderBuildThatFailsLeavesNothingBehind) {
    test::TempFolder temp;
    const fs::path target = temp.path() / "demo";
    EXPECT_THROW(BuildFolderInPlace(target,
                                    [](const fs::path& building) {
                                        // Makes real files before failing, so there is something
                                        // to clear away.
                                        OpenDataFolder(building).reset();
                                        throw GeneralError("stopped half-way");
                                    }),
                 GeneralError);
    // Looks in the parent folder, which would also show a working folder left beside the target.
    EXPECT_TRUE(Entries(temp.path()).empty());

    // Built whole, it takes the place of an empty folder; one that holds files is refused untouched.
    fs::create_directory(target);
    WriteDemoData(target);
    EXPECT_TRUE(fs::exists(target / "main.db"));
    EXPECT_THAT(MessageOf([&] { WriteDemoData(target); }), HasSubstr("already holds files"));
    EXPECT_EQ(Entries(temp.path()), std::vector<fs::path>{"demo"});
}

} // namespace
} // namespace vornu::server
