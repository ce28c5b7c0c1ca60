#pragma once
// What the engine tests share: an item dataset held in memory, a regular form, a recorder and a context
// on them, the process's format settings and a fixed today.
#include "printing/common/PrintContext.h"
#include "printing/common/RecordingTarget.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornu::test {

// What the issuing form's line-break removal does to a trimmed slice, for the descriptors of the tests.
inline std::string NoBreaks(const std::string& s) {
    std::string out = s;
    for (char& ch : out) {
        if (ch == '\r' || ch == '\n') ch = ' ';
    }
    return out;
}

// Rows given in the test, no database: the item query as the host would have opened it.
class RowsDataSet : public db::TDataSet {
public:
    RowsDataSet(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) { SetName("Q_Itens"); }

protected:
    void OpenCursor() override {
        std::vector<Column> cols;
        for (const std::string& c : columns_) cols.push_back({c, db::FieldType::Unknown, 0});
        BeginLoad(cols);
        for (auto row : rows_) LoadRow(std::move(row));
    }

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<Variant>> rows_;
};

class EngineTest : public ::testing::Test {
protected:
    printing::TF_CertificadoInspecao form;
    printing::RecordingTarget target;
    std::unique_ptr<RowsDataSet> itens;
    std::unique_ptr<printing::PrintContext> ctx;

    void SetUp() override { FormatSettings::ResetToDefaults(); }
    void TearDown() override { FormatSettings::ResetToDefaults(); }

    // Items of DESCRICAO, PESO, QUANTIDADE, NATUREZA_VOLUME plus the given extra columns per row.
    printing::PrintContext& Items(std::vector<std::vector<Variant>> rows,
                                  std::vector<std::string> columns = {"DESCRICAO", "PESO", "QUANTIDADE"}) {
        itens = std::make_unique<RowsDataSet>(std::move(columns), std::move(rows));
        itens->Open();
        ctx = std::make_unique<printing::PrintContext>(form, *itens, target);
        ctx->Today = DateTime::EncodeDate(2024, 3, 7);
        ctx->IssueDate = ctx->Today;
        return *ctx;
    }
};

} // namespace vornu::test
