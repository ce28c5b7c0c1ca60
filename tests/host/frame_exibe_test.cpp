// ExibeFormulario with a test form: the clock rule in modal mode, non-modal shows, and what happens to the
// form on every path.
#include "host/ExibeFormulario.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <QPointer>
#include <gtest/gtest.h>

using vornu::DateTime;
using vornu::host::ExibeFormulario;
namespace ui = vornu::ui;

namespace {

// Stands in for the receiving-order list: a form named like it, counting its shows.
class TestListForm : public ui::TForm {
public:
    explicit TestListForm(QObject* owner) : TForm(owner) { setObjectName("F_OrdemRecebimento"); }
};

TestListForm* NewListForm()
{
    return ui::NewForm<TestListForm>(nullptr);
}

const DateTime local = DateTime::Encode(2026, 12, 17, 10, 0, 0);

vornu::host::ClockReader At(DateTime t)
{
    return [t] { return t; };
}

class ExibeFormularioTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Messages().ClearLog(); }
    void TearDown() override { EXPECT_TRUE(user.Faults().empty()) << user.Faults().front(); }
    ui::TScriptedUser user;
};

} // namespace

TEST_F(ExibeFormularioTest, ModalShowsTheFormWithinThreeHoursAndFreesItAfterwards)
{
    for (const DateTime server : {local, DateTime::Encode(2026, 12, 17, 13, 0, 0), DateTime::Encode(2026, 12, 17, 7, 0, 0)}) {
        QPointer<TestListForm> form = NewListForm();
        bool shown = false;
        user.OnModal("F_OrdemRecebimento", [&](ui::TForm& f) {
            shown = f.isVisible();
            f.SetModalResult(ui::mrOk);
        });
        ExibeFormulario(form, true, At(server), At(local));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(form.isNull()) << "the modal form is freed when the call returns";
        EXPECT_TRUE(ui::Messages().Log().empty());
    }
}

TEST_F(ExibeFormularioTest, ModalWarnsAndDoesNotShowBeyondThreeHours)
{
    for (const DateTime server : {DateTime::Encode(2026, 12, 17, 13, 0, 1), DateTime::Encode(2026, 12, 17, 6, 59, 59)}) {
        ui::Messages().ClearLog();
        QPointer<TestListForm> form = NewListForm();
        ExibeFormulario(form, true, At(server), At(local));   // returns normally
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(user.ModalForms().empty());
        ASSERT_EQ(ui::Messages().Log().size(), 1u);
        const ui::TMessageLogEntry& box = ui::Messages().Log().front();
        EXPECT_EQ(box.text, QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_EQ(box.type, ui::TMsgDlgType::mtWarning);
        EXPECT_EQ(box.buttons, ui::TMsgButtons::OK);
    }
}

TEST_F(ExibeFormularioTest, NonModalShowsAndKeepsEachForm)
{
    // The server clock is read in this mode too, but its difference does not matter here.
    int serverReads = 0;
    auto server = [&] {
        ++serverReads;
        return local + 1.0;
    };
    QPointer<TestListForm> first = NewListForm();
    ExibeFormulario(first, false, server, At(local));
    QPointer<TestListForm> second = NewListForm();
    ExibeFormulario(second, false, server, At(local));

    EXPECT_EQ(serverReads, 2);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_TRUE(ui::Messages().Log().empty());

    // Closing a non-modal form only hides it.
    first->Close();
    ui::Application().ProcessMessages();
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());

    // The unload frees what is left; a form freed by other means is not freed twice.
    EXPECT_EQ(vornu::host::OpenNonModalForms(), 2u);
    second->Free();
    EXPECT_EQ(vornu::host::OpenNonModalForms(), 1u);
    vornu::host::FreeNonModalForms();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(vornu::host::OpenNonModalForms(), 0u);
}

TEST_F(ExibeFormularioTest, AFailedServerClockFreesTheFormAndPropagates)
{
    for (const bool modal : {true, false}) {
        QPointer<TestListForm> form = NewListForm();
        auto failing = []() -> DateTime { throw vornu::DatabaseError("ORA-03113: end-of-file on communication channel"); };
        EXPECT_THROW(ExibeFormulario(form, modal, failing, At(local)), vornu::DatabaseError);
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(user.ModalForms().empty());
    }
}
