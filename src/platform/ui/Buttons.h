#pragma once
// Buttons. Click() from code runs the handler even when the button is disabled, as the system's menu items
// rely on ("Sair1Click clicks B_Sair"); the mouse cannot click a disabled button.
#include "platform/core/Api.h"
#include "platform/ui/Control.h"
#include <QPushButton>
#include <QToolButton>

namespace vornu::ui {

class VORNU_API TSpeedButton : public TWinControl<QToolButton> {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent);
    TSpeedButton(const QString& caption, QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& h) { setToolTip(h); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool e) { setEnabled(e); }
    bool Visible() const { return isVisibleTo(parentWidget()); }
    void SetVisible(bool v) { setVisible(v); }
    void SetFlat(bool flat) { setAutoRaise(flat); }

    void Click();

protected:
    // The accelerator of the caption ("&Sair": Alt+S) clicks at once, as on the original platform.
    bool event(QEvent* e) override;
};

class VORNU_API TButton : public TWinControl<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);
    TButton(const QString& caption, QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    // The modal result the button gives its form when clicked (none by default).
    int ModalResult = mrNone;
    void Click();
};

} // namespace vornu::ui
