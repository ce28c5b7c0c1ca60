#pragma once
// A dataset (a query) as a report's data: its rows from the first, its fields' display texts. The
// dataset's controls stay still while the report runs and its current record is back where it was after.
// A closed dataset is opened by the run and stays open.
#include "platform/core/Api.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataPipeline.h"

namespace vornu::report {

class VORNU_API DataSetPipeline : public DataPipeline {
public:
    explicit DataSetPipeline(db::TDataSet& dataSet) : dataSet_(dataSet) {}
    db::TDataSet& DataSet() const { return dataSet_; }

    void BeginRun() override;
    void EndRun() noexcept override;
    void First() override { dataSet_.First(); }
    void Next() override { dataSet_.Next(); }
    bool Eof() const override { return !dataSet_.Active() || dataSet_.Eof(); }
    std::string DisplayText(const std::string& field) const override;
    Variant Value(const std::string& field) const override;

private:
    db::TDataSet& dataSet_;
    db::TBookmark mark_;
    bool disabled_ = false;
};

} // namespace vornu::report
