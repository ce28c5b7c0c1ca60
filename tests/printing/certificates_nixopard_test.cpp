// The NixoPard and NixoPardNorte certificates on RDprint2: the item area of lines 11 to 22, the mark
// beside the last item, the separator, the three memo slices, the inline frame, the plant-town rule, and
// for NixoPardNorte the selected orders in key 0, its own item query and one certificate per invoice.
#include "InvoiceFixture.h"
#include "platform/core/Utf8.h"
#include "printing/certificates/CertificadoNixoPard.h"
#include "printing/certificates/CertificadoNixoPardNorte.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

// Prints certificates from database rows into a recording target and checks the texts by page,
// line and column. A test loads a shipment or invoices, fills the form's edits and memo, calls the
// print routine and reads the recording back through helpers such as HasAll, TextsAt and CountOf.
// The form, its item query and the target are shared by all prints of one test, so a second print
// needs the old rows closed or rewound and the old recording dropped. Most expected numbers follow
// from twelve lines a page: what doesn't fit moves on, and each frame totals its own page.
std::string Rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
// A text of `n` characters whose every character tells its position's last digit.
std::string Numbered(int n) {
    std::string s;
    // Position 9 gives '9', 10 gives '0' and 11 gives '1', so a slice that starts or ends one
    // character off differs from the expected text.
    for (int i = 1; i <= n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

// --- NixoPard -------------------------------------------------------------------------------------------

class NixoPard : public CertificateTest {
protected:
    void Print() {
        form.edSerie.Text = "SERIE 1";
        ImprimeCertificadoNixoPard(form, target);
    }
    // Prepares another print within one test; Shipment must have run before. The old rows are
    // closed, DiversosVerificado goes back to false and a new target drops the earlier pages. With
    // `items` at 0 the row's SELECT gets WHERE 1 = 0, which keeps the columns but yields no row.
    void Again(int items, const std::string& memo) {
        form.Q_Itens.Close();
        form.DiversosVerificado = false;
        target = RecordingTarget();
        Itens(items > 0 ? CertRows(items) : CertRow(1) + " WHERE 1 = 0");
        form.Memo1.SetText(memo);
        Print();
    }
};

TEST_P(NixoPard, TwelveItemsFillOnePageAndTheThirteenthBreaksBesideTheLastItem) {
    Shipment(1);
    Again(12, "");
    EXPECT_EQ(target.PageCount(), 1);
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
    EXPECT_EQ(CountOf(Rep('*', 73)), 0) << "a full page and an empty memo: no separator";
    EXPECT_TRUE(HasAll({{1, 11, 9, "ITEM 1"}, {1, 11, 76, "        100,000"}, {1, 11, 97, "      2,00"},
                        {1, 11, 110, "CX"}, {1, 22, 9, "ITEM 12"},
                        // The frame at its fixed lines; the seal time prints although none was typed.
                        {1, 24, 22, "5001"}, {1, 24, 52, "SERIE 1"}, {1, 24, 76, "      1.200,000"},
                        {1, 24, 97, "     24,00"}, {1, 24, 116, "0 GRAUS"}, {1, 26, 86, "FRIGORIFICO VALE"},
                        {1, 27, 86, "CLIENTE A"}, {1, 28, 86, "EMBARCADOR VALE"}, {1, 29, 29, "CAMINHAO"},
                        {1, 29, 86, "CURITIBA - PR"}, {1, 30, 30, "00:00:00"}, {1, 30, 86, "LC-1"},
                        {1, 31, 61, "00"}, {1, 34, 76, "07"}, {1, 34, 86, "Março"}, {1, 34, 126, "24"}}));
    EXPECT_EQ(TextsAt(1, 34).size(), 3u);

    Again(13, "");
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 124, "CONTINUA..."}, {1, 24, 76, "      1.200,000"}, {2, 11, 9, "ITEM 13"},
                        {2, 12, 9, Rep('*', 73)}, {2, 24, 76, "        100,000"}, {2, 24, 97, "      2,00"}}));
    for (const auto& c : target.Calls()) {
        if (c.text == Rep('*', 73)) {
            EXPECT_EQ(c.style, std::optional<int>(kStyleDate));
        }
    }
}

TEST_P(NixoPard, EmptyItemsAndAFullPageWithAMemo) {
    Shipment(1);
    Again(0, "ABC");
    ASSERT_EQ(target.PageCount(), 1);
    // No item, no separator (the page is at its first line); the memo on line 11; totals 0.
    EXPECT_TRUE(HasAll({{1, 11, 9, "ABC"}, {1, 24, 76, "          0,000"}, {1, 24, 97, "      0,00"}}));
    EXPECT_EQ(CountOf(Rep('*', 73)), 0);

    // Twelve items leave no line for the memo, so it moves to page 2. That page is still at its
    // first line, hence no separator, and it has no item, hence a zero total.
    Again(12, "OBSERVACAO");
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 124, "CONTINUA..."}, {1, 24, 76, "      1.200,000"}, {2, 11, 9, "OBSERVACAO"},
                        {2, 24, 76, "          0,000"}}));
    EXPECT_EQ(CountOf(Rep('*', 73)), 0);
}

TEST_P(NixoPard, MemoSlicesLoseNoCharacterAtTheThresholds) {
    Shipment(1);
    struct Case {
        std::string memo;
        std::vector<std::string> lines;   // printed from line 4 (three items, the separator on line 14)
    };
    const std::string t400 = Numbered(400);
    const std::string t253 = Numbered(253);
    // A one-character memo prints no line, though the separator still comes. Outer blanks are cut
    // before slicing, so 200 characters give 126 + 74. With 400 characters the third slice ends at
    // 378. CR and LF each become one blank.
    const std::vector<Case> cases = {
        {"X", {}},
        {"  " + Numbered(200) + "  ", {Numbered(200).substr(0, 126), Numbered(200).substr(126)}},
        // Character 253 prints on a third line.
        {t253, {t253.substr(0, 126), t253.substr(126, 126), t253.substr(252)}},
        {t400, {t400.substr(0, 126), t400.substr(126, 126), t400.substr(252, 126)}},
        {"LINHA UM\r\nLINHA DOIS", {"LINHA UM  LINHA DOIS"}},
    };
    for (const Case& c : cases) {
        Again(3, c.memo);
        SCOPED_TRACE(c.memo.substr(0, 20));
        EXPECT_TRUE(Has(1, 14, 9, Rep('*', 73))) << Dump();
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_TRUE(Has(1, 15 + static_cast<int>(i), 9, c.lines[i])) << Dump();
        }
        // The line after the last expected slice must be empty; without this an extra slice would
        // go unnoticed.
        EXPECT_TRUE(TextsAt(1, 15 + static_cast<int>(c.lines.size())).empty()) << Dump();
    }
}

TEST_P(NixoPard, SavronelaNamesCompanyThreeUnlessTheTransferTabIsChecked) {
    Shipment(1);
    // Company 3 must exist before the print, because a SAVRONELA sender is replaced by the name
    // read from that company's row.
    fx.Empresa({.codigo = 3, .razaoSocial = "NIXOPARD ALIMENTOS S/A"});
    form.Q_Itens.Close();
    Itens(CertRows(2, {{"REMETENTE", "'SAVRONELA'"}}));
    Print();
    EXPECT_TRUE(HasAll({{1, 26, 86, "NIXOPARD ALIMENTOS S/A"}, {1, 28, 86, "FRIGORIFICO NIXOPARD LTDA"}}));
    EXPECT_TRUE(SentContains("Select Razao_Social"));

    form.CheckBox2.Checked = true;
    form.edtRemetente.Text = "REMETENTE DIGITADO";
    form.edtEmbarcador.Text = "";
    target = RecordingTarget();
    // The rows are reused, not reloaded, so the query goes back to its first row before the second
    // print.
    form.Q_Itens.First();
    Print();
    EXPECT_TRUE(Has(1, 26, 86, "REMETENTE DIGITADO"));
    EXPECT_EQ(TextsAt(1, 28), std::vector<std::string>{""}) << "the checked transfer tab's empty shipper";

    // Another letter case is another town.
    form.CheckBox2.Checked = false;
    // Clears the statements of the earlier prints; otherwise their company query would make the
    // last check of this test fail.
    session->Log().Clear();
    form.Q_Itens.Close();
    target = RecordingTarget();
    Itens(CertRows(1, {{"REMETENTE", "'Savronela'"}}));
    Print();
    EXPECT_TRUE(HasAll({{1, 26, 86, "Savronela"}, {1, 28, 86, "EMBARCADOR VALE"}}));
    EXPECT_FALSE(SentContains("Razao_Social"));
}

// --- NixoPardNorte --------------------------------------------------------------------------------------

class NixoPardNorte : public InvoiceCertificateTest {
protected:
    void Print() { ImprimeCertificadoNixoPardNorte(form, target); }

    void Load(int first, int second) { Invoices(first, second, "", ""); }
};

TEST_P(NixoPardNorte, NoOrderSelectedPrintsTheObservationAndAnEmptyFrame) {
    Load(3, 0);
    form.Memo1.SetText("SEM PEDIDOS");
    Print();
    EXPECT_TRUE(KeyZero().empty()) << "key 0 emptied by the call";
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 11, 9, "SEM PEDIDOS"}, {1, 24, 76, "          0,000"}, {1, 24, 96, "      0,00"},
                        {1, 28, 86, "NORTE ALIMENTOS"}}));
    EXPECT_EQ(TextsAt(1, 26), std::vector<std::string>{""}) << "no row: an empty sender";
    // Position 0 means the SQL text begins with this SELECT, not merely that it contains it.
    EXPECT_EQ(form.Q_Itens.SQL.Text().find(" SELECT TMP.*"), 0u) << "the item query keeps the routine's text";
}

TEST_P(NixoPardNorte, TwoInvoicesGiveTwoCertificatesEachWithItsOwnValues) {
    Load(3, 2);
    // The orders are selected in reverse, yet page 1 must carry invoice 5001 and page 2 invoice
    // 5002.
    Select(2);   // order 11 first, then 10
    Select(1);
    // Puts the cursor on order 12, which is not selected, so the later check shows that the print
    // gives this row back.
    form.Q_Pedidos.First();
    form.Memo1.SetText("OBS FINAL");
    Print();
    EXPECT_EQ(KeyZero(), (std::vector<std::string>{"10", "11"}));
    EXPECT_EQ(form.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 12) << "Q_Pedidos back on its row";
    ASSERT_EQ(target.PageCount(), 2) << Dump();
    // The second page comes from the second invoice, not from an overflow, so the continuation
    // mark must be absent.
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
    // Invoice 5001: the composition's description, quantity x 2 and half the weight for product 1.
    EXPECT_TRUE(HasAll({{1, 11, 9, "COMPOSTO"}, {1, 11, 76, "          5,000"}, {1, 11, 97, "      6,00"},
                        {1, 12, 9, "FAT 2"}, {1, 13, 9, "FAT 3"},
                        {1, 24, 22, "5001"}, {1, 24, 76, "         25,000"}, {1, 24, 96, "     12,00"},
                        {1, 26, 86, "FRIGORIFICO NORTE"}, {1, 27, 86, "CLIENTE UM"}, {1, 28, 86, "NORTE ALIMENTOS"},
                        {1, 29, 29, "TRUCK BAU PLACA: NOR1A23"}, {1, 30, 86, "L-9"},
                        // The invoice's own destination, not the next client's.
                        {1, 29, 86, "PALMAS - TO"},
                        {2, 11, 9, "COMPOSTO"}, {2, 12, 9, "FAT 2"}, {2, 13, 9, Rep('*', 73)},
                        {2, 14, 9, "OBS FINAL"}, {2, 24, 22, "5002"}, {2, 24, 76, "         15,000"},
                        {2, 27, 86, "CLIENTE UM"}, {2, 29, 86, "BELEM - PA"}}));
    EXPECT_FALSE(Has(1, 14, 9, Rep('*', 73))) << "the separator comes after the last invoice only";
}

TEST_P(NixoPardNorte, ThirteenItemsBreakWithTheMarkAndAFullPageCarriesTheSecondShipper) {
    Load(13, 0);
    Select(1);
    Print();
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 124, "CONTINUA..."}, {1, 24, 22, "5001"}, {2, 11, 9, "FAT 13"},
                        {2, 12, 9, Rep('*', 73)}}));
    EXPECT_EQ(CountOf("NORTE ALIMENTOS"), 2) << "no second copy at a break inside the items";

    // Twelve items and a memo: the separator's break carries the shipper at 30 and 86; the closing frame
    // only at 86.
    ClearInvoices();
    Load(12, 0);
    Select(1);
    form.Memo1.SetText("MEMO");
    Print();
    ASSERT_EQ(target.PageCount(), 2) << Dump();
    EXPECT_TRUE(HasAll({{1, 22, 124, "CONTINUA..."}, {1, 28, 30, "NORTE ALIMENTOS"}, {1, 28, 86, "NORTE ALIMENTOS"},
                        {2, 11, 9, "MEMO"}, {2, 28, 86, "NORTE ALIMENTOS"}}));
    EXPECT_FALSE(Has(2, 28, 30, "NORTE ALIMENTOS"));
}

// TEST_P bodies run only through an instantiation. Each one here runs once per parameter from
// BothEngines(), with EngineName naming the run.
INSTANTIATE_TEST_SUITE_P(Engines, NixoPard, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, NixoPardNorte, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
