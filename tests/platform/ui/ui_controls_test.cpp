// The other controls the forms use: the control grid, page controls, panels moved at run time, radio groups,
// combo boxes, grid column editors, and the desktop services behind the scripted user.
#include "DataFixture.h"

#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/DateEdit.h"
#include "platform/core/DateTime.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace vornu::test {
namespace {

using namespace vornu::ui;

// The form lives inside the life of the fixture's query: it is made after the base constructor has
// opened the query, and freed before the base destructor resets it, so data sources on the form
// never outlive their dataset.
class ControlsTest : public DataFixture {
protected:
    ControlsTest() { form = NewForm<TForm>(nullptr); }
    ~ControlsTest() override { form->Free(); }
    TForm* form;
};

TEST_F(ControlsTest, ControlGridPutsTheLivePanelOnTheCurrentRecord) {
    form->resize(400, 320);
    auto* ds = form->MakeObject<TDataSource>("DS_Criterio");
    ds->SetDataSet(query.get());
    auto* grid = form->Make<TDBCtrlGrid>(form, "DBCtrlGrid1");
    grid->setGeometry(0, 0, 400, 320);
    // The edits are children of the grid's panel, not of the form, so they travel with it from
    // slot to slot.
    auto* nome = form->Make<TDBEdit>(grid->Panel(), "DBEdit1");
    nome->setGeometry(4, 4, 150, 24);
    nome->SetDataSource(ds);
    nome->SetDataField("NOME");
    auto* forma = form->Make<TDBComboBox>(grid->Panel(), "DBComboBox1");
    forma->setGeometry(160, 4, 60, 24);
    forma->SetItems({"B", "L", "M"});
    forma->SetDataSource(ds);
    forma->SetDataField("FORMA");
    grid->SetDataSource(ds);
    form->Show();

    EXPECT_EQ(grid->RowCount(), 8);
    // The grid was never told a row count, so eight is its default. A contents area 320 pixels
    // high would give slots of 40 pixels.
    EXPECT_EQ(grid->PanelHeight(), grid->contentsRect().height() / 8);
    EXPECT_EQ(grid->CurrentSlot(), 0);
    EXPECT_EQ(nome->Text(), "Ana");
    query->Next();
    EXPECT_EQ(grid->CurrentSlot(), 1);
    // Slot 1 starts one panel height below the top of the contents, which shows that the real
    // panel moved and not just the slot number.
    EXPECT_EQ(grid->Panel()->y(), grid->contentsRect().top() + grid->PanelHeight());
    EXPECT_EQ(nome->Text(), "Bruno");
    // Slots count from 0 and RecNo from 1, so slot 2 is record 3, whose FORMA is 'M'.
    grid->ClickSlot(2);
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_EQ(forma->Text(), "M");
    grid->ClickSlot(6);   // no record there
    EXPECT_EQ(query->RecNo(), 3);
    query->Append();
    // The three stored records fill slots 0 to 2, so the appended one takes slot 3 and its edit is
    // blank.
    EXPECT_EQ(grid->CurrentSlot(), 3);
    EXPECT_EQ(nome->Text(), "");
    // Drops the pending record, so the picture below is taken with the dataset back in browse
    // state.
    query->Cancel();
    // The painted copies come from the records, not from the live controls.
    const QImage img = grid->grab().toImage();
    EXPECT_FALSE(img.isNull());
}

TEST_F(ControlsTest, PageControlTabsAndPanelsMovedToAnotherParent) {
    auto* pages = form->Make<TPageControl>(form, "pgFormaRecepcao");
    auto* tbRecepcao = form->Make<TTabSheet>(pages, "tbRecepcao", QString::fromUtf8("Componentes Recepção"));
    auto* tbDevolucao = form->Make<TTabSheet>(pages, "tbDevolucao", QString::fromUtf8("Componentes Devolução"));
    EXPECT_EQ(form->FindComponent("tbDevolucao"), tbDevolucao);
    EXPECT_EQ(pages->PageCount(), 2);
    int changes = 0;
    pages->OnChange = [&](QObject*) { ++changes; };
    pages->SetActivePage(tbDevolucao);   // from code: no change event
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(changes, 0);
    pages->setCurrentIndex(0);           // as a click on the tab
    EXPECT_EQ(changes, 1);
    tbDevolucao->SetTabVisible(false);
    EXPECT_FALSE(tbDevolucao->TabVisible());
    EXPECT_EQ(Caption(tbRecepcao), QString::fromUtf8("Componentes Recepção"));
    // The caption given to a sheet has to reach the tab that the page control draws, which is read
    // back through tabText.
    SetCaption(tbRecepcao, "Recepção");
    EXPECT_EQ(pages->tabText(0), QString::fromUtf8("Recepção"));

    auto* main = form->Make<TPanel>(form, "pnlPrincipal");
    main->Column();
    auto* pnlRecepcao = form->Make<TPanel>(tbRecepcao, "pnlRecepcao");
    // Only the parent widget changes. The lookup by name goes through the form as owner, so code
    // that finds the panel by name keeps working wherever it sits.
    MoveToParent(pnlRecepcao, main);
    EXPECT_EQ(pnlRecepcao->parentWidget(), main);
    EXPECT_EQ(form->FindComponent("pnlRecepcao"), pnlRecepcao);   // the owner does not change
    MoveToParent(pnlRecepcao, tbRecepcao);
    EXPECT_EQ(pnlRecepcao->parentWidget(), tbRecepcao);
}

TEST_F(ControlsTest, RadioGroupComboAndCheckBoxBehaveAsTheFormsExpect) {
    auto* rg = form->Make<TRadioGroup>(form, "rgFormaEntrada");
    rg->SetItems({"Leitor", "Balança", "Manual"});
    rg->SetColumns(3);
    int clicks = 0;
    rg->OnClick = [&](QObject*) { ++clicks; };
    EXPECT_EQ(rg->ItemIndex(), -1);
    // The count of clicks tells the two cases apart: moving from -1 to 1 raises one, setting 1
    // again raises none.
    rg->SetItemIndex(1);          // from code: the click handler runs, as on the original platform
    EXPECT_EQ(clicks, 1);
    rg->SetItemIndex(1);          // no change, no click
    EXPECT_EQ(clicks, 1);
    rg->Button(2)->click();       // the user
    EXPECT_EQ(rg->ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);
    rg->SetItemIndex(-1);
    EXPECT_EQ(rg->ItemIndex(), -1);

    auto* cmb = form->Make<TComboBox>(form, "ComboBox2");
    cmb->SetStyle(TComboBoxStyle::csDropDownList);
    // Sorting is set before the items arrive, and indexes refer to the sorted list: "IGUAL" is
    // given third but ends up at index 1.
    cmb->SetSorted(true);
    cmb->SetItems({"MENOR", "CONTENDO", "IGUAL"});
    EXPECT_THAT(cmb->Items(), ::testing::ElementsAre("CONTENDO", "IGUAL", "MENOR"));
    cmb->SetText("IGUAL");
    EXPECT_EQ(cmb->ItemIndex(), 1);

    auto* chk = form->Make<TCheckBox>(form, "CbAbertos");
    int chkClicks = 0;
    chk->OnClick = [&](QObject*) { ++chkClicks; };
    chk->SetChecked(true);   // a change from code runs the click handler, as the original's does
    EXPECT_EQ(chkClicks, 1);

    auto* edt = form->Make<TDBEdit>(form, "DBEdt_Placa");
    auto* ds = form->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    edt->SetDataSource(ds);
    edt->SetDataField("NOME");
    edt->SetCharCase(TEditCharCase::ecUpperCase);
    form->Show();
    edt->setFocus();
    // With the old name selected, the typed text replaces it, so the field becomes "ABC1" and not
    // a mix with "Ana".
    edt->selectAll();
    QTest::keyClicks(edt, "abc1");
    // Taking the focus away makes the edit write its field, as leaving it for another control
    // would.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "ABC1");
    // Returns the record to browse state, so the check below can show that a key typed in the
    // read-only edit does not start an edit.
    query->Cancel();
    edt->SetReadOnly(true);
    edt->setFocus();
    // The counter belongs to the application and is not reset here, so the test compares against
    // its value before the key.
    const int beeps = Application().BeepCount();
    QTest::keyClicks(edt, "x");
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_EQ(Application().BeepCount(), beeps + 1);
    int edtClicks = 0;
    edt->OnClick = [&](QObject*) { ++edtClicks; };
    QTest::mouseClick(edt, Qt::LeftButton);
    EXPECT_EQ(edtClicks, 1);
    EXPECT_TRUE(CanFocus(edt));
    edt->setEnabled(false);
    EXPECT_FALSE(CanFocus(edt));
    edt->setEnabled(true);
    edt->SetColor(QColor(Qt::yellow));
    EXPECT_EQ(edt->Color(), QColor(Qt::yellow));
}

TEST_F(ControlsTest, GridColumnEditorsComboAndButtonEdit) {
    form->resize(500, 200);
    auto* l = new QVBoxLayout(form);
    auto* ds = form->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* grid = form->Make<TGrid>(form, "GrdRastreabilidade");
    l->addWidget(grid);
    auto* view = form->Make<TGridTableView>(grid, "ViewRastreabilidade");
    grid->SetView(view);
    auto* colNome = view->CreateColumn("NOME", "Produto", 150);
    // Gives the column's cell editor a button beside its text; the click is reported through the
    // column's OnButtonClick, with the column itself as sender.
    colNome->SetButtonEdit();
    auto* colForma = view->CreateColumn("FORMA", "Sexo", 60);
    colForma->SetComboBox({"B", "L", "M"});
    view->SetDataSource(ds);
    form->Show();
    int buttons = 0;
    colNome->OnButtonClick = [&](QObject* s) {
        EXPECT_EQ(s, colNome);
        ++buttons;
    };
    view->setFocus();
    // Model rows count from 0, so row 1 is Bruno, record 2. The editor opened next works on that
    // record.
    view->setCurrentIndex(view->model()->index(1, colNome->Index()));
    view->edit(view->currentIndex());
    auto* button = view->findChild<QToolButton*>();
    // An ASSERT and not an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(buttons, 1);
    auto* editor = view->findChild<QLineEdit*>("edit");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Bruno");
    // Keys typed in a cell editor reach the grid's key-down handler first.
    std::vector<int> keys;
    view->OnKeyDown = [&](QObject* s, int& k, Qt::KeyboardModifiers) {
        EXPECT_EQ(s, view);
        keys.push_back(k);
        // Setting the key to 0 marks it as handled.
        if (k == Qt::Key_F3) k = 0;
    };
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_F3});
    // Removed before more keys are sent, so that the Return below goes to the editor without being
    // recorded in keys.
    view->OnKeyDown = nullptr;
    editor->setText("Bruna");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the view commits the editor through a queued call
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Bruna");
    // Committing a text cell writes the field but leaves the record in edit state, so the test
    // posts it before moving to another row.
    EXPECT_EQ(query->State(), db::dsEdit);
    query->Post();

    // A column that takes no focus is stepped over.
    auto* colId = view->CreateColumn("ID", "Origem", 40);
    // The view may still be asked to make this column current, as on the next line; it must then
    // choose another one.
    colId->SetFocusing(false);
    view->setCurrentIndex(view->model()->index(0, colId->Index()));
    EXPECT_NE(view->currentIndex().column(), colId->Index());
    colId->SetVisible(false);

    // Row 0 is Ana, whose FORMA is 'L'. Choosing index 2 of B, L, M has to change it to 'M', and
    // RecNo must be back at 1.
    view->setCurrentIndex(view->model()->index(0, colForma->Index()));
    view->edit(view->currentIndex());
    auto* combo = view->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    // As with the text editor, the commit is queued, so the field holds the new value only after
    // the events have run.
    QApplication::processEvents();
    EXPECT_EQ(query->FieldByName("FORMA").AsString(), "M");
    EXPECT_EQ(query->RecNo(), 1);
}

TEST_F(ControlsTest, DateAndTimeEditsReadTheirText) {
    auto* data = form->Make<TDateEdit>(form, "EdtDataInicio");
    auto* hora = form->Make<TTimeEdit>(form, "EdtHora");
    EXPECT_FALSE(data->Date().has_value());
    // A leap day: 2024 has a 29 February, so the date is accepted and shown as day, month, year.
    data->SetDate(DateTime::EncodeDate(2024, 2, 29));
    EXPECT_EQ(data->Text(), "29/02/2024");
    // Well formed, but February has no 31st. The edit keeps the text, and Date gives no value
    // instead of rolling over into March.
    data->SetText("31/02/2024");
    EXPECT_FALSE(data->Date().has_value());
    data->SetText("01/03/2024");
    ASSERT_TRUE(data->Date().has_value());
    EXPECT_EQ(*data->Date(), DateTime::EncodeDate(2024, 3, 1));
    // The text shows hours and minutes only; with the seconds at 0, reading the time back gives
    // the same value.
    hora->SetTime(DateTime::EncodeTime(13, 45, 0));
    EXPECT_EQ(hora->Text(), "13:45");
    EXPECT_EQ(*hora->Time(), DateTime::EncodeTime(13, 45, 0));
    hora->SetText("25:00");
    EXPECT_FALSE(hora->Time().has_value());
}

TEST_F(ControlsTest, DBMemoWritesOnExitAndDBTextShowsTheField) {
    auto* ds = form->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* memo = form->Make<TDBMemo>(form, "DBEdt_Observacoes");
    memo->SetDataSource(ds);
    memo->SetDataField("NOME");
    auto* text = form->Make<TDBText>(form, "DBText1");
    text->SetDataSource(ds);
    text->SetDataField("PESO");
    // The leading comma asks for thousands grouping and the three zeros for fixed decimals. With
    // the default separators that the fixture restores, 1200.25 reads "1.200,250".
    query->FieldByName("PESO").SetDisplayFormat(",0.000");
    auto* other = form->Make<TEdit>(form, "Edit1");
    form->Show();
    EXPECT_EQ(memo->Text(), "Ana");
    query->Next();
    query->Next();
    EXPECT_EQ(text->text(), "1.200,250");
    memo->setFocus();
    // Puts the caret after the last character, so the new line is added to "Célia" and does not
    // split it.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);   // a line break, and the record goes into edit
    QTest::keyClicks(memo, "linha 2");
    EXPECT_EQ(query->State(), db::dsEdit);
    // Until the focus moves, the typed text is only in the memo; leaving it writes the field, with
    // the line break stored as a single newline.
    other->setFocus();
    EXPECT_EQ(query->FieldByName("NOME").AsString(), QString::fromUtf8("Célia\nlinha 2").toStdString());
}

TEST_F(ControlsTest, DesktopServicesAskTheScriptedUser) {
    TOpenDialog open;
    open.Title = "Importar planilha";
    // The answer is given before Execute runs, because the dialog takes it from the scripted user
    // and does not wait for a real one.
    user.ChooseFileNext("/dados/rastreabilidade.xlsx");
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/dados/rastreabilidade.xlsx");
    user.ChooseFileNext("");
    EXPECT_FALSE(open.Execute());

    TPrintDialog print;
    user.ChoosePrinterNext("Zebra");
    EXPECT_TRUE(print.Execute());
    EXPECT_EQ(print.PrinterName, "Zebra");

    TClipboard::SetAsText(QString::fromUtf8("****** Mensagem Exibida ******"));
    EXPECT_EQ(TClipboard::AsText(), QString::fromUtf8("****** Mensagem Exibida ******"));

    const int beeps = Application().BeepCount();
    Beep();
    EXPECT_EQ(Application().BeepCount(), beeps + 1);
}

} // namespace
} // namespace vornu::test
