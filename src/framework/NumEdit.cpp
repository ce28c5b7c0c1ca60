/*
 * Joins a Qt line edit to NumEditModel, which holds the editing rules. Load copies text, name,
 * caret and selection from the edit into the model, the model does its work, and Store writes the
 * result back; an operation that changes the number runs these three in that order. With the focus
 * the edit paints its own plain text, and without it paintEvent draws the formatted text instead.
 */
#include "framework/NumEdit.h"

#include "platform/ui/Application.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vornu::framework {

TNumEdit::TNumEdit(QWidget* parent) : ui::TWinControl<QLineEdit>(parent) {
    ui::SetClassName(this, "TNumEdit");
    // Goes straight to QLineEdit: alignment_ already starts as taRightJustify, so SetAlignment
    // would return before setting anything.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this] { ui::Fire(OnChange, this); });
}

// Const because reading the value needs it too, which is why model_ is mutable. With a selection,
// selStart is its first character, whichever end the caret stands at.
void TNumEdit::Load() const {
    model_.text = text().toStdU16String();
    model_.name = objectName().toStdU16String();
    if (hasSelectedText()) {
        model_.selStart = selectionStart();
        model_.selLength = static_cast<int>(selectedText().size());
    } else {
        model_.selStart = cursorPosition();
        model_.selLength = 0;
    }
}

void TNumEdit::Store() {
    const QString t = QString::fromStdU16String(model_.text);
    // The text goes in before the caret, because setText moves the cursor to the end and drops the
    // selection. An equal text is not set again, which also keeps the edit's undo history.
    if (t != text()) setText(t);
    if (model_.selLength > 0) setSelection(model_.selStart, model_.selLength);
    else setCursorPosition(model_.selStart);
}

double TNumEdit::Value() const {
    Load();
    return model_.Value();
}

void TNumEdit::SetValue(double value) {
    Load();
    model_.SetValue(value);
    Store();
    // With the focus the whole text is selected, so the next digit typed replaces the number.
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(std::uint8_t decimals) {
    Load();
    model_.SetDecimals(decimals);
    Store();
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    const Qt::Alignment h = alignment == TAlignment::taLeftJustify  ? Qt::AlignLeft
                            : alignment == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                    : Qt::AlignRight;
    setAlignment(h | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

// Flags without a horizontal centre or left bit, such as a vertical flag alone, end up as right
// alignment.
void TNumEdit::SetAlignment(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) SetAlignment(TAlignment::taCenter);
    else if (alignment & Qt::AlignLeft) SetAlignment(TAlignment::taLeftJustify);
    else SetAlignment(TAlignment::taRightJustify);
}

void TNumEdit::SetShowSeparator(bool show) {
    if (show == showSeparator_) return;
    showSeparator_ = show;
    update();
}

QString TNumEdit::DisplayText() const {
    Load();
    return QString::fromStdU16String(model_.DisplayText(showSeparator_));
}

bool TNumEdit::ValorNaFaixa() {
    // With 0 and 100 as bounds the range is active and -5 is refused; both bounds themselves are
    // accepted.
    if (MaxValue == 0 && MinValue == 0) return true;
    const double v = Value();
    if (v <= MaxValue && v >= MinValue) return true;
    if (OnOutOfRange) ui::Fire(OnOutOfRange, this);
    else ui::Application().Beep();
    selectAll();
    return false;
}

bool TNumEdit::DoExit() {
    if (!ValorNaFaixa()) return false;
    update();
    return true;
}

// Turns a Qt key into the one character the model expects. The Ctrl combinations become the
// control characters of the clipboard keys; keys without text, such as the arrows, leave key at 0
// and go to QLineEdit.
void TNumEdit::keyPressEvent(QKeyEvent* e) {
    char16_t key = 0;
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_C) key = NumEditModel::kCopy;
        else if (e->key() == Qt::Key_V) key = NumEditModel::kPaste;
        else if (e->key() == Qt::Key_X) key = NumEditModel::kCut;
    }
    if (key == 0 && e->key() == Qt::Key_Backspace) key = NumEditModel::kBackspace;
    if (key == 0 && e->key() != Qt::Key_Delete && e->text().size() == 1) key = e->text().at(0).unicode();
    if (key == 0 || (key == 127 && e->key() == Qt::Key_Delete)) {
        // Movement, Delete and the like are the edit's own.
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A read-only edit still allows copying, and no other key gets to the model.
    if (isReadOnly()) {
        if (key == NumEditModel::kCopy) QLineEdit::keyPressEvent(e);
        return;
    }
    Load();
    const NumEditModel::KeyResult r = model_.KeyPress(key);
    if (r.beep) ui::Application().Beep();
    // Must come before the native call: the clipboard action has to work on the text and selection
    // the model has just left.
    Store();
    if (r.native) QLineEdit::keyPressEvent(e);
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    // The focus comes before the press that gave it: that press must not undo the selection below.
    selectOnPress_ = e->reason() == Qt::MouseFocusReason;
    Load();
    // Rewrites the text in fixed form before editing starts: with two decimals and a comma as
    // separator, "1234,5" becomes "1234,50".
    model_.SetValue(model_.Value());
    Store();
    ui::TWinControl<QLineEdit>::focusInEvent(e);
    selectAll();
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    // Read before the base call, which places the caret and drops the selection. The first click
    // selects everything; a later click, made with the focus already here, places the caret as
    // usual.
    const bool fromOutside = selectOnPress_ || !hasFocus();
    selectOnPress_ = false;
    QLineEdit::mousePressEvent(e);
    if (fromOutside && e->button() == Qt::LeftButton) selectAll();
}

// The formatted text is only drawn, never stored in the edit, so text() stays free of thousands
// separators for Load to read.
void TNumEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    p.setClipRect(area);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    const Qt::Alignment h = alignment_ == TAlignment::taLeftJustify  ? Qt::AlignLeft
                            : alignment_ == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                     : Qt::AlignRight;
    p.drawText(area, static_cast<int>(h | Qt::AlignVCenter), DisplayText());
}

} // namespace vornu::framework
