// Forms, the application object and the keyboard, driven headless through the scripted user.
#include "DemoForm.h"
#include "FormsFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using FormsTest = FormsFixture;

// Drives forms, buttons, menus and message boxes with direct calls and synthetic keys or clicks,
// then checks focus, modal results and the order of events. A modal test queues its script first;
// ShowModal runs it while the form is open and returns the result it left. Handlers and scripts
// record into captured locals, so those locals must live as long as the handler can still be
// called. The plain modal-loop test works without a scripted user and posts its clicks to the real
// event loop instead.
TEST_F(FormsTest, ComponentsAreOwnedInCreationOrderAndFoundByName) {
    TF_Demo* f = nullptr;
    Application().CreateForm(f);
    std::vector<QString> names;
    for (QObject* c : f->Components()) names.push_back(c->objectName());
    EXPECT_THAT(names, ElementsAre("ToolBar1", "B_OK", "B_Sair", "Edt_Nome", "Edt_Cidade", "Memo_Obs", "PopupMenu3",
                                   "Sair1"));
    // The lookup ignores case, so "b_sair" finds B_Sair. A name that is not there gives null, not
    // an exception.
    EXPECT_EQ(f->FindComponent("b_sair"), f->B_Sair);
    EXPECT_EQ(f->FindComponent("Nada"), nullptr);
    // CreateForm made the application the owner, so the form can be found there by its object
    // name.
    EXPECT_EQ(Application().FindComponent("F_Demo"), f);

    // The exact class name: a class derived from the speed button answers with its own name.
    struct TBotaoProprio : TSpeedButton {
        // The constructor registers the name; the base constructor has already run, so this later
        // name is the one that stays.
        explicit TBotaoProprio(QWidget* p) : TSpeedButton(p) { SetClassName(this, "TBotaoProprio"); }
    };
    auto* own = f->Make<TBotaoProprio>(f->ToolBar1, "B_Proprio");
    EXPECT_EQ(ClassName(f->B_OK), "TSpeedButton");
    EXPECT_EQ(ClassName(own), "TBotaoProprio");
    EXPECT_EQ(ClassName(f->Sair1), "TMenuItem");
    // The demo form answers "TForm", not "TF_Demo", so this name does not tell one form class from
    // another.
    EXPECT_EQ(ClassName(f), "TForm");

    SetTag(f->B_OK, 7);
    EXPECT_EQ(Tag(f->B_OK), 7);
    EXPECT_EQ(Tag(f->B_Sair), 0);

    // QPointer turns null when its object is destroyed, which lets the test look after Free
    // without touching freed memory.
    QPointer<TSpeedButton> button(f->B_OK);
    QPointer<TMenuItem> item(f->Sair1);
    // Free destroys at once: the pointers are null with no ProcessMessages in between, unlike the
    // caFree close action and Release.
    f->Free();
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(Application().FindComponent("F_Demo"), nullptr);
}

TEST_F(FormsTest, ModalShowEndsWithTheResultTheScriptChose) {
    struct Case {
        const char* what;
        std::function<void(TF_Demo&)> script;
        int expected;
    };
    // Each row ends the modal show by a different route: two buttons, a key that reaches the exit
    // menu item, and a result set with no button at all.
    const std::vector<Case> cases = {
        {"OK button", [](TF_Demo& f) { f.B_OK->Click(); }, mrOk},
        {"exit button", [](TF_Demo& f) { f.B_Sair->Click(); }, mrCancel},
        {"Esc through the form's menu",
         [](TF_Demo& f) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); (void)f; }, mrCancel},
        {"result set directly", [](TF_Demo& f) { f.SetModalResult(mrYes); }, mrYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* f = NewForm<TF_Demo>(nullptr);
        // Capturing the loop's case by reference works because the script runs inside the
        // ShowModal call of the same pass.
        user.OnModal("F_Demo", [&](TForm& form) {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), static_cast<TF_Demo&>(form).Edt_Nome);
            c.script(static_cast<TF_Demo&>(form));
        });
        EXPECT_EQ(f->ShowModal(), c.expected);
        // The end of a modal show hides the form but keeps it alive, so the caller still has to
        // free it.
        EXPECT_FALSE(f->isVisible());
        f->Free();
    }
}

TEST_F(FormsTest, CloseActionNoneKeepsTheModalFormOpen) {
    auto* f = NewForm<TF_Demo>(nullptr);
    int closeAsked = 0;
    bool allow = false;
    // Runs once per attempt to close. The OK click is refused and counts 1; Esc comes after allow
    // is set and counts 2.
    f->OnClose = [&](QObject*, TCloseAction& a) {
        ++closeAsked;
        if (!allow) a = TCloseAction::caNone;
    };
    user.OnModal([&](TForm& form) {
        auto& d = static_cast<TF_Demo&>(form);
        d.B_OK->Click();
        // A refused close puts the result back to mrNone. If mrOk stayed, the modal show would
        // take it as finished.
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_TRUE(d.isVisible());
        allow = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // The result comes from the accepted attempt; the refused mrOk leaves no trace.
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(closeAsked, 2);
    f->Free();
}

TEST_F(FormsTest, NonModalCloseHidesAndCloseActionFreeReleases) {
    auto* f = NewForm<TF_Demo>(nullptr);
    int destroyed = 0;
    f->OnDestroy = [&](QObject*) { ++destroyed; };
    f->Show();
    EXPECT_TRUE(f->isVisible());
    // With no OnClose handler, closing a non-modal form just hides it, so the same object can be
    // shown again below.
    f->B_Sair->Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(destroyed, 0);

    // The raw pointer f dangles once the release is carried out, so the later checks go through
    // this one.
    QPointer<TF_Demo> p(f);
    f->OnClose = [](QObject*, TCloseAction& a) { a = TCloseAction::caFree; };
    f->Show();
    f->Close();
    EXPECT_FALSE(p.isNull());   // released, not yet freed
    // caFree defers the deletion to the event queue, so a form can close itself from its own
    // handler. Until messages are processed the object still exists.
    Application().ProcessMessages();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FormsTest, ActivateRunsAgainWhenAModalFormOverItCloses) {
    auto* main = NewForm<TF_Demo>(nullptr);
    int activations = 0;
    main->OnActivate = [&](QObject*) { ++activations; };
    main->Show();
    EXPECT_EQ(activations, 1);
    auto* dialog = NewForm<TF_Demo>(main);
    // Both forms are TF_Demo and would share one object name. The new name lets the script be
    // matched to the dialog alone.
    dialog->setObjectName("F_Dialogo");
    user.OnModal("F_Dialogo", [](TForm& f) { f.SetModalResult(mrOk); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The first Show counted 1, and getting the activation back when the dialog ended makes it 2.
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(Application().ActiveForm(), main);
    QPointer<TF_Demo> d(dialog);
    main->Free();   // owned forms go with their owner
    EXPECT_TRUE(d.isNull());
}

TEST_F(FormsTest, AModalFormWithoutAScriptIsAFaultAndDoesNotHang) {
    TScriptedUser local;   // the newest scripted user is the one asked; its record is its own
    auto* f = NewForm<TF_Demo>(nullptr);
    // With no script to run, the show records a fault and returns mrCancel instead of waiting for
    // input that cannot come.
    EXPECT_EQ(f->ShowModal(), mrCancel);
    ASSERT_EQ(local.Faults().size(), 1u);
    local.OnModal([](TForm&) {});   // a script that leaves the form open
    f->OnClose = [](QObject*, TCloseAction& a) { a = TCloseAction::caNone; };   // and a form that refuses
    // The script sets no result and OnClose refuses to close, yet the show must still end. It adds
    // a second fault and returns mrCancel over the form's refusal.
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(local.Faults().size(), 2u);
    // The script counts as used although it left the form open.
    EXPECT_EQ(local.PendingScripts(), 0u);
    f->Free();
}

TEST_F(FormsTest, QueuedScriptsAndAnswersComeBeforeTheUsersStandingOnes) {
    TScriptedUser local;
    std::vector<std::string> seen;
    // A queued script serves one show, while the standing one below serves as many as follow.
    // Three shows therefore give queued, other, other.
    local.OnModal([&](TForm& f) { seen.push_back("queued"); f.SetModalResult(mrOk); });
    local.OnOtherModal([&](TForm& f) { seen.push_back("other"); f.SetModalResult(mrYes); });
    // The same order holds for questions: the queued mrNo answers the first, and the standing
    // mrYes answers the second.
    local.Answer(mrNo);
    local.AnswerOtherQuestions(mrYes);
    auto* f = NewForm<TF_Demo>(nullptr);
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->ShowModal(), mrYes);
    EXPECT_EQ(f->ShowModal(), mrYes);
    EXPECT_EQ(MessageDlg(QStringLiteral("Primeira?"), TMsgDlgType::mtConfirmation, TMsgButtons::YesNo), mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Segunda?"), TMsgDlgType::mtConfirmation, TMsgButtons::YesNoCancel), mrYes);
    EXPECT_EQ(seen, (std::vector<std::string>{"queued", "other", "other"}));
    EXPECT_TRUE(local.Faults().empty());
    f->Free();
}

TEST_F(FormsTest, ExceptionBoundaryRoutesErrorsToTheHandlerAndDropsTheSilentAbort) {
    auto* f = NewForm<TF_Demo>(nullptr);
    std::vector<std::string> seen;
    QObject* sender = nullptr;
    // The sender is the control whose handler threw, here B_OK, not the form.
    Application().OnException = [&](QObject* s, const std::exception& e) {
        sender = s;
        seen.push_back(e.what());
    };
    f->B_OK->OnClick = [](QObject*) { throw DatabaseError("ORA-00001: unique constraint violated", 1); };
    f->B_OK->Click();
    // Abort also unwinds the handler by an exception, but the boundary drops it: seen keeps its
    // single entry and sender still points to B_OK.
    f->B_Sair->OnClick = [](QObject*) { Abort(); };
    f->B_Sair->Click();
    EXPECT_THAT(seen, ElementsAre("ORA-00001: unique constraint violated"));
    EXPECT_EQ(sender, f->B_OK);
    EXPECT_THAT(Messages().Log(), IsEmpty());

    // Without a handler, the standard error box shows the message.
    Application().OnException = nullptr;
    // B_OK still has its throwing handler from above, so each further click raises the same error
    // and only the routing changes.
    f->B_OK->Click();
    ASSERT_EQ(Messages().Log().size(), 1u);
    EXPECT_EQ(Messages().Log()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(Messages().Log()[0].text, "ORA-00001: unique constraint violated");

    // A handler that fails itself: its failure is shown instead, and nothing escapes.
    Application().OnException = [](QObject*, const std::exception&) { throw GeneralError("sem conexão"); };
    f->B_OK->Click();
    // The log holds the earlier box plus this one. The second entry carries the handler's own
    // message, not the database error that started it.
    ASSERT_EQ(Messages().Log().size(), 2u);
    EXPECT_EQ(Messages().Log()[1].text, "sem conexão");

    // The modal loop goes on after a handler failed.
    Application().OnException = [&](QObject*, const std::exception& e) { seen.push_back(e.what()); };
    user.OnModal([](TForm& form) {
        auto& d = static_cast<TF_Demo&>(form);
        d.B_OK->Click();   // raises, the form stays
        EXPECT_TRUE(d.isVisible());
        d.SetModalResult(mrOk);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    // One entry from the first click and one from the click inside the modal show. The clicks in
    // between had no handler or a failing one, and recorded nothing here.
    EXPECT_EQ(seen.size(), 2u);
    f->Free();
}

TEST_F(FormsTest, EnterMovesToTheNextControlAndIsALineBreakInAMemo) {
    auto* f = NewForm<TF_Demo>(nullptr);
    f->Show();
    // The keys below are sent to named controls, so the starting focus is settled first; otherwise
    // a later focus check would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), f->Edt_Nome);
    QTest::keyClicks(f->Edt_Nome, "Ana");
    // Enter is used up by the move and leaves no character behind, so the text stays "Ana".
    QTest::keyClick(f->Edt_Nome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->Edt_Cidade);
    EXPECT_EQ(f->Edt_Nome->Text(), "Ana");
    QTest::keyClick(f->Edt_Cidade, Qt::Key_Enter);   // the keypad's Enter too
    EXPECT_EQ(QApplication::focusWidget(), f->Memo_Obs);
    QTest::keyClicks(f->Memo_Obs, "a");
    // The memo keeps Enter for itself: "a", Enter, "b" gives "a\nb" and the focus stays.
    QTest::keyClick(f->Memo_Obs, Qt::Key_Return);
    QTest::keyClicks(f->Memo_Obs, "b");
    EXPECT_EQ(QApplication::focusWidget(), f->Memo_Obs);
    EXPECT_EQ(f->Memo_Obs->Text(), "a\nb");
    f->Free();
}

TEST_F(FormsTest, ControlMenuWinsOverTheFormMenuAndComesBeforeKeyDown) {
    auto* f = NewForm<TF_Demo>(nullptr);
    std::vector<std::string> order;
    auto* own = f->Make<TPopupMenu>(f, "PopupMenu2");
    // The arguments are the object name, the caption and the shortcut text.
    auto* localizar = own->Add("Localizar1", "Localizar", "Enter");
    localizar->OnClick = [&](QObject*) { order.push_back("Localizar1"); };
    f->Edt_Nome->SetPopupMenu(own);
    f->Edt_Nome->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        order.push_back("KeyDown " + std::to_string(key));
    };
    // Replaces the demo form's own exit action, so Esc is recorded and the form stays open for the
    // keys that follow.
    f->Sair1->OnClick = [&](QObject*) { order.push_back("Sair1"); };
    f->Show();
    QTest::keyClick(f->Edt_Nome, Qt::Key_Return);   // the edit's own menu takes Enter
    QTest::keyClick(f->Edt_Nome, Qt::Key_Escape);   // the form's menu takes Esc
    QTest::keyClick(f->Edt_Nome, Qt::Key_F3);       // no menu has F3: the key-down handler sees it
    // Three keys give three entries, so a key taken by a menu does not reach KeyDown as well. The
    // order is the control's menu, the form's menu, then the handler.
    EXPECT_THAT(order, ElementsAre("Localizar1", "Sair1", "KeyDown " + std::to_string(Qt::Key_F3)));
    EXPECT_EQ(QApplication::focusWidget(), f->Edt_Nome);

    localizar->SetEnabled(false);   // a disabled item does not take its key: Enter moves on
    // With no enabled item for Enter, the key falls through the menus and does its usual work of
    // moving the focus.
    QTest::keyClick(f->Edt_Nome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->Edt_Cidade);
    f->Free();
}

TEST_F(FormsTest, KeyPreviewSeesKeysFirstAndMayReplaceThem) {
    auto* f = NewForm<TF_Demo>(nullptr);
    std::vector<std::string> order;
    // The key is passed by reference, so the edit receives what the form left in it. Typing "axb":
    // 'a' becomes 'A' here, 'x' is set to 0 by the edit's handler and dropped, and 'b' passes
    // unchanged, giving "Ab".
    f->OnKeyPress = [&](QObject* s, char16_t& k) {
        order.push_back(s == f ? "form" : "?");
        if (k == 'a') k = 'A';
    };
    f->Edt_Nome->OnKeyPress = [&](QObject* s, char16_t& k) {
        order.push_back(s == f->Edt_Nome ? "edit" : "?");
        if (k == 'x') k = 0;
    };
    f->Show();
    QTest::keyClicks(f->Edt_Nome, "axb");
    EXPECT_EQ(f->Edt_Nome->Text(), "Ab");
    // Two entries per key, form first. The dropped 'x' is among them, since it is cancelled only
    // in the second handler.
    EXPECT_THAT(order, ElementsAre("form", "edit", "form", "edit", "form", "edit"));
    // Without the preview, 'a' skips the form's handler and stays lower case, so "Ab" becomes
    // "Aba".
    f->KeyPreview = false;
    order.clear();
    QTest::keyClicks(f->Edt_Nome, "a");
    EXPECT_THAT(order, ElementsAre("edit"));
    EXPECT_EQ(f->Edt_Nome->Text(), "Aba");
    f->Free();
}

TEST_F(FormsTest, ClearingTheActiveControlRunsItsExitAndAFailingExitKeepsTheFocus) {
    auto* f = NewForm<TF_Demo>(nullptr);
    int exits = 0;
    bool fail = true;
    // Swallows the error the exit raises below; with no handler set, the standard error box would
    // be shown.
    Application().OnException = [](QObject*, const std::exception&) {};
    f->Edt_Nome->OnExit = [&](QObject*) {
        ++exits;
        if (fail) throw GeneralError("Código inválido");
    };
    f->Show();
    // Moving away runs the exit, which throws, and the focus goes back to Edt_Nome. The exit
    // counts once: returning the focus does not run it again.
    f->Edt_Cidade->setFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(QApplication::focusWidget(), f->Edt_Nome);
    fail = false;
    // Clearing the active control counts as leaving it, so the exit runs a second time. It now
    // succeeds, and no widget is left with the focus.
    f->SetActiveControl(nullptr);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    // Detach, call directly, re-attach: the handler property is a plain value.
    auto saved = f->Edt_Nome->OnExit;
    f->Edt_Nome->OnExit = nullptr;
    // Enters and leaves the edit with the handler detached, so the count stays at 2; the direct
    // call through the saved copy then makes it 3.
    f->SetActiveControl(f->Edt_Nome);
    f->SetActiveControl(nullptr);
    EXPECT_EQ(exits, 2);
    saved(f->Edt_Nome);
    f->Edt_Nome->OnExit = saved;
    EXPECT_EQ(exits, 3);
    f->Free();
}

TEST_F(FormsTest, ClickFromCodeRunsADisabledButtonsHandlerButTheMouseCannot) {
    auto* f = NewForm<TF_Demo>(nullptr);
    int clicks = 0;
    f->B_OK->OnClick = [&](QObject*) { ++clicks; };
    f->B_OK->SetEnabled(false);
    f->Show();
    // A synthetic click goes through normal event delivery, where a disabled button ignores it.
    // Click() below calls the handler without looking at the enabled state.
    QTest::mouseClick(f->B_OK, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    f->B_OK->Click();
    EXPECT_EQ(clicks, 1);
    f->B_OK->SetEnabled(true);
    QTest::mouseClick(f->B_OK, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    // The caption's accelerator clicks the button at once.
    QTest::keyClick(f->Edt_Nome, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks, 3);
    // A disabled menu item does not run from code either, as on the original platform.
    f->Sair1->SetEnabled(false);
    f->Sair1->Click();
    // Sair1 would have closed the form, so a form still visible shows that its handler did not
    // run.
    EXPECT_TRUE(f->isVisible());
    f->Free();
}

TEST_F(FormsTest, BusyCursorIsRestoredOnEveryPath) {
    EXPECT_EQ(TScreen::Cursor(), TCursor::crDefault);
    try {
        // The guard sets the busy cursor and its destructor puts the old one back. Stack unwinding
        // runs that destructor before the catch block is entered.
        TCursorGuard busy(TCursor::crSQLWait);
        EXPECT_EQ(TScreen::Cursor(), TCursor::crSQLWait);
        throw DatabaseError("falhou");
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(TScreen::Cursor(), TCursor::crDefault);
    // Qt keeps override cursors on a stack. Null means the busy cursor was removed, not covered by
    // a default one pushed on top.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FormsTest, FormFactoryStoresTheFormAndRunsItsCreationHandlerOnce) {
    struct TF_Criada : TForm {
        // The factory passes the owner first and its extra arguments after it.
        explicit TF_Criada(QObject* o, int* created) : TForm(o) {
            setObjectName("F_Criada");
            // Set in the constructor and run afterwards by the factory, so the handler sees a
            // fully built form.
            OnCreate = [created](QObject*) { ++*created; };
        }
    };
    int created = 0;
    QPointer<TF_Criada> var;
    Application().CreateForm(var, &created);
    ASSERT_FALSE(var.isNull());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(var->Owner(), &Application());
    // Release defers the deletion, so the variable turns null only after messages are processed.
    // Being a QPointer, it needs no manual reset.
    Application().Release(var);
    Application().ProcessMessages();
    EXPECT_TRUE(var.isNull());
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

TEST_F(FormsTest, KeysOfAWindowOverTheFormAreNotTheForms) {
    auto* f = NewForm<TF_Demo>(nullptr);
    int sair = 0;
    f->Sair1->OnClick = [&](QObject*) { ++sair; };
    f->Show();
    // A plain window owned by the form (a message box, a drop-down list) keeps its Esc.
    auto* box = new QWidget(f, Qt::Dialog);   // freed with the form
    auto* edit = new QLineEdit(box);
    box->show();
    // Qt gives keyboard focus only within the active window, so the box is activated before its
    // edit asks for the focus.
    QApplication::setActiveWindow(box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(sair, 0);
    box->hide();
    QApplication::setActiveWindow(f);
    f->Edt_Nome->setFocus();
    // The same key with the form's own edit focused now reaches Sair1, which shows that the zero
    // above came from the window and not from a dead shortcut.
    QTest::keyClick(f->Edt_Nome, Qt::Key_Escape);
    EXPECT_EQ(sair, 1);
    f->Free();
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

// Without a scripted user the modal show runs a real event loop; a queued click ends it (no timer).
TEST(ModalLoop, RunsTheEventLoopUntilAResultIsSet) {
    // A registered scripted user would answer the modal show itself, and the real loop would not
    // be tested.
    ASSERT_EQ(Application().ScriptedUser(), nullptr);
    auto* f = NewForm<TF_Demo>(nullptr);
    int activations = 0;
    f->OnActivate = [&](QObject*) { ++activations; };
    // Posted before the show and delivered once its loop runs. A direct click here would come
    // before the form is open, and with nothing posted the loop would have no end.
    QMetaObject::invokeMethod(f, [f] { f->B_OK->Click(); }, Qt::QueuedConnection);
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(f->isVisible());
    // A close action of "free" releases the form once the show is over.
    QPointer<TF_Demo> p(f);
    f->OnClose = [](QObject*, TCloseAction& a) { a = TCloseAction::caFree; };
    QMetaObject::invokeMethod(f, [f] { f->Close(); }, Qt::QueuedConnection);
    // Close sets no result of its own choosing, so the show reports mrCancel. The form must
    // outlive this call, because the show still works with it after the close.
    EXPECT_EQ(f->ShowModal(), mrCancel);
    Application().ProcessMessages();
    EXPECT_TRUE(p.isNull());
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

TEST(ShortCuts, TheSystemsKeyNamesAreRead) {
    // Names are mapped to Qt keys, with two spellings to watch: "Enter" is Key_Return and "Ins" is
    // Key_Insert.
    const struct {
        const char* text;
        QKeyCombination key;
    } cases[] = {
        {"Esc", QKeyCombination(Qt::Key_Escape)},
        {"Ins", QKeyCombination(Qt::Key_Insert)},
        {"Ctrl+S", QKeyCombination(Qt::ControlModifier, Qt::Key_S)},
        {"Ctrl+Del", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)},
        {"Alt+Enter", QKeyCombination(Qt::AltModifier, Qt::Key_Return)},
        {"Ctrl+F", QKeyCombination(Qt::ControlModifier, Qt::Key_F)},
        {"Ctrl+P", QKeyCombination(Qt::ControlModifier, Qt::Key_P)},
        {"Alt+F4", QKeyCombination(Qt::AltModifier, Qt::Key_F4)},
        {"F3", QKeyCombination(Qt::Key_F3)},
        {"Enter", QKeyCombination(Qt::Key_Return)},
        {"Ctrl+G", QKeyCombination(Qt::ControlModifier, Qt::Key_G)},
        {"Ctrl+Z", QKeyCombination(Qt::ControlModifier, Qt::Key_Z)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCut(c.text), c.key);
        // Checks that the way back gives some text, not that it gives the same spelling.
        EXPECT_FALSE(ShortCutToText(ShortCut(c.text)).isEmpty());
    }
    // The keypad's Enter is Enter; the keypad flag does not count.
    EXPECT_EQ(KeyCombination(Qt::Key_Enter, Qt::KeypadModifier | Qt::AltModifier),
              QKeyCombination(Qt::AltModifier, Qt::Key_Return));
}

TEST_F(FormsTest, MenuShortcutsWithModifiersPressTheirButtons) {
    auto* f = NewForm<TF_Demo>(nullptr);
    // These items join the form's own menu, so their shortcuts work while an edit has the focus.
    auto* novo = f->PopupMenu3->Add("Novo1", "&Novo", "Ins");
    auto* grava = f->PopupMenu3->Add("Grava1", "&Grava", "Ctrl+S");
    auto* altera = f->PopupMenu3->Add("Altera1", "&Altera", "Alt+Enter");
    std::vector<std::string> pressed;
    novo->OnClick = [&](QObject*) { pressed.push_back("Novo1"); };
    grava->OnClick = [&](QObject*) { pressed.push_back("Grava1"); };
    altera->OnClick = [&](QObject*) { pressed.push_back("Altera1"); };
    f->Show();
    QTest::keyClick(f->Edt_Nome, Qt::Key_Insert);
    QTest::keyClick(f->Edt_Nome, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(f->Edt_Nome, Qt::Key_Return, Qt::AltModifier);
    // Without Ctrl the letter does not match "Ctrl+S". It goes into the edit, and since the
    // earlier combinations typed nothing, the text is exactly "s".
    QTest::keyClick(f->Edt_Nome, Qt::Key_S);   // a plain letter is typed
    EXPECT_THAT(pressed, ElementsAre("Novo1", "Grava1", "Altera1"));
    EXPECT_EQ(f->Edt_Nome->Text(), "s");
    EXPECT_EQ(QApplication::focusWidget(), f->Edt_Nome);   // Alt+Enter did not move on
    f->Free();
}

} // namespace
} // namespace vornu::test
