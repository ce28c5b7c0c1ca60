// Frame cells as data: what each source reads from the form and the row, where a cell lands, how a
// block kind moves or drops it, and the recorder's paper rule.
#include "printing/EngineFixture.h"
#include "printing/GoldenHarness.h"
#include "printing/common/FrameCells.h"
#include "printing/common/Observation.h"

using namespace vornu;
using namespace vornu::printing;
using vornu::test::EngineTest;

namespace {

// Checks the pieces a printed page is built from, one at a time: sources and conditions evaluated
// against a PrintContext, cells placed for a block kind, a page break, observation texts, the
// recorder and the line diff. State goes into the form, the row and the page first. An Eval or
// print call then reads it, and the results are compared as strings or as the calls the recording
// target kept. Sources and cells are plain values that hold no form state, so one table of them
// can be evaluated after the form changes.
class CellSources : public EngineTest {};

// The label and the source's own description go into the failure message, so a failing entry in a
// long table can be identified without its index.
struct SourceCase {
    const char* what;
    Src source;
    std::string expected;
};

TEST_F(CellSources, ReadTheFormAndTheRowAsTheFramesDo) {
    PrintContext& c = Items({{Variant("CARNE"), Variant(1234.5), Variant(3.0), Variant("ANA"), Variant("  "),
                              Variant(" "), Variant("FRIGO")}},
                            {"DESCRICAO", "PESO", "QUANTIDADE", "CONSIGNATARIO", "MARCA", "EMBARCADOR", "REMETENTE"});
    // Two blanks separate the two text tests: as typed they count as an entry and are printed,
    // while trimmed they count as empty and the kept "PRIMEIRO" takes over.
    form.edit_consignatario.Text = "  ";
    form.edit_destino.Text = "";
    form.edtMarca.Text = "";
    form.edVias.SetText("3");
    form.AdrockDateTimeEdit3.Time = DateTime::EncodeTime(14, 5, 0);
    c.Kept["consignatario"] = "PRIMEIRO";
    c.Page.TotalPeso = 1000;
    c.Page.TotalQuantidade = 2.5;
    // Differs from the page weight of 1000 set above, so a total taken from the wrong place gives
    // 1.000,00 instead of 7,00.
    form.TotalPesoPagina = 7;
    // Differs from the context's current date in month and year, so mixing up the two date
    // references shows in the expected texts.
    c.IssueDate = DateTime::EncodeDate(2023, 12, 25);

    // Numbers are padded on the left to the given width: 1234.5 becomes "1.234,500", nine
    // characters, and width 10 adds one blank. The join entry cuts CARNE to CAR, adds the bar and
    // pads x to three characters, giving "CAR|  x".
    const std::vector<SourceCase> cases = {
        {"a column as text", Src::Column("DESCRICAO"), "CARNE"},
        {"a number formatted and right-aligned", Src::NumberColumn("PESO", ",0.000", 10), " 1.234,500"},
        {"an override tested as typed takes blanks", Src::Override("edit_consignatario", Src::Kept("consignatario"), TextTest::AsTyped), "  "},
        {"an override tested trimmed falls back", Src::Override("edit_consignatario", Src::Kept("consignatario"), TextTest::Trimmed), "PRIMEIRO"},
        {"the typed edit wins when checked, even empty",
         Src::TypedIfChecked("CheckBox2", "edtMarca", Src::Column("MARCA")), "  "},
        {"the destination rule without Diversos", Src::Override("edit_destino", Src::Diversos(Src::Text("SP")), TextTest::AsTyped), "SP"},
        {"page weight total", Src::PageTotal(Total::Weight, ",0.000", 10), " 1.000,000"},
        {"page quantity total with three decimals", Src::PageTotal(Total::Quantity, ",0.000", 9), "    2,500"},
        {"the form's page total", Src::PageTotal(Total::Weight, ",0.00", 6, TotalFrom::Form), "  7,00"},
        {"copies", Src::Copies(), "03"},
        {"seal time", Src::SealTime(), "14:05:00"},
        {"today's day", Src::Date(DatePartKind::Day, DateRef::Today), "07"},
        {"issue month name", Src::Date(DatePartKind::MonthName, DateRef::Issue), "Dezembro"},
        {"issue year", Src::Date(DatePartKind::Year, DateRef::Issue), "2023"},
        {"short year is the last two digits", Src::Date(DatePartKind::ShortYear, DateRef::Today), "24"},
        {"join, first-N cut and right-align",
         Src::Join({Src::First(Src::Column("DESCRICAO"), 3), Src::Text("|"), Src::Right(Src::Text("x"), 3)}), "CAR|  x"},
        {"a repeated character", Src::Repeat(U'*', 4), "****"},
        {"a shipper that falls back to the sender",
         Src::FirstNonEmpty(Src::Column("EMBARCADOR"), Src::Column("REMETENTE"), TextTest::Trimmed), "FRIGO"},
        {"column names in any letter case", Src::Column("descricao"), "CARNE"},
        {"trim", Src::Trim(Src::Text("  a ")), "a"},
    };
    // Set after the table is built and still seen by its entries, because a source looks at the
    // form only in Eval.
    form.CheckBox2.Checked = true;
    form.edtMarca.Text = "  ";
    for (const SourceCase& k : cases) EXPECT_EQ(k.source.Eval(c), k.expected) << k.what << ": " << k.source.Describe();

    // The destination edit is still empty here, so the override falls through to its fallback,
    // which now answers DIVERSOS instead of SP. Text in the edit wins over both, as the RIO check
    // shows.
    form.Diversos = true;
    EXPECT_EQ(Src::Override("edit_destino", Src::Diversos(Src::Text("SP")), TextTest::AsTyped).Eval(c), "DIVERSOS");
    form.edit_destino.Text = "RIO";
    EXPECT_EQ(Src::Override("edit_destino", Src::Diversos(Src::Text("SP")), TextTest::AsTyped).Eval(c), "RIO");
}

TEST_F(CellSources, ConditionsReadTheFormState) {
    PrintContext& c = Items({{Variant("A"), Variant(1.0), Variant(1.0)}});
    bool metodoC = false;
    // The flag is a callback holding a reference to the local variable, so the variable has to
    // outlive each evaluation of the condition.
    c.Flags["metodoC"] = [&](const PrintContext&) { return metodoC; };
    EXPECT_FALSE(Cond::TimeSet().Eval(c));          // midnight is no time
    EXPECT_FALSE(Cond::CopiesPositive().Eval(c));   // the text is empty
    form.edVias.SetText("edVias");
    EXPECT_FALSE(Cond::CopiesPositive().Eval(c));   // the control's name reads 0
    form.edVias.SetText("2");
    EXPECT_TRUE(Cond::CopiesPositive().Eval(c));
    EXPECT_FALSE(Cond::Flag("metodoC").Eval(c));
    metodoC = true;                                 // read at every test
    EXPECT_TRUE(Cond::Flag("metodoC").Eval(c));
    EXPECT_TRUE(Cond::And(Cond::Flag("metodoC"), Cond::Not(Cond::Checked("CheckBox2"))).Eval(c));
    // A single blank counts as text when tested as typed and as empty when trimmed, the same
    // distinction the override sources make.
    EXPECT_TRUE(Cond::NotEmpty(Src::Text(" "), TextTest::AsTyped).Eval(c));
    EXPECT_FALSE(Cond::NotEmpty(Src::Text(" "), TextTest::Trimmed).Eval(c));
    // A name that is not known raises an error instead of reading as false or as empty text, so a
    // misspelt flag or edit in a layout cannot quietly drop a cell.
    EXPECT_THROW(Cond::Flag("unknown").Eval(c), GeneralError);
    EXPECT_THROW(Src::Edit("NoSuchEdit").Eval(c), GeneralError);
}

// A context built on the stand-alone form leaves Regular null. Edits are still found by name, but
// a source that depends on the regular form's members has to raise GeneralError and not go through
// the null pointer.
TEST_F(CellSources, StandAloneFormHasNoRegularMembers) {
    TF_CertificadoInspecaoAvulsa avulsa;
    test::RowsDataSet rows({"DESCRICAO"}, {{Variant("A")}});
    rows.Open();
    PrintContext c(avulsa, rows, target);
    EXPECT_EQ(c.Regular, nullptr);
    EXPECT_EQ(Src::Edit("Edit7").Eval(c), "03");
    EXPECT_THROW(Src::Diversos(Src::Text("x")).Eval(c), GeneralError);
}

class FrameCellsTest : public EngineTest {};

TEST_F(FrameCellsTest, PlaceCellsByLineColumnOriginAndBlockKind) {
    PrintContext& c = Items({{Variant("A"), Variant(1.0), Variant(1.0)}});
    c.Page.Start(10, 5, -4, -1);
    c.Page.LinhaAtual = 12;
    // Added only to columns marked Inicial: 10 + 5 = 15 for the "ini" cell, while "fixed" stays on
    // 10.
    form.ColunaInicial = 5;
    std::vector<Cell> cells = {
        At(LinePos::At(3), ColumnPos::At(10), Src::Text("fixed")),
        At(LinePos::Current(2), ColumnPos::At(10).Shift().Base(), Src::Text("rel")),
        At(LinePos::At(4), ColumnPos::At(10).Inicial(), Src::Text("ini"), Cond::Always(), std::nullopt),
        At(LinePos::At(5), ColumnPos::At(1), Src::Text("cond"), Cond::Checked("CheckBox2")),
    };
    cells.push_back(At(LinePos::At(6), ColumnPos::At(20), Src::Text("year")));
    cells.back()
        .On(BlockKind::Closing, {BlockKind::Closing, Cond::Checked("CheckBox1"), std::nullopt, 18, false})
        .On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), 7, std::nullopt, false})
        .On(BlockKind::LoopBreak, {BlockKind::LoopBreak, Cond::Always(), std::nullopt, std::nullopt, true});

    // The same cells are printed once per block kind into one target, so the calls add up to 4 + 4
    // + 3. The "cond" cell is missing from each group because its check box is not checked.
    PrintCells(c, cells, BlockKind::Closing);
    PrintCells(c, cells, BlockKind::FillBreak);
    PrintCells(c, cells, BlockKind::LoopBreak);
    std::vector<std::tuple<int, int, std::string>> got;
    for (const auto& call : target.Calls()) got.emplace_back(call.line, call.column, call.text);
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {3, 10, "fixed"}, {14, 5, "rel"}, {4, 15, "ini"}, {6, 18, "year"},
        {3, 10, "fixed"}, {14, 5, "rel"}, {4, 15, "ini"}, {7, 20, "year"},
        {3, 10, "fixed"}, {14, 5, "rel"}, {4, 15, "ini"}};
    EXPECT_EQ(got, expected);
    // An explicit nullopt style reaches the target as no style, whereas a cell built without a
    // style argument gets 64.
    EXPECT_FALSE(target.Calls()[2].style.has_value());
    EXPECT_EQ(target.Calls()[0].style, 64);
}

TEST(RecordingTargetTest, PrintsAsOnPaperAndSortsTheCalls) {
    RecordingTarget t;
    t.PrintText(2, 3, "abc", 64);
    // The text starts in column 1, so x stands in column 1 and y in column 6, just past "abc" in
    // columns 3 to 5.
    t.PrintText(2, 1, "x    y", 16);       // blanks leave "abc" alone, 'y' lands after it
    t.PrintText(1, 2, "Ç", std::nullopt);
    t.PrintText(2, 4, "B", 64);              // a later character replaces an earlier one
    t.NewPage();
    t.PrintText(3, 1, "p2", 64);
    EXPECT_EQ(t.Page(1), (std::vector<std::string>{" Ç", "x aBcy"}));
    EXPECT_EQ(t.Page(2), (std::vector<std::string>{"", "", "p2"}));
    EXPECT_EQ(t.RenderCalls(), "p1 1:2 #3 {-} |Ç|\n"
                               "p1 2:1 #2 {16} |x    y|\n"
                               "p1 2:3 #1 {64} |abc|\n"
                               "p1 2:4 #4 {64} |B|\n"
                               "p2 3:1 #5 {64} |p2|\n");
}

TEST(GoldenHarnessTest, DiffShowsWhatWasExpectedAndWhatWasPrinted) {
    EXPECT_EQ(test::LineDiff({"a", "b", "c"}, {"a", "b", "c"}), "");
    // Lines found only in the first list get a minus and lines found only in the second a plus.
    // Common lines are indented by two blanks, and equal lists give an empty string.
    EXPECT_EQ(test::LineDiff({"a", "b", "c"}, {"a", "X", "c", "d"}), "  a\n+ X\n- b\n  c\n+ d\n");
}

} // namespace

namespace {

// Pairs a way of placing the continuation mark with the line it must reach, given the page state
// that the test sets up for each case.
struct MarkCase {
    ContinuaSpec::At at;
    int expectedLine;
};

TEST_F(FrameCellsTest, PageBreakPrintsFrameAndMarkThenStartsAFreshPage) {
    FrameSpec frame;
    frame.advanceBefore = 1;
    frame.cells = {At(LinePos::Current(), ColumnPos::At(1), Src::PageTotal(Total::Quantity, "0", 1))};
    // The frame leaves the current line at 6; the last item stood on 4.
    for (const MarkCase& k : {MarkCase{ContinuaSpec::At::Current, 6}, MarkCase{ContinuaSpec::At::LastItem, 4},
                              MarkCase{ContinuaSpec::At::Next, 7}, MarkCase{ContinuaSpec::At::Fixed, 9}}) {
        // Target, rows and context are new for each case, since calls, page count and totals would
        // otherwise carry over from the case before.
        RecordingTarget t;
        test::RowsDataSet rows({"DESCRICAO"}, {{Variant(std::string("A"))}});
        rows.Open();
        PrintContext c(form, rows, t);
        c.Page.Start(2, 3, 0, 2);
        c.Page.LinhaAtual = 5;
        c.Page.UltimaLinhaItem = 4;
        c.Page.TotalQuantidade = 3;
        c.Page.TotalPeso = 9;
        // The 9 is used only by the fixed placement; the other three ignore it. Column 10 plus the
        // base of 2 given to Start makes 12.
        const ContinuaSpec mark{k.at, 9, ColumnPos::At(10).Base()};
        PageBreak(c, frame, mark, BlockKind::LoopBreak);
        ASSERT_EQ(t.Calls().size(), 2u);
        EXPECT_EQ(t.Calls()[0].line, 6);
        // The frame shows the quantity of 3 although the total is 0 after the break, so the totals
        // must be cleared only once the frame has been printed.
        EXPECT_EQ(t.Calls()[0].text, "3");
        EXPECT_EQ(t.Calls()[1].line, k.expectedLine);
        EXPECT_EQ(t.Calls()[1].column, 12);
        EXPECT_EQ(t.Calls()[1].text, "CONTINUA...");
        EXPECT_EQ(t.PageCount(), 2);
        EXPECT_EQ(c.Page.Pagina, 2);
        // Back on the first line given to Start, ready for the next item.
        EXPECT_EQ(c.Page.LinhaAtual, 2);
        EXPECT_EQ(c.Page.TotalQuantidade, 0);
        EXPECT_EQ(c.Page.TotalPeso, 0);
    }
}

struct BuilderCase {
    const char* what;
    ObservationBuilder builder;
    std::string general, memo, third;
    std::string expected;
};

TEST_F(FrameCellsTest, ObservationBuildersJoinTrimFlattenAndPrefix) {
    const std::vector<Src> three = {Src::Edit("edObsGeral"), Src::Edit("Memo1"), Src::Edit("ObsComplementar")};
    // Parts are trimmed before they are joined, so " ABC " and "DEF" give ABCDEF with this
    // builder. With the blank separator of the next one, the separators beside empty outer parts
    // are trimmed away as well.
    const ObservationBuilder direct{three, true, "", true, true, "OBS: ", false};
    const ObservationBuilder spaced{three, true, " ", true, true, "OBS: ", false};
    // Keeps its prefix in front of an empty text, where the other two builders return an empty
    // string.
    const ObservationBuilder always{{Src::Edit("Memo1")}, true, "", false, true, "****Obs:", true};
    const std::vector<BuilderCase> cases = {
        {"parts joined directly", direct, " ABC ", "DEF", "", "OBS: ABCDEF"},
        {"all parts blank: no prefix", direct, " ", "", "  ", ""},
        {"memo lines become one line", direct, "", "um\r\n dois \r\ntres", "", "OBS: um dois tres"},
        {"a blank between parts, empty ones at the ends vanish", spaced, "", " ABC ", "", "OBS: ABC"},
        {"prefix in front of an empty text too", always, "", "  ", "", "****Obs:"},
        {"prefix before a text", always, "", " x ", "", "****Obs:x"},
    };
    PrintContext& c = Items({{Variant(std::string("A")), Variant(1.0), Variant(1.0)}});
    for (const BuilderCase& k : cases) {
        // The form is shared by the cases, so all three edits are set each time, even those a
        // builder does not read, and no text is left over from the previous case.
        form.edObsGeral.Text = k.general;
        form.Memo1.SetText(k.memo);
        form.ObsComplementar.SetText(k.third);
        EXPECT_EQ(k.builder.Build(c), k.expected) << k.what << ": " << k.builder.Describe();
    }
}

} // namespace
