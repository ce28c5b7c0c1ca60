// The base dialog: Enter in an edit, a memo and a grid; Esc with a close handler that refuses; the name of
// the form shown last.
#include "FormsDbFixture.h"

#include "framework/NomeFormAtual.h"
#include "framework/Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace vornu::framework {
namespace {

using namespace vornu::ui;

// Tests the base dialog's keyboard, closing and naming rules through a small form with an edit, a
// memo and a grid. The grid reads the fixture's query, which SetUp fills with two products and
// opens before a test runs. Tests create the form with NewForm, show it and release it with Free.
// The form only borrows the query, so Free has to come while the fixture still lives.
class TF_Dialogo : public TF_Single_Form5 {
public:
    explicit TF_Dialogo(QObject* owner, db::TQuery* query) : TF_Single_Form5(owner)
    {
        // This name is what OnModal looks for and what NomeFormAtual shows once the form is
        // visible.
        setObjectName("F_Dialogo");
        SetCaption("Dialogo");
        Edit1 = Make<TEdit>(this, "Edit1");
        Corpo->addWidget(Edit1);
        Memo1 = Make<TMemo>(this, "Memo1");
        Corpo->addWidget(Memo1);
        DS = MakeObject<TDataSource>("DS");
        DS->SetDataSet(query);
        DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
        DBGrid1->SetDataSource(DS);
        Corpo->addWidget(DBGrid1);
        // Reads refuse at the moment of closing, so a test can change the answer while the dialog
        // is open. caNone cancels the close; otherwise the action stays as the base form passed
        // it.
        OnClose = [this](QObject*, TCloseAction& action) {
            if (refuse) action = TCloseAction::caNone;
        };
        // Gives the edit the focus on show, which the Enter test relies on for its first key.
        SetActiveControl(Edit1);
    }
    TEdit* Edit1;
    TMemo* Memo1;
    TDataSource* DS;
    TDBGrid* DBGrid1;
    bool refuse = false;
};

class SingleFormTest : public test::FormsDbFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because fx and the database have to be ready before rows
        // are added.
        FormsDbFixture::SetUp();
        fx.Produto({.sequencialProduto = 1, .codigoProduto = "10", .descricao = "COSTELA"})
            .Produto({.sequencialProduto = 2, .codigoProduto = "20", .descricao = "PICANHA"});
        query.SQL.SetText("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO FROM VORNU_VEN.PRODUTO ORDER BY 1");
        query.Open();
    }
    db::TQuery query{"Q_Produto"};
};

TEST_P(SingleFormTest, TheTemplateGivesTheToolBarTheExitButtonAndTheEscItem)
{
    auto* f = NewForm<TF_Single_Form5>(nullptr);
    EXPECT_EQ(f->Caption(), QString::fromUtf8("<Inserir um Título>"));
    for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Bevel_Panel", "Panel_Separator_1",
                             "B_Sair", "PopupMenu3", "Sair1"})
        EXPECT_NE(f->FindComponent(name), nullptr) << name;
    EXPECT_EQ(f->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(f->B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(f->Sair1->GetShortCut(), ShortCut("Esc"));
    // With KeyPreview on, the form sees a key before the focused control does, so Enter and Esc
    // can be handled in one place.
    EXPECT_TRUE(f->KeyPreview);
    EXPECT_EQ(f->PopupMenu, f->PopupMenu3);
    f->Free();
}

TEST_P(SingleFormTest, EnterMovesOnFromAnEditBreaksALineInAMemoAndWrapsTheGridColumns)
{
    auto* f = NewForm<TF_Dialogo>(nullptr, &query);
    f->Show();
    // Stops here if the edit has no focus, since the checks on where Enter leads would mean
    // nothing then.
    ASSERT_EQ(QApplication::focusWidget(), f->Edit1);
    QTest::keyClicks(f->Edit1, "abc");
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    EXPECT_EQ(f->Edit1->Text(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), f->Memo1);

    QTest::keyClicks(f->Memo1, "a");
    QTest::keyClick(f->Memo1, Qt::Key_Return);
    // The memo keeps Enter for itself: the "b" lands on a second line and the focus stays.
    QTest::keyClicks(f->Memo1, "b");
    EXPECT_EQ(f->Memo1->Text(), "a\nb");
    EXPECT_EQ(QApplication::focusWidget(), f->Memo1);

    f->SetActiveControl(f->DBGrid1);
    // Uses the last row on purpose. Enter goes from column 1 to 2 and then back to 0, and RecNo
    // must still be 2, so the wrap changes the column but not the record.
    query.SetRecNo(2);
    f->DBGrid1->SetSelectedIndex(1);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);   // from the last column to the first, same row
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);
    f->Free();
}

// Esc and B_Sair both go through OnClose. While it refuses, ModalResult stays mrNone and the
// dialog remains visible. Once refuse is off, the same key ends ShowModal with mrCancel.
TEST_P(SingleFormTest, EscClosesUnlessTheCloseHandlerRefuses)
{
    auto* f = NewForm<TF_Dialogo>(nullptr, &query);
    f->refuse = true;
    user.OnModal("F_Dialogo", [](TForm& form) {
        auto& d = static_cast<TF_Dialogo&>(form);
        QTest::keyClick(d.Memo1, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.B_Sair->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);
        // Without this the dialog could not be left, and ShowModal would not return.
        d.refuse = false;
        QTest::keyClick(d.Edit1, Qt::Key_Escape);
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    f->Free();
}

// NomeFormAtual holds one name for the whole program. Showing a form overwrites it, and destroying
// a form clears it without checking whose name it holds. A caller therefore cannot count on the
// name of a form that is still open once another one has been destroyed.
TEST_P(SingleFormTest, ShowingNamesTheFormAndDestroyingEmptiesTheName)
{
    auto* primeiro = NewForm<TF_Dialogo>(nullptr, &query);
    primeiro->Show();
    EXPECT_EQ(NomeFormAtual, "F_Dialogo");
    auto* segundo = NewForm<TF_Single_Form5>(nullptr);
    segundo->Show();
    EXPECT_EQ(NomeFormAtual, "F_Single_Form5");
    // The first one's destruction empties the name, although another form set it since.
    primeiro->Close();
    primeiro->Free();
    EXPECT_EQ(NomeFormAtual, "");
    segundo->Free();
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleFormTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
