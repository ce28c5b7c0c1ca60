#pragma once
// The system's database on either engine (the test's parameter) with the import tables, and the import row
// as the editor holds it: values read
// from the table, edits kept until saved, a save that writes the row inside the open transaction and
// commits it (as the record editor's save does), and the "Erro" boxes it was asked to show.
#include "fileimport/ImportStep.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"
#include "server/FixtureImport.h"
#include "support/EngineDatabase.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vornu::fileimport::testing {

class ImportRow : public ImportacaoEditada {
public:
    ImportRow(db::Session& session, double id);
    // The row as an editor opened earlier read it, whatever the table holds now.
    ImportRow(db::Session& session, std::map<std::string, Variant> read) : session_(session), values_(std::move(read)) {}
    Variant Valor(const std::string& coluna) const override;
    void Altera(const std::vector<std::pair<std::string, Variant>>& valores) override;
    void Grava() override;
    void MostraErro(const std::string& texto) override { errors.push_back(texto); }

    std::vector<std::string> errors;
    int failSaves = 0;         // so many next saves fail after writing the row, before their commit
    int saves = 0;
    bool editing = false;

private:
    db::Session& session_;
    std::map<std::string, Variant> values_;
};

class ImportDbTest : public ::testing::TestWithParam<test::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of a query as texts ("NULL" for null), for table assertions.
    std::vector<std::vector<std::string>> Rows(const std::string& oracleSql);
    std::string Text(const std::string& oracleSql);

    std::unique_ptr<db::Session> db;
    std::unique_ptr<server::Fixture> fx;
    std::unique_ptr<server::FixtureImport> fi;
};

} // namespace vornu::fileimport::testing
