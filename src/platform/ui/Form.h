#pragma once
// The form: a top-level Qt widget built in code, owner of its components, with the life cycle the system's
// forms are written against (create, show, activate, close with a close action, destroy), modal shows with
// a modal result, key preview, the active control and the form's context menu.
#include "platform/core/Api.h"
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"
#include <QPointer>
#include <QWidget>
#include <utility>

class QEventLoop;

namespace vornu::ui {

class TPopupMenu;
class TApplication;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum class TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class VORNU_API TForm : public QWidget, public TComponentOwner, public TCaptioned {
    Q_OBJECT
public:
    // The owner is a form (the new form becomes its child window and is freed with it) or the application
    // (null means the application).
    explicit TForm(QObject* owner);
    ~TForm() override;

    // Called once the constructor of the most derived class has run: applies translations, runs OnCreate.
    // The factories (Application().CreateForm, NewForm) call it.
    void AfterConstruction();

    QObject* Owner() const { return owner_; }

    // Creates a component owned by this form: named, registered in creation order, parented to `parent`
    // (the form itself when null).
    template <class T, class... A> T* Make(QWidget* parent, const QString& name, A&&... args);
    template <class T, class... A> T* MakeObject(const QString& name, A&&... args);
    // Registers an already created component (a control placed by hand) under a name.
    void Own(QObject* component, const QString& name);

    // Events, bound by the derived form to its handlers.
    TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // Properties.
    QString GetCaption() const override { return windowTitle(); }
    void SetCaptionText(const QString& c) override { setWindowTitle(c); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }
    QString Name() const { return objectName(); }
    void SetBorderStyle(TFormBorderStyle style);
    TFormBorderStyle BorderStyle() const { return border_; }
    void SetMaximizeBox(bool on);
    void SetPosition(TPosition p) { position_ = p; }
    void SetWindowState(TWindowState s);
    TWindowState WindowState() const;
    bool KeyPreview = false;
    TPopupMenu* PopupMenu = nullptr;

    // The focused control of this form (the one that had it last when another window is active).
    QWidget* ActiveControl() const;
    // Focuses the control; null makes the focused control lose the focus, so it runs its exit handling and a
    // data-aware control writes its field.
    void SetActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order that can take it.
    void SelectNext(QWidget* from, bool forward = true);

    // Non-modal show: shows and activates; closing then only hides (default close action).
    void Show();
    // Modal show: returns the modal result. Assigning a modal result ends it.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    // Asks OnCloseQuery and OnClose; the close action decides what happens (none, hide, free, minimise).
    void Close();
    // Frees the form now (owned forms first), running OnDestroy.
    void Free();
    // Ends a modal show whatever the close handlers say (the scripted user's last resort).
    void ForceModalEnd(int result);
    // Frees the form once pending events are processed.
    void Release();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class TControlEvents;

    void Place();
    bool CloseQuery();
    TCloseAction DoClose();
    void FreeOwnedForms();
    void RunDestroy();

    QPointer<QObject> owner_;
    // The control that got the last entry since the form was shown (null after its exit and while the form
    // is hidden): the focus a control gets back with its window is no second entry, while the one a newly
    // shown form gives is its first.
    QPointer<QWidget> entered_;
    TFormBorderStyle border_ = TFormBorderStyle::bsSizeable;
    TPosition position_ = TPosition::poScreenCenter;
    bool maximizeBox_ = true;
    bool modal_ = false;
    bool closing_ = false;
    bool destroyed_ = false;
    bool created_ = false;
    bool placed_ = false;
    int modalResult_ = mrNone;
    QEventLoop* loop_ = nullptr;
    TCloseAction modalAction_ = TCloseAction::caHide;
};

// Creates a form of class F owned by `owner` (a form, or the application when null) and runs its creation
// handler; the way every form that is not a start-up global is made.
template <class F, class... A> F* NewForm(QObject* owner, A&&... args) {
    F* form = new F(owner, std::forward<A>(args)...);
    form->AfterConstruction();
    return form;
}

// The form a widget lives in (null outside forms).
VORNU_API TForm* FormOf(const QObject* object);

template <class T, class... A> T* TForm::Make(QWidget* parent, const QString& name, A&&... args) {
    T* c = new T(std::forward<A>(args)..., parent ? parent : this);
    Own(c, name);
    return c;
}

template <class T, class... A> T* TForm::MakeObject(const QString& name, A&&... args) {
    T* c = new T(std::forward<A>(args)..., this);
    Own(c, name);
    return c;
}

} // namespace vornu::ui
