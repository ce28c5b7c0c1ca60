// A DB grid's columns: the automatic ones (one per field) exist only while the form has declared none;
// declared columns replace them, whether they are declared before or after the grid gets its data.
#include "DataFixture.h"
#include "GridTitleWidth.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <functional>
#include <gmock/gmock.h>

namespace vornu::test {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;

// Checks what a DB grid or grid view shows for the fixture's query, whose six fields are ID, NOME,
// PESO, ATIVO, CPF and FORMA, by way of the column list, the Qt model and the header widths. Each
// test builds its own form and data source on that shared query and frees the form at the end. Two
// tests run a table of cases: a build function arranges the grid, then one common block of checks
// follows.
class GridColumnsTest : public DataFixture {};

TEST_F(GridColumnsTest, DeclaredColumnsReplaceTheAutomaticOnesInEitherOrder) {
    struct Case {
        const char* what;
        // build returns void because ASSERT_EQ may be used inside it. A failed ASSERT_EQ leaves
        // only that lambda, and the checks in the loop still run.
        std::function<void(TDBGrid&, TDataSource&)> build;
    };
    auto declare = [](TDBGrid& g) {
        g.AddColumn("NOME", "Nome", 160);
        g.AddColumn("PESO", "Peso", 90);
    };
    const Case cases[] = {
        {"declared, then the data source", [&](TDBGrid& g, TDataSource& ds) { declare(g); g.SetDataSource(&ds); }},
        {"the data source, then declared", [&](TDBGrid& g, TDataSource& ds) { g.SetDataSource(&ds); declare(g); }},
        {"the data source while closed, declared, then opened",
         [&](TDBGrid& g, TDataSource& ds) {
             // With the query closed, the grid has no open data set to take fields from when it is
             // connected. Opening comes last and must not add automatic columns beside the two
             // declared.
             query->Close();
             g.SetDataSource(&ds);
             declare(g);
             query->Open();
         }},
        {"the data set given to the data source after the columns",
         [&](TDBGrid& g, TDataSource& ds) {
             // The loop has already connected the data source to the query, so it is disconnected
             // here to let the grid and its columns exist first.
             ds.SetDataSet(nullptr);
             g.SetDataSource(&ds);
             declare(g);
             ds.SetDataSet(query.get());
         }},
        {"automatic columns the form had hidden, then declared",
         [&](TDBGrid& g, TDataSource& ds) {
             g.SetDataSource(&ds);
             // Hiding is written straight into two automatic columns. If their hidden state
             // outlived the declaration, NOME and PESO, which take positions 0 and 1, would be
             // missing from the shown titles below.
             g.Columns()[0].Visible = false;
             g.Columns()[1].Visible = false;
             g.RefreshColumns();
             declare(g);
         }},
        {"declared after the grid showed its automatic columns",
         [&](TDBGrid& g, TDataSource& ds) {
             g.SetDataSource(&ds);
             g.show();
             ASSERT_EQ(g.model()->columnCount(), 6);
             declare(g);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The query outlives the cases, so it is opened only when it was left closed.
        if (!query->Active()) query->Open();
        auto* f = NewForm<TForm>(nullptr);
        auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
        ds->SetDataSet(query.get());
        auto* g = f->Make<TDBGrid>(f, "DBGrid1");
        c.build(*g, *ds);
        f->Show();
        std::vector<QString> fields, titles, shown;
        for (const TColumn& col : g->Columns()) {
            fields.push_back(col.FieldName);
            titles.push_back(col.Title);
        }
        for (int i = 0; i < g->model()->columnCount(); ++i)
            if (!g->isColumnHidden(i)) shown.push_back(g->model()->headerData(i, Qt::Horizontal).toString());
        EXPECT_THAT(fields, ElementsAre("NOME", "PESO"));
        EXPECT_THAT(titles, ElementsAre("Nome", "Peso"));
        EXPECT_THAT(shown, ElementsAre("Nome", "Peso"));
        EXPECT_EQ(g->FieldCount(), 2);
        EXPECT_EQ(g->columnWidth(0), 160);
        // Column 0 is NOME as declared; among the automatic columns it would be ID, so this also
        // shows that cells follow the declared columns.
        EXPECT_EQ(g->Model().DisplayText(1, 0), "Bruno");
        // Reopening with other fields keeps the declared columns.
        query->Close();
        query->Open();
        EXPECT_EQ(g->model()->columnCount(), 2);
        EXPECT_EQ(g->Columns().size(), 2u);
        f->Free();
    }
}

TEST_F(GridColumnsTest, AutomaticColumnsComeBackWhenNoDeclaredColumnIsLeft) {
    auto* f = NewForm<TForm>(nullptr);
    auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* g = f->Make<TDBGrid>(f, "DBGrid1");
    g->SetDataSource(ds);
    auto fields = [g] {
        std::vector<QString> out;
        for (const TColumn& col : g->Columns()) out.push_back(col.FieldName);
        return out;
    };
    EXPECT_THAT(fields(), ElementsAre("ID", "NOME", "PESO", "ATIVO", "CPF", "FORMA"));
    EXPECT_EQ(g->model()->columnCount(), 6);
    g->AddColumn("NOME");
    EXPECT_THAT(fields(), ElementsAre("NOME"));
    EXPECT_EQ(g->model()->columnCount(), 1);
    // The form removes its declared columns: every field has its column again.
    g->Columns().clear();
    // Clearing the list goes around the grid's own methods, so RefreshColumns is called to bring
    // back the automatic columns, and the model's count with them.
    g->RefreshColumns();
    EXPECT_THAT(fields(), ElementsAre("ID", "NOME", "PESO", "ATIVO", "CPF", "FORMA"));
    EXPECT_EQ(g->model()->columnCount(), 6);
    EXPECT_EQ(g->Model().DisplayText(2, 1), QString::fromUtf8("Célia"));
    // And declaring again replaces them again.
    g->AddColumn("PESO", "Peso");
    EXPECT_THAT(fields(), ElementsAre("PESO"));
    f->Free();
}

TEST_F(GridColumnsTest, AutomaticColumnsAreAsWideAsTheirFieldsTextAndTitle) {
    auto* f = NewForm<TForm>(nullptr);
    auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* g = f->Make<TDBGrid>(f, "DBGrid1");
    g->SetDataSource(ds);
    const QFontMetrics fm = g->fontMetrics();
    // NOME holds 40 characters: a whole name shows, where a fixed narrow column cut it to a few letters.
    EXPECT_GT(g->columnWidth(1), TColumn{}.Width);
    // This name has 29 characters, within the field's 40, while the longest name in the rows is
    // "Célia". The width therefore has to come from the field's size and not from the data on
    // view.
    EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance(QString::fromUtf8("Agropecuária Santa Luzia Ltda")));
    for (const TColumn& c : g->Columns()) {
        EXPECT_GE(g->columnWidth(c.Index), fm.horizontalAdvance(c.Title)) << c.FieldName.toStdString();
        EXPECT_GE(g->columnWidth(c.Index), TColumn{}.Width) << c.FieldName.toStdString();
    }
    f->Free();
}

// A form gives its columns widths in pixels of the original's smaller face; here a title wider than its
// column was cut at both ends ("ata Recepçã"). Every grid widens such a column to its whole title.
QFont Larger(QFont font) {
    // The font arrives as a copy, so the caller's font keeps its size. It has to be sized in
    // points: Qt gives pointSize() as -1 for a font set in pixels. A face of 9 points comes back
    // as 18.
    font.setPointSize(font.pointSize() * 2);
    return font;
}

TEST_F(GridColumnsTest, EveryHeaderSectionIsAsWideAsItsTitle) {
    const QString longTitle = QString::fromUtf8("Nome Completo da Pessoa Física");
    struct Case {
        const char* what;
        // Builds the grid on the form and returns its view.
        std::function<QTableView*(TForm&, TDataSource&)> build;
    };
    const Case cases[] = {
        {"a DB grid's declared columns",
         [&](TForm& f, TDataSource& ds) {
             auto* g = f.Make<TDBGrid>(&f, "DBGrid1");
             g->SetDataSource(&ds);
             g->AddColumn("NOME", longTitle, 40);
             g->AddColumn("PESO", QString::fromUtf8("Peso Líquido em Quilogramas"), 30);
             return g;
         }},
        {"a DB grid's automatic columns with titles set afterwards",
         [&](TForm& f, TDataSource& ds) {
             auto* g = f.Make<TDBGrid>(&f, "DBGrid1");
             g->SetDataSource(&ds);
             // Position 3 is ATIVO. Its title changes after the grid already has its automatic
             // columns, so RefreshColumns has to fit the width to the new title.
             g->Columns()[3].Title = QString::fromUtf8("Situação do Cadastro da Pessoa");
             g->RefreshColumns();
             return g;
         }},
        {"a grid view's columns, one captioned again and one shown again",
         [&](TForm& f, TDataSource& ds) {
             auto* grid = f.Make<TGrid>(&f, "Grd_Pessoa");
             auto* v = f.Make<TGridTableView>(grid, "View_Pessoa");
             grid->SetView(v);
             v->SetRowSelect(true);
             v->CreateColumn("NOME", longTitle, 40);
             TGridColumn* peso = v->CreateColumn("PESO", "Peso", 30);
             // The column was created under a short caption, so its width has to be worked out
             // again here.
             peso->SetCaption(QString::fromUtf8("Peso Líquido em Quilogramas"));
             TGridColumn* cpf = v->CreateColumn("CPF", QString::fromUtf8("Cadastro de Pessoa Física"), 30);
             // Qt reports a hidden section's size as 0. Once shown again, the section must come
             // back wide enough for its title, not at the declared 30.
             cpf->SetVisible(false);
             cpf->SetVisible(true);
             v->SetDataSource(&ds);
             return static_cast<QTableView*>(v);
         }},
        {"a banded view's columns, one of them sorted",
         [&](TForm& f, TDataSource& ds) {
             auto* grid = f.Make<TGrid>(&f, "Grd_Pessoa");
             auto* v = f.Make<TGridBandedTableView>(grid, "View_Pessoa");
             grid->SetView(v);
             v->AddBand("Pessoa");
             v->CreateColumn(0, "NOME", longTitle, 40);
             v->CreateColumn(0, "PESO", QString::fromUtf8("Peso Líquido em Quilogramas"), 30)
                 ->SetSortOrder(TSortOrder::soAscending);
             v->SetDataSource(&ds);
             return static_cast<QTableView*>(v);
         }},
        {"a DB grid whose form takes a larger face afterwards",
         [&](TForm& f, TDataSource& ds) {
             auto* g = f.Make<TDBGrid>(&f, "DBGrid1");
             g->SetDataSource(&ds);
             g->AddColumn("NOME", longTitle, 40);
             g->AddColumn("PESO", "Peso", 30);
             // Qt passes the form's font down to child widgets that set none of their own. Widths
             // measured for the earlier face are then too small and have to be measured again.
             f.setFont(Larger(f.font()));
             return g;
         }},
        {"a grid view whose form takes a larger face afterwards",
         [&](TForm& f, TDataSource& ds) {
             auto* grid = f.Make<TGrid>(&f, "Grd_Pessoa");
             auto* v = f.Make<TGridTableView>(grid, "View_Pessoa");
             grid->SetView(v);
             v->CreateColumn("NOME", longTitle, 40);
             v->CreateColumn("PESO", "Peso", 30);
             v->SetDataSource(&ds);
             f.setFont(Larger(f.font()));
             return static_cast<QTableView*>(v);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* f = NewForm<TForm>(nullptr);
        auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
        ds->SetDataSet(query.get());
        QTableView* view = c.build(*f, *ds);
        f->Show();
        const QHeaderView& h = *view->horizontalHeader();
        int checked = 0;
        for (int i = 0; i < h.count(); ++i) {
            if (h.isSectionHidden(i)) continue;
            const QString title = view->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_GE(h.sectionSize(i), TitleNeeds(h, title)) << title.toStdString();
            ++checked;
        }
        // Without a floor on the count, a header with no visible sections would pass with nothing
        // compared. The smallest cases have two columns.
        EXPECT_GE(checked, 2);
        f->Free();
    }
}

TEST_F(GridColumnsTest, ADeclaredColumnStaysValidWhileMoreAreDeclared) {
    auto* f = NewForm<TForm>(nullptr);
    auto* ds = f->MakeObject<TDataSource>("DS_Pessoa");
    ds->SetDataSet(query.get());
    auto* g = f->Make<TDBGrid>(f, "DBGrid1");
    g->SetDataSource(ds);
    // As a form's constructor does: keep the column and set it up after declaring the others.
    TColumn& id = g->AddColumn("ID", "Código", 60);
    // Ten further columns, five fields declared twice, make the column store grow. The reference
    // id must go on naming the first column, which a reallocating std::vector could not promise.
    // Repeated fields are kept: 1 + 10 = 11 columns.
    for (const char* field : {"NOME", "PESO", "ATIVO", "CPF", "FORMA", "NOME", "PESO", "ATIVO", "CPF", "FORMA"})
        g->AddColumn(field);
    id.Title = "Nº";
    id.ReadOnly = true;
    // The title and the read-only flag were written through the reference, so this call applies
    // them before the model is asked.
    g->RefreshColumns();
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Nº"));
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(g->Columns().size(), 11u);
    f->Free();
}

} // namespace
} // namespace vornu::test
