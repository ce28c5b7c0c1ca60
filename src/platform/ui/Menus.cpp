/*
 * Converts shortcuts between text and key combinations and lets a popup menu match a key against
 * its own items. Both sides of a match must be in the same form, so ShortCut turns the name Enter
 * into Return just as KeyCombination does with the keypad key. A match and a mouse choice both end
 * in TMenuItem::Click.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/Application.h"

#include <QKeySequence>

namespace vornu::ui {

QKeyCombination ShortCut(const QString& text) {
    // The original's names for keys that Qt spells otherwise.
    QStringList parts = text.trimmed().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (QString& p : parts) {
        p = p.trimmed();
        if (p.compare(QStringLiteral("Enter"), Qt::CaseInsensitive) == 0) p = QStringLiteral("Return");
        else if (p.compare(QStringLiteral("Ins"), Qt::CaseInsensitive) == 0) p = QStringLiteral("Insert");
    }
    const QKeySequence seq = QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
    if (seq.isEmpty()) return QKeyCombination();
    // A sequence can hold several chords; the first one alone becomes the shortcut. "Ctrl+Ins"
    // arrives here as Ctrl+Insert.
    return seq[0];
}

QString ShortCutToText(QKeyCombination shortcut) {
    // A default-built combination holds Key_unknown, not zero, so both count as no shortcut.
    if (shortcut.key() == Qt::Key_unknown || shortcut.toCombined() == 0) return {};
    return QKeySequence(shortcut).toString(QKeySequence::NativeText);
}

QKeyCombination KeyCombination(int key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    // Drops the keypad flag, which would otherwise keep keypad Enter from equalling a stored
    // Return.
    mods &= (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(mods, static_cast<Qt::Key>(key));
}

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {
    SetClassName(this, "TMenuItem");
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

TMenuItem::TMenuItem(const QString& caption, QObject* parent) : TMenuItem(parent) { SetCaptionText(caption); }

void TMenuItem::SetCaptionText(const QString& c) {
    caption_ = c;
    setSeparator(c == QStringLiteral("-"));
    Refresh();
}

void TMenuItem::SetShortCut(QKeyCombination s) {
    shortcut_ = s;
    Refresh();
}

void TMenuItem::Refresh() {
    const QString sc = ShortCutToText(shortcut_);
    // QMenu shows what follows the tab in its shortcut column.
    setText(sc.isEmpty() ? caption_ : caption_ + QLatin1Char('\t') + sc);
}

void TMenuItem::Click() {
    if (!isEnabled()) return;
    Fire(OnClick, this);
}

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) { SetClassName(this, "TPopupMenu"); }

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QString& shortcut) {
    QWidget* owner = parentWidget();
    // The item's parent is the menu's parent widget when there is one, otherwise the menu itself;
    // items_ holds plain pointers and does not own.
    auto* item = new TMenuItem(caption, owner ? static_cast<QObject*>(owner) : this);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) item->SetShortCut(shortcut);
    if (TForm* form = FormOf(this)) form->Own(item, name);
    addAction(item);
    items_.push_back(item);
    return item;
}

bool TPopupMenu::IsShortCut(QKeyCombination key) {
    // Items are tried in the order they were added and the first match wins. Lines and hidden or
    // disabled items are passed over, so their key can still match a later item.
    for (TMenuItem* item : items_) {
        if (item->IsLine() || !item->isVisible() || !item->isEnabled()) continue;
        if (item->GetShortCut().toCombined() != 0 && item->GetShortCut() == key) {
            item->Click();
            return true;
        }
    }
    return false;
}

void TPopupMenu::Popup(const QPoint& globalPos) { popup(globalPos); }

} // namespace vornu::ui
