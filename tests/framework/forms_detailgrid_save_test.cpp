// The record editor's saves and deletes through the caller's query: what reaches the server, what the
// transaction does, and what the user sees.
#include "DetailGridFixture.h"

#include <QApplication>
#include <QTest>

namespace vornu::test {
namespace {

using namespace vornu::ui;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class DetailGridSaveTest : public DetailGridFixture {};

// Follows a new row from the keyboard to the table: the edits fill it, the save posts it to the
// cache, applies it through InsertSQL and commits.
TEST_P(DetailGridSaveTest, ANewRecordTypedAndSavedIsInsertedAndCommitted)
{
    auto* f = Editor();
    user.OnModal("F_ProdutoTeste", [](TForm& form) {
        auto& d = static_cast<TF_ProdutoTeste&>(form);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdt_Codigo);
        QTest::keyClicks(d.DBEdt_Codigo, "30");
        QTest::keyClick(d.DBEdt_Codigo, Qt::Key_Return);
        QTest::keyClicks(d.DBEdt_Descricao, "FRALDINHA");
        d.B_Grava->Click();   // the description is still being typed: the save writes it first
    });
    f->NovoRegistro(MainTable);
    // The save closed the form by itself, as no close button was pressed.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(StoredDescription(100), "FRALDINHA");
    // No transaction, pending update or open edit may remain, or the caller's next action would
    // start from a half-finished state.
    EXPECT_FALSE(database.InTransaction());
    EXPECT_FALSE(MainTable.UpdatesPending());
    EXPECT_EQ(MainTable.State(), db::dsBrowse);
    EXPECT_THAT(Sent(), Contains(HasSubstr("INSERT INTO VORNU_VEN.PRODUTO")));
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
    f->Free();
}

// The description is left empty, so the check before post stops the save before anything is sent
// to the server.
TEST_P(DetailGridSaveTest, ACheckThatAbortsKeepsTheFormOpenAndTheRowEditableWithNoTransactionLeft)
{
    auto* f = Editor();
    user.OnModal("F_ProdutoTeste", [this](TForm& form) {
        auto& d = static_cast<TF_ProdutoTeste&>(form);
        QTest::keyClicks(d.DBEdt_Codigo, "30");
        d.B_Grava->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);
        // Still dsInsert, because the post itself was refused; the user can fill in the missing
        // text and save again.
        EXPECT_EQ(MainTable.State(), db::dsInsert);
        EXPECT_FALSE(database.InTransaction());
        // Closing now asks; No discards the row.
        user.Answer(mrNo);
        d.B_Sair->Click();
    });
    f->NovoRegistro(MainTable);
    // The order matters: the check's box comes from the save, the question from the closing after
    // it.
    EXPECT_THAT(Boxes(), ElementsAre(QString::fromUtf8("Informe a descrição!"),
                                     QStringLiteral("Dados alterados. Deseja gravar o registro?")));
    // The abort is silent: it ends the save without a message in the exception handler.
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(MainTable.RecordCount(), 2);
    EXPECT_THAT(Sent(), Not(Contains(HasSubstr("INSERT INTO"))));
    f->Free();
}

// Here the post to the cache succeeds and the server refuses the row on apply, so the failure
// comes one step later than with an aborting check.
TEST_P(DetailGridSaveTest, AServerErrorOnApplyRollsBackReachesTheErrorDialogAndKeepsTheChangePending)
{
    auto* f = Editor();
    nextId = 1;   // the key of a stored product: the server refuses the insert
    user.OnModal("F_ProdutoTeste", [this](TForm& form) {
        auto& d = static_cast<TF_ProdutoTeste&>(form);
        QTest::keyClicks(d.DBEdt_Codigo, "30");
        QTest::keyClicks(d.DBEdt_Descricao, "FRALDINHA");
        d.B_Grava->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_FALSE(database.InTransaction());
        EXPECT_TRUE(MainTable.UpdatesPending());
        // The row was posted, so it is opened again in dsEdit and not in dsInsert, with its change
        // still pending for another try.
        EXPECT_EQ(MainTable.State(), db::dsEdit);
        user.Answer(mrNo);
        d.B_Sair->Click();
    });
    f->NovoRegistro(MainTable);
    // The click passes the server's error to the application's handler, which collects it once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("ORA-00001"));   // the unique key's error, as Oracle numbers it
    // No removes the pending insert from the cache, so a later apply cannot send the refused row
    // again.
    EXPECT_FALSE(MainTable.UpdatesPending());
    EXPECT_EQ(Stored(), 2);
    f->Free();
}

// Grava is called directly, without showing the form, to check that it works within a transaction
// that is already open and ends it.
TEST_P(DetailGridSaveTest, GravaCommitsATransactionTheCallerOpenedAndRunsTheCommitHookInsideIt)
{
    auto* f = Editor();
    std::vector<std::pair<bool, bool>> hook;   // (delete, in transaction)
    f->OnCommit = [&](bool exclusao) { hook.emplace_back(exclusao, database.InTransaction()); };
    database.StartTransaction();
    MainTable.Edit();
    MainTable.FieldByName("DESCRICAO").SetAsString("COSTELA MINGA");
    // The calls that show the form receive the query as an argument; a direct call to Grava needs
    // it set beforehand.
    f->MainTable = &MainTable;
    f->Grava();
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(StoredDescription(1), "COSTELA MINGA");
    // False marks a save, and the second value shows that the hook ran before the commit closed
    // the transaction.
    EXPECT_THAT(hook, ElementsAre(std::pair{false, true}));

    MainTable.First();
    f->ExcluiRegistro(MainTable, false, mrYes);
    // The caller opened no transaction this time, so the one the hook sees was started by the
    // delete.
    EXPECT_THAT(hook, ElementsAre(std::pair{false, true}, std::pair{true, true}));
    f->Free();
}

TEST_P(DetailGridSaveTest, DeleteAsksUnlessTheCallerAnsweredAndDoesNothingWithoutYes)
{
    auto* f = Editor();
    MainTable.First();
    // With false as second argument nobody is asked and the third argument counts as the answer;
    // anything here but mrYes leaves the row alone.
    f->ExcluiRegistro(MainTable, false, mrNo);
    f->ExcluiRegistro(MainTable, false, mrCancel);
    EXPECT_EQ(Stored(), 2);
    EXPECT_THAT(Boxes(), IsEmpty());

    user.Answer(mrNo);
    f->ExcluiRegistro(MainTable, true, mrYes);   // the answer replaces the caller's result
    EXPECT_EQ(Stored(), 2);

    user.Answer(mrYes);
    // The question's Yes wins over the mrNo passed in, which takes the table from two rows to one.
    f->ExcluiRegistro(MainTable, true, mrNo);
    EXPECT_EQ(Stored(), 1);
    EXPECT_THAT(Boxes(), ElementsAre("Deseja excluir registro?", "Deseja excluir registro?"));

    f->ExcluiRegistro(MainTable, false, mrYes);
    EXPECT_EQ(Stored(), 0);
    // Still the two questions from before, as the last delete was already answered by its caller.
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_FALSE(MainTable.UpdatesPending());
    EXPECT_FALSE(database.InTransaction());
    f->Free();
}

TEST_P(DetailGridSaveTest, AFailedDeleteRollsBackDiscardsThePendingChangesAndRaises)
{
    auto* f = Editor();
    // A table that does not exist makes the delete fail on the server, after the row has already
    // left the query's cache.
    update.DeleteSQL.SetText("DELETE FROM VORNU_VEN.PRODUTO_AUSENTE WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    MainTable.First();
    // No button click lies between the call and the test, so the exception reaches the caller
    // directly instead of the application's handler.
    EXPECT_THROW(f->ExcluiRegistro(MainTable, false, mrYes), std::exception);
    EXPECT_FALSE(database.InTransaction());
    EXPECT_FALSE(MainTable.UpdatesPending());
    // The row is back in the query as well as in the table, so the caller's list still matches
    // what is stored.
    EXPECT_EQ(MainTable.RecordCount(), 2);
    EXPECT_EQ(Stored(), 2);
    f->Free();
}

TEST_P(DetailGridSaveTest, RightsDenyInsertUpdateAndDeleteAsTheSessionSays)
{
    fx.UserRights({.noInsert = 1, .noDelete = 1});
    auto* f = Editor();
    f->NovoRegistro(MainTable);   // nothing is shown: the scripted user would report a modal form
    EXPECT_EQ(MainTable.State(), db::dsBrowse);
    EXPECT_EQ(MainTable.RecordCount(), 2);
    // The call asks for the question and passes mrYes, yet no box appears: the missing right ends
    // the delete before the user is asked.
    f->ExcluiRegistro(MainTable, true, mrYes);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(Stored(), 2);
    EXPECT_THAT(Sent(), Contains(HasSubstr("NVL(vornu.pkg_vornu.get_NO_INSERT,0) NO_INSERT")));

    // Updating is still allowed, so the form opens with saving enabled and just the ways to a new
    // record switched off.
    user.OnModal("F_ProdutoTeste", [](TForm& form) {
        auto& d = static_cast<TF_ProdutoTeste&>(form);
        EXPECT_FALSE(d.B_Novo->Enabled());
        EXPECT_FALSE(d.Novo1->Enabled());
        EXPECT_TRUE(d.B_Grava->Enabled());
        d.B_Sair->Click();
    });
    f->AlteraRegistro(MainTable);
    EXPECT_TRUE(f->NO_Insert);
    EXPECT_FALSE(f->NO_Update);
    EXPECT_TRUE(f->NO_Delete);
    f->Free();
}

// B_Novo saves the current row and appends another in the same showing. The show counter tells
// whether the new row went through FormShow again.
TEST_P(DetailGridSaveTest, NewSavesAppendsAndPreparesTheNewRowAgainButNotAfterAFailedCheck)
{
    auto* f = Editor();
    int shows = 0;
    f->OnShow = [f, &shows](QObject* s) {
        ++shows;
        f->FormShow(s);
    };
    user.OnModal("F_ProdutoTeste", [this, &shows](TForm& form) {
        auto& d = static_cast<TF_ProdutoTeste&>(form);
        EXPECT_EQ(shows, 1);
        QTest::keyClicks(d.DBEdt_Codigo, "30");
        d.B_Novo->Click();   // no description: the check refuses, nothing is appended
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(MainTable.RecordCount(), 2);
        QTest::keyClicks(d.DBEdt_Descricao, "FRALDINHA");
        d.B_Novo->Click();
        // The second count comes from B_Novo calling the show handler for the appended row; the
        // form was not closed in between.
        EXPECT_EQ(shows, 2);
        EXPECT_EQ(MainTable.State(), db::dsInsert);
        // The saved row took 100, so the appended one gets 101.
        EXPECT_EQ(MainTable.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), 101);
        user.Answer(mrNo);   // the new row holds its defaults: closing asks, No drops it
        d.B_Sair->Click();
    });
    f->NovoRegistro(MainTable);
    // The two seeded products and the saved one; the row with key 101 was dropped on closing.
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(StoredDescription(100), "FRALDINHA");
    EXPECT_EQ(MainTable.State(), db::dsBrowse);
    // The refused save and the closing each gave one box; the successful save through B_Novo asked
    // nothing.
    EXPECT_THAT(Boxes(), ElementsAre(QString::fromUtf8("Informe a descrição!"),
                                     QStringLiteral("Dados alterados. Deseja gravar o registro?")));
    f->Free();
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailGridSaveTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
