// The import list and the import editor on the in-memory database, driven by the scripted user: the search,
// the hand-over new then modify through the real forms, an import the search cannot find, cancel and
// delete by status, the close stamp, adding a file against a recording read and removing one.
#include "fileimport/forms/OrdemRecebimentoImportarProduto.h"
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "fileimport/importacao/LeituraArquivo.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/ImportacaoRecepcao.h"
#include "receiving/RecepcaoImportacao.h"
#include "receiving/ServicosImportacao.h"
#include "server/Fixture.h"
#include "server/FixtureImport.h"
#include "server/ImportSampleFiles.h"
#include "server/TempFolder.h"
#include "support/EngineDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QTemporaryDir>

#include <fstream>
#include <set>

namespace vornu::fileimport::forms {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;

// Common ground of the import tests: a fresh database per test for the engine under test, a
// scripted user who answers the modal forms, and helpers that run the hand-over or open the list
// directly. Tests queue the user's scripts and answers first and click afterwards, since a modal
// form runs inside the call that shows it.
class ImportForms : public ::testing::TestWithParam<test::Engine> {
protected:
    // Declared first because fx is built on *session and imp on fx. Members are created in this
    // order and destroyed in reverse, so the session outlives both.
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    server::FixtureImport imp{fx};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;

    void SetUp() override
    {
        // Format settings are shared by the whole process and decide how numbers read, such as the
        // "2,000" expected in a printed grid, so they are reset before and after each test.
        FormatSettings::ResetToDefaults();
        // Points the database object the forms work through at this test's session, so rows
        // written here are the ones the forms see.
        test::AttachDatabase(database, *session);
        Messages().ClearLog();
        // Some tests install a handler that captures their own locals; it is dropped here so that
        // none carries over into the next test.
        Application().OnException = nullptr;
        // These ids hang together: the reception names entity 7, whose code is 700, which is the
        // supplier whose layout is 5. The hand-over follows that path to choose the layout, and
        // the sequence makes 40 the first import it creates.
        fx.Empresa({.codigo = 1, .razaoSocial = "FRIGORIFICO UM"})
            .Empresa({.codigo = 2, .razaoSocial = "FRIGORIFICO DOIS"})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700})
            .Fornecedor({.codigoFornecedor = 700, .razaoSocial = "FORNECEDOR SETE", .extra = {{"ID_LAYOUT_ARQUIVO_EXP_REC", 5}}})
            .Row("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", 5}, {"DESCRICAO", "TXT - 218 Posições"},
                                                      {"FORMATO", "F"}, {"USO_INTERNO", 1}})
            .Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO", 40)
            .User("ANA")
            .CurrentCompany(1);
        RegistraFormulariosImportacao();
    }
    void TearDown() override
    {
        // Registered reads capture locals of the test that set them, so the registration is
        // emptied before those could be called again.
        importacao::RegistraLeituraImportacao({});
        receiving::RegistraListaImportacao({});
        // Catches what the scripted user could not carry out or was left with, such as an editor
        // still open when its script ended.
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        // TearDown runs before the members are destroyed, so the forms go, and the events still
        // waiting are handled, while the session exists.
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    // Texts of the message boxes in the order shown, questions included, counted since the log was
    // last cleared.
    std::vector<std::string> Caixas()
    {
        std::vector<std::string> t;
        for (const auto& m : Messages().Log()) t.push_back(m.text.toStdString());
        return t;
    }
    Variant Valor(const std::string& sql) { return fx.Scalar(sql).v; }
    // Stores reception 31 of entity 7, without an import unless extra names one. The extra columns
    // are appended, not merged, so a column listed in both places would stand twice in the row.
    void Recepcao(const server::Columns& extra = {})
    {
        server::Columns cols = {{"ID_RECEPCAO_PRODUTO", 31},   {"CODIGO_EMPRESA", 1},
                                {"ID_ENTIDADE", 7},            {"NUMERO_NOTA_ENTRADA", 4455},
                                {"SERIE", "2"},                {"CHAVE_ACESSO_NFE", "35200112345678000190550020000044551000000010"},
                                {"CODIGO_ALMOXARIFADO", 3}};
        cols.insert(cols.end(), extra.begin(), extra.end());
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", cols);
    }
    // Runs the hand-over on reception 31 with the layout step alone filled in. ASSERT_TRUE needs a
    // void function and leaves just this one, so a caller goes on after a reception that did not
    // open.
    void Entrega(receiving::TRecepcaoImportacao& rec)
    {
        ASSERT_TRUE(rec.Abre(31));
        receiving::PassosEntregaImportacao passos;
        // Evaluated when the hand-over asks for it, so it reads the reception's row as it stands
        // at that moment. rec is captured by reference and outlives passos, which is local.
        passos.LayoutArquivo = [&rec] {
            const db::TQuery& q = rec.Q_Recepcao;
            return receiving::LayoutArquivoFornecedor(q.FieldByName("CODIGO_ENTIDADE").AsFloat(),
                                                      q.FieldByName("ID_IMPORTACAO_PRODUTO").Value(),
                                                      q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").Value());
        };
        receiving::EntregaImportacao(rec.Q_Recepcao, passos);
    }
    // The list searched as the hand-over does it.
    TF_OrdemRecebimentoImportarProduto* Lista(double empresa, double importacao)
    {
        auto* f = NewForm<TF_OrdemRecebimentoImportarProduto>(nullptr);
        // Both values are set before the search because the search takes its conditions from them;
        // 0 leaves a condition out. The caller frees the list.
        f->DadosImportacao.empresa = empresa;
        f->DadosImportacao.id_importacao_produto = importacao;
        f->B_LocalizaClick(nullptr);
        return f;
    }
    // The editor's bar from the left, by name.
    static std::vector<std::string> Barra(TF_OrdemRecebimentoImportarProdutoDetalhe& e)
    {
        std::vector<std::string> nomes;
        QLayout* barra = e.ToolBar1->Row();
        for (int i = 0; i < barra->count(); ++i)
            if (QWidget* w = barra->itemAt(i)->widget()) nomes.push_back(w->objectName().toStdString());
        return nomes;
    }
    // Rows as "import/document/series"; an import without items gives "1//". A multiset ignores
    // the order of the rows but still counts a row that comes twice. The query is left at its end.
    static std::multiset<std::string> Linhas(db::TQuery& q)
    {
        std::multiset<std::string> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName("ID_IMPORTACAO_PRODUTO").AsString() + "/" + q.FieldByName("NUMERO_DOCUMENTO").AsString() +
                     "/" + q.FieldByName("SERIE").AsString());
        return r;
    }
};

TEST_P(ImportForms, SearchByTheHandOversCompanyAndImportInEveryStatus)
{
    // One import per status, with the fourth in company 2. Import 2 alone has boxes, three of them
    // on two documents.
    imp.Importacao({.id = 1, .codigoEmpresa = 1, .codigoFornecedor = 700, .status = "P"})
        .Importacao({.id = 2, .codigoEmpresa = 1, .codigoFornecedor = 700, .status = "I"})
        .Importacao({.id = 3, .codigoEmpresa = 1, .codigoFornecedor = 700, .status = "C"})
        .Importacao({.id = 4, .codigoEmpresa = 2, .codigoFornecedor = 700, .status = "D"})
        .Arquivo({.id = 10, .importacao = 2})
        .Item({.id = 100, .arquivo = 10, .numeroCaixa = "A1"})
        .Item({.id = 101, .arquivo = 10, .numeroCaixa = "A2"})
        .Item({.id = 102, .arquivo = 10, .numeroCaixa = "A3"});
    // Boxes 100 and 101 share document 4455, so import 2 must come out as two rows, 2/4455/2 and
    // 2/4456/1, and not as three.
    fx.Scalar("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO_ITEM SET NUMERO_DOCUMENTO = 4455, SERIE = 2 WHERE ID_IMPORTACAO_PRODUTO_ITEM IN (100, 101)");
    fx.Scalar("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO_ITEM SET NUMERO_DOCUMENTO = 4456, SERIE = 1 WHERE ID_IMPORTACAO_PRODUTO_ITEM = 102");
    // A company or import of 0 sets no condition, and when both are given both must hold: import 4
    // is not found under company 1.
    struct Caso {
        double empresa, importacao;
        std::multiset<std::string> linhas;
    } casos[] = {
        {1, 0, {"1//", "2/4455/2", "2/4456/1", "3//"}},
        {0, 0, {"1//", "2/4455/2", "2/4456/1", "3//", "4//"}},
        {1, 2, {"2/4455/2", "2/4456/1"}},
        {1, 4, {}},   // another company's import
        {2, 9, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + " " + std::to_string(c.importacao));
        auto* f = Lista(c.empresa, c.importacao);
        EXPECT_EQ(Linhas(*f->MainTable), c.linhas);
        f->Free();
    }
    // Until here the user had no company permission and the open search returned both companies.
    // With one for company 2, the same search returns that company's import alone.
    fx.CompanyPermission("ANA", 2);
    auto* f = Lista(0, 0);
    EXPECT_EQ(Linhas(*f->MainTable), (std::multiset<std::string>{"4//"}));
    f->Free();
}

TEST_P(ImportForms, HandOverCreatesTheImportThenModifiesIt)
{
    Recepcao();
    // The reception has no import yet, so the hand-over opens the editor on a new one, already
    // filled from the reception and its supplier.
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [this](TForm& form) {
        auto& e = static_cast<TF_OrdemRecebimentoImportarProdutoDetalhe&>(form);
        EXPECT_EQ(e.lblEmpresa->Caption().toStdString(), "1 - FRIGORIFICO UM");
        EXPECT_EQ(e.lblFornecedor->Caption().toStdString(), "700 - FORNECEDOR SETE");
        EXPECT_EQ(e.lblLayout->Caption().toStdString(), "5 - TXT - 218 Posições");
        EXPECT_EQ(e.lblDocumento->Caption().toStdString(), "4455");
        EXPECT_EQ(e.lblSerie->Caption().toStdString(), "2");
        EXPECT_EQ(e.B_Importar->Caption().toStdString(), "&Importar");
        EXPECT_TRUE(e.btnAdicionaArquivo->Enabled());
        // The whole bar in order, separators included, so a button added or moved in the form
        // shows up here.
        EXPECT_THAT(Barra(e), ElementsAre("sepNovo", "B_Novo", "B_Grava", "sepGrava", "B_Inconsistencia", "B_Importar",
                                          "sepSair", "B_Sair", "B_Layout", "btnImprimir"));
        e.B_Grava->Click();
    });
    {
        receiving::TRecepcaoImportacao rec;
        Entrega(rec);
    }
    EXPECT_EQ(Valor("SELECT ID_IMPORTACAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO").ToDouble(), 40);
    EXPECT_EQ(Valor("SELECT ID_LAYOUT_ARQUIVO_EXP_REC FROM VORNU_VEN.RECEPCAO_PRODUTO").ToDouble(), 5);
    // Joins five columns into one text so a single comparison covers status, origin, company,
    // supplier and layout.
    EXPECT_EQ(Valor("SELECT STATUS || '/' || ORIGEM || '/' || CODIGO_EMPRESA || '/' || CODIGO_FORNECEDOR || '/' || "
                    "ID_LAYOUT_ARQUIVO_EXP_REC FROM VORNU_VEN.IMPORTACAO_PRODUTO").ToString(),
              "P/R/1/700/5");
    EXPECT_TRUE(Valor("SELECT LAYOUT FROM VORNU_VEN.IMPORTACAO_PRODUTO").IsEmptyOrNull());
    // The close stamp of a pending import empties the creation stamp the defaults wrote.
    EXPECT_TRUE(Valor("SELECT USUARIO_CRIACAO FROM VORNU_VEN.IMPORTACAO_PRODUTO").IsEmptyOrNull());
    EXPECT_TRUE(Valor("SELECT DATA_CRIACAO FROM VORNU_VEN.IMPORTACAO_PRODUTO").IsEmptyOrNull());

    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [](TForm& form) {
        auto& e = static_cast<TF_OrdemRecebimentoImportarProdutoDetalhe&>(form);
        EXPECT_EQ(e.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsInteger(), 40);
        e.B_Sair->Click();
    });
    receiving::TRecepcaoImportacao rec;
    // The reception now carries 40, so this hand-over searches for that import and opens it
    // instead of drawing a new number; the count of one row and the unchanged id below prove it.
    Entrega(rec);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO"), 1);
    EXPECT_EQ(Valor("SELECT ID_IMPORTACAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO").ToDouble(), 40);
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_OrdemRecebimentoImportarProdutoDetalhe", "F_OrdemRecebimentoImportarProdutoDetalhe"));
}

TEST_P(ImportForms, AnImportEditorLeftWithoutSavingLeavesTheReceptionUntouched)
{
    Recepcao();
    // Closing a new import that was not saved asks about the changes. The answer queued below is
    // No, so neither the import nor its id in the reception may be stored.
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [](TForm& form) { form.Close(); });
    user.Answer(mrNo);   // "Dados alterados. Deseja gravar o registro?"
    receiving::TRecepcaoImportacao rec;
    Entrega(rec);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO"), 0);
    EXPECT_TRUE(Valor("SELECT ID_IMPORTACAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO").IsEmptyOrNull());
}

TEST_P(ImportForms, AnImportTheSearchCannotFindIsRefusedWithoutAnEditor)
{
    // Import 99 has no row. The stored layout 2 differs from the supplier's 5, so the last check
    // can tell whether the refusal came before the layout was written.
    Recepcao({{"ID_IMPORTACAO_PRODUTO", 99}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 2}});
    receiving::TRecepcaoImportacao rec;
    // SilentAbort ends the hand-over after the box has told the user, and no editor is opened.
    EXPECT_THROW(Entrega(rec), SilentAbort);
    EXPECT_THAT(Caixas(), ElementsAre("ATENÇÃO! A importação 99 não foi localizada. Por favor verifique."));
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO"), 0);
    EXPECT_EQ(Valor("SELECT ID_LAYOUT_ARQUIVO_EXP_REC FROM VORNU_VEN.RECEPCAO_PRODUTO").ToDouble(), 2);
}

TEST_P(ImportForms, CancelAndDeleteOnlyPendingAndDivergentImports)
{
    fx.Row("VORNU_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 8}, {"CODIGO_EMPRESA", 1}});
    // One import per status that matters: the pending one owns romaneio 8, and the divergent one
    // has a file with a box, so the checks can see what goes away together with the import.
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "P", .sequencialRomaneio = 8})
        .Importacao({.id = 2, .codigoFornecedor = 700, .status = "I"})
        .Importacao({.id = 3, .codigoFornecedor = 700, .status = "D"})
        .Arquivo({.id = 10, .importacao = 3})
        .Item({.id = 100, .arquivo = 10});
    struct Caso {
        double id;
        const char* status;
        bool cancelado;
    } cancelamentos[] = {{1, "C", true}, {2, "I", false}};
    for (const Caso& c : cancelamentos) {
        SCOPED_TRACE(c.id);
        Messages().ClearLog();
        auto* f = Lista(1, c.id);
        user.Answer(mrYes);
        // B_Filtro is the cancel button here, whatever its name says. It asks first and looks at
        // the status after the Yes, so the refused import leaves two boxes: the question and the
        // refusal.
        f->B_Filtro->Click();
        EXPECT_EQ(Valor("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + std::to_string(int(c.id))).ToString(),
                  c.status);
        if (!c.cancelado) {
            EXPECT_THAT(Caixas(), ElementsAre("Deseja cancelar o registro selecionado?",
                                              "ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
                                              "\"Divergentes\". Por favor verifique."));
        }
        f->Free();
    }
    // Cancelling import 1 also deletes its romaneio and clears the reference to it.
    EXPECT_EQ(fx.Count("VORNU_VEN.ROMANEIO"), 0);
    EXPECT_TRUE(Valor("SELECT SEQUENCIAL_ROMANEIO FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 1").IsEmptyOrNull());

    // Deleting follows the same status rule: import 2 is imported and stays, while import 3 is
    // divergent and goes with its file and its box.
    for (double id : {2.0, 3.0}) {
        auto* f = Lista(1, id);
        user.Answer(mrYes);
        f->B_Exclui->Click();
        f->Free();
    }
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 2"), 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 3"), 0);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 0);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 0);
}

TEST_P(ImportForms, AddingAFileReadsItThroughTheRegisteredReadOrStopsWithItsText)
{
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "P", .layout = 5});
    QTemporaryDir dir;
    const std::string caminho = dir.filePath("CAIXAS.TXT").toStdString();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // editor looks for it.
    std::ofstream(caminho) << "linha\r\n";
    std::vector<importacao::PedidoLeitura> pedidos;
    // Stands in for the real read: it keeps the request and reports one line, so this test checks
    // what the editor asks for and not what a file contains.
    importacao::RegistraLeituraImportacao([&](const importacao::PedidoLeitura& p) {
        pedidos.push_back(p);
        ReadResult r;
        r.lineCount = 1;
        return r;
    });
    auto* f = Lista(1, 1);
    auto& e = *f->F_OrdemRecebimentoImportarProdutoDetalhe;
    // Filled by hand because the editor is opened from the list and not by the hand-over. Document
    // 4455, series 2 and supplier 700 must come back in the read request.
    e.DadosArquivoHeader = {1, 700, 4455, 2, 5, 0};
    std::vector<std::string> erros;
    // An error in a button's click ends up here instead of leaving Click(), so the script goes on
    // after the failed add and the text can be checked at the end.
    Application().OnException = [&](QObject*, const std::exception& ex) { erros.push_back(ex.what()); };
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) {
        // A typed path that does not exist.
        e.edtCaminhoArquivo->SetText(QString::fromStdString(caminho + ".nao"));
        e.btnAdicionaArquivo->Click();
        // The user answers No: nothing is read.
        e.edtCaminhoArquivo->SetText(QString::fromStdString(caminho));
        user.Answer(mrNo);
        e.btnAdicionaArquivo->Click();
        // Yes: the read of the layout's kind, with the reception's document.
        e.edtCaminhoArquivo->SetText(QString::fromStdString(caminho));
        user.Answer(mrYes);
        e.btnAdicionaArquivo->Click();
        EXPECT_EQ(e.lblStatusImportacao->Caption().toStdString(), "Importação do Arquivo Concluída!");
        EXPECT_TRUE(e.edtCaminhoArquivo->Text().isEmpty());
        e.B_Sair->Click();
    });
    f->B_AlteraClick(nullptr);
    // Three clicks, one error: the missing path fails before a question is asked, the No ends
    // quietly, and the Yes succeeds.
    EXPECT_THAT(erros, ElementsAre("Falha ao importar o arquivo.\rArquivo informado não localizado. Por favor verifique."));
    // Exactly one request, the one from the Yes. ASSERT keeps the reads of pedidos[0] from
    // touching an empty vector.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, 2);
    EXPECT_EQ(pedidos[0].caminho, caminho);
    EXPECT_EQ(pedidos[0].documento.documento, 4455);
    EXPECT_EQ(pedidos[0].documento.serie, 2);
    EXPECT_EQ(pedidos[0].idImportacao, 1);
    EXPECT_EQ(pedidos[0].codigoFornecedor, 700);
    f->Free();
}

// A file is named by its bytes: a blank at the end of the name belongs to it, and a name that is not UTF-8
// (written on a machine with another code page) reaches the read whole, typed or chosen in the dialog.
TEST_P(ImportForms, AFileWhoseNameEndsInABlankOrIsNotUtf8IsFoundAndRead)
{
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "P", .layout = 5});
    test::TempFolder dir;   // removes the names Qt cannot spell
    std::vector<std::string> caminhos;
    // A hex escape takes in all hex digits that follow it; the O and the blank end it here. The
    // bytes C7, C3 and E9 as they stand do not form valid UTF-8.
    for (const std::string nome : {"CAIXAS.TXT ", "CAIXAS\xC7\xC3O.TXT", "ENTRADA \xE9 .TXT "}) {
        caminhos.push_back((dir.path() / nome).string());
        std::ofstream(caminhos.back()) << "linha\r\n";
    }
    std::vector<std::string> lidos;
    importacao::RegistraLeituraImportacao([&](const importacao::PedidoLeitura& p) {
        lidos.push_back(p.caminho);
        ReadResult r;
        r.lineCount = 1;
        return r;
    });
    auto* f = Lista(1, 1);
    auto& e = *f->F_OrdemRecebimentoImportarProdutoDetalhe;
    e.DadosArquivoHeader = {1, 700, 4455, 2, 5, 0};
    std::vector<std::string> erros;
    Application().OnException = [&](QObject*, const std::exception& ex) { erros.push_back(ex.what()); };
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) {
        for (const std::string& caminho : caminhos) {
            // FileNameToText carries the bytes of the name through a QString.
            // QString::fromStdString would replace those that are not UTF-8, and the file would no
            // longer be found.
            e.edtCaminhoArquivo->SetText(FileNameToText(caminho));
            user.Answer(mrYes);
            e.btnAdicionaArquivo->Click();
            // With the path box empty the add asks for a file through the dialog, which the queued
            // choice answers.
            e.edtCaminhoArquivo->SetText({});
            user.ChooseFileNext(FileNameToText(caminho));
            user.Answer(mrYes);
            e.btnAdicionaArquivo->Click();
        }
        e.B_Sair->Click();
    });
    f->B_AlteraClick(nullptr);
    EXPECT_THAT(erros, ::testing::IsEmpty());
    // Each name arrives twice, first typed and then chosen, byte for byte as it was created.
    EXPECT_THAT(lidos, ElementsAre(caminhos[0], caminhos[0], caminhos[1], caminhos[1], caminhos[2], caminhos[2]));
    f->Free();
}

TEST_P(ImportForms, ALayoutChangedSinceTheHandOverStopsTheAddAndClosesAnEmptyEditor)
{
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "P", .layout = 5});
    // The supplier moves to layout 6 while the import and the header still say 5, which is the
    // difference the add must notice.
    fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 6");
    auto* f = Lista(1, 1);
    auto& e = *f->F_OrdemRecebimentoImportarProdutoDetalhe;
    e.DadosArquivoHeader = {1, 700, 4455, 2, 5, 0};
    // The script leaves the editor to the add: an editor left open would be the scripted user's fault.
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) { e.btnAdicionaArquivo->Click(); });
    f->B_AlteraClick(nullptr);
    ASSERT_EQ(Caixas().size(), 1u);
    // The first 60 bytes are exactly this text with its closing blank. It is plain ASCII, so the
    // cut cannot split a character.
    EXPECT_EQ(Caixas()[0].substr(0, 60), "Para importar um arquivo com layout diferente do que ja foi ");
    f->Free();
}

TEST_P(ImportForms, RemovingAFileByStatusAndTheCloseStampOfAnImportedImport)
{
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "P", .layout = 5})
        .Importacao({.id = 2, .codigoFornecedor = 700, .status = "I", .layout = 5})
        .Arquivo({.id = 10, .importacao = 1, .nomeArquivo = "A.TXT"})
        .Arquivo({.id = 11, .importacao = 1, .nomeArquivo = "B.TXT"})
        .Item({.id = 100, .arquivo = 10})
        .Item({.id = 101, .arquivo = 11});
    // The remove button lets the user pick the file in this shared search form, so it has to exist
    // before the click.
    framework::F_PesquisaGlobal5 = NewForm<framework::TF_PesquisaGlobal5>(nullptr);
    auto* f = Lista(1, 1);
    auto& e = *f->F_OrdemRecebimentoImportarProdutoDetalhe;
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) {
        EXPECT_EQ(e.Q_ItensImportados->RecordCount(), 2);
        // Queued without a form name from inside the editor's own script, for the search that
        // opens on top of it.
        user.OnModal([](TForm& p) {
            auto& pesquisa = static_cast<framework::TF_PesquisaGlobal5&>(p);
            // Picks file 10 by its code; the Yes queued below then confirms the removal.
            pesquisa.Query->Locate("Código", Variant(10));
            pesquisa.B_OK->Click();
        });
        user.Answer(mrYes);
        e.btnRemoveArquivo->Click();
        // The box of file 10 went with it, and the box of file 11 is still listed.
        EXPECT_EQ(e.Q_ItensImportados->RecordCount(), 1);
        e.B_Sair->Click();
    });
    f->B_AlteraClick(nullptr);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 1);
    f->Free();

    // An imported import: the remove button is disabled, and closing stamps the user and the time.
    auto* g = Lista(1, 2);
    auto& e2 = *g->F_OrdemRecebimentoImportarProdutoDetalhe;
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) {
        EXPECT_FALSE(e2.btnRemoveArquivo->Enabled());
        EXPECT_EQ(e2.B_Importar->Caption().toStdString(), "&Desfaz Importação");
        // A click on the disabled button must do nothing: no search or answer is queued for it
        // here.
        e2.btnRemoveArquivo->Click();
        e2.B_Sair->Click();
    });
    g->B_AlteraClick(nullptr);
    // The opposite of a pending import, whose closing leaves both stamp columns empty.
    EXPECT_EQ(Valor("SELECT USUARIO_CRIACAO FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 2").ToString(), "ANA");
    EXPECT_FALSE(Valor("SELECT DATA_CRIACAO FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 2").IsEmptyOrNull());
    g->Free();
}

TEST_P(ImportForms, TheItemGridPrintsOnLetterLandscapeAndTheReportShowsTheLastReadsLines)
{
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "D", .layout = 5})
        .Arquivo({.id = 10, .importacao = 1, .nomeArquivo = "A.TXT"})
        .Item({.id = 100, .arquivo = 10, .numeroCaixa = "CX-100", .pesoLiquido = 12.5, .quantidade = 2});
    auto* f = Lista(1, 1);
    auto& e = *f->F_OrdemRecebimentoImportarProdutoDetalhe;
    std::vector<std::string> textos;
    report::PageSetup pagina;
    // Serves both previews. Setup and texts are copied out before the preview is left, and textos
    // is emptied first so the second report is not judged by the first one's texts.
    auto textosDoPreview = [&](TForm& p) {
        auto& preview = static_cast<framework::TF_Preview&>(p);
        pagina = preview.ppViewer1->Document().setup;
        textos.clear();
        for (const auto& pg : preview.ppViewer1->Document().pages)
            for (const std::string& t : pg.Texts()) textos.push_back(t);
        preview.B_Sair->Click();
    };
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) {
        // No file was read since the editor opened, so there are no inconsistencies to report.
        EXPECT_FALSE(e.B_Inconsistencia->Enabled());
        e.B_Inconsistencia->Click();   // disabled: no report
        user.OnModal(textosDoPreview);
        e.btnImprimir->Click();
        EXPECT_EQ(pagina.paper, report::Paper::Letter);
        EXPECT_EQ(pagina.orientation, report::Orientation::Landscape);
        EXPECT_DOUBLE_EQ(pagina.leftMarginMm, 12.7);
        EXPECT_THAT(textos, ::testing::Contains("CX-100"));
        EXPECT_THAT(textos, ::testing::Contains("2,000"));   // the quantity with the view's format

        // Puts one inconsistency in by hand in place of a failed read, which is why the button has
        // to be enabled by hand as well.
        e.AdicionaInconsistencia(0, 3, "A.TXT", "53 a 60", "", "Data Produção não informado");
        e.B_Inconsistencia->SetEnabled(true);
        user.OnModal(textosDoPreview);
        e.B_Inconsistencia->Click();
        // A4 instead of Letter also shows that pagina was refreshed by the second preview.
        EXPECT_EQ(pagina.paper, report::Paper::A4);
        EXPECT_THAT(textos, ::testing::Contains("Data Produção não informado"));
        EXPECT_THAT(textos, ::testing::Contains("1 de 1"));
        e.B_Sair->Click();
    });
    f->B_AlteraClick(nullptr);
    f->Free();
}

TEST_P(ImportForms, AFileReadThroughTheImportTablesThenImportedAndUndone)
{
    // No read is registered by this test, so the add runs the one the forms come with, and that
    // read needs the product of the supplier's code to be known.
    imp.Importacao({.id = 1, .codigoFornecedor = 700, .status = "P", .layout = 5})
        .ProdutoFornecedor(51, {.codigoMaterial = 9, .codigoFornecedor = 700, .codigoMaterialFornecedor = "00777"})   // as the 218 file writes it
        .TipoMovimentacao(14, "REC")
        .Parametros({.codigoEmpresa = 1, .tipoMovimentacao = 14});
    QTemporaryDir dir;
    const std::string caminho = dir.filePath("CAIXAS.TXT").toStdString();
    // Binary mode writes the sample's line ends unchanged, which matters for a format read by
    // position.
    std::ofstream(caminho, std::ios::binary) << server::SampleFile({server::SampleLine218({.caixa = "101", .codigo = "777"}),
                                                                     server::SampleLine218({.caixa = "102", .codigo = "777"})});
    auto* f = Lista(1, 1);
    auto& e = *f->F_OrdemRecebimentoImportarProdutoDetalhe;
    e.DadosArquivoHeader = {1, 700, 4455, 2, 5, 0};
    user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](TForm&) {
        e.edtCaminhoArquivo->SetText(QString::fromStdString(caminho));
        user.Answer(mrYes);
        e.btnAdicionaArquivo->Click();
        EXPECT_EQ(e.Q_ItensImportados->RecordCount(), 2);
        EXPECT_EQ(e.lblStatusImportacao->Caption().toStdString(), "Importação do Arquivo Concluída!");
        // One button does both: the first click imports and turns into the undo, the second takes
        // the import back. Importing writes a consistency row per box, two here, under document
        // 4455 from the header.
        e.B_Importar->Click();
        EXPECT_EQ(e.B_Importar->Caption().toStdString(), "&Desfaz Importação");
        EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "NUMERO_DOCUMENTO = 4455"), 2);
        e.B_Importar->Click();
        EXPECT_EQ(e.B_Importar->Caption().toStdString(), "&Importar");
        // Undoing removes the consistency rows but keeps the boxes read from the file, as the item
        // count after closing confirms.
        EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), 0);
        user.Answer(mrYes);
        e.B_Sair->Click();
    });
    f->B_AlteraClick(nullptr);
    EXPECT_THAT(Caixas(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Erro"))));
    // After the undo the import is pending again and could be imported once more.
    EXPECT_EQ(Valor("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 1").ToString(), "P");
    // Both boxes were matched to product 51 through the supplier's code.
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "SEQUENCIAL_PRODUTO = 51"), 2);
    f->Free();
}

// Runs each test above on both engines, so a statement that works on one engine alone fails under
// the other's name.
INSTANTIATE_TEST_SUITE_P(Engines, ImportForms, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::forms
