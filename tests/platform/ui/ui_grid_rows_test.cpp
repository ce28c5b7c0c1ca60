// Grids read the rows they show from the dataset's held records, never through its cursor: whatever the
// dataset is doing (browsing, editing, inserting, run by a caller with its controls held), every row can be
// painted, the row being edited shows what was typed, and the dataset sees no move, event or post.
#include "DataFixture.h"

#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"

#include <QVBoxLayout>
#include <functional>
#include <gmock/gmock.h>

namespace vornu::test {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Shows the fixture's query in a TGrid with name, weight and check box columns, and compares what
// the Qt model gives with the records the dataset holds: Ana, Bruno and Célia, weighing 61,5, 80
// and 1200,25 as shown. The checks bring a dataset into some state, read through the controls,
// then look for any trace of the reading. RecNo counts from 1 and the model from 0, so record 3 is
// row 2.
class GridRowsTest : public DataFixture {
protected:
    // No base SetUp is called and query is used at once, so it has to exist from construction on.
    // The data source is connected after the columns are created.
    void SetUp() override {
        form = NewForm<TForm>(nullptr);
        form->resize(700, 300);
        auto* l = new QVBoxLayout(form);
        ds = form->MakeObject<TDataSource>("DS_Pessoa");
        ds->SetDataSet(query.get());
        grid = form->Make<TGrid>(form, "Grd_Pessoa");
        l->addWidget(grid);
        view = form->Make<TGridTableView>(grid, "View_Pessoa");
        grid->SetView(view);
        colNome = view->CreateColumn("NOME", "Nome", 160);
        colPeso = view->CreateColumn("PESO", "Peso", 100);
        colAtivo = view->CreateColumn("ATIVO", "Ativo", 50);
        colAtivo->SetCheckBox("1", "0");
        colPeso->SetSummary(TSummaryKind::skSum, ",0.000");
        view->SetDataSource(ds);
        form->Show();
    }
    void TearDown() override { form->Free(); }

    // Reads through the model as Qt's painting does. The role picks the display text or the text a
    // cell editor starts with, and a null value becomes an empty string.
    QStringList Column(int column, int role = Qt::DisplayRole) {
        QStringList out;
        auto* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, column), role).toString();
        return out;
    }

    TForm* form = nullptr;
    TDataSource* ds = nullptr;
    TGrid* grid = nullptr;
    TGridTableView* view = nullptr;
    TGridColumn *colNome = nullptr, *colPeso = nullptr, *colAtivo = nullptr;
};

TEST_F(GridRowsTest, EveryRowReadsInEveryStateAndTheEditedRowShowsWhatWasTyped) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<QString> names;      // the name column, as shown
        std::vector<QString> weights;    // the weight column, as shown
        std::vector<QString> editTexts;  // the weight column, as its cell editor starts
        QString sum;                     // the weight footer
    };
    // The sum follows the weights on view, pending edits included: editing gives 70 + 80 + 1200,25
    // = 1.350,250 and inserting gives 61,5 + 9,25 + 80 + 1200,25 = 1.351,000. The footer's format
    // has three decimals after a comma, and points between thousands.
    const Case cases[] = {
        {"browsing, past the end",
         [&] { query->Last(); query->Next(); },
         {"Ana", "Bruno", QString::fromUtf8("Célia")}, {"61,5", "80", "1200,25"}, {"61,5", "80", "1200,25"},
         "1.341,750"},
        {"editing the first record",
         [&] {
             query->First();
             query->Edit();
             query->FieldByName("NOME").SetAsString("Ana Paula");
             query->FieldByName("PESO").SetAsFloat(70);
         },
         {"Ana Paula", "Bruno", QString::fromUtf8("Célia")}, {"70", "80", "1200,25"}, {"70", "80", "1200,25"},
         "1.350,250"},
        {"typed into the grid's cell on the last row",
         [&] {
             auto* m = view->model();
             // The cursor was on the first record, yet the write goes to row 2. It has to leave
             // that record in edit, unposted, with the comma read as the decimal sign: 61,5 + 80 +
             // 1300,5 = 1.442,000.
             ASSERT_TRUE(m->setData(m->index(2, colPeso->Index()), "1300,5", Qt::EditRole));
             ASSERT_EQ(query->State(), db::dsEdit);
         },
         {"Ana", "Bruno", QString::fromUtf8("Célia")}, {"61,5", "80", "1300,5"}, {"61,5", "80", "1300,5"},
         "1.442,000"},
        {"inserting before the second record",
         [&] {
             query->SetRecNo(2);
             query->Insert();
             query->FieldByName("NOME").SetAsString("Davi");
             query->FieldByName("PESO").SetAsFloat(9.25);
         },
         {"Ana", "Davi", "Bruno", QString::fromUtf8("Célia")}, {"61,5", "9,25", "80", "1200,25"},
         {"61,5", "9,25", "80", "1200,25"}, "1.351,000"},
        {"appending",
         [&] {
             // PESO is left unset, so the new row shows an empty weight and editor text and adds
             // nothing to the sum.
             query->Append();
             query->FieldByName("NOME").SetAsString("Davi");
         },
         {"Ana", "Bruno", QString::fromUtf8("Célia"), "Davi"}, {"61,5", "80", "1200,25", ""},
         {"61,5", "80", "1200,25", ""}, "1.341,750"},
        {"a caller holding the controls while it walks the records",
         [&] {
             query->DisableControls();
             query->First();
             query->Next();
         },
         {"Ana", "Bruno", QString::fromUtf8("Célia")}, {"61,5", "80", "1200,25"}, {"61,5", "80", "1200,25"},
         "1.341,750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the edit or insert the previous case left pending, so that this one starts from
        // the same three records and not from typed values.
        query->Cancel();
        query->First();
        c.arrange();
        view->Model().SetFieldNames(view->Model().FieldNames());   // nothing read before counts
        int scrolls = 0, posts = 0, notices = 0;
        query->BeforeScroll = [&](db::TDataSet&) { ++scrolls; };
        query->AfterScroll = [&](db::TDataSet&) { ++scrolls; };
        query->BeforePost = [&](db::TDataSet&) { ++posts; };
        ds->OnDataChange = [&](QObject*) { ++notices; };
        ds->OnStateChange = [&](QObject*) { ++notices; };
        const int recNo = query->RecNo();
        const bool bof = query->Bof(), eof = query->Eof(), modified = query->Modified();
        const db::DataSetState state = query->State();

        EXPECT_THAT(Column(colNome->Index()), ElementsAreArray(c.names));
        EXPECT_THAT(Column(colPeso->Index()), ElementsAreArray(c.weights));
        EXPECT_THAT(Column(colPeso->Index(), Qt::EditRole), ElementsAreArray(c.editTexts));
        EXPECT_EQ(colPeso->SummaryText(), c.sum);
        // The field is asked for in lower case though the column was created as "NOME", so the
        // lookup by name must ignore case.
        for (int r = 0; r < view->model()->rowCount(); ++r)
            EXPECT_EQ(view->Model().Value(r, "nome").ToString(), c.names[static_cast<std::size_t>(r)].toStdString());

        EXPECT_EQ(scrolls, 0);
        EXPECT_EQ(posts, 0);
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(query->RecNo(), recNo);
        EXPECT_EQ(query->Bof(), bof);
        EXPECT_EQ(query->Eof(), eof);
        EXPECT_EQ(query->State(), state);
        EXPECT_EQ(query->Modified(), modified);
        // These lambdas refer to counters that live only for this pass of the loop. Left in place,
        // they could be called by the next case's Cancel and First, or during tear-down, with the
        // counters gone.
        query->BeforeScroll = nullptr;
        query->AfterScroll = nullptr;
        query->BeforePost = nullptr;
        ds->OnDataChange = nullptr;
        ds->OnStateChange = nullptr;
        while (query->ControlsDisabled()) query->EnableControls();
    }
}

TEST_F(GridRowsTest, AFieldNoColumnShowsAndCheckBoxesReadHeldRecords) {
    // Cell colours ask for fields the grid does not show, also while a record is edited.
    query->SetRecNo(3);
    query->Edit();
    query->FieldByName("FORMA").SetAsString("X");
    query->FieldByName("ATIVO").SetAsString("0");
    view->Model().SetFieldNames(view->Model().FieldNames());
    std::vector<std::string> formas;
    // No column was created for FORMA, so its values have to come from the records themselves; row
    // 2 gives the typed "X" in place of the held "M".
    for (int r = 0; r < 3; ++r) formas.push_back(view->Model().Value(r, "FORMA").ToString());
    EXPECT_THAT(formas, ElementsAre("L", "B", "X"));
    // An unknown field, or a row past the three held, gives a null value and not an error, so a
    // caller may ask without checking first.
    EXPECT_TRUE(view->Model().Value(0, "NO_SUCH_FIELD").IsNull());
    EXPECT_TRUE(view->Model().Value(7, "FORMA").IsNull());
    auto* m = view->model();
    std::vector<int> ticks;
    for (int r = 0; r < 3; ++r) ticks.push_back(m->data(m->index(r, colAtivo->Index()), Qt::CheckStateRole).toInt());
    // SetCheckBox made "1" the ticked value and "0" the unticked one. Row 2 holds "1" but shows
    // the typed "0".
    EXPECT_THAT(ticks, ElementsAre(Qt::Checked, Qt::Unchecked, Qt::Unchecked));
    // Cancelling shows the held record again.
    query->Cancel();
    EXPECT_EQ(m->data(m->index(2, colAtivo->Index()), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(view->Model().Value(2, "FORMA").ToString(), "M");
}

TEST_F(GridRowsTest, SelectedRowsGiveBookmarksWithoutDisturbingTheForm) {
    auto* f = NewForm<TForm>(nullptr);
    auto* g = f->Make<TDBGrid>(f, "DBGrid1");
    g->SetDataSource(ds);
    f->Show();
    g->SetMultiSelect(true);
    query->SetRecNo(2);
    int scrolls = 0;
    query->AfterScroll = [&](db::TDataSet&) { ++scrolls; };
    auto select = [g](std::initializer_list<int> rows) {
        g->clearSelection();
        for (int r : rows)
            g->selectionModel()->select(g->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({0, 2});
    const auto marks = g->SelectedRows();
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(query->RecNo(), 2);
    ASSERT_EQ(marks.size(), 2u);
    // The moves below are intended and must not be counted, as scrolls is checked for 0 again
    // later.
    query->AfterScroll = nullptr;
    std::vector<int> ids;
    for (const db::TBookmark& b : marks) {
        query->GotoBookmark(b);
        ids.push_back(query->FieldByName("ID").AsInteger());
    }
    EXPECT_THAT(ids, ElementsAre(1, 3));
    // While the current record is edited, and while the controls are disabled, every selected row is
    // still told, in row order, with the cursor and the pending edit left alone.
    query->SetRecNo(2);
    const db::TBookmark current = query->GetBookmark();
    query->Edit();
    query->FieldByName("NOME").SetAsString("Bruna");
    query->AfterScroll = [&](db::TDataSet&) { ++scrolls; };
    // Picked out of order, the rows must still come back as 0, 1, 2, hence marks[0], current and
    // marks[1] below.
    select({2, 0, 1});
    const auto editing = g->SelectedRows();
    query->DisableControls();
    const auto disabled = g->SelectedRows();
    query->EnableControls();
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(query->State(), db::dsEdit);
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Bruna");
    EXPECT_EQ(query->RecNo(), 2);
    ASSERT_EQ(editing.size(), 3u);
    EXPECT_EQ(editing[0], marks[0]);
    EXPECT_EQ(editing[1], current);
    EXPECT_EQ(editing[2], marks[1]);
    EXPECT_EQ(disabled, editing);
    query->AfterScroll = nullptr;
    // A row being inserted has no bookmark yet and is left out.
    query->Cancel();
    query->Append();
    select({0, 3});
    const auto inserting = g->SelectedRows();
    ASSERT_EQ(inserting.size(), 1u);
    EXPECT_EQ(inserting[0], marks[0]);
    query->Cancel();
    f->Free();
}

TEST_F(GridRowsTest, LookupListReadsTheListDatasetWithoutMovingIt) {
    // Declared before the form and destroyed after it is freed, so the controls do not outlive the
    // dataset they read.
    db::TQuery empresas("Q_Empresa");
    host->Execute("CREATE TABLE VORNU.EMPRESA (CODIGO NUMBER(5), RAZAO VARCHAR2(40))");
    host->Execute("INSERT INTO VORNU.EMPRESA VALUES (1, '(01) Matriz')");
    host->Execute("INSERT INTO VORNU.EMPRESA VALUES (80, '(80) Filial')");
    empresas.SQL.SetText("SELECT CODIGO, RAZAO FROM VORNU.EMPRESA ORDER BY CODIGO");
    empresas.SetCachedUpdates(true);
    empresas.Open();
    auto* f = NewForm<TForm>(nullptr);
    auto* dsList = f->MakeObject<TDataSource>("DS_Empresa");
    dsList->SetDataSet(&empresas);
    auto* other = f->Make<TDBGrid>(f, "DBGrid_Empresa");   // another control on the list
    other->SetDataSource(dsList);
    empresas.Last();
    // Eof is set now while RecNo stays at 2. Going back by record number alone could lose Eof, so
    // both are checked after the list is filled.
    empresas.Next();   // at the end, as a loop over the list leaves it
    ASSERT_TRUE(empresas.Eof());
    int notices = 0, resets = 0;
    dsList->OnDataChange = [&](QObject*) { ++notices; };
    // A reset of the other grid's model would show that filling the combo disturbed a control
    // sharing the dataset. Passing f as the context ends the connection with the form.
    QObject::connect(other->model(), &QAbstractItemModel::modelReset, f, [&] { ++resets; });
    auto* combo = f->Make<TDBLookupComboBox>(f, "cbEmpresas");
    combo->KeyField = "CODIGO";
    combo->ListField = "RAZAO";
    // The two field names are set first, since this call fills the list.
    combo->SetListSource(dsList);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "(01) Matriz");
    EXPECT_EQ(combo->itemText(1), "(80) Filial");
    EXPECT_TRUE(empresas.Eof());
    EXPECT_EQ(empresas.RecNo(), 2);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(resets, 0);

    // Editing the list's record keeps the list (and shows the edit once it is posted).
    empresas.Edit();
    empresas.FieldByName("RAZAO").SetAsString("(80) Filial Sul");
    EXPECT_EQ(combo->count(), 2);
    // Unlike a grid's row, the list keeps the held text while the edit is pending.
    EXPECT_EQ(combo->itemText(1), "(80) Filial");
    dsList->OnDataChange = nullptr;
    empresas.Post();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "(80) Filial Sul");
    f->Free();
}

} // namespace
} // namespace vornu::test
