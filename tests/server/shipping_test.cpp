// The shipping tables, their typed fixture rows, the two shipping routines and the demo shipments, read
// as the print routines read them: through the session, in the library's Oracle SQL.
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/RawSql.h"

#include <gtest/gtest.h>

namespace vornu::server {
namespace {

// Writes shipping rows with the typed fixture, or the demo data in one go, and reads them back
// through the session with the joins and routines that printing needs. The fixture tests build
// small cases by hand, while the demo tests fix the row counts and texts of the ready-made loads.
// Both share one premise: the keys chain from order to order item to lot, and from invoice to
// invoice item to product, so one wrong key makes a count fall. Each test has its own database,
// and fixture and session work on the same connection.
class ShippingTest : public ::testing::Test {
protected:
    std::unique_ptr<db::Session> db = Fixture::NewDatabase();
    Fixture fx{*db};

    db::Value Query(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params = {}) {
        return db->QueryValue(sql, params);
    }
};

TEST_F(ShippingTest, VehicleDescriptionIsTheEquipmentsOrNull) {
    fx.Equipamento({.codigo = 7, .descricao = "CARRETA FRIGORIFICA", .placa = "ABC1D23"});
    struct Case {
        db::Value code;
        const char* expected;   // nullptr: null
    } cases[] = {
        {db::Value(Variant(7)), "CARRETA FRIGORIFICA"},
        {db::Value(Variant("7")), "CARRETA FRIGORIFICA"},   // a code bound as text converts as on the server
        {db::Value(Variant(8)), nullptr},
        {db::Value(Variant::Null()), nullptr},
    };
    for (const Case& c : cases) {
        // The call is wrapped as the print query wraps it. In Oracle SQL, || takes null as empty
        // text, so an unknown vehicle still yields " PLACA: X", where standard SQL would make the
        // whole result null.
        db::Value v = Query("SELECT SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(:c),1,100)||' PLACA: '||'X' D FROM DUAL",
                            {{"c", c.code}});
        EXPECT_EQ(v.v.ToString(), std::string(c.expected ? c.expected : "") + " PLACA: X") << c.code.v.ToString();
    }
    // Text that is no number is an error, unlike the bound "7" above, which converts. A wrong
    // number of arguments is refused as well.
    EXPECT_THROW(Query("SELECT VORNU_FRO.DESCRICAO_EQUIPAMENTO('A1') FROM DUAL"), DatabaseError);
    EXPECT_THROW(Query("SELECT VORNU_FRO.DESCRICAO_EQUIPAMENTO(1, 2) FROM DUAL"), DatabaseError);
}

TEST_F(ShippingTest, BillingDateIsTheCompanysDateOrNull) {
    const DateTime day = DateTime::EncodeDate(2026, 3, 9);
    // Company 1 has a date and company 2 has a row without one. Company 3, asked for below, has no
    // row, so both ways of having no date are covered.
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = day})
        .ParametrosFaturamento({.codigoEmpresa = 2, .imprimeDadosCertificado = 1});
    const std::string sql = "SELECT Vornu_ven.pkg_nota_saida.data_faturamento(:e) Data_Faturamento   FROM dual";
    db::Value one = Query(sql, {{"e", db::Value(Variant(1))}});
    // The value has to arrive typed as a date, not as text or a number; the comparison below
    // relies on it.
    ASSERT_EQ(one.v.Type(), VarType::Date);
    EXPECT_EQ(one.v.ToDateTime().value, day.value);
    EXPECT_TRUE(Query(sql, {{"e", db::Value(Variant(2))}}).v.IsNull());   // parameters without a date
    EXPECT_TRUE(Query(sql, {{"e", db::Value(Variant(3))}}).v.IsNull());   // no parameters at all
    EXPECT_TRUE(Query(sql, {{"e", db::Value(Variant::Null())}}).v.IsNull());
    // The other parameters keep their defaults when a case leaves them out.
    EXPECT_EQ(fx.Scalar("SELECT SOMA_FRETE_NOTA FROM VORNU_VEN.PARAMETROS_FATURAMENTO WHERE CODIGO_EMPRESA = 2")
                  .v.ToInt(),
              0);
}

TEST_F(ShippingTest, TypedRowsJoinAsTheStampAndTheCheckJoinThem) {
    // Each table gets its own range of keys (10, 20, 30, 40 and so on), so a join on the wrong
    // column finds no partner instead of matching by chance. Lots 40 and 41 hang on the same order
    // item lot and differ only in their SIF code.
    fx.Empresa({.codigo = 1, .extra = {{"SIF", "1234"}}})
        .Produto({.sequencialProduto = 1, .extra = {{"COMESTIVEL", 1}}})
        .Pedido({.sequencial = 10, .codigoEmpresa = 1})
        .ItemPedido({.sequencial = 20, .sequencialPedido = 10, .sequencialProduto = 1})
        .ItemPedidoLote({.id = 30, .sequencialItemPedido = 20})
        .LoteEntrada({.id = 40, .idItemPedidoLote = 30, .codigoSif = "1234"})
        .LoteEntrada({.id = 41, .idItemPedidoLote = 30, .codigoSif = "9999"})
        .NotaSaida({.sequencial = 50, .notaSaida = 7001, .sequencialPedido = 10})
        .ItemSaidaProduto({.sequencial = 60, .sequencialNotaSaida = 50, .sequencialProduto = 1, .peso = 12.5});
    // Both lots reach the order, but only lot 40 carries the company's code 1234; lot 41 with 9999
    // drops out, which leaves 1. Without the last condition the count would be 2.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM VORNU_FIS.EMPRESA E, VORNU_VEN.PEDIDO P, VORNU_VEN.ITEM_PEDIDO IP, "
                    "VORNU_VEN.ITEM_PEDIDO_LOTE IPL, VORNU_PCP.LOTE_ENTRADA LE "
                    "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
                    "AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
                    "AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE AND TO_CHAR(E.SIF) = LE.CODIGO_SIF")
                  .v.ToInt(),
              1);
    // Goes from order 10 over invoice 50 and item 60 to product 1, whose COMESTIVEL is 1. NVL
    // would turn a missing flag into 0, so a 1 can only come from the product row.
    EXPECT_EQ(Query("SELECT DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL FROM VORNU_MAT.NOTA_SAIDA NOTA, "
                    "VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM, VORNU_VEN.PRODUTO PROD "
                    "WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA "
                    "AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO AND NOTA.SEQUENCIAL_PEDIDO = :p",
                    {{"p", db::Value(Variant(10))}})
                  .v.ToInt(),
              1);
    // The situation defaults to a generated invoice; the untouched stamp columns stay null.
    EXPECT_EQ(fx.Scalar("SELECT SITUACAO FROM VORNU_MAT.NOTA_SAIDA").v.ToString(), "G");
    // Both lots were written without document data, so both have to be counted here.
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "TIPO_DOCUMENTO IS NULL AND NUMERO_DOCUMENTO IS NULL"), 2);
}

// Product lines of the printable invoices of some orders, one per order and product, as the host lists
// them for a guide.
long long Lines(Fixture& fx, const std::string& orders) {
    // DISTINCT works on the pair of order and product: a product on two invoices of one order
    // counts once, and the same product in two orders counts twice. The orders text goes into the
    // IN list as it stands, so it has to be a list of numbers such as "2, 3".
    return fx.Scalar("SELECT COUNT(*) FROM (SELECT DISTINCT N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO "
                     "FROM VORNU_MAT.NOTA_SAIDA N JOIN VORNU_VEN.ITEM_SAIDA_PRODUTO I "
                     "ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                     "WHERE N.SITUACAO IN ('G', 'I') AND N.SEQUENCIAL_PEDIDO IN (" + orders + "))")
        .v.ToInt64();
}

TEST(DemoShipments, HoldTheLoadsTheGuidesAreTriedOn) {
    auto db = Fixture::NewDatabase();
    FillDemoData(*db);
    Fixture fx(*db);
    // A one-page load, a load of two orders of two customers over 25 lines, an order without products.
    EXPECT_EQ(Lines(fx, "1"), 3);
    // One more or less would change the load the guides are tried on; the item query in the next
    // test expects the same 25 rows for these orders.
    EXPECT_EQ(Lines(fx, "2, 3"), 25);
    EXPECT_EQ(fx.Scalar("SELECT COUNT(DISTINCT CODIGO_CLIENTE) FROM VORNU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (2, 3)")
                  .v.ToInt(),
              2);
    EXPECT_EQ(Lines(fx, "4"), 0);
    // The invoice of order 4 exists, so the 0 above does not come from a missing invoice.
    EXPECT_EQ(fx.Count("VORNU_MAT.NOTA_SAIDA", "SEQUENCIAL_PEDIDO = 4"), 1);
    // The remark of order 2 is exactly 300 characters long, which gives the print routines a long
    // text to place.
    EXPECT_EQ(db->QueryValue("SELECT LENGTH(OBSERVACAO_CERTIFICADO) FROM VORNU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2")
                  .v.ToInt(),
              300);
    // Lots of load 2 come from two plants; only those of the order company's plant get stamped.
    EXPECT_EQ(fx.Scalar("SELECT COUNT(DISTINCT LE.CODIGO_SIF) FROM VORNU_PCP.LOTE_ENTRADA LE "
                        "JOIN VORNU_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE "
                        "JOIN VORNU_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
                        "WHERE IP.SEQUENCIAL_PEDIDO = 2")
                  .v.ToInt(),
              2);
    // Every load names a vehicle the fleet knows; the billing parameters cover both companies.
    EXPECT_EQ(db->QueryValue("SELECT VORNU_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_VEICULO) FROM VORNU_VEN.ROMANEIO "
                             "WHERE SEQUENCIAL_ROMANEIO = 2")
                  .v.ToString(),
              "CARRETA FRIGORIFICA SCANIA R450");
    EXPECT_EQ(fx.Count("VORNU_VEN.PARAMETROS_FATURAMENTO"), 2);
    // Counts the products lacking a volume kind or a SIF; none may, since the item query selects
    // both columns.
    EXPECT_EQ(fx.Count("VORNU_VEN.PRODUTO", "ESPECIE_VOLUME IS NULL OR SIF IS NULL"), 0);
    // New keys continue after the demo's own.
    for (const auto& [sequence, table, key] :
         {std::tuple{"VORNU_PCP.SQ_LOTE_ENTRADA", "VORNU_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA"},
          std::tuple{"VORNU_VEN.SQ_ITEM_SAIDA_PRODUTO", "VORNU_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_ITEM_SAIDA_PRODUTO"},
          std::tuple{"VORNU_VEN.SQ_PEDIDO", "VORNU_VEN.PEDIDO", "SEQUENCIAL_PEDIDO"},
          std::tuple{"VORNU_VEN.SQ_PRODUTO", "VORNU_VEN.PRODUTO", "SEQUENCIAL_PRODUTO"}}) {
        // NEXTVAL has to lie above the highest key in the table, or the next row written with it
        // would collide with a demo row. Asking for it uses the number up, which does no harm in a
        // database made for this test.
        EXPECT_GT(db->QueryValue(std::string("SELECT ") + sequence + ".NEXTVAL FROM DUAL").v.ToInt(),
                  fx.Scalar(std::string("SELECT MAX(") + key + ") FROM " + table).v.ToInt())
            << sequence;
    }
}

TEST(DemoShipments, CarryEveryColumnTheCertificatesOwnItemQueryJoins) {
    auto db = Fixture::NewDatabase();
    FillDemoData(*db);
    Fixture fx(*db);
    // Puts orders 2 and 3 on the list with key 0, which the query reads through CLAUSULA_IN. The
    // list must be filled before the first Step, or no order would be selected.
    fx.ClausulaIn(0, 2).ClausulaIn(0, 3);
    // The shape of the per-invoice certificates' own item query: every table and column it names, the
    // optional composition as an old-style outer join, the composition's factors applied.
    auto st = db->Prepare(
        "SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO"
        "     , PROD.ESPECIE_VOLUME, PROD.SIF, PROD.CODIGO_PRODUTO, NOTA.NOTA_SAIDA NOTAS, NOTA.DATA_EMISSAO"
        "     , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM, EMPRESA.ESTABELECIMENTO_ORIGEM"
        "     , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO, MAX(NVL(NOTA.MARCA, ' ')) MARCA"
        "     , SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO"
        "     , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE, ROMANEIO.NUMERO_LACRE, PED.OBSERVACAO_CERTIFICADO"
        "     , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE"
        "     , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO"
        "  FROM VORNU_MAT.NOTA_SAIDA NOTA, VORNU_FIN.CLIENTE, VORNU_FIS.EMPRESA, VORNU_VEN.ROMANEIO"
        "     , VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM, VORNU_VEN.PRODUTO PROD, VORNU_VEN.PEDIDO PED"
        "     , VORNU_VEN.COMPOSICAO_CERTIFICADO C"
        " WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE"
        "   AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA"
        "   AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"
        "   AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
        "   AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"
        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"
        "   AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"
        "   AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)"
        "   AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE=0)"
        "   AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')"
        " GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.SIF,"
        "          PROD.CODIGO_PRODUTO, NOTA.NOTA_SAIDA, NOTA.DATA_EMISSAO, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO,"
        "          EMPRESA.ESTABELECIMENTO_ORIGEM, ROMANEIO.CODIGO_VEICULO, ROMANEIO.PLACA_VEICULO, ROMANEIO.DATA_SAIDA,"
        "          ROMANEIO.NUMERO_LACRE, PED.OBSERVACAO_CERTIFICADO, C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO"
        " ORDER BY NOTAS, CODIGO_PRODUTO");
    int rows = 0;
    bool composed = false;
    while (st->Step()) {
        ++rows;
        // Columns count from 0 in the order of the select list: 0 is the description, 10 the
        // vehicle with its plate, 11 the departure time, 14 the quantity and 15 the weight. A
        // column added in the middle of the list shifts these numbers.
        EXPECT_EQ(st->Column(10).v.ToString(), "CARRETA FRIGORIFICA SCANIA R450 PLACA: QWE4R56");
        EXPECT_EQ(st->Column(11).v.ToString(), "14:15");
        // This text is the composition's own description, which DECODE prefers over the product's;
        // a product without a composition falls back to its own descriptions.
        if (st->Column(0).v.ToString() == "MIUDOS BOVINOS - FIGADO") {
            composed = true;   // two packages per box, half the weight
            // The boxes sum to 26 and the composition's quantity is 2, giving 52. With no quantity
            // in the composition, DECODE would return the plain sum of 26.
            EXPECT_EQ(st->Column(14).v.ToDouble(), 2 * 26.0);
            // A percentage of 50 gives 362.9 * 50 / 100 = 181.45. The tolerance is there because
            // such decimals are not exact in floating point.
            EXPECT_NEAR(st->Column(15).v.ToDouble(), 362.9 / 2, 1e-9);
        }
    }
    // The outer join keeps the products that have no composition. Written as an inner join, the
    // query would lose those rows and fall short of 25.
    EXPECT_EQ(rows, 25);
    // The checks on quantity and weight run only if the composed product turns up; without this
    // flag they could be skipped unnoticed.
    EXPECT_TRUE(composed);
}

} // namespace
} // namespace vornu::server
