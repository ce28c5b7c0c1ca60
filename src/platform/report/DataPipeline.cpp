/*
 * Serves report rows from memory, looking a field up by name on each read and taking the value
 * from the current row.
 */
#include "platform/report/DataPipeline.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

namespace vornu::report {

TablePipeline::TablePipeline(std::vector<std::string> fields, std::vector<std::vector<Variant>> rows)
    : fields_(std::move(fields))
{
    for (auto& row : rows)
        AddRow(std::move(row));
}

void TablePipeline::AddRow(std::vector<Variant> row)
{
    // Makes the row as long as the field list: with three fields, a row of one value gains two
    // nulls and a fourth value is dropped.
    row.resize(fields_.size(), Variant::Null());
    rows_.push_back(std::move(row));
}

std::size_t TablePipeline::IndexOf(const std::string& field) const
{
    const std::string wanted = utf8::UpperAscii(field);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (utf8::UpperAscii(fields_[i]) == wanted)
            return i;
    throw GeneralError("Campo '" + field + "' não encontrado.");
}

std::string TablePipeline::DisplayText(const std::string& field) const
{
    return Value(field).ToString();
}

Variant TablePipeline::Value(const std::string& field) const
{
    // Looked up before the end check, so an unknown field raises even when there is no current
    // row.
    const std::size_t index = IndexOf(field);
    if (Eof())
        return Variant::Null();
    return rows_[current_][index];
}

} // namespace vornu::report
