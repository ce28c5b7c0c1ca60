/*
 * Both buttons send Qt's clicked signal to Click, which fires OnClick inside the exception
 * boundary; a speed button also gets there by its shortcut, and a TButton then passes its
 * ModalResult to its form.
 */
#include "platform/ui/Buttons.h"

#include "platform/ui/Form.h"

#include <QEvent>

namespace vornu::ui {

TSpeedButton::TSpeedButton(QWidget* parent) : TWinControl<QToolButton>(parent) {
    SetClassName(this, "TSpeedButton");
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A speed button never takes the focus, so clicking it leaves the edit being typed in focused.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : TSpeedButton(parent) { setText(caption); }

void TSpeedButton::Click() { Fire(OnClick, this); }

bool TSpeedButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        // The shortcut counts as handled even when the button is disabled or hidden.
        if (isEnabled() && isVisible()) Click();
        return true;
    }
    return TWinControl<QToolButton>::event(e);
}

TButton::TButton(QWidget* parent) : TWinControl<QPushButton>(parent) {
    SetClassName(this, "TButton");
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

TButton::TButton(const QString& caption, QWidget* parent) : TButton(parent) { setText(caption); }

void TButton::Click() {
    // The handler may delete this button; the QPointer then turns null and the members below are
    // left alone.
    QPointer<TButton> self(this);
    Fire(OnClick, this);
    // Read after the handler, so a value it sets or clears counts.
    if (self && ModalResult != mrNone)
        if (TForm* f = FormOf(this)) f->SetModalResult(ModalResult);
}

} // namespace vornu::ui
