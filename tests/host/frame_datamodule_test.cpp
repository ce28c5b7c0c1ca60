// The shared data module on its own: the connection it makes by itself (role, language settings, default
// company), SetEmpresa, and the grid translation file in the host program's folder.
#include "host/DataModuleLibrary.h"
#include "host/LibrarySettings.h"
#include "host/SessionHandover.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Translation.h"
#include "support/EngineDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vornu::host::TDataModule_Library;
namespace db = vornu::db;

namespace {

// Drives the data module with no host session. The fixture installs a connector that opens a
// connection on demand, a query naming the component makes it connect, and the tests then read the
// server's statement log to see what was sent and in which order. The connector, the role password
// and the grid localizer belong to the whole process, so the tests set them up and reset them
// around each use. The plain tests at the end need no connection: they cover the translation file
// read at construction and the conversion of the language parameter.
constexpr const char* Password = "R0LE7PASS";

// The installation the component connects to by itself, on the case's engine: each connect is a new
// connection to one database, whose role wants Password.
class OwnConnectTest : public ::testing::TestWithParam<vornu::test::Engine> {
protected:
    QTemporaryDir folder;
    vornu::test::SharedDatabase installation{GetParam()};

    void SetUp() override
    {
        // The component gets a borrowed session; the server's side keeps the connection (and its log)
        // alive when a failed connect drops the component's session.
        db::DatabaseInstallation::Current().connector = [this] {
            // Each connect adds a connection and server moves to the newest, so the log checks
            // read the latest connect; the older ones stay alive in the list.
            servers.push_back(installation.Open());
            server = servers.back().get();
            server->SetRolePassword("VORNU_USER", Password);
            return db::Session::BorrowOpen(server->NativeHandle());
        };
        vornu::host::SetRolePassword(std::string(Password));
    }
    void TearDown() override
    {
        // The module goes first, while the connections it borrowed still exist. The connector
        // captures this fixture, so leaving it installed would give later tests a dangling
        // pointer.
        module.reset();
        db::DatabaseInstallation::Reset();
        vornu::host::SetRolePassword(std::nullopt);
    }

    TDataModule_Library& Module()
    {
        // Built on first use, so a test can change the role password beforehand; after
        // module.reset() the next call builds a new component with its initial parameters.
        if (!module) module = std::make_unique<TDataModule_Library>(folder.path());
        return *module;
    }

    vornu::Variant CurrentCompany()
    {
        // The query finds the component by name, so Module() must have been called before. Opening
        // it is what triggers the connect, and a connect error comes out here.
        db::TQuery query("", "Data_Base");
        query.SQL.Add("SELECT VORNU.PKG_VORNU.GET_EMPRESA EMPRESA FROM DUAL");
        query.Open();
        return query.FieldByName("EMPRESA").Value();
    }

    std::string LogText()
    {
        // Joins statement, error text and bound values, so that a search for a password covers all
        // three. It reads server, which is null until the first connect.
        std::string text;
        for (const db::LogEntry& e : server->Log().Entries()) {
            text += e.text + "|" + e.error + "|";
            for (const auto& [name, value] : e.params) text += name + "=" + value + ";";
            text += "\n";
        }
        return text;
    }

    std::vector<std::unique_ptr<db::Session>> servers;   // declared first: outlives the module
    std::unique_ptr<TDataModule_Library> module;
    db::Session* server = nullptr;
};

} // namespace

TEST_P(OwnConnectTest, EnablesTheRoleSetsTheLanguageAndTheDefaultCompany)
{
    struct Case {
        const char* defaultCompany;   // nullptr: the line is removed
        double company;
    };
    // A missing, empty or non-numeric value gives company 1. "2,5" gives 2.5 because the comma is
    // read as the decimal separator.
    const Case cases[] = {{nullptr, 1}, {"", 1}, {"7", 7}, {"abc", 1}, {"2,5", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultCompany ? c.defaultCompany : "(absent)");
        // Each case needs a new component: the first one deletes the DEFAULT COMPANY line, and the
        // later ones look it up by name to replace it.
        module.reset();
        db::TDatabase& database = *Module().Database1;
        if (!c.defaultCompany) {
            database.Params.Delete(database.Params.IndexOfName("DEFAULT COMPANY"));
        } else {
            database.Params.Put(database.Params.IndexOfName("DEFAULT COMPANY"), std::string("DEFAULT COMPANY=") + c.defaultCompany);
        }
        EXPECT_DOUBLE_EQ(CurrentCompany().ToDouble(), c.company);
        ASSERT_NE(server, nullptr);
        const auto texts = server->Log().Texts();
        // At least three, because the company query itself is logged after the statements of the
        // connect.
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], "SET ROLE VORNU_USER IDENTIFIED BY ***");
        EXPECT_EQ(texts[1], "BEGIN VORNU.SET_NLS_PARAMETERS; END;");
        EXPECT_EQ(texts[2], "BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;");
        EXPECT_EQ(LogText().find(Password), std::string::npos);
    }
}

TEST_P(OwnConnectTest, ARoleFailureStopsTheConnectWithoutShowingThePassword)
{
    struct Case {
        std::optional<std::string> setting;
        const char* message;   // part of the error
    };
    // The first value has a valid form but is not the role's password, so the error names the
    // role. The other three break the rule of uppercase letters and digits, and the error states
    // that rule.
    const Case cases[] = {
        {std::string("WRONG9PASS"), "VORNU_USER"},
        {std::string("lower1"), "letras maiúsculas e dígitos"},
        {std::string("A B"), "letras maiúsculas e dígitos"},
        {std::string(""), "letras maiúsculas e dígitos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(unset)"));
        module.reset();
        vornu::host::SetRolePassword(c.setting);
        // Creation stands outside the try block: a bad password must not fail here, only when the
        // query connects.
        Module();
        try {
            CurrentCompany();
            ADD_FAILURE() << "connected with a bad role password";
        } catch (const vornu::VornuError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // An empty text is found at position 0 of every message, so the search makes sense
            // only for a non-empty password.
            if (c.setting && !c.setting->empty()) {
                EXPECT_EQ(message.find(*c.setting), std::string::npos) << message;
            }
        }
        // Still null if the connector has not run yet, in which case there is no log to check.
        if (server) {
            EXPECT_EQ(LogText().find("WRONG9PASS"), std::string::npos);
            // Nothing after the failed statement was sent.
            for (const std::string& text : server->Log().Texts()) EXPECT_EQ(text.find("SET_EMPRESA"), std::string::npos);
        }
        EXPECT_FALSE(Module().Database1->Connected());
    }
}

TEST_P(OwnConnectTest, WithoutAnySettingTheErrorNamesTheVariable)
{
    vornu::host::SetRolePassword(std::nullopt);
    // With the setting cleared, the environment variable could still supply a password, so it is
    // removed too.
    unsetenv(vornu::host::RolePasswordVariable);
    Module();
    try {
        CurrentCompany();
        ADD_FAILURE() << "connected without a role password";
    } catch (const vornu::GeneralError& e) {
        EXPECT_NE(std::string(e.what()).find(vornu::host::RolePasswordVariable), std::string::npos) << e.what();
    }
}

TEST_P(OwnConnectTest, SetEmpresaMakesTheCompanyCurrent)
{
    Module().SetEmpresa(12);
    EXPECT_DOUBLE_EQ(CurrentCompany().ToDouble(), 12);
    // The last statement is the query of CurrentCompany, so no further statement followed it, such
    // as one setting the default company again.
    EXPECT_EQ(server->Log().Texts().back(), "SELECT VORNU.PKG_VORNU.GET_EMPRESA EMPRESA FROM DUAL");
}

INSTANTIATE_TEST_SUITE_P(Engines, OwnConnectTest, vornu::test::BothEngines(), vornu::test::EngineName);

TEST(DataModuleGridTranslation, FilePresentAbsentOrUnreadable)
{
    vornu::ui::TGridLocalizer& localizer = vornu::ui::TGridLocalizer::Instance();
    QTemporaryDir folder;
    const QString file = folder.path() + "/" + vornu::host::GridTranslationFile;

    // The localizer is shared by the process; without this reset, texts or the active flag from an
    // earlier module would decide the result.
    localizer.Clear();
    localizer.SetActive(false);
    { TDataModule_Library absent(folder.path()); }
    EXPECT_FALSE(localizer.Active());

    {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[English]\nsGroupByBox=Drag a column here\n[Portuguese]\nsGroupByBox=Arraste uma coluna aqui\n");
    }
    { TDataModule_Library present(folder.path()); }
    EXPECT_TRUE(localizer.Active());
    // The second language of the file is the one selected.
    EXPECT_EQ(localizer.Text("sGroupByBox", "x"), "Arraste uma coluna aqui");

    localizer.Clear();
    localizer.SetActive(false);
    ASSERT_TRUE(QFile::remove(file));
    // A directory cannot be opened as a file for any user, so this also fails where the tests run
    // with rights that ignore file permissions.
    ASSERT_TRUE(QDir(folder.path()).mkdir(vornu::host::GridTranslationFile));   // exists, cannot be read
    EXPECT_THROW(TDataModule_Library unreadable(folder.path()), vornu::GeneralError);
    EXPECT_FALSE(localizer.Active());
    // The destructor of an object whose constructor threw does not run, so the component has to
    // disappear through the clean-up of what was already built.
    EXPECT_EQ(db::TDatabase::Find("Data_Base"), nullptr) << "a failed creation leaves no component behind";
}

TEST(DataModuleLanguage, ParameterValues)
{
    struct Case {
        const char* value;
        int language;
    };
    // In this table 1, 2 and 3 select themselves and everything else ends at 1, whether out of
    // range, empty, or not a whole number.
    const Case cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"", 1}, {"4", 1}, {"0", 1}, {"abc", 1}, {"1.5", 1}};
    for (const Case& c : cases) EXPECT_EQ(vornu::host::LanguageFromParameter(c.value), c.language) << c.value;
}
