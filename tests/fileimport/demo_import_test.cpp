// The demo firm's import data: every supplier file the demo folder gets reads into an import of its
// supplier's open reception, the clean one stored and the faulty one refused with its rows; the demo's
// pending import imports and undoes.
#include "ImportDbFixture.h"
#include "fileimport/ImportFileRead.h"
#include "server/DemoData.h"

namespace vornu::fileimport::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Fills a database with the demo firm's data and runs the import over it from file to undo. One
// test pairs the demo's supplier files with the open receptions, reads each into an import of its
// own, and checks that a clean file is stored and a faulty one leaves nothing behind. The other
// takes the pending import the demo data already holds, generates its consistency rows and undoes
// them. Both depend on counts and order in the demo data, so a change there has to be matched
// here.
class DemoImportTest : public ImportDbTest {
protected:
    // The base set-up goes first because the demo data is written into the database it provides.
    void SetUp() override
    {
        ImportDbTest::SetUp();
        server::FillDemoData(*db);
    }
};

// Maps the demo's layout ids to readers. An id without a case falls to Interno, so a new demo
// layout of another kind needs its own case.
ReaderKind KindOfLayout(int layout)
{
    switch (layout) {
    case 2: return ReaderKind::Csv;
    case 3: return ReaderKind::Txt218;
    case 4: return ReaderKind::Txt251;
    case 5: return ReaderKind::Json;
    case 6: case 7: return ReaderKind::PontoVirgula;
    case 8: return ReaderKind::Virgula;
    case 9: return ReaderKind::Fixo;
    default: return ReaderKind::Interno;   // the internal format, and the pipe kind read as it
    }
}

TEST_P(DemoImportTest, EachSupplierFileReadsIntoItsReceptionsImport)
{
    // Every open reception of a supplier with a file layout, with its supplier, layout, note and series.
    const Table receptions = Rows(
        "SELECT R.ID_RECEPCAO_PRODUTO, F.CODIGO_FORNECEDOR, F.ID_LAYOUT_ARQUIVO_EXP_REC, R.NUMERO_NOTA_ENTRADA, R.SERIE "
        "  FROM VORNU_VEN.RECEPCAO_PRODUTO R, VORNU_VEN.ENTIDADE E, VORNU_MAT.FORNECEDOR F "
        " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = E.CODIGO_ENTIDADE "
        "   AND F.ID_LAYOUT_ARQUIVO_EXP_REC IS NOT NULL AND R.CHAVE_ACESSO_NFE IS NOT NULL "
        "   AND R.CODIGO_ALMOXARIFADO IS NOT NULL AND R.LIBERADA_RECEPCAO = 0 ORDER BY F.ID_LAYOUT_ARQUIVO_EXP_REC");
    ASSERT_EQ(receptions.size(), 10u);
    EXPECT_EQ(Rows("SELECT DESCRICAO, USO_INTERNO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE USO_INTERNO = 1 "
                   "ORDER BY ID_LAYOUT_ARQUIVO_EXP_REC"),
              (Table{{"Velcurio ERP", "1"}, {"CSV", "1"}, {"TXT - 218 Posições", "1"}, {"TXT - 251 Posições", "1"}}));
    EXPECT_EQ(Rows("SELECT FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE USO_INTERNO = 0 ORDER BY FORMATO"),
              (Table{{"E"}, {"F"}, {"I"}, {"J"}, {"P"}, {"T"}}));

    const auto files = server::DemoImportFiles();
    ASSERT_EQ(files.size(), 20u);
    // Imports are numbered from 501 to 520, one for each file, so the stored count below belongs
    // to that file alone.
    long long nextImport = 500;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [name, bytes] = files[i];
        SCOPED_TRACE(name);
        // Files come in pairs for each reception: 0 and 1 belong to the first, 18 and 19 to the
        // tenth. This holds only while DemoImportFiles lists them in the layout order the query
        // sorts by, and the size checks above keep the index in range.
        const auto& r = receptions[i / 2];
        const double fornecedor = std::stod(r[1]);
        const int layout = std::stoi(r[2]);
        const double id = static_cast<double>(++nextImport);
        fi->Importacao({.id = id, .codigoFornecedor = fornecedor, .status = "P", .layout = layout});
        LeituraArquivo l;
        l.kind = KindOfLayout(layout);
        l.path = "/demo/import/" + name;
        l.bytes = bytes;
        l.layout = layout;
        // Note and series are taken from the reception, for formats whose lines do not carry them.
        l.header = {std::stoll(r[3]), std::stoll(r[4])};
        const ReadResult result = LeArquivoImportacao(*db, {id, fornecedor, static_cast<double>(layout)}, l);
        const long long stored = fx->Count("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ID_IMPORTACAO_PRODUTO = " + std::to_string(static_cast<long long>(id)));
        // The file's name decides what is expected: _ok means six items and one stored file, and
        // other names at least three rows and nothing stored.
        if (name.find("_ok") != std::string::npos) {
            EXPECT_TRUE(result.Ok()) << result.error << (result.rows.empty() ? "" : " / " + result.rows[0].message);
            EXPECT_EQ(stored, 1);
            EXPECT_EQ(result.items.size(), 6u);
        } else {
            EXPECT_EQ(result.outcome, ReadOutcome::Failed);
            EXPECT_TRUE(result.inconsistencyStop) << result.error;
            EXPECT_GE(result.rows.size(), 3u);
            EXPECT_EQ(stored, 0);
        }
    }
}

TEST_P(DemoImportTest, ThePendingImportImportsAndUndoes)
{
    // The joins give one record per item, so COUNT(*) is the number of items in the pending
    // import, returned as text.
    const Table pending = Rows("SELECT P.ID_IMPORTACAO_PRODUTO, R.NUMERO_NOTA_ENTRADA, COUNT(*) "
                               "  FROM VORNU_VEN.IMPORTACAO_PRODUTO P, VORNU_VEN.RECEPCAO_PRODUTO R, "
                               "       VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A, VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I "
                               " WHERE R.ID_IMPORTACAO_PRODUTO = P.ID_IMPORTACAO_PRODUTO AND P.STATUS = 'P' "
                               "   AND A.ID_IMPORTACAO_PRODUTO = P.ID_IMPORTACAO_PRODUTO "
                               "   AND I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO "
                               " GROUP BY P.ID_IMPORTACAO_PRODUTO, R.NUMERO_NOTA_ENTRADA");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0][2], "6");
    ImportRow row(*db, std::stod(pending[0][0]));
    ASSERT_TRUE(GeraConsistenciaItemRecepcao(*db, row, {std::stoll(pending[0][1]), 1}, 1));
    EXPECT_EQ(fx->Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "NUMERO_DOCUMENTO = " + pending[0][1]), 6);
    // The undo gets its own ImportRow, built after the import has run, instead of the one the
    // import worked with.
    ImportRow again(*db, std::stod(pending[0][0]));
    ASSERT_TRUE(DesfazImportacao(*db, again));
    EXPECT_EQ(fx->Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "NUMERO_DOCUMENTO = " + pending[0][1]), 0);
}

// Each test above runs once for every engine BothEngines returns, so its SQL has to be valid in
// all of them.
INSTANTIATE_TEST_SUITE_P(Engines, DemoImportTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::testing
