#pragma once
// The application object: the exception boundary every handler runs inside, the exception handler that the
// error dialog replaces, the form factory and deferred release, pending-event processing, the active form,
// and the scripted user that tests install to drive modal forms and message boxes without a screen.
#include "platform/core/Api.h"
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <utility>

namespace vornu::ui {

class TForm;
class TScriptedUser;

class VORNU_API TApplication : public QObject, public TComponentOwner {
    Q_OBJECT
public:
    using TExceptionEvent = std::function<void(QObject* Sender, const std::exception& E)>;

    static TApplication& Instance();

    // The handler every exception that no routine handled ends at. Empty means the standard error box with
    // the exception's message. The silent abort never reaches it.
    TExceptionEvent OnException;

    // Routes the exception being handled (call from a catch block) to the handler; never throws.
    void HandleCurrentException(QObject* sender) noexcept;
    void HandleException(QObject* sender, const std::exception& e) noexcept;
    // The standard error box with the message.
    void ShowException(const std::exception& e) noexcept;

    // Form factory: creates a form of class F owned by the application, runs its creation handler, and
    // stores it in the variable, as the original's CreateForm does.
    template <class F, class... A> F* CreateForm(F*& variable, A&&... args);
    template <class F, class... A> F* CreateForm(QPointer<F>& variable, A&&... args);

    // Frees the form once pending events are processed (ProcessMessages, or the event loop).
    void Release(TForm* form);
    // Processes pending events, deferred releases included.
    void ProcessMessages();
    // Frees every form the application owns, in reverse order of creation.
    void FreeOwnedForms();

    // The form that is active: shown last, or activated by the window system.
    TForm* ActiveForm() const { return active_; }
    void Activate(TForm* form);
    void FormGone(TForm* form);

    // Test seam: while a scripted user is installed, modal shows and message boxes ask it instead of waiting
    // for a person.
    TScriptedUser* ScriptedUser() const { return scripted_; }
    void SetScriptedUser(TScriptedUser* user) { scripted_ = user; }

    // The system's beep; counted so tests can see it.
    void Beep();
    int BeepCount() const { return beeps_; }

    QString Title = QStringLiteral("Velcurio");

private:
    TApplication() = default;
    void EnsureKeyRouter();
    template <class F> void AfterCreate(F* form);

    QPointer<TForm> active_;
    TScriptedUser* scripted_ = nullptr;
    int beeps_ = 0;
    bool keyRouter_ = false;
    friend class TForm;
};

inline TApplication& Application() { return TApplication::Instance(); }

// Runs a handler inside the exception boundary: a silent abort is dropped, any other exception goes to the
// application's exception handler; nothing crosses the Qt event loop. True when the handler ran to its end.
template <class Fn> bool Guard(QObject* sender, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        Application().HandleCurrentException(sender);
        return false;
    }
}

// Fires an event property through the boundary. The handler is copied first, because a handler may detach
// or replace itself while it runs.
inline bool Fire(const TNotifyEvent& event, QObject* sender) {
    if (!event) return true;
    TNotifyEvent handler = event;
    return Guard(sender, [&] { handler(sender); });
}

} // namespace vornu::ui

#include "platform/ui/Form.h"

namespace vornu::ui {

template <class F> void TApplication::AfterCreate(F* form) {
    form->AfterConstruction();
}

template <class F, class... A> F* TApplication::CreateForm(F*& variable, A&&... args) {
    EnsureKeyRouter();
    F* form = new F(this, std::forward<A>(args)...);
    variable = form;
    AfterCreate(form);
    return form;
}

template <class F, class... A> F* TApplication::CreateForm(QPointer<F>& variable, A&&... args) {
    F* raw = nullptr;
    CreateForm(raw, std::forward<A>(args)...);
    variable = raw;
    return raw;
}

} // namespace vornu::ui
