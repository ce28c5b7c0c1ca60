// The Ostravi certificate (two layouts, reserved foot): geometry by the current row's order, the per-row
// stamp, the observation at the foot of the first and last pages, and the two decided cases.
#include "CertificateFixture.h"
#include "GoldenHarness.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "printing/certificates/TwoLayoutCertificate.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

const std::string kFiller = Rep('x', 120);

class Ostravi : public CertificateTest {
protected:
    void Print() { ImprimeCertificadoDuasVias(OstraviCertificate(), form, target); }
    // `count` rows, the observation of the order on every row unless `last` gives the last row's.
    void Rows(int count, const std::string& observacao = "NULL", std::optional<std::string> last = std::nullopt) {
        // Needs a `count` of at least 1; at 0 the SQL text would stay empty.
        std::string sql;
        for (int i = 1; i <= count; ++i) {
            // The value goes into the SQL as it stands, so a text must bring its own quotes, as in
            // "'FIM'", while NULL goes without.
            const std::string obs = (i == count && last) ? *last : observacao;
            sql += (sql.empty() ? "" : " UNION ALL ") + CertRow(i, {{"OBSERVACAO_CERTIFICADO", obs}});
        }
        Itens(sql);
    }
    // The lines of one page that hold `text` at column 8.
    std::vector<int> LinesWith(int page, const std::string& text) const {
        // Lines come out in print order and a line printed twice is listed twice, so comparing
        // with Range also catches doubles and a wrong order.
        std::vector<int> out;
        for (const auto& c : target.Calls()) {
            if (c.page == page && c.column == 8 && c.text == text) out.push_back(c.line);
        }
        return out;
    }
    // Both ends are included: Range(21, 33) has 13 lines. It is empty when `from` is above `to`.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
};

TEST_P(Ostravi, LayoutOneFiveItemsFillerAndTheFrameOnLines35To50) {
    Shipment(1);
    Rows(5);
    form.edVias.SetValue(2);
    // A zero date stands for no typed date, which makes the certificate fall back on the row's
    // DATA_EMISSAO.
    form.edit_data_emissao.Date = DateTime(0);
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 16, 8, "ITEM 1"}, {1, 16, 80, "        100,000"}, {1, 16, 103, "      2,00"},
                        {1, 16, 122, "CX"}, {1, 20, 8, "ITEM 5"},
                        {1, 35, 30, "5001"}, {1, 35, 80, "        500,000"}, {1, 35, 103, "     10,00"},
                        {1, 37, 37, "TOLEDO - PR"}, {1, 37, 106, "FRIGORIFICO VALE"}, {1, 39, 37, "VALE"},
                        {1, 39, 106, "CLIENTE A"}, {1, 41, 49, "ORIGEM VALE"}, {1, 41, 106, "EMBARCADOR VALE"},
                        {1, 43, 36, "ROD: ABC1D23"}, {1, 43, 106, "CURITIBA - PR"}, {1, 45, 106, "LC-1"},
                        {1, 47, 99, "02"}, {1, 50, 64, "                   TOLEDO - PR"},
                        // No date typed: DATA_EMISSAO of the first row, four-digit year.
                        {1, 50, 101, "14"}, {1, 50, 115, "Dezembro"}, {1, 50, 150, "2026"}}));
    EXPECT_EQ(LinesWith(1, kFiller), Range(21, 33));
    // edGrau1 "0": no temperature; every text with the style set 64.
    EXPECT_TRUE(TextsAt(1, 35).size() == 4u) << Dump();
    for (const auto& c : target.Calls()) EXPECT_EQ(c.style, 64) << c.text;
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
}

TEST_P(Ostravi, LayoutTwoForNonEdibleOrdersStartsOnLine19) {
    Shipment(2);
    Rows(2);
    Print();
    EXPECT_TRUE(HasAll({{1, 19, 8, "ITEM 1"}, {1, 19, 78, "        100,000"}, {1, 19, 100, "      2,00"},
                        {1, 19, 119, "CX"}, {1, 34, 30, "5001"}, {1, 34, 78, "        200,000"},
                        {1, 49, 62, "                   TOLEDO - PR"}, {1, 49, 150, "2026"}}));
    EXPECT_EQ(LinesWith(1, kFiller), Range(21, 32));
}

TEST_P(Ostravi, EighteenItemsFillOnePageNineteenOpenASecond) {
    Shipment(1);
    Rows(18);
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(LinesWith(1, kFiller).empty());
    ClearShipment();
    Shipment(1);
    form.Q_Itens.Close();
    Rows(19);
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 35, 80, "      1.800,000"}, {2, 16, 8, "ITEM 19"}, {2, 35, 80, "        100,000"}}));
    EXPECT_EQ(LinesWith(2, kFiller), Range(17, 33));
}

// The 130 characters split into slices of 120 and 10, so two lines, 32 and 33, are held back. On
// page 1 this leaves 16 item lines.
TEST_P(Ostravi, ObservationOf130CharactersByItemCount) {
    const std::string obs = Rep('o', 130);
    const std::string first = Rep('o', 120), second = Rep('o', 10);
    struct Case {
        int items, pages;
        std::vector<CertificateTest::Expect> expected;
        std::vector<int> fillerLastPage;
    };
    const std::vector<Case> cases = {
        {3, 1, {{1, 18, 8, "ITEM 3"}, {1, 32, 8, first}, {1, 33, 8, second}}, Range(19, 31)},
        {16, 1, {{1, 31, 8, "ITEM 16"}, {1, 32, 8, first}, {1, 33, 8, second}}, {}},
        {17, 2, {{1, 32, 8, first}, {1, 33, 8, second}, {2, 16, 8, "ITEM 17"}, {2, 32, 8, first}, {2, 33, 8, second}},
         Range(17, 31)},
        {33, 3, {{2, 32, 8, "ITEM 33"}, {2, 33, 8, first}, {3, 32, 8, second}}, Range(16, 31)},
        {34, 3, {{2, 33, 8, "ITEM 34"}, {3, 32, 8, first}, {3, 33, 8, second}, {3, 35, 80, "          0,000"}},
         Range(16, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        ClearShipment();
        Shipment(1);
        form.Q_Itens.Close();
        Itens(CertRows(c.items, {{"OBSERVACAO_CERTIFICADO", "'" + obs + "'"}}));
        Print();
        EXPECT_EQ(target.PageCount(), c.pages) << Dump();
        EXPECT_TRUE(HasAll(c.expected));
        EXPECT_EQ(LinesWith(c.pages, kFiller), c.fillerLastPage);
    }
}

// Repeats the case of 17 items but hands the whole recording to the golden comparison, so texts
// that the cell checks don't list are covered as well.
TEST_P(Ostravi, SeventeenItemsWithAnObservationGoldenPages) {
    Shipment(1);
    Itens(CertRows(17, {{"OBSERVACAO_CERTIFICADO", "'" + Rep('o', 130) + "'"}}));
    Print();
    EXPECT_TRUE(MatchesGolden(target, "certificates/ostravi_observacao_dezessete_itens"));
}

TEST_P(Ostravi, MemoLineBreaksCountTwoAndPrintAsBlanks) {
    Shipment(1);
    Rows(1, "'FIM'");
    // 118 characters, CR LF, 1 character: 121 with the break, so two lines are reserved.
    form.Memo1.SetText(Rep('a', 118) + "\r\nb");
    Print();
    // The 118 letters and the two blanks from CR LF fill the first slice of 120. The second starts
    // at b, and one blank joins the memo to the row's observation.
    EXPECT_TRUE(HasAll({{1, 32, 8, Rep('a', 118)}, {1, 33, 8, "b FIM"}}));
}

// Blank edits aren't all treated alike: blanks in edit_notas replace the invoice number, while a
// blank EdtSIF still gives SIF - 1234. The temperature is judged as text, since "00" prints and
// the "0" of the first test doesn't. Two rows with different consignees and destinations give
// DIVERSOS.
TEST_P(Ostravi, BlankTypedEditsPrintBlanksAndDiversosReplacesTheParties) {
    Shipment(1);
    form.edit_notas.Text = "  ";
    form.EdtSIF.Text = " ";
    form.edGrau1.Text = "00";
    form.QuantidadeItens = 2;
    Itens(CertRow(1, {{"ESTABELECIMENTO_ORIGEM", "NULL"}}) + " UNION ALL " +
          CertRow(2, {{"CONSIGNATARIO", "'CLIENTE B'"}, {"DESTINO", "'RIO'"}, {"ESTABELECIMENTO_ORIGEM", "NULL"}}));
    Print();
    EXPECT_TRUE(HasAll({{1, 35, 30, "  "}, {1, 35, 122, "00 GRAUS"}, {1, 39, 106, "DIVERSOS"},
                        {1, 43, 106, "DIVERSOS"}, {1, 41, 49, "SIF - 1234"}}));
}

TEST_P(Ostravi, EachItemRowStampsItsOrderAndProductWithTheTag) {
    Shipment(1);
    Rows(3);
    form.AdrockRadioGroup1.ItemIndex = 2;
    Print();
    EXPECT_EQ(Lots(), (std::vector<std::string>{"C/777", "X/1"}));
    // The lots look the same after one stamp or three, so the statements sent are counted to prove
    // one stamp per item row.
    int stamps = 0;
    for (const std::string& s : Sent()) {
        if (s.find("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA") != std::string::npos) ++stamps;
    }
    EXPECT_EQ(stamps, 3);
    EXPECT_TRUE(SentContains("AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"));
}

// The refusal must come before any effect: nothing is drawn, exactly one message is shown, and
// both lots keep X/1.
TEST_P(Ostravi, EmptyItemsAskForOrderZeroAndAreRefused) {
    Shipment(1);
    Itens(CertRow(1) + " WHERE 1 = 0");
    EXPECT_THROW(Print(), SilentAbort);
    EXPECT_TRUE(target.Calls().empty());
    ASSERT_EQ(ui::Messages().Log().size(), 1u);
    EXPECT_EQ(ui::Messages().Log()[0].text.toStdString(), "Não há produtos para imprimir!");
    EXPECT_EQ(Lots(), (std::vector<std::string>{"X/1", "X/1"}));
}

TEST_P(Ostravi, AnObservationOnlyOnTheLastRowGetsLinesAndThePrintEnds) {
    Shipment(1);
    Rows(2, "NULL", "'" + Rep('z', 130) + "'");
    Print();
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 32, 8, Rep('z', 120)}, {1, 33, 8, Rep('z', 10)}}));
    EXPECT_EQ(LinesWith(1, kFiller), Range(18, 31));
}

TEST_P(Ostravi, AnObservationPast960CharactersGoesOnAtTheFootOfFurtherPagesNeverIntoTheFrame) {
    Shipment(1);
    // 1000 characters need nine slices: eight of 120 make 960, and the last 40 go to page 2, at
    // the first of the reserved lines.
    Rows(1, "'" + Rep('w', 1000) + "'");
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    // Eight lines reserved (26 to 33); the ninth slice at the foot of page 2.
    EXPECT_EQ(LinesWith(1, Rep('w', 120)), Range(26, 33));
    EXPECT_TRUE(Has(2, 26, 8, Rep('w', 40))) << Dump();
    for (const auto& c : target.Calls()) {
        if (c.column == 8 && c.line > 33) ADD_FAILURE() << "observation below the area: " << c.line;
    }
}

// Runs each Ostravi test once per parameter that BothEngines() gives.
INSTANTIATE_TEST_SUITE_P(Engines, Ostravi, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
