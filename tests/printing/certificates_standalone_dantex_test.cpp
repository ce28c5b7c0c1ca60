// The stand-alone GrivaPlume certificate and the two Dantex certificates on their edge cases.
#include "CertificateFixture.h"
#include "GoldenHarness.h"
#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "printing/certificates/CertificadoAvulsoGrivaPlume.h"
#include "printing/certificates/CertificadoDantex.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {


// --- stand-alone ---------------------------------------------------------------------------------------

class AvulsoGrivaPlume : public CertificateTest {
protected:
    // This certificate reads its own form type, so the shipment, item and method helpers used for
    // the other certificates do not feed it. The tests fill its query and edit boxes directly.
    TF_CertificadoInspecaoAvulsa avulsa;

    // Builds a query of count rows, each with weight 10.5 and volume 1, and opens the form's data
    // set with it. It also replaces the recording, so a second call within one test starts again
    // at page 1.
    void Lines(int count) {
        std::string sql;
        for (int i = 1; i <= count; ++i) {
            sql += (sql.empty() ? "" : " UNION ALL ") + ("SELECT 'LINHA " + std::to_string(i) +
                                                         "' DESCRICAO, 10.5 PESO, 1 VOLUME, 'CX' NATUREZA FROM DUAL");
        }
        // A count of zero leaves the text empty, which is no valid query. This one has the same
        // four columns and no row.
        if (sql.empty()) sql = "SELECT 'X' DESCRICAO, 0 PESO, 0 VOLUME, 'X' NATUREZA FROM DUAL WHERE 1 = 0";
        target = RecordingTarget();
        OpenWith(avulsa.Q_Certificado_Avulsa, sql);
    }
    void Print() { ImprimeCertificadoAvulsoGrivaPlume(avulsa, target); }
};

TEST_P(AvulsoGrivaPlume, FiveLinesRuleThenXLinesThenTheFrameAsTyped) {
    Lines(5);
    avulsa.Edit5.Text = "7h30";
    avulsa.Edit7.Text = "3 vias";
    avulsa.Edit6.Text = "L-9";
    avulsa.Edit14.Text = "ORIGEM";
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 11, 9, "LINHA 1"}, {1, 11, 76, "         10,500"}, {1, 11, 97, "      1,00"},
                        {1, 11, 110, "CX"}, {1, 15, 9, "LINHA 5"}, {1, 16, 9, Rep('*', 73)},
                        {1, 17, 9, Rep('X', 126)}, {1, 22, 9, Rep('X', 126)},
                        {1, 24, 76, "         52,500"}, {1, 24, 97, "      5,00"}, {1, 28, 36, "ORIGEM"},
                        {1, 30, 30, "7h30"}, {1, 30, 86, "L-9 / ORIGEM"}, {1, 31, 61, "3 vias"},
                        {1, 34, 76, "07"}, {1, 34, 86, "Março"}, {1, 34, 126, "24"}}));
    EXPECT_EQ(CountOf(Rep('X', 126)), 6);
}

// Twelve items use the whole block, so the page breaks with no room for the rule, and page 2 does
// not make up for it. With no observation typed, page 2 is filled with X lines and its totals are
// zero.
TEST_P(AvulsoGrivaPlume, TwelveLinesBreakBeforeTheRuleAndTheObservationOpensPageTwo) {
    Lines(12);
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 9, "LINHA 12"}, {1, 22, 124, "CONTINUA..."}, {2, 11, 9, Rep('X', 126)},
                        {2, 22, 9, Rep('X', 126)}, {2, 24, 76, "          0,000"}}));
    EXPECT_EQ(CountOf(Rep('*', 73)), 0);
}

TEST_P(AvulsoGrivaPlume, ElevenLinesPutTheRuleOnTheLastLineAndAnObservationGoesToANewPage) {
    Lines(11);
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(Has(1, 22, 9, Rep('*', 73))) << Dump();
    EXPECT_EQ(CountOf(Rep('X', 126)), 0);

    Lines(11);
    avulsa.Memo1.SetText("OBSERVACAO");
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 9, Rep('*', 73)}, {2, 11, 9, "OBSERVACAO" + Rep('X', 116)}, {2, 12, 9, Rep('X', 126)}}));
}

TEST_P(AvulsoGrivaPlume, ObservationOf200CharactersAndAnEmptyForm) {
    Lines(1);
    avulsa.Memo1.SetText(Rep('o', 200));
    Print();
    EXPECT_TRUE(HasAll({{1, 12, 9, Rep('*', 73)}, {1, 13, 9, Rep('o', 126)}, {1, 14, 9, Rep('o', 74) + Rep('X', 52)},
                        {1, 15, 9, Rep('X', 126)}}));
    Lines(0);
    // The form keeps the memo of the first print, so it is emptied here.
    avulsa.Memo1.SetText("");
    Print();
    EXPECT_TRUE(HasAll({{1, 11, 9, Rep('X', 126)}, {1, 22, 9, Rep('X', 126)}}));
    EXPECT_EQ(CountOf(Rep('*', 73)), 0);
}

// --- Dantex ------------------------------------------------------------------------------------------

class DantexTest : public CertificateTest {
protected:
    void Print(Dantex which) { ImprimeCertificadoDantex(which, form, target); }
    // The argument is pasted into the query as an SQL expression: pass NULL as it is, and a text
    // with its own single quotes, as in 'A'.
    void Pedido(const std::string& observacao) {
        OpenWith(form.Q_Pedidos, "SELECT 10 SEQUENCIAL_PEDIDO, " + observacao + " OBSERVACAO_CERTIFICADO FROM DUAL");
    }
};

TEST_P(DantexTest, ThreeItemsRuleTemperatureAndTheClosingFrameWithTotals) {
    Shipment(1);
    Itens(CertRows(3));
    form.edit_remetente.Text = "   ";
    form.edVias.SetValue(2);
    Print(Dantex::Dantex);
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 15, 6, "ITEM 1"}, {1, 15, 68, "        100,000"}, {1, 15, 92, "      2,00"},
                        {1, 15, 110, "CX"}, {1, 18, 6, Rep('*', 73)}, {1, 19, 6, "Temp.: 0 GRAUS"},
                        {1, 25, 22, "5001"}, {1, 25, 68, "        300,000"}, {1, 25, 92, "      6,00"},
                        // Blanks typed for the sender count as none: SIF, " - ", REMETENTE.
                        {1, 27, 90, "1234 - FRIGORIFICO VALE"}, {1, 28, 90, "CLIENTE A"},
                        {1, 28, 28, "VALE - S.I.F.: 1234"}, {1, 29, 35, "ORIGEM VALE"},
                        // The shipper falls back to the sender's column.
                        {1, 29, 90, "1234 - FRIGORIFICO VALE"}, {1, 30, 52, "ABC1D23"}, {1, 33, 71, "02"},
                        {1, 35, 54, "TOLEDO - PR"}, {1, 35, 92, "14"}, {1, 35, 102, "Dezembro"}, {1, 35, 132, "26"}}));
    // The copies go without a style set, the loading point with 16.
    for (const auto& c : target.Calls()) {
        // These checks run only on calls that match and would pass if none did. The list above
        // already proves that the cells at 33/71 and 35/54 exist.
        if (c.line == 33) {
            EXPECT_FALSE(c.style.has_value());
        }
        if (c.line == 35 && c.column == 54) {
            EXPECT_EQ(c.style, 16);
        }
    }
    // Nothing is stamped and no check is sent.
    EXPECT_EQ(Lots(), (std::vector<std::string>{"X/1", "X/1"}));
    EXPECT_FALSE(SentContains("LOTE_ENTRADA"));
}

// The lists of cells in the other tests name selected places; this one compares the whole recorded
// output with a stored page, so a change of layout also needs a new stored page.
TEST_P(DantexTest, ThreeItemsGoldenPage) {
    Shipment(1);
    Itens(CertRows(3));
    form.edVias.SetValue(2);
    Print(Dantex::Dantex);
    EXPECT_TRUE(MatchesGolden(target, "certificates/dantex_tres_itens"));
}

TEST_P(DantexTest, TenItemsWithAMemoBreakBeforeTheRuleWithoutTotals) {
    Shipment(1);
    Itens(CertRows(10));
    form.Memo1.SetText("corpo");
    Print(Dantex::Dantex);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 24, 6, "ITEM 10"}, {1, 24, 124, "CONTINUA..."}, {1, 25, 22, "5001"},
                        {2, 15, 6, "corpo"}, {2, 16, 6, "Temp.: 0 GRAUS"}, {2, 25, 68, "          0,000"}}));
    // The frame of the page break carries no totals.
    EXPECT_TRUE(!Has(1, 25, 68, "      1.000,000") && TextsAt(1, 25).size() == 2u) << Dump();
    EXPECT_EQ(CountOf(Rep('*', 73)), 0);
}

TEST_P(DantexTest, ObservationLinesRunWhileTextRemains) {
    struct Case {
        std::string memo, pedido;
        std::vector<std::string> lines;
    };
    // The memo and the order's text are joined with one blank and cut every 126 characters: 100
    // letters, the blank and 25 more fill the first line, leaving two. A joined text of one
    // character prints nothing, while a single character left over after a full slice does print.
    const std::vector<Case> cases = {
        {"", "'A'", {}},
        {Rep('a', 126), "NULL", {Rep('a', 126)}},
        {Rep('a', 127), "NULL", {Rep('a', 126), "a"}},
        {Rep('a', 100), "'" + Rep('b', 27) + "'", {Rep('a', 100) + " " + Rep('b', 25), "bb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo.size());
        ClearShipment();
        Shipment(1);
        form.Q_Itens.Close();
        Itens(CertRows(1));
        Pedido(c.pedido);
        form.Memo1.SetText(c.memo);
        Print(Dantex::Dantex);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_TRUE(Has(1, 17 + static_cast<int>(i), 6, c.lines[i])) << i << Dump();
        }
        EXPECT_TRUE(Has(1, 17 + static_cast<int>(c.lines.size()), 6, "Temp.: 0 GRAUS")) << Dump();
    }
}

TEST_P(DantexTest, UlnoFourteenItemsBreakWithTotalsAndPrintsThreeSlices) {
    Shipment(1);
    Itens(CertRows(14));
    form.Memo1.SetText(Rep('u', 300));
    Print(Dantex::Ulno);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 15, 4, "ITEM 1"}, {1, 15, 66, "        100,000"}, {1, 15, 85, "      2,00"},
                        {1, 15, 108, "CX"}, {1, 28, 122, "CONTINUA..."}, {1, 30, 66, "      1.400,000"},
                        {1, 30, 85, "     28,00"}, {1, 33, 88, "CLIENTE A"}, {1, 40, 75, "14"},
                        {1, 40, 98, "Dezembro"}, {1, 40, 125, "2026"},
                        {2, 15, 4, Rep('u', 126)}, {2, 16, 4, Rep('u', 126)}, {2, 17, 4, Rep('u', 48)},
                        {2, 18, 4, "Temp.: 0 GRAUS"}, {2, 30, 66, "          0,000"}}));
    EXPECT_EQ(CountOf("Temp.: 0 GRAUS"), 1);
}

TEST_P(DantexTest, BothSetTheSecondComponentsFontAndPrintOnTheirOwnComponent) {
    Shipment(1);
    Itens(CertRows(1));
    textprint::TRDprint rd2;
    rd2.TamanhoQteColunas = 140;
    rd2.TamanhoQteLinhas = 50;
    rd2.Abrir();
    form.RDprint2 = &rd2;
    TF_CertificadoInspecao* variable = &form;
    ImpressaoCertificadoSanitarioDantex(variable);
    EXPECT_EQ(rd2.FonteTamanhoPadrao, 3);
    // The first routine changes the font of the second component but prints nothing on it; its
    // output goes to the fixture's component.
    EXPECT_TRUE(rd2.CallLog().empty());
    EXPECT_FALSE(rd.CallLog().empty());
    // The length of this log is kept to prove later that the Ulno print adds nothing to the first
    // component.
    const std::size_t onFirst = rd.CallLog().size();
    form.Q_Itens.First();
    form.DiversosVerificado = false;
    // Zeroed so that the 3 checked below can only come from the second routine.
    rd2.FonteTamanhoPadrao = 0;
    ImpressaoCertificadoSanitarioDantexUlno(variable);
    EXPECT_EQ(rd2.FonteTamanhoPadrao, 3);
    EXPECT_FALSE(rd2.CallLog().empty());
    EXPECT_EQ(rd.CallLog().size(), onFirst);
    // The component is a local of this test while the form belongs to the fixture and outlives it,
    // so the pointer must not be left behind.
    form.RDprint2 = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Engines, AvulsoGrivaPlume, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, DantexTest, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
