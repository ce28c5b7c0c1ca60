#include "platform/ui/Control.h"

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <QPointer>

namespace vornu::ui {

namespace {
// While a control takes the focus back after a refused exit, the focus changes that this causes are not
// real exits or entries of the other control.
bool g_refocusing = false;
} // namespace

void TControlEvents::SetPopupMenu(TPopupMenu* menu) {
    popup_ = menu;
    self_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    QObject::disconnect(self_, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (menu) {
        QWidget* w = self_;
        QObject::connect(w, &QWidget::customContextMenuRequested, w, [w, this](const QPoint& p) {
            if (popup_) popup_->Popup(w->mapToGlobal(p));
        });
    }
}

bool TControlEvents::HandleExit() {
    if (!DoExit()) return false;
    return Fire(OnExit, self_);
}

void TControlEvents::HandleEnter() {
    DoEnter();
    Fire(OnEnter, self_);
}

namespace {
// The focus a window hands back to its control when it becomes active again, or that a closed menu or
// drop-down list hands back.
bool ReturningFocus(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}
} // namespace

void TControlEvents::FocusIn(QFocusEvent* e) {
    if (g_refocusing) return;
    QPointer<TForm> form = dynamic_cast<TForm*>(self_->window());
    // Activating the window again is not an entry, as on the original platform: the control never left.
    // The focus a newly shown form gives its first control is one.
    if (ReturningFocus(e) && (!form || form->entered_ == self_)) return;
    if (form) form->entered_ = self_;
    HandleEnter();
}

void TControlEvents::FocusOut(QFocusEvent* e) {
    if (g_refocusing) return;
    if (ReturningFocus(e)) return;
    QPointer<TForm> form = dynamic_cast<TForm*>(self_->window());
    if (HandleExit()) {
        if (form && form->entered_ == self_) form->entered_ = nullptr;
        return;
    }
    g_refocusing = true;
    self_->setFocus(Qt::OtherFocusReason);
    g_refocusing = false;
}

TControlEvents* ControlOf(QWidget* w) { return dynamic_cast<TControlEvents*>(w); }

bool CanFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->window()->isVisible();
}

} // namespace vornu::ui
