#pragma once
// One worksheet of a workbook as the receiving code reads it: its last used row and the text of a cell
// (rows and columns from 1). Every format hands its cells to the same store, so one rule turns a cell
// into text whatever file it came from:
//   - a number as the format settings write it (at most 15 significant digits, the settings' decimal
//     separator, no thousands separator, a whole number without decimals);
//   - a date as the short date ("dd/mm/yyyy"), followed by a blank and the long time ("hh:nn:ss") when it
//     has a time of day;
//   - a text as stored, blanks included;
//   - a Boolean as "True" or "False";
//   - an error cell as its error text ("#N/A");
//   - a formula as its cached result; an empty cell as "".
// Runs of equal cells (the repeated rows and columns of .ods) are kept as runs, never expanded.
#include "platform/core/Api.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vornu::spreadsheet {

// What the receiving code asks of a sheet; tests give their own.
class VORNU_API Sheet {
public:
    virtual ~Sheet() = default;
    // The last row that holds a value (formatting alone does not count); 0 when there is none.
    virtual int lastRow() const = 0;
    virtual std::string cellText(int row, int col) const = 0;
};

struct VORNU_API Cell {
    enum class Kind { Empty, Number, Date, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0.0;   // Number, Date (a day number from 1899-12-30), Boolean (0 or 1)
    std::string text;      // Text, Error

    static Cell Num(double v) { return {Kind::Number, v, {}}; }
    static Cell DateValue(double v) { return {Kind::Date, v, {}}; }
    static Cell Txt(std::string t) { return {Kind::Text, 0.0, std::move(t)}; }
    static Cell Bool(bool v) { return {Kind::Boolean, v ? 1.0 : 0.0, {}}; }
    static Cell Err(std::string t) { return {Kind::Error, 0.0, std::move(t)}; }
    // The text of the cell by the one rule above.
    std::string Text() const;
};

class VORNU_API Worksheet : public Sheet {
public:
    // Positions past these are not kept (no spreadsheet program writes cells there).
    static constexpr std::int64_t kMaxRows = 1 << 24;
    static constexpr std::int64_t kMaxCols = 1 << 16;

    int lastRow() const override;
    std::string cellText(int row, int col) const override;
    // The cell at a position; nullptr for an empty one.
    const Cell* cellAt(std::int64_t row, std::int64_t col) const;

    // Filled by the format readers, rows in ascending order and, within a row, columns in ascending
    // order. An empty cell or a text cell without text is not kept. Parts past the limits are dropped.
    void BeginRows(std::int64_t firstRow, std::int64_t rowCount);
    void Put(std::int64_t col, std::int64_t colCount, Cell cell);
    // Cells of single positions in any order (.xls, tests).
    void PutAt(std::int64_t row, std::int64_t col, Cell cell);

private:
    struct ColumnRun {
        std::int64_t first = 0;
        std::int64_t count = 0;
        Cell cell;
    };
    struct RowRun {
        std::int64_t count = 0;
        std::vector<ColumnRun> columns;   // ascending, not overlapping
    };
    std::map<std::int64_t, RowRun> rows_;   // first row -> run; only runs holding a value
    std::int64_t currentFirst_ = 0;
    std::int64_t currentCount_ = 0;
};

} // namespace vornu::spreadsheet
