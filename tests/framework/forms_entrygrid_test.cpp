// The base browse form on the product table: button states by rights, rows and hidden buttons; a rights
// failure before the list opens; criteria kept, cancelled and dropped; both title clicks; the list print
// of each grid kind in each language; the Enter habit.
#include "FormsDbFixture.h"

#include "framework/EntryGrid5.h"
#include "framework/FiltroGlobal2.h"
#include "framework/MarcadoresSql.h"
#include "framework/RelatorioPreview.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/StdCtrls.h"
#include "server/FixtureRoutines.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace vornu::framework {
namespace {

using namespace vornu::ui;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A browse form as the features derive it: the list query with its update statements, a DB grid, a
// banded view in a grid control and a memo.
class TF_ProdutosTeste : public TF_EntryGrid5 {
public:
    // DS_MainTable comes from the base form and feeds both grids, so one sort or filter of
    // MainTable shows in each of them.
    explicit TF_ProdutosTeste(QObject* owner) : TF_EntryGrid5(owner)
    {
        setObjectName("F_ProdutosTeste");
        SetCaption("Produtos");
        MainTable->SQL.Add("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO FROM VORNU_VEN.PRODUTO");
        // The criteria dialog writes its WHERE text between these two marker lines and keeps what
        // stands below the second one. The sort has to be the last line, because the title-click
        // test reads it with SQL.Lines().back().
        MainTable->SQL.Add(std::string(MarcadorWhere));
        MainTable->SQL.Add(std::string(MarcadorOrderBy));
        MainTable->SQL.Add("ORDER BY SEQUENCIAL_PRODUTO");
        UPD_MainTable->InsertSQL.SetText("INSERT INTO VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
                                         "VALUES (:SEQUENCIAL_PRODUTO, :CODIGO_PRODUTO, :DESCRICAO)");
        UPD_MainTable->DeleteSQL.SetText("DELETE FROM VORNU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
        DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
        DBGrid1->SetDataSource(DS_MainTable);
        DBGrid1->AddColumn("CODIGO_PRODUTO", "Código", 60);
        DBGrid1->AddColumn("DESCRICAO", "Descrição", 200);
        Corpo->addWidget(DBGrid1);
        Grd = Make<TGrid>(this, "Grd");
        cxGridBandTV1 = Make<TGridBandedTableView>(Grd, "cxGridBandTV1");
        Grd->SetView(cxGridBandTV1);
        cxGridBandTV1->AddBand("Produto");
        cxGridBandTV1->CreateColumn(0, "CODIGO_PRODUTO", "Código", 60);
        cxGridBandTV1->CreateColumn(0, "DESCRICAO", "Descrição", 200);
        cxGridBandTV1->SetDataSource(DS_MainTable);
        Corpo->addWidget(Grd);
        Memo1 = Make<TMemo>(this, "Memo1");
        Corpo->addWidget(Memo1);
    }
    TDBGrid* DBGrid1;
    TGrid* Grd;
    TGridBandedTableView* cxGridBandTV1;
    TMemo* Memo1;
};

class EntryGridTest : public test::FormsDbFixture {
protected:
    void SetUp() override
    {
        FormsDbFixture::SetUp();
        // Set after the base setup: an exception from a click or from Show is collected as text,
        // so a test can check it or check that none came.
        Application().OnException = [this](QObject*, const std::exception& e) { errors.push_back(e.what()); };
    }
    // Row i gets the key i, the code i * 10 and the name ITEM i, so Products(3) gives the codes
    // 10, 20 and 30. Zero adds nothing, and a second call needs an empty table because the keys
    // start at 1 again.
    void Products(int n)
    {
        for (int i = 1; i <= n; ++i)
            fx.Produto({.sequencialProduto = i, .codigoProduto = std::to_string(i * 10), .descricao = "ITEM " + std::to_string(i)});
    }
    // The form comes back even when its show fails, since that exception ends in errors. The
    // caller must Free it.
    TF_ProdutosTeste* Shown()
    {
        auto* f = NewForm<TF_ProdutosTeste>(nullptr);
        f->Show();
        return f;
    }
    std::vector<std::string> errors;
};

// A starting state (rights, number of rows, print button hidden or not) and the four button states
// expected after Show. In rights, a flag of 1 takes a right away and an empty value takes none.
struct ButtonCase {
    const char* name;
    server::Rights rights;
    int rows;
    bool hidePrint;
    bool novo, altera, exclui, print;
};

// Novo depends on the insert right alone, Altera and print need a row, and Exclui needs both a row
// and the delete right. The update right makes no difference to Altera, as "no update keeps edit"
// shows.
TEST_P(EntryGridTest, ButtonsFollowTheRightsTheRowsAndTheHiddenButtons)
{
    const ButtonCase cases[] = {
        {"all rights, rows", {}, 2, false, true, true, true, true},
        {"all rights, empty", {}, 0, false, true, false, false, false},
        {"no insert, empty", {.noInsert = 1}, 0, false, false, false, false, false},
        {"no insert, rows", {.noInsert = 1}, 2, false, false, true, true, true},
        {"no delete, rows", {.noDelete = 1}, 2, false, true, true, false, true},
        {"no delete, empty", {.noDelete = 1}, 0, false, true, false, false, false},
        {"no update keeps edit", {.noUpdate = 1}, 2, false, true, true, true, true},
        // A hidden print button keeps the state it had (enabled here) on an empty list.
        {"hidden print, empty", {}, 0, true, true, false, false, true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the table and Products starts at key 1 again, so the former case's rows
        // must go first.
        session->Execute("DELETE FROM VORNU_VEN.PRODUTO");
        Products(c.rows);
        // Rights and rows have to be in place before Show, which reads them to set the buttons.
        fx.UserRights(c.rights);
        auto* f = NewForm<TF_ProdutosTeste>(nullptr);
        // Hidden before Show, since the step that sets the buttons passes over a hidden print
        // button. With no rows it would otherwise end up disabled, as in "all rights, empty".
        if (c.hidePrint) f->B_Print->setVisible(false);
        f->Show();
        EXPECT_EQ(f->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(f->B_Altera->Enabled(), c.altera);
        EXPECT_EQ(f->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(f->B_Print->Enabled(), c.print);
        EXPECT_EQ(f->Novo1->Enabled(), c.novo);
        EXPECT_EQ(f->Altera1->Enabled(), c.altera);
        EXPECT_EQ(f->Exclui1->Enabled(), c.exclui);
        EXPECT_EQ(f->Imprime1->Enabled(), c.print);
        EXPECT_TRUE(f->B_Localiza->Enabled() && f->B_Filtro->Enabled() && f->B_Sair->Enabled());
        EXPECT_FALSE(f->B_Pesquisa_Principal->isVisibleTo(f));
        // A switched-off button does not keep the bar's navy caption.
        EXPECT_NE(f->B_Novo->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  f->B_Novo->palette().color(QPalette::Active, QPalette::ButtonText));
        f->Free();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(EntryGridTest, DeletingTheLastRowAndPostingANewOneSetTheButtonsAgain)
{
    Products(1);
    auto* f = Shown();
    EXPECT_TRUE(f->B_Altera->Enabled());
    // With cached updates, Delete takes the row out of the list, ApplyUpdates runs the delete
    // statement and CommitUpdates empties the cache. The list held one product, so it is now
    // empty, and the buttons must follow without a reopen.
    f->MainTable->Delete();
    f->MainTable->ApplyUpdates();
    f->MainTable->CommitUpdates();
    for (bool on : {f->B_Altera->Enabled(), f->B_Exclui->Enabled(), f->B_Print->Enabled(), f->Altera1->Enabled(),
                    f->Exclui1->Enabled(), f->Imprime1->Enabled()})
        EXPECT_FALSE(on);
    EXPECT_TRUE(f->B_Novo->Enabled());
    // Post alone is enough to bring the buttons back; the new row is not applied to the server
    // here.
    f->MainTable->Append();
    f->MainTable->FieldByName("SEQUENCIAL_PRODUTO").SetAsInteger(7);
    f->MainTable->FieldByName("DESCRICAO").SetAsString("NOVO");
    f->MainTable->Post();
    EXPECT_TRUE(f->B_Altera->Enabled() && f->B_Exclui->Enabled() && f->B_Print->Enabled() && f->Imprime1->Enabled());
    f->Free();
}

TEST_P(EntryGridTest, ARightsFailureStopsTheShowBeforeTheListOpens)
{
    Products(2);
    server::StandInRoutine(fx, "VORNU.PKG_VORNU.GET_NO_DELETE", {.raises = 20001, .message = "sem acesso aos direitos"});
    auto* f = Shown();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("sem acesso aos direitos"));
    EXPECT_FALSE(f->MainTable->Active());
    EXPECT_THAT(Sent(), Not(Contains(HasSubstr("FROM VORNU_VEN.PRODUTO"))));
    EXPECT_TRUE(f->Q_Criterio_Filtro2->Active());   // the steps before it ran
    f->Free();
}

TEST_P(EntryGridTest, CriteriaAreKeptAfterOKKeptOnCancelAndDroppedAtClose)
{
    Products(3);
    auto* f = Shown();
    // The answer is registered before the click, because Click does not return until the modal
    // dialog has closed.
    user.OnModal("F_FiltroGlobal2", [](TForm& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        d.Q_Criterio->Append();
        d.Q_Criterio->FieldByName("CAMPO").SetAsString("CODIGO_PRODUTO");
        d.Q_Criterio->FieldByName("OPERADOR").SetAsString("IGUAL");
        d.Q_Criterio->FieldByName("VALOR1").SetAsString("20");
        d.Q_Criterio->Post();
        // The codes are 10, 20 and 30, so IGUAL 20 leaves one row.
        d.B_OK->Click();
    });
    f->B_Filtro->Click();
    EXPECT_EQ(f->F_FiltroGlobal2(), nullptr);   // released
    EXPECT_EQ(f->MainTable->RecordCount(), 1);
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(f->Q_Criterio_Filtro2->FieldByName("VALOR1").AsString(), "20");

    // The next use starts from the kept rows; cancelling keeps them and the filter.
    int seen = 0;
    user.OnModal("F_FiltroGlobal2", [&](TForm& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        seen = d.Q_Criterio->RecordCount();
        d.Q_Criterio->First();
        EXPECT_EQ(d.Q_Criterio->FieldByName("CAMPO").AsString(), "CODIGO_PRODUTO");
        // The dialog edits its own copy of the criteria: this delete, followed by Cancel, must
        // leave the form's row in place.
        d.Q_Criterio->Delete();
        d.B_Cancela->Click();
    });
    f->Filtro1->Click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(f->MainTable->RecordCount(), 1);

    // A failure inside the filter (a field the list does not have) still releases the dialog and keeps
    // the criteria.
    user.OnModal("F_FiltroGlobal2", [](TForm& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        d.Q_Criterio->First();
        d.Q_Criterio->Edit();
        d.Q_Criterio->FieldByName("CAMPO").SetAsString("NAO_EXISTE");
        d.Q_Criterio->Post();
        d.B_OK->Click();
    });
    f->B_Filtro->Click();
    EXPECT_EQ(f->F_FiltroGlobal2(), nullptr);
    // The exception left the filter and came to OnException. The dialog was released on the way
    // and the form did not take over the changed row, so CAMPO still has its old value.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("NAO_EXISTE"));
    EXPECT_EQ(f->Q_Criterio_Filtro2->FieldByName("CAMPO").AsString(), "CODIGO_PRODUTO");

    f->Close();
    EXPECT_FALSE(f->Q_Criterio_Filtro2->Active());
    f->Show();
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 0);
    f->Free();
}

TEST_P(EntryGridTest, TitleClicksRewriteTheListQueryInBothVariants)
{
    Products(3);
    auto* f = Shown();
    session->Log().Clear();
    f->CliqueTitulo(f->DBGrid1->Columns()[1]);
    // The DB grid's title gives no direction, while the grid view's title below writes ASC or
    // DESC.
    EXPECT_THAT(Sent(), Contains(AllOf(HasSubstr("ORDER BY \"DESCRICAO\""), Not(HasSubstr("ASC")))));
    EXPECT_EQ(f->MainTable->SQL.Lines().back(), "ORDER BY \"DESCRICAO\"");

    TGridBandedTableView* v = f->cxGridBandTV1;
    // This becomes Columns(2); without a field name there is nothing to sort by.
    v->CreateColumn(0, "", "Sem campo", 40);
    // The member order is the sort the column shows before the click: none or descending leads to
    // ASC, ascending to DESC.
    struct Case {
        const char* name;
        TGridColumn* focused;
        TSortOrder order;
        const char* last;   // the last line afterwards; nullptr: nothing sent
    } cases[] = {
        {"not sorted yet", v->Columns(0), TSortOrder::soNone, "ORDER BY \"CODIGO_PRODUTO\" ASC"},
        {"sorted ascending", v->Columns(0), TSortOrder::soAscending, "ORDER BY \"CODIGO_PRODUTO\" DESC"},
        {"sorted descending", v->Columns(1), TSortOrder::soDescending, "ORDER BY \"DESCRICAO\" ASC"},
        {"column without a field", v->Columns(2), TSortOrder::soNone, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focused->SetSortOrder(c.order);
        v->SetFocusedColumn(c.focused);
        session->Log().Clear();
        const std::string before = f->MainTable->SQL.Lines().back();
        f->CliqueTituloCxGrid(v, c.focused);
        if (c.last) {
            EXPECT_EQ(f->MainTable->SQL.Lines().back(), c.last);
            EXPECT_THAT(Sent(), Contains(HasSubstr(c.last)));
        } else {
            EXPECT_EQ(f->MainTable->SQL.Lines().back(), before);
            EXPECT_THAT(Sent(), IsEmpty());
        }
    }
    // A view of another form with no namesake here, or none at all, sorts nothing.
    auto* outro = NewForm<TForm>(nullptr);
    auto* alheia = outro->Make<TGridTableView>(outro, "cxGridAlheia");
    session->Log().Clear();
    f->CliqueTituloCxGrid(alheia, nullptr);
    f->CliqueTituloCxGrid(nullptr, nullptr);
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
    // A null override cursor means that no wait cursor is left over from the clicks, including
    // those that sorted nothing.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    outro->Free();
    f->Free();
}

TEST_P(EntryGridTest, ListPrintBuildsFromTheNamedGridInTheActiveLanguage)
{
    Products(2);
    TsiLangDispatcher dispatcher;
    TsiLangDispatcher* previous = TsiLangDispatcher::Default();
    // The default dispatcher is global and now points to a local object, so the former one must be
    // put back before this test ends.
    TsiLangDispatcher::SetDefault(&dispatcher);
    struct Case {
        const char* name;
        int language;
        int grid;   // 0 DB grid, 1 table view, 2 banded view
        const char* title;
    } cases[] = {
        {"DB grid, Portuguese", 1, 0, "Listagem Produtos"},
        {"table view, Spanish", 2, 1, "ListadoProdutos"},
        {"banded view, English", 3, 2, "ReportProdutos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dispatcher.SetActiveLanguage(c.language);
        auto* f = Shown();
        auto* tv = f->Make<TGridTableView>(f, "cxGridTV1");
        // This heading differs from those of the other two grids, so the printed text tells which
        // grid the report was built from.
        tv->CreateColumn("DESCRICAO", "Nome do item", 150);
        tv->SetDataSource(f->DS_MainTable);
        // One of the three pointers is set in each case. It names the grid to print, since the
        // form holds a grid of each kind.
        if (c.grid == 0) f->Grid = f->DBGrid1;
        if (c.grid == 1) f->cxGridTV = tv;
        if (c.grid == 2) f->cxGridBandTV = f->cxGridBandTV1;
        std::vector<std::string> texts;
        user.OnModal("F_RelatorioPreview", [&](TForm& form) {
            auto& p = dynamic_cast<TF_RelatorioPreview&>(form);
            // The texts are taken while the dialog is open, since the viewer belongs to it; at(0)
            // throws when the preview has no page.
            texts = p.Viewer->Document().pages.at(0).Texts();
            p.B_Sair->Click();
        });
        f->Imprime1->Click();
        EXPECT_THAT(texts, Contains(c.title));
        EXPECT_THAT(texts, Contains("ITEM 2"));
        EXPECT_THAT(texts, Contains(c.grid == 1 ? "Nome do item" : "Código"));
        f->Free();
    }
    // With no grid named the button does nothing (an unexpected preview would be a fault of the user).
    dispatcher.SetActiveLanguage(1);
    auto* f = Shown();
    f->B_Print->Click();
    f->Free();
    TsiLangDispatcher::SetDefault(previous);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(EntryGridTest, WithKeyPreviewEnterWrapsTheGridColumnsAndLeavesAMemo)
{
    Products(2);
    auto* f = Shown();
    // The habit is off by default. With KeyPreview the form sees Enter before the focused control
    // does.
    EXPECT_FALSE(f->KeyPreview);
    f->KeyPreview = true;
    f->activateWindow();
    f->SetActiveControl(f->DBGrid1);
    // Index 1 is the last of the two columns, so Enter has to go round to index 0.
    f->DBGrid1->SetSelectedIndex(1);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
    f->SetActiveControl(f->Memo1);
    // Enter moves the focus on instead of adding a line break, hence the empty text.
    QTest::keyClick(f->Memo1, Qt::Key_Return);
    EXPECT_NE(f->ActiveControl(), f->Memo1);
    EXPECT_EQ(f->Memo1->Text(), "");
    f->Free();
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryGridTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
