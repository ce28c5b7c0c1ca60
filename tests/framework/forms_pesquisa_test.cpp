// The lookup dialog the features use: result rules, cancel, ROWID and the default field, each case mode
// with accented text and quotes, hostile texts, the kept panel state, the sort, a statement that does not
// open, the list-only style, and what TF_PesquisaGlobal2 and TF_PesquisaGlobalXE do differently.
#include "PesquisaFixture.h"

#include "framework/MarcadoresSql.h"

#include <QApplication>
#include <QTest>

namespace vornu::framework {
namespace {

using namespace vornu::ui;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the lookup dialogs against the fixture's five rows, once for each engine that
// test::BothEngines gives. A test registers a handler under the form's object name and then calls
// Open. The handler plays the user inside the shown dialog, and Open returns the chosen value, or
// null after a cancel. The handler must be set before Open and must end the dialog, unless a
// search that finds exactly one row does so by itself. The name given to OnModal must fit the
// class in the static_cast, which checks nothing.
class PesquisaTest : public test::PesquisaFixture {
protected:
    TF_PesquisaGlobal5* Dialog() { return NewForm<TF_PesquisaGlobal5>(nullptr); }
};

TEST_P(PesquisaTest, ResultRulesCancelAndTheChosenRow)
{
    auto* p = Dialog();
    // Cancel gives null; the query is closed when the call ends.
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) { static_cast<TF_PesquisaGlobal5&>(f).B_Cancela->Click(); });
    // Open's numbers count from one over the statement's columns, ROWID included. The first picks
    // the result column, the second the preset search field and the third the preset operator.
    EXPECT_TRUE(p->Open(Sql, 3, 2, 3, pgWordSearch).IsNull());
    EXPECT_FALSE(p->Query->Active());

    // OK on the current row gives its column ResultField.
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        // Moves to a row that is not the first, so the result 5 proves that OK reads the current
        // row.
        d.Query->Locate("Nome", Variant("JOÃO"));
        d.B_OK->Click();
    });
    EXPECT_EQ(p->Open(Sql, 3, 2, 3, pgWordSearch).ToInt(), 5);

    // Exactly one row found closes the dialog at once with that row.
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        // The lower case "o'b" finds the row of O'Brien under the preset upper-case mode, and its
        // quote must not end the literal. The handler clicks nothing afterwards, because the
        // single hit has already set mrOk.
        Busca(d, "Nome", "Iniciado", "o'b");
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(p->Open(Sql, 3, 2, 3, pgWordSearch).ToInt(), 3);

    // Several rows: the first current, the dialog open; a second search replaces the first; none found
    // leaves it open on the empty grid.
    std::vector<std::vector<int>> found;
    int searchLines = 0;
    user.OnModal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        Busca(d, "Nome", "Contendo", "A");
        found.push_back(Codigos(*d.Query));
        EXPECT_EQ(d.Query->RecNo(), 1);
        EXPECT_EQ(d.ModalResult(), mrNone);
        Busca(d, "Nome", "Contendo", "XYZ");
        found.push_back(Codigos(*d.Query));
        EXPECT_EQ(d.ModalResult(), mrNone);
        // Adds 1 for each line that begins with "WHERE ". After two searches the sum must still be
        // 1: the second clause took the place of the first instead of being added below it. The
        // count relies on the clause standing on a line of its own.
        for (const std::string& l : d.Query->SQL.Lines()) searchLines += l.starts_with("WHERE ");
        d.B_Cancela->Click();
    });
    EXPECT_TRUE(p->Open(Sql, 3, 2, 3, pgWordSearch, "Código").IsNull());
    EXPECT_THAT(found, ElementsAre(ElementsAre(1, 2, 4), IsEmpty()));
    EXPECT_EQ(searchLines, 1);
    EXPECT_THAT(errors, IsEmpty());
}

// The full list is ROWID, Nome, Código, Data. The field number 3 therefore means Código, although
// the combo box offers it as its second entry. Counting over the visible entries instead would
// preset Data.
TEST_P(PesquisaTest, RowidIsHiddenAndNotOfferedWhileTheDefaultFieldCountsIt)
{
    auto* p = Dialog();
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_EQ(d.ComboBox1->Items(), (QStringList{"Nome", QString::fromUtf8("Código"), "Data"}));
        EXPECT_EQ(d.ComboBox1->Text(), QString::fromUtf8("Código"));   // entry 3 of the full list
        EXPECT_EQ(d.ComboBox2->Text(), "=");
        // Checks both directions at once: ROWID must be hidden and the other columns must be
        // visible. The comparison ignores case, so the spelling of the name in the result set does
        // not matter.
        for (const TColumn& c : d.DBGrid1->Columns())
            EXPECT_EQ(c.Visible, c.FieldName.compare("ROWID", Qt::CaseInsensitive) != 0) << c.FieldName.toStdString();
        EXPECT_EQ(d.ActiveControl(), d.Word_Search);
        d.B_Cancela->Click();
    });
    // The operator number 4 presets "=", where 1 presets "Iniciado".
    p->Open(Sql, 3, 3, 4, pgWordSearch);
}

// In the upper and lower modes the column and the typed text are brought to the same case, so
// "AÇÃO" in lower mode finds rows 1 and 2. As typed, "ção" finds only row 2, which holds it in
// lower case. "MARIA; DELETE" counts as greater than "MARIA" because it is the longer text with
// the same start.
TEST_P(PesquisaTest, CaseModesMeetAccentedTextsAsTheServerCasesThem)
{
    struct Case {
        const char* name;
        int radio;   // 0 upper, 1 lower, 2 as typed
        const char* op;
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"upper, containing", 0, "Contendo", "ção", {1, 2}},
        {"lower, starting", 1, "Iniciado", "AÇÃO", {1, 2}},
        {"as typed, containing", 2, "Contendo", "ção", {2}},
        {"as typed, ending", 2, "Finalizado", "ÃO", {5}},
        {"upper, equal, quote", 0, "=", "o'brien", {3}},
        {"upper, greater", 0, ">", "MARIA", {3, 4}},
        {"as typed, differs", 2, "<>", "JOÃO", {1, 2, 3, 4}},
    };
    auto* p = Dialog();
    // One dialog serves all the cases, so each one must set field, mode, operator and text again
    // rather than rely on what the last one left.
    for (const Case& c : cases)
        EXPECT_EQ(Encontrados(*p, Sql + " ORDER BY CODIGO", "Nome", c.radio, c.op, c.text), c.codes) << c.name;
    EXPECT_THAT(errors, IsEmpty());
}

// A quote in the search text is doubled before it goes into the statement, so the whole text stays
// a value to compare with. For example "'); DELETE" is sent as "%''); DELETE" inside the literal.
TEST_P(PesquisaTest, HostileTextsStayInsideOneLiteral)
{
    const char* texts[] = {"'", "%' OR 1=1 --", "'); DELETE FROM VORNU.PESQUISA_TESTE; --", ";", "*/ OR 1=1 /*"};
    auto* p = Dialog();
    for (const char* t : texts) {
        // Only a name that holds the text itself is found: the quote's row and the semicolon's.
        const std::string text(t);
        // The quote is found in row 3 and the semicolon in row 4. The longer texts occur in no
        // name, so a row found for them would mean that part of the text had run as SQL.
        const std::vector<int> expected = text == "'" ? std::vector<int>{3} : text == ";" ? std::vector<int>{4} : std::vector<int>{};
        EXPECT_EQ(Encontrados(*p, Sql, "Nome", 2, "Contendo", t), expected) << t;
    }
    // The table still has its five rows, so the DELETE in the third text did not run.
    EXPECT_EQ(Linhas(), 5);
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THAT(Sent(), Contains(HasSubstr("LIKE '%''); DELETE FROM VORNU.PESQUISA_TESTE; --%'")));
}

// Both calls use the same form object, and that is where the text and the case choice survive. The
// operator is set from Open's argument each time, so the "<>" left by the first call becomes
// "Iniciado" in the second.
TEST_P(PesquisaTest, SearchTextAndCaseChoiceStayWhileTheOperatorIsPresetAgain)
{
    auto* p = Dialog();
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        d.ComboBox2->SetText("<>");
        d.RadioMinuscula->SetChecked(true);
        d.Word_Search->SetText("maria");
        d.B_Cancela->Click();
    });
    p->Open(Sql, 3, 2, 3, pgWordSearch);
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_EQ(d.Word_Search->Text(), "maria");
        // The kept text comes up selected, so typing replaces it.
        EXPECT_EQ(d.Word_Search->selectedText(), "maria");
        EXPECT_TRUE(d.RadioMinuscula->Checked());
        EXPECT_EQ(d.ComboBox2->Text(), "Iniciado");
        EXPECT_TRUE(d.B_Localiza->Enabled());
        // The button follows the text at once: without a search text there is nothing to start.
        d.Word_Search->SetText("");
        EXPECT_FALSE(d.B_Localiza->Enabled());
        d.B_Cancela->Click();
    });
    p->Open(Sql, 3, 2, 1, pgWordSearch);
}

TEST_P(PesquisaTest, EnterInTheSearchTextSearchesAndEnterInTheGridChooses)
{
    auto* p = Dialog();
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        d.Word_Search->SetText("jo");
        // Sent to the edit as a real key press, so the path from the key to the search is tested
        // too. JOÃO is the only name that starts with "jo", and the single hit closes the dialog.
        QTest::keyClick(d.Word_Search, Qt::Key_Return);   // one row: chosen
    });
    EXPECT_EQ(p->Open(Sql, 3, 2, 1, pgWordSearch).ToInt(), 5);
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        d.Query->Last();
        d.SetActiveControl(d.DBGrid1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    // The ORDER BY matters: Last() must land on code 5, whatever order the engine would return
    // without it.
    EXPECT_EQ(p->Open(Sql + " ORDER BY CODIGO", 3, 2, 1, pgSingle).ToInt(), 5);
    EXPECT_THAT(errors, IsEmpty());
}

// Two clicks on the same title leave the order ascending, unlike DBGridTitleSort of
// TF_PesquisaGlobal, which turns the direction on the second one. The sort replaces the order the
// dialog was opened with and leaves the WHERE line in place.
TEST_P(PesquisaTest, TitleClickSortsAscendingAndKeepsTheSearch)
{
    auto* p = Dialog();
    std::vector<int> got;
    user.OnModal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        Busca(d, "Nome", "Contendo", "A");
        TColumn* nome = nullptr;
        for (TColumn& c : d.DBGrid1->Columns())
            if (c.FieldName == "Nome") nome = &c;
        // Stops before the pointer is used when the grid has no column named Nome.
        ASSERT_NE(nome, nullptr);
        d.DBGrid1TitleClick(*nome);
        d.DBGrid1TitleClick(*nome);
        got = Codigos(*d.Query);
        // The name is quoted because it is in mixed case; unquoted, the server would look for it
        // in its own default case.
        EXPECT_EQ(d.Query->SQL.Lines().back(), "ORDER BY \"Nome\"");
        EXPECT_THAT(d.Query->SQL.Lines(), Contains(HasSubstr("WHERE Upper(\"Nome\") LIKE '%A%'")));
        d.B_Cancela->Click();
    });
    p->Open(Sql, 3, 2, 3, pgWordSearch, "Código");
    EXPECT_EQ(got, (std::vector<int>{1, 4, 2}));   // binary order: upper case before lower case
    // Qt returns null only when no override cursor is left, so one set during the sort must have
    // been taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(PesquisaTest, AStatementThatDoesNotOpenRaisesBeforeTheDialogShowsAndABadSearchKeepsItOpen)
{
    auto* p = Dialog();
    // The error leaves Open itself, before a form is shown, so the caller has to handle it. The
    // dialog stays usable: the same object is opened again below.
    EXPECT_THROW(p->Open("SELECT NADA FROM VORNU.NAO_EXISTE", 1, 1, 1, pgWordSearch), std::exception);
    EXPECT_THAT(user.ModalForms(), IsEmpty());
    EXPECT_FALSE(p->Query->Active());

    bool openAfter = false;
    user.OnModal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        // Spoils the statement only after the dialog is shown, because Open would already raise on
        // a broken text. The failed search is reported once in errors, and the dialog waits for
        // the next action with mrNone.
        d.Query->Close();
        d.Query->SQL.Add("GARBAGE");   // the next search appends its clause to a text that cannot run
        Busca(d, "Nome", "Contendo", "A");
        openAfter = d.ModalResult() == mrNone;
        d.B_Cancela->Click();
    });
    p->Open(Sql, 3, 2, 3, pgWordSearch);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(errors.size(), 1u);
}

// pgSingle offers no search at all: the panel and the button are hidden and the Pesquisar1 action
// is disabled. The focus goes to the grid, and OK1 chooses the current row just as B_OK does.
TEST_P(PesquisaTest, ListOnlyStyleHidesThePanelAndFocusesTheGrid)
{
    auto* p = Dialog();
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Localiza->isVisible());
        EXPECT_FALSE(d.Pesquisar1->Enabled());
        EXPECT_EQ(d.ActiveControl(), d.DBGrid1);
        d.Query->Last();
        d.OK1->Click();
    });
    EXPECT_EQ(p->Open(Sql + " ORDER BY CODIGO", 3, 1, 1, pgSingle).ToInt(), 5);
}

TEST_P(PesquisaTest, TheOtherClassesKeepTheirDifferences)
{
    // TF_PesquisaGlobal2: ROWID offered and shown, "Contendo" first, no result rules, its own search button.
    auto* p2 = NewForm<TF_PesquisaGlobal2>(nullptr);
    user.OnModal("F_PesquisaGlobal2", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(f);
        EXPECT_TRUE(d.ComboBox1->Items().contains("ROWID"));
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        EXPECT_FALSE(d.B_Localiza->isVisible());
        EXPECT_TRUE(d.B_Pesquisa->isEnabled());
        bool rowidShown = false;
        // Collects over all the columns, since it is enough that one of them is a visible ROWID.
        for (const TColumn& c : d.DBGrid1->Columns()) rowidShown |= c.FieldName == "ROWID" && c.Visible;
        EXPECT_TRUE(rowidShown);
        d.ComboBox1->SetText("Nome");
        d.Word_Search->SetText("o'b");
        d.B_Pesquisa->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);   // one row found, the dialog stays
        EXPECT_EQ(Codigos(*d.Query), std::vector<int>{3});
        // The handler takes the key by reference, so it needs a variable. Enter on the grid is
        // what ends this dialog, because the single hit left it open.
        int key = VK_RETURN;
        d.DBGrid1KeyDown(d.DBGrid1, key, Qt::NoModifier);
    });
    EXPECT_EQ(p2->Open(Sql, 3, 2, 1, pgWordSearch).ToInt(), 3);

    // TF_PesquisaGlobalXE: the same as TF_PesquisaGlobal5, reading on "Data_Base".
    auto* xe = NewForm<TF_PesquisaGlobalXE>(nullptr);
    user.OnModal("F_PesquisaGlobalXE", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(f);
        EXPECT_FALSE(d.ComboBox1->Items().contains("ROWID"));
        // No click follows: the single hit closes this dialog as it does in TF_PesquisaGlobal5,
        // and Open returns code 5.
        Busca(d, "Nome", "Iniciado", "jo");
    });
    EXPECT_EQ(xe->Open(Sql, 3, 2, 1, pgWordSearch).ToInt(), 5);
    EXPECT_THAT(errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
