#include "platform/report/DataSetPipeline.h"

#include "platform/db/Field.h"

namespace vornu::report {

void DataSetPipeline::BeginRun()
{
    // A report over a closed dataset opens it, as the report tools always did.
    if (!dataSet_.Active())
        dataSet_.Open();
    mark_ = dataSet_.GetBookmark();
    dataSet_.DisableControls();
    disabled_ = true;
}

void DataSetPipeline::EndRun() noexcept
{
    try {
        if (dataSet_.Active() && mark_ && dataSet_.BookmarkValid(mark_))
            dataSet_.GotoBookmark(mark_);
    } catch (...) {
        // The record went away while printing; the dataset stays where the report left it.
    }
    if (disabled_)
        dataSet_.EnableControls();
    disabled_ = false;
    dataSet_.FreeBookmark(mark_);
}

std::string DataSetPipeline::DisplayText(const std::string& field) const
{
    return dataSet_.FieldByName(field).DisplayText();
}

Variant DataSetPipeline::Value(const std::string& field) const
{
    return dataSet_.FieldByName(field).Value();
}

} // namespace vornu::report
