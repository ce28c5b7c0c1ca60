// Each driver on a small descriptor, with the pages worked out by hand from the family's rules (the
// golden files under golden/ say line by line why each text stands where it does).
#include "printing/EngineFixture.h"
#include "printing/GoldenHarness.h"
#include "printing/common/LayoutDrivers.h"

#include "platform/core/Utf8.h"

using namespace vornu;
using namespace vornu::printing;
using vornu::test::EngineTest;
using vornu::test::MatchesGolden;

namespace {

using vornu::test::NoBreaks;

// Runs each of the four layout drivers on a page small enough to work out by hand. A fixture's
// Layout builds the descriptor, Items supplies the rows and Page.Start fixes the first line and
// the height of the item area before the driver is called. The driver then writes to the recording
// target, whose pages are compared with a golden file or searched call by call. Tests adjust the
// returned layout when they need a variant, so a change to a fixture's layout affects each test
// that starts from it.
ItemLineSpec DescriptionOnly() {
    ItemLineSpec item;
    item.cells = {At(LinePos::Current(), ColumnPos::At(1), Src::Column("DESCRICAO"))};
    return item;
}

Variant V(const char* s) { return Variant(std::string(s)); }
Variant N(double d) { return Variant(d); }

// --- A: reserved foot --------------------------------------------------------------------------------

class ReservedFoot : public EngineTest {
protected:
    ReservedFootLayout Layout() {
        ReservedFootLayout l;
        l.item = DescriptionOnly();
        Cell mark = At(LinePos::At(8), ColumnPos::At(1), Src::Text("*"));
        // The mark moves to column 3 on a break within the item loop and is dropped on a fill
        // break. These rules must be added before the cell goes into the frame's list, because the
        // list takes a copy.
        mark.On(BlockKind::LoopBreak, {BlockKind::LoopBreak, Cond::Always(), std::nullopt, 3, false})
            .On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), std::nullopt, std::nullopt, true});
        l.frame.name = "data block";
        l.frame.cells = {
            At(LinePos::At(7), ColumnPos::At(1), Src::Join({Src::Text("Q"), Src::PageTotal(Total::Quantity, "0", 2)})),
            At(LinePos::At(7), ColumnPos::At(5), Src::Column("DESCRICAO")),
            mark,
        };
        // The text joins a form memo with a column of the row, so it can change from one row to
        // the next. Several tests below depend on that.
        l.observation.parts = {Src::Edit("Memo1"), Src::Column("OBS")};
        l.observation.separator = " ";
        l.sliceWidth = 6;
        l.sliceColumn = ColumnPos::At(1);
        l.clean = NoBreaks;
        return l;
    }
    void Start(PrintContext& c) { c.Page.Start(2, 4); }
    const std::vector<std::string> cols = {"DESCRICAO", "PESO", "QUANTIDADE", "OBS"};
};

// Two items and the four characters of OBS1, one slice at width 6, leave one of the four area
// lines over for a filler. The page's quantity is 1 + 2 = 3.
TEST_F(ReservedFoot, FewItemsGetFillersAboveTheObservation) {
    form.Memo1.SetText("OBS1");
    PrintContext& c = Items({{V("A"), N(1), N(1), V("")}, {V("B"), N(1), N(2), V("")}}, cols);
    Start(c);
    RunReservedFoot(c, Layout());
    EXPECT_TRUE(MatchesGolden(target, "reserved_foot_few_items"));
}

TEST_F(ReservedFoot, LongDocumentCarriesTheObservationOnItsFirstAndLastPages) {
    form.Memo1.SetText("M");
    std::vector<std::vector<Variant>> rows;
    // The comparison goes through std::string because comparing two character pointers would test
    // addresses, not letters. Only rows A and F carry a text, R1 and R6, so the pages show which
    // row the observation was read from.
    for (const char* d : {"A", "B", "C", "D", "E", "F"}) rows.push_back({V(d), N(1), N(1), V(d == std::string("A") ? "R1" : d == std::string("F") ? "R6" : "")});
    PrintContext& c = Items(rows, cols);
    Start(c);
    RunReservedFoot(c, Layout());
    EXPECT_TRUE(MatchesGolden(target, "reserved_foot_two_pages"));
}

TEST_F(ReservedFoot, LastItemsReachingIntoTheReservedLinesPushTheObservationOnward) {
    // Twelve characters at width 6 make two slices, so the observation needs two of the four area
    // lines. Five items fill one page and leave one item over.
    form.Memo1.SetText("111111222222");
    std::vector<std::vector<Variant>> rows;
    for (const char* d : {"A", "B", "C", "D", "E"}) rows.push_back({V(d), N(1), N(1), V("")});
    PrintContext& c = Items(rows, cols);
    Start(c);
    RunReservedFoot(c, Layout());
    EXPECT_TRUE(MatchesGolden(target, "reserved_foot_last_page_overflow"));
}

TEST_F(ReservedFoot, ObservationFoundOnlyOnTheLastRowGetsItsLinesAndTheCallEnds) {
    // The first row has an empty OBS and the text appears only on the last, so lines counted from
    // the first row's observation are too few and the text has to be built again.
    PrintContext& c = Items({{V("A"), N(1), N(1), V("")}, {V("B"), N(1), N(1), V("LAST")}}, cols);
    Start(c);
    RunReservedFoot(c, Layout());
    EXPECT_TRUE(MatchesGolden(target, "reserved_foot_rebuilt_observation"));
}

TEST_F(ReservedFoot, TextBeyondTheReservedSlicesGoesOnAtTheFootOfFurtherPages) {
    // Twenty characters at width 6 make four slices: two full ones of A and B, one of C and a last
    // one of two characters. With at most two slices reserved, the other two have to go on further
    // pages.
    form.Memo1.SetText("AAAAAABBBBBBCCCCCCDD");
    PrintContext& c = Items({{V("I1"), N(1), N(1), V("")}}, cols);
    Start(c);
    ReservedFootLayout l = Layout();
    l.maxSlices = 2;
    RunReservedFoot(c, l);
    EXPECT_TRUE(MatchesGolden(target, "reserved_foot_long_observation"));
    for (const auto& call : target.Calls()) {
        if (call.line >= 2 && call.line <= 5) continue;
        EXPECT_TRUE(call.line >= 7) << "a text between the item area and the data block: " << call.text;
    }
}

// --- B: trailing padded observation ------------------------------------------------------------------

class TrailingPadded : public EngineTest {
protected:
    TrailingPaddedLayout Layout() {
        TrailingPaddedLayout l;
        l.item = DescriptionOnly();
        l.item.storeRunningValues = true;
        l.frame.name = "TesVand-like frame";
        // The frame's lines are relative to the current line, so it follows the end of the item
        // area with one line in between instead of standing on a fixed line.
        l.frame.advanceBefore = 1;
        l.frame.cells = {
            At(LinePos::Current(), ColumnPos::At(1), Src::Join({Src::Text("Q"), Src::PageTotal(Total::Quantity, "0", 2)})),
            At(LinePos::Current(1), ColumnPos::At(1), Src::Column("DESCRICAO")),
            At(LinePos::Current(1), ColumnPos::At(12), Src::Date(DatePartKind::Day, DateRef::Today), Cond::Always(),
               kStyleDate),
        };
        l.mark = ContinuaSpec{ContinuaSpec::At::Current, 0, ColumnPos::At(8)};
        l.observation.parts = {Src::Edit("edObsGeral"), Src::Edit("Memo1"), Src::Edit("ObsComplementar")};
        l.observation.oneLine = true;
        l.observation.prefix = "OBS: ";
        l.slices.width = 8;
        l.slices.column = ColumnPos::At(1);
        // The hook records the description that the row set shows when the driver calls it. It
        // writes to the fixture through this, so the layout must not be used after the fixture is
        // gone.
        l.hooks.afterItem = [this](PrintContext& c) { seen.push_back(c.Column("DESCRICAO")); };
        return l;
    }
    // Three items fill the three-line area exactly, which leaves no room for an observation line.
    // The kept first consignee and destination are set before the run, and the one-page test reads
    // them back from the form.
    PrintContext& ThreeItems() {
        PrintContext& c = Items({{V("A"), N(1), N(1)}, {V("B"), N(2), N(2)}, {V("C"), N(3), N(3)}});
        c.Page.Start(2, 3);
        c.Kept["PrimeiroConsignatario"] = "ANA";
        c.Kept["PrimeiroDestino"] = "SP";
        return c;
    }
    std::vector<std::string> seen;
};

TEST_F(TrailingPadded, FullAreaWithoutObservationIsOnePage) {
    RunTrailingPadded(ThreeItems(), Layout());
    EXPECT_TRUE(MatchesGolden(target, "trailing_padded_one_page"));
    // The consignee check runs on the row the dataset moved to; after the last item, the last row.
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "C"}));
    // The running sums are written to the form: quantities 1 + 2 + 3 make 6, and so do the
    // weights. No page break occurs here, so the sums cover all three items.
    EXPECT_EQ(form.SomaQuantidade, 6);
    EXPECT_EQ(form.SomaPeso, 6);
    EXPECT_EQ(form.PrimeiroConsignatario, "ANA");
    EXPECT_EQ(form.PrimeiroDestino, "SP");
}

TEST_F(TrailingPadded, ObservationAfterAFullAreaStartsANewPage) {
    // The prefix and the two texts take at least 11 characters, more than one slice of 8, and the
    // items have already used up the area. The observation therefore needs a page of its own.
    form.edObsGeral.Text = " ABC ";
    form.Memo1.SetText("DEF");
    RunTrailingPadded(ThreeItems(), Layout());
    EXPECT_TRUE(MatchesGolden(target, "trailing_padded_observation_next_page"));
}

// --- C: separator then observation -------------------------------------------------------------------

class SeparatorObservation : public EngineTest {
protected:
    SeparatorObservationLayout Layout() {
        SeparatorObservationLayout l;
        l.item = DescriptionOnly();
        l.frame.cells = {At(LinePos::At(6), ColumnPos::At(1),
                            Src::Join({Src::Text("Q"), Src::PageTotal(Total::Quantity, "0", 2), Src::Text(" "),
                                       Src::Column("DESCRICAO")}))};
        l.separator.when = MemoHasLinesOrRoom("Memo1");
        l.separator.text = Src::Repeat(U'*', 5);
        l.separator.column = ColumnPos::At(1);
        return l;
    }
};

TEST_F(SeparatorObservation, MemoLinesCarryTheLabelOnTheFirstLineOfEachPage) {
    form.Memo1.SetText("um dois tres");
    // At width 6 the words cannot share a line, since "um dois" takes seven characters, so the
    // memo has three lines. Two items leave one line of the three-line area, and the memo must run
    // on to another page.
    form.Memo1.SetWrapWidth(6);
    PrintContext& c = Items({{V("A"), N(1), N(1)}, {V("B"), N(1), N(2)}});
    c.Page.Start(2, 3);
    SeparatorObservationLayout l = Layout();
    MemoLineObservation memo;
    memo.printer.labelColumn = ColumnPos::At(1);
    memo.printer.lineColumn = ColumnPos::At(1);
    l.observation = memo;
    RunSeparatorObservation(c, l);
    EXPECT_TRUE(MatchesGolden(target, "separator_memo_lines"));
}

TEST_F(SeparatorObservation, StandAloneFormWithPaddedSlicesAndFillLines) {
    TF_CertificadoInspecaoAvulsa avulsa;
    avulsa.Memo1.SetText("abcdefgh");
    avulsa.Edit8.Text = "NF 77";
    test::RowsDataSet rows({"DESCRICAO", "PESO", "VOLUME"}, {{V("A"), N(1), N(1)}});
    rows.Open();
    PrintContext c(avulsa, rows, target);
    c.Page.Start(2, 4);
    SeparatorObservationLayout l = Layout();
    // These rows have no QUANTIDADE column, so the page's quantity total has to be taken from
    // VOLUME.
    l.item.quantityColumn = "VOLUME";
    l.frame.cells = {At(LinePos::At(7), ColumnPos::At(1),
                        Src::Join({Src::Text("Q"), Src::PageTotal(Total::Quantity, "0", 2), Src::Text(" "),
                                   Src::Edit("Edit8")}))};
    l.separator.text = Src::Repeat(U'*', 4);
    PaddedObservation padded;
    padded.text.parts = {Src::Edit("Memo1")};
    // The prefix is part of the text that gets cut: "OBS:" and eight letters make 12 characters,
    // two full slices of 6.
    padded.text.prefix = "OBS:";
    padded.printer.width = 6;
    padded.printer.column = ColumnPos::At(1);
    padded.printer.pad = U'X';
    padded.printer.fillChar = U'X';
    padded.printer.clean = NoBreaks;
    padded.printer.limit = 3;
    padded.printer.skipWhenFull = true;
    l.observation = padded;
    RunSeparatorObservation(c, l);
    EXPECT_TRUE(MatchesGolden(target, "separator_padded_stand_alone"));
}

TEST_F(SeparatorObservation, FixedSlicesPrintTheCharacterAtTheThreshold) {
    // Nine letters remain once the outer blanks are trimmed. At width 4 the third slice needs more
    // than 8 characters, so the ninth letter is just enough and is printed alone.
    form.Memo1.SetText("  abcdefghi  ");
    PrintContext& c = Items({{V("A"), N(1), N(1)}});
    c.Page.Start(2, 3);
    SeparatorObservationLayout l = Layout();
    l.separator.text = Src::Text("---");
    FixedObservation fixed;
    fixed.text.parts = {Src::Edit("Memo1")};
    fixed.printer.count = 3;
    fixed.printer.width = 4;
    fixed.printer.column = ColumnPos::At(1);
    fixed.printer.clean = NoBreaks;
    l.observation = fixed;
    RunSeparatorObservation(c, l);
    EXPECT_TRUE(MatchesGolden(target, "separator_fixed_slices"));
}

// Pairs a text with the slices it must give. An empty list means that nothing at all is printed.
struct FixedCase {
    std::string text;
    std::vector<std::string> slices;
};

TEST_F(SeparatorObservation, FixedSlicesByLength) {
    // Width 3, three slices: the first needs more than one character, the i-th more than (i-1) x 3.
    const std::vector<FixedCase> cases = {
        {"", {}},           {"a", {}},           {"ab", {"ab"}},        {"abc", {"abc"}},
        {"abcd", {"abc", "d"}}, {"abcdef", {"abc", "def"}}, {"abcdefg", {"abc", "def", "g"}},
        {"abcdefghijk", {"abc", "def", "ghi"}}, {"  ab\r\ncd  ", {"ab", "cd"}},
    };
    for (const FixedCase& k : cases) {
        RecordingTarget t;
        test::RowsDataSet rows({"DESCRICAO"}, {});
        rows.Open();
        PrintContext c(form, rows, t);
        // Ten lines are more than three slices can use, so the page break callback passed to Print
        // must not be called, and it fails the test if it is.
        c.Page.Start(1, 10);
        FixedSlicePrinter p;
        p.count = 3;
        p.width = 3;
        p.clean = NoBreaks;
        p.column = ColumnPos::At(1);
        p.Print(c, k.text, [] { FAIL() << "no page break expected"; });
        std::vector<std::string> printed;
        // Outer blanks are removed before comparing, so only the text of each slice matters and
        // not its padding.
        for (const auto& call : t.Calls()) printed.push_back(utf8::Trim(call.text));
        EXPECT_EQ(printed, k.slices) << "text |" << k.text << "|";
    }
}

// --- D: invoice split --------------------------------------------------------------------------------

class InvoiceSplit : public EngineTest {
protected:
    InvoiceSplitLayout Layout(bool readsLastRow) {
        InvoiceSplitLayout l;
        l.item = DescriptionOnly();
        l.itemLimit = 2;
        l.splitColumn = "NOTAS";
        l.frame.cells = {At(LinePos::At(6), ColumnPos::At(1),
                            Src::Join({Src::Text("B "), Src::Column("NOTAS"), Src::Text(" Q"),
                                       Src::PageTotal(Total::Quantity, "0", 1)}))};
        l.invoiceFrame.cells = {At(LinePos::At(5), ColumnPos::At(1),
                                   Src::Join({Src::Text("NF "), Src::Column("NOTAS"), Src::Text(" Q"),
                                              Src::PageTotal(Total::Quantity, "0", 1), Src::Text(" prev "),
                                              Src::Kept("NotaAnterior")}))};
        l.invoiceFrameReadsLastRow = readsLastRow;
        l.separator.enabled = false;
        return l;
    }
    // Invoice 10 has three items against a limit of two per page, so its last page holds C alone.
    // Invoice 20 follows with one item of quantity 2.
    PrintContext& Rows() {
        PrintContext& c = Items({{V("A"), N(1), N(1), N(10)}, {V("B"), N(1), N(1), N(10)}, {V("C"), N(1), N(1), N(10)},
                                 {V("D"), N(1), N(2), N(20)}},
                                {"DESCRICAO", "PESO", "QUANTIDADE", "NOTAS"});
        c.Page.Start(2, 5);
        return c;
    }
};

TEST_F(InvoiceSplit, EachInvoiceEndsItsLastPageWithItsOwnBlock) {
    RunInvoiceSplit(Rows(), Layout(true));
    EXPECT_TRUE(MatchesGolden(target, "invoice_split"));
}

TEST_F(InvoiceSplit, WithoutTheLastRowTheInvoiceBlockReadsTheNextInvoicesFirstRow) {
    RunInvoiceSplit(Rows(), Layout(false));
    std::vector<std::string> blocks;
    for (const auto& call : target.Calls()) {
        if (call.line == 5) blocks.push_back(call.text);
    }
    // When the block is printed the row set already stands on D, so the NOTAS column gives 20,
    // while the kept previous invoice is 10 and the page total is still C's quantity of 1. There
    // is only one such block, because the last invoice ends with the ordinary frame.
    EXPECT_EQ(blocks, (std::vector<std::string>{"NF 20 Q1 prev 10"}));
}

} // namespace
