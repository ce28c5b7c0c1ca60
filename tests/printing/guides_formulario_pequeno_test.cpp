// The eight small-form guides: a golden page of the TesVand guide, then a table of scenarios per layout
// on the page breaks, the observation, the frames, the running values left in the form and the lots.
#include "printing/GoldenHarness.h"
#include "printing/GuideFixture.h"
#include "printing/guides/GuiasTransito.h"

#include "platform/core/Exceptions.h"

#include <functional>
#include <string>

using namespace vornu;
using namespace vornu::printing;

// Prints small-form guides for one edible order and checks the text at fixed positions, the
// running values left in the form and the lots stamped. The table scenarios go through RunCaso,
// which loads the rows, sets the form, prints and then checks. One table holds the layouts that
// cut the observation into padded slices, the other those that print the memo line by line below a
// separator. Settings made through Method outlive a Reset, so the order of scenarios counts there.
// A second fixture covers an order with no products.
extern "C" void ex_impressao_guia_transito_quelm(void* Form);

namespace vornu::test {
namespace {

using Routine = void (*)(TF_CertificadoInspecao&, PrintTarget&);

// SetUp names the edible order in the order clause after Reset. RunCaso resets again before each
// scenario but does not repeat that call, so the tables keep to this same order.
class FormularioPequeno : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        Reset();
        fx.ClausulaIn(0, kPedidoComestivel);
    }
};

// Three items and an observation of "OBS: " + 300 characters: slices of 132, 132 and 41 padded with
// "*", lines of 132 "*" to the area's end, the frame one line under the full area.
TEST_P(FormularioPequeno, TesVandGolden) {
    Items(3);
    form.edObsGeral.Text = " GERAL ";
    // The 295 characters and the five of GERAL, once its blanks are trimmed, make 300. "OBS: " in
    // front gives 305, and after two slices of 132 there are 41 left.
    form.Memo1.SetText(std::string(295, 'a'));
    form.AdrockRadioGroup1.ItemIndex = kCertificadoSanitario;
    guides::ImpressaoGuiaTransitoTesVand(form, target);
    EXPECT_TRUE(MatchesGolden(target, "guides/tesvand_observacao_300"));
    EXPECT_EQ(Lot(1), "C/777");
    EXPECT_EQ(Lot(2), "X/1");
    EXPECT_EQ(form.PrimeiroConsignatario, "CLIENTE A");
    EXPECT_EQ(form.PrimeiroDestino, "CURITIBA - PR");
    // The weights 10, 20 and 30 and the quantities 1, 2 and 3. These guides leave their sums and
    // first-row values in the form after printing, unlike the two-layout guides.
    EXPECT_EQ(form.SomaPeso, 60);
    EXPECT_EQ(form.SomaQuantidade, 6);
    bool tagged = false;
    // One tagged statement is enough, and the left side of the "or" keeps a hit from being lost to
    // the statements that follow.
    for (const std::string& s : Sent()) tagged = tagged || s.find("SELECT /*PRG#8637*/ DISTINCT") != std::string::npos;
    EXPECT_TRUE(tagged) << "the order-list check carries its tag";
}

// Two items and a short memo on the WqzBeef form: the padded slice of 128, the lines of "*", its frame.
TEST_P(FormularioPequeno, WqzBeefGolden) {
    Items(2);
    form.Memo1.SetText("CARGA");
    guides::ImpressaoGuiaTransitoWqzBeef(form, target);
    EXPECT_TRUE(MatchesGolden(target, "guides/wqzbeef_duas_linhas"));
    EXPECT_EQ(Lot(1), "G/777");
    EXPECT_EQ(form.SomaPeso, 30);
}

// Two items and a two-line memo on the VastroBremolunzia form: the separator, the memo lines under
// "OBS : ", the frame laid out for a method other than "METODO_C" with its SIF list.
TEST_P(FormularioPequeno, VastroBremolunziaGolden) {
    Items(2);
    form.Memo1.SetText("L1\nL2");
    guides::ImpressaoGuiaTransitoVastroBremolunzia(form, target);
    EXPECT_TRUE(MatchesGolden(target, "guides/vastro_bremolunzia_memo"));
}

// One scenario. There is no order or memo member: RunCaso loads the edible order for all of them,
// and a scenario that needs a memo or another typed value sets it in before.
struct Caso {
    const char* name;
    Routine routine;
    int items;
    std::function<void(int, GuideTest::RowValues&)> rows;
    std::function<void(GuideTest&)> before;
    std::function<void(GuideTest&)> check;
};

// A free function, so both tables can share it. An ASSERT that fails inside check leaves only that
// lambda, so the remaining scenarios still run, and the trace names the one that failed.
void RunCaso(GuideTest& t, const Caso& c) {
    SCOPED_TRACE(c.name);
    t.Reset();
    t.Items(c.items, kPedidoComestivel, c.rows);
    if (c.before) c.before(t);
    c.routine(t.form, t.target);
    EXPECT_TRUE(t.form.Q_Itens.Eof());
    c.check(t);
}

const std::string k132(132, '*');

TEST_P(FormularioPequeno, TrailingObservationLayouts) {
    const Caso casos[] = {
        {"TesVand, 10 items, no observation: one page, no mark, no line of \"*\"", guides::ImpressaoGuiaTransitoTesVand,
         10, {}, {},
         [](GuideTest& t) {
             EXPECT_EQ(t.target.PageCount(), 1);
             EXPECT_EQ(t.Text(1, 24, 5), "ITEM 10");
             EXPECT_EQ(t.Count(1, 125, "CONTINUA..."), 0);
             EXPECT_EQ(t.Count(1, 5, k132), 0);
             EXPECT_EQ(t.Text(1, 26, 77), "        550,000");
             EXPECT_EQ(t.form.SomaPeso, 550);
         }},
        {"TesVand, 10 items and an observation: the mark on line 26, the observation on the next page",
         guides::ImpressaoGuiaTransitoTesVand, 10, {}, [](GuideTest& t) { t.form.Memo1.SetText("X"); },
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 26, 125), "CONTINUA...");
             EXPECT_EQ(t.Text(2, 15, 5), "OBS: X" + std::string(126, '*'));
             EXPECT_EQ(t.Count(2, 5, k132), 9);
             EXPECT_EQ(t.Text(2, 26, 77), "          0,000");
             EXPECT_EQ(t.Text(2, 26, 125), "");
         }},
        {"TesVand, two consignees and destinations: DIVERSOS in the frame, the decision kept in the form",
         guides::ImpressaoGuiaTransitoTesVand, 3,
         [](int n, GuideTest::RowValues& v) {
             if (n == 2) {
                 v["CONSIGNATARIO"] = "'CLIENTE B'";
                 v["DESTINO"] = "'LONDRINA - PR'";
             }
         },
         {},
         [](GuideTest& t) {
             // The frame shows DIVERSOS, but the form's first-row values are not overwritten with
             // it. Code that reads the form afterwards has to look at the Diversos flag as well.
             EXPECT_EQ(t.Text(1, 29, 90), "DIVERSOS");
             EXPECT_EQ(t.Text(1, 31, 90), "DIVERSOS");
             EXPECT_TRUE(t.form.Diversos);
             EXPECT_TRUE(t.form.DiversosVerificado);
             EXPECT_EQ(t.form.PrimeiroConsignatario, "CLIENTE A") << "the first row's, kept";
             EXPECT_EQ(t.form.PrimeiroDestino, "CURITIBA - PR");
         }},
        {"WqzBeef: 9 lines from 15, its frame from 25, the first shipper beside RODOVIARIO, the typed date",
         guides::ImpressaoGuiaTransitoWqzBeef, 10, {},
         [](GuideTest& t) {
             t.form.edit_embarcador.Text = "EMB";
             t.form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 1, 2);
         },
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 23, 8), "ITEM 9");
             EXPECT_EQ(t.Text(1, 25, 25), "5011");
             EXPECT_EQ(t.Text(1, 26, 125), "CONTINUA...") << "one line under the frame's first line";
             EXPECT_EQ(t.Text(1, 30, 30), "RODOVIARIO");
             EXPECT_EQ(t.Text(1, 30, 55), "EMB");
             EXPECT_EQ(t.Text(1, 29, 95), "TRANSPORTES SUL") << "the row's shipper";
             EXPECT_EQ(t.Text(1, 35, 50), "                 TOLEDO,");
             // The day comes from the typed date with a leading zero and the year as its last two
             // digits: January 2, 2025 gives 02 and 25.
             EXPECT_EQ(t.Text(1, 35, 95), "02");
             EXPECT_EQ(t.Text(1, 35, 134), "25");
             EXPECT_EQ(t.Text(2, 15, 8), "ITEM 10");
             EXPECT_EQ(t.Count(2, 8, std::string(128, '*')), 8);
         }},
        {"WqzBeef with LayoutAlternativo 1: 12 lines from 16 and the alternative frame",
         guides::ImpressaoGuiaTransitoWqzBeef, 13, {}, [](GuideTest& t) { t.form.LayoutAlternativo = 1; },
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 27, 8), "ITEM 12");
             EXPECT_EQ(t.Text(1, 27, 114), "CX");
             EXPECT_EQ(t.Text(1, 29, 32), "5011");
             EXPECT_EQ(t.Text(1, 30, 125), "CONTINUA...");
             EXPECT_EQ(t.Text(1, 37, 28), "RODOVIARIO - ABC1D23");
             EXPECT_EQ(t.Text(1, 49, 134), "24");
             EXPECT_EQ(t.Text(2, 16, 8), "ITEM 13");
         }},
        {"ZqhAlimentos: 12 lines from 12, the mark on the frame's first line after the temperature",
         guides::ImpressaoGuiaTransitoZqhAlimentos, 13, {}, {},
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 23, 13), "ITEM 12");
             EXPECT_EQ(t.Text(1, 24, 119), "0 GRAUS");
             EXPECT_EQ(t.Text(1, 24, 125), "CONTINUA...");
             EXPECT_EQ(t.Text(1, 26, 34), "VALE") << "the brand from the row at 34";
             EXPECT_EQ(t.Count(2, 13, std::string(125, '*')), 11);
         }},
        {"PiranDel: a validity line on the 21st line fills the 22nd; the next item starts a new page",
         guides::ImpressaoGuiaTransitoPiranDel, 22,
         [](int n, GuideTest::RowValues& v) {
             if (n == 21) v["PRODUCAO_VALIDADE_PRODUTO"] = "' VAL 2025 '";
         },
         {},
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 35, 7), "ITEM 21");
             // The text is trimmed before it is padded: 8 characters and 142 asterisks make the
             // width of 150.
             EXPECT_EQ(t.Text(1, 36, 7), "VAL 2025" + std::string(142, '*'));
             EXPECT_EQ(t.Text(1, 37, 135), "CONTINUA...");
             EXPECT_EQ(t.Text(1, 38, 93), "      2.310,000");
             EXPECT_EQ(t.Text(1, 51, 152), "2024");
             EXPECT_EQ(t.Text(2, 15, 7), "ITEM 22");
             EXPECT_EQ(t.Count(2, 7, std::string(150, '*')), 21) << "lines 16 to 36";
         }},
        {"PiranDel with CheckBox1 off: no validity line", guides::ImpressaoGuiaTransitoPiranDel, 2,
         [](int, GuideTest::RowValues& v) { v["PRODUCAO_VALIDADE_PRODUTO"] = "'VAL'"; },
         [](GuideTest& t) {
             t.form.CheckBox1.Checked = false;
             t.form.Memo1.SetText("linha 1\nlinha 2");
         },
         [](GuideTest& t) {
             // Item 2 directly below item 1 shows that the validity text took no line, although
             // both rows carry one.
             EXPECT_EQ(t.Text(1, 16, 7), "ITEM 2");
             EXPECT_EQ(t.Text(1, 17, 7), "OBS: linha 1 linha 2" + std::string(130, '*'));
             EXPECT_EQ(t.Count(1, 7, std::string(150, '*')), 19);
         }},
    };
    for (const Caso& c : casos) RunCaso(*this, c);
    // ZqhAlimentos prints the same pages on both forms.
    Reset();
    Items(3);
    guides::ImpressaoGuiaTransitoZqhAlimentos(form, target);
    // The pages are kept as text because the second print uses the same target after another
    // Reset.
    const std::string normal = RenderGolden(target);
    Reset();
    Items(3);
    form.LayoutAlternativo = 1;
    guides::ImpressaoGuiaTransitoZqhAlimentos(form, target);
    EXPECT_EQ(RenderGolden(target), normal);
}

TEST_P(FormularioPequeno, MemoLineLayouts) {
    // A local, so the lambdas that need it capture a copy; k132 above is at namespace scope and
    // needs no capture.
    const std::string k73(73, '*');
    const Caso casos[] = {
        {"Vastro, 12 items and an empty memo: one frame, no separator", guides::ImpressaoGuiaTransitoVastro, 12, {}, {},
         [k73](GuideTest& t) {
             EXPECT_EQ(t.target.PageCount(), 1);
             EXPECT_EQ(t.Text(1, 22, 10), "ITEM 12");
             EXPECT_EQ(t.Count(1, 8, k73), 0);
             EXPECT_EQ(t.Text(1, 23, 25), "5011") << "the Vastro frame";
             EXPECT_EQ(t.Text(1, 23, 71), "        780,000");
         }},
        {"Vastro with the certificate data and no freight: the alternative frame on every page",
         guides::ImpressaoGuiaTransitoVastro, 13, {}, [](GuideTest& t) { t.ImprimeDados(1, 0); },
         [](GuideTest& t) {
             // The layout choice must hold for each page, so both are checked. The 130 on page two
             // is item 13 alone, since the total starts again after a break.
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 26, 31), "MORVANE");
             EXPECT_EQ(t.Text(2, 26, 31), "MORVANE");
             EXPECT_EQ(t.Text(2, 22, 71), "        130,000");
         }},
        {"Vastro: \"OBS : \" before the first memo line and again on a new page",
         guides::ImpressaoGuiaTransitoVastro, 10, {}, [](GuideTest& t) { t.form.Memo1.SetText("L1\nL2\nL3"); },
         [k73](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 21, 8), k73);
             EXPECT_EQ(t.Count(1, 6, "OBS : "), 1);
             // The label and the memo line are both printed at column 6, so the memo line carries
             // six leading blanks, the width of "OBS : ".
             EXPECT_EQ(t.Text(1, 22, 6), "      L1");
             EXPECT_EQ(t.Count(2, 6, "OBS : "), 1);
             EXPECT_EQ(t.Text(2, 11, 6), "      L2");
             EXPECT_EQ(t.Text(2, 12, 6), "      L3");
             EXPECT_EQ(t.Count(2, 6, "OBS : "), 1);
         }},
        {"Morvane: nine lines from 13, the typed consignee kept, its frame", guides::ImpressaoGuiaTransitoMorvane, 3,
         {}, [](GuideTest& t) { t.form.edit_consignatario.Text = " OUTRO "; },
         [k73](GuideTest& t) {
             EXPECT_EQ(t.Text(1, 15, 10), "ITEM 3");
             EXPECT_EQ(t.Text(1, 16, 8), k73);
             EXPECT_EQ(t.Text(1, 23, 49), "1") << "the Morvane frame's series";
             // The typed consignee is stored untrimmed, blanks included, and takes the place of
             // the first row's.
             EXPECT_EQ(t.form.PrimeiroConsignatario, " OUTRO ");
         }},
        {"VastroBremolunzia: separator of 76 at 2, its frame and SIF list", guides::ImpressaoGuiaTransitoVastroBremolunzia,
         2, {}, {},
         [](GuideTest& t) {
             EXPECT_EQ(t.Text(1, 12, 2), "ITEM 2");
             EXPECT_EQ(t.Text(1, 13, 2), std::string(76, '*'));
             EXPECT_EQ(t.Text(1, 24, 20), "5011");
             EXPECT_EQ(t.Text(1, 24, 91), "     3,00");
             EXPECT_EQ(t.Text(1, 28, 22), "ORIGEM VALE");
             EXPECT_EQ(t.Text(1, 28, 47), ",1234");
             EXPECT_EQ(t.Text(1, 36, 120), "2024");
         }},
        {"Quelm, 3 items and an empty memo: one separator, no \"OBS : \"", guides::ImpressaoGuiaTransitoQuelm, 3, {}, {},
         [k73](GuideTest& t) {
             // The separator depends on the items and the free line, the label on the memo: an
             // empty memo drops only the label.
             EXPECT_EQ(t.Text(1, 17, 7), "ITEM 3");
             EXPECT_EQ(t.Text(1, 18, 6), k73);
             EXPECT_EQ(t.Count(1, 6, "OBS : "), 0);
             EXPECT_EQ(t.Text(1, 27, 26), "5011") << "the Quelm frame";
             EXPECT_EQ(t.form.Memo1.Text(), "");
         }},
        {"Quelm, 12 items: a page breaks after 9 with the frame", guides::ImpressaoGuiaTransitoQuelm, 12, {}, {},
         [k73](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 23, 7), "ITEM 9");
             EXPECT_EQ(t.Text(1, 27, 80), "        450,000");
             EXPECT_EQ(t.Text(2, 15, 7), "ITEM 10");
             EXPECT_EQ(t.Text(2, 18, 6), k73);
             EXPECT_EQ(t.Text(2, 27, 80), "        330,000");
         }},
        {"Quelm: the first order's observation joins the memo for the call; the memo ends on one line",
         guides::ImpressaoGuiaTransitoQuelm, 2, [](int, GuideTest::RowValues& v) { v["OBSERVACAO_CERTIFICADO"] = "' CERT '"; },
         [](GuideTest& t) { t.form.Memo1.SetText("LINHA A\nLINHA B"); },
         [](GuideTest& t) {
             // The row's observation is trimmed and joined to the last memo line with a blank, and
             // only for the print. Afterwards the form's memo is without CERT, but its own line
             // break has become a blank and does not come back.
             EXPECT_EQ(t.Text(1, 18, 6), "      LINHA A");
             EXPECT_EQ(t.Text(1, 19, 6), "      LINHA B CERT");
             EXPECT_EQ(t.form.Memo1.Text(), "LINHA A LINHA B");
         }},
        // Last: the method stays in the configuration.
        {"VastroBremolunzia with METODO_C: S.I.F. and its list, the certificate observation, place and date on 34",
         guides::ImpressaoGuiaTransitoVastroBremolunzia, 2,
         [](int, GuideTest::RowValues& v) { v["OBSERVACAO_CERTIFICADO"] = "'" + std::string(82, 'A') + "BBBB'"; },
         [](GuideTest& t) {
             t.Method("METODO_C");
             t.form.edVias.SetValue(2);
         },
         [](GuideTest& t) {
             EXPECT_EQ(t.Text(1, 28, 22), "") << "no origin from the row under METODO_C";
             EXPECT_EQ(t.Text(1, 28, 28), "S.I.F.");
             EXPECT_EQ(t.Text(1, 28, 33), " 1234");
             EXPECT_EQ(t.Text(1, 31, 55), "02");
             // The certificate observation is cut after 82 characters, which is why the test value
             // changes letter there: the four B's must land on the next line.
             EXPECT_EQ(t.Text(1, 32, 10), std::string(82, 'A'));
             EXPECT_EQ(t.Text(1, 33, 10), "BBBB");
             EXPECT_EQ(t.Text(1, 34, 20), "                  TOLEDO");
             EXPECT_EQ(t.Text(1, 34, 115), "24");
             EXPECT_EQ(t.Text(1, 36, 120), "");
         }},
    };
    for (const Caso& c : casos) RunCaso(*this, c);
}

// An empty order still gives one page with its frame and a zero weight. The stamp is what depends
// on items, so the lot keeps the value it had before printing.
TEST_P(FormularioPequeno, NoItemsNoStamp) {
    Items(0);
    guides::ImpressaoGuiaTransitoVastro(form, target);
    EXPECT_EQ(Lot(1), "X/1") << "no stamp without items";
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_EQ(Count(1, 8, std::string(73, '*')), 0) << "no separator on the area's first line";
    EXPECT_EQ(Text(1, 23, 71), "          0,000");
}

// Derives from GuideTest directly, because the SetUp of FormularioPequeno would name the edible
// order in the clause, while the refusal needs the order with no products there.
class SemProdutos : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        Reset();
        fx.ClausulaIn(0, kPedidoSemProdutos);
    }
};

TEST_P(SemProdutos, TesVandShowsTheBoxAndPrintsNothing) {
    Items(2, kPedidoSemProdutos);
    // The refusal comes as an exception after a single message, before anything is printed or
    // stamped, so a caller must not expect a normal return.
    EXPECT_THROW(guides::ImpressaoGuiaTransitoTesVand(form, target), SilentAbort);
    ASSERT_EQ(ui::Messages().Log().size(), 1u);
    EXPECT_EQ(ui::Messages().Log()[0].text.toStdString(), "Não há produtos para imprimir!");
    EXPECT_TRUE(target.Calls().empty());
    EXPECT_EQ(Lot(1), "X/1");
}

TEST_P(FormularioPequeno, QuelmGivesTheMemoBackAlsoWhenTheCallFails) {
    // A row without MARCA: the frame at the end fails, after the memo was joined for the call.
    Items(2, kPedidoComestivel, [](int, RowValues& v) {
        v["OBSERVACAO_CERTIFICADO"] = "'CERT'";
        // Erasing the entry takes the column out of the row altogether, which is not the same as
        // giving it a null value.
        v.erase("MARCA");
    });
    form.Memo1.SetText("A\nB");
    void* variable = &form;
    EXPECT_THROW(ex_impressao_guia_transito_quelm(&variable), VornuError);
    // The memo is in the same state as after a successful print: on one line and without the
    // joined CERT. The routine therefore has to restore it on the way out of an exception too.
    EXPECT_EQ(form.Memo1.Text(), "A B");
}

INSTANTIATE_TEST_SUITE_P(Engines, FormularioPequeno, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, SemProdutos, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
