#pragma once
// What every windowed control of the forms shares: its event properties (enter, exit, click, double click,
// change, key down, key press), its context menu, and the exit handling that a control may refuse (the focus
// then stays in it). TWinControl<Base> puts these on any Qt widget class.
#include "platform/core/Api.h"
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace vornu::ui {

class TPopupMenu;

class VORNU_API TControlEvents {
public:
    virtual ~TControlEvents() = default;

    TNotifyEvent OnEnter, OnExit, OnClick, OnDblClick, OnChange;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

    TPopupMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(TPopupMenu* menu);

    // The exit handling of a control losing the focus: the control's own work (a data-aware control writes
    // its field) and then OnExit, each inside the exception boundary. False keeps the focus in the control.
    bool HandleExit();
    void HandleEnter();

    QWidget* Widget() const { return self_; }

protected:
    explicit TControlEvents(QWidget* self) : self_(self) {}
    // Hooks for the derived control; the default does nothing and passes.
    virtual bool DoExit() { return true; }
    virtual void DoEnter() {}

    void FocusIn(QFocusEvent* e);
    void FocusOut(QFocusEvent* e);

private:
    QWidget* self_;
    TPopupMenu* popup_ = nullptr;
};

// The control behind a widget, when the widget is one of ours.
VORNU_API TControlEvents* ControlOf(QWidget* w);
// Whether the control can take the focus now: shown, enabled (with its parents), and focusable.
VORNU_API bool CanFocus(const QWidget* w);

template <class Base> class TWinControl : public Base, public TControlEvents {
public:
    explicit TWinControl(QWidget* parent = nullptr) : Base(parent), TControlEvents(this) {}
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

protected:
    void focusInEvent(QFocusEvent* e) override { Base::focusInEvent(e); FocusIn(e); }
    void focusOutEvent(QFocusEvent* e) override { Base::focusOutEvent(e); FocusOut(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        Base::mouseDoubleClickEvent(e);
        FireDblClick();
    }
    void FireDblClick();
};

} // namespace vornu::ui

#include "platform/ui/Application.h"

namespace vornu::ui {
template <class Base> void TWinControl<Base>::FireDblClick() { Fire(OnDblClick, this); }
} // namespace vornu::ui
