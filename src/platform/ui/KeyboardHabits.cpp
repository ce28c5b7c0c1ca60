/*
 * Turns the Enter character into a focus move: a data grid around the focus claims it first, then
 * a memo that keeps its line breaks, and otherwise the key is cleared and the form's next control
 * selected.
 */
#include "platform/ui/KeyboardHabits.h"

#include "platform/ui/Form.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace vornu::ui {

TGridColumns* DataGridOf(QWidget* focused) {
    // The grid's cell editor sits in the grid's viewport, two levels below the grid.
    int depth = 0;
    for (QWidget* w = focused; w && depth < 3; w = w->parentWidget(), ++depth) {
        if (auto* g = dynamic_cast<TGridColumns*>(w)) return g;
        if (w->isWindow()) break;
    }
    return nullptr;
}

bool IsMemo(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w); }

void EnterMovesFocus(TForm& form, char16_t& key, TEnterInMemo memo) {
    if (key != 13) return;
    QWidget* focused = form.ActiveControl();
    if (TGridColumns* grid = DataGridOf(focused)) {
        // With 3 fields, index 2 gives 3 and wraps to 0; key stays 13 on this path.
        const int next = grid->SelectedIndex() + 1;
        grid->SetSelectedIndex(next >= grid->FieldCount() ? 0 : next);
        return;
    }
    if (memo == TEnterInMemo::LineBreak && IsMemo(focused)) return;
    key = 0;
    form.SelectNext(focused, true);
}

} // namespace vornu::ui
