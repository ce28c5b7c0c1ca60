// The Pirandel, WqzBeef, ZqhAlimentos and Morvane certificates on their edge cases: where the frame and
// the marks stand, the validity lines, the observation lines, the stamps and the refusals.
#include "CertificateFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "printing/certificates/CertificadoMorvane.h"
#include "printing/certificates/CertificadoPirandel.h"
#include "printing/certificates/CertificadoWqzZqh.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {


// --- Pirandel ------------------------------------------------------------------------------------------

class Pirandel : public CertificateTest {
protected:
    void Print() { ImprimeCertificadoPirandel(form, target); }
};

TEST_P(Pirandel, TwentyTwoItemsFillOnePageAndTheTwentyThirdOpensPageTwo) {
    Shipment(1);
    Itens(CertRows(22));
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
    // ColunaBase -5: description 7, weight 93, quantity 113, nature 130.
    EXPECT_TRUE(HasAll({{1, 15, 7, "ITEM 1"}, {1, 15, 93, "        100,000"}, {1, 15, 113, "        2,00"},
                        {1, 15, 130, "CX"}, {1, 36, 7, "ITEM 22"},
                        // The frame at fixed lines; no quantity total; today when no date is typed.
                        {1, 38, 20, "5001"}, {1, 38, 93, "      2.200,000"}, {1, 38, 130, "0 GRAUS"},
                        {1, 41, 29, "TOLEDO - PR"}, {1, 41, 96, "FRIGORIFICO VALE"}, {1, 42, 28, "VALE"},
                        {1, 42, 98, "CLIENTE A"}, {1, 43, 95, "EMBARCADOR VALE"}, {1, 44, 28, "CAMINHAO"},
                        {1, 44, 93, "CURITIBA - PR"}, {1, 46, 25, "LC-1"}, {1, 51, 67, "                  TOLEDO"},
                        {1, 51, 115, "07"}, {1, 51, 124, "Março"}, {1, 51, 152, "2024"}}));
    // Without the method C and the transfer tab, line 43 has no origin at column 35.
    EXPECT_EQ(TextsAt(1, 43).size(), 1u) << Dump();
    // The lots are stamped by a tagged PL/SQL block. The next check shows that this certificate
    // never asks for the edible value, while WqzBeef and ZqhAlimentos send a tagged query of their
    // own.
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA"));
    EXPECT_FALSE(SentContains("COMESTIVEL"));

    // A fresh recording makes page numbers start at 1 again and keeps the first print's cells out
    // of the lookups below.
    target = RecordingTarget();
    form.Q_Itens.Close();
    Itens(CertRows(23));
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 36, 135, "CONTINUA..."}, {2, 15, 7, "ITEM 23"}, {2, 16, 7, Rep('*', 150)},
                        {2, 38, 93, "        100,000"}}));
}

TEST_P(Pirandel, ValidityLinesPairWithTheirItemsAndNeverRunBelowTheBlock) {
    Shipment(1);
    // The blanks around the quoted text are deliberate: the expected line begins with FAB
    // directly, so the value must be trimmed before it is padded.
    Itens(CertRows(12, {{"producao_validade_produto", "'  FAB: 01/03/2024 VAL: 01/06/2024 '"}}));
    form.CheckBox1.Checked = true;
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    // The text has 31 characters, and 119 stars bring it to the line width of 150.
    const std::string validade = "FAB: 01/03/2024 VAL: 01/06/2024" + Rep('*', 119);
    // Eleven items of two lines on page 1; "CONTINUA..." beside the eleventh validity line.
    EXPECT_TRUE(HasAll({{1, 15, 7, "ITEM 1"}, {1, 16, 7, validade}, {1, 35, 7, "ITEM 11"}, {1, 36, 7, validade},
                        {1, 36, 135, "CONTINUA..."}, {2, 15, 7, "ITEM 12"}, {2, 16, 7, validade}}));
    // The fault case: 21 lines used when an item with a validity line comes; it goes to the next page.
    target = RecordingTarget();
    form.Q_Itens.Close();
    form.DiversosVerificado = false;
    Itens(CertRows(21) + " UNION ALL " +
          CertRow(22, {{"producao_validade_produto", "'VAL: 01/06/2024'"}}));
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 35, 7, "ITEM 21"}, {1, 35, 135, "CONTINUA..."},
                        {2, 15, 7, "ITEM 22"}, {2, 16, 7, "VAL: 01/06/2024" + Rep('*', 135)}}));
    for (const auto& c : target.Calls()) EXPECT_LE(c.line, 51) << c.text;
    // Unchecked, no validity line.
    target = RecordingTarget();
    form.Q_Itens.Close();
    form.CheckBox1.Checked = false;
    Itens(CertRows(2, {{"producao_validade_produto", "'VAL'"}}));
    Print();
    EXPECT_TRUE(Has(1, 16, 7, "ITEM 2")) << Dump();
}

TEST_P(Pirandel, ObservationPastThePageMarksLine37AndTheOriginFollowsMethodC) {
    Shipment(1);
    Method("METODO_C");
    Itens(CertRows(21, {{"ESTABELECIMENTO_ORIGEM", "NULL"}}));
    form.Memo1.SetText(Rep('m', 200));
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 36, 7, "OBS: " + Rep('m', 145)},
                        {1, 37, 135, "CONTINUA..."},
                        {1, 43, 35, "VALE - S.I.F 1234"},
                        {2, 15, 7, Rep('m', 55) + Rep('*', 95)},
                        {2, 38, 93, "          0,000"}}));
}

// Unlike WqzBeef, ZqhAlimentos and TesVand, this certificate does not refuse a shipment without
// products. It fills the block with stars, prints the frame and shows no message.
TEST_P(Pirandel, WithoutProductsItPrintsAPageOfStarsAndTheFrame) {
    Shipment(0);
    // The false condition keeps the columns of the query but returns no row, so the data set is
    // open and empty.
    Itens(CertRow(1) + " WHERE 1 = 0");
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 1, 2);
    Print();
    EXPECT_TRUE(HasAll({{1, 15, 7, Rep('*', 150)}, {1, 36, 7, Rep('*', 150)}, {1, 51, 115, "02"},
                        {1, 51, 152, "2025"}}));
    EXPECT_TRUE(ui::Messages().Log().empty());
}

// --- WqzBeef and ZqhAlimentos --------------------------------------------------------------------------

class WqzZqh : public CertificateTest {
protected:
    void Print(PequenoCertificado which) { ImprimeCertificadoWqzZqh(which, form, target); }
};

TEST_P(WqzZqh, WqzBeefTenItemsFrameFrom24ElevenBreakWithContinuaOn25) {
    Shipment(2);
    Itens(CertRows(10));
    form.edit_data_emissao.Date = DateTime::EncodeDate(2026, 12, 14);
    form.edVias.SetValue(3);
    Print(PequenoCertificado::WqzBeef);
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 14, 5, "ITEM 1"}, {1, 14, 78, "        100,000"}, {1, 14, 95, "     2,00"},
                        {1, 14, 111, "CX"}, {1, 23, 5, "ITEM 10"},
                        {1, 24, 20, "5001"}, {1, 24, 78, "      1.000,000"}, {1, 24, 95, "   20,000"},
                        // M = 25: rows from 26 on.
                        {1, 26, 25, "TOLEDO - PR"}, {1, 26, 93, "FRIGORIFICO VALE"}, {1, 27, 94, "CLIENTE A"},
                        {1, 28, 28, "ORIGEM VALE"}, {1, 29, 25, "RODOVIARIO - ABC1D23"}, {1, 29, 92, "CURITIBA - PR"},
                        {1, 30, 93, "LC-1"}, {1, 31, 61, "03"}, {1, 33, 95, "14"}, {1, 33, 105, "Dezembro"},
                        {1, 33, 134, "26"}}));
    EXPECT_TRUE(SentContains("SELECT /*PRG#8936*/ DISTINCT"));

    target = RecordingTarget();
    form.Q_Itens.Close();
    Itens(CertRows(11));
    Print(PequenoCertificado::WqzBeef);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 25, 125, "CONTINUA..."}, {2, 14, 5, "ITEM 11"}, {2, 15, 5, Rep('*', 132)}}));
}

TEST_P(WqzZqh, ZqhAlimentosCutsTheConsigneeTo34AndStartsItsFrameOneLineLower) {
    Shipment(1);
    Itens(CertRows(11));
    form.edit_consignatario.Text = "CONSIGNATARIO COM NOME BEM COMPRIDO 1234";
    Print(PequenoCertificado::ZqhAlimentos);
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 12, 7, "ITEM 1"}, {1, 22, 7, "ITEM 11"}, {1, 24, 25, "5001"},
                        {1, 27, 89, "CONSIGNATARIO COM NOME BEM COMPRID"},
                        {1, 34, 87, "07"}, {1, 34, 132, "24"}}));
    // The typed name has 40 characters. The cut to 34 is also kept in the form, so later readers
    // of this field get the short name and not the typed one.
    EXPECT_EQ(form.PrimeiroConsignatario, "CONSIGNATARIO COM NOME BEM COMPRID");
    EXPECT_TRUE(SentContains("SELECT /*PRG#8992*/ DISTINCT"));
}

TEST_P(WqzZqh, PartsJoinWithBlanksThatVanishWhenEmpty) {
    struct Case {
        PequenoCertificado which;
        std::string geral, memo, complementar, line;
        int column;
    };
    // The padded width is 132 for WqzBeef and 130 for ZqhAlimentos, prefix included. Blanks
    // disappear at the ends only: with an empty memo between two filled parts, both of its
    // neighbouring blanks stay, as in the third case.
    const std::vector<Case> cases = {
        {PequenoCertificado::WqzBeef, "", "ABC", "", "OBS: ABC" + Rep('*', 124), 5},
        {PequenoCertificado::WqzBeef, "A", "B", "C", "OBS: A B C" + Rep('*', 122), 5},
        {PequenoCertificado::ZqhAlimentos, "A", "", "C", "OBS: A  C" + Rep('*', 121), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearShipment();
        Shipment(1);
        Itens(CertRows(1));
        form.edObsGeral.Text = c.geral;
        form.Memo1.SetText(c.memo);
        form.ObsComplementar.SetText(c.complementar);
        Print(c.which);
        // The single item takes the first line of the block, 14 or 12, and the observation comes
        // on the next one.
        const int line = c.which == PequenoCertificado::WqzBeef ? 15 : 13;
        EXPECT_TRUE(Has(1, line, c.column, c.line)) << Dump();
    }
}

// Item rows are present on purpose, so the refusal must come from the shipment having no products
// and not from an empty data set. It must come before the first print call and before the lots are
// changed.
TEST_P(WqzZqh, OrdersWithoutProductsAreRefusedBeforeAnythingIsStamped) {
    for (PequenoCertificado which : {PequenoCertificado::WqzBeef, PequenoCertificado::ZqhAlimentos}) {
        ClearShipment();
        // The message log outlives one pass of the loop; without clearing it, the second
        // certificate would find two messages.
        ui::Messages().ClearLog();
        Shipment(0);
        Itens(CertRows(2));
        EXPECT_THROW(Print(which), SilentAbort);
        EXPECT_TRUE(target.Calls().empty());
        EXPECT_EQ(ui::Messages().Log().size(), 1u);
        EXPECT_EQ(Lots(), (std::vector<std::string>{"X/1", "X/1"}));
    }
}

// --- Morvane ------------------------------------------------------------------------------------------

class Morvane : public CertificateTest {
protected:
    void Print() { ImprimeCertificadoMorvane(form, target); }
};

TEST_P(Morvane, NineItemsGetTheRuleOnLine21AndTenGetFinalizadoWithoutRule) {
    Shipment(1);
    Itens(CertRows(9));
    Print();
    EXPECT_TRUE(HasAll({{1, 12, 20, "ITEM 1"}, {1, 12, 98, "        100,000"}, {1, 12, 117, "        2,00"},
                        {1, 12, 137, "CX"}, {1, 21, 15, Rep('*', 89)}}));
    EXPECT_EQ(CountOf("FINALIZADO   "), 0);
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA"));
    // The shared frame at its fixed lines: without the method C it prints the form's totals as it finds them.
    EXPECT_TRUE(Has(1, 23, 77, "          0,000")) << Dump();

    ClearShipment();
    Shipment(1);
    form.Q_Itens.Close();
    Itens(CertRows(10));
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(Has(1, 21, 140, "FINALIZADO   ")) << Dump();
    EXPECT_EQ(CountOf(Rep('*', 89)), 0);
}

TEST_P(Morvane, MethodCMovesTheItemsTenLeftAndTenItemsWithAMemoOverprintFinalizado) {
    Shipment(1);
    Method("METODO_C");
    Itens(CertRows(10));
    form.Memo1.SetText("observacao");
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 12, 10, "ITEM 1"}, {1, 12, 88, "        100,000"}, {1, 21, 130, "FINALIZADO   "},
                        {1, 21, 130, "CONTINUA..."}, {2, 12, 5, "observacao"},
                        // Under the method C the frame takes the page's running totals.
                        {1, 22, 88, "      1.000,000"}}));
    // The rule does not print on the first line of the new page.
    EXPECT_EQ(CountOf(Rep('*', 89)), 0);
}

TEST_P(Morvane, ObservationLinesByLength) {
    struct Case {
        int length;
        std::vector<std::string> lines;   // lines 13, 14, 15 after the rule on 12 + items
    };
    // The text is cut into slices of 126 characters, three at most: of 400 characters, 378 print
    // and the last 22 are dropped. A text of a single character prints nothing, although a single
    // character left for the third slice does print.
    const std::vector<Case> cases = {
        {1, {}},
        {126, {Rep('a', 126)}},
        {253, {Rep('a', 126), Rep('a', 126), "a"}},
        {300, {Rep('a', 126), Rep('a', 126), Rep('a', 48)}},
        {400, {Rep('a', 126), Rep('a', 126), Rep('a', 126)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ClearShipment();
        Shipment(1);
        form.Q_Itens.Close();
        Itens(CertRows(1));
        // The blanks at both ends are trimmed before slicing; otherwise the first slice would
        // start with two of them and the lengths in the table would not hold.
        form.Memo1.SetText("  " + Rep('a', c.length) + " ");
        Print();
        EXPECT_TRUE(Has(1, 13, 15, Rep('*', 89))) << Dump();
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_TRUE(Has(1, 14 + static_cast<int>(i), 15, c.lines[i])) << i << Dump();
        }
        // The line after the last expected slice must be empty. This proves the limit of three
        // slices in the 400 case and the silence in the case of length 1.
        EXPECT_TRUE(TextsAt(1, 14 + static_cast<int>(c.lines.size())).empty()) << Dump();
    }
}

// A TEST_P body runs only through an instantiation, so a new fixture class needs its own line
// here. Each test then runs once for every engine that the generator yields.
INSTANTIATE_TEST_SUITE_P(Engines, Pirandel, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, WqzZqh, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, Morvane, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
