// The edible check and the lot stamp, judged by the lots' state afterwards and by what was sent.
#include "PrintFormFixture.h"
#include "platform/core/Exceptions.h"
#include "printing/common/LotesDocumento.h"

#include <algorithm>

namespace vornu::test {
namespace {

using namespace vornu::printing;

class LotesTest : public PrintFormTest {
protected:
    void SetUp() override {
        PrintFormTest::SetUp();
        // Company 1 is plant 1234. Order 10 ships products 1 (edible) and 2 (no flag) from lots of plants
        // 1234 and 9999; order 11 ships product 1 from plant 1234; order 12's invoice holds nothing.
        fx.Empresa({.codigo = 1, .extra = {{"SIF", "1234"}}})
            .Produto({.sequencialProduto = 1, .extra = {{"COMESTIVEL", 1}}})
            .Produto({.sequencialProduto = 2, .codigoProduto = "2"});
        int item = 0, lote = 0, entrada = 0, saida = 0;
        auto line = [&](int pedido, int produto, std::vector<const char*> sifs) {
            fx.ItemPedido({.sequencial = ++item, .sequencialPedido = pedido, .sequencialProduto = produto});
            fx.ItemPedidoLote({.id = ++lote, .sequencialItemPedido = item});
            for (const char* sif : sifs) {
                fx.LoteEntrada({.id = ++entrada, .idItemPedidoLote = lote, .codigoSif = sif,
                                .tipoDocumento = "X", .numeroDocumento = 1});
            }
            fx.ItemSaidaProduto({.sequencial = ++saida, .sequencialNotaSaida = pedido, .sequencialProduto = produto});
        };
        for (int pedido : {10, 11, 12}) {
            fx.Pedido({.sequencial = pedido, .codigoEmpresa = 1});
            fx.NotaSaida({.sequencial = pedido, .notaSaida = 5000 + pedido, .sequencialPedido = pedido});
        }
        line(10, 1, {"1234", "9999"});   // lots 1, 2
        line(10, 2, {"1234"});           // lot 3
        line(11, 1, {"1234"});           // lot 4
        form.NumeroDocumento = 777;
        session->Log().Clear();
    }

    // "kind/number" of each entry lot, in key order.
    std::vector<std::string> Lots() {
        std::vector<std::string> out;
        for (int id = 1; id <= 4; ++id) {
            out.push_back(fx.Scalar("SELECT TIPO_DOCUMENTO || '/' || NUMERO_DOCUMENTO FROM VORNU_PCP.LOTE_ENTRADA "
                                    "WHERE ID_LOTE_ENTRADA = ?1",
                                    {db::Value(Variant(id))})
                              .v.ToString());
        }
        return out;
    }
    bool SentContains(const std::string& piece) const {
        auto sent = Sent();
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.find(piece) != std::string::npos; });
    }
};

TEST_P(LotesTest, KindFollowsTheChoiceNotTheExport) {
    const char* expected[] = {"G", "C", "C"};
    for (int index : {0, 1, 2}) {
        form.AdrockRadioGroup1.ItemIndex = index;
        EXPECT_EQ(TipoDocumento(form.AdrockRadioGroup1), expected[index]) << index;
    }
}

TEST_P(LotesTest, OneOrderAndProductStampsOnlyThatProductsLotsOfTheCompanysPlant) {
    Itens(ItemRow({{"SEQUENCIAL_PEDIDO", "10"}, {"SEQUENCIAL_PRODUTO", "1"}}) + " UNION ALL " +
          ItemRow({{"SEQUENCIAL_PEDIDO", "10"}, {"SEQUENCIAL_PRODUTO", "2"}}));
    session->Log().Clear();
    EmitirLotesDocumento(form, "G", {"/*PRG# 8273*/", true});
    EXPECT_EQ(Lots(), (std::vector<std::string>{"G/777", "X/1", "X/1", "X/1"}));
    // The tag stands after the loop's SELECT and after UPDATE; the stamp is one block, sent once.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA"));
    EXPECT_TRUE(SentContains("   UPDATE /*PRG# 8273*/ VORNU_PCP.LOTE_ENTRADA"));
    // Per item row: the second row stamps the second product; printing again overwrites.
    form.Q_Itens.Next();
    form.NumeroDocumento = 778;
    EmitirLotesDocumento(form, "C", {"/*PRG# 6111*/"});
    EXPECT_EQ(Lots(), (std::vector<std::string>{"G/777", "X/1", "C/778", "X/1"}));
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA"));
    EXPECT_TRUE(SentContains("   UPDATE VORNU_PCP.LOTE_ENTRADA"));
    EXPECT_FALSE(session->InTransaction());   // no transaction of its own
}

TEST_P(LotesTest, OrderListStampsEveryListedOrderAndNothingElse) {
    fx.ClausulaIn(0, 10).ClausulaIn(1, 11);   // order 11 is under another key
    EmitirLotesDocumentoPedidos(form.NumeroDocumento, "C");
    EXPECT_EQ(Lots(), (std::vector<std::string>{"C/777", "X/1", "C/777", "X/1"}));
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"));
    EXPECT_TRUE(SentContains("IP.SEQUENCIAL_PEDIDO IN (select numero from vornu.clausula_in where chave = 0))"));
}

TEST_P(LotesTest, EdibleCheckGivesTheFirstRowsFlag) {
    // Order 13 ships only product 2, whose flag is null: read as 0.
    fx.NotaSaida({.sequencial = 13, .notaSaida = 5013, .sequencialPedido = 13})
        .ItemSaidaProduto({.sequencial = 13, .sequencialNotaSaida = 13, .sequencialProduto = 2});
    struct Case {
        int pedido;
        double expected;
    } cases[] = {{11, 1}, {13, 0}};
    for (const Case& c : cases) {
        Itens(ItemRow({{"SEQUENCIAL_PEDIDO", std::to_string(c.pedido)}}));
        EXPECT_EQ(VerificaComestivel(form, "/*PRG# 8273*/"), c.expected) << c.pedido;
    }
    EXPECT_TRUE(SentContains("SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "));
    fx.ClausulaIn(0, 11);
    EXPECT_EQ(VerificaComestivelPedidos("/*PRG#8637*/"), 1);
    EXPECT_TRUE(SentContains("SELECT /*PRG#8637*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "));
    EXPECT_TRUE(ui::Messages().Log().empty());
}

TEST_P(LotesTest, NoProductsShowsTheBoxAbortsAndStampsNothing) {
    struct Case {
        const char* name;
        std::string itens;       // the item query, or empty for the order-list form
        int listed;              // order under key 0
    } cases[] = {
        {"order whose invoice holds nothing", ItemRow({{"SEQUENCIAL_PEDIDO", "12"}}), 0},
        {"empty item query asks for order 0", ItemRow() + " WHERE 1 = 0", 0},
        {"order list of an order without products", "", 12},
        {"empty order list", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Messages().ClearLog();
        session->Log().Clear();
        fx.Scalar("DELETE FROM VORNU.CLAUSULA_IN");
        if (c.listed) fx.ClausulaIn(0, c.listed);
        // As a layout runs the steps: the check, then the stamp only when the check let it through.
        auto run = [&] {
            if (!c.itens.empty()) {
                Itens(c.itens);
                session->Log().Clear();
                VerificaComestivel(form);
                EmitirLotesDocumento(form, "G");
            } else {
                VerificaComestivelPedidos("/*PRG#8641*/");
                EmitirLotesDocumentoPedidos(form.NumeroDocumento, "G");
            }
        };
        EXPECT_THROW(run(), SilentAbort);
        ASSERT_EQ(ui::Messages().Log().size(), 1u);
        EXPECT_EQ(ui::Messages().Log()[0].text.toStdString(), "Não há produtos para imprimir!");
        EXPECT_EQ(ui::Messages().Log()[0].type, ui::TMsgDlgType::mtError);
        EXPECT_EQ(ui::Messages().Log()[0].buttons, ui::TMsgButtons::OK);
        EXPECT_FALSE(SentContains("UPDATE"));
        EXPECT_EQ(Lots(), (std::vector<std::string>{"X/1", "X/1", "X/1", "X/1"}));
    }
}

TEST_P(LotesTest, ADatabaseErrorReachesTheCaller) {
    fx.Scalar("DROP TABLE VORNU_PCP.LOTE_ENTRADA");
    Itens(ItemRow());
    EXPECT_THROW(EmitirLotesDocumento(form, "G"), DatabaseError);
    EXPECT_THROW(EmitirLotesDocumentoPedidos(1, "G"), DatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Engines, LotesTest, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
