// What showing a form does to its window and its first control: the position setting places a normal
// window and leaves a maximised one maximised; the control that has the focus when the form opens gets its
// entry, while switching between windows is no entry or exit.
#include "DemoForm.h"
#include "FormsFixture.h"

#include "platform/ui/ScriptedUser.h"

#include <QApplication>
#include <QScreen>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FormShowTest : public FormsFixture {
protected:
    // Records every entry and exit of the demo form's edits.
    void Watch(TF_Demo& f) {
        for (TEdit* e : {f.Edt_Nome, f.Edt_Cidade}) {
            e->OnEnter = [this, e](QObject*) { events.push_back("enter " + e->objectName().toStdString()); };
            e->OnExit = [this, e](QObject*) { events.push_back("exit " + e->objectName().toStdString()); };
        }
    }
    std::vector<std::string> events;
};

TEST_F(FormShowTest, PositionPlacesANormalWindowAndAMaximisedOneStaysMaximised) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto* owner = NewForm<TF_Demo>(nullptr);
    owner->SetPosition(TPosition::poDesigned);
    owner->setGeometry(40, 30, 600, 400);
    owner->Show();
    const QRect ownerArea = owner->geometry();
    struct Case {
        const char* what;
        TPosition position;
        TWindowState state;
        bool owned;
        QPoint centre;   // where a normal window's centre goes (unused for poDesigned and when maximised)
    };
    const Case cases[] = {
        {"centred on the screen", TPosition::poScreenCenter, TWindowState::wsNormal, false, screen.center()},
        {"centred on its owner", TPosition::poOwnerFormCenter, TWindowState::wsNormal, true, ownerArea.center()},
        {"as designed", TPosition::poDesigned, TWindowState::wsNormal, false, {}},
        {"maximised, centred on the screen", TPosition::poScreenCenter, TWindowState::wsMaximized, false, {}},
        {"maximised, centred on its owner", TPosition::poOwnerFormCenter, TWindowState::wsMaximized, true, {}},
        {"maximised, as designed", TPosition::poDesigned, TWindowState::wsMaximized, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* f = NewForm<TF_Demo>(c.owned ? static_cast<QObject*>(owner) : nullptr);
        f->SetPosition(c.position);
        f->move(5, 7);
        f->SetWindowState(c.state);
        f->Show();
        EXPECT_EQ(f->WindowState(), c.state);
        // The window's frame may add a few pixels around the form.
        auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 8; };
        if (c.state == TWindowState::wsMaximized) {
            EXPECT_TRUE(f->isMaximized());
            // Restored, it takes the bounds its position setting gave it.
            f->SetWindowState(TWindowState::wsNormal);
            if (c.position == TPosition::poDesigned) EXPECT_EQ(f->pos(), QPoint(5, 7));
            else EXPECT_PRED2(near, f->geometry().center(), c.owned ? ownerArea.center() : screen.center());
        } else if (c.position == TPosition::poDesigned) {
            EXPECT_EQ(f->pos(), QPoint(5, 7));
        } else {
            EXPECT_PRED2(near, f->geometry().center(), c.centre);
        }
        f->Free();
    }
    owner->Free();
}

TEST_F(FormShowTest, TheFirstControlIsEnteredWhenTheFormOpens) {
    struct Case {
        const char* what;
        std::function<void(TF_Demo&)> arrange;   // before the show
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the control set in the constructor", [](TF_Demo&) {}, {"enter Edt_Nome"}},
        {"another control chosen before the show", [](TF_Demo& f) { f.SetActiveControl(f.Edt_Cidade); },
         {"enter Edt_Cidade"}},
        {"no control chosen: the first in tab order",
         [](TF_Demo& f) { f.Edt_Nome->clearFocus(); },
         {"enter Edt_Nome"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* f = NewForm<TF_Demo>(nullptr);
        Watch(*f);
        c.arrange(*f);
        events.clear();
        f->Show();
        EXPECT_THAT(events, ::testing::ElementsAreArray(c.expected));
        f->Free();
    }
}

TEST_F(FormShowTest, AModalFormsFirstControlIsEnteredBeforeTheUserActsAndOnEveryShow) {
    auto* f = NewForm<TF_Demo>(nullptr);
    Watch(*f);
    auto script = [&](TForm& form) {
        events.push_back("user");
        static_cast<TF_Demo&>(form).B_OK->Click();
    };
    user.OnModal("F_Demo", script);
    user.OnModal("F_Demo", script);
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_THAT(events, ElementsAre("enter Edt_Nome", "user"));
    // Shown again, the form opens anew: its remembered control is entered again.
    events.clear();
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_THAT(events, ElementsAre("enter Edt_Nome", "user"));
    f->Free();
}

TEST_F(FormShowTest, SwitchingWindowsIsNoEntryOrExit) {
    auto* f = NewForm<TF_Demo>(nullptr);
    Watch(*f);
    f->Show();
    ASSERT_THAT(events, ElementsAre("enter Edt_Nome"));
    events.clear();
    // Another window takes the keyboard and gives it back.
    auto* other = NewForm<TF_Demo>(nullptr);
    other->Show();
    ASSERT_EQ(QApplication::focusWidget(), other->Edt_Nome);
    other->Free();
    f->activateWindow();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(QApplication::focusWidget(), f->Edt_Nome);
    EXPECT_THAT(events, IsEmpty());
    // A real move of the focus is an exit and an entry.
    f->Edt_Cidade->setFocus(Qt::TabFocusReason);
    EXPECT_THAT(events, ElementsAre("exit Edt_Nome", "enter Edt_Cidade"));
    f->Free();
}

} // namespace
} // namespace vornu::test
