// The example form of the page on writing forms, driven as the page shows.
#include "DataFixture.h"
#include "ExemploDialogo.h"

#include <QApplication>
#include <QTest>

namespace vornu::test {
namespace {

// Opens one dialog twice, modally, over the fixture's data set. In the first show a scripted user
// empties the name, is refused, types a valid one and gets mrOk; in the second, Esc gives
// mrCancel. The accepted name is then read back from the NOME field, which shows that the edit
// wrote through the data source.
class ExampleFormTest : public DataFixture {};

TEST_F(ExampleFormTest, TheScriptedUserFillsTheDialogAndItsCheckKeepsTheFocus) {
    auto* owner = NewForm<TForm>(nullptr);
    auto* DS_Pessoa = owner->MakeObject<TDataSource>("DS_Pessoa");
    DS_Pessoa->SetDataSet(query.get());
    auto* dlg = NewForm<TF_ExemploDialogo>(owner, DS_Pessoa);
    // Queued before ShowModal, which runs it while the dialog is open.
    user.OnModal("F_ExemploDialogo", [](TForm& f) {
        auto& d = static_cast<TF_ExemploDialogo&>(f);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdt_Nome);
        d.DBEdt_Nome->selectAll();
        QTest::keyClick(d.DBEdt_Nome, Qt::Key_Delete);
        d.B_OK->Click();   // the exit check refuses the empty name
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdt_Nome);
        QTest::keyClicks(d.DBEdt_Nome, "Ana Clara");
        d.B_OK->Click();
    });
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Ana Clara");
    // The refused click logged this one message and the accepted click added none. The assertion
    // stops the test before an empty log is indexed.
    ASSERT_EQ(Messages().Log().size(), 1u);
    EXPECT_EQ(Messages().Log()[0].text, QString::fromUtf8("O campo Nome é obrigatório. Por favor, verifique!"));

    user.OnModal([](TForm& f) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); (void)f; });
    EXPECT_EQ(dlg->ShowModal(), mrCancel);
    // The owner takes the data source and the dialog with it.
    owner->Free();
}

} // namespace
} // namespace vornu::test
