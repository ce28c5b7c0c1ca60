#pragma once
// What the four configured-layout readers share: the layout's fields, the reading table, one value's
// conversion and checks, and the item rows the storing inserts.
#include "fileimport/LayoutFields.h"
#include "fileimport/ReadFrame.h"
#include "fileimport/Readers.h"
#include <string>
#include <vector>

namespace vornu::fileimport {

// The seven columns whose empty value is reported missing instead of read.
bool IsCheckedColumn(const std::string& column);

class ConfiguredRead {
public:
    // width: the reading table's columns (60 characters, 70 for JSON).
    ConfiguredRead(ReadFrame& frame, const ConfiguredLayout& layout, std::size_t width);
    const std::vector<LayoutField>& Fields() const { return fields_; }
    // A layout without a box number or a product code is refused before anything is read.
    void RequireKeyFields();
    // The reading table's columns; a column two fields fill refuses the layout.
    void SetUpTable();

    void BeginRow(long long line);
    // One value of the current row: `raw` as read (8-bit text when `eightBit`), `empty` when nothing was
    // there (B-2), `control` the code of a control character inside it. `preconverted` holds a fixed-width
    // "REAL" value the reader converted itself.
    struct Value {
        std::string text;          // UTF-8
        bool empty = false;
        int control = -1;
        bool preconverted = false;
    };
    void Take(long long line, const LayoutField& field, Value value, bool emptyReadsZero);
    // The place in Fields() of the field that fills `column` (Fields().size() when none does).
    std::size_t FieldOf(const char* column) const;
    // The cell the content pass would check for `text`, the value of Fields()[field] as read (UTF-8, before
    // its conversion), trimmed: the box or product code a reader tells the database ahead of its lines.
    // Empty when it converts to none.
    std::string CellAhead(std::size_t field, const std::string& text) const;
    // The storing's step: the product again, then the typed item rows.
    void Store();

private:
    // `checked`: the place of the column among the checked ones (-1 for none).
    void Consiste(long long line, int checked, const std::string& held);
    std::size_t ColumnIndex(const std::string& column) const;

    ReadFrame& f_;
    std::vector<LayoutField> fields_;
    std::size_t width_;
    std::vector<std::string> columns_;
    // Per field of the layout, found once by SetUpTable: its reading-table column and its place among the
    // checked columns (-1 for none).
    std::vector<std::size_t> fieldColumn_;
    std::vector<int> fieldChecked_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<long long> rowLines_;
};

} // namespace vornu::fileimport
