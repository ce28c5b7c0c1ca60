/*
 * Stores a sheet sparsely as runs: an ordered map from first row to row run, each holding its
 * column runs in ascending order without overlap. Readers fill it either with BeginRows followed
 * by Put from left to right, or with PutAt for single cells in any order. Cells without a value
 * are never stored, so a missing position and an empty cell look the same to cellAt and cellText.
 */
#include "platform/spreadsheet/Worksheet.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"

#include <algorithm>
#include <climits>

namespace vornu::spreadsheet {

std::string Cell::Text() const
{
    switch (kind) {
    case Kind::Empty:
        return {};
    case Kind::Number:
        return FloatToStr(number);
    case Kind::Date:
        // A date format on a number past the calendar (years 1 to 9999) shows no date: the number stays.
        if (!(number >= -693593.0 && number < 2958466.0))
            return FloatToStr(number);
        return DateTimeToStr(DateTime(number));
    case Kind::Text:
    case Kind::Error:
        return text;
    // A boolean is kept in number, where anything but zero is true.
    case Kind::Boolean:
        return number != 0.0 ? "True" : "False";
    }
    return {};
}

namespace {

// Empty texts and errors without text count as no value, so formatting alone does not create rows
// or extend lastRow.
bool HoldsValue(const Cell& cell)
{
    if (cell.kind == Cell::Kind::Empty)
        return false;
    if ((cell.kind == Cell::Kind::Text || cell.kind == Cell::Kind::Error) && cell.text.empty())
        return false;
    return true;
}

} // namespace

void Worksheet::BeginRows(std::int64_t firstRow, std::int64_t rowCount)
{
    currentFirst_ = firstRow;
    // A refused run leaves the count at 0, which makes the Put calls that follow do nothing.
    currentCount_ = 0;
    if (firstRow < 1 || firstRow > kMaxRows || rowCount < 1)
        return;
    // A run never reaches into rows already kept, so lookups by the run's first row stay unambiguous.
    if (!rows_.empty()) {
        // With rows 5 to 7 kept, a run starting at 7 is refused and one starting at 8 is accepted.
        const auto& last = *rows_.rbegin();
        if (firstRow < last.first + last.second.count)
            return;
    }
    currentCount_ = std::min(rowCount, kMaxRows - firstRow + 1);
}

void Worksheet::Put(std::int64_t col, std::int64_t colCount, Cell cell)
{
    if (currentCount_ < 1 || col < 1 || col > kMaxCols || colCount < 1 || !HoldsValue(cell))
        return;
    colCount = std::min(colCount, kMaxCols - col + 1);
    // The row run is created by its first value, not by BeginRows.
    RowRun& run = rows_[currentFirst_];
    run.count = currentCount_;
    // Columns must arrive in ascending order: after a run over columns 3 to 6, anything starting
    // before 7 is dropped.
    if (!run.columns.empty()) {
        const ColumnRun& last = run.columns.back();
        if (col < last.first + last.count)
            return;
    }
    run.columns.push_back({col, colCount, std::move(cell)});
}

void Worksheet::PutAt(std::int64_t row, std::int64_t col, Cell cell)
{
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols || !HoldsValue(cell))
        return;
    auto it = rows_.upper_bound(row);
    if (it != rows_.begin()) {
        auto prev = std::prev(it);
        if (row < prev->first + prev->second.count && (prev->first != row || prev->second.count != 1))
            return;   // inside a run of repeated rows: positions there are not set one by one
    }
    RowRun& run = rows_[row];
    run.count = 1;
    // Finds the first run that ends at or after col. With runs 1–3 and 6, column 4 finds the run
    // at 6, which starts later, so the new cell goes in before it.
    auto pos = std::lower_bound(run.columns.begin(), run.columns.end(), col,
                                [](const ColumnRun& r, std::int64_t c) { return r.first + r.count - 1 < c; });
    if (pos != run.columns.end() && pos->first <= col) {
        // A single cell is replaced by the later value; a run of several columns is left as it is.
        if (pos->count == 1)
            pos->cell = std::move(cell);
        return;
    }
    run.columns.insert(pos, ColumnRun{col, 1, std::move(cell)});
}

const Cell* Worksheet::cellAt(std::int64_t row, std::int64_t col) const
{
    // upper_bound gives the first run starting after row, so the one before it is the only run
    // that can contain it. For rows 5 to 7, row 6 steps back to 5 and matches, while row 8 fails
    // the count test.
    auto it = rows_.upper_bound(row);
    if (it == rows_.begin())
        return nullptr;
    --it;
    if (row >= it->first + it->second.count)
        return nullptr;
    const auto& cols = it->second.columns;
    auto pos = std::lower_bound(cols.begin(), cols.end(), col,
                                [](const ColumnRun& r, std::int64_t c) { return r.first + r.count - 1 < c; });
    if (pos == cols.end() || pos->first > col)
        return nullptr;
    // The pointer refers into the sheet's own storage, so use it before the sheet is changed
    // again.
    return &pos->cell;
}

// The last row of the last stored run, repeats included, or 0 for an empty sheet.
int Worksheet::lastRow() const
{
    if (rows_.empty())
        return 0;
    const auto& last = *rows_.rbegin();
    return static_cast<int>(std::min<std::int64_t>(last.first + last.second.count - 1, INT_MAX));
}

std::string Worksheet::cellText(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->Text() : std::string();
}

} // namespace vornu::spreadsheet
