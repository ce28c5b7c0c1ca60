// Data-aware controls and grids over a query, driven headless.
#include "DataFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/KeyboardHabits.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace vornu::test {
namespace {

using namespace vornu::ui;

// The form most of the keyboard tests use: three edits and a grid on one data source, so they all
// show the same current record. The order in which the edits are made matters to the tests, as
// Enter in DBEdt_Nome must land in DBEdt_Peso.
class TF_Pessoa : public TForm {
public:
    TF_Pessoa(QObject* owner, db::TQuery* q) : TForm(owner) {
        setObjectName("F_Pessoa");
        KeyPreview = true;
        resize(640, 420);
        auto* l = new QVBoxLayout(this);
        DS_Pessoa = MakeObject<TDataSource>("DS_Pessoa");
        DS_Pessoa->SetDataSet(q);
        DBEdt_Nome = Make<TDBEdit>(this, "DBEdt_Nome");
        DBEdt_Nome->SetDataSource(DS_Pessoa);
        DBEdt_Nome->SetDataField("NOME");
        l->addWidget(DBEdt_Nome);
        DBEdt_Peso = Make<TDBEdit>(this, "DBEdt_Peso");
        DBEdt_Peso->SetDataSource(DS_Pessoa);
        DBEdt_Peso->SetDataField("PESO");
        l->addWidget(DBEdt_Peso);
        DBEdt_Cpf = Make<TDBEdit>(this, "DBEdt_Cpf");
        DBEdt_Cpf->SetDataSource(DS_Pessoa);
        DBEdt_Cpf->SetDataField("CPF");
        l->addWidget(DBEdt_Cpf);
        DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
        DBGrid1->SetDataSource(DS_Pessoa);
        DBGrid1->AddColumn("ID", "Código", 60);
        DBGrid1->AddColumn("NOME", "Nome", 160);
        DBGrid1->AddColumn("PESO", "Peso", 90);
        l->addWidget(DBGrid1);
        // Works together with KeyPreview: the form gets the key first and turns Enter in an edit
        // into a move to the next control, which in turn makes the edit write its field.
        OnKeyPress = [this](QObject*, char16_t& k) { EnterMovesFocus(*this, k, TEnterInMemo::LineBreak); };
    }
    TDataSource* DS_Pessoa;
    TDBEdit* DBEdt_Nome;
    TDBEdit* DBEdt_Peso;
    TDBEdit* DBEdt_Cpf;
    TDBGrid* DBGrid1;
};

class DataControlsTest : public DataFixture {
protected:
    // The form has no owner object, and tests that call this do not free it; the fixture's
    // destructor does so through FreeOwnedForms, before it resets the query.
    TF_Pessoa* Show() {
        auto* f = NewForm<TF_Pessoa>(nullptr, query.get());
        f->Show();
        return f;
    }
};

TEST_F(DataControlsTest, TypingEditsTheRecordAndLeavingTheEditWritesTheField) {
    auto* f = Show();
    EXPECT_EQ(f->DBEdt_Nome->Text(), "Ana");
    f->DBEdt_Nome->setFocus();
    int exits = 0;
    QString seenAtExit;
    // Reads the field from inside the exit handler, which shows the order of the two steps: the
    // field is written first, then the handler runs.
    f->DBEdt_Nome->OnExit = [&](QObject*) {
        ++exits;
        seenAtExit = QString::fromStdString(query->FieldByName("NOME").AsString());
    };
    // Moves the caret to the end, so that " Maria" is added to "Ana" and does not replace it.
    QTest::keyClick(f->DBEdt_Nome, Qt::Key_End);
    QTest::keyClicks(f->DBEdt_Nome, " Maria");
    EXPECT_EQ(query->State(), db::dsEdit);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Ana");   // not yet written
    QTest::keyClick(f->DBEdt_Nome, Qt::Key_Return);           // Enter moves on: the field is written
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdt_Peso);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Ana Maria");
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(seenAtExit, "Ana Maria");   // the exit handler sees the written field
    // Post only moves the edit into the query's cache. ApplyUpdates runs the UPDATE for ID 1 and
    // CommitUpdates clears the cache, after which the row read by the separate session must hold
    // the new name.
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
    EXPECT_EQ(StoredName(1), "Ana Maria");
}

TEST_F(DataControlsTest, ClearingTheActiveControlWritesAndAFailedWriteKeepsTheFocus) {
    auto* f = Show();
    std::vector<std::string> errors;
    // Collects what the application would otherwise report for itself, so the test can count
    // errors raised while focus events are handled, where they cannot be caught around setFocus.
    Application().OnException = [&](QObject*, const std::exception& e) { errors.push_back(e.what()); };
    f->DBEdt_Peso->setFocus();
    // Selects the whole weight, so the letters replace it and the text is not a number at all.
    QTest::keyClick(f->DBEdt_Peso, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->DBEdt_Peso, "abc");
    f->DBEdt_Nome->setFocus();
    EXPECT_EQ(errors.size(), 1u);   // "abc" is no number: the error goes to the handler
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdt_Peso);
    QTest::keyClick(f->DBEdt_Peso, Qt::Key_A, Qt::ControlModifier);
    // The comma is the decimal separator of the default settings, so this text is read as 72.5.
    QTest::keyClicks(f->DBEdt_Peso, "72,5");
    // No control takes the focus here, yet the pending text is still written, and afterwards no
    // widget has the focus.
    f->SetActiveControl(nullptr);
    EXPECT_DOUBLE_EQ(query->FieldByName("PESO").AsFloat(), 72.5);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    // An exit handler that raises keeps the focus; the field was written before it ran.
    f->DBEdt_Nome->OnExit = [](QObject*) { throw GeneralError("Nome inválido"); };
    f->DBEdt_Nome->setFocus();
    QTest::keyClicks(f->DBEdt_Nome, "x");
    // The move is tried and undone: the handler raises, the application's handler receives the
    // second error, and the focus is back in the name edit.
    f->DBEdt_Peso->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdt_Nome);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Anax");

    // A closed dataset takes no typing.
    f->DBEdt_Nome->OnExit = nullptr;
    // The name edit above is still pending in the record; it is dropped so that the dataset closes
    // from browse state.
    query->Cancel();
    query->Close();
    // With no open record behind it the edit shows nothing, and keys typed into it must leave it
    // that way.
    EXPECT_EQ(f->DBEdt_Nome->Text(), "");
    QTest::keyClicks(f->DBEdt_Nome, "abc");
    EXPECT_EQ(f->DBEdt_Nome->Text(), "");
}

TEST_F(DataControlsTest, EditMaskShowsTheFieldAndStoresItsDigits) {
    // The mask has three parts: the pattern, a flag that says whether literals are stored, and the
    // blank character. With flag 0 the field keeps only the digits, so 12345678901 is shown as
    // 123.456.789-01.
    query->FieldByName("CPF").SetEditMask("999.999.999-99;0;_");
    EXPECT_EQ(query->FieldByName("CPF").DisplayText(), "123.456.789-01");
    auto* f = Show();
    EXPECT_EQ(f->DBEdt_Cpf->Text(), "123.456.789-01");
    EXPECT_EQ(StoredMaskValue("999.999.999-99;0;_", "987.654.321-00"), "98765432100");
    // The flag is 1 here, so the slash is kept in the stored value, unlike the dots and dash of
    // the mask before.
    EXPECT_EQ(StoredMaskValue("99/99;1;_", "12/34"), "12/34");
    // The digit letters swap between the two notations: in the field's mask 9 is an optional
    // digit, which Qt writes as 0. Copying the 9 unchanged would make each digit required.
    EXPECT_EQ(QtInputMask("999.999.999-99;0;_"), "000.000.000-00;_");
    // Entered by code, the masked edit takes what is typed from its first position.
    f->DBEdt_Cpf->setFocus();
    QTest::keyClicks(f->DBEdt_Cpf, "98765432100");
    f->DBEdt_Nome->setFocus();
    EXPECT_EQ(query->FieldByName("CPF").AsString(), "98765432100");
}

// Check box, radio group and combo box write their field when a choice is made, without waiting to
// lose the focus as a text edit does. They also follow the record back on Cancel and Next.
TEST_F(DataControlsTest, ChoosingControlsWriteAtOnce) {
    auto* f = NewForm<TForm>(nullptr);
    auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* ativo = f->Make<TDBCheckBox>(f, "DBCkBAtivo", "Ativo");
    ativo->SetDataSource(ds);
    ativo->SetDataField("ATIVO");
    auto* forma = f->Make<TDBRadioGroup>(f, "rgFormaEntrada");
    forma->SetItems({"Leitor", "Balança", "Manual"});
    // Values runs parallel to the items: entry i is what the field stores when item i is chosen.
    // Ana's 'L' therefore selects index 0, "Leitor".
    forma->Values = QStringList{"L", "B", "M"};
    forma->SetColumns(3);
    forma->SetDataSource(ds);
    forma->SetDataField("FORMA");
    auto* nome = f->Make<TDBComboBox>(f, "DBComboBox1");
    nome->SetItems({"Ana", "Zé"});
    nome->SetDataSource(ds);
    nome->SetDataField("NOME");

    EXPECT_TRUE(ativo->Checked());
    EXPECT_EQ(forma->ItemIndex(), 0);
    // Starts the edit by itself: the record was in browse state and is now in dsEdit, with the
    // unchecked value "0" in the field.
    ativo->SetChecked(false);
    EXPECT_EQ(query->State(), db::dsEdit);
    EXPECT_EQ(query->FieldByName("ATIVO").AsString(), "0");
    // Choose acts as the user would, so it writes at once; index 2 stands for "M" in Values.
    forma->Choose(2);
    EXPECT_EQ(query->FieldByName("FORMA").AsString(), "M");
    std::string seenInChange;
    nome->OnChange = [&](QObject*) { seenInChange = query->FieldByName("NOME").AsString(); };
    nome->Choose("Zé");
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Zé");
    EXPECT_EQ(seenInChange, "Zé");   // written before the change handler runs
    query->Cancel();
    EXPECT_TRUE(ativo->Checked());   // a cancel shows the stored values again
    EXPECT_EQ(forma->ItemIndex(), 0);
    // Bruno's row holds '0' and 'B', so each control must change from what it showed for Ana.
    query->Next();
    EXPECT_FALSE(ativo->Checked());
    EXPECT_EQ(forma->Value(), "B");

    // The form's own click handler does not replace the group's writing; a choice made by code writes
    // only while the record is being edited.
    int clicks = 0;
    forma->OnClick = [&](QObject*) { ++clicks; };
    // The group shows item 0 but the field keeps "B", because the record is not being edited and a
    // choice from code does not start an edit.
    forma->SetItemIndex(0);
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_EQ(query->FieldByName("FORMA").AsString(), "B");
    query->Edit();
    forma->SetItemIndex(2);
    EXPECT_EQ(query->FieldByName("FORMA").AsString(), "M");
    // A user's choice during the edit: index 0 writes "L" over the "M" just set from code.
    forma->Choose(0);
    EXPECT_EQ(query->FieldByName("FORMA").AsString(), "L");
    // One click for each of the three changes since the handler was set: two from SetItemIndex and
    // one from Choose. Whether the field was written makes no difference.
    EXPECT_EQ(clicks, 3);
    query->Cancel();
    f->Free();
}

TEST_F(DataControlsTest, LookupComboListsTheListDatasetAndWritesTheKey) {
    // A local query that the form's data source points to. The form is freed at the end of the
    // test body, before this object goes out of scope.
    db::TQuery empresas("Q_Empresa");
    host->Execute("CREATE TABLE VORNU.EMPRESA (CODIGO NUMBER(5), RAZAO VARCHAR2(40))");
    host->Execute("INSERT INTO VORNU.EMPRESA VALUES (1, '(01) Matriz')");
    host->Execute("INSERT INTO VORNU.EMPRESA VALUES (80, '(80) Filial')");
    empresas.SQL.SetText("SELECT CODIGO, RAZAO FROM VORNU.EMPRESA ORDER BY CODIGO");
    empresas.Open();
    auto* f = NewForm<TForm>(nullptr);
    auto* dsList = f->MakeObject<TDataSource>("DS_Empresa");
    dsList->SetDataSet(&empresas);
    auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* combo = f->Make<TDBLookupComboBox>(f, "cbEmpresas");
    combo->KeyField = "CODIGO";
    combo->ListField = "RAZAO";
    combo->SetListSource(dsList);
    // Each row of the list dataset becomes one item, in the order of the query: code 1 at index 0,
    // code 80 at index 1.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "(80) Filial");
    int closeUps = 0;
    combo->OnCloseUp = [&](QObject*) { ++closeUps; };
    // The argument is a key and not a position: 80 picks the second item, and KeyValue gives the
    // same 80 back.
    combo->Choose(Variant(80));
    EXPECT_EQ(combo->KeyValue().ToInt(), 80);
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(empresas.RecNo(), 1);   // reading the list left the list's record where it was

    // Bound to a field, the choice writes the key.
    combo->SetDataSource(ds);
    // The key goes into whichever field is named here. PESO is numeric, so it can hold the CODIGO
    // chosen below, although the list comes from another table.
    combo->SetDataField("PESO");
    combo->Choose(Variant(1));
    EXPECT_EQ(query->FieldByName("PESO").AsInteger(), 1);
    f->Free();
}

TEST_F(DataControlsTest, NavigatorInsertsAndDeletesWithoutAsking) {
    auto* f = NewForm<TForm>(nullptr);
    auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* nav = f->Make<TDBNavigator>(f, "DBNavigator1");
    nav->SetDataSource(ds);
    // A record is current, so there is something to delete and the button is enabled.
    EXPECT_TRUE(nav->DeleteButton()->isEnabled());
    nav->ClickInsert();
    EXPECT_EQ(query->State(), db::dsInsert);
    nav->ClickDelete();   // deleting a pending insert cancels it
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_EQ(query->RecordCount(), 3);
    // This time the record is a stored one, so it is really removed and the count falls from 3 to
    // 2.
    nav->ClickDelete();
    EXPECT_EQ(query->RecordCount(), 2);
    // The fixture cleared the log before the test, so an empty one means that no message box, and
    // so no confirmation, was shown by either delete.
    EXPECT_TRUE(Messages().Log().empty());
    f->Free();
}

TEST_F(DataControlsTest, DBGridFollowsTheCursorAndEnterMovesToTheNextColumnWithWrap) {
    auto* f = Show();
    auto* g = f->DBGrid1;
    ASSERT_EQ(g->model()->rowCount(), 3);
    // Both indexes count from 0: row 2 is the third record and column 1 is NOME.
    EXPECT_EQ(g->Model().DisplayText(2, 1), QString::fromUtf8("Célia"));
    int scrolls = 0, dataChanges = 0;
    // Two counters for the two ways a form hears of a move, the dataset's AfterScroll and the data
    // source's OnDataChange. Both must stay at 0 while the rows are read.
    query->AfterScroll = [&](db::TDataSet&) { ++scrolls; };
    f->DS_Pessoa->OnDataChange = [&](QObject*) { ++dataChanges; };
    // Reading rows for the view does not move the record the forms see, nor tell them anything.
    for (int r = 0; r < 3; ++r) (void)g->Model().DisplayText(r, 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(dataChanges, 0);
    EXPECT_EQ(query->RecNo(), 1);

    g->setFocus();
    // The link works in both directions: a new current cell moves the query to record 2 with a
    // single scroll, and below, query->Last moves the grid to row 2.
    g->setCurrentIndex(g->model()->index(1, 0));
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(scrolls, 1);
    query->Last();
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(f->DBEdt_Nome->Text(), QString::fromUtf8("Célia"));

    g->horizontalHeader()->resizeSection(2, 150);   // the user widens "Peso"
    EXPECT_EQ(g->Columns()[2].Width, 150);
    g->Columns()[1].Visible = false;   // hidden columns do not count
    // Changing Visible on a column only marks it; the header and the field count follow when the
    // columns are refreshed.
    g->RefreshColumns();
    EXPECT_EQ(g->FieldCount(), 2);
    EXPECT_EQ(g->Columns()[1].Width, 160);   // a hidden column keeps its width
    // SelectedIndex counts visible columns only. With NOME hidden, 0 is ID and 1 is PESO, so the
    // second Return already wraps back to 0.
    g->SetSelectedIndex(0);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->SelectedIndex(), 1);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->SelectedIndex(), 0);   // wrapped to the first
    EXPECT_EQ(g->currentIndex().row(), 2);   // on the same row
    // The form's own Enter handler is active as well, so this shows that the key was used inside
    // the grid and did not move on to another control.
    EXPECT_EQ(QApplication::focusWidget(), g);

    // Multi-select gives the bookmarks of the selected rows.
    g->SetMultiSelect(true);
    g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g->selectionModel()->select(g->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The rows come back in the order of the dataset: the first bookmark leads to ID 1 and the
    // second to ID 3, the unselected Bruno being left out.
    const auto marks = g->SelectedRows();
    ASSERT_EQ(marks.size(), 2u);
    query->GotoBookmark(marks[0]);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 1);
    query->GotoBookmark(marks[1]);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 3);

    std::vector<QString> clicked;
    g->OnTitleClick = [&](TColumn& c) { clicked.push_back(c.FieldName); };
    // Header sections count hidden columns, unlike SelectedIndex, so 2 still means PESO although
    // NOME is hidden.
    emit g->horizontalHeader()->sectionClicked(2);
    EXPECT_THAT(clicked, ::testing::ElementsAre("PESO"));
}

// A banded grid over the same query, with two bands, four columns, a check box column and two
// footer summaries. The form is freed in TearDown, so it is gone before the fixture's destructor
// resets the query.
class GridViewTest : public DataFixture {
protected:
    void SetUp() override {
        form = NewForm<TForm>(nullptr);
        form->resize(700, 300);
        auto* l = new QVBoxLayout(form);
        ds = form->MakeObject<TDataSource>("DS_Pessoa");
        ds->SetDataSet(query.get());
        grid = form->Make<TGrid>(form, "Grd_Pessoa");
        l->addWidget(grid);
        view = form->Make<TGridBandedTableView>(grid, "View_Pessoa");
        grid->SetView(view);
        view->AddBand("Pessoa", QColor(0xCE, 0xFF, 0xFF));
        view->AddBand("Medidas", QColor(0x6A, 0x24, 0x0A));
        // The first argument is the number of the band, in the order of the AddBand calls: ID and
        // NOME go under "Pessoa", PESO and ATIVO under "Medidas".
        colId = view->CreateColumn(0, "ID", "Código", 60);
        colNome = view->CreateColumn(0, "NOME", "Nome", 160);
        colPeso = view->CreateColumn(1, "PESO", "Peso", 100);
        colAtivo = view->CreateColumn(1, "ATIVO", "Ativo", 50);
        // Gives the stored values for checked and unchecked, matching the '1' and '0' of the ATIVO
        // column.
        colAtivo->SetCheckBox("1", "0");
        colId->SetSummary(TSummaryKind::skCount, "Total:,0");
        colPeso->SetSummary(TSummaryKind::skSum, ",0.000");
        // Set after the columns exist, so their fields and summaries are in place when the view
        // first meets the data.
        view->SetDataSource(ds);
        form->Show();
    }
    void TearDown() override { form->Free(); }

    TForm* form = nullptr;
    TDataSource* ds = nullptr;
    TGrid* grid = nullptr;
    TGridBandedTableView* view = nullptr;
    TGridColumn *colId = nullptr, *colNome = nullptr, *colPeso = nullptr, *colAtivo = nullptr;
};

TEST_F(GridViewTest, ModelReflectsInsertsEditsAndDeletes) {
    auto* m = view->model();
    ASSERT_EQ(m->rowCount(), 3);
    query->Append();
    // A record still being inserted already counts as a row: it is row 3, after rows 0 to 2, and
    // has the focus.
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(view->FocusedRow(), 3);
    query->FieldByName("ID").SetAsInteger(4);
    query->FieldByName("NOME").SetAsString("Davi");
    // The model shows the field as it stands in the unposted record; posting must then neither add
    // a second row nor change the text.
    EXPECT_EQ(m->data(m->index(3, 1), Qt::DisplayRole).toString(), "Davi");
    query->Post();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->data(m->index(3, 1), Qt::DisplayRole).toString(), "Davi");

    query->First();
    for (int r = 0; r < m->rowCount(); ++r) m->data(m->index(r, 1), Qt::DisplayRole);   // as painting reads them
    query->Edit();
    query->FieldByName("NOME").SetAsString("Ana Paula");
    EXPECT_EQ(m->data(m->index(0, 1), Qt::DisplayRole).toString(), "Ana Paula");
    EXPECT_EQ(m->data(m->index(2, 1), Qt::DisplayRole).toString(), QString::fromUtf8("Célia"));   // shown before
    query->Post();

    // Record 2 is Bruno. Once he is deleted Célia moves up to row 1, so text the model had kept
    // for that row must not be shown again.
    query->SetRecNo(2);
    query->Delete();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QString::fromUtf8("Célia"));

    // An insert in the middle shows the new row before the record that was current.
    query->SetRecNo(2);
    for (int r = 0; r < m->rowCount(); ++r) m->data(m->index(r, 1), Qt::DisplayRole);
    // The rows are now Ana Paula, the blank new record, Célia and Davi. Each row after the
    // insertion point shifts by one, although all of them had just been read under their old
    // numbers.
    query->Insert();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(view->FocusedRow(), 1);
    EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), "");
    EXPECT_EQ(m->data(m->index(2, 1), Qt::DisplayRole).toString(), QString::fromUtf8("Célia"));
    query->Cancel();
    EXPECT_EQ(m->rowCount(), 3);
}

TEST_F(GridViewTest, FooterSumsFollowTheRows) {
    EXPECT_EQ(colId->SummaryText(), "Total:3");
    // 61.5 + 80 + 1200.25 = 1341.75, shown with three decimals and the default separators. The
    // count's format puts literal text before the number.
    EXPECT_EQ(colPeso->SummaryText(), "1.341,750");
    query->Append();
    query->FieldByName("ID").SetAsInteger(4);
    query->FieldByName("PESO").SetAsFloat(8.25);
    query->Post();
    EXPECT_EQ(colId->SummaryText(), "Total:4");
    // Adding 8.25 to 1341.75 gives 1350 exactly, so the sum includes the new row and still counts
    // the others once.
    EXPECT_EQ(colPeso->SummaryText(), "1.350,000");
    query->Last();
    // Last has made the appended record current, so this takes away the 8.25 and the sum must
    // return to its first value.
    query->Delete();
    EXPECT_EQ(colPeso->SummaryText(), "1.341,750");
    // No summary was set for this column, so its footer text is empty.
    EXPECT_EQ(colNome->SummaryText(), "");
}

TEST_F(GridViewTest, CheckBoxColumnPostsAtOnceAndReadOnlyRefusesEdits) {
    auto* m = view->model();
    const QModelIndex bruno = m->index(1, colAtivo->Index());
    EXPECT_EQ(m->data(bruno, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // One call does the whole round: it moves to record 2, edits, writes "1" and posts, which is
    // why the state is browse again straight after.
    EXPECT_TRUE(m->setData(bruno, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(query->FieldByName("ATIVO").AsString(), "1");
    // Browse state alone could also mean that nothing was changed; a pending update in the cache
    // shows that the post took place.
    EXPECT_TRUE(query->UpdatesPending() || !query->CachedUpdates());

    // A text cell behaves differently: the value is written to record 1 but the record stays open
    // for editing, so the Cancel below can still undo it.
    EXPECT_TRUE(m->setData(m->index(0, colNome->Index()), "Aninha", Qt::EditRole));
    EXPECT_EQ(query->RecNo(), 1);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Aninha");
    query->Cancel();
    // Closes only this column to editing, which shows in the cell's flags. SetReadOnly below
    // closes the whole view, including the check box that worked before.
    colNome->SetEditing(false);
    EXPECT_FALSE(m->flags(m->index(0, colNome->Index())) & Qt::ItemIsEditable);
    view->SetReadOnly(true);
    EXPECT_FALSE(m->setData(bruno, Qt::Unchecked, Qt::CheckStateRole));
}

TEST_F(GridViewTest, HeaderClickSortStateFocusedColumnAndCellColours) {
    std::vector<std::string> seen;
    view->OnColumnHeaderClick = [&](TGridTableView& v, TGridColumn& c) {
        // The handler runs before the view changes the sort state, so it sees the old order and
        // works out the next one. First click: not ascending yet, so " ASC"; second click:
        // ascending, so " DESC".
        seen.push_back(c.FieldName().toStdString() + (c.SortOrder() == TSortOrder::soAscending ? " DESC" : " ASC"));
        // The focused column, unlike the sort order, has already moved to the clicked one when the
        // handler runs.
        EXPECT_EQ(v.FocusedColumn(), &c);
    };
    emit view->horizontalHeader()->sectionClicked(colNome->Index());
    emit view->horizontalHeader()->sectionClicked(colNome->Index());
    emit view->horizontalHeader()->sectionClicked(colPeso->Index());
    EXPECT_THAT(seen, ::testing::ElementsAre("NOME ASC", "NOME DESC", "PESO ASC"));
    EXPECT_EQ(colPeso->SortOrder(), TSortOrder::soAscending);
    // Only one column carries the sort mark: the click on PESO has cleared the one on NOME.
    EXPECT_EQ(colNome->SortOrder(), TSortOrder::soNone);

    view->horizontalHeader()->resizeSection(colNome->Index(), 210);
    // A hidden section has no width on screen, so the column must remember 210 by itself and give
    // it back when it is shown again.
    colNome->SetVisible(false);
    EXPECT_EQ(colNome->Width(), 210);
    colNome->SetVisible(true);
    EXPECT_EQ(view->columnWidth(colNome->Index()), 210);

    // A double click on a row: the record is current when the handler runs.
    view->SetReadOnly(true);
    int dbl = 0;
    view->OnDblClick = [&](QObject* s) {
        EXPECT_EQ(s, view);
        EXPECT_EQ(query->RecNo(), 2);
        ++dbl;
    };
    // The rectangle is in the viewport's coordinates, so the mouse events go to the viewport and
    // not to the view.
    const QRect cell = view->visualRect(view->model()->index(1, colNome->Index()));
    // The first click moves the query from record 1 to record 2; the double click then finds it
    // there, and must call the handler once.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dbl, 1);
    view->SetReadOnly(false);

    view->OnCustomDrawCell = [](TGridTableView& v, int row, TGridColumn& c, TCellStyle& s) {
        // The row's value is asked of the model by row and field name, because a painted row is
        // usually not the current record. FORMA can be read this way although the view has no
        // column for it.
        if (v.Model().Value(row, "FORMA").ToString() == "B" && c.FieldName() != "ATIVO") s.Background = QColor(0xCE, 0xFF, 0xFF);
        if (s.Selected) s.Text = Qt::white;
    };
    auto* m = view->model();
    EXPECT_EQ(m->data(m->index(1, colNome->Index()), Qt::BackgroundRole).value<QColor>(), QColor(0xCE, 0xFF, 0xFF));
    // Same row, but the handler leaves ATIVO out. A colour the handler does not set comes back as
    // an invalid value, not as a default colour.
    EXPECT_FALSE(m->data(m->index(1, colAtivo->Index()), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m->data(m->index(0, colNome->Index()), Qt::BackgroundRole).isValid());
    // The focused row (the one double-clicked) is drawn in the handler's text colour.
    EXPECT_EQ(m->data(m->index(1, colNome->Index()), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(m->data(m->index(0, colNome->Index()), Qt::ForegroundRole).isValid());
}

TEST_F(GridViewTest, DemoFormWithABandedGridRenders) {
    form->setWindowTitle(QString::fromUtf8("Ordem de Recebimento — Situação"));
    view->AddBand(QString::fromUtf8("Finalização"), QColor(0xFF, 0xE0, 0xA0));
    // Band 2 is the one just added, after the two made in SetUp.
    auto* colForma = view->CreateColumn(2, "FORMA", QString::fromUtf8("Situação"), 90);
    (void)colForma;
    view->SetRowSelect(true);
    // Lets pending layout and paint work finish, so the picture shows the third band and its
    // column.
    Application().ProcessMessages();
    const QImage img = form->grab().toImage();
    const QByteArray out = qgetenv("VORNU_TEST_OUTPUT");
    const QString dir = out.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(out);
    // Creates the directory if it does not exist, since saving the image would fail without it.
    QDir().mkpath(dir);
    ASSERT_TRUE(img.save(dir + "/ui_banded_grid_demo.png"));
    // The band header colours are painted, and so is text.
    int bandPixels = 0, dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // An exact match with the colour given to the "Pessoa" band. More than 200 such pixels
            // means a painted area and not a few stray points.
            if (c == QColor(0xCE, 0xFF, 0xFF)) ++bandPixels;
            if (qGray(c.rgb()) < 60) ++dark;
        }
    EXPECT_GT(bandPixels, 200);
    EXPECT_GT(dark, 200);
    // Accented captions draw their accents: the same word with and without them renders differently.
    auto render = [&](const QString& s) {
        // Both words are drawn on a label of the same size, so any difference between the two
        // pictures comes from the text itself.
        QLabel l(s);
        l.resize(120, 30);
        return l.grab().toImage();
    };
    EXPECT_NE(render(QString::fromUtf8("Situação")), render("Situacao"));
    EXPECT_EQ(view->model()->data(view->model()->index(2, colNome->Index()), Qt::DisplayRole).toString(),
              QString::fromUtf8("Célia"));
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

TEST_F(DataControlsTest, DefaultColumnsKeepWhatTheFormSetUntilTheFieldsChange) {
    auto* f = NewForm<TForm>(nullptr);
    auto* ds = f->MakeObject<TDataSource>("DataSource1");
    auto* g = f->Make<TDBGrid>(f, "DBGrid1");
    g->SetDataSource(ds);
    // As a lookup does: after each open, hide the columns it does not want.
    query->AfterOpen = [g](db::TDataSet&) {
        // No column was added by hand, so the grid made one for each field. The name is compared
        // without regard to case, since the field may be reported as "CPF".
        for (TColumn& c : g->Columns())
            if (c.FieldName.compare("cpf", Qt::CaseInsensitive) == 0) c.Visible = false;
        g->RefreshColumns();
    };
    // The fixture has already opened the query, before the hook was set. It is closed and opened
    // again so that AfterOpen runs with the grid attached.
    query->Close();
    ds->SetDataSet(query.get());
    query->Open();
    // The grid still holds a column for each of the six fields; FieldCount leaves out the hidden
    // one and gives 5.
    ASSERT_EQ(g->Columns().size(), 6u);
    EXPECT_EQ(g->FieldCount(), 5);
    query->Edit();
    query->FieldByName("NOME").SetAsString("Ana Lúcia");
    query->Post();   // the records change, the columns stay as they were
    EXPECT_EQ(g->FieldCount(), 5);
    // CPF is the fifth field of the SELECT, so its index is 4. It must stay hidden after the post.
    EXPECT_TRUE(g->isColumnHidden(4));
    // Without the hook, the columns after the next open are the grid's own work. The hook also
    // captures the grid, which is freed at the end of the test while the query lives on.
    query->AfterOpen = nullptr;
    query->Close();
    query->SQL.SetText("SELECT ID, NOME FROM VORNU.PESSOA");
    query->Open();
    // A different list of fields makes the grid build its columns anew, so the old six and the
    // hidden mark are gone.
    EXPECT_EQ(g->Columns().size(), 2u);
    EXPECT_EQ(g->FieldCount(), 2);
    f->Free();
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

TEST_F(GridViewTest, ReadingRowsKeepsTheCursorAndItsBeginAndEndMarks) {
    auto* m = view->model();
    struct Case {
        const char* what;
        std::function<void()> place;
    };
    // The four places a cursor can be in that matter here. Last followed by Next stays on the last
    // record but sets Eof, and First followed by Prior does the same with Bof, so the record
    // number alone would not tell them from a plain Last or First.
    const Case cases[] = {
        {"first", [&] { query->First(); }},
        {"past the end", [&] { query->Last(); query->Next(); }},
        {"middle", [&] { query->SetRecNo(2); }},
        {"before the start", [&] { query->First(); query->Prior(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place();
        const int recNo = query->RecNo();
        const bool bof = query->Bof(), eof = query->Eof();
        // Setting the same names again empties what the model holds, so the loop below has to read
        // the rows through the dataset and really puts the cursor at risk.
        view->Model().SetFieldNames(view->Model().FieldNames());   // forget what was shown
        for (int r = 0; r < m->rowCount(); ++r) m->data(m->index(r, colNome->Index()), Qt::DisplayRole);
        // The footer sum also needs all the rows, which is a second way the cursor could be moved.
        EXPECT_EQ(colPeso->SummaryText(), "1.341,750");
        EXPECT_EQ(query->RecNo(), recNo);
        EXPECT_EQ(query->Bof(), bof);
        EXPECT_EQ(query->Eof(), eof);
    }
    // One record: after a Next both marks are set, and stay so.
    query->Close();
    query->SQL.SetText("SELECT ID, NOME, PESO, ATIVO, CPF, FORMA FROM VORNU.PESSOA WHERE ID = 2");
    query->Open();
    // There is no second record, so Next stays where it is and sets Eof, while Bof is still set
    // from the open.
    query->Next();
    ASSERT_TRUE(query->Bof() && query->Eof());
    view->Model().SetFieldNames(view->Model().FieldNames());
    EXPECT_EQ(m->data(m->index(0, colNome->Index()), Qt::DisplayRole).toString(), "Bruno");
    // The view has followed the new SELECT: only Bruno's 80 is left in the sum.
    EXPECT_EQ(colPeso->SummaryText(), "80,000");
    EXPECT_TRUE(query->Bof() && query->Eof());
}

} // namespace
} // namespace vornu::test
