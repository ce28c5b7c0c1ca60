/*
 * Turns database values into display text row by row and keeps only that text; column widths are
 * measured afresh each time the table is asked for. The columns are fixed at construction, and
 * rows come out in the order they were added.
 */
#include "hostapp/ResultTable.h"

#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

#include <algorithm>

namespace vornu::hostapp {

std::string ResultTable::Cell(const db::Value& value)
{
    // Tested before the variant, so a blob shows its size, for example <2048 bytes>, and not its
    // content.
    if (value.isBlob) return "<" + std::to_string(value.blob.size()) + " bytes>";
    const Variant& v = value.v;
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null:
        return "";
    case VarType::Date:
        return DateTimeToStr(v.ToDateTime());
    default:
        return v.ToString();
    }
}

void ResultTable::AddRow(const std::vector<db::Value>& values)
{
    std::vector<std::string> row;
    row.reserve(values.size());
    for (const db::Value& value : values) {
        // One line per row: line breaks inside a value would break the table apart.
        std::string text = Cell(value);
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        row.push_back(std::move(text));
    }
    // Short rows gain empty cells and longer ones lose their surplus, so Text can index each row
    // by column.
    row.resize(columns_.size());
    rows_.push_back(std::move(row));
}

std::string ResultTable::Text() const
{
    std::vector<std::size_t> widths(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        widths[c] = utf8::Length(columns_[c]);
        for (const auto& row : rows_) widths[c] = std::max(widths[c], utf8::Length(row[c]));
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) text += " | ";
            // The last cell is left unpadded, so no line ends in padding.
            text += c + 1 < cells.size() ? utf8::PadRight(cells[c], widths[c]) : cells[c];
        }
        return text + "\n";
    };
    std::string text = line(columns_);
    std::string rule;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (c > 0) rule += "-+-";
        // Widths 4 and 2 give -----+---, with the plus under the header's bar.
        rule += std::string(widths[c], '-');
    }
    text += rule + "\n";
    for (const auto& row : rows_) text += line(row);
    return text;
}

} // namespace vornu::hostapp
