#pragma once
// The keyboard habit of the firm's software: Enter moves to the next control instead of pressing a default
// button; in a data grid it moves to the next column, wrapping from the last to the first; in a memo it is a
// line break (or, on the browse forms, it moves on too). The base forms call this from their key-press
// handler with key preview on.
#include "platform/core/Api.h"
#include <QWidget>

namespace vornu::ui {

class TForm;

// What a data grid offers the Enter habit: its selected column and the number of its columns.
class VORNU_API TGridColumns {
public:
    virtual ~TGridColumns() = default;
    virtual int SelectedIndex() const = 0;
    virtual void SetSelectedIndex(int index) = 0;
    virtual int FieldCount() const = 0;
};

// The data grid the focus is in (the grid itself or its cell editor); null otherwise.
VORNU_API TGridColumns* DataGridOf(QWidget* focused);
// Any multi-line edit.
VORNU_API bool IsMemo(QWidget* w);

enum class TEnterInMemo { LineBreak, NextControl };

// Handles the character Enter (13) for the form; other characters pass unchanged.
VORNU_API void EnterMovesFocus(TForm& form, char16_t& key, TEnterInMemo memo);

} // namespace vornu::ui
