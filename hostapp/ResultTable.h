#pragma once
// Rows of a statement as a text table for the terminal: one header line, a rule, one line per row,
// columns padded to their widest value counted in characters (names and values carry accents).
#include "platform/db/Session.h"

#include <string>
#include <vector>

namespace vornu::hostapp {

class ResultTable {
public:
    explicit ResultTable(std::vector<std::string> columns) : columns_(std::move(columns)) {}

    void AddRow(const std::vector<db::Value>& values);
    std::size_t RowCount() const { return rows_.size(); }
    std::string Text() const;

    // How one value reads in the table: dates with the short date (and the time when not midnight),
    // numbers with the process's format settings, null as an empty cell, large objects by their size.
    static std::string Cell(const db::Value& value);

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace vornu::hostapp
