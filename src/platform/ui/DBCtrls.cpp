/*
 * Binds edit, memo, label, check box, radio group and combo box to a dataset field through a data
 * link. OnDataChange shows the field in the control and OnUpdateData writes the control into the
 * field. User input first gets the record into edit with BeginEdit, is then marked with Modified,
 * and is written by UpdateRecord at once or when the focus leaves. Going into edit shows the
 * record again, so a new value must be put in place after that step. showing_ marks changes a
 * control makes to itself, which are not input.
 */
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBCtrls_p.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vornu::ui {

namespace {

// The three parts of an edit mask, separated by semicolons: the mask, whether its literals are
// stored, and the character shown for an empty position. The defaults stand for parts left out.
struct MaskParts {
    QString mask;
    bool storeLiterals = true;
    QChar blank = QLatin1Char('_');
};

// "000.000;0;_" gives the mask "000.000", literals not stored and '_' as the blank. Anything but
// "0" in the second part means that literals are stored.
MaskParts SplitMask(const QString& editMask) {
    MaskParts p;
    const QStringList parts = editMask.split(QLatin1Char(';'));
    p.mask = parts.value(0);
    if (parts.size() > 1) p.storeLiterals = parts[1].trimmed() != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty()) p.blank = parts[2].at(0);
    return p;
}

bool IsPlaceholder(QChar c) { return QStringLiteral("LlAaCc09#").contains(c); }

// A key that changes the text of an edit (characters, Backspace, Delete, paste and cut).
bool ChangesText(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    return t.size() == 1 && t.at(0).isPrint();
}

} // namespace

// Must succeed before a control changes its field's value. ok becomes true only when Edit()
// returns true, so an exception that Guard absorbs counts as a refusal too: a beep, and false to
// the caller.
bool BeginEdit(QWidget* control, TFieldDataLink& link) {
    bool ok = false;
    Guard(control, [&] { ok = link.Edit(); });
    if (!ok) Beep();
    return ok;
}

// Translates character by character into Qt's mask language: "!\(99\)0000;1;_" becomes
// "\(00\)9999;_". An empty mask gives an empty string, which for QLineEdit means no mask.
QString QtInputMask(const QString& editMask) {
    const MaskParts p = SplitMask(editMask);
    if (p.mask.isEmpty()) return {};
    QString out;
    for (int i = 0; i < p.mask.size(); ++i) {
        const QChar c = p.mask.at(i);
        switch (c.unicode()) {
        case 'L': out += 'A'; break;
        case 'l': out += 'a'; break;
        case 'A': out += 'N'; break;
        case 'a': out += 'n'; break;
        case 'C': out += 'X'; break;
        case 'c': out += 'x'; break;
        // The two digit signs trade places: Qt's '9' demands a digit and its '0' allows the
        // position to stay empty.
        case '0': out += '9'; break;
        case '9': out += '0'; break;
        case '#': out += '#'; break;
        case '>': out += '>'; break;
        case '<':
            // "<>" ends case conversion, which Qt writes as '!'. Both characters are consumed
            // here, or the '>' would switch to upper case.
            if (i + 1 < p.mask.size() && p.mask.at(i + 1) == QLatin1Char('>')) {
                out += '!';
                ++i;
            } else {
                out += '<';
            }
            break;
        // Dropped, because Qt would read '!' as the end of case conversion.
        case '!': break;
        case '\\':
            if (i + 1 < p.mask.size()) {
                out += '\\';
                out += p.mask.at(++i);
            }
            break;
        default:
            // A literal that Qt would read as a placeholder is escaped.
            if (QStringLiteral("AaNnXx9D0dHhBb#<>!{}[]").contains(c)) out += '\\';
            out += c;
        }
    }
    // Qt takes the character after the semicolon as the one to show in empty positions.
    return out + QLatin1Char(';') + p.blank;
}

// Turns the text of a masked edit into the value for the field. With "000.000;0;_" the text
// "123.456" is stored as "123456"; with "1" as the second part it stays "123.456". The mask and
// the text are walked side by side, i in the mask and t in the text.
QString StoredMaskValue(const QString& editMask, const QString& maskedText) {
    const MaskParts p = SplitMask(editMask);
    if (p.mask.isEmpty()) return maskedText;
    if (p.storeLiterals) return maskedText.trimmed();
    QString out;
    int t = 0;
    for (int i = 0; i < p.mask.size() && t <= maskedText.size(); ++i) {
        const QChar c = p.mask.at(i);
        // Case signs and '!' take up no position in the text, so t stays where it is.
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
        // An escaped literal is two characters in the mask but one in the text, and it is not
        // stored.
        if (c == QLatin1Char('\\')) {
            ++i;
            ++t;
            continue;
        }
        if (t >= maskedText.size()) break;
        const QChar v = maskedText.at(t++);
        if (IsPlaceholder(c) && v != p.blank && v != QLatin1Char(' ')) out += v;
    }
    return out;
}

// ------------------------------------------------------------------------------------------------ TDBEdit

TDBEdit::TDBEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
    SetClassName(this, "TDBEdit");
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { WriteField(); };
    // textEdited comes from the user's typing and not from setText, whereas textChanged below
    // comes from both, so OnChange also runs when another record is shown.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!showing_) link_.Modified();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

void TDBEdit::SetDataField(const QString& field) {
    link_.FieldName = field;
    ShowField();
}

void TDBEdit::SetReadOnly(bool readOnly) {
    link_.ReadOnly = readOnly;
    setReadOnly(readOnly);
}

void TDBEdit::SetColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

QColor TDBEdit::Color() const { return palette().color(QPalette::Base); }

// With the focus the edit holds the value to be edited, laid out by the mask if the field has one;
// without it, the field's display text. No field leaves it empty.
void TDBEdit::ShowField() {
    showing_ = true;
    db::TField* f = link_.Field();
    QString mask;
    QString t;
    if (f) {
        mask = QString::fromStdString(f->EditMask());
        try {
            if (hasFocus() && !mask.isEmpty()) t = QString::fromStdString(db::FormatMaskText(f->EditMask(), f->AsString()));
            else if (hasFocus()) t = QString::fromStdString(f->AsString());
            else t = QString::fromStdString(f->DisplayText());
        } catch (const ConversionError&) {
            // A value its display format or mask cannot show is shown empty, as the grids show it.
        }
    }
    // The mask edits while the control has the focus; without it the field's own display shows.
    const QString qtMask = hasFocus() ? QtInputMask(mask) : QString();
    // The mask is set before the text, so that setText fits the new text into the new mask.
    if (inputMask() != qtMask) setInputMask(qtMask);
    setText(t);
    showing_ = false;
}

void TDBEdit::WriteField() {
    db::TField* f = link_.Field();
    if (!f) return;
    const QString mask = QString::fromStdString(f->EditMask());
    // Read before Edit() below, which can show the record again and replace what was typed.
    const QString value = mask.isEmpty() ? text() : StoredMaskValue(mask, text());
    if (!link_.Editing()) link_.Edit();
    f->SetAsString(value.toStdString());
}

// Without a field this is plain text. With one, a refused edit leaves the old text standing.
// Modified() is called by hand because setText does not emit textEdited.
void TDBEdit::SetText(const QString& t) {
    if (!link_.Field() || BeginEdit(this, link_)) {
        setText(t);
        link_.Modified();
    }
}

void TDBEdit::keyPressEvent(QKeyEvent* e) {
    // Without a field that can be changed (no dataset, a closed one, a read-only field) nothing is typed.
    if (ChangesText(e) && !BeginEdit(this, link_)) return;
    // The letter is replaced before QLineEdit sees it, so with ecUpperCase a typed 'a' goes in as
    // 'A' and the cursor, selection and mask work as for any key.
    if (charCase_ != TEditCharCase::ecNormal && e->text().size() == 1 && e->text().at(0).isLetter()) {
        const QString t = charCase_ == TEditCharCase::ecUpperCase ? e->text().toUpper() : e->text().toLower();
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), t);
        QLineEdit::keyPressEvent(&changed);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    // A click needs the left button to be released inside the edit; dragging a selection out of it
    // is none.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Fire(OnClick, this);
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
    // Switches from the display text to the editable one. Text still marked as modified is left
    // alone, since showing the field would lose it, as when a refused exit brings the focus back.
    if (!link_.IsModified()) ShowField();
    TWinControl<QLineEdit>::focusInEvent(e);
    // A masked edit entered by the keyboard or by code selects its whole text, so typing starts at its first
    // position: with the cursor after the mask's last position nothing typed would be taken.
    if (!inputMask().isEmpty() && e->reason() != Qt::MouseFocusReason) selectAll();
}

// Runs from HandleExit before OnExit. The field is written while the mask is still set, because
// StoredMaskValue matches text and mask by position. A failed write returns false, which skips
// OnExit and brings the focus back.
bool TDBEdit::DoExit() {
    if (!Guard(this, [&] { link_.UpdateRecord(); })) return false;
    if (!link_.IsModified()) {
        // Shown again through the field's display format, once the focus has gone.
        showing_ = true;
        setInputMask(QString());
        showing_ = false;
        db::TField* f = link_.Field();
        if (f && !hasFocus()) {
            showing_ = true;
            try {
                setText(QString::fromStdString(f->DisplayText()));
            } catch (const ConversionError&) {
                // A value its display format cannot show keeps the text as typed.
            }
            showing_ = false;
        }
    }
    return true;
}

// ------------------------------------------------------------------------------------------------ TDBMemo

TDBMemo::TDBMemo(QWidget* parent) : TWinControl<QPlainTextEdit>(parent) {
    SetClassName(this, "TDBMemo");
    // Tab leaves the memo, as in the other controls, instead of typing a tab character.
    setTabChangesFocus(true);
    link_.OnDataChange = [this] {
        showing_ = true;
        db::TField* f = link_.Field();
        setPlainText(f ? QString::fromStdString(f->AsString()) : QString());
        showing_ = false;
    };
    link_.OnUpdateData = [this] {
        if (db::TField* f = link_.Field()) {
            if (!link_.Editing()) link_.Edit();
            f->SetAsString(toPlainText().toStdString());
        }
    };
    // textChanged also comes from setPlainText, so without showing_ merely moving to another
    // record would mark the memo as modified.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) link_.Modified();
    });
}

void TDBMemo::SetDataField(const QString& field) {
    link_.FieldName = field;
    link_.Reset();
}

void TDBMemo::keyPressEvent(QKeyEvent* e) {
    // Return and Enter are tested apart because their text is not printable, so ChangesText does
    // not count them, yet they break the line.
    const bool changes = ChangesText(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (changes && !BeginEdit(this, link_)) return;
    QPlainTextEdit::keyPressEvent(e);
}

// A failed write gives false, which keeps the focus in the memo.
bool TDBMemo::DoExit() { return Guard(this, [&] { link_.UpdateRecord(); }); }

// ------------------------------------------------------------------------------------------------ TDBText

TDBText::TDBText(QWidget* parent) : QLabel(parent) {
    SetClassName(this, "TDBText");
    link_.OnDataChange = [this] {
        db::TField* f = link_.Field();
        QString t;
        if (f) {
            try {
                t = QString::fromStdString(f->DisplayText());
            } catch (const ConversionError&) {
                // A value its display format cannot show is shown empty.
            }
        }
        setText(t);
    };
}

void TDBText::SetDataField(const QString& field) {
    link_.FieldName = field;
    link_.Reset();
}

// ------------------------------------------------------------------------------------------------ TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* parent) : TWinControl<QCheckBox>(parent) {
    SetClassName(this, "TDBCheckBox");
    link_.OnDataChange = [this] {
        showing_ = true;
        db::TField* f = link_.Field();
        // Ticked only when the field's text equals ValueChecked exactly; another value, an empty
        // one or no field shows it unticked.
        setChecked(f && QString::fromStdString(f->AsString()) == ValueChecked);
        showing_ = false;
    };
    link_.OnUpdateData = [this] {
        if (db::TField* f = link_.Field()) f->SetAsString((isChecked() ? ValueChecked : ValueUnchecked).toStdString());
    };
    connect(this, &QCheckBox::toggled, this, [this](bool on) { Toggled(on); });
}

TDBCheckBox::TDBCheckBox(const QString& caption, QWidget* parent) : TDBCheckBox(parent) { setText(caption); }

void TDBCheckBox::SetDataField(const QString& field) {
    link_.FieldName = field;
    link_.Reset();
}

// Takes the same path as a user's click: a change emits toggled, which writes the field and fires
// OnClick. Setting the state it already has emits nothing.
void TDBCheckBox::SetChecked(bool checked) { setChecked(checked); }

// Ticking an unticked box arrives with on true. BeginEdit may show the old value and untick it,
// setChecked(on) ticks it again, and UpdateRecord writes ValueChecked. If edit is refused, Reset
// brings the field's value back and OnClick does not run. Without a field the box only fires
// OnClick.
void TDBCheckBox::Toggled(bool on) {
    if (showing_) return;
    if (link_.Field()) {
        // Going into edit shows the record again; the user's tick is put back after it.
        if (!BeginEdit(this, link_)) {
            link_.Reset();
            return;
        }
        showing_ = true;
        setChecked(on);
        showing_ = false;
        link_.Modified();
        if (!Guard(this, [&] { link_.UpdateRecord(); })) link_.Reset();
    }
    Fire(OnClick, this);
}

// ------------------------------------------------------------------------------------------------ TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : TRadioGroup(parent) {
    SetClassName(this, "TDBRadioGroup");
    link_.OnDataChange = [this] {
        showing_ = true;
        db::TField* f = link_.Field();
        const QString v = f ? QString::fromStdString(f->AsString()) : QString();
        // Values pairs with Items by position, and the captions serve as values when it is empty.
        // With items "Sim" and "Não" and values "S" and "N", a field holding "N" selects index 1;
        // a value not in the list selects nothing.
        const QStringList& values = Values.isEmpty() ? Items() : Values;
        silent_ = true;
        SetItemIndex(f ? static_cast<int>(values.indexOf(v)) : -1);
        silent_ = false;
        showing_ = false;
    };
    link_.OnUpdateData = [this] {
        if (db::TField* f = link_.Field()) f->SetAsString(Value().toStdString());
    };
    // The user's choice puts the record into edit and writes the field at once; a choice made by code
    // writes it only while the record is being edited.
    Choosing = [this] {
        if (showing_ || !link_.Field()) return;
        if (ChangingByCode() && !link_.Editing()) return;
        // Kept because going into edit can set the group back to the field's old value; it is
        // selected again below, with showing_ set so that this is not taken for a new choice.
        const int chosen = ItemIndex();
        if (!BeginEdit(this, link_)) {
            link_.Reset();
            return;
        }
        showing_ = true;
        silent_ = true;
        SetItemIndex(chosen);
        silent_ = false;
        showing_ = false;
        link_.Modified();
        link_.UpdateRecord();
    };
}

void TDBRadioGroup::SetDataField(const QString& field) {
    link_.FieldName = field;
    link_.Reset();
}

// The reverse of the lookup in OnDataChange: index 1 with values "S" and "N" gives "N". No choice,
// or an index beyond a shorter Values list, gives an empty string.
QString TDBRadioGroup::Value() const {
    const int i = ItemIndex();
    const QStringList& values = Values.isEmpty() ? Items() : Values;
    return i >= 0 && i < values.size() ? values[i] : QString();
}

void TDBRadioGroup::Choose(int index) {
    // click() acts as the user's own click, so it does nothing on a disabled button. An index
    // without a button is ignored.
    if (QAbstractButton* b = Button(index)) b->click();
}

// ------------------------------------------------------------------------------------------------ TDBComboBox

TDBComboBox::TDBComboBox(QWidget* parent) : TComboBox(parent) {
    SetClassName(this, "TDBComboBox");
    link_.OnDataChange = [this] {
        showing_ = true;
        db::TField* f = link_.Field();
        SetText(f ? QString::fromStdString(f->AsString()) : QString());
        showing_ = false;
    };
    link_.OnUpdateData = [this] {
        if (db::TField* f = link_.Field()) f->SetAsString(currentText().toStdString());
    };
}

void TDBComboBox::UserChanged() {
    // The field is written before the change handler, which reads it.
    Write();
    TComboBox::UserChanged();
}

void TDBComboBox::SetDataField(const QString& field) {
    link_.FieldName = field;
    link_.Reset();
}

// The choice is saved, the record put into edit, and the choice set again over whatever edit
// showed, before it is written. A refused edit puts the field's value back into the box.
void TDBComboBox::Write() {
    if (showing_ || !link_.Field()) return;
    const QString chosen = currentText();
    if (!BeginEdit(this, link_)) {
        link_.Reset();
        return;
    }
    showing_ = true;
    SetText(chosen);
    showing_ = false;
    link_.Modified();
    Guard(this, [&] { link_.UpdateRecord(); });
}

// SetText alone would only change the box; UserChanged then writes the field and runs the change
// handling, as for a choice by the user.
void TDBComboBox::Choose(const QString& text) {
    SetText(text);
    UserChanged();
}

bool TDBComboBox::DoExit() { return Guard(this, [&] { link_.UpdateRecord(); }); }

// The TDBEdit constructor has already set its own class name, and this call replaces it. The
// behaviour is that of TDBEdit, and code that casts to TDBEdit, such as the control grid, accepts
// it as well.
TDBDateEdit::TDBDateEdit(QWidget* parent) : TDBEdit(parent) { SetClassName(this, "TcxDBDateEdit"); }

} // namespace vornu::ui
