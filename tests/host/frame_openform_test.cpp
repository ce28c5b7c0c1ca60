// Opening a form for a call as Ex_F_OrdemRecebimento does, on a real session of either engine: the
// server's clock comes from SYSDATE through the database component, the local clock from the process's
// clock, and the form's variable never names a freed form.
#include "host/ExibeFormulario.h"
#include "host/OpenFormForCall.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

namespace ui = vornu::ui;
using vornu::Clock;
using vornu::DateTime;

namespace {

// Opens a small form through OpenFormForCall while the test controls both clocks: the session
// supplies the server's time through the attached component, and the process clock is fixed at one
// moment. A scripted user answers the modal form, and the message log shows whether the warning
// came up. The tests then check the form's variable and the number of open non-modal forms, for
// shown, refused and failed calls.
class TF_ListaTeste : public ui::TForm {
public:
    explicit TF_ListaTeste(QObject* owner) : TForm(owner) { setObjectName("F_ListaTeste"); }
};

// A QPointer turns null by itself when its form is destroyed, which the isNull checks rely on. It
// is global and so outlives each test; TearDown frees the forms left open.
QPointer<TF_ListaTeste> F_ListaTeste;

const DateTime local = DateTime::Encode(2026, 12, 17, 10, 0, 0);

class OpenFormForCallTest : public ::testing::TestWithParam<vornu::test::Engine> {
protected:
    void SetUp() override
    {
        database.Attach(*session);
        // A fixed local time keeps the differences exact to the second; with the real clock the 3
        // h boundary could not be hit.
        Clock::SetSource([] { return local; });
        ui::Messages().ClearLog();
    }
    void TearDown() override
    {
        vornu::host::FreeNonModalForms();
        Clock::SetSource({});
        EXPECT_TRUE(user.Faults().empty());
    }
    void ServerAt(DateTime t) { session->SetServerClock([t] { return t; }); }

    // Declared before the component attached to it. Members are destroyed in reverse order, so the
    // component goes while its session still exists.
    std::unique_ptr<vornu::db::Session> session = vornu::test::NewDatabase(GetParam());
    vornu::db::TDatabase database{"Data_Base"};
    ui::TScriptedUser user;
};

} // namespace

TEST_P(OpenFormForCallTest, ModalClockBoundaryAndTheVariableAfterwards)
{
    struct Case {
        const char* what;
        DateTime server;
        bool shown;
    };
    const Case cases[] = {
        {"exactly 3 h ahead", DateTime::Encode(2026, 12, 17, 13, 0, 0), true},
        {"exactly 3 h behind", DateTime::Encode(2026, 12, 17, 7, 0, 0), true},
        {"3 h 1 s ahead", DateTime::Encode(2026, 12, 17, 13, 0, 1), false},
        {"3 h 1 s behind", DateTime::Encode(2026, 12, 17, 6, 59, 59), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerAt(c.server);
        ui::Messages().ClearLog();
        bool shown = false;
        // Only a case expected to show the form gets a scripted answer; in a refused case shown
        // must stay false and the one logged message is the warning.
        if (c.shown) {
            user.OnModal("F_ListaTeste", [&](ui::TForm& form) {
                shown = true;
                form.SetModalResult(ui::mrOk);
            });
        }
        vornu::host::OpenFormForCall(F_ListaTeste, true);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ui::Messages().Log().size(), c.shown ? 0u : 1u);
        EXPECT_TRUE(F_ListaTeste.isNull()) << "the variable must not name the freed form";
    }
}

TEST_P(OpenFormForCallTest, NonModalTwiceKeepsBothAndTheVariableNamesTheNewest)
{
    ServerAt(local);
    vornu::host::OpenFormForCall(F_ListaTeste, false);
    // Taken before the second call, which points the variable at the new form; without this copy
    // the first could no longer be checked.
    QPointer<TF_ListaTeste> first = F_ListaTeste;
    vornu::host::OpenFormForCall(F_ListaTeste, false);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(F_ListaTeste.isNull());
    EXPECT_NE(first, F_ListaTeste);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(F_ListaTeste->isVisible());
    EXPECT_EQ(vornu::host::OpenNonModalForms(), 2u);
}

TEST_P(OpenFormForCallTest, AFailedServerClockQueryFreesTheForm)
{
    // Detaching and renaming make the lookup by name fail, so the error comes before any clocks
    // are compared, and in both modes.
    database.Detach();
    database.SetDatabaseName("Outra_Base");   // no component answers to "Data_Base" now
    for (const bool modal : {true, false}) {
        EXPECT_THROW(vornu::host::OpenFormForCall(F_ListaTeste, modal), vornu::VornuError);
        EXPECT_TRUE(F_ListaTeste.isNull());
        // A form whose opening failed must not be counted as an open non-modal form, or the unload
        // would deal with it again.
        EXPECT_EQ(vornu::host::OpenNonModalForms(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenFormForCallTest, vornu::test::BothEngines(), vornu::test::EngineName);
