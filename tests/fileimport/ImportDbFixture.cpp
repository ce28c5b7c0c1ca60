/*
 * Gives the import tests a filled database and an editable import row. SetUp opens a database for
 * the engine under test and builds the fixtures on it. An ImportRow copies its columns into a map,
 * edits change only that map, and a save writes it back and commits. Query results are turned into
 * texts for comparison.
 */
#include "ImportDbFixture.h"
#include "platform/core/Exceptions.h"

namespace vornu::fileimport::testing {

namespace {
const char* const kColumns[] = {"ID_IMPORTACAO_PRODUTO", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "STATUS",
                                "DATA_IMPORTACAO", "USUARIO_PROCESSAMENTO", "SEQUENCIAL_ROMANEIO",
                                "ID_LAYOUT_ARQUIVO_EXP_REC"};
}

ImportRow::ImportRow(db::Session& session, double id) : session_(session)
{
    // A column name cannot be a bound parameter, so it is joined into the SQL from the fixed list;
    // only the id is bound.
    for (const char* c : kColumns)
        values_[c] = session_.QueryValue(std::string("SELECT ") + c +
                                         " FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :ID",
                                         {{"ID", db::Value(Variant(id))}}).v;
}

Variant ImportRow::Valor(const std::string& coluna) const
{
    // at() throws for a column that was not read, so a misspelt name fails the test instead of
    // passing as null.
    return values_.at(coluna);
}

void ImportRow::Altera(const std::vector<std::pair<std::string, Variant>>& valores)
{
    editing = true;
    for (const auto& [c, v] : valores)
        values_.at(c) = v;
}

void ImportRow::Grava()
{
    // Counted before anything can fail, so failed attempts are included.
    ++saves;
    // A transaction already open is joined, so the caller's earlier statements are committed or
    // rolled back together with the row.
    const bool own = !session_.InTransaction();
    if (own)
        session_.StartTransaction();
    try {
        session_.Execute("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = :STATUS, DATA_IMPORTACAO = :DATA_IMPORTACAO, "
                         " USUARIO_PROCESSAMENTO = :USUARIO_PROCESSAMENTO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
                         " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
                         {{"STATUS", db::Value(values_["STATUS"])},
                          {"DATA_IMPORTACAO", db::Value(values_["DATA_IMPORTACAO"])},
                          {"USUARIO_PROCESSAMENTO", db::Value(values_["USUARIO_PROCESSAMENTO"])},
                          {"SEQUENCIAL_ROMANEIO", db::Value(values_["SEQUENCIAL_ROMANEIO"])},
                          {"ID_IMPORTACAO_PRODUTO", db::Value(values_["ID_IMPORTACAO_PRODUTO"])}});
        // With failSaves at 2, two saves throw and the third goes through. Throwing after the
        // UPDATE gives the rollback a written row to undo.
        if (failSaves > 0 && failSaves--)
            throw DatabaseError("ORA-00060: falha ao gravar a importação");
        session_.Commit();
    } catch (...) {
        // The edits stay in the map and editing stays true, so the same row can be saved again.
        if (session_.InTransaction())
            session_.Rollback();
        throw;
    }
    editing = false;
}

void ImportDbTest::SetUp()
{
    FormatSettings::ResetToDefaults();
    db = test::NewDatabase(GetParam());
    // A fixed server time lets tests compare stored dates exactly.
    db->SetServerClock([] { return DateTime::Encode(2026, 12, 18, 9, 30, 0); });
    db->SetUserName("OPERADOR");
    fx = std::make_unique<server::Fixture>(*db);
    fi = std::make_unique<server::FixtureImport>(*fx);
}

void ImportDbTest::TearDown()
{
    // Reverse order of creation: each fixture was built on a reference to the object released
    // after it.
    fi.reset();
    fx.reset();
    db.reset();
    FormatSettings::ResetToDefaults();
}

std::vector<std::vector<std::string>> ImportDbTest::Rows(const std::string& oracleSql)
{
    std::vector<std::vector<std::string>> rows;
    auto st = db->Prepare(oracleSql);
    while (st->Step()) {
        std::vector<std::string> row;
        for (int i = 0; i < st->ColumnCount(); ++i) {
            const db::Value v = st->Column(i);
            row.push_back(v.v.IsNull() ? "NULL" : v.v.ToString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ImportDbTest::Text(const std::string& oracleSql)
{
    const db::Value v = db->QueryValue(oracleSql);
    return v.v.IsNull() ? "NULL" : v.v.ToString();
}

} // namespace vornu::fileimport::testing
