// The import hand-over of a reception against a recording import list: the refusals, the first import
// (stored or abandoned), the existing import, the conversion error of a series that is no number, and the
// list released and the import-data query reopened on every path.
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/ImportacaoRecepcao.h"
#include "receiving/RecepcaoImportacao.h"
#include "receiving/ServicosImportacao.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;

// What the list was asked, in order, with the hand-over as it stood at each call.
struct Registro {
    std::vector<std::string> chamadas;
    // Copied when the list is asked to locate the import, so it shows what the hand-over had
    // filled in by then and nothing the import editor changed afterwards.
    TDadosImportacao dados;
    TDadosArquivoHeader header;
    // The constructor adds one and the destructor takes one off, so 0 after a hand-over means that
    // the list was released, also when an exception ended it.
    int vivas = 0;
};

// Records into a Registro that the fixture owns, because the list is already destroyed when a test
// looks at the calls. The two functions play the user's part in the import editor, one for a new
// import and one for an existing one.
class ListaGravadora : public ListaImportacao {
public:
    ListaGravadora(Registro& r, std::function<void(TDadosImportacao&)> novo, std::function<void(TDadosImportacao&)> altera)
        : r_(r), novo_(std::move(novo)), altera_(std::move(altera))
    {
        ++r_.vivas;
        r_.chamadas.push_back("cria");
    }
    ~ListaGravadora() override
    {
        --r_.vivas;
        r_.chamadas.push_back("libera");
    }
    // Hands out a reference to the list's own data. The hand-over writes its input there, and the
    // key that novo_ or altera_ sets lands in the same structure, where the hand-over can read it
    // back.
    TDadosImportacao& DadosImportacao() override { return dados_; }
    TDadosArquivoHeader& DadosArquivoHeader() override { return header_; }
    void montaCabecalhoArquivo() override
    {
        r_.header = header_;
        r_.chamadas.push_back("cabecalho");
    }
    void B_LocalizaClick() override
    {
        // The copy must be taken here and not in the destructor: novo_ may later set
        // id_importacao_produto, and the first-import test expects the recorded key to be still 0.
        r_.dados = dados_;
        r_.chamadas.push_back("localiza");
    }
    void Novo1Click() override
    {
        r_.chamadas.push_back("novo");
        // A test that sets no function leaves it empty, and calling an empty std::function throws
        // std::bad_function_call, hence the check.
        if (novo_) novo_(dados_);
    }
    void Altera1Click() override
    {
        r_.chamadas.push_back("altera");
        if (altera_) altera_(dados_);
    }

private:
    Registro& r_;
    TDadosImportacao dados_;
    TDadosArquivoHeader header_;
    std::function<void(TDadosImportacao&)> novo_;
    std::function<void(TDadosImportacao&)> altera_;
};

class ImportHandOver : public ::testing::TestWithParam<test::Engine> {
protected:
    // Declared before fx, which is built from *session; members are constructed in declaration
    // order and destroyed in reverse, so the session outlives the fixture data.
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    Registro r;
    std::function<void(TDadosImportacao&)> novo;
    std::function<void(TDadosImportacao&)> altera;
    int reaberturas = 0;
    int focos = 0;
    // Reaches the hand-over through the LayoutArquivo step, not through a query. The value equals
    // the layout stored for supplier 700 in SetUp, and a test sets 0 to get the refusal for a
    // missing layout.
    double layout = 5;

    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        fx.Empresa({.codigo = 1})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700})
            .Fornecedor({.codigoFornecedor = 700, .extra = {{"ID_LAYOUT_ARQUIVO_EXP_REC", 5}}});
        // The lambda reads novo and altera when a list is created, so a test can still assign them
        // after SetUp, as long as it does so before the hand-over runs.
        RegistraListaImportacao([this] { return std::make_unique<ListaGravadora>(r, novo, altera); });
    }
    void TearDown() override
    {
        // The registered lambda holds this fixture's address, so it has to be taken out before the
        // fixture is destroyed.
        RegistraListaImportacao({});
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        FormatSettings::ResetToDefaults();
    }
    // Inserts reception 31 from a set of defaults. A column given in extra replaces the default of
    // the same name, and one without a default is appended: {"SERIE", "A"} replaces "2", while
    // {"ID_IMPORTACAO_PRODUTO", 9} is added as a new column.
    void Recepcao(const server::Columns& extra = {})
    {
        server::Columns cols = {{"ID_RECEPCAO_PRODUTO", 31},   {"CODIGO_EMPRESA", 1},
                                {"ID_ENTIDADE", 7},            {"NUMERO_NOTA_ENTRADA", 4455},
                                {"SERIE", "2"},                {"CHAVE_ACESSO_NFE", "35200112345678000190550020000044551000000010"},
                                {"CODIGO_ALMOXARIFADO", 3}};
        for (const auto& [name, value] : extra)
            for (auto& c : cols)
                if (c.first == name) c.second = value;
        for (const auto& [name, value] : extra) {
            bool achou = false;
            for (auto& c : cols) achou = achou || c.first == name;
            if (!achou) cols.emplace_back(name, value);
        }
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", cols);
    }
    // Runs the hand-over on reception 31, opened in edit state as the editor holds it (or as given).
    void Entrega(TRecepcaoImportacao& rec, bool editar = true)
    {
        // A failed ASSERT leaves just this helper, not the calling test, and it compiles here
        // because the helper returns void.
        ASSERT_TRUE(rec.Abre(31));
        // Decides who saves. In edit state the new ids stay in the open row, as the tests below
        // check; in browse state the hand-over itself brings them to the database.
        if (editar) rec.Q_Recepcao.Edit();
        PassosEntregaImportacao passos;
        passos.LayoutArquivo = [this] { return layout; };
        passos.FocaChaveAcesso = [this] { ++focos; };
        passos.ReabreDadosImportacao = [this] { ++reaberturas; };
        EntregaImportacao(rec.Q_Recepcao, passos);
    }
    Variant Coluna(const char* coluna)
    {
        // Reads the stored row, not the dataset, so edits that have not been posted do not show up
        // here.
        return fx.Scalar(std::string("SELECT ") + coluna + " FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 31").v;
    }
    std::vector<std::string> Erros()
    {
        std::vector<std::string> textos;
        for (const auto& m : Messages().Log()) textos.push_back(m.text.toStdString());
        return textos;
    }
};

TEST_P(ImportHandOver, RefusalsShowTheirBoxAndAbortWithoutTouchingTheImportList)
{
    struct Caso {
        server::Columns recepcao;
        double layout;
        std::string texto;
        // The key and warehouse refusals come before a list exists. The missing layout is noticed
        // after the header was built, so that case expects the list created, released and the
        // query reopened once.
        bool listaCriada;
        int focos;
    } casos[] = {
        {{{"CHAVE_ACESSO_NFE", "   "}}, 5, "Para Prosseguir a importação é necessário informar a Chave de Acesso NFe", false, 1},
        {{{"CODIGO_ALMOXARIFADO", Variant::Null()}}, 5,
         "Não é permitido acessar a importação porque o Almoxarifado Padrão não foi informado! Por favor, verifique a aba "
         "\"Itens a Receber\".",
         false, 0},
        {{}, 0, "É Necessário configurar um layout de arquivo no cadastro do fornecedor!", true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The cases share one database and each inserts reception 31, so the row of the previous
        // case has to go first.
        fx.Scalar("DELETE FROM VORNU_VEN.RECEPCAO_PRODUTO");
        Recepcao(c.recepcao);
        // Resetting the record also resets its live count, which is right because the previous
        // case has already checked that no list is left alive.
        r = {};
        focos = reaberturas = 0;
        layout = c.layout;
        Messages().ClearLog();
        TRecepcaoImportacao rec;
        EXPECT_THROW(Entrega(rec), SilentAbort);
        EXPECT_THAT(Erros(), ElementsAre(c.texto));
        EXPECT_EQ(focos, c.focos);
        EXPECT_EQ(r.vivas, 0);
        if (c.listaCriada) EXPECT_THAT(r.chamadas, ElementsAre("cria", "cabecalho", "libera"));
        else EXPECT_TRUE(r.chamadas.empty());
        EXPECT_EQ(reaberturas, c.listaCriada ? 1 : 0);
        EXPECT_TRUE(Coluna("ID_IMPORTACAO_PRODUTO").IsEmptyOrNull());
    }
}

TEST_P(ImportHandOver, FirstImportHandsOverTheReceptionAndStoresTheSavedImport)
{
    Recepcao();
    novo = [this](TDadosImportacao& d) {
        // A saved import takes both steps: the key written back to the list's data and a stored
        // row under that key. The test of the editor closed without saving does just the first and
        // gets nothing written back.
        d.id_importacao_produto = 12;
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 12}, {"STATUS", "P"}});
    };
    TRecepcaoImportacao rec;
    Entrega(rec, /*editar=*/false);
    EXPECT_THAT(r.chamadas, ElementsAre("cria", "cabecalho", "localiza", "novo", "libera"));
    EXPECT_EQ(r.dados.empresa, 1);
    EXPECT_EQ(r.dados.fornecedor, 700);
    EXPECT_EQ(r.dados.id_entidade, 7);
    EXPECT_EQ(r.dados.documento, 4455);
    // The reception stores the series as the text "2" and the list takes a number, so the
    // hand-over converts it; "A" in the failure test raises the conversion error.
    EXPECT_EQ(r.dados.serie, 2);
    EXPECT_EQ(r.dados.id_layout_arquivo_exp_rec, 5);
    // Set for a new import; the test with an existing import expects an empty origin.
    EXPECT_EQ(r.dados.origem, "R");
    EXPECT_EQ(r.dados.id_importacao_produto, 0);
    EXPECT_EQ(r.header.empresa, 1);
    EXPECT_EQ(r.header.fornecedor, 700);
    EXPECT_EQ(r.header.documento, 4455);
    EXPECT_EQ(r.header.serie, 2);
    EXPECT_EQ(r.header.id_layout_arquivo_exp_rec, 5);
    EXPECT_EQ(reaberturas, 1);
    EXPECT_EQ(Coluna("ID_IMPORTACAO_PRODUTO").ToDouble(), 12);
    EXPECT_EQ(Coluna("ID_LAYOUT_ARQUIVO_EXP_REC").ToDouble(), 5);
}

TEST_P(ImportHandOver, FirstImportInEditStateKeepsTheRowEditedWithTheNewIds)
{
    Recepcao();
    novo = [this](TDadosImportacao& d) {
        d.id_importacao_produto = 12;
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 12}, {"STATUS", "P"}});
    };
    TRecepcaoImportacao rec;
    Entrega(rec);
    // The row was already being edited, so the hand-over must not post it: that would save the
    // user's other unfinished changes too.
    EXPECT_EQ(rec.Q_Recepcao.State(), db::DataSetState::Edit);
    EXPECT_EQ(rec.Q_Recepcao.FieldByName("ID_IMPORTACAO_PRODUTO").AsFloat(), 12);
    EXPECT_EQ(rec.Q_Recepcao.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat(), 5);
    EXPECT_TRUE(Coluna("ID_IMPORTACAO_PRODUTO").IsEmptyOrNull());   // saved with the reception, later
}

TEST_P(ImportHandOver, AnImportEditorClosedWithoutSavingWritesNothingBack)
{
    Recepcao();
    // The list's defaults wrote the new key back, but the row was never stored.
    novo = [](TDadosImportacao& d) { d.id_importacao_produto = 13; };
    TRecepcaoImportacao rec;
    Entrega(rec);
    // Key 13 has no row in IMPORTACAO_PRODUTO, so neither the key nor the layout may reach the
    // reception.
    EXPECT_TRUE(rec.Q_Recepcao.FieldByName("ID_IMPORTACAO_PRODUTO").IsNull());
    EXPECT_TRUE(rec.Q_Recepcao.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").IsNull());
    EXPECT_EQ(r.vivas, 0);
    EXPECT_EQ(reaberturas, 1);
}

TEST_P(ImportHandOver, ExistingImportIsModifiedAndTheLayoutSaved)
{
    // Starts with layout 2 while the layout step answers 5, so the 5 read at the end proves that
    // the hand-over replaced the stored layout and left import 9 in place.
    Recepcao({{"ID_IMPORTACAO_PRODUTO", 9}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 2}});
    TRecepcaoImportacao rec;
    Entrega(rec, /*editar=*/false);
    EXPECT_THAT(r.chamadas, ElementsAre("cria", "cabecalho", "localiza", "altera", "libera"));
    EXPECT_EQ(r.dados.id_importacao_produto, 9);
    EXPECT_EQ(r.dados.origem, "");
    EXPECT_EQ(rec.Q_Recepcao.State(), db::DataSetState::Browse);
    EXPECT_EQ(Coluna("ID_LAYOUT_ARQUIVO_EXP_REC").ToDouble(), 5);
    EXPECT_EQ(Coluna("ID_IMPORTACAO_PRODUTO").ToDouble(), 9);
}

TEST_P(ImportHandOver, FailuresReleaseTheListReopenTheQueryAndWriteNothing)
{
    struct Caso {
        const char* nome;
        server::Columns recepcao;
        bool conversao;   // else the import editor's own abort
    } casos[] = {
        {"series that is no number", {{"SERIE", "A"}}, true},
        {"new import aborted", {}, false},
        {"modified import aborted", {{"ID_IMPORTACAO_PRODUTO", 9}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fx.Scalar("DELETE FROM VORNU_VEN.RECEPCAO_PRODUTO");
        Recepcao(c.recepcao);
        r = {};
        reaberturas = 0;
        // One function serves both editors, since the case decides which is called. It writes the
        // key back and stores row 14 before aborting, so the checks show that the abort alone
        // keeps the hand-over from writing, even though the import exists.
        novo = altera = [this](TDadosImportacao& d) {
            d.id_importacao_produto = 14;
            fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 14}});
            Abort();
        };
        TRecepcaoImportacao rec;
        if (c.conversao) EXPECT_THROW(Entrega(rec, false), ConversionError);
        else EXPECT_THROW(Entrega(rec, false), SilentAbort);
        EXPECT_EQ(r.vivas, 0);
        // The calls before the failure differ from case to case, so just the last one is compared.
        EXPECT_EQ(r.chamadas.back(), "libera");
        EXPECT_EQ(reaberturas, 1);
        EXPECT_EQ(rec.Q_Recepcao.State(), db::DataSetState::Browse);
        // The first two cases start without an import and must stay so; the third started with
        // import 9 and must still have one, hence the expected value false.
        EXPECT_EQ(Coluna("ID_IMPORTACAO_PRODUTO").IsEmptyOrNull(), c.recepcao.empty() || c.conversao);
        EXPECT_TRUE(Coluna("ID_LAYOUT_ARQUIVO_EXP_REC").IsEmptyOrNull());
        // The next case may insert import 14 again, which would collide with a row left behind.
        fx.Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO");
    }
}

TEST_P(ImportHandOver, LayoutOfTheSupplierOrOfTheOneStoredFile)
{
    // Import 20 gets one file, import 21 gets two and import 22 none, which covers the counts that
    // decide between the supplier's layout 5 and the layout 3 passed as third argument.
    fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1}, {"ID_IMPORTACAO_PRODUTO", 20}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 2}, {"ID_IMPORTACAO_PRODUTO", 21}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 3}, {"ID_IMPORTACAO_PRODUTO", 21}});
    EXPECT_EQ(LayoutArquivoFornecedor(700, Variant(), Variant(3)), 5);
    EXPECT_EQ(LayoutArquivoFornecedor(700, Variant(20), Variant(3)), 3);   // one file: the layout it was read with
    EXPECT_EQ(LayoutArquivoFornecedor(700, Variant(21), Variant(3)), 5);   // two files
    EXPECT_EQ(LayoutArquivoFornecedor(700, Variant(22), Variant(3)), 5);   // none
    // The result is the same 0 that the hand-over and the preview refuse as a missing layout.
    EXPECT_EQ(LayoutArquivoFornecedor(999, Variant(), Variant()), 0);      // no supplier
}

TEST_P(ImportHandOver, LayoutPreviewRefusesNoLayoutAndReachesTheRegisteredReport)
{
    std::vector<double> vistos;
    RegistraVisualizadorLayout([&](double id) { vistos.push_back(id); });
    EXPECT_THROW(VisualizaLayoutArquivo(0), SilentAbort);
    EXPECT_THAT(Erros(), ElementsAre("É Necessário configurar um layout de arquivo no cadastro do fornecedor!"));
    VisualizaLayoutArquivo(4);
    EXPECT_THAT(vistos, ElementsAre(4));
    // The viewer refers to the local vistos, so it must be unregistered before the test ends. With
    // none registered, a valid layout raises GeneralError and not the silent abort.
    RegistraVisualizadorLayout({});
    EXPECT_THROW(VisualizaLayoutArquivo(4), GeneralError);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportHandOver, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
