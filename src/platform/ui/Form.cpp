/*
 * Carries a form through creation, showing, closing and destruction, and moves the keyboard focus
 * between its controls. A close request, whether from code, the window system or an assigned modal
 * result, asks CloseQuery first and DoClose second, and the resulting action decides what happens.
 * While a form is modal, ShowModal waits in a nested event loop that SetModalResult or
 * ForceModalEnd ends through loop_. The flags created_, placed_, closing_ and destroyed_ keep a
 * stage from running twice or re-entering itself. AfterConstruction has to follow the constructor,
 * since OnCreate is bound by the derived form.
 */
#include "platform/ui/Form.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUser.h"
#include "platform/ui/Translation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>

namespace vornu::ui {

TForm* FormOf(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (auto* f = dynamic_cast<const TForm*>(o)) return const_cast<TForm*>(f);
        // A child window (a form owned by another form) is its own form.
        if (auto* w = qobject_cast<const QWidget*>(o); w && w->isWindow() && !dynamic_cast<const TForm*>(o)) {
            // A window that is no form, such as a popup, belongs to the form its parent widget
            // lives in.
            if (auto* menuOwner = w->parentWidget()) return FormOf(menuOwner);
            return nullptr;
        }
    }
    return nullptr;
}

// A form as owner also becomes the Qt parent, which makes this one a child window that Qt deletes
// with it; another kind of owner is recorded in owner_ and leaves the form without a parent.
TForm::TForm(QObject* owner)
    : QWidget(dynamic_cast<TForm*>(owner), dynamic_cast<TForm*>(owner) ? Qt::Window : Qt::WindowFlags()),
      owner_(owner ? owner : &Application()) {
    SetClassName(this, "TForm");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    if (auto* o = dynamic_cast<TComponentOwner*>(owner_.data())) o->InsertComponent(this);
    Application().EnsureKeyRouter();
}

TForm::~TForm() {
    Application().FormGone(this);
    if (auto* o = dynamic_cast<TComponentOwner*>(owner_.data())) o->RemoveComponent(this);
}

void TForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    // Translations go in before OnCreate, so the handler finds the translated texts and can still
    // change them.
    for (QObject* c : Components())
        if (auto* t = qobject_cast<TsiLang*>(c)) t->Apply();
    // Errors of the creation handler are shown like any other and do not undo the creation.
    Fire(OnCreate, this);
}

void TForm::Own(QObject* component, const QString& name) {
    if (!name.isEmpty()) component->setObjectName(name);
    InsertComponent(component);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    border_ = style;
    Qt::WindowFlags f = windowFlags();
    // Both hints are cleared first, or going from bsNone to bsSingle would leave the form
    // frameless. bsSizeable and bsToolWindow end up with neither.
    f &= ~(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    if (style == TFormBorderStyle::bsNone) f |= Qt::FramelessWindowHint;
    if (style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsDialog) f |= Qt::MSWindowsFixedSizeDialogHint;
    // Qt hides a window whose flags change, so a form already on screen has to be shown again
    // afterwards.
    setWindowFlags(f);
}

void TForm::SetMaximizeBox(bool on) {
    maximizeBox_ = on;
    setWindowFlag(Qt::WindowMaximizeButtonHint, on);
}

void TForm::SetWindowState(TWindowState s) {
    switch (s) {
    case TWindowState::wsNormal: setWindowState(Qt::WindowNoState); break;
    case TWindowState::wsMinimized: setWindowState(Qt::WindowMinimized); break;
    case TWindowState::wsMaximized: setWindowState(Qt::WindowMaximized); break;
    }
}

TWindowState TForm::WindowState() const {
    // Qt can hold both flags at once; a maximised form that has been minimised is reported as
    // wsMaximized.
    if (windowState() & Qt::WindowMaximized) return TWindowState::wsMaximized;
    if (windowState() & Qt::WindowMinimized) return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

QWidget* TForm::ActiveControl() const { return focusWidget(); }

void TForm::SetActiveControl(QWidget* control) {
    if (control) {
        if (control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* current = focusWidget();
    if (!current) return;
    if (QApplication::focusWidget() == current) {
        current->clearFocus();   // the control's exit handling runs on the focus-out
        return;
    }
    // The window is not the active one: the control still finishes its exit, as it would on losing focus.
    if (TControlEvents* c = ControlOf(current)) {
        if (!c->HandleExit()) return;
    }
    if (entered_ == current) entered_ = nullptr;
    current->clearFocus();
}

void TForm::SelectNext(QWidget* from, bool forward) {
    if (!from) from = focusWidget();
    QWidget* start = from ? from : this;
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        // The focus chain is a ring, so coming back to the start means no other control qualifies.
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) return;
        // The ring also passes through the form itself and its child windows; isAncestorOf is
        // false across a window border.
        if (w == this || !isAncestorOf(w)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
        if (w->focusProxy()) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void TForm::Place() {
    if (placed_) return;
    placed_ = true;
    if (position_ == TPosition::poDesigned) return;
    QRect area;
    if (position_ == TPosition::poOwnerFormCenter && parentWidget()) area = parentWidget()->window()->geometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    if (!area.isValid()) return;
    const Qt::WindowStates state = windowState();
    const Qt::WindowStates filling = state & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!filling) {
        // On a 1920 by 1080 area at the origin the centre is (959, 539); a 400 by 300 form has its
        // own at (199, 149), so it moves to (760, 390).
        move(area.center() - rect().center());
        return;
    }
    // Moving a window makes it a normal one. A maximised form stays maximised: the position setting places
    // the bounds it takes when it is restored.
    setWindowState(state & ~filling);
    move(area.center() - rect().center());
    setWindowState(state);
}

void TForm::Show() {
    Place();
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Without a window system that activates synchronously (offscreen, tests), make the form the active
    // window now, so that its focused control has the keyboard focus when show returns.
    QApplication::setActiveWindow(this);
#else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
#endif
    Application().Activate(this);
    if (!focusWidget()) SelectNext(nullptr, true);
}

int TForm::ShowModal() {
    if (modal_ || isVisible()) throw GeneralError("Cannot make a visible window modal");
    QPointer<TForm> self(this);
    QPointer<TForm> previous = Application().ActiveForm();
    modal_ = true;
    // Reset before Show, because OnShow may already assign a result; without a scripted user the
    // loop is then skipped and that result is returned.
    modalResult_ = mrNone;
    modalAction_ = TCloseAction::caHide;
    setWindowModality(Qt::ApplicationModal);
    Show();
    if (TScriptedUser* user = Application().ScriptedUser()) {
        user->RunModal(*this);
    } else if (modalResult_ == mrNone && isVisible()) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        if (self) loop_ = nullptr;
    }
    // A handler run by the loop can delete the form; self then turns null, and the call returns
    // without touching members.
    if (!self) return mrCancel;
    hide();
    modal_ = false;
    setWindowModality(Qt::NonModal);
    const int result = modalResult_;
    if (previous && previous->isVisible()) {
        previous->activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        QApplication::setActiveWindow(previous);
#endif
        Application().Activate(previous);
    } else {
        Application().Activate(nullptr);
    }
    // caFree is the one action with a further effect here: caHide and caMinimize both end with the
    // hide above.
    if (modalAction_ == TCloseAction::caFree) Release();
    return result;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // Outside a modal show the value is just stored. While the close handlers run, an assignment
    // replaces modalResult_ without asking them again, and ShowModal returns that newer value if
    // the close goes through.
    if (!modal_ || result == mrNone || closing_) return;
    closing_ = true;
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) action = DoClose();
    closing_ = false;
    if (action == TCloseAction::caNone) {
        modalResult_ = mrNone;
        return;
    }
    modalAction_ = action;
    if (loop_) loop_->exit(result);
}

void TForm::ForceModalEnd(int result) {
    modalResult_ = result;
    if (loop_) loop_->exit(result);
}

bool TForm::CloseQuery() {
    if (!OnCloseQuery) return true;
    bool can = true;
    auto h = OnCloseQuery;
    if (!Guard(this, [&] { h(this, can); })) return false;
    return can;
}

TCloseAction TForm::DoClose() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        auto h = OnClose;
        // A close handler that fails keeps the form open, as a refusal would.
        if (!Guard(this, [&] { h(this, action); })) return TCloseAction::caNone;
    }
    return action;
}

void TForm::Close() {
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (closing_) return;
    closing_ = true;
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) action = DoClose();
    closing_ = false;
    switch (action) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: hide(); break;
    case TCloseAction::caFree: Release(); break;
    case TCloseAction::caMinimize: showMinimized(); break;
    }
}

void TForm::FreeOwnedForms() {
    // Freeing a form makes it unregister from this one, so the walk goes over a copy, newest
    // first.
    auto list = Components();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto* f = dynamic_cast<TForm*>(*it)) f->Free();
}

void TForm::RunDestroy() {
    // Both Free and a deferred delete come here; the flag lets OnDestroy run once, before the
    // destructor, while the derived form is still whole.
    if (destroyed_) return;
    destroyed_ = true;
    FreeOwnedForms();
    Fire(OnDestroy, this);
}

void TForm::Free() {
    RunDestroy();
    delete this;
}

void TForm::Release() { Application().Release(this); }

void TForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // are no opening of the form.
    if (!e->spontaneous()) Fire(OnShow, this);
}

void TForm::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Shown again, the form opens anew: its focused control is entered again.
    if (!e->spontaneous()) entered_ = nullptr;
    if (!e->spontaneous()) Fire(OnHide, this);
}

void TForm::closeEvent(QCloseEvent* e) {
    // The window system's close goes through the form's own close, so its handlers decide.
    e->ignore();
    Close();
}

bool TForm::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate: Application().Activate(this); break;
    // deleteLater arrives as this event, and the base class deletes the object on it, so OnDestroy
    // has to run first.
    case QEvent::DeferredDelete: RunDestroy(); break;
    default: break;
    }
    return QWidget::event(e);
}

} // namespace vornu::ui
