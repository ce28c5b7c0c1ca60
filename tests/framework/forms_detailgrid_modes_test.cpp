// The record editor's modes: read-only editing under the session's rights and its restoration, viewing,
// the close question, the exit check that runs once before a save, and the title-click sort.
#include "DetailGridFixture.h"

#include "framework/MarcadoresSql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Translation.h"

#include <QApplication>
#include <QTest>

namespace vornu::test {
namespace {

using namespace vornu::ui;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class DetailGridModesTest : public DetailGridFixture {};

// An editor with more tool buttons than the original's fixed list held, some of them disabled, and a
// second grid that was read-only already.
class TF_Largo : public TF_ProdutoTeste {
public:
    TF_Largo(QObject* owner, TDataSource* ds) : TF_ProdutoTeste(owner, ds)
    {
        // Every third button from 0 on starts disabled, 200 of the 600, so a restoration that
        // simply enabled everything would be noticed.
        for (int i = 0; i < 600; ++i) {
            auto* b = Make<TSpeedButton>(ToolBar1, QString("B_Extra%1").arg(i), "x");
            b->SetEnabled(i % 3 != 0);
            extras.push_back(b);
        }
        DBGrid2 = Make<TDBGrid>(this, "DBGrid2");
        DBGrid2->SetDataSource(ds);
        // Read-only by design: after the restoration this grid must still be read-only while
        // DBGrid1 is editable again.
        DBGrid2->SetReadOnly(true);
        Corpo->addWidget(DBGrid2);
    }
    std::vector<TSpeedButton*> extras;
    TDBGrid* DBGrid2;
};

// Takes one editor through three showings, two read-only and one with full rights, to check that
// the states recorded for the first two come back with the third.
TEST_P(DetailGridModesTest, ReadOnlyEditingDisablesEverySaveAndIsUndoneByTheNextCall)
{
    auto* f = NewForm<TF_Largo>(owner, DS_MainTable);
    int shows = 0;
    // Counts the showings and still calls FormShow, so the form's normal preparation takes place.
    // The count also tells later whether this handler is attached again after a read-only showing.
    f->OnShow = [f, &shows](QObject* s) {
        ++shows;
        f->FormShow(s);
    };
    fx.UserRights({.noUpdate = 1});
    MainTable.First();
    user.OnModal("F_ProdutoTeste", [this, f](TForm&) {
        EXPECT_FALSE(f->B_Grava->Enabled());
        EXPECT_FALSE(f->B_Novo->Enabled());
        EXPECT_FALSE(f->Grava1->Enabled());
        EXPECT_TRUE(f->B_Sair->Enabled());
        EXPECT_TRUE(f->Sair1->Enabled());
        EXPECT_TRUE(f->DBGrid1->ReadOnly());
        // Includes the buttons that were enabled by design, such as 1 and 2.
        for (TSpeedButton* b : f->extras) EXPECT_FALSE(b->Enabled());
        // The edits stay editable, but nothing can be saved; closing asks nothing.
        f->DBEdt_Descricao->selectAll();
        QTest::keyClicks(f->DBEdt_Descricao, "OUTRA");
        f->B_Sair->Click();
    });
    f->AlteraRegistro(MainTable);
    EXPECT_EQ(shows, 1);
    // the extras with B_Novo and B_Grava, six menu items (the line too), two grids
    EXPECT_EQ(f->SavedControlCount(), 602 + 6 + 2);
    // The typed "OUTRA" is dropped without a question: no box, no pending update, and the field
    // reads as it did before.
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(MainTable.State(), db::dsBrowse);
    EXPECT_EQ(MainTable.FieldByName("DESCRICAO").AsString(), "COSTELA");
    EXPECT_FALSE(MainTable.UpdatesPending());

    // A second read-only showing of the kept editor records the designed states, not the disabled ones.
    user.OnModal("F_ProdutoTeste", [f](TForm&) { f->B_Sair->Click(); });
    f->AlteraRegistro(MainTable);

    // The denial is lifted between the calls, so the next call has to undo the read-only state
    // before it shows the form.
    fx.UserRights({});
    user.OnModal("F_ProdutoTeste", [this, f, &shows](TForm&) {
        // One for each read-only showing and one for this new record.
        EXPECT_EQ(shows, 3);   // the show handler came back
        EXPECT_TRUE(f->B_Grava->Enabled());
        EXPECT_TRUE(f->B_Novo->Enabled());
        EXPECT_TRUE(f->Grava1->Enabled());
        EXPECT_FALSE(f->DBGrid1->ReadOnly());
        EXPECT_TRUE(f->DBGrid2->ReadOnly());
        // Buttons 0 and 3 must be disabled again, 1 and 2 enabled: each gets its own earlier state
        // back.
        for (std::size_t i = 0; i < f->extras.size(); ++i) EXPECT_EQ(f->extras[i]->Enabled(), i % 3 != 0) << i;
        // The new row already holds its default key, so closing asks; No drops the row.
        user.Answer(mrNo);
        f->B_Sair->Click();
    });
    f->NovoRegistro(MainTable);
    // The recorded states are released once they are restored, so the next read-only showing
    // starts from an empty list.
    EXPECT_EQ(f->SavedControlCount(), 0);
    f->Free();
}

// The same editor is shown read-only and then with full rights, this time through AlteraRegistro
// both times, and the second showing must be able to save to the table.
TEST_P(DetailGridModesTest, AnEditCallAfterReadOnlyEditingIsEditableAgain)
{
    auto* f = Editor();
    fx.UserRights({.noUpdate = 1});
    user.OnModal("F_ProdutoTeste", [f](TForm&) { f->B_Sair->Click(); });
    f->AlteraRegistro(MainTable);
    fx.UserRights({});
    user.OnModal("F_ProdutoTeste", [f](TForm&) {
        EXPECT_TRUE(f->B_Grava->Enabled());
        EXPECT_FALSE(f->DBGrid1->ReadOnly());
        // Selecting first makes the typing replace "COSTELA" instead of adding to it.
        f->DBEdt_Descricao->selectAll();
        QTest::keyClicks(f->DBEdt_Descricao, "COSTELA MINGA");
        f->B_Grava->Click();
    });
    f->AlteraRegistro(MainTable);
    EXPECT_EQ(StoredDescription(1), "COSTELA MINGA");
    f->Free();
}

TEST_P(DetailGridModesTest, ViewingSwitchesSavingOffAndRestoresEachStateItHad)
{
    auto* f = Editor();
    // Switched off by the caller beforehand, so the end of the viewing must bring back this
    // disabled state while the other save controls return to enabled.
    f->Grava1->SetEnabled(false);
    user.OnModal("F_ProdutoTeste", [f](TForm&) {
        EXPECT_FALSE(f->B_Grava->Enabled());
        EXPECT_FALSE(f->B_Novo->Enabled());
        EXPECT_FALSE(f->Novo1->Enabled());
        f->B_Sair->Click();
    });
    f->ConsultaRegistro(MainTable);
    EXPECT_TRUE(f->B_Grava->Enabled());
    EXPECT_TRUE(f->B_Novo->Enabled());
    EXPECT_TRUE(f->Novo1->Enabled());
    EXPECT_FALSE(f->Grava1->Enabled());
    EXPECT_EQ(MainTable.State(), db::dsBrowse);
    EXPECT_THAT(Sent(), IsEmpty());   // viewing reads no rights
    f->Free();
}

// One change meets Cancel and then Yes, a second one meets No, which takes the form through each
// answer to the close question.
TEST_P(DetailGridModesTest, TheCloseQuestionSavesDiscardsOrKeepsTheFormOpen)
{
    auto* f = Editor();
    MainTable.First();
    user.OnModal("F_ProdutoTeste", [this, f](TForm&) {
        f->SetActiveControl(f->DBEdt_Descricao);
        f->DBEdt_Descricao->selectAll();
        QTest::keyClicks(f->DBEdt_Descricao, "COSTELA MINGA");
        // The answer is set before the key press because the question comes up, and is answered,
        // while Escape is being handled.
        user.Answer(mrCancel);
        QTest::keyClick(f->DBEdt_Descricao, Qt::Key_Escape);
        EXPECT_EQ(f->ModalResult(), mrNone);
        // Cancel keeps the typed text in the row, so the following Yes has something to save.
        EXPECT_EQ(MainTable.FieldByName("DESCRICAO").AsString(), "COSTELA MINGA");
        user.Answer(mrYes);
        f->B_Sair->Click();
    });
    f->AlteraRegistro(MainTable);
    EXPECT_EQ(StoredDescription(1), "COSTELA MINGA");

    user.OnModal("F_ProdutoTeste", [this, f](TForm&) {
        f->SetActiveControl(f->DBEdt_Descricao);
        f->DBEdt_Descricao->selectAll();
        QTest::keyClicks(f->DBEdt_Descricao, "DESCARTADA");
        user.Answer(mrNo);
        f->B_Sair->Click();
    });
    f->AlteraRegistro(MainTable);
    // No falls back to the text saved by the first showing, not to the seeded "COSTELA".
    EXPECT_EQ(MainTable.FieldByName("DESCRICAO").AsString(), "COSTELA MINGA");
    EXPECT_FALSE(MainTable.UpdatesPending());
    // Escape and the two clicks on B_Sair asked once each; neither the saving nor the discarding
    // added a box.
    EXPECT_EQ(Boxes().size(), 3u);
    f->Free();
}

TEST_P(DetailGridModesTest, TheExitCheckOfTheFieldBeingTypedRunsOnceBeforeTheSaveAndStaysAttached)
{
    auto* f = Editor();
    int checks = 0;
    bool refuse = true;
    // The handler refers to the two locals by reference, so the editor is freed at the end of the
    // test while they still exist.
    f->DBEdt_Descricao->OnExit = [&](QObject*) {
        ++checks;
        if (refuse) {
            ShowError("Descrição recusada");
            Abort();
        }
    };
    user.OnModal("F_ProdutoTeste", [&, f](TForm&) {
        QTest::keyClicks(f->DBEdt_Codigo, "30");
        f->SetActiveControl(f->DBEdt_Descricao);
        QTest::keyClicks(f->DBEdt_Descricao, "FRALDINHA");
        f->B_Grava->Click();
        // The click saves while the description has the focus, so the check has to come from the
        // save itself. A count of 2 would mean that leaving the field had run it again.
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(f->ModalResult(), mrNone);
        // A refused check leaves the user in the field that was refused, with the handler still
        // attached for the next try.
        EXPECT_EQ(QApplication::focusWidget(), f->DBEdt_Descricao);
        EXPECT_TRUE(f->DBEdt_Descricao->OnExit != nullptr);
        refuse = false;
        f->B_Grava->Click();
        // The second save adds exactly one check, this time accepted.
        EXPECT_EQ(checks, 2);
    });
    f->NovoRegistro(MainTable);
    // Both tries worked on the same new row, so it keeps key 100, the first one handed out.
    EXPECT_EQ(StoredDescription(100), "FRALDINHA");
    EXPECT_TRUE(f->DBEdt_Descricao->OnExit != nullptr);
    f->Free();
}

TEST_P(DetailGridModesTest, TheDeleteQuestionSpeaksTheActiveLanguage)
{
    TsiLangDispatcher dispatcher;
    TsiLangDispatcher* previous = TsiLangDispatcher::Default();
    // Set before the editor is made, so that its captions come out in the chosen language along
    // with the question.
    TsiLangDispatcher::SetDefault(&dispatcher);
    dispatcher.SetActiveLanguage(2);
    auto* f = Editor();
    EXPECT_EQ(f->B_Sair->Caption(), "&Salir");
    user.Answer(mrNo);
    f->ExcluiRegistro(MainTable, true, mrNo);
    EXPECT_THAT(Boxes(), ElementsAre("Desea borrar el registro?"));
    f->Free();
    // The dispatcher is a local object; the previous default returns before it is destroyed, and
    // after the editor that used it is gone.
    TsiLangDispatcher::SetDefault(previous);
}

TEST_P(DetailGridModesTest, TitleClickSortsTheGridQueryByTheColumnWithTheBusyCursorRestored)
{
    auto* f = Editor();
    f->DBGrid1->Columns();   // automatic columns over the caller's fields
    TColumn& descricao = f->DBGrid1->AddColumn("DESCRICAO", "Descrição");
    f->CliqueTitulo(descricao);
    // The caller's statement stays as the first line. The two marker lines follow, and the sort is
    // placed after the second one with the field name in quotes.
    EXPECT_EQ(MainTable.SQL.Lines(),
              (std::vector<std::string>{"SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO FROM VORNU_VEN.PRODUTO",
                                        std::string(framework::MarcadorWhere), std::string(framework::MarcadorOrderBy),
                                        "ORDER BY \"DESCRICAO\""}));
    // Changing the statement needs a reopened query, and the caller gets it back open.
    EXPECT_TRUE(MainTable.Active());
    MainTable.First();
    EXPECT_EQ(MainTable.FieldByName("DESCRICAO").AsString(), "COSTELA");
    EXPECT_EQ(TScreen::Cursor(), TCursor::crDefault);
    f->Free();
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailGridModesTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
