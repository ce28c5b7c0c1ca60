#include "platform/ui/Application.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/KeyRouter_p.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <cstdio>

namespace vornu::ui {

TApplication& TApplication::Instance() {
    static TApplication* app = new TApplication();   // lives as long as the process, like the original's
    return *app;
}

void TApplication::HandleCurrentException(QObject* sender) noexcept {
    try {
        throw;
    } catch (const SilentAbort&) {
        // The validation already showed its own message.
    } catch (const std::exception& e) {
        HandleException(sender, e);
    } catch (...) {
        HandleException(sender, GeneralError("Erro desconhecido"));
    }
}

void TApplication::HandleException(QObject* sender, const std::exception& e) noexcept {
    if (dynamic_cast<const SilentAbort*>(&e)) return;
    if (!OnException) {
        ShowException(e);
        return;
    }
    try {
        TExceptionEvent handler = OnException;
        handler(sender, e);
    } catch (const SilentAbort&) {
    } catch (const std::exception& failure) {
        // The handler itself failed (its message query, say): the new failure is shown in the standard box,
        // because nothing may leave the event dispatch.
        ShowException(failure);
    } catch (...) {
        ShowException(GeneralError("Erro desconhecido"));
    }
}

void TApplication::ShowException(const std::exception& e) noexcept {
    try {
        if (!qApp) {
            std::fprintf(stderr, "%s\n", e.what());
            return;
        }
        Messages().MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, TMsgButtons::OK);
    } catch (...) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void TApplication::Release(TForm* form) {
    if (!form) return;
    form->hide();
    form->deleteLater();
}

void TApplication::ProcessMessages() {
    if (!qApp) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Released forms are freed here too, not only when an event loop of the same level comes round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::FreeOwnedForms() {
    auto list = Components();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto* f = dynamic_cast<TForm*>(*it)) f->Free();
}

void TApplication::Activate(TForm* form) {
    if (active_ == form) return;
    QPointer<TForm> old = active_;
    active_ = form;
    if (old) Fire(old->OnDeactivate, old.data());
    if (form) Fire(form->OnActivate, form);
}

void TApplication::FormGone(TForm* form) {
    if (active_ == form) active_ = nullptr;
}

void TApplication::Beep() {
    ++beeps_;
    if (qApp && !scripted_) QApplication::beep();
}

void TApplication::EnsureKeyRouter() {
    if (keyRouter_ || !qApp) return;
    qApp->installEventFilter(new KeyRouter(qApp));
    keyRouter_ = true;
}

} // namespace vornu::ui
