#pragma once
// Context menus and their items. An item has a caption, a shortcut and an enabled state, and its click runs
// its handler; the shortcut is not a Qt shortcut but is matched by the form's key routing, so that a
// control's own menu wins over the form's and both come before the control's key-down handler.
#include "platform/core/Api.h"
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"
#include <QAction>
#include <QKeyCombination>
#include <QMenu>
#include <vector>

namespace vornu::ui {

// "Esc", "Ins", "Ctrl+S", "Ctrl+Del", "Alt+Enter", "Ctrl+F", "Ctrl+P", "Alt+F4", "F3", "Enter", ...
VORNU_API QKeyCombination ShortCut(const QString& text);
VORNU_API QString ShortCutToText(QKeyCombination shortcut);
// A key event's combination, with the keypad Enter read as Enter.
VORNU_API QKeyCombination KeyCombination(int key, Qt::KeyboardModifiers mods);

class VORNU_API TMenuItem : public QAction, public TCaptioned {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* parent);
    TMenuItem(const QString& caption, QObject* parent);

    TNotifyEvent OnClick;

    QString GetCaption() const override { return caption_; }
    void SetCaptionText(const QString& c) override;
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c) { SetCaptionText(c); }
    QKeyCombination GetShortCut() const { return shortcut_; }
    void SetShortCut(QKeyCombination s);
    void SetShortCut(const QString& s) { SetShortCut(ShortCut(s)); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool e) { setEnabled(e); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool v) { setVisible(v); }
    bool IsLine() const { return isSeparator(); }

    // Runs the handler when the item is enabled.
    void Click();

private:
    void Refresh();
    QString caption_;
    QKeyCombination shortcut_;
};

class VORNU_API TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent);

    // Adds an item owned by the form of the menu; a caption "-" adds a separator.
    TMenuItem* Add(const QString& name, const QString& caption, const QString& shortcut = {});
    const std::vector<TMenuItem*>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

    // When an enabled, visible item has this shortcut, clicks it and answers true.
    bool IsShortCut(QKeyCombination key);
    void Popup(const QPoint& globalPos);

private:
    std::vector<TMenuItem*> items_;
};

} // namespace vornu::ui
