// The import of stored items into reading-consistency rows and its undo, on an in-memory database.
#include "ImportDbFixture.h"
#include "fileimport/ImportStep.h"

namespace vornu::fileimport::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Seeds one pending import of three boxes and runs the import step and its undo against it. The
// import writes a packing list, a consistency row per item, the link from item to row and finally
// the status; the undo takes back the rows and links but keeps the packing list. Both work through
// an ImportRow, which collects the errors, counts the saves and can be told to fail one. Tests
// build a new ImportRow for each run, so a run starts from what the database holds.
class ImportStepTest : public ImportDbTest {
protected:
    void SetUp() override
    {
        ImportDbTest::SetUp();
        // Fixed starting numbers make the results predictable: the first packing list is 50 and
        // the first three consistency rows are 100 to 102.
        fx->Sequence("VORNU_VEN.SQ_ROMANEIO", 50).Sequence("VORNU_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", 100);
        // The two companies have different pallet flags, 9 and 5, so a result shows whose flag was
        // used. Company 3 has no parameters at all, which the pallet flag test relies on.
        fi->TipoMovimentacao(31, "REC")
            .Parametros({.codigoEmpresa = 1, .tipoMovimentacao = 31, .desmontarPallet = 9})
            .Parametros({.codigoEmpresa = 2, .desmontarPallet = 5})
            .Importacao({.id = 1, .codigoEmpresa = 1, .codigoFornecedor = 7, .status = "P"})
            .Arquivo({.id = 1, .importacao = 1});
        // Stored out of id order: the step walks them by id.
        fi->Item({.id = 12, .arquivo = 1, .numeroCaixa = "C3", .sequencialProduto = 6, .pesoLiquido = 3.25,
                  .extra = {{"ID_PALLET", Variant::Null()}}})
            .Item({.id = 10, .arquivo = 1, .numeroCaixa = "C1", .sequencialProduto = 5, .pesoLiquido = 12.5,
                   .quantidade = 2,
                   .extra = {{"DATA_PRODUCAO", DateTime::EncodeDate(2026, 12, 1)},
                             {"DATA_VALIDADE", DateTime::EncodeDate(2027, 3, 1)},
                             {"TARA_TOTAL", 0.75}, {"TARA_INTERNA", 0.25}, {"TARA_EXTERNA", 0.5},
                             {"NUMERO_DOCUMENTO", 999}, {"SERIE", 9},
                             {"BANDA", 1}, {"SEQUENCIA_ABATE", 44}, {"DATA_ABATE", DateTime::EncodeDate(2026, 11, 30)},
                             {"ID_ESPECIE", 5}, {"SEXO", "M"}, {"ID_IDADE", 3}, {"DIA", "DIA123"},
                             {"ID_REGISTRO_ABATE", 77}, {"CNPJ_FORNECEDOR", "12345678000199"},
                             {"ID_PALLET", 5}, {"TARA_PALLET", 20}, {"TARA_RACK", 3}, {"TARA_STRECH", 1},
                             {"TARA_CANTONEIRA", 2}, {"CODIGO_SIF", "1234"}}})
            .Item({.id = 11, .arquivo = 1, .numeroCaixa = "C2", .sequencialProduto = 5, .pesoLiquido = 10,
                   .quantidade = 1, .extra = {{"ID_PALLET", 0}, {"TARA_PALLET", 20}, {"CODIGO_SIF", "1234"}}});
    }

    // The expected tables list their values by position, so a column added or moved here must be
    // changed there too. Sorting by id gives the order in which the rows were written.
    static constexpr const char* kConsistencia =
        "SELECT ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, SEQUENCIAL_ROMANEIO, "
        " NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, "
        " ESTORNO, SEGUNDA_VIA, REPROCESSAMENTO, REIMPRESSAO, QUANTIDADE, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, "
        " DATA_VALIDADE, NUMERO_DOCUMENTO, NUMERO_NOTA_SAIDA, SERIE, BANDA, SEQUENCIA_ABATE, DATA_ABATE, ID_ESPECIE, "
        " SEXO, ID_IDADE, DIA, ID_REGISTRO_ABATE, CNPJ_FORNECEDOR, ID_PALLET, SEQUENCIAL_PRODUTO_PALLET, "
        " DESTINO_PALLET, DESMONTAR_AUTOMATICO_PALLET, TIPO_PALLET, TARA_PALLET, TARA_RACK_PALLET, "
        " TARA_STRECH_PALLET, TARA_CANTONEIRA_PALLET, CODIGO_SIF "
        " FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY ID_CONSISTENCIA_ITEM_RECEPCAO";

    long long Count(const std::string& table, const std::string& where = {}) { return fx->Count(table, where); }

    // Nothing of an import step is left: no packing list, no consistency row, no link.
    void ExpectNothingWritten()
    {
        EXPECT_EQ(Count("VORNU_VEN.ROMANEIO"), 0);
        EXPECT_EQ(Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), 0);
        EXPECT_EQ(Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL"), 0);
    }

    // Number and series differ from the 999 and 9 stored on item 10, so a value taken from the
    // item instead of the reception would show.
    const HeaderDocument header{4455, 2};
};

TEST_P(ImportStepTest, WritesThePackingListAndOneConsistencyRowPerItemInItemOrder)
{
    ImportRow row(*db, 1);
    // The current company is 2 while the import belongs to company 1, to tell apart the values
    // that come from each: CODIGO_EMPRESA is 1, but the pallet flag is 5.
    ASSERT_TRUE(GeraConsistenciaItemRecepcao(*db, row, header, 2));
    EXPECT_TRUE(row.errors.empty());

    const Table romaneio = Rows(
        "SELECT SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE, KM_FINAL, KM_INICIAL, VALE, EXPEDIDO, "
        " SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, LIBERADO, "
        " VALOR_FRETE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM FROM VORNU_VEN.ROMANEIO");
    EXPECT_EQ(romaneio, (Table{{"50", "1", "18/12/2026", "18/12/2026", "D", "0", "0", "0", "1", "0", "0", "0", "0",
                                "0", "0", "1", "0", "0", "0", "0", "0"}}));

    // The document twice and the series come from the reception, whatever the item carries; the pallet
    // flag is the current company's (2), not the import's (1); null item values stay null.
    const Table expected = {
        {"100", "1", "1", "50", "C1", "01/12/2026", "01/12/2026", "5", "12,5", "31", "REC", "0", "0", "0", "0", "2",
         "0,75", "0,25", "0,5", "01/03/2027", "4455", "4455", "2", "1", "44", "30/11/2026", "5", "M", "3", "DIA123",
         "77", "12345678000199", "5", "5", "PRD", "5", "N", "20", "3", "1", "2", "1234"},
        {"101", "1", "1", "50", "C2", "NULL", "NULL", "5", "10", "31", "REC", "0", "0", "0", "0", "1", "NULL", "NULL",
         "NULL", "NULL", "4455", "4455", "2", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
         "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "1234"},
        {"102", "1", "1", "50", "C3", "NULL", "NULL", "6", "3,25", "31", "REC", "0", "0", "0", "0", "NULL", "NULL",
         "NULL", "NULL", "NULL", "4455", "4455", "2", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
         "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}};
    // C1 carries pallet 5 and gets its pallet columns filled. C2 has a TARA_PALLET of 20 but
    // pallet id 0, and C3 has a null id; for both the pallet columns stay null, so 0 counts as no
    // pallet.
    EXPECT_EQ(Rows(kConsistencia), expected);

    // Item 12 was stored first and still gets the last number: items 10, 11 and 12 are linked to
    // rows 100, 101 and 102.
    EXPECT_EQ(Rows("SELECT ID_IMPORTACAO_PRODUTO_ITEM, ID_CONSISTENCIA_ITEM_RECEPCAO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM "
                   "ORDER BY ID_IMPORTACAO_PRODUTO_ITEM"),
              (Table{{"10", "100"}, {"11", "101"}, {"12", "102"}}));
    EXPECT_EQ(Rows("SELECT STATUS, DATA_IMPORTACAO, USUARIO_PROCESSAMENTO, SEQUENCIAL_ROMANEIO "
                   "FROM VORNU_VEN.IMPORTACAO_PRODUTO"),
              (Table{{"I", "18/12/2026 09:30:00", "OPERADOR", "50"}}));
    // The row object in memory must agree with the table, and the whole step is expected to save
    // it a single time.
    EXPECT_EQ(row.Valor("STATUS").ToString(), "I");
    EXPECT_EQ(row.saves, 1);
}

// Both statuses are refused before anything is written. Unlike the missing movement type below,
// this refusal does not save the import, so its status stays as it was.
TEST_P(ImportStepTest, RefusesAnImportThatIsNeitherPendingNorDivergent)
{
    for (const char* status : {"I", "C"}) {
        // The status is changed before the ImportRow is built, so that the row is loaded with it.
        fx->Scalar(std::string("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = '") + status + "'");
        ImportRow row(*db, 1);
        EXPECT_FALSE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
        EXPECT_EQ(row.errors, std::vector<std::string>{texts::kSituacaoInvalida});
        EXPECT_EQ(row.saves, 0);
        EXPECT_EQ(Text("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO"), status);
        ExpectNothingWritten();
    }
}

TEST_P(ImportStepTest, WithoutAMovementTypeTheImportBecomesDivergent)
{
    // Without a WHERE this clears the movement type for both companies, so it cannot be found
    // through the import's company or the current one.
    fx->Scalar("UPDATE VORNU_PCP.PARAMETROS SET RECEPCAO_IMPORTACAO_PRODUTO = NULL");
    ImportRow row(*db, 1);
    EXPECT_FALSE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
    EXPECT_EQ(row.errors, std::vector<std::string>{texts::kSemTipoMovimentacao});
    // This refusal does change the import: it is marked "D", a status from which the import may be
    // started again.
    EXPECT_EQ(Text("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO"), "D");
    ExpectNothingWritten();
}

// A failure anywhere in the step (a consistency row, an item's link, the save of the import row) leaves no
// packing list, no row and no link, and the import saved as it was with STATUS "D", so a retry writes each
// box once.
TEST_P(ImportStepTest, AFailureLeavesNothingAndTheImportDivergent)
{
    struct Case {
        const char* name;
        const char* table;     // refuses the row where `when` holds, or empty
        const char* event;
        const char* when;
        bool failSave;
        const char* error;
    };
    // The cases fail later and later: at the second box, when the first row is already written; at
    // the link of the last item; and at the save that closes the step. Each therefore leaves more
    // work to roll back than the one before.
    const Case cases[] = {
        {"second consistency row", "VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "INSERT", "NEW.NUMERO_CAIXA = 'C2'", false,
         "falha na linha 2"},
        {"third link", "VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "UPDATE",
         "OLD.NUMERO_CAIXA = 'C3'", false, "falha no vinculo 3"},
        {"status save", "", "", "", true, "ORA-00060: falha ao gravar a importação"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lifts the refusal of the previous case first, so that the cases do not add up and the
        // save case runs without any.
        fx->AcceptWrites("falha");
        if (*c.table)
            fx->RefuseWrites("falha", c.table, c.event, c.when, c.error);
        // A new row for each case, since the last one still holds its error and its changed
        // values.
        ImportRow row(*db, 1);
        row.failSaves = c.failSave ? 1 : 0;
        EXPECT_FALSE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
        ASSERT_EQ(row.errors.size(), 1u);
        EXPECT_NE(row.errors[0].find(c.error), std::string::npos) << row.errors[0];
        ExpectNothingWritten();
        if (!c.failSave) {
            EXPECT_EQ(Rows("SELECT STATUS, DATA_IMPORTACAO, USUARIO_PROCESSAMENTO, SEQUENCIAL_ROMANEIO "
                           "FROM VORNU_VEN.IMPORTACAO_PRODUTO"),
                      (Table{{"D", "NULL", "NULL", "NULL"}}));
            // The number must be cleared in memory as well. The step reuses a packing list that
            // the import already names, so a leftover 50 would point to one that was rolled back.
            EXPECT_EQ(row.Valor("SEQUENCIAL_ROMANEIO").IsNull(), true);
        }
        EXPECT_FALSE(db->InTransaction());
        // Puts the import back to pending, so the next case starts like the first.
        fx->Scalar("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = 'P'");
    }
    // The divergent import imports cleanly once the fault is gone.
    fx->AcceptWrites("falha");
    // The loop ended by setting "P", so "D" is set on purpose here to show that a divergent import
    // is accepted.
    fx->Scalar("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D'");
    ImportRow row(*db, 1);
    EXPECT_TRUE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
    // Three boxes and one packing list: the failed attempts before this one left nothing that
    // would now appear twice.
    EXPECT_EQ(Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), 3);
    EXPECT_EQ(Count("VORNU_VEN.ROMANEIO"), 1);
}

// The import keeps its packing list number through the undo, and the next import finds it there.
// That is why one packing list remains in the table after both runs.
TEST_P(ImportStepTest, UndoThenReimportReusesThePackingList)
{
    {
        // Each step has its own block and its own ImportRow, so the undo and the second import
        // work with what was stored and not with values kept in memory.
        ImportRow row(*db, 1);
        ASSERT_TRUE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
    }
    {
        ImportRow row(*db, 1);
        ASSERT_TRUE(DesfazImportacao(*db, row));
        EXPECT_TRUE(row.errors.empty());
    }
    // Status, date and user go back to their state before the import; the packing list number 50
    // is the one value that stays.
    EXPECT_EQ(Rows("SELECT STATUS, DATA_IMPORTACAO, USUARIO_PROCESSAMENTO, SEQUENCIAL_ROMANEIO "
                   "FROM VORNU_VEN.IMPORTACAO_PRODUTO"),
              (Table{{"P", "NULL", "NULL", "50"}}));
    EXPECT_EQ(Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), 0);
    EXPECT_EQ(Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL"), 0);
    EXPECT_EQ(Count("VORNU_VEN.ROMANEIO"), 1);

    ImportRow row(*db, 1);
    ASSERT_TRUE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
    EXPECT_EQ(Count("VORNU_VEN.ROMANEIO"), 1);
    // The consistency rows are written anew with numbers 103 to 105, because the sequence does not
    // go back with the undo. They belong to packing list 50 as before.
    EXPECT_EQ(Rows("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA FROM "
                   "VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY 1"),
              (Table{{"103", "50", "C1"}, {"104", "50", "C2"}, {"105", "50", "C3"}}));
}

// Nothing in this library writes the packing list into a reception, so the guard fires for receptions
// another program marked.
TEST_P(ImportStepTest, UndoIsRefusedWhileAReceptionUsesThePackingList)
{
    {
        ImportRow row(*db, 1);
        ASSERT_TRUE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
    }
    // NUMERO_ROMANEIO 50 ties this reception to the packing list just written. Its id and date are
    // the 812 and 17/12/2026 that the refusal quotes.
    fx->Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 812},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA_RECEPCAO", DateTime::EncodeDate(2026, 12, 17)},
                                           {"NUMERO_ROMANEIO", 50}});
    ImportRow row(*db, 1);
    EXPECT_FALSE(DesfazImportacao(*db, row));
    EXPECT_EQ(row.errors, std::vector<std::string>{
                              "Não será possivel desfazer a importação, pois o romaneio \"50\" já está sendo utilizado "
                              "na recepção de produtos \"812\" - Data \"17/12/2026\".\r\n Processo Cancelado!"});
    // The refusal comes before any change: no save is attempted, and the three consistency rows
    // stay.
    EXPECT_EQ(row.saves, 0);
    EXPECT_EQ(row.Valor("STATUS").ToString(), "I");
    EXPECT_EQ(Text("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO"), "I");
    EXPECT_EQ(Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), 3);
    EXPECT_FALSE(db->InTransaction());
}

TEST_P(ImportStepTest, AFailedUndoSaveKeepsTheImportImported)
{
    {
        ImportRow row(*db, 1);
        ASSERT_TRUE(GeraConsistenciaItemRecepcao(*db, row, header, 1));
    }
    ImportRow row(*db, 1);
    // Makes the undo's save of the import fail. The error shown is the undo's own text followed by
    // the database message.
    row.failSaves = 1;
    EXPECT_FALSE(DesfazImportacao(*db, row));
    EXPECT_EQ(row.errors, std::vector<std::string>{std::string(texts::kFalhaDesfazer) +
                                                   "ORA-00060: falha ao gravar a importação"});
    // The values in memory must go back too; otherwise the screen's row would say pending while
    // the table still says imported.
    EXPECT_EQ(row.Valor("STATUS").ToString(), "I");
    EXPECT_EQ(Text("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO"), "I");
    // The three rows and their links are all still there, so a failed undo leaves no import that
    // is half taken back.
    EXPECT_EQ(Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), 3);
    EXPECT_EQ(Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL"), 3);
}

// A company without parameters and a company whose flag is null both give 0, so callers need not
// handle a null.
TEST_P(ImportStepTest, PalletFlagOfACompany)
{
    EXPECT_EQ(ParametroDesmontarPallet(*db, 1), 9);
    EXPECT_EQ(ParametroDesmontarPallet(*db, 2), 5);
    EXPECT_EQ(ParametroDesmontarPallet(*db, 3), 0);   // no row
    fx->Scalar("UPDATE VORNU_PCP.PARAMETROS SET DESMONTAR_PALLET_LER_ETQ_EXP = NULL WHERE CODIGO_EMPRESA = 2");
    EXPECT_EQ(ParametroDesmontarPallet(*db, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportStepTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::testing
