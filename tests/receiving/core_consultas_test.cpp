// The reception's update object through the list query (insert, modify, delete as the list saves them),
// and the save checks' queries over small fixtures.
#include "ReceivingFixture.h"

#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/db/UpdateSql.h"
#include "receiving/SqlOrdemRecebimento.h"

namespace vornu::test {
namespace {

using namespace receiving;

// Drives the list query as an editable dataset: Post keeps a change in the cache, and ApplyUpdates
// sends it through the insert, modify or delete statement of the update object. The update object
// is declared before the query that points to it, so it is destroyed after it.
class ReceivingSqlTest : public ReceivingTest {
protected:
    db::TUpdateSQL UPD_MainTable{"UPD_MainTable"};
    db::TQuery MainTable{"MainTable", "Data_Base"};

    void SetUp() override {
        ReceivingTest::SetUp();
        UPD_MainTable.InsertSQL.Add(SqlInsereRecepcao());
        UPD_MainTable.ModifySQL.Add(SqlAlteraRecepcao());
        UPD_MainTable.DeleteSQL.Add(SqlExcluiRecepcao());
        MainTable.SQL.Add(SqlListaRecepcoes());
        // Without cached updates and the update object, the edits would not go through the three
        // statements under test.
        MainTable.SetCachedUpdates(true);
        MainTable.SetUpdateObject(&UPD_MainTable);
        // The tests type the order number 8031, while the reception stores the order's key 31;
        // this row lets the insert turn one into the other.
        fx.Row("VORNU_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 31}, {"CODIGO_EMPRESA", 1}, {"NUMERO_PEDIDO", 8031}});
    }
    // Closing first makes the next Open read the database again with fresh parameters, so a test
    // sees what was saved and not what it still holds in memory.
    void Abre() {
        MainTable.Close();
        MainTable.ParamByName("codigo_empresa").SetAsInteger(1);
        // The window covers the 30 days up to kDia, so receptions dated kDia fall inside it.
        MainTable.ParamByName("data_inicial").SetAsDate(DateTime(kDia - 30));
        MainTable.ParamByName("data_final").SetAsDate(DateTime(kDia));
        // All four situation filters are switched on, so a row's situation does not keep it out of
        // the list.
        for (const char* p : {"abertos", "encerrados", "liberadas", "finalizados"}) MainTable.ParamByName(p).SetAsInteger(1);
        MainTable.Open();
    }
    db::TField& F(const char* name) { return MainTable.FieldByName(name); }
};

TEST_P(ReceivingSqlTest, ASavedReceptionIsWrittenWhole) {
    Abre();
    MainTable.Append();
    // The key is given by hand so that the later lookups can name it.
    F("ID_RECEPCAO_PRODUTO").SetAsInteger(41);
    F("CODIGO_EMPRESA").SetAsInteger(1);
    // The user-facing code goes in, and the insert resolves it: code 700 is saved as ID_ENTIDADE
    // 7.
    F("CODIGO_ENTIDADE").SetAsInteger(700);
    F("DATA_RECEPCAO").SetAsDateTime(DateTime(kDia));
    F("TIPO_RECEPCAO").SetAsString("C");
    F("FORMA_ENTRADA").SetAsString("L");
    F("NUMERO_PEDIDO").SetAsInteger(8031);
    F("PLACA_VEICULO").SetAsString("ABC1D23");
    F("USUARIO_INICIO").SetAsString("VORNU");
    F("IMPRESSO").SetAsInteger(0);
    F("LIBERADA_RECEPCAO").SetAsInteger(0);
    F("ORIGEM").SetAsString("M");
    MainTable.Post();
    // Up to this call the new row exists in the cache alone; the table is checked after it.
    MainTable.ApplyUpdates();

    // HORA_INICIO was not set above, so finding it filled shows that the insert supplies the start
    // time itself.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 41 AND ID_ENTIDADE = 7 AND SEQUENCIAL_PEDIDO = 31 "
                                                    "AND HORA_INICIO IS NOT NULL AND IMPRESSO = 0 AND PLACA_VEICULO = 'ABC1D23'"),
              1);
    Abre();
    ASSERT_TRUE(MainTable.Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
    // SITUACAO was not typed either. The list gives "Aberta" for a reception that is neither
    // released nor closed.
    EXPECT_EQ(F("SITUACAO").AsString(), "Aberta");

    // A modify writes back what was read, the closing date through its dd/mm/yyyy text included.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = ?1, IMPRESSO = 1 WHERE ID_RECEPCAO_PRODUTO = 41",
              {db::Value(Variant(DateTime(kDia)))});
    // The closing date and print flag were changed behind the dataset's back. Without this
    // reopening, the modify would write the older cached values over them.
    Abre();
    ASSERT_TRUE(MainTable.Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
    MainTable.Edit();
    F("PLACA_VEICULO").SetAsString("XYZ9K87");
    MainTable.Post();
    MainTable.ApplyUpdates();
    // One column was edited, yet the modify writes the others too, so IMPRESSO, USUARIO_INICIO and
    // the closing date must come through unchanged. The date is bound as a parameter, which avoids
    // date text that depends on the engine.
    EXPECT_EQ(fx.Scalar("SELECT COUNT(*) FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 41 AND "
                        "PLACA_VEICULO = 'XYZ9K87' AND IMPRESSO = 1 AND USUARIO_INICIO = 'VORNU' AND DATA_ENCERRAMENTO = ?1",
                        {db::Value(Variant(DateTime(kDia)))})
                  .v.ToInt64(),
              1);

    Abre();
    ASSERT_TRUE(MainTable.Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
    // Delete acts on the current record, so the Locate before it must succeed; otherwise another
    // row could go.
    MainTable.Delete();
    MainTable.ApplyUpdates();
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO"), 0);
}

// Code 999 has no entity in the fixture. The insert must still succeed and leave ID_ENTIDADE null,
// without an error at this level.
TEST_P(ReceivingSqlTest, AnEntityCodeThatNamesNoEntitySavesANullEntity) {
    Abre();
    MainTable.Append();
    F("ID_RECEPCAO_PRODUTO").SetAsInteger(42);
    F("CODIGO_EMPRESA").SetAsInteger(1);
    F("CODIGO_ENTIDADE").SetAsInteger(999);
    F("DATA_RECEPCAO").SetAsDateTime(DateTime(kDia));
    F("TIPO_RECEPCAO").SetAsString("C");
    F("FORMA_ENTRADA").SetAsString("L");
    MainTable.Post();
    MainTable.ApplyUpdates();
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 42 AND ID_ENTIDADE IS NULL"), 1);
    Abre();
    // The row is in the table, as the count above proves, but the list leaves out a reception
    // without an entity. It therefore cannot be found again through MainTable.
    EXPECT_FALSE(MainTable.Locate("ID_RECEPCAO_PRODUTO", Variant(42)));
}

// Rows of a check query for the given parameters.
int Linhas(const std::string& sql, const std::vector<std::pair<const char*, Variant>>& params) {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(sql);
    for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
    q.Open();
    int n = 0;
    // Counts by walking to the end, so the result does not depend on the dataset knowing its row
    // count in advance.
    for (; !q.Eof(); q.Next()) ++n;
    return n;
}

TEST_P(ReceivingTest, TheEntryNoteCheckSeesOnlyPhysicallyReceivedNotesOfTheSupplier) {
    // Physical reception is decided twice, by the company's parameter and by the note's category.
    // Company 1 and category 1 have it; company 2 and category 2 do not.
    fx.Row("VORNU_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"RECEPCAO_FISICA", "O"}})
        .Row("VORNU_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"RECEPCAO_FISICA", "N"}})
        .Row("VORNU_MAT.CATEGORIA_NOTA_ENTRADA", {{"CODIGO_CATEGORIA", 1}, {"POSSUI_RECEPCAO_FISICA", 1}})
        .Row("VORNU_MAT.CATEGORIA_NOTA_ENTRADA", {{"CODIGO_CATEGORIA", 2}, {"POSSUI_RECEPCAO_FISICA", 0}});
    // All notes share number 900 and series "1", so what tells them apart is the company,
    // category, supplier and customer passed here.
    auto nota = [&](int seq, int empresa, int categoria, const Variant& fornecedor, const Variant& cliente) {
        fx.Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", seq}, {"CODIGO_EMPRESA", empresa}, {"NOTA_ENTRADA", 900},
                                          {"SERIE", "1"}, {"CODIGO_CATEGORIA", categoria}, {"CODIGO_FORNECEDOR", fornecedor},
                                          {"CODIGO_CLIENTE", cliente}, {"SITUACAO", "F"}});
    };
    nota(1, 2, 1, 700, Variant());   // company without physical reception
    nota(2, 1, 2, 700, Variant());   // category without physical reception
    nota(3, 1, 1, 701, Variant());   // another supplier
    const std::vector<std::pair<const char*, Variant>> params = {
        {"NUMERO_NOTA_ENTRADA", 900}, {"SERIE", "1"}, {"CODIGO_ENTIDADE", 700}};
    // Each of the three notes fails exactly one condition and meets the rest, so a count above
    // zero points to the condition that was lost.
    EXPECT_EQ(Linhas(SqlValidarNotaEntrada(), params), 0);
    nota(4, 1, 1, Variant::Null(), 700);   // a customer's note (no supplier) counts by its customer code
    EXPECT_EQ(Linhas(SqlValidarNotaEntrada(), params), 1);
}

TEST_P(ReceivingTest, TheConsistencyCheckWantsAnUnreceivedBoxFromTheCustomersOwnCompany) {
    // Company 5 and customer 700 share a CNPJ, and that is the link the check follows from the
    // entity code to the company the boxes came from.
    fx.Empresa({.codigo = 5, .cnpj = "11.111.111/0001-11"})
        .Row("VORNU_FIN.CLIENTE", {{"CODIGO_CLIENTE", 700}, {"CNPJ", "11.111.111/0001-11"}});
    // A null item means that the box has not been received yet; a filled one links it to its
    // reading.
    auto caixa = [&](int id, int origem, const Variant& item) {
        fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", id}, {"CODIGO_EMPRESA_ORIGEM", origem},
                                                        {"NUMERO_DOCUMENTO", 900}, {"SERIE", "1"},
                                                        {"ID_ITEM_RECEPCAO_PRODUTO", item}});
    };
    const std::vector<std::pair<const char*, Variant>> params = {
        {"NUMERO_NOTA_ENTRADA", 900}, {"SERIE", "1"}, {"CODIGO_ENTIDADE", 700}};
    caixa(1, 1, Variant());   // from another company
    caixa(2, 5, 77);          // already received
    // Box 1 is unreceived but comes from company 1, and box 2 comes from company 5 but is already
    // linked to item 77. Both conditions must hold on the same box, as they do for box 3.
    EXPECT_EQ(Linhas(SqlValidarConsistenciaEntrada(), params), 0);
    caixa(3, 5, Variant());
    EXPECT_EQ(Linhas(SqlValidarConsistenciaEntrada(), params), 1);
}

TEST_P(ReceivingTest, TheCancellationCheckFindsTheOpenBatchesOfTheExitNote) {
    // Builds the whole chain the query walks: exit note 1, order 3, order item 4, its batch 5 and
    // entry batch 6. A broken link would give zero rows and make the first expectation pass for
    // the wrong reason.
    fx.Entidade({.idEntidade = 20, .codigoEntidade = 2002})
        .NotaSaida({.sequencial = 1, .codigoEmpresa = 1, .notaSaida = 5005, .serie = "1", .codigoCliente = 2002,
                    .sequencialPedido = 3})
        .Pedido({.sequencial = 3, .codigoEmpresa = 1, .codigoCliente = 2002})
        .ItemPedido({.sequencial = 4, .sequencialPedido = 3, .sequencialProduto = 1})
        .ItemPedidoLote({.id = 5, .sequencialItemPedido = 4})
        .LoteEntrada({.id = 6, .idItemPedidoLote = 5, .extra = {{"LIBERADO", 1}}});
    const std::vector<std::pair<const char*, Variant>> params = {
        {"NUMERO_NOTA_ENTRADA", 5005}, {"SERIE", "1"}, {"CODIGO_ENTIDADE", 2002}};
    EXPECT_EQ(Linhas(SqlValidarOrdemProducao(), params), 0);   // released batches pass
    fx.LoteEntrada({.id = 7, .idItemPedidoLote = 5, .extra = {{"LIBERADO", 0}, {"ID_TABELA_PCP", 88}}});
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(SqlValidarOrdemProducao());
    for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
    q.Open();
    // Stops the test when there is no row, because the field reads below need a current record.
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("ID_TABELA_PCP").AsFloat(), 88);
    // The open batch was built without an entry note, so that column comes back null while the
    // production order 88 is still reported.
    EXPECT_TRUE(q.FieldByName("NUMERO_NOTA_ENTRADA").IsNull());
}

TEST_P(ReceivingTest, TheBrcHomologationCountsOnlyValidUnrevokedPeriods) {
    // This period covers kDia but was revoked the day before, so the revocation alone must exclude
    // it.
    fx.Row("VORNU_MAT.BRC_HOMOLOG_FORNECEDOR", {{"ID_BRC_HOMOLOG_FORNECEDOR", 1}, {"CODIGO_FORNECEDOR", 700},
                                                {"DATA_INICIAL", Variant(DateTime(kDia - 10))},
                                                {"DATA_FINAL", Variant(DateTime(kDia + 10))},
                                                {"DATA_REVOGACAO", Variant(DateTime(kDia - 1))}});
    auto homologado = [&](double dia) {
        return Linhas(SqlHomologacaoBRC(), {{"CODIGO_ENTIDADE", 700}, {"data", Variant(DateTime(dia))}});
    };
    EXPECT_EQ(homologado(kDia), 0);
    fx.Row("VORNU_MAT.BRC_HOMOLOG_FORNECEDOR", {{"ID_BRC_HOMOLOG_FORNECEDOR", 2}, {"CODIGO_FORNECEDOR", 700},
                                                {"DATA_INICIAL", Variant(DateTime(kDia - 10))},
                                                {"DATA_FINAL", Variant(DateTime(kDia + 10))}});
    // Exactly one: the new unrevoked period counts, and the revoked one beside it still does not.
    EXPECT_EQ(homologado(kDia), 1);
    // The period ends at kDia + 10, so one day later the supplier is no longer homologated.
    EXPECT_EQ(homologado(kDia + 11), 0);
}

// Runs the ReceivingSqlTest cases once per engine; tests written on ReceivingTest itself belong to
// another suite and are not covered by this line.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivingSqlTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
