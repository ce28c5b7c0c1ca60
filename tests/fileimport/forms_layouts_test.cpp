// The layout list, its editor and its copy dialog on the in-memory database, driven by the scripted user:
// active and inactive layouts, the defaults and checks of a new layout, the delete with its fields in one
// transaction, the copy with its checks, the report's preview and direct print, the editor's moves, masks
// and kind lock, and the reception's "Layout" button through the registered preview.
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcao.h"
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcaoCopiar.h"
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcaoDetalhe.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "fileimport/layoutarquivo/TextosLayout.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/ImportacaoRecepcao.h"
#include "receiving/ServicosImportacao.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"
#include "server/FixtureLayouts.h"
#include "tests/platform/report/PdfText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace vornu::fileimport::forms {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Editor = TF_LayoutArquivoExpedicaoRecepcaoDetalhe;
using Copia = TF_LayoutArquivoExpedicaoRecepcaoCopiar;

// Each test gets a new database for the engine in its parameter, four seeded layouts and an open
// list form on top of them. A test scripts the answers and modal handlers in user first and then
// clicks, because the box or dialog opens and is answered inside that click. Results are checked
// on the controls and in the tables. Exceptions raised behind a click are collected in erros, and
// message boxes wait in a log that Caixas reads.
class LayoutForms : public ::testing::TestWithParam<test::Engine> {
protected:
    // The order of these members matters: fx is built on the session, and since members are
    // destroyed in reverse order, the session outlives the fixture, the database component and the
    // user.
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    // A test that frees the list itself must set this back to nullptr, because TearDown frees
    // whatever it still points to.
    TF_LayoutArquivoExpedicaoRecepcao* lista = nullptr;
    // An exception thrown in a click handler does not reach the test, it ends up here. A test that
    // expects none therefore has to check that this is empty, or the failure goes unnoticed.
    std::vector<std::string> erros;

    // The database is attached and the rows are seeded before the list is created, so the list
    // opens with data. Layouts 1, 2 and 4 are active and 3 is inactive; only layout 2 has fields,
    // in the order NUMERO_CAIXA, PESO, BRANCOS.
    void SetUp() override
    {
        // The format settings are shared by the whole process, so they are reset here and again in
        // TearDown to keep one test's settings out of the next.
        FormatSettings::ResetToDefaults();
        test::AttachDatabase(database, *session);
        Messages().ClearLog();
        Application().OnException = [this](QObject*, const std::exception& e) { erros.push_back(e.what()); };
        fx.Empresa({.codigo = 1}).User("ANA").CurrentCompany(1);
        server::LayoutArquivo(fx, {.id = 1, .descricao = "VIRGULA", .formato = "T"});
        server::LayoutArquivo(fx, {.id = 2, .descricao = "FIXO", .expedicao = 1, .recepcao = 1, .formato = "F"});
        server::LayoutArquivo(fx, {.id = 3, .descricao = "ANTIGO", .ativo = 0});
        server::LayoutArquivo(fx, {.id = 4, .descricao = "CSV", .formato = "P", .usoInterno = 1});
        server::LayoutCampos(fx, 2, {"NUMERO_CAIXA", "PESO", "BRANCOS"});
        // The next layout id is 20, clear of the seeded 1 to 4, so tests can look for a new or
        // copied layout under that number.
        fx.Sequence("VORNU_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC", 20);
        Application().CreateForm(framework::F_PesquisaGlobal5);
        lista = NewForm<TF_LayoutArquivoExpedicaoRecepcao>(nullptr);
        lista->Show();
    }
    // Runs while the session and the database component still exist, so the forms are freed before
    // the connection under them goes away.
    void TearDown() override
    {
        // Checked here once for the whole class, so a fault recorded by the scripted user fails
        // whichever test caused it.
        EXPECT_THAT(user.Faults(), IsEmpty());
        if (lista) lista->Free();
        framework::F_PesquisaGlobal5->Free();
        // These registrations live outside the fixture. Emptying both keeps a viewer registered by
        // one test from serving the next.
        receiving::RegistraVisualizadorLayout({});
        receiving::RegistraListaImportacao({});
        // The handler captures this and would point to a destroyed fixture if it stayed set after
        // the test.
        Application().OnException = nullptr;
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    // Returns the texts of the boxes shown since the last call and empties the log. Each check in
    // a test therefore sees just the boxes of the step before it, and a box that was not expected
    // shows up in the next check.
    std::vector<std::string> Caixas()
    {
        std::vector<std::string> t;
        for (const auto& m : Messages().Log()) t.push_back(m.text.toStdString());
        Messages().ClearLog();
        return t;
    }
    // Gives one text per listed row: id, direction, format and internal use. The walk leaves the
    // query at its end, so a test that then acts on a layout must select it again.
    std::vector<std::string> Ids()
    {
        std::vector<std::string> r;
        db::TQuery& q = *lista->MainTable;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsString() + " " + q.FieldByName("DESC_TIPO").AsString() + " " +
                        q.FieldByName("DESC_FORMATO").AsString() + " " + q.FieldByName("DESC_USO_INTERNO").AsString());
        return r;
    }
    // Reads the stored value as text, so numbers are compared as strings, for example "2" for an
    // ORDEM of 2.
    std::string Valor(const std::string& sql) { return fx.Scalar(sql).v.ToString(); }
    // Counts the stored fields of a layout in the table itself, independent of what the editor's
    // queries show.
    long long Campos(int layout)
    {
        return fx.Count("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", "ID_LAYOUT_ARQUIVO_EXP_REC = " + std::to_string(layout));
    }
    // The list's buttons work on the current row, so tests place the cursor here before clicking.
    // A failed ASSERT ends just this helper; the calling test is marked as failed but goes on.
    void Seleciona(db::TQuery& q, int id)
    {
        ASSERT_TRUE(q.Locate("ID_LAYOUT_ARQUIVO_EXP_REC", Variant(id)));
    }
};

TEST_P(LayoutForms, TheListShowsActiveOrInactiveLayoutsWithTheirTexts)
{
    EXPECT_EQ(lista->Caption().toStdString(), "Layout Arquivo Expedição/Recepção");
    EXPECT_FALSE(lista->B_Localiza->isVisible());
    EXPECT_EQ(lista->B_Pesquisa_Principal->Caption().toStdString(), "&Copiar");
    EXPECT_EQ(lista->RDG_Controle->ItemIndex(), 0);
    EXPECT_THAT(Ids(), ElementsAre("1 Recepção Texto delimitado por vírgula Não",
                                   "2 Expedição/Recepção Texto Fixo Não",
                                   "4 Recepção Texto delimitado por ponto e vírgula Sim"));
    // Changing the option is enough to reload the list: the inactive layout 3 replaces the three
    // active ones without any further call.
    lista->RDG_Controle->SetItemIndex(1);
    EXPECT_THAT(Ids(), ElementsAre("3 Recepção Texto delimitado por vírgula Não"));
    lista->AtualizaListaLayouts(7);   // any other index keeps the choice
    EXPECT_THAT(Ids(), ElementsAre("3 Recepção Texto delimitado por vírgula Não"));
}

TEST_P(LayoutForms, ANewLayoutStartsWithTheDefaultsAndIsSavedOnlyWithADirectionAndADescription)
{
    // Set inside the modal handler. Without it the test could pass with an editor that never
    // opened, since the checks sit in the handler.
    bool mostrou = false;
    user.OnModal("F_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TForm& f) {
        auto& e = static_cast<Editor&>(f);
        mostrou = true;
        db::TQuery& l = *e.MainTable;
        EXPECT_EQ(l.State(), db::DataSetState::Insert);
        // The id is already drawn from the sequence when the editor opens, not at the save.
        EXPECT_EQ(l.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger(), 20);
        for (const char* c : {"EXPEDICAO", "RECEPCAO", "USO_INTERNO"}) EXPECT_EQ(l.FieldByName(c).AsInteger(), 0) << c;
        EXPECT_EQ(l.FieldByName("ATIVO").AsInteger(), 1);
        EXPECT_EQ(l.FieldByName("FORMATO").AsString(), "T");
        EXPECT_TRUE(e.DBCBX_TIPO->isEnabled());   // no fields yet
        EXPECT_TRUE(e.B_Grava->isEnabled());
        QTest::keyClicks(e.DBEdt_Descricao, "NOVO LAYOUT");
        // The description is filled and neither direction is marked, so the missing direction is
        // the one thing that can stop this save.
        e.B_Grava->Click();
        EXPECT_THAT(Caixas(), ElementsAre("Por Favor Informe a Expedição, Recepção ou Ambas Informações"));
        e.DBChk_Recepcao->SetChecked(true);
        // Now the direction is set and the description holds three blanks, which must count as no
        // description.
        e.DBEdt_Descricao->SetText("   ");
        e.B_Grava->Click();
        EXPECT_THAT(Caixas(), ElementsAre("Por Favor Informe a Descrição"));
        // A refused save keeps the new record in insert state, so the user can correct it and save
        // again in the same editor.
        EXPECT_EQ(l.State(), db::DataSetState::Insert);
        e.DBEdt_Descricao->SetText("NOVO LAYOUT");
        e.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_TRUE(mostrou);
    EXPECT_THAT(erros, IsEmpty());
    // The expected text reads EXPEDICAO 0 and RECEPCAO 1 as "01", then FORMATO "T", ATIVO 1 and
    // USO_INTERNO 0 as "T10".
    EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || EXPEDICAO || RECEPCAO || '/' || FORMATO || ATIVO || USO_INTERNO "
                    "FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 20"),
              "NOVO LAYOUT/01/T10");
    // Three active layouts plus the new one: the list was reloaded after the editor closed.
    EXPECT_EQ(lista->MainTable->RecordCount(), 4);
}

TEST_P(LayoutForms, DeletingALayoutTakesItsFieldsInTheSameTransaction)
{
    Seleciona(*lista->MainTable, 2);
    // The confirmation opens during the click below, so its answer has to be queued first.
    user.Answer(mrYes);
    lista->B_Exclui->Click();
    EXPECT_THAT(erros, IsEmpty());
    EXPECT_EQ(fx.Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "ID_LAYOUT_ARQUIVO_EXP_REC = 2"), 0);
    EXPECT_EQ(Campos(2), 0);
    EXPECT_EQ(lista->MainTable->RecordCount(), 2);
}

// The refusal condition holds for any row, so the layout's own delete fails after its fields are
// gone. The three fields can only be there afterwards if the first statement was rolled back with
// the second.
TEST_P(LayoutForms, ADeleteThatFailsAtTheLayoutRowLeavesItsFields)
{
    // The fields go in the first statement; the layout's own delete fails.
    fx.RefuseWrites("falha_exclusao", "VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "DELETE", "1 = 1", "falha injetada");
    Seleciona(*lista->MainTable, 2);
    user.Answer(mrYes);
    lista->B_Exclui->Click();
    // An ASSERT, because the next line reads erros[0] and must not run on an empty vector.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_THAT(erros[0], HasSubstr("falha injetada"));
    EXPECT_EQ(fx.Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "ID_LAYOUT_ARQUIVO_EXP_REC = 2"), 1);
    EXPECT_EQ(Campos(2), 3);
    // The failure must also end the transaction; one left open would take later work of the
    // program into it.
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(lista->MainTable->RecordCount(), 3);
    fx.AcceptWrites("falha_exclusao");
}

// Walks the dialog through its refusals one at a time and then through a copy that succeeds. Each
// step corrects the previous error, so each box expected belongs to exactly one check.
TEST_P(LayoutForms, TheCopyDialogChecksItsValuesAndCopiesWithTheDescriptionAsTyped)
{
    Seleciona(*lista->MainTable, 2);
    user.OnModal("F_LayoutArquivoExpedicaoRecepcaoCopiar", [&](TForm& f) {
        auto& c = static_cast<Copia&>(f);
        EXPECT_EQ(c.Caption().toStdString(), "Layout Arquivo Expedição/Recepção Copiar");
        EXPECT_FALSE(c.B_Novo->isVisible());
        EXPECT_EQ(c.B_Grava->Caption().toStdString(), "&Copiar");
        EXPECT_EQ(c.edtLayoutOrigem->Value(), 2);
        EXPECT_EQ(c.edtDescricaoOrigem->Text().toStdString(), "FIXO");
        EXPECT_EQ(c.edtDescricaoDestino->Text().toStdString(), "FIXO");
        // Layout 2 is stored with FORMATO "F", shown as index 2. Index 3, chosen further down, is
        // stored as "J".
        EXPECT_EQ(c.cbxFormato->ItemIndex(), 2);

        // Two characters are one short of the minimum; "ABC" below has exactly three and passes
        // this check.
        c.edtDescricaoDestino->SetText("AB");
        c.B_Grava->Click();
        EXPECT_THAT(Caixas(), ElementsAre("Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres."));
        EXPECT_EQ(c.ActiveControl(), c.edtDescricaoDestino);

        // The exit check is not called here, so the copy button has to find out by itself that
        // layout 999 does not exist.
        c.edtLayoutOrigem->SetValue(999);
        c.edtDescricaoDestino->SetText("ABC");
        c.B_Grava->Click();
        EXPECT_THAT(Caixas(), ElementsAre("Layout Origem 999 não existe!"));
        // An unknown origin is cleared to 0 along with its description. The next click then meets
        // a different check, because 0 counts as no origin given.
        EXPECT_EQ(c.edtLayoutOrigem->Value(), 0);
        EXPECT_TRUE(c.edtDescricaoOrigem->Text().isEmpty());

        c.B_Grava->Click();
        EXPECT_THAT(Caixas(), ElementsAre("Campo Layout Origem, obrigatório informar"));

        // The origin's exit check, then the copy as a JSON layout.
        c.edtLayoutOrigem->SetValue(2);
        c.edtLayoutOrigemExit(c.edtLayoutOrigem);
        EXPECT_EQ(c.edtDescricaoOrigem->Text().toStdString(), "FIXO");
        // The apostrophe and the double quotes would break a statement that pasted the text in
        // unescaped. The stored description must match what was typed, character for character.
        c.edtDescricaoDestino->SetText("D'ÁVILA \"COPIA\"");
        c.cbxFormato->SetItemIndex(3);
        c.B_Grava->Click();
        EXPECT_THAT(Caixas(), ElementsAre("Procedimento de cópia do Layout Arquivo Expedição/Recepção Nº 2, Concluído com sucesso!"));
    });
    lista->B_Pesquisa_Principal->Click();
    EXPECT_THAT(erros, IsEmpty());
    EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 20"),
              "D'ÁVILA \"COPIA\"/J");
    // The copy has the three fields of layout 2, although its format was changed on the way.
    EXPECT_EQ(Campos(20), 3);
    EXPECT_EQ(lista->MainTable->RecordCount(), 4);   // the list reopened with the copy
}

TEST_P(LayoutForms, TheOriginComesFromTheLookupAndAnUnknownOneIsRefusedAtItsExit)
{
    // The dialog starts with layout 1, so the 3 taken from the lookup further down is a visible
    // change. Layout 3 is inactive, which shows that the lookup offers layouts the open list
    // hides.
    Seleciona(*lista->MainTable, 1);
    user.OnModal("F_LayoutArquivoExpedicaoRecepcaoCopiar", [&](TForm& f) {
        auto& c = static_cast<Copia&>(f);
        std::vector<std::string> colunas;
        // The lookup opens inside the copy dialog, so its handler is scripted here, before the
        // click on b_Agente. It notes the column titles, picks a row and confirms.
        user.OnModal("F_PesquisaGlobal5", [&](TForm& p) {
            auto& pesquisa = static_cast<framework::TF_PesquisaGlobal5&>(p);
            for (int i = 0; i < pesquisa.Query->FieldCount(); ++i) colunas.push_back(pesquisa.Query->Fields(i).FieldName());
            EXPECT_TRUE(pesquisa.Query->Locate("ID", Variant(3)));
            pesquisa.B_OK->Click();
        });
        c.b_Agente->Click();
        EXPECT_THAT(colunas, ElementsAre("ID", "Descrição", "Tipo", "Formato", "Ativo", "Uso Interno"));
        EXPECT_EQ(c.edtLayoutOrigem->Value(), 3);
        EXPECT_EQ(c.edtDescricaoOrigem->Text().toStdString(), "ANTIGO");

        c.edtLayoutOrigem->SetValue(77);
        // Runs the handler connected to the control rather than calling the method by name, so the
        // wiring is tested too.
        Fire(c.edtLayoutOrigem->OnExit, c.edtLayoutOrigem);
        EXPECT_THAT(Caixas(), ElementsAre("Layout Origem 77 não existe!"));
        EXPECT_EQ(c.edtLayoutOrigem->Value(), 0);
        c.B_Sair->Click();
    });
    lista->B_Pesquisa_Principal->Click();
    EXPECT_THAT(erros, IsEmpty());
    // Leaving through B_Sair copies nothing: the four seeded layouts are still the whole table.
    EXPECT_EQ(fx.Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC"), 4);
}

TEST_P(LayoutForms, ThePrintButtonPreviewsTheReportAndACallFromElsewherePrintsIt)
{
    Seleciona(*lista->MainTable, 2);
    std::vector<std::string> textos;
    // The handler runs while the preview is open, the one moment when the report's query is
    // expected to be active. After the click it must be closed again.
    user.OnModal("F_Preview", [&](TForm& p) {
        auto& preview = static_cast<framework::TF_Preview&>(p);
        EXPECT_TRUE(preview.Executed);
        EXPECT_EQ(lista->RelLayoutEtiqExpedRecp->device, report::OutputDevice::Screen);
        EXPECT_TRUE(lista->RelLayoutEtiqExpedRecp->allowPrintToFile);
        EXPECT_TRUE(lista->Q_ReatorioLayoutEtiqExpedRecp->Active());
        textos = lista->RelLayoutEtiqExpedRecp->Prepare().pages.at(0).Texts();
        p.Close();
    });
    lista->B_Print->Click();
    EXPECT_THAT(erros, IsEmpty());
    EXPECT_FALSE(lista->Q_ReatorioLayoutEtiqExpedRecp->Active());
    // This looks for the texts in any order among others on the page. The order of the fields is
    // checked on the printed PDF below.
    EXPECT_THAT(textos, ::testing::IsSupersetOf({"FIXO", "Texto Fixo", "Número Caixa", "Peso Líquido", "Brancos"}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("direto.pdf");
    // Sends the direct print to a PDF in the temporary folder instead of a real printer. The setup
    // captures pdf by reference and stays in force until replaced, so it is emptied right after
    // the print.
    report::SetDefaultPrinterSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    // With a null sender in place of the button, the same handler prints directly and opens no
    // preview.
    lista->B_PrintClick(nullptr);
    report::SetDefaultPrinterSetup({});
    EXPECT_EQ(user.ModalForms().size(), 1u);   // no second preview
    const std::string texto = test::PdfText(pdf.toStdString());
    // A smaller offset means earlier in the extracted text, so these two lines check that the
    // fields print in their stored order: NUMERO_CAIXA, PESO, BRANCOS.
    EXPECT_LT(texto.find("Número Caixa"), texto.find("Peso Líquido")) << texto;
    EXPECT_LT(texto.find("Peso Líquido"), texto.find("Brancos")) << texto;
    EXPECT_THAT(texto, HasSubstr("Usuário:"));
    EXPECT_FALSE(lista->Q_ReatorioLayoutEtiqExpedRecp->Active());
}

TEST_P(LayoutForms, TheReceptionsLayoutButtonPreviewsTheReportThroughTheRegisteredList)
{
    RegistraFormulariosImportacao();
    // The fixture's list is freed first, so the preview has to bring its own list form and the
    // search for leftovers below cannot find this one.
    lista->Free();
    lista = nullptr;
    bool mostrou = false;
    user.OnModal("F_Preview", [&](TForm& p) {
        mostrou = true;
        // The preview belongs to the list form opened for it, which is how the handler reaches the
        // report.
        auto* l = qobject_cast<TF_LayoutArquivoExpedicaoRecepcao*>(p.Owner());
        ASSERT_NE(l, nullptr);
        const std::vector<std::string> textos = l->RelLayoutEtiqExpedRecp->Prepare().pages.at(0).Texts();
        EXPECT_THAT(textos, ::testing::Contains("Texto Fixo"));
        p.Close();
    });
    receiving::VisualizaLayoutArquivo(2);
    EXPECT_TRUE(mostrou);
    EXPECT_THAT(erros, IsEmpty());
    // The list form opened for the preview must be gone once the call returns, or each use of the
    // button would leave one behind.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName().toStdString(), "F_LayoutArquivoExpedicaoRecepcao");
    // Layout 0 means that none is configured. The box tells the user, and SilentAbort then stops
    // the caller; it arrives here directly because no click handler lies in between.
    EXPECT_THROW(receiving::VisualizaLayoutArquivo(0), SilentAbort);
    EXPECT_THAT(Caixas(), ElementsAre("É Necessário configurar um layout de arquivo no cadastro do fornecedor!"));
}

TEST_P(LayoutForms, TheEditorMovesFieldsLocksTheKindAndChecksFillerMasks)
{
    Seleciona(*lista->MainTable, 1);
    user.OnModal("F_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TForm& f) {
        auto& e = static_cast<Editor&>(f);
        EXPECT_EQ(e.Caption().toStdString(), "Detalhes Layout Arquivo Expedição/Recepção");
        db::TQuery& disponiveis = *e.Campos.Q_CamposDisponiveis;
        db::TQuery& selecionados = *e.Campos.Q_CamposSelecionados;
        EXPECT_EQ(disponiveis.RecordCount(), 51);
        EXPECT_TRUE(selecionados.IsEmpty());
        EXPECT_TRUE(e.DBCBX_TIPO->isEnabled());
        EXPECT_FALSE(e.DBChk_UsoInterno->isEnabled());
        EXPECT_EQ(e.cxGridDBTableViewSelecionado->toolTip().toStdString(), layoutarquivo::TextoAjudaFormato());

        // Choosing the fixed kind saves the stored layout and shows every mask.
        e.DBCBX_TIPO->Choose(QString::fromUtf8("Texto Fixo"));
        // Read before B_Grava is clicked, so choosing the kind has already written the layout. The
        // record is then back in edit state, ready for further changes.
        EXPECT_EQ(Valor("SELECT FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 1"), "F");
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Edit);

        // A double click adds the current available field; the kind is then fixed.
        ASSERT_TRUE(disponiveis.Locate("CAMPO", Variant("BRANCOS")));
        Fire(e.cxGrid_CampoDBTableView->OnDblClick, e.cxGrid_CampoDBTableView);
        EXPECT_EQ(Campos(1), 1);
        // The kind is locked as soon as the layout has one field; removing the last one at the end
        // of this test unlocks it.
        EXPECT_FALSE(e.DBCBX_TIPO->isEnabled());
        EXPECT_EQ(disponiveis.FieldByName("CAMPO").AsString(), "BRANCOS");   // the available row stays

        // Two rows picked in the grid.
        e.cxGrid_CampoDBTableView->selectRow(0);
        // selectRow would replace the first selection, so the second row is added through the
        // selection model. Moving both gives 1 + 2 = 3 fields.
        e.cxGrid_CampoDBTableView->selectionModel()->select(
            e.cxGrid_CampoDBTableView->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        e.BTN_MoverDireita->Click();
        EXPECT_EQ(Campos(1), 3);
        EXPECT_EQ(selecionados.RecordCount(), 3);

        // The BRANCOS mask is typed in the grid: a 9 is refused and the old mask stays; X only is written.
        selecionados.First();
        ASSERT_EQ(selecionados.FieldByName("CAMPO").AsString(), "BRANCOS");
        e.cxGridDBTableViewSelecionadoCellClick(e.cxGridDBTableViewSelecionado);
        EXPECT_TRUE(e.cxGridDBTableViewSelecionadoColumn2->Editing());
        // Types a mask into the first selected row as a user would: opens the cell's editor, sets
        // the text and commits with Return. An earlier editor may still exist as a hidden child,
        // so the visible one is taken. Qt leaves deferred deletions out of processEvents, so they
        // are sent explicitly before the next call.
        auto digita = [&](const char* mascara) {
            const QModelIndex celula = e.cxGridDBTableViewSelecionado->model()->index(0, 1);
            e.cxGridDBTableViewSelecionado->setCurrentIndex(celula);
            e.cxGridDBTableViewSelecionado->edit(celula);
            QLineEdit* editor = nullptr;
            for (QLineEdit* l : e.cxGridDBTableViewSelecionado->findChildren<QLineEdit*>())
                if (l->isVisible()) editor = l;
            ASSERT_NE(editor, nullptr);
            editor->setText(QString::fromUtf8(mascara));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        digita("XX9X");
        EXPECT_THAT(Caixas(), ElementsAre("Campo \"Brancos\" somente podem ser preenchidos com X."));
        // The mask was "X" from the moment the field was added, and the refused "XX9X" must not
        // have touched it.
        EXPECT_EQ(Valor("SELECT FORMATO FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE CAMPO = 'BRANCOS' AND ID_LAYOUT_ARQUIVO_EXP_REC = 1"), "X");
        digita("XXXX");
        EXPECT_THAT(Caixas(), IsEmpty());
        EXPECT_EQ(Valor("SELECT FORMATO FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE CAMPO = 'BRANCOS' AND ID_LAYOUT_ARQUIVO_EXP_REC = 1"), "XXXX");

        // Down, then the help, then everything back to the left.
        selecionados.First();
        // BRANCOS is first of the three rows, so one step down swaps it with its neighbour and its
        // stored ORDEM becomes 2.
        e.BTN_Abaixo->Click();
        EXPECT_EQ(Valor("SELECT ORDEM FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE CAMPO = 'BRANCOS' AND ID_LAYOUT_ARQUIVO_EXP_REC = 1"), "2");
        e.BTN_Informacao->Click();
        EXPECT_THAT(Caixas(), ElementsAre(layoutarquivo::TextoAjudaFormato()));
        e.BTN_TodosEsquerda->Click();
        EXPECT_EQ(Campos(1), 0);
        EXPECT_TRUE(e.DBCBX_TIPO->isEnabled());
        e.B_Grava->Click();
    });
    lista->B_Altera->Click();
    EXPECT_THAT(erros, IsEmpty());
}

TEST_P(LayoutForms, AnInternalLayoutShowsEveryMaskAndLetsNothingBeChanged)
{
    // The list is already open at this point, but the editor reads the fields when it opens, so
    // these two are in place in time.
    server::LayoutCampos(fx, 4, {"NUMERO_CAIXA", "PESO"});
    Seleciona(*lista->MainTable, 4);
    user.OnModal("F_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TForm& f) {
        auto& e = static_cast<Editor&>(f);
        // The element type is written out because the controls are of different classes and a
        // plain braced list would have no common type.
        for (QWidget* w : std::initializer_list<QWidget*>{e.B_Grava, e.DBEdt_Descricao, e.DBChk_Expedicao, e.DBChk_Recepcao,
                                                          e.DBCBX_TIPO, e.DBChk_Ativo, e.BTN_MoverDireita, e.BTN_TodosDireita,
                                                          e.BTN_MoverEsquerda, e.BTN_TodosEsquerda, e.BTN_Acima, e.BTN_Abaixo,
                                                          e.BTN_Informacao})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        db::TQuery& sel = *e.Campos.Q_CamposSelecionados;
        for (sel.First(); !sel.Eof(); sel.Next()) {
            EXPECT_FALSE(sel.FieldByName("FORMATO").IsNull());
            // The same click opened the mask editor in the previous test; on an internal layout it
            // must not.
            e.cxGridDBTableViewSelecionadoCellClick(e.cxGridDBTableViewSelecionado);
            EXPECT_FALSE(e.cxGridDBTableViewSelecionadoColumn2->Editing());
        }
        // B_Grava is disabled here, so the editor is left through B_Sair.
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_THAT(erros, IsEmpty());
}

// Each test above runs once per engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, LayoutForms, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::forms
