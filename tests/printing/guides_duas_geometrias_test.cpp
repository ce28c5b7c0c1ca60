// The four two-layout guides: one golden page per geometry family, then a table of scenarios per
// layout on the item area, the observation at its foot, the data block's cells and the lots stamped.
#include "printing/GoldenHarness.h"
#include "printing/GuideFixture.h"
#include "printing/guides/GuiasTransito.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

#include <string>

using namespace vornu;
using namespace vornu::printing;

// Prints guides from the rows of one order and checks the text at fixed positions and the lots
// stamped. The order number handed to Items decides between the edible layout, the non-edible one
// and a refusal. Table scenarios go through Run, which loads the rows with their changes, then
// sets the form, prints and hands the fixture to the scenario's check. The other tests call a
// routine or the export themselves, and both ways need the items loaded first.
extern "C" void ex_impressao_guia_transito_ostravi(void* Form);

namespace vornu::test {
namespace {

const std::string kFiller120(120, 'x');

// Reset already runs in SetUp so that the tests calling a routine directly have the same starting
// point as those going through Run, which repeats it for each scenario.
class DuasGeometrias : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        Reset();
    }
};

// Three non-edible items and a short observation: items from 17, fillers to 32, the observation on 33
// (the last line of the area), the data block from 35.
TEST_P(DuasGeometrias, OstraviNonEdibleGolden) {
    Items(3, kPedidoNaoComestivel, [](int, RowValues& v) { v["OBSERVACAO_CERTIFICADO"] = "'CERT'"; });
    form.Memo1.SetText("  OBS CURTA  ");
    form.edGrau1.Text = "5";
    form.edVias.SetValue(3);
    guides::ImpressaoGuiaTransitoOstravi(form, target);
    EXPECT_TRUE(MatchesGolden(target, "guides/ostravi_nao_comestivel"));
    // A non-edible order is stamped on lot 3, an edible one on lot 1. The prefix G becomes C when
    // AdrockRadioGroup1 stands on kCertificadoSanitario.
    EXPECT_EQ(Lot(3), "G/777");
}

// One scenario. The rows function changes the generated values of row n before they are loaded and
// may be empty; so may before, which Run tests first. Run calls check without testing it, so a
// scenario must supply one.
struct Caso {
    const char* name;
    void (*routine)(TF_CertificadoInspecao&, PrintTarget&);
    int pedido;
    int items;
    std::string memo;
    std::function<void(int, GuideTest::RowValues&)> rows;
    std::function<void(GuideTest&)> before;
    std::function<void(GuideTest&)> check;
};

class DuasGeometriasCasos : public DuasGeometrias {
public:
    // The order matters: Reset comes first so that nothing typed or printed by the previous
    // scenario counts, and before runs after the memo is set, so it can still override it. The
    // checks on the form come before the scenario's own.
    void Run(const Caso& c) {
        SCOPED_TRACE(c.name);
        Reset();
        Items(c.items, c.pedido, c.rows);
        form.Memo1.SetText(c.memo);
        if (c.before) c.before(*this);
        c.routine(form, target);
        // The two-layout guides store none of the running values; only the consignee check writes.
        EXPECT_EQ(form.PrimeiroConsignatario, "");
        EXPECT_EQ(form.SomaPeso, 0);
        EXPECT_TRUE(form.Q_Itens.Eof());
        c.check(*this);
    }
};

TEST_P(DuasGeometriasCasos, Ostravi) {
    // The cast gives auto a definite function type and would also pick the right one among
    // overloads. The other table needs no cast, since there the names initialise the typed routine
    // member directly.
    const auto ostravi = static_cast<void (*)(TF_CertificadoInspecao&, PrintTarget&)>(guides::ImpressaoGuiaTransitoOstravi);
    const Caso casos[] = {
        {"exactly LinhasPorPagina - N items: the observation follows at once, no filler", ostravi,
         kPedidoNaoComestivel, 16, "OBS", {}, {},
         [](GuideTest& t) {
             EXPECT_EQ(t.target.PageCount(), 1);
             EXPECT_EQ(t.Text(1, 32, 8), "ITEM 16");
             EXPECT_EQ(t.Text(1, 33, 8), "OBS");
             EXPECT_EQ(t.Count(1, 8, kFiller120), 0);
         }},
        {"more items: the observation at the foot of the first page and again of the last", ostravi,
         kPedidoNaoComestivel, 20, "OBS", {}, {},
         [](GuideTest& t) {
             // Row n weighs 10n, so items 1 to 16 give 10 x 136 = 1360 and items 17 to 20 give 10
             // x 74 = 740. The sums start from zero on each page, and the quantity of 136 is that
             // of the first page only.
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 33, 8), "OBS");
             EXPECT_EQ(t.Text(1, 35, 80), "      1.360,000") << "items 1 to 16";
             EXPECT_EQ(t.Text(1, 35, 103), "    136,00");
             EXPECT_EQ(t.Text(2, 17, 8), "ITEM 17");
             EXPECT_EQ(t.Text(2, 20, 8), "ITEM 20");
             EXPECT_EQ(t.Count(2, 8, kFiller120), 12) << "lines 21 to 32";
             EXPECT_EQ(t.Text(2, 33, 8), "OBS");
             EXPECT_EQ(t.Text(2, 35, 80), "        740,000") << "items 17 to 20";
         }},
        {"the last page reaching into the observation lines: a further page with zero totals", ostravi,
         kPedidoNaoComestivel, 33, "OBS", {}, {},
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 3);
             EXPECT_EQ(t.Text(2, 33, 8), "ITEM 33");
             EXPECT_EQ(t.Text(2, 35, 80), "      4.250,000") << "items 17 to 33";
             EXPECT_EQ(t.Count(3, 8, kFiller120), 16);
             EXPECT_EQ(t.Text(3, 33, 8), "OBS");
             EXPECT_EQ(t.Text(3, 35, 80), "          0,000");
             EXPECT_EQ(t.Text(3, 35, 103), "      0,00");
         }},
        {"an empty observation: every free line crossed out", ostravi, kPedidoNaoComestivel, 3, "", {}, {},
         [](GuideTest& t) {
             // With no observation nothing is reserved, so all 17 lines belong to the items and
             // three of them leave 14 to cross out.
             EXPECT_EQ(t.target.PageCount(), 1);
             EXPECT_EQ(t.Count(1, 8, kFiller120), 14) << "lines 20 to 33";
             EXPECT_EQ(t.Text(1, 33, 8), kFiller120);
         }},
        {"a first row without and a last row with an observation: printed at the last page's foot", ostravi,
         kPedidoNaoComestivel, 20, "",
         [](int n, GuideTest::RowValues& v) {
             if (n == 20) v["OBSERVACAO_CERTIFICADO"] = "'ULTIMA'";
         },
         {},
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 33, 8), "ITEM 17") << "no line reserved on the first page";
             EXPECT_EQ(t.Text(2, 19, 8), "ITEM 20");
             EXPECT_EQ(t.Count(2, 8, kFiller120), 13);
             EXPECT_EQ(t.Text(2, 33, 8), "ULTIMA");
         }},
        {"the second row's other consignee and destination: DIVERSOS, decided once after the first item", ostravi,
         kPedidoNaoComestivel, 3, "",
         [](int n, GuideTest::RowValues& v) {
             if (n == 2) {
                 v["CONSIGNATARIO"] = "'CLIENTE B'";
                 v["DESTINO"] = "'LONDRINA - PR'";
             }
         },
         {},
         [](GuideTest& t) {
             // One differing row is enough to replace both the consignee and the destination,
             // although rows 1 and 3 agree. The two flags below keep the outcome and the fact that
             // it was decided.
             EXPECT_EQ(t.Text(1, 39, 107), "DIVERSOS");
             EXPECT_EQ(t.Text(1, 44, 107), "DIVERSOS");
             EXPECT_TRUE(t.form.Diversos);
             EXPECT_TRUE(t.form.DiversosVerificado);
         }},
        {"edible: 18 item lines and the data block from 36; year at 150 without the certificate data", ostravi,
         kPedidoComestivel, 3, "", {}, {},
         [](GuideTest& t) {
             // The edible area ends one line lower, on 34, and so holds 18 lines; three items
             // leave 15.
             EXPECT_EQ(t.Count(1, 8, kFiller120), 15) << "lines 20 to 34";
             EXPECT_EQ(t.Text(1, 36, 30), "5011");
             EXPECT_EQ(t.Text(1, 44, 37), "ROD: ABC1D23");
             EXPECT_EQ(t.Text(1, 51, 150), "2024");
             EXPECT_EQ(t.Lot(1), "G/777");
             EXPECT_EQ(t.Lot(2), "X/1") << "another plant's lot";
         }},
        {"edible with IMPRIME_DADOS_CERTIFICADO 1: the closing year at 148", ostravi, kPedidoComestivel, 3, "", {},
         [](GuideTest& g) { g.ImprimeDados(1); },
         [](GuideTest& t) {
             // The year moves two columns to the left, so the old column must be empty too, or
             // both versions would have been printed.
             EXPECT_EQ(t.Text(1, 51, 148), "2024");
             EXPECT_EQ(t.Text(1, 51, 150), "");
         }},
        {"edVias 0, edGrau1 \"0\" and no seal time print nothing; a seal time prints in the long format", ostravi,
         kPedidoNaoComestivel, 1, "", {},
         [](GuideTest& g) { g.form.AdrockDateTimeEdit3.Time = DateTime::EncodeTime(7, 30, 0, 0); },
         [](GuideTest& t) {
             EXPECT_EQ(t.Text(1, 35, 122), "");
             EXPECT_EQ(t.Text(1, 48, 104), "");
             EXPECT_EQ(t.Text(1, 46, 49), "07:30:00");
         }},
        {"CheckBox2 with empty edits: the typed fields, empty, in place of the columns", ostravi,
         kPedidoNaoComestivel, 1, "", {},
         [](GuideTest& g) {
             TF_CertificadoInspecao& f = g.form;
             f.CheckBox2.Checked = true;
             f.edit_remetente.Text = "REMETENTE DIGITADO";
         },
         [](GuideTest& t) {
             // With the box checked an empty typed field still wins over the row, so blank is the
             // expected result here and not a lack of data.
             EXPECT_EQ(t.Text(1, 37, 37), "");
             EXPECT_EQ(t.Text(1, 37, 107), "") << "the typed sender of the transfer tab, not edit_remetente";
             EXPECT_EQ(t.Text(1, 39, 37), "");
             EXPECT_EQ(t.Text(1, 42, 49), "");
             EXPECT_EQ(t.Text(1, 42, 107), "");
             EXPECT_EQ(t.Text(1, 39, 107), "CLIENTE A");
         }},
        {"typed overrides: trimmed for the first-row values, as typed in the data block", ostravi,
         kPedidoNaoComestivel, 1, "", {},
         [](GuideTest& g) {
             TF_CertificadoInspecao& f = g.form;
             f.edit_remetente.Text = "   ";
             f.edit_embarcador.Text = "EMB DIGITADO";
             f.edit_destino.Text = " ";
             f.EdtSIF.Text = " 77 ";
             f.AdrockRadioGroup1.ItemIndex = kCertificadoSanitario;
         },
         [](GuideTest& t) {
             // Two rules meet here: the three blanks in edit_remetente trim to nothing and give
             // way to the row's sender, while the single blank in edit_destino is printed as it
             // stands.
             EXPECT_EQ(t.Text(1, 37, 107), "FRIGORIFICO VALE");
             EXPECT_EQ(t.Text(1, 42, 107), "EMB DIGITADO");
             EXPECT_EQ(t.Text(1, 44, 107), " ");
             // The row has an origin, so the SIF typed in EdtSIF is not used; it only steps in
             // when the origin is null.
             EXPECT_EQ(t.Text(1, 42, 49), "ORIGEM VALE");
             EXPECT_EQ(t.Lot(3), "C/777");
         }},
        {"no origin: the SIF typed (as typed once not blank)", ostravi, kPedidoNaoComestivel, 1, "",
         [](int, GuideTest::RowValues& v) { v["ESTABELECIMENTO_ORIGEM"] = "NULL"; },
         [](GuideTest& g) { g.form.EdtSIF.Text = " 77"; },
         [](GuideTest& t) { EXPECT_EQ(t.Text(1, 42, 49), "SIF -  77"); }},
    };
    for (const Caso& c : casos) {
        Run(c);
    }
}

TEST_P(DuasGeometriasCasos, OtherLayouts) {
    const Caso casos[] = {
        {"Cambrovo non-edible: plates at 37 in the loop and closing blocks, at 34 after a break in the observation",
         guides::ImpressaoGuiaTransitoOstraviCambrovo, kPedidoNaoComestivel, 23, "OBS", {}, {},
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 3);
             EXPECT_EQ(t.Text(1, 28, 8), "OBS") << "17 + 12 - 1";
             EXPECT_EQ(t.Text(1, 39, 37), "ROD: ABC1D23");
             EXPECT_EQ(t.Text(2, 28, 8), "ITEM 23");
             EXPECT_EQ(t.Text(2, 39, 34), "ROD: ABC1D23");
             EXPECT_EQ(t.Text(3, 39, 37), "ROD: ABC1D23");
             EXPECT_EQ(t.Text(3, 29, 85), "          0,000");
             EXPECT_EQ(t.Text(3, 43, 85), "") << "no copies";
         }},
        {"Cambrovo edible: the same geometry, plates at 34, the year at 148 with the certificate data",
         guides::ImpressaoGuiaTransitoOstraviCambrovo, kPedidoComestivel, 2, "", {},
         [](GuideTest& g) { g.ImprimeDados(1); },
         [](GuideTest& t) {
             // Two of the 12 lines hold items, which leaves 10 crossed out.
             EXPECT_EQ(t.Count(1, 8, kFiller120), 10);
             EXPECT_EQ(t.Text(1, 17, 85), "         10,000");
             EXPECT_EQ(t.Text(1, 17, 130), "CX");
             EXPECT_EQ(t.Text(1, 39, 34), "ROD: ABC1D23");
             EXPECT_EQ(t.Text(1, 47, 117), "Março");
             EXPECT_EQ(t.Text(1, 47, 148), "2024");
         }},
        {"OstraviQuelm: from line 16, its tag on the check and the stamp",
         guides::ImpressaoGuiaTransitoOstraviQuelm, kPedidoNaoComestivel, 2, "", {}, {},
         [](GuideTest& t) {
             // The area starts one line higher than in Ostravi but also ends on 33, so it has 18
             // lines.
             EXPECT_EQ(t.Text(1, 16, 8), "ITEM 1");
             EXPECT_EQ(t.Count(1, 8, kFiller120), 16) << "lines 18 to 33";
             EXPECT_EQ(t.Text(1, 39, 106), "CLIENTE A");
             EXPECT_EQ(t.Text(1, 50, 150), "2024");
             int tagged = 0;
             // Each comparison adds 1 when the statement contains the tag and 0 otherwise, so this
             // counts statements, not occurrences within one.
             for (const std::string& s : t.Sent()) tagged += s.find("/*PRG# 8273*/") != std::string::npos;
             EXPECT_EQ(tagged, 2) << "the check and the stamp";
             EXPECT_EQ(t.Lot(3), "G/777");
         }},
        {"OstraviQuelm edible: the last line on 51 after a break in the observation, 50 otherwise",
         guides::ImpressaoGuiaTransitoOstraviQuelm, kPedidoComestivel, 35, "OBS", {}, {},
         [](GuideTest& t) {
             ASSERT_EQ(t.target.PageCount(), 3);
             EXPECT_EQ(t.Text(1, 50, 101), "07");
             EXPECT_EQ(t.Text(2, 51, 101), "07");
             EXPECT_EQ(t.Text(2, 51, 64), "                   TOLEDO - PR");
             EXPECT_EQ(t.Text(3, 50, 150), "2024");
         }},
        {"Colvanto: the component set for its form, every column 7 to the left, the invoice's date",
         guides::ImpressaoGuiaTransitoColvanto, kPedidoNaoComestivel, 2, std::string(132, 'o'), {}, {},
         [](GuideTest& t) {
             EXPECT_EQ(t.Text(1, 17, 1), "ITEM 1");
             EXPECT_EQ(t.Text(1, 17, 68), "         10,000");
             EXPECT_EQ(t.Count(1, 1, std::string(131, 'x')), 10) << "lines 19 to 28";
             EXPECT_EQ(t.Text(1, 29, 1), std::string(131, 'o'));
             EXPECT_EQ(t.Text(1, 30, 1), "o");
             EXPECT_EQ(t.Text(1, 33, 18), "5011");
             // The other guides in these tables close with the year 2024; this one takes day,
             // month and year from elsewhere, which the different values make visible.
             EXPECT_EQ(t.Text(1, 49, 73), "14");
             EXPECT_EQ(t.Text(1, 49, 83), "Dezembro");
             EXPECT_EQ(t.Text(1, 49, 123), "2026");
         }},
    };
    for (const Caso& c : casos) {
        Run(c);
    }
    // These settings stay on the component after the print. They can be read here because Colvanto
    // is the last scenario of the table; one added after it could change them.
    EXPECT_EQ(rd.TamanhoQteLinhas, 48);
    EXPECT_EQ(rd.TamanhoQteColunas, 136);
    EXPECT_EQ(rd.TamanhoQteLPP, 1);
    EXPECT_EQ(rd.FonteTamanhoPadrao, 3);
}

TEST_P(DuasGeometrias, NoProductsShowsTheBoxAndPrintsNothing) {
    Items(2, kPedidoSemProdutos);
    // SilentAbort leaves the routine before the first print call and before the stamp, so the
    // target has no calls and the lot keeps its old value. The message box is the only trace.
    EXPECT_THROW(guides::ImpressaoGuiaTransitoOstravi(form, target), SilentAbort);
    ASSERT_EQ(ui::Messages().Log().size(), 1u);
    EXPECT_EQ(ui::Messages().Log()[0].text.toStdString(), "Não há produtos para imprimir!");
    EXPECT_TRUE(target.Calls().empty());
    EXPECT_EQ(Lot(1), "X/1");
}

TEST_P(DuasGeometrias, TheExportRefusesAnotherFormAndPrintsOnRDprint1) {
    TF_CertificadoInspecaoAvulsa avulsa;
    void* variable = &avulsa;
    EXPECT_THROW(ex_impressao_guia_transito_ostravi(&variable), GeneralError);
    EXPECT_EQ(Printed(), 0);
    Items(1, kPedidoNaoComestivel);
    // A void pointer carries no type, so the conversion to the base form has to happen here, while
    // the compiler still knows the class.
    variable = static_cast<TFormularioEmissao*>(&form);
    ex_impressao_guia_transito_ostravi(&variable);
    EXPECT_EQ(At(17, 8), "ITEM 1");
    EXPECT_EQ(At(50, 150), "2024");
}

INSTANTIATE_TEST_SUITE_P(Engines, DuasGeometrias, vornu::test::BothEngines(), vornu::test::EngineName);
// The derived fixture is a suite of its own: it needs its own instantiation and does not run the
// tests written for its base a second time.
INSTANTIATE_TEST_SUITE_P(Engines, DuasGeometriasCasos, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
