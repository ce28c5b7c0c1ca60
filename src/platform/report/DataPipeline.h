#pragma once
// What a band report reads from its data: rows walked from the first to the end, and per field the
// value and the text the dataset would display. The dataset layer adapts its queries to this (see
// QueryPipeline.h); TablePipeline serves fixed rows.
#include "platform/core/Api.h"
#include "platform/core/Variant.h"
#include <string>
#include <vector>

namespace vornu::report {

class VORNU_API DataPipeline {
public:
    virtual ~DataPipeline() = default;
    // Around one print run (EndRun also when the run fails): a dataset keeps its controls still and
    // its current record where the user left it.
    virtual void BeginRun() {}
    virtual void EndRun() noexcept {}
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The field's text as the dataset displays it; an unknown field raises GeneralError.
    virtual std::string DisplayText(const std::string& field) const = 0;
    virtual Variant Value(const std::string& field) const = 0;
};

// Rows held in memory, fields found without regard to letter case; texts are the values' own text.
class VORNU_API TablePipeline : public DataPipeline {
public:
    explicit TablePipeline(std::vector<std::string> fields, std::vector<std::vector<Variant>> rows = {});
    void AddRow(std::vector<Variant> row);
    int RowCount() const { return static_cast<int>(rows_.size()); }

    void First() override { current_ = 0; }
    void Next() override { if (current_ < rows_.size()) ++current_; }
    bool Eof() const override { return current_ >= rows_.size(); }
    std::string DisplayText(const std::string& field) const override;
    Variant Value(const std::string& field) const override;

private:
    std::size_t IndexOf(const std::string& field) const;
    std::vector<std::string> fields_;
    std::vector<std::vector<Variant>> rows_;
    std::size_t current_ = 0;
};

} // namespace vornu::report
