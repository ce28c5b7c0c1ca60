#include "platform/ui/KeyRouter_p.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace vornu::ui {

namespace {
int KeyForChar(char16_t ch) {
    switch (ch) {
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    default:
        if (ch >= 'a' && ch <= 'z') return Qt::Key_A + (ch - 'a');
        if (ch >= 0x20 && ch < 0x7f) return ch;
        return Qt::Key_unknown;
    }
}
} // namespace

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || resending_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // A key event travels up the parents when the focused widget ignores it; route it once, at its first stop.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? w != focus : !w->isWindow()) return false;
    // Only keys of a form's own window: a message box or a drop-down list over the form keeps its keys.
    TForm* form = dynamic_cast<TForm*>(w->window());
    if (!form) return false;
    QPointer<QWidget> target(w);
    QPointer<TForm> alive(form);
    auto* ke = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = ke->modifiers();
    const QKeyCombination combo = KeyCombination(ke->key(), mods);

    // Context menus: the focused control's, then its parents', the form's own last.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        TPopupMenu* menu = nullptr;
        if (p == form) menu = form->PopupMenu;
        else if (TControlEvents* c = ControlOf(p)) menu = c->PopupMenu();
        if (menu && menu->IsShortCut(combo)) return true;
        if (p == form) break;
    }
    if (!alive || !target) return true;

    // The control whose handlers see the key: the focused widget, or the control it is part of (a grid's
    // cell editor, the edit inside a combo box), as the original's in-place editors pass their keys on.
    TControlEvents* control = nullptr;
    QWidget* controlWidget = w;
    for (int depth = 0; controlWidget && controlWidget != form && depth < 4; ++depth) {
        if ((control = ControlOf(controlWidget))) break;
        controlWidget = controlWidget->parentWidget();
    }
    if (!control) controlWidget = w;
    int key = ke->key();
    if (form->KeyPreview && form->OnKeyDown) {
        auto h = form->OnKeyDown;
        Guard(form, [&] { h(form, key, mods); });
        if (key == 0 || !alive || !target) return true;
    }
    if (control && control->OnKeyDown) {
        auto h = control->OnKeyDown;
        Guard(controlWidget, [&] { h(controlWidget, key, mods); });
        if (key == 0 || !target) return true;
    }

    const QString text = ke->text();
    if (text.size() != 1) return false;
    const char16_t original = text.at(0).unicode();
    char16_t ch = original;
    if (form->KeyPreview && form->OnKeyPress) {
        auto h = form->OnKeyPress;
        Guard(form, [&] { h(form, ch); });
        if (ch == 0 || !alive || !target) return true;
    }
    if (control && control->OnKeyPress) {
        auto h = control->OnKeyPress;
        Guard(controlWidget, [&] { h(controlWidget, ch); });
        if (ch == 0 || !target) return true;
    }
    if (ch == original) return false;
    // A handler replaced the character: the control receives the new one instead.
    QKeyEvent replaced(QEvent::KeyPress, KeyForChar(ch), mods, QString(QChar(ch)));
    resending_ = true;
    QCoreApplication::sendEvent(target.data(), &replaced);
    resending_ = false;
    return true;
}

} // namespace vornu::ui
