/*
 * Gives Qt's widgets the names, properties and notify events that the forms are written against.
 * Each constructor sets a class name, and the Qt signals and overridden event handlers lead to
 * Fire, which is handed the matching event and the control. Which changes count differs by
 * control: edits and memos report every text change, check boxes every toggle, a radio button only
 * being switched on, and a combo box only a choice made by the user.
 */
#include "platform/ui/StdCtrls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

namespace vornu::ui {

namespace {
// The role must match what the widget paints with: text fields use Base, while a label passes
// Window. The palette is changed on a copy and set back, since the widget hands it out read-only.
void SetBackground(QWidget* w, const QColor& c, QPalette::ColorRole role = QPalette::Base) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) { SetClassName(this, "TLabel"); }
TLabel::TLabel(const QString& caption, QWidget* parent) : TLabel(parent) { setText(caption); }
void TLabel::SetColor(const QColor& c) { SetBackground(this, c, QPalette::Window); }
void TLabel::SetFontColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

TEdit::TEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
    SetClassName(this, "TEdit");
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

// Text already in the field is converted at once, which runs OnChange if it alters anything. Going
// back to ecNormal leaves the text as it stands.
void TEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    if (c == TEditCharCase::ecUpperCase) setText(text().toUpper());
    if (c == TEditCharCase::ecLowerCase) setText(text().toLower());
}

void TEdit::SetColor(const QColor& c) { SetBackground(this, c); }

void TEdit::keyPressEvent(QKeyEvent* e) {
    // Only keys that produce a letter are rewritten; digits, shortcuts and editing keys reach Qt
    // unchanged. With ecUpperCase, a typed "a" is passed on as a new event with the same key and
    // modifiers but the text "A".
    if (charCase_ != TEditCharCase::ecNormal && !e->text().isEmpty() && e->text().at(0).isLetter()) {
        const QString t = charCase_ == TEditCharCase::ecUpperCase ? e->text().toUpper() : e->text().toLower();
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), t);
        QLineEdit::keyPressEvent(&changed);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    // Qt handles the release first, so the handler sees the field in its final state. Dragging out
    // of the field and letting go there is not a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Fire(OnClick, this);
}

TMemo::TMemo(QWidget* parent) : TWinControl<QPlainTextEdit>(parent) {
    SetClassName(this, "TMemo");
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

// Empty parts are kept: an empty memo gives one empty string, and "a\n" gives "a" and an empty
// string.
QStringList TMemo::Lines() const { return toPlainText().split(QLatin1Char('\n')); }

TComboBox::TComboBox(QWidget* parent) : TWinControl<QComboBox>(parent) {
    SetClassName(this, "TComboBox");
    setInsertPolicy(QComboBox::NoInsert);
    // Only the user's choice is a change; filling or setting from code is not.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { UserChanged(); });
}

void TComboBox::UserChanged() { Fire(OnChange, this); }

void TComboBox::SetStyle(TComboBoxStyle s) { setEditable(s == TComboBoxStyle::csDropDown); }

void TComboBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    // Reloading the present items sorts them. Switching sorting off leaves them in the order they
    // have.
    if (sorted) SetItems(Items());
}

void TComboBox::SetItems(const QStringList& items) {
    QStringList list = items;
    if (sorted_) std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // The selection is restored by text because sorting may move it: with "B" selected in B, A the
    // index goes from 0 to 1. Qt selects the first item when an empty box is filled, so a text
    // that is no longer found must set -1 explicitly.
    const QString current = currentText();
    clear();
    addItems(list);
    const int i = findText(current);
    setCurrentIndex(i);
}

QStringList TComboBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

// A text in the list selects its item; any other text is kept only by an editable box, and a fixed
// list ends with nothing selected.
void TComboBox::SetText(const QString& t) {
    const int i = findText(t);
    if (i >= 0) setCurrentIndex(i);
    else if (isEditable()) setEditText(t);
    else setCurrentIndex(-1);
}

void TComboBox::hidePopup() {
    QComboBox::hidePopup();
    Fire(OnCloseUp, this);
}

TCheckBox::TCheckBox(QWidget* parent) : TWinControl<QCheckBox>(parent) {
    SetClassName(this, "TCheckBox");
    connect(this, &QCheckBox::toggled, this, [this] { Fire(OnClick, this); });
}
TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : TCheckBox(parent) { setText(caption); }

TRadioButton::TRadioButton(QWidget* parent) : TWinControl<QRadioButton>(parent) {
    SetClassName(this, "TRadioButton");
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Switching within a group toggles two buttons, one off and one on; only the newly chosen
        // one runs OnClick.
        if (on) Fire(OnClick, this);
    });
}
TRadioButton::TRadioButton(const QString& caption, QWidget* parent) : TRadioButton(parent) { setText(caption); }

} // namespace vornu::ui
