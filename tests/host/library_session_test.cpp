// The add-on loaded with dlopen into a process that owns an offscreen Qt application, as the host runs it:
// what its load leaves behind, LibExit, and the session hand-over on the host's open connection.
#include "LoadedAddon.h"
#include "QtTestApplication.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "platform/ui/Translation.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "support/EngineDatabase.h"

#include <QObject>
#include <gmock/gmock.h>

VORNU_QT_TEST_APPLICATION();

using vornu::testing::LoadedAddon;
namespace db = vornu::db;
namespace ui = vornu::ui;

namespace {

std::vector<std::string> ComponentNames()
{
    std::vector<std::string> names;
    for (QObject* c : ui::Application().Components()) names.push_back(c->objectName().toStdString());
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The host's side: its own open connection with the session rows it writes before DBSync.
class HostSession {
public:
    HostSession() : session(vornu::server::Fixture::NewDatabase()) {}
    explicit HostSession(vornu::test::Engine engine) : session(vornu::test::NewDatabase(engine)) {}

    void Row(const std::string& name, const std::string& value, double order)
    {
        session->Execute("insert into vornu.vornu_session (name, c_value, n_value) values (:n, :v, :o)",
                         {{"n", db::Value(vornu::Variant(name))},
                          {"v", db::Value(vornu::Variant(value))},
                          {"o", db::Value(vornu::Variant(order))}});
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        auto rows = session->Prepare("SELECT name FROM vornu.vornu_session ORDER BY name");
        while (rows->Step()) names.push_back(rows->Column(0).v.ToString());
        return names;
    }

    std::unique_ptr<db::Session> session;
};

db::TDatabase& DataBase()
{
    db::TDatabase* database = db::TDatabase::Find("data_base");
    if (!database) throw std::runtime_error("no Data_Base component");
    return *database;
}

} // namespace

TEST(AddonLoad, StartUpCreatesTheDataModuleAndLibExitFreesItInCreationOrder)
{
    vornu::FormatSettings::Current().ShortDateFormat = "yyyy-mm-dd";
    {
        LoadedAddon addon;
        ASSERT_TRUE(addon.Loaded());
        EXPECT_EQ(vornu::FormatSettings::Current().ShortDateFormat, "dd/mm/yyyy");

        // Owned by the application object, in creation order: the four lookups, the error dialog, the data
        // module.
        const std::vector<std::string> six{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                           "F_PesquisaGlobalXE", "F_Erro", "DataModule_Library"};
        std::vector<std::string> names;
        for (const std::string& n : ComponentNames())
            if (Contains(six, n)) names.push_back(n);
        EXPECT_EQ(names, six);
        QObject* dataModule = ui::Application().FindComponent("DataModule_Library");
        ASSERT_NE(dataModule, nullptr);
        EXPECT_NE(dataModule->findChild<QObject*>("siLangDispatcher_Main"), nullptr);
        EXPECT_EQ(ui::TsiLangDispatcher::Default(), dataModule->findChild<QObject*>("siLangDispatcher_Main"));
        ASSERT_NE(db::TDatabase::Find("Data_Base"), nullptr);
        EXPECT_FALSE(DataBase().Connected()) << "nothing connects before the hand-over";
        EXPECT_EQ(DataBase().ParamValue("DEFAULT COMPANY"), "1");

        std::vector<std::string> destroyed;
        for (QObject* c : ui::Application().Components()) {
            QObject::connect(c, &QObject::destroyed, [&destroyed, name = c->objectName().toStdString()] {
                destroyed.push_back(name);
            });
        }
        addon.LibExit();
        EXPECT_EQ(destroyed, six);
        EXPECT_FALSE(Contains(ComponentNames(), "DataModule_Library"));
        for (const std::string& n : six) EXPECT_FALSE(Contains(ComponentNames(), n)) << n;
        EXPECT_EQ(db::TDatabase::Find("Data_Base"), nullptr);
        EXPECT_EQ(ui::TsiLangDispatcher::Default(), nullptr);

        addon.LibExit();   // nothing left to free
    }
    // Unloading after LibExit leaves nothing behind either.
    EXPECT_EQ(db::TDatabase::Find("Data_Base"), nullptr);
    vornu::FormatSettings::ResetToDefaults();
}

TEST(AddonLoad, TheErrorDialogHandlesExceptionsFromTheHandOverToLibExit)
{
    HostSession host;
    ui::TScriptedUser user;
    ui::Messages().ClearLog();
    ui::Application().OnException = nullptr;
    LoadedAddon addon;
    ASSERT_TRUE(addon.Loaded());
    auto raise = [](const char* text) { ui::Guard(nullptr, [text] { throw vornu::GeneralError(text); }); };

    raise("antes do DBSync");
    ASSERT_EQ(ui::Messages().Log().size(), 1u);
    EXPECT_EQ(ui::Messages().Log()[0].text, "antes do DBSync");

    addon.DBSync(host.session->Handle());
    QString shown;
    user.OnModal("F_Erro", [&shown](ui::TForm& f) {
        shown = f.findChild<QObject*>("Memo1")->property("plainText").toString();
        f.SetModalResult(ui::mrOk);
    });
    raise("ORA-00001: unique constraint (VORNU.PK_PRODUTO) violated");
    EXPECT_EQ(shown, QString::fromUtf8("Registro já cadastrado. Verifique os dados informados!"));
    EXPECT_EQ(ui::Messages().Log().size(), 1u);

    addon.LibExit();
    EXPECT_FALSE(ui::Application().OnException);
    raise("depois do LibExit");
    ASSERT_EQ(ui::Messages().Log().size(), 2u);
    EXPECT_EQ(ui::Messages().Log()[1].text, "depois do LibExit");
    EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
    EXPECT_THAT(user.ModalForms(), ::testing::ElementsAre("F_Erro"));
}

TEST(AddonLoad, UnloadWithoutLibExitStillFreesTheStartUpObjects)
{
    {
        LoadedAddon addon;
        ASSERT_NE(db::TDatabase::Find("Data_Base"), nullptr);
    }
    EXPECT_EQ(db::TDatabase::Find("Data_Base"), nullptr);
    EXPECT_FALSE(Contains(ComponentNames(), "DataModule_Library"));
}

// The hand-over on the host's connection, whichever engine the host opened: the handle it gives is its
// session's native one, and the add-on works on that very connection.
class AddonHandOver : public ::testing::TestWithParam<vornu::test::Engine> {};
INSTANTIATE_TEST_SUITE_P(Engines, AddonHandOver, vornu::test::BothEngines(), vornu::test::EngineName);

TEST_P(AddonHandOver, DBSyncTakesTheHostRowsInOrderAndConsumesThem)
{
    HostSession host(GetParam());
    host.Row("*BDE*SERVER NAME", "X", 2);
    host.Row("*BDE*LANGUAGE", "3", 1);
    host.Row("*BDE*A*BDE*B", "ab", 3);
    host.Row("*bde*SECRET", "kept", 0);    // not the host's prefix: neither read nor deleted
    host.Row("OTHER", "kept", 4);

    LoadedAddon addon;
    host.session->Log().Clear();
    addon.DBSync(host.session->NativeHandle());

    EXPECT_EQ(DataBase().Params.Text(), "LANGUAGE=3\nSERVER NAME=X\nAB=ab\n");
    EXPECT_EQ(ui::ActiveLanguage(), 3);
    EXPECT_TRUE(DataBase().Attached());
    EXPECT_EQ(DataBase().GetSession().NativeHandle(), host.session->NativeHandle());
    // Exactly the two statements of the hand-over went to the server: attaching sends nothing and no
    // after-connect runs on the host's connection.
    EXPECT_EQ(host.session->Log().Texts(),
              (std::vector<std::string>{"select * from vornu.vornu_session where name like '*BDE*%' order by n_value",
                                        "delete vornu.vornu_session where name like '*BDE*%'"}));
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"*bde*SECRET", "OTHER"}));

    // A second hand-over without new rows empties the list and returns to Portuguese.
    addon.DBSync(host.session->NativeHandle());
    EXPECT_EQ(DataBase().Params.Count(), 0);
    EXPECT_EQ(ui::ActiveLanguage(), 1);

    addon.LibExit();
    addon.Unload();
    // The borrowed connection outlives the library.
    EXPECT_EQ(host.session->QueryValue("select count(*) from vornu.vornu_session").v.ToInt(), 2);
}

TEST(AddonSession, LanguageValuesOutsideOneToThreeFallBackToPortuguese)
{
    struct Case {
        const char* value;
        int language;
    };
    const Case cases[] = {{"2", 2}, {"3", 3}, {"", 1}, {"x", 1}, {"2.5", 1}, {"0", 1}, {"4", 1}, {"-1", 1}};
    LoadedAddon addon;
    HostSession host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        host.Row("*BDE*LANGUAGE", c.value, 1);
        addon.DBSync(host.session->Handle());
        EXPECT_EQ(ui::ActiveLanguage(), c.language);
    }
    addon.LibExit();
}

TEST(AddonSession, DBSyncWithoutAHandleOrAfterLibExitFailsClearly)
{
    LoadedAddon addon;
    EXPECT_THROW(addon.DBSync(nullptr), vornu::GeneralError);
    addon.LibExit();
    HostSession host;
    try {
        addon.DBSync(host.session->Handle());
        ADD_FAILURE() << "DBSync after LibExit";
    } catch (const vornu::GeneralError& e) {
        EXPECT_NE(std::string(e.what()).find("LibExit"), std::string::npos);
    }
}

TEST_P(AddonHandOver, TheDeletionFollowsTheHostsTransaction)
{
    HostSession host(GetParam());
    LoadedAddon addon;
    host.Row("*BDE*LANGUAGE", "2", 1);
    host.session->StartTransaction();
    addon.DBSync(host.session->NativeHandle());
    EXPECT_EQ(ui::ActiveLanguage(), 2);
    EXPECT_TRUE(host.session->InTransaction()) << "the library neither commits nor ends the host's transaction";
    EXPECT_TRUE(host.Names().empty());
    host.session->Rollback();
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"*BDE*LANGUAGE"}));
    addon.LibExit();
}

TEST(AddonSession, AHandleNoOpenSessionHoldsIsRefusedBeforeAnythingIsRead)
{
    // A connection already closed by its host (its address may be anything now) is never taken for one.
    void* closed = nullptr;
    {
        HostSession gone;
        closed = gone.session->NativeHandle();
    }
    LoadedAddon addon;
    EXPECT_THROW(addon.DBSync(closed), vornu::DatabaseError);
    EXPECT_FALSE(DataBase().Connected());
    addon.LibExit();
}

TEST(AddonSession, AFailedHandOverPropagatesAndKeepsTheStepsDone)
{
    // A connection without the session table: the read of the rows fails after the component attached.
    auto bare = db::Session::OpenMemory();
    LoadedAddon addon;
    EXPECT_THROW(addon.DBSync(bare->Handle()), vornu::DatabaseError);
    EXPECT_TRUE(DataBase().Attached());
    EXPECT_EQ(DataBase().Handle(), bare->Handle());
    addon.LibExit();
    // The host's connection is still its own and open.
    EXPECT_EQ(bare->QueryValue("SELECT 1 FROM DUAL").v.ToInt(), 1);
}

TEST(AddonSession, APasswordAmongTheHostsParametersIsMaskedInTheSessionsTexts)
{
    HostSession host;
    host.Row("*BDE*USER NAME", "VELCURIO", 1);
    host.Row("*BDE*PASSWORD", "Segr3do", 2);
    LoadedAddon addon;
    addon.DBSync(host.session->Handle());
    EXPECT_EQ(DataBase().ParamValue("PASSWORD"), "Segr3do");
    EXPECT_EQ(host.session->Log().Redact("login VELCURIO/Segr3do"), "login VELCURIO/***");
    addon.LibExit();
}
