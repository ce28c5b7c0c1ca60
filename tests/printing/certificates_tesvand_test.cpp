// The TesVand certificate: geometry by the edible value, the frame relative to the current line, the
// joined observation, the lot stamp and the refusal of orders without products.
#include "CertificateFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "printing/certificates/CertificadoTesVand.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

class TesVand : public CertificateTest {
protected:
    void Print() { ImprimeCertificadoTesVand(form, target); }
    std::string Stars(int n) const { return utf8::Repeat("*", n); }
};

TEST_P(TesVand, EdibleTenItemsFillOnePageAndTheFrameStartsOnLine25) {
    Shipment(1);
    Itens(CertRows(10));
    // With this box empty, the 5001 expected in the frame cannot be a typed value.
    form.edit_notas.Text = "";
    form.AdrockRadioGroup1.ItemIndex = 1;
    form.edVias.SetValue(3);
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
    // ColunaBase -1, DeslocamentoColuna -4: description at 4, weight at 72, quantity at 92, nature at 109.
    EXPECT_TRUE(HasAll({{1, 15, 4, "ITEM 1"},
                        {1, 15, 72, "        100,000"},
                        {1, 15, 92, "     2,00"},
                        {1, 15, 109, "CX"},
                        {1, 24, 4, "ITEM 10"},
                        // The frame: invoice, series, totals with three decimals, parties, place and date.
                        {1, 25, 22, "5001"},
                        {1, 25, 72, "      1.000,000"},
                        {1, 25, 92, "   20,000"},
                        {1, 25, 109, "0 GRAUS"},
                        {1, 27, 33, "TOLEDO - PR"},
                        {1, 27, 89, "FRIGORIFICO VALE"},
                        {1, 28, 33, "VALE"},
                        {1, 28, 89, "CLIENTE A"},
                        {1, 29, 33, "ORIGEM VALE"},
                        {1, 29, 89, "EMBARCADOR VALE"},
                        {1, 30, 33, "RODOVIARIO - ABC1D23"},
                        {1, 30, 89, "CURITIBA - PR"},
                        {1, 31, 89, "LC-1"},
                        {1, 33, 71, "03"},
                        {1, 35, 62, "                  TOLEDO - PR,"},
                        {1, 35, 94, "07"},
                        {1, 35, 107, "Março"},
                        {1, 35, 130, "24"}}));
    // No seal time, no observation: the block is full, nothing else.
    EXPECT_TRUE(TextsAt(1, 31).size() == 1u) << Dump();
    // Running values in the form: the first row's parties and the page's totals.
    EXPECT_EQ(form.PrimeiroConsignatario, "CLIENTE A");
    // The totals stay in the form after printing: ten rows of 100 and of 2.
    EXPECT_DOUBLE_EQ(form.SomaPeso, 1000);
    EXPECT_DOUBLE_EQ(form.SomaQuantidade, 20);
    // The lots of the company's plant took the kind and the number; the tagged check was sent.
    EXPECT_EQ(Lots(), (std::vector<std::string>{"C/777", "X/1"}));
    EXPECT_TRUE(SentContains("SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL"));
    // This stamp block carries no PRG tag, unlike those of Pirandel and Morvane, so their search
    // text would not find it.
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"));
}

TEST_P(TesVand, EdibleElevenItemsBreakWithTheTotalsOfTenAndContinuaAt124) {
    Shipment(1);
    Itens(CertRows(11));
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 25, 72, "      1.000,000"},
                        {1, 25, 124, "CONTINUA..."},
                        {2, 15, 4, "ITEM 11"},
                        // The observation is empty: fill lines from 16 to 24, then the closing frame.
                        {2, 16, 4, Stars(132)},
                        {2, 24, 4, Stars(132)},
                        {2, 25, 72, "        100,000"},
                        {2, 25, 92, "    2,000"}}));
    EXPECT_EQ(CountOf("CONTINUA..."), 1);
    // After printing, the form holds the sum of the last page, not of the whole certificate: one
    // row of 100 instead of 1100.
    EXPECT_DOUBLE_EQ(form.SomaPeso, 100);
}

TEST_P(TesVand, NonEdibleLayoutsStartOnLine12AndOnlyValue0MovesTheFrame) {
    struct Case {
        int produto;
        int frameLine;
    };
    for (Case c : {Case{2, 25}, Case{3, 24}}) {
        SCOPED_TRACE(c.produto);
        ClearShipment();
        target = RecordingTarget();
        Shipment(c.produto);
        Itens(CertRows(12));
        Print();
        EXPECT_EQ(target.PageCount(), 1);
        // ColunaBase -1 and no shift: 4, 76, 96, 113.
        EXPECT_TRUE(HasAll({{1, 12, 4, "ITEM 1"}, {1, 12, 76, "        100,000"}, {1, 23, 113, "CX"},
                            {1, c.frameLine, 22, "5001"}, {1, c.frameLine, 96, "   24,000"},
                            // The other layout's date and no edible-only cells.
                            {1, c.frameLine + 10, 75, "07"}, {1, c.frameLine + 10, 103, "Março"},
                            {1, c.frameLine + 10, 121, "24"}}));
        // In the edible layout this line also holds a text at column 33, and the line checked next
        // holds the number of copies.
        EXPECT_TRUE(TextsAt(1, c.frameLine + 3).size() == 1u) << Dump();   // only the consignee at 89
        EXPECT_TRUE(TextsAt(1, c.frameLine + 8).empty()) << Dump();        // no copies
    }
}

TEST_P(TesVand, ObservationPartsJoinWithoutSeparatorAndPadWithStars) {
    struct Case {
        std::string geral, memo, complementar, line;
    };
    // The parts are put together with nothing between them, and a blank part adds nothing. Inside
    // the memo, the line break and the indent after it shrink to one blank. Each line is padded to
    // 132: 11 characters need 121 stars, 20 need 112, and 127 letters after the prefix need none.
    const std::vector<Case> cases = {
        {"ABC", "DEF", "  ", "OBS: ABCDEF" + std::string(121, '*')},
        {"", "linha 1\r\n  linha 2 ", "", "OBS: linha 1 linha 2" + std::string(112, '*')},
        {std::string(127, 'A'), "", "", "OBS: " + std::string(127, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        target = RecordingTarget();
        ClearShipment();
        Shipment(1);
        Itens(CertRows(2));
        form.edObsGeral.Text = c.geral;
        form.Memo1.SetText(c.memo);
        form.ObsComplementar.SetText(c.complementar);
        Print();
        EXPECT_TRUE(Has(1, 17, 4, c.line)) << Dump();
        EXPECT_TRUE(Has(1, 18, 4, Stars(132))) << Dump();
    }
}

TEST_P(TesVand, BlankObservationFillsFromTheLineAfterTheLastItem) {
    Shipment(1);
    Itens(CertRows(3));
    form.edObsGeral.Text = "   ";
    Print();
    EXPECT_TRUE(HasAll({{1, 18, 4, Stars(132)}, {1, 24, 4, Stars(132)}}));
    EXPECT_EQ(CountOf(Stars(132)), 7);
}

TEST_P(TesVand, AnObservationPastThePageBreaksInsideItWithZeroTotalsOnTheNextFrame) {
    Shipment(1);
    Itens(CertRows(9));
    form.Memo1.SetText(std::string(200, 'M'));   // "OBS: " + 200: two slices, the second on page 2
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 24, 4, "OBS: " + std::string(127, 'M')},
                        {1, 25, 124, "CONTINUA..."},
                        {1, 25, 72, "        900,000"},
                        {2, 15, 4, std::string(73, 'M') + std::string(59, '*')},
                        {2, 16, 4, Stars(132)},
                        {2, 25, 72, "          0,000"},
                        {2, 25, 92, "    0,000"}}));
}

// The shipment has products, so the refusal does not apply even though the item query returns no
// row. The page is stars and zero totals, and without rows no stamp is sent.
TEST_P(TesVand, EmptyItemsWithProductsPrintNoItemAndStampNothing) {
    Shipment(1);
    Itens(CertRow(1) + " WHERE 1 = 0");
    Print();
    EXPECT_TRUE(HasAll({{1, 15, 4, Stars(132)}, {1, 24, 4, Stars(132)}, {1, 25, 72, "          0,000"}}));
    EXPECT_EQ(Lots(), (std::vector<std::string>{"X/1", "X/1"}));
    EXPECT_FALSE(SentContains("LOTE_ENTRADA"));
}

TEST_P(TesVand, OrdersWithoutProductsShowTheMessageAndPrintAndStampNothing) {
    Shipment(0);
    Itens(CertRows(3));
    // The user has already seen the message when this is thrown, and neither the page nor the lots
    // have been touched. Rows are present, so the cause is the shipment alone.
    EXPECT_THROW(Print(), SilentAbort);
    EXPECT_TRUE(target.Calls().empty());
    // A fatal check, because the next line reads the first entry of the log.
    ASSERT_EQ(ui::Messages().Log().size(), 1u);
    EXPECT_EQ(ui::Messages().Log()[0].text.toStdString(), "Não há produtos para imprimir!");
    EXPECT_EQ(Lots(), (std::vector<std::string>{"X/1", "X/1"}));
}

TEST_P(TesVand, TransferTabAndTypedValuesReplaceTheRowsAndTheSealTimePrints) {
    Shipment(1);
    // The third row differs in consignee and destination. The print must still show the first
    // consignee and the typed destination, and must not fall back to DIVERSOS.
    Itens(CertRows(2) + " UNION ALL " + CertRow(3, {{"CONSIGNATARIO", "'CLIENTE B'"}, {"DESTINO", "'RIO'"}}));
    form.CheckBox2.Checked = true;
    form.edtPontoEmbarque.Text = "PONTO T";
    form.edtMarca.Text = "";
    form.edtRemetente.Text = "REM T";
    form.edit_destino.Text = "DESTINO T";
    // A time is a fraction of a day: 7:30 is 27000 of 86400 seconds, or 0.3125, and prints as
    // 07:30:00.
    form.AdrockDateTimeEdit3.Time = DateTime((7 * 3600.0 + 30 * 60) / 86400.0);
    form.edVias.SetValue(2);
    // Matches the two plus one rows opened above.
    form.QuantidadeItens = 3;
    Print();
    EXPECT_TRUE(HasAll({{1, 27, 33, "PONTO T"},
                        {1, 27, 89, "REM T"},
                        {1, 28, 33, ""},
                        // The first consignee, even though the rows differ.
                        {1, 28, 89, "CLIENTE A"},
                        {1, 30, 89, "DESTINO T"},
                        {1, 31, 33, "07:30:00"},
                        {1, 33, 71, "02"}}));
    EXPECT_EQ(CountOf("DIVERSOS"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TesVand, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
