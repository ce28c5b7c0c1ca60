// The four family descriptors on the layouts' own positions, checked against the edge cases their
// layouts give: where the frame and the continuation mark stand, what the observation lines hold.
#include "printing/EngineFixture.h"
#include "printing/certificates/CertificadoTesVand.h"
#include "printing/guides/GuiaAvulsoGrivaPlume.h"
#include "printing/guides/GuiaDuasGeometrias.h"
#include "printing/guides/GuiaGrivaPlume.h"

#include "dbutil/DbHelpersFixture.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

using namespace vornu;
using namespace vornu::printing;

namespace {

using vornu::test::NoBreaks;

// Runs the real layout descriptors of the four families through their drivers and checks exact
// lines, columns and texts on the recorded pages. The fixtures open the company queries on a
// database, Context wraps the test's rows and fixes the dates, and the test then sets the page
// geometry, flags and kept values before it calls the driver. The helpers At and Printed search
// the recorded calls afterwards. The whole set is repeated for each database engine by the
// instantiations at the end.
Variant V(const std::string& s) { return Variant(s); }
Variant N(double d) { return Variant(d); }

// The form, the target and the row set belong to the fixture because a context works on them and
// is used after the function that built it has returned.
class Families : public test::DbHelpersTest {
protected:
    TF_CertificadoInspecao form;
    RecordingTarget target;
    std::unique_ptr<test::RowsDataSet> itens;

    void SetUp() override {
        DbHelpersTest::SetUp();
        // Selecting constants from DUAL gives the form open queries with known values without
        // needing any table of its own.
        form.Q_Empresa.SQL.SetText("SELECT 'CHAPECO - SC' CIDADE, 'FRIGO' NOME_EMPRESA FROM DUAL");
        form.Q_Empresa.Open();
        // The rows below carry other SIF numbers, such as 4321, so a printed "SIF - 4321" shows
        // that the row was read and not this query.
        form.Q_SIF.SQL.SetText("SELECT 1234 SIF FROM DUAL");
        form.Q_SIF.Open();
    }

    PrintContext Context(TFormularioEmissao& f, std::vector<std::string> columns, std::vector<std::vector<Variant>> rows) {
        // Replaces the row set of an earlier call and destroys it, so a context from that call
        // must not be used any more.
        itens = std::make_unique<test::RowsDataSet>(std::move(columns), std::move(rows));
        itens->Open();
        PrintContext c(f, *itens, target);
        // A fixed date keeps the printed day "07", year "2024" and short year "24" the same
        // whenever the tests run. The issue date is the same day.
        c.Today = DateTime::EncodeDate(2024, 3, 7);
        c.IssueDate = c.Today;
        return c;
    }

    // The calls of one page at one line, in the order they were made.
    std::vector<RecordingTarget::Call> At(int page, int line) const {
        std::vector<RecordingTarget::Call> out;
        for (const auto& c : target.Calls()) {
            if (c.page == page && c.line == line) out.push_back(c);
        }
        return out;
    }
    // Compares the whole text, padding included, so the expected strings must contain their
    // leading blanks. One matching call is enough: further calls on the same line go unnoticed,
    // and tests that care about them use At.
    bool Printed(int page, int line, int column, const std::string& text) const {
        for (const auto& c : At(page, line)) {
            if (c.column == column && c.text == text) return true;
        }
        return false;
    }
};

// --- B: TesVand certificate ---------------------------------------------------------------------------

std::vector<std::string> TesVandColumns() {
    // The order must match the values pushed in TesVandRows, which are matched to the columns by
    // position.
    return {"DESCRICAO", "PESO",   "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS",     "CONSIGNATARIO",
            "DESTINO",   "PONTO_EMBARQUE", "MARCA", "ESTABELECIMENTO_ORIGEM", "SIF", "PLACA_VEICULO",
            "NUMERO_LACRE", "REMETENTE", "EMBARCADOR"};
}
// Rows differ only in their item number, and each weighs 100, so a page's weight divided by 100 is
// the number of items on it.
std::vector<std::vector<Variant>> TesVandRows(int count) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({V("ITEM " + std::to_string(i)), N(100), N(2), V("CX"), V("77"), V("ANA"), V("SP"), V("CHAPECO"),
                        V("M"), V(""), V("99"), V("ABC1234"), V("L1"), V("FRIGO"), V("FRIGO")});
    }
    return rows;
}

TEST_P(Families, TesVandEdibleElevenItemsBreakOnceWithTheMarkOnLine25) {
    PrintContext c = Context(form, TesVandColumns(), TesVandRows(11));
    c.Page.Start(15, 10, -4, -1);
    // The two flags are set as opposites, one for each variant of the layout. They are callbacks,
    // so they need the context only when they are evaluated.
    c.Flags["comestivel0"] = [](const PrintContext&) { return false; };
    c.Flags["comestivel1"] = [](const PrintContext&) { return true; };
    c.Kept = {{"PrimeiroConsignatario", "ANA"}, {"PrimeiroDestino", "SP"}};
    RunTrailingPadded(c, certificates::TesVandLayout());

    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(Printed(1, 25, 124, "CONTINUA..."));
    EXPECT_TRUE(Printed(1, 25, 72, "      1.000,000")) << "page 1 carries the weight of 10 items";
    EXPECT_TRUE(Printed(2, 15, 4, "ITEM 11"));
    EXPECT_TRUE(Printed(2, 25, 72, "        100,000")) << "the closing frame carries item 11 alone";
    for (int line = 16; line <= 24; ++line) EXPECT_TRUE(Printed(2, line, 4, std::string(132, '*'))) << line;
    // The frame of the edible layout occupies lines 25 to 35 and columns 22 to 130.
    int minColumn = 999, maxColumn = 0, maxLine = 0;
    for (const auto& call : target.Calls()) {
        // Leaves out the first page, and the item and filler lines of the second, whose column 4
        // would hide the frame's own left edge.
        if (call.page != 2 || call.line < 25) continue;
        minColumn = std::min(minColumn, call.column);
        maxColumn = std::max(maxColumn, call.column);
        maxLine = std::max(maxLine, call.line);
    }
    EXPECT_EQ(minColumn, 22);
    EXPECT_EQ(maxColumn, 130);
    EXPECT_EQ(maxLine, 35);
    EXPECT_TRUE(Printed(2, 35, 130, "24"));
    EXPECT_TRUE(Printed(2, 30, 33, "RODOVIARIO - ABC1234"));
    EXPECT_TRUE(Printed(2, 35, 62, "                 CHAPECO - SC,"));
    // The sum on the form starts again with each page: it is 100 for item 11 alone and not 1100
    // for the whole document.
    EXPECT_EQ(form.SomaPeso, 100);
}

TEST_P(Families, TesVandNonEdibleBreaksOnLine25AfterTheExtraLine) {
    PrintContext c = Context(form, TesVandColumns(), TesVandRows(13));
    c.Page.Start(12, 12, 0, -1);
    c.Flags["comestivel0"] = [](const PrintContext&) { return true; };
    c.Flags["comestivel1"] = [](const PrintContext&) { return false; };
    c.Kept = {{"PrimeiroConsignatario", "ANA"}, {"PrimeiroDestino", "SP"}};
    form.edObsGeral.Text = "ABC";
    form.Memo1.SetText("DEF");
    RunTrailingPadded(c, certificates::TesVandLayout());

    EXPECT_TRUE(Printed(1, 25, 124, "CONTINUA..."));
    EXPECT_TRUE(Printed(1, 25, 22, "77"));
    EXPECT_TRUE(Printed(1, 35, 75, "07")) << "the other layout's day";
    EXPECT_TRUE(Printed(2, 12, 4, "ITEM 13"));
    // The observation follows the last item directly. Its 11 characters are padded with 121
    // asterisks to the full width of 132, and the lines below it are all filler.
    EXPECT_TRUE(Printed(2, 13, 4, "OBS: ABCDEF" + std::string(121, '*')));
    EXPECT_TRUE(Printed(2, 14, 4, std::string(132, '*')));
    EXPECT_TRUE(Printed(2, 23, 4, std::string(132, '*')));
    EXPECT_TRUE(At(2, 24).empty()) << "the area ends on line 23; the frame moves to 25 first";
    EXPECT_TRUE(Printed(2, 25, 22, "77"));
}

// --- A: Ostravi guide ---------------------------------------------------------------------------------

TEST_P(Families, OstraviNonEdibleFewItemsFillAboveTheObservationAndPrintNothingForZeroes) {
    // The memo is longer than one slice of 120, so the cut falls inside it and the second line
    // starts with the last five letters.
    form.Memo1.SetText(std::string(125, 'a'));
    PrintContext c = Context(form,
                             {"DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS", "PONTO_EMBARQUE",
                              "MARCA", "ESTABELECIMENTO_ORIGEM", "SIF", "PLACAS", "DESTINO", "NUMERO_LACRE",
                              "OBSERVACAO_CERTIFICADO"},
                             {{V("BOI"), N(10), N(1), V("CX"), V("5"), V("P"), V("M"), V(""), V("4321"), V("AAA1111"),
                               V("RIO"), V("L9"), V("bbbb")},
                              {V("VACA"), N(20), N(2), V("CX"), V("5"), V("P"), V("M"), V(""), V("4321"), V("AAA1111"),
                               V("RIO"), V("L9"), V("bbbb")}});
    c.Page.Start(17, 17);
    c.Kept = {{"consignatario", "ANA"}, {"remetente", "FRIGO"}, {"embarcador", "FRIGO"}};
    ReservedFootLayout ostravi = guides::DescritorDuasGeometrias(guides::LayoutOstravi(), false, NoBreaks);
    ostravi.hooks = {};   // these rows carry no consignee: the consignee check is tested with the guides
    RunReservedFoot(c, ostravi);

    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(Printed(1, 17, 8, "BOI"));
    EXPECT_TRUE(Printed(1, 18, 8, "VACA"));
    // Two items and two observation slices leave 13 of the 17 lines, and the fillers go between
    // them so that the observation ends on the last line of the area.
    for (int line = 19; line <= 31; ++line) EXPECT_TRUE(Printed(1, line, 8, std::string(120, 'x'))) << line;
    // 125 + 1 + 4 characters: two slices on the last two lines of the area.
    EXPECT_TRUE(Printed(1, 32, 8, std::string(120, 'a')));
    EXPECT_TRUE(Printed(1, 33, 8, "aaaaa bbbb"));
    EXPECT_TRUE(Printed(1, 35, 103, "      3,00"));
    EXPECT_TRUE(Printed(1, 42, 49, "SIF - 4321"));
    EXPECT_TRUE(Printed(1, 44, 36, "ROD: AAA1111"));
    EXPECT_TRUE(Printed(1, 50, 150, "2024"));
    EXPECT_TRUE(At(1, 48).empty()) << "no copies for edVias 0";
    for (const auto& call : At(1, 35)) EXPECT_NE(call.column, 122) << "no temperature for edGrau1 \"0\"";
    for (const auto& call : At(1, 46)) EXPECT_NE(call.column, 49) << "no seal time for 0";
}

// --- C: stand-alone guide -----------------------------------------------------------------------------

class StandAlone : public Families {
protected:
    TF_CertificadoInspecaoAvulsa avulsa;
    // The stand-alone form has a company query of its own with a different column name,
    // DESCRICAO_CIDADE, so it is opened in addition to the queries of the base fixture.
    void SetUp() override {
        Families::SetUp();
        avulsa.Q_Empresa.SQL.SetText("SELECT 'CHAPECO - SC' DESCRICAO_CIDADE FROM DUAL");
        avulsa.Q_Empresa.Open();
    }
    // Runs the guide without any item row. The kept values are read from the edits at this point,
    // so a test has to fill the form before it calls Run.
    void Run() {
        PrintContext c = Context(avulsa, {"DESCRICAO", "PESO", "VOLUME", "NATUREZA"}, {});
        c.Page.Start(12, 15);
        c.Kept = {{"consignatario", avulsa.Edit2.Text}, {"destino", avulsa.Edit4.Text},
                  {"remetente", avulsa.Edit13.Text}, {"embarcador", avulsa.Edit15.Text}};
        RunSeparatorObservation(c, guides::DescritorGuiaAvulsoGrivaPlume(NoBreaks));
    }
};

TEST_P(StandAlone, NoItemsAndA130CharacterMemo) {
    // The prefix "OBS:" and 122 letters fill the first slice of 126 exactly. The eight b's
    // therefore start the second line, which is padded with 118 X's.
    avulsa.Memo1.SetText(std::string(122, 'a') + std::string(8, 'b'));
    Run();
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(Printed(1, 12, 5, "OBS:" + std::string(122, 'a')));
    EXPECT_TRUE(Printed(1, 13, 5, std::string(8, 'b') + std::string(118, 'X')));
    for (int line = 14; line <= 25; ++line) EXPECT_TRUE(Printed(1, line, 5, std::string(126, 'X'))) << line;
    EXPECT_TRUE(At(1, 26).empty());
    EXPECT_TRUE(Printed(1, 31, 28, "CARIMBO OFICIAL"));
    EXPECT_TRUE(Printed(1, 39, 72, "CHAPECO - SC"));
    EXPECT_TRUE(Printed(1, 39, 128, "2024"));
}

TEST_P(StandAlone, NoItemsAndNoMemoGiveFourteenLinesOfXWithoutSeparator) {
    Run();
    for (int line = 12; line <= 25; ++line) {
        // Exactly one call per line rules out a separator printed over the fill. It is an ASSERT
        // because the next check reads the first element.
        ASSERT_EQ(At(1, line).size(), 1u) << line;
        EXPECT_EQ(At(1, line)[0].text, std::string(126, 'X'));
    }
    EXPECT_TRUE(Printed(1, 37, 74, "03"));
}

// --- D: GrivaPlume guide ------------------------------------------------------------------------------

TEST_P(Families, GrivaPlumeStartsEveryInvoiceOnANewPageClosedByBlockA) {
    std::vector<std::vector<Variant>> rows;
    for (const auto& [descricao, nota] : std::vector<std::pair<std::string, double>>{{"A", 10}, {"B", 10}, {"C", 11}}) {
        // Each item has quantity 1, so the total printed on a page is also the number of items it
        // holds.
        rows.push_back({V(descricao), N(5), N(1), V("CX"), N(nota), V("P"), V(""), V("88"), V("TRUCK"), V("RJ"), V("L1")});
    }
    PrintContext c = Context(form,
                             {"DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS", "PONTO_EMBARQUE",
                              "ESTABELECIMENTO_ORIGEM", "SIF", "MEIO_TRANSPORTE", "DESTINO", "NUMERO_LACRE"},
                             rows);
    c.Page.Start(12, 15);
    c.Kept = {{"consignatario", "ANA"}, {"remetente", "FRIGO"}, {"embarcador", "FRIGO"}};
    RunInvoiceSplit(c, guides::DescritorGuiaGrivaPlume(NoBreaks));

    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(Printed(1, 12, 5, "A"));
    EXPECT_TRUE(Printed(1, 13, 5, "B"));
    EXPECT_TRUE(Printed(1, 24, 22, "10"));
    // Only the two items of invoice 10 are counted; the item of invoice 11 is already the next row
    // but belongs to the next page's total.
    EXPECT_TRUE(Printed(1, 24, 97, "      2,00"));
    EXPECT_TRUE(Printed(1, 34, 126, "24"));
    for (const auto& call : At(1, 27)) EXPECT_NE(call.column, 18) << "block B does not close an invoice";
    EXPECT_TRUE(Printed(2, 12, 5, "C"));
    EXPECT_TRUE(Printed(2, 13, 5, std::string(74, '*'))) << "the separator after the last item";
    // The last invoice has no successor, so its page ends with the ordinary block B and not with
    // block A.
    EXPECT_TRUE(Printed(2, 27, 18, "11"));
    EXPECT_TRUE(Printed(2, 32, 35, "S.I.F 88"));
    EXPECT_TRUE(Printed(2, 37, 74, "00")) << "copies always printed";
}

// Block A starts on line 24, inside the item area (lines 12 to 26): an invoice's last page keeps its items
// above it, and the items that would reach it go on a further page after block B, as those of an invoice
// longer than a page do. Each case: invoice 10 of `items` items, then invoice 11 of one item; `perPage` is
// how many of invoice 10's items each of its pages holds, the last page being the one block A closes.
TEST_P(Families, GrivaPlumeKeepsAnInvoicesLastItemsAboveBlockA) {
    struct Case {
        int items;
        std::vector<int> perPage;
    };
    const Case cases[] = {
        {12, {12}},         {13, {12, 1}},      {14, {12, 2}},        {15, {12, 3}},
        {16, {15, 1}},      {27, {15, 12}},     {28, {15, 12, 1}},    {30, {15, 12, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("invoice 10 of " + std::to_string(k.items) + " items");
        // Empties the recorder so that the page count starts again for each case.
        target = RecordingTarget();
        std::vector<std::vector<Variant>> rows;
        for (int n = 1; n <= k.items + 1; ++n) {
            // The one row beyond k.items belongs to invoice 11. Without this change of invoice,
            // block A would never be printed for invoice 10.
            const double nota = n <= k.items ? 10 : 11;
            rows.push_back({V("ITEM " + std::to_string(n)), N(5), N(1), V("CX"), N(nota), V("P"), V(""), V("88"),
                            V("TRUCK"), V("RJ"), V("L1")});
        }
        PrintContext c = Context(form,
                                 {"DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS", "PONTO_EMBARQUE",
                                  "ESTABELECIMENTO_ORIGEM", "SIF", "MEIO_TRANSPORTE", "DESTINO", "NUMERO_LACRE"},
                                 rows);
        c.Page.Start(12, 15);
        c.Kept = {{"consignatario", "ANA"}, {"remetente", "FRIGO"}, {"embarcador", "FRIGO"}};
        RunInvoiceSplit(c, guides::DescritorGuiaGrivaPlume(NoBreaks));

        const int lastOfInvoice = static_cast<int>(k.perPage.size());
        EXPECT_EQ(target.PageCount(), lastOfInvoice + 1);
        // Skips only this case when the page count is wrong, so the page-by-page checks do not add
        // misleading failures and the other cases still run.
        if (target.PageCount() != lastOfInvoice + 1) continue;
        int item = 0;
        for (int page = 1; page <= lastOfInvoice; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const int held = k.perPage[static_cast<std::size_t>(page - 1)];
            for (int i = 0; i < held; ++i) {
                // The item number runs on across the pages, so this also checks that items
                // continue in order after each break.
                EXPECT_TRUE(Printed(page, 12 + i, 5, "ITEM " + std::to_string(++item))) << "line " << 12 + i;
            }
            for (int line = 12 + held; line <= 39; ++line) {
                for (const auto& call : At(page, line)) {
                    EXPECT_FALSE(call.column == 5 && call.text.starts_with("ITEM")) << "line " << line;
                }
            }
            const bool closesInvoice = page == lastOfInvoice;
            // Comparing with closesInvoice checks both directions: the block must be there on the
            // invoice's last page and absent on the others.
            EXPECT_EQ(Printed(page, 24, 22, "10"), closesInvoice) << "block A only on the invoice's last page";
            EXPECT_EQ(Printed(page, 27, 18, "10"), !closesInvoice) << "block B on the pages before it";
            // With quantity 1 per item, 12 items give "12,00". The two blocks print it in
            // different columns and widths, 10 characters from column 97 in block A and 9 from
            // column 96 in block B.
            const std::string total = FormatFloat(",0.00", held);
            EXPECT_TRUE(Printed(page, closesInvoice ? 24 : 27, closesInvoice ? 97 : 96,
                                utf8::PadLeft(total, closesInvoice ? 10u : 9u)))
                << "the page's own total";
        }
        // Guards the table itself: the items listed per page must add up to the size of the
        // invoice.
        EXPECT_EQ(item, k.items);
        EXPECT_TRUE(Printed(lastOfInvoice + 1, 12, 5, "ITEM " + std::to_string(k.items + 1)));
        EXPECT_TRUE(Printed(lastOfInvoice + 1, 27, 18, "11"));
    }
}

// Parameterised tests do not run without an instantiation. The suite names are separate, so the
// derived fixture needs its own on the next line.
INSTANTIATE_TEST_SUITE_P(Engines, Families, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, StandAlone, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
