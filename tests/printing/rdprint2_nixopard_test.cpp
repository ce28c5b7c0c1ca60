// The NixoPard, NixoPardNorte and GrivaPlume guides: the own item queries over a load in the database,
// the observation inside the item area, the filled memo, the invoice split and the orders of the grid.
#include "Rdprint2Fixture.h"

#include "printing/guides/GuiasRDprint2.h"

namespace vornu::test {
namespace {

using printing::TF_CertificadoInspecao;
using server::Columns;

// The longest description the vehicle's column holds: the whole of it reaches the guide.
const std::string kEquipamento(100, 'E');

// Seeds one load, number 1, with its vehicle, seal, two clients and companies 1 and 3, but no
// orders, invoices or products. The tests add those with Nota, name the orders to print through
// Orders or the grid selection, and then call Run. The NixoPardNorte tests bypass the load and
// feed the item query with Items.
class NixoPardLoad : public Rdprint2Test {
protected:
    // The base set-up goes first because the fx calls below depend on it. Company 3 is there for
    // the Savronela case, which prints its name as the sender.
    void SetUp() override {
        Rdprint2Test::SetUp();
        Empresa("FRIGORIFICO VALE");
        fx.Empresa({.codigo = 3, .razaoSocial = "SAVRONELA ALIMENTOS SA"})
            .Cliente({.codigo = 1, .razaoSocial = "CLIENTE A", .cidade = "CURITIBA", .uf = "PR",
                      .extra = {{"ENDERECO", "RUA UM"}, {"NUMERO", "1"}}})
            .Cliente({.codigo = 2, .razaoSocial = "CLIENTE B", .cidade = "LONDRINA", .uf = "PR",
                      .extra = {{"ENDERECO", "RUA DOIS"}, {"NUMERO", "2"}}})
            .Equipamento({.codigo = 7, .descricao = kEquipamento})
            .Romaneio({.sequencial = 1, .dataSaida = DateTime::Encode(2026, 12, 14, 7, 30, 0),
                       .codigoVeiculo = 7, .placaVeiculo = "ABC1D23", .numeroLacre = "LC-1"});
    }
    void Empresa(const char* razao) {
        fx.Empresa({.codigo = 1, .razaoSocial = razao,
                    .extra = {{"CIDADE", "TOLEDO"}, {"UF", "PR"}, {"SIF", "1234"}, {"ENDERECO", "RUA FABRICA"},
                              {"NUMERO", "9"}}});
    }
    // Order `pedido` of client `cliente` with invoice `nota` in situation `situacao`, items of products
    // `primeiro`..`ultimo` (product n: code n, certificate description "PRODUTO n", weight 10 n).
    void Nota(int pedido, int cliente, int nota, int primeiro, int ultimo, const char* situacao = "G") {
        // The order is inserted on the first call for its number and keeps that call's client.
        // After Nota(10, 1, 5001, ...) and Nota(10, 2, 5002, ...) order 10 still belongs to client
        // 1, and only invoice 5002 carries client 2.
        if (fx.Count("VORNU_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + std::to_string(pedido)) == 0) {
            fx.Pedido({.sequencial = pedido, .codigoCliente = cliente, .sequencialRomaneio = 1});
        }
        // The invoice's key and its printed number are the same value, so a test can find on the
        // page the number it passed in.
        fx.NotaSaida({.sequencial = nota, .notaSaida = nota, .codigoCliente = cliente, .sequencialPedido = pedido,
                      .sequencialRomaneio = 1, .situacao = situacao,
                      .dataEmissao = DateTime::EncodeDate(2026, 12, 14)});
        for (int p = primeiro; p <= ultimo; ++p) {
            // Products are shared between invoices and kept between the scenarios, so each is
            // created once and later calls only add items for it.
            if (fx.Count("VORNU_VEN.PRODUTO", "SEQUENCIAL_PRODUTO = " + std::to_string(p)) == 0) {
                // Zero-padding to three digits makes the text order of the codes the numeric
                // order: "002" sorts before "013", where "13" would sort before "2".
                char code[8];
                std::snprintf(code, sizeof code, "%03d", p);
                fx.Produto({.sequencialProduto = p, .codigoProduto = code, .descricao = "FAT " + std::to_string(p),
                            .extra = {{"DESCRICAO_CERTIFICADO", "PRODUTO " + std::to_string(p)},
                                      {"ESPECIE_VOLUME", "CX"}, {"SIF", "88"}}});
            }
            // The item key holds the invoice and the product, 5001 and 2 giving 500102. It stays
            // unique while product numbers are below 100; product 100 of invoice 5001 would get
            // the key of product 0 of 5002.
            fx.ItemSaidaProduto({.sequencial = nota * 100 + p, .sequencialNotaSaida = nota, .sequencialProduto = p,
                                 .quantidade = 2, .peso = 10 * p});
        }
    }
    // Writes the order numbers under key 0 of CLAUSULA_IN, the key under which the GrivaPlume
    // tests look for the numbers taken from the grid.
    void Orders(std::initializer_list<int> pedidos) {
        for (int p : pedidos) fx.ClausulaIn(0, p);
    }
    // The routines take a reference to the form pointer, so they need a named pointer variable and
    // not the temporary &form.
    void Run(void (*routine)(TF_CertificadoInspecao*&)) {
        TF_CertificadoInspecao* variable = &form;
        routine(variable);
    }
    // Reads the row the item query stands on, so First, Next or Last has to come before it.
    std::string Column(const std::string& name) { return form.Q_Itens.FieldByName(name).AsString(); }
};

// Invoices 5001 and 5002 merge into a row per product: 1 from the first, 2 from both, 3 from the
// second. Product 4 exists only on the cancelled 5003 and gives no row, which also ends the
// invoice range at 5002.
TEST_P(NixoPardLoad, TheItemQueryComposesTheLoadsInvoicesAndProducts) {
    Nota(10, 1, 5001, 1, 2);
    Nota(10, 2, 5002, 2, 3, "I");   // the same order, billed to another client
    Nota(10, 1, 5003, 4, 4, "C");   // cancelled: left out
    // Only product 1 has a composition. It replaces the description, turns quantity 2 into 2 x 3 =
    // 6 and weight 10 into 5; products 2 and 3 keep their own values.
    fx.ComposicaoCertificado({.sequencialProduto = 1, .descricao = "CORTE COMPOSTO", .quantidade = 3, .percentual = 50});
    Orders({10});
    Run(guides::ImpressaoGuiaTransitoNixoPard);

    form.Q_Itens.First();
    // An ASSERT, because the row-by-row checks below mean nothing with another number of rows.
    ASSERT_EQ(form.Q_Itens.RecordCount(), 3);
    EXPECT_EQ(Column("DESCRICAO"), "CORTE COMPOSTO");
    EXPECT_EQ(Column("QUANTIDADE"), "6") << "the composition's quantity factor";
    EXPECT_EQ(Column("PESO"), "5") << "half the weight by the composition's percentage";
    // The range covers the whole load and is repeated on this row, although product 1 itself is
    // only on invoice 5001.
    EXPECT_EQ(Column("NOTAS"), "5001 a 5002");
    EXPECT_EQ(Column("CONSIGNATARIO"), "CLIENTE A") << "one client per product row";
    EXPECT_EQ(Column("MEIO_TRANSPORTE"), std::string(100, 'E') + " PLACA: ABC1D23");
    EXPECT_EQ(Column("HORA_LACRE"), "07:30");
    // This total equals the number of rows; the quantities 6, 4 and 2 would add up to 12.
    EXPECT_EQ(Column("QUANTIDADE_TOTAL"), "3");
    form.Q_Itens.Next();
    EXPECT_EQ(Column("DESCRICAO"), "PRODUTO 2");
    EXPECT_EQ(Column("CONSIGNATARIO"), "DIVERSOS") << "product 2 goes to both clients";
    EXPECT_EQ(Column("DESTINO"), "DIVERSOS");
    // Product 2 adds up both invoices: 2 + 2 in quantity and 20 + 20 in weight.
    EXPECT_EQ(Column("QUANTIDADE"), "4");
    EXPECT_EQ(Column("PESO"), "40");
    form.Q_Itens.Next();
    // 5 + 40 + 30, so the composition's percentage is already applied in the total.
    EXPECT_EQ(Column("PESO_TOTAL"), "75");
    // The page shows the range and the products in code order.
    EXPECT_EQ(At(1, 12, 5), "CORTE COMPOSTO");
    EXPECT_EQ(At(1, 14, 5), "PRODUTO 3");
    EXPECT_EQ(At(1, 27, 18), "5001 a 5002");
}

// Product 2 is on both invoices and keeps a row for each, where the NixoPard query merges them.
// Order 12 has no invoice, so it is written as a selected order but adds no item row.
TEST_P(NixoPardLoad, GrivaPlumeQueryHasARowPerInvoiceAndProductWithTheProductsPlant) {
    Nota(10, 1, 5001, 1, 2);
    Nota(11, 2, 5002, 2, 2);
    fx.Pedido({.sequencial = 12, .codigoCliente = 1, .sequencialRomaneio = 1});
    OpenWith(form.Q_Pedidos, "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM VORNU_VEN.PEDIDO ORDER BY 1");
    // Selected 12, then 11, then 10, with the grid standing on 11.
    form.Q_Pedidos.Last();
    form.DBGrid2.SelectCurrent();
    form.Q_Pedidos.Prior();
    form.DBGrid2.SelectCurrent();
    form.Q_Pedidos.First();
    form.DBGrid2.SelectCurrent();
    // The cursor ends on 11, which is neither the first nor the last selected row, so the later
    // check on the field shows that the routine puts it back after walking the selection.
    form.Q_Pedidos.Next();
    Run(guides::ImpressaoGuiaTransitoGrivaPlume);

    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0"), 3);
    // The scratch rows in the order they were written.
    std::string written;
    // Reading by ROWID gives the order of insertion. The expected "12,11,10" is the order of
    // selection, the reverse of the grid's own sorting.
    for (auto st = session->Prepare("SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY ROWID"); st->Step();)
        written += (written.empty() ? "" : ",") + std::to_string(st->Column(0).v.ToInt());
    EXPECT_EQ(written, "12,11,10");
    EXPECT_EQ(form.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 11);
    form.Q_Itens.First();
    ASSERT_EQ(form.Q_Itens.RecordCount(), 3);
    EXPECT_EQ(Column("NOTAS"), "5001");
    EXPECT_EQ(Column("SIF"), "88");
    // FindField gives null for an absent column where FieldByName would throw; the product's key
    // must not be among the result's columns.
    EXPECT_FALSE(form.Q_Itens.FindField("SEQUENCIAL_PRODUTO"));
    form.Q_Itens.Last();
    EXPECT_EQ(Column("NOTAS"), "5002");
}

TEST_P(NixoPardLoad, GrivaPlumeClosesEachInvoiceWithItsOwnBlockA) {
    Nota(10, 1, 5001, 1, 2);
    Nota(11, 2, 5002, 3, 3);
    OpenWith(form.Q_Pedidos, "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM VORNU_VEN.PEDIDO ORDER BY 1");
    form.DBGrid2.SelectCurrent();
    form.Q_Pedidos.Next();
    form.DBGrid2.SelectCurrent();
    Run(guides::ImpressaoGuiaTransitoGrivaPlume);

    ASSERT_EQ(Pages(), 2);
    EXPECT_EQ(At(1, 24, 22), "5001");
    EXPECT_EQ(At(1, 29, 86), "CURITIBA - PR") << "the ending invoice's destination, not the next one's";
    // The volumes of the ending invoice alone: two products of quantity 2. With the second invoice
    // counted in it would be 6.
    EXPECT_EQ(At(1, 24, 97), "      4,00");
    EXPECT_FALSE(At(1, 27, 18).has_value()) << "no block B on an invoice's last page";
    EXPECT_EQ(At(2, 12, 5), "PRODUTO 3") << "the second invoice from line 12 of a new page";
    EXPECT_EQ(At(2, 27, 18), "5002");
    EXPECT_EQ(At(2, 34, 84), "LONDRINA - PR");
    EXPECT_EQ(At(2, 37, 74), "00") << "copies always";
    EXPECT_EQ(Refused(), 0);
}

// The order query is never opened, so nothing is selected. The row for order 10 is left over on
// purpose: the routine must delete it, or invoice 5001 would come out as an item.
TEST_P(NixoPardLoad, GrivaPlumeWithNoSelectedOrderPrintsTheObservationAndOneBlockB) {
    Nota(10, 1, 5001, 1, 1);
    fx.ClausulaIn(0, 10);
    form.Memo1.SetText("SEM PEDIDOS");
    Run(guides::ImpressaoGuiaTransitoGrivaPlume);
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0"), 0);
    EXPECT_TRUE(form.Q_Itens.IsEmpty());
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(At(1, 12, 5), "OBS:");
    // The memo's text is followed by a filler of " X" repeated.
    EXPECT_TRUE(At(1, 12, 9)->starts_with("SEM PEDIDOS X X"));
    EXPECT_EQ(At(1, 31, 28), "CARIMBO OFICIAL");
    EXPECT_FALSE(At(1, 24, 22).has_value());
}

TEST_P(NixoPardLoad, GrivaPlumeCutsTheMemoToTenLinesAndPrintsAtMostFiveSlices) {
    Nota(10, 1, 5001, 1, 1);
    OpenWith(form.Q_Pedidos, "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM VORNU_VEN.PEDIDO ORDER BY 1");
    form.DBGrid2.SelectCurrent();
    std::string memo;
    for (int i = 1; i <= 12; ++i) memo += "LINHA " + std::to_string(i) + " " + std::string(60, 'o') + "\n";
    form.Memo1.SetText(memo);
    Run(guides::ImpressaoGuiaTransitoGrivaPlume);
    EXPECT_EQ(form.Memo1.LineCount(), 10);
    EXPECT_EQ(Count(1, 5, "OBS:"), 1);
    // Count matches the start of a text, so the empty string counts whatever was printed at column
    // 9.
    EXPECT_EQ(Count(1, 9, ""), 5);
    for (int line = 14; line <= 18; ++line) EXPECT_TRUE(At(1, line, 9).has_value()) << line;
    for (int line = 19; line <= 23; ++line) EXPECT_FALSE(At(1, line, 9).has_value()) << line;
    EXPECT_EQ(At(1, 13, 5), std::string(74, '*'));
}

// --- NixoPard: the observation inside the item area --------------------------------------------------

TEST_P(NixoPardLoad, NixoPardObservationScenarios) {
    const std::string stars(126, '*');
    // Fills a line with X up to the full 126 columns, "Obs:A" getting 121 of them. The argument
    // must not be longer than 126, since the subtraction is unsigned.
    const auto padded = [](std::string s) { return s + std::string(126 - s.size(), 'X'); };
    struct Case {
        const char* what;
        std::string memo;
        int produtos;
        int pages;
        // The 253 of the last case is 126 stars, "Obs:" and 123 letters. The first text line takes
        // 122 letters after the prefix, which leaves one letter for a padded line of its own.
        std::vector<std::tuple<int, int, std::string>> expected;   // page, line, text at column 5
        std::vector<std::pair<int, int>> empty;                     // page, line with nothing at column 5
    } cases[] = {
        {"empty memo", "", 3, 1, {{1, 14, "PRODUTO 3"}, {1, 15, std::string(74, '*')}}, {{1, 16}, {1, 26}}},
        {"two lines on full pages and after the last item", "  OBS CURTA  ", 20, 2,
         {{1, 24, "PRODUTO 13"}, {1, 25, stars}, {1, 26, padded("Obs:OBS CURTA")}, {2, 18, "PRODUTO 20"},
          {2, 19, stars}, {2, 20, padded("Obs:OBS CURTA")}, {2, 21, std::string(126, 'X')},
          {2, 26, std::string(126, 'X')}},
         {}},
        {"fifteen lines or more: only what fits after the items", std::string(126 * 15, 'M'), 3, 1,
         {{1, 15, stars}, {1, 16, "Obs:" + std::string(122, 'M')}, {1, 26, std::string(126, 'M')}}, {}},
        {"one character: the block in the loop, nothing after the items", "A", 13, 1,
         {{1, 25, stars}, {1, 26, padded("Obs:A")}}, {}},
        {"one character, few items", "A", 3, 1, {{1, 14, "PRODUTO 3"}}, {{1, 15}, {1, 16}}},
        {"an observation of 253: the last character gets its line", std::string(123, 'B'), 12, 1,
         {{1, 23, "PRODUTO 12"}, {1, 24, stars}, {1, 25, "Obs:" + std::string(122, 'B')}, {1, 26, padded("B")}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scenarios share one database, so the load is emptied first, items before invoices
        // and invoices before orders, the reverse of how Nota writes them. Products stay, as Nota
        // skips the existing ones. The scratch rows go too, otherwise order 10 would be listed
        // again for each case.
        fx.Session().Execute("DELETE FROM VORNU_VEN.ITEM_SAIDA_PRODUTO");
        fx.Session().Execute("DELETE FROM VORNU_MAT.NOTA_SAIDA");
        fx.Session().Execute("DELETE FROM VORNU_VEN.PEDIDO");
        fx.Session().Execute("DELETE FROM VORNU.CLAUSULA_IN");
        Nota(10, 1, 5001, 1, c.produtos);
        Orders({10});
        // Reopening the report starts the page count afresh, so the checks below see this case
        // alone.
        rd.Abrir();
        form.Memo1.SetText(c.memo);
        Run(guides::ImpressaoGuiaTransitoNixoPard);
        EXPECT_EQ(Pages(), c.pages);
        for (const auto& [page, line, text] : c.expected) EXPECT_EQ(At(page, line, 5), text) << page << "/" << line;
        for (const auto& [page, line] : c.empty) EXPECT_FALSE(At(page, line, 5).has_value()) << page << "/" << line;
        for (int p = 1; p <= c.pages; ++p) EXPECT_EQ(At(p, 31, 28), "CARIMBO OFICIAL");
        EXPECT_EQ(Refused(), 0);
    }
}

// The company's name selects the rule: the sender becomes company 3 and the shipper a fixed name.
// Both typed fields are filled with other text to show that they are ignored, while the typed
// copies and issue date are used.
TEST_P(NixoPardLoad, NixoPardSavronelaTakesCompanyThreeAndTheNixoPardShipper) {
    fx.Session().Execute("UPDATE VORNU_FIS.EMPRESA SET RAZAO_SOCIAL = 'SAVRONELA' WHERE CODIGO_EMPRESA = 1");
    Nota(10, 1, 5001, 1, 1);
    Orders({10});
    form.edit_remetente.Text = "REMETENTE DIGITADO";
    form.edit_embarcador.Text = "EMBARCADOR DIGITADO";
    form.edVias.SetText("2");
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 1, 5);
    Run(guides::ImpressaoGuiaTransitoNixoPard);
    EXPECT_EQ(At(1, 29, 84), "SAVRONELA ALIMENTOS SA");
    EXPECT_EQ(At(1, 32, 86), "FRIGORIFICO NIXOPARD LTDA");
    EXPECT_EQ(At(1, 35, 35), "00:00:00") << "the seal time also when 0";
    EXPECT_EQ(At(1, 37, 74), "02");
    EXPECT_EQ(At(1, 39, 98), "05");
    EXPECT_EQ(At(1, 39, 128), "2025");
    EXPECT_EQ(At(1, 32, 35), "S.I.F 1234") << "no establishment of origin: the company's SIF";

    rd.Abrir();
    // With the box checked, the second pair of fields replaces both names, and an empty one counts
    // as well: the shipper is printed as an empty text and does not fall back to the fixed name.
    form.CheckBox2.Checked = true;
    form.edtRemetente.Text = "TRANSFERENCIA";
    form.edtEmbarcador.Text = "";
    Run(guides::ImpressaoGuiaTransitoNixoPard);
    EXPECT_EQ(At(1, 29, 84), "TRANSFERENCIA");
    EXPECT_EQ(At(1, 32, 86), "");
}

// --- NixoPardNorte -------------------------------------------------------------------------------------

TEST_P(NixoPardLoad, NixoPardNorteFillsAnEmptyMemoToEightLinesUnderObs) {
    Items(3);
    Run(guides::ImpressaoGuiaTransitoNixoPardNorte);
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(At(1, 13, 9), "ITEM 3");
    EXPECT_EQ(At(1, 14, 9), std::string(74, '*'));
    EXPECT_EQ(Count(1, 9, "OBS:"), 1);
    EXPECT_EQ(Count(1, 9, " "), 8) << "eight filler lines, each after one blank";
    EXPECT_TRUE(At(1, 15, 9).has_value());
    // The filler stays in the form's memo after the call; this guide does not restore the text it
    // found.
    EXPECT_EQ(form.Memo1.LineCount(), 8);
    EXPECT_TRUE(form.Memo1.Text().starts_with(" X X X"));
    EXPECT_EQ(At(1, 28, 30), "ORIGEM VALE");
    EXPECT_EQ(At(1, 34, 128), "24");
    EXPECT_EQ(Refused(), 0);
}

TEST_P(NixoPardLoad, NixoPardNorteMovesTheOriginOnAPageTheItemLoopCloses) {
    // One item more than the twelve lines hold, so the item loop itself closes page 1. That page
    // prints the origin at column 24 and the last page at column 30.
    Items(13);
    form.Memo1.SetText("OBSERVACAO");
    Run(guides::ImpressaoGuiaTransitoNixoPardNorte);
    ASSERT_EQ(Pages(), 2);
    EXPECT_EQ(At(1, 28, 24), "ORIGEM VALE");
    EXPECT_FALSE(At(1, 28, 30).has_value());
    EXPECT_EQ(At(2, 11, 9), "ITEM 13");
    EXPECT_EQ(At(2, 28, 30), "ORIGEM VALE");
    EXPECT_TRUE(form.Memo1.Text().starts_with("OBSERVACAO X X"));
}

INSTANTIATE_TEST_SUITE_P(Engines, NixoPardLoad, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
