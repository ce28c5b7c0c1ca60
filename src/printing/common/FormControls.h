#pragma once
// The value controls of the issuing forms, as the print routines read and write them: what the user typed
// or chose, without any window. The host fills them (from its own window, a command line or a test)
// before a print call; the routines read them and write a few back. Every control carries its name on the
// form, so the host can list and set them by name.
#include "framework/NumEditModel.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"

#include <string>
#include <vector>

namespace vornu::printing {

class TFormControl {
public:
    explicit TFormControl(std::string name) : Name(std::move(name)) {}
    virtual ~TFormControl() = default;
    TFormControl(const TFormControl&) = delete;
    TFormControl& operator=(const TFormControl&) = delete;

    const std::string Name;
};

// A one-line text edit.
class TEdit : public TFormControl {
public:
    explicit TEdit(std::string name, std::string text = {}) : TFormControl(std::move(name)), Text(std::move(text)) {}
    std::string Text;
};

// A memo: its text, and the same text as the lines the control shows, word-wrapped at the width the host
// gives it (0 or less: no wrapping). Rules of the lines: an empty memo has no lines; every line break
// (CR LF, LF or CR) starts a line; a word longer than the width is cut at the width; the blank a line
// breaks at belongs to neither line; an empty last line is not counted, as the edit control counts its
// lines, so a text ending in a line break has no line after it. Widths count characters.
class TMemo : public TFormControl {
public:
    explicit TMemo(std::string name, std::string text = {}) : TFormControl(std::move(name)), text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    void Clear() { text_.clear(); }

    int WrapWidth() const { return wrapWidth_; }
    void SetWrapWidth(int width) { wrapWidth_ = width; }

    std::vector<std::string> Lines() const;
    int LineCount() const { return static_cast<int>(Lines().size()); }
    // Line `index` from 0; empty text past the last line.
    std::string Line(int index) const;
    // Keeps the first `count` lines and drops the rest; the text becomes the kept lines joined by CR LF.
    // Nothing changes when the memo has no more than `count` lines.
    void DeleteLinesAfter(int count);

    // The wrapping rule on its own, for whoever needs the lines of a text at a width.
    static std::vector<std::string> WrapLines(std::string_view text, int width);

private:
    std::string text_;
    int wrapWidth_ = 0;
};

class TCheckBox : public TFormControl {
public:
    TCheckBox(std::string name, std::string caption, bool checked = false)
        : TFormControl(std::move(name)), Caption(std::move(caption)), Checked(checked) {}
    const std::string Caption;
    bool Checked;
};

// ItemIndex -1 is no choice.
class TRadioGroup : public TFormControl {
public:
    TRadioGroup(std::string name, std::vector<std::string> items, int itemIndex)
        : TFormControl(std::move(name)), Items(std::move(items)), ItemIndex(itemIndex) {}
    const std::vector<std::string> Items;
    int ItemIndex;
};

// A date edit, read as a number: 0 or less means that no date was given.
class TDateEdit : public TFormControl {
public:
    explicit TDateEdit(std::string name) : TFormControl(std::move(name)) {}
    DateTime Date;
    bool HasDate() const { return Date.value > 0; }
};

// A time edit (hours and minutes): a time of exactly 0 (midnight) means none.
class TTimeEdit : public TFormControl {
public:
    explicit TTimeEdit(std::string name) : TFormControl(std::move(name)) {}
    DateTime Time;
    bool HasTime() const { return Time.value != 0; }
};

// The numeric edit, on the framework's editing rules: Value reads 0 while the text equals the control's
// name (the text a control has before anyone types in it), else the number in the text.
class TNumEdit : public TFormControl {
public:
    TNumEdit(std::string name, std::uint8_t decimals);
    double Value() const { return Model.Value(); }
    void SetValue(double value) { Model.SetValue(value); }
    std::string Text() const;
    void SetText(const std::string& text);

    framework::NumEditModel Model;
};

// A grid with multiple selection over a dataset: the rows the user selected, as bookmarks in the order
// they were selected. Selecting a selected row again keeps its first place.
class TMultiSelectGrid : public TFormControl {
public:
    TMultiSelectGrid(std::string name, db::TDataSet& dataSet) : TFormControl(std::move(name)), DataSet(dataSet) {}

    db::TDataSet& DataSet;

    int SelectedCount() const { return static_cast<int>(selected_.size()); }
    const std::vector<db::TBookmark>& SelectedRows() const { return selected_; }
    db::TBookmark SelectedRow(int index) const { return selected_.at(static_cast<std::size_t>(index)); }
    bool IsSelected(const db::TBookmark& row) const;
    // Selects the dataset's current row.
    void SelectCurrent();
    void Select(const db::TBookmark& row);
    void Unselect(const db::TBookmark& row);
    void ClearSelection() { selected_.clear(); }

private:
    std::vector<db::TBookmark> selected_;
};

} // namespace vornu::printing
