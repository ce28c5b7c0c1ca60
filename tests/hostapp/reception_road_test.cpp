// A reception's whole road through the host, as the ERP runs it: a fresh demo firm (a data folder, or a
// database of the shared server with its files beside it), the host's start (the
// session rows, the add-on loaded, DBSync), then the add-on's receiving export shown modally to a scripted
// user who works only through the windows — buttons that are visible and enabled, edits typed into and
// left, tabs chosen, boxes answered. After each step the tables and the list's situation column are read.
//
// The user makes a reception of the own-label supplier (rule 2) with the scale as entry form, adds its
// programmed item through the product and destination lookups, saves it, releases it and takes the release
// back; then a reception of the supplier whose labels come from its file (rule 4) from its NF-e access key
// with its item, imports the supplier's file through "Importar" (the import editor reads it and imports it),
// closes the reception, undoes the closing and closes it again.
#include "hostapp/HostOptions.h"
#include "hostapp/HostRun.h"
#include "host/HostInterface.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "server/DemoData.h"
#include "support/EngineDatabase.h"
#include "support/ScratchDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace vornu::hostapp {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a person can reach on a window. Each refuses, with the control's name, what a person could not do
// (a hidden or disabled button, a read-only edit): the scripted user records it as a fault.
template <class T = QWidget>
T* Controle(QWidget* janela, const char* nome)
{
    T* c = janela->findChild<T*>(QString::fromUtf8(nome));
    if (!c) throw GeneralError(std::string("no control ") + nome + " on " + janela->objectName().toStdString());
    return c;
}

void Clica(QWidget* janela, const char* botao)
{
    auto* b = Controle<QAbstractButton>(janela, botao);
    if (!b->isVisibleTo(janela) || !b->isEnabled())
        throw GeneralError(std::string("the button ") + botao + " cannot be pressed on " + janela->objectName().toStdString());
    b->click();
}

QString Legenda(QWidget* janela, const char* botao) { return Controle<QAbstractButton>(janela, botao)->text(); }

// Enter the edit, type the text over what it holds, leave it (its exit runs).
void Digita(QWidget* janela, const char* edit, const QString& texto)
{
    auto& form = *static_cast<TForm*>(janela);
    auto* e = Controle<QLineEdit>(janela, edit);
    if (!e->isVisible() || !e->isEnabled() || e->isReadOnly())
        throw GeneralError(std::string("the edit ") + edit + " cannot be typed into");
    form.SetActiveControl(e);
    e->selectAll();
    QTest::keyClicks(e, texto);
    form.SetActiveControl(nullptr);
}

// A click on the tab of a page.
void Aba(QWidget* janela, const char* paginas, const char* pagina)
{
    auto* abas = Controle<QTabWidget>(janela, paginas);
    QWidget* p = Controle(janela, pagina);
    const int i = abas->indexOf(p);
    if (i < 0 || !abas->isTabVisible(i) || !abas->isTabEnabled(i))
        throw GeneralError(std::string("the tab ") + pagina + " cannot be chosen");
    abas->tabBar()->setCurrentIndex(i);
}

void Escolhe(QWidget* janela, const char* grupo, const QString& item)
{
    auto* g = Controle(janela, grupo);
    for (QRadioButton* r : g->findChildren<QRadioButton*>()) {
        if (r->text().remove('&') != item) continue;
        if (!r->isVisible() || !r->isEnabled()) throw GeneralError(std::string("the choice ") + item.toStdString() + " is disabled");
        r->click();
        return;
    }
    throw GeneralError(std::string("no choice ") + item.toStdString() + " in " + grupo);
}

class ReceptionRoad : public ::testing::TestWithParam<test::Engine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The firm as init-demo makes it: a folder that keeps its files, or a server database whose files
        // stay on the workstation.
        if (GetParam() == test::Engine::Folder) {
            opcoes.data = pasta.filePath("demo").toStdString();
            arquivos = opcoes.data;
            server::WriteDemoData(opcoes.data);
        } else {
            banco = std::make_unique<test::ScratchDatabase>();
            opcoes.server = banco->Conninfo();
            arquivos = pasta.filePath("arquivos").toStdString();
            server::WriteDemoServerData(opcoes.server, arquivos);
        }
        run = std::make_unique<HostRun>(opcoes, saida);
        // The firm keeps the label-reading log of its closings.
        run->Session().Execute("UPDATE VORNU_VEN.PARAMETROS SET ATIVA_CONTROLE_LOG_ETIQUETA = 1 WHERE CODIGO_EMPRESA = 1");
        run->HandOver();
        user = std::make_unique<TScriptedUser>();
    }
    void TearDown() override
    {
        if (user) {
            EXPECT_THAT(user->Faults(), IsEmpty());
        }
        user.reset();
        if (run) run->Finish();
        run.reset();
    }

    Variant Valor(const std::string& sql) { return run->Session().QueryValue(sql).v; }
    long long Conta(const std::string& tabela, const std::string& condicao)
    {
        return Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao).ToInt64();
    }
    std::string Coluna(long long recepcao, const std::string& coluna)
    {
        return Valor("SELECT " + coluna + " FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(recepcao))
            .ToString();
    }
    std::string Usuario() { return run->Session().UserName(); }
    std::vector<std::string> Caixas()
    {
        std::vector<std::string> t;
        for (const auto& m : Messages().Log()) t.push_back(m.text.toStdString());
        Messages().ClearLog();
        return t;
    }

    // The list's grid: the row of a reception and what a column shows on it.
    static TGridTableView& Grade(QWidget* lista) { return *Controle<TGridTableView>(lista, "View_OrdemRecebimento"); }
    static int Linha(QWidget* lista, long long recepcao)
    {
        TDataSetModel& m = Grade(lista).Model();
        const int numero = m.FieldNames().indexOf(QStringLiteral("ID_RECEPCAO_PRODUTO"));
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.DisplayText(r, numero) == QString::number(recepcao)) return r;
        return -1;
    }
    static QString Mostra(QWidget* lista, long long recepcao, const char* campo)
    {
        const int r = Linha(lista, recepcao);
        if (r < 0) return QStringLiteral("(not listed)");
        TDataSetModel& m = Grade(lista).Model();
        return m.DisplayText(r, m.FieldNames().indexOf(QString::fromUtf8(campo)));
    }
    // The person clicks the reception's row, then "&Altera"; the script runs in the editor.
    void Altera(QWidget* lista, long long recepcao, TScriptedUser::Script script)
    {
        const int r = Linha(lista, recepcao);
        if (r < 0) throw GeneralError("reception " + std::to_string(recepcao) + " is not listed");
        TGridTableView& g = Grade(lista);
        g.setCurrentIndex(g.Model().index(r, 0));
        user->OnModal(QStringLiteral("F_OrdemRecebimentoDetalhe"), std::move(script));
        Clica(lista, "B_Altera");
    }
    void Novo(QWidget* lista, TScriptedUser::Script script)
    {
        user->OnModal(QStringLiteral("F_OrdemRecebimentoDetalhe"), std::move(script));
        Clica(lista, "B_Novo");
    }
    // The picture is named after the engine too: both runs write theirs at the same time.
    static bool Retrato(QWidget* janela, const char* arquivo)
    {
        const QByteArray base = qgetenv("VORNU_TEST_OUTPUT");
        const QString pasta = base.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(base);
        QDir().mkpath(pasta);
        const QString motor = GetParam() == test::Engine::Folder ? QStringLiteral("folder") : QStringLiteral("server");
        return janela->grab().save(pasta + "/" + motor + "_" + QString::fromUtf8(arquivo), "PNG");
    }
    long long UltimaRecepcao() { return Valor("SELECT MAX(ID_RECEPCAO_PRODUTO) FROM VORNU_VEN.RECEPCAO_PRODUTO").ToInt64(); }

    // The next lookup: the person types the start of the text into the search edit and presses Enter; the
    // one row found closes the lookup with it.
    void Pesquisa(const QString& texto)
    {
        user->OnModal(QStringLiteral("F_PesquisaGlobal5"), [texto](TForm& p) {
            auto* busca = Controle<QLineEdit>(&p, "Word_Search");
            busca->selectAll();
            QTest::keyClicks(busca, texto);
            QTest::keyClick(busca, Qt::Key_Return);
            if (p.ModalResult() != mrOk) throw GeneralError("the lookup found no single row for " + texto.toStdString());
        });
    }
    // "Adicionar" on the programmed items: the product and the destination chosen through their lookups, saved.
    void AdicionaItem(QWidget* editor, const QString& produto, const QString& destino, const QString& forma)
    {
        user->OnModal(QStringLiteral("F_OrdemRecebimentoDetalheItemProgramado"), [=, this](TForm& i) {
            Pesquisa(produto);
            Clica(&i, "Btn_Produto");
            Pesquisa(destino);
            Clica(&i, "Btn_Destino");
            auto* formas = Controle<TDBRadioGroup>(&i, "rgFormaEntrada");
            EXPECT_EQ(formas->Value(), forma);
            Clica(&i, "B_Grava");
        });
        Aba(editor, "PageControl1", "TbS_ItensReceber");
        Clica(editor, "Btn_AdicionaItensProgramados");
    }
    static int ItensNaGrade(QWidget* editor) { return Controle<TGridTableView>(editor, "View_ItensProgramados")->Model().rowCount(); }

    QTemporaryDir pasta;
    std::unique_ptr<test::ScratchDatabase> banco;
    std::filesystem::path arquivos;   // where the demo's supplier files are
    HostOptions opcoes;
    std::ostringstream saida;
    std::unique_ptr<HostRun> run;
    std::unique_ptr<TScriptedUser> user;
};

INSTANTIATE_TEST_SUITE_P(Engines, ReceptionRoad, test::BothEngines(), test::EngineName);

TEST_P(ReceptionRoad, TwoReceptionsFromCreationToReleaseAndToClosingThroughTheHostsWindows)
{
    const QString liberar = QString::fromUtf8("&Liberar Recepção");
    const QString desativar = QString::fromUtf8("&Desativar Recepção");
    const QString encerrar = QString::fromUtf8("&Encerrar Recepção");
    const QString desfazer = QString::fromUtf8("&Desfazer Encerramento");
    const std::string hoje = Valor("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").ToString();
    const std::string chave = Valor("SELECT CHAVE_ACESSO_NFE FROM VORNU_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 1307").ToString();
    ASSERT_EQ(chave.size(), 44u);
    const std::string arquivo = (arquivos / "import/serra_azul_1307.csv").string();
    long long proprio = 0;   // the own-label supplier's reception
    long long arquivoFornecedor = 0;   // the reception closed from the supplier's file
    bool percorrido = false;

    user->OnModal(QStringLiteral("F_OrdemRecebimento"), [&](TForm& form) {
        QWidget* lista = &form;
        Messages().ClearLog();

        // ---- The own-label supplier's reception, received on the scale ----
        Novo(lista, [&](TForm& d) {
            EXPECT_EQ(Legenda(&d, "B_LiberarRecepcao"), liberar);
            EXPECT_FALSE(Controle(&d, "B_EncerrarRecepcao")->isVisibleTo(&d));
            Digita(&d, "DBEdt_Entidade", QStringLiteral("1003"));
            EXPECT_EQ(Controle<QLabel>(&d, "DBText_NomeEntidade")->text(), QStringLiteral("FAZENDA BOA ESPERANCA S/A"));
            Escolhe(&d, "rgFormaEntrada", QString::fromUtf8("Balança"));
            Aba(&d, "PageControl1", "TbSOutrasInformacoes");
            Digita(&d, "DBEdt_Transportadora", QStringLiteral("1"));
            Digita(&d, "DBEdt_PlacaVeiculo", QStringLiteral("ABC1D23"));
            // Its programmed item on the scale: the label-file check does not apply.
            AdicionaItem(&d, QStringLiteral("COSTELA"), QStringLiteral("ESTOQUE RESF"), QStringLiteral("B"));
            EXPECT_EQ(ItensNaGrade(&d), 1);
            Clica(&d, "B_Grava");
        });
        proprio = UltimaRecepcao();
        EXPECT_EQ(Coluna(proprio, "CODIGO_EMPRESA"), "1");
        EXPECT_EQ(Coluna(proprio, "ID_ENTIDADE"), "3");
        EXPECT_EQ(Coluna(proprio, "TIPO_RECEPCAO"), "C");
        EXPECT_EQ(Coluna(proprio, "FORMA_ENTRADA"), "B");
        EXPECT_EQ(Coluna(proprio, "CODIGO_ALMOXARIFADO"), "1");
        EXPECT_EQ(Coluna(proprio, "SEQUENCIAL_TRANSPORTADORA"), "1");
        EXPECT_EQ(Coluna(proprio, "PLACA_VEICULO"), "ABC1D23");
        EXPECT_EQ(Coluna(proprio, "LIBERADA_RECEPCAO"), "0");
        EXPECT_EQ(Coluna(proprio, "USUARIO_INICIO"), Usuario());
        EXPECT_EQ(Coluna(proprio, "TO_CHAR(DATA_RECEPCAO, 'DD/MM/YYYY')"), hoje);
        EXPECT_EQ(Mostra(lista, proprio, "SITUACAO"), QStringLiteral("Aberta"));
        EXPECT_THAT(Caixas(), IsEmpty());

        EXPECT_EQ(Conta("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO",
                        "ID_RECEPCAO_PRODUTO = " + std::to_string(proprio) +
                            " AND SEQUENCIAL_PRODUTO = 27 AND FORMA_ENTRADA = 'B' AND ID_DESTINO_RECEPCAO_PRODUTO = 1 "
                            "AND CODIGO_ALMOXARIFADO = 1"),
                  1);
        EXPECT_EQ(Conta("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_PRODUTO = " + std::to_string(proprio)), 1);

        Altera(lista, proprio, [&](TForm& d) {
            user->Answer(mrYes);
            Clica(&d, "B_LiberarRecepcao");
            EXPECT_EQ(Legenda(&d, "B_LiberarRecepcao"), desativar);
            Clica(&d, "B_Sair");
        });
        EXPECT_EQ(Coluna(proprio, "LIBERADA_RECEPCAO"), "1");
        EXPECT_EQ(Coluna(proprio, "USUARIO_LIBERACAO_RECEPCAO"), Usuario());
        EXPECT_EQ(Coluna(proprio, "TO_CHAR(DATA_LIBERACAO_RECEPCAO, 'DD/MM/YYYY')"), hoje);
        EXPECT_EQ(Coluna(proprio, "DATA_ENCERRAMENTO"), "");
        EXPECT_EQ(Mostra(lista, proprio, "SITUACAO"), QStringLiteral("Liberada"));
        EXPECT_THAT(Caixas(), ElementsAre("Confirma a Liberação para a Recepção?"));

        Altera(lista, proprio, [&](TForm& d) {
            EXPECT_EQ(Legenda(&d, "B_LiberarRecepcao"), desativar);
            user->Answer(mrYes);
            Clica(&d, "B_LiberarRecepcao");
            EXPECT_EQ(Legenda(&d, "B_LiberarRecepcao"), liberar);
            Clica(&d, "B_Sair");
        });
        EXPECT_EQ(Coluna(proprio, "LIBERADA_RECEPCAO"), "0");
        EXPECT_EQ(Coluna(proprio, "USUARIO_LIBERACAO_RECEPCAO"), "");
        EXPECT_EQ(Coluna(proprio, "DATA_LIBERACAO_RECEPCAO"), "");
        EXPECT_EQ(Mostra(lista, proprio, "SITUACAO"), QStringLiteral("Aberta"));
        EXPECT_THAT(Caixas(), ElementsAre("Confirma o cancelamento da Liberação para Recepção?"));
        EXPECT_EQ(Conta("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = " + std::to_string(proprio)), 0);

        // ---- The rule-4 supplier's reception, from the access key of its NF-e ----
        Novo(lista, [&](TForm& d) {
            Digita(&d, "DBEdt_ChaveAcessoNFe", QString::fromStdString(chave));
            EXPECT_EQ(Controle<QLineEdit>(&d, "DBEdt_Entidade")->text(), QStringLiteral("1006"));
            EXPECT_EQ(Controle<QLineEdit>(&d, "DBEdt_Documento")->text(), QStringLiteral("1307"));
            EXPECT_EQ(Controle<QLineEdit>(&d, "DBEdt_Serie")->text(), QStringLiteral("1"));
            // The supplier's rule: the closing button, no release, the reader as entry form.
            EXPECT_EQ(Legenda(&d, "B_EncerrarRecepcao"), encerrar);
            EXPECT_TRUE(Controle(&d, "B_EncerrarRecepcao")->isVisibleTo(&d));
            EXPECT_FALSE(Controle(&d, "B_LiberarRecepcao")->isEnabled());
            Aba(&d, "PageControl1", "TbSOutrasInformacoes");
            Digita(&d, "DBEdt_Transportadora", QStringLiteral("1"));
            Digita(&d, "DBEdt_PlacaVeiculo", QStringLiteral("SAZ1307"));
            // Its programmed item, read by the reader into the chilled stock.
            AdicionaItem(&d, QStringLiteral("TRASEIRO"), QStringLiteral("ESTOQUE RESF"), QStringLiteral("L"));
            EXPECT_EQ(ItensNaGrade(&d), 1);
            Clica(&d, "B_Grava");
        });
        arquivoFornecedor = UltimaRecepcao();
        ASSERT_NE(arquivoFornecedor, proprio);
        const std::string id = std::to_string(arquivoFornecedor);
        EXPECT_EQ(Coluna(arquivoFornecedor, "ID_ENTIDADE"), "9");
        EXPECT_EQ(Coluna(arquivoFornecedor, "NUMERO_NOTA_ENTRADA"), "1307");
        EXPECT_EQ(Coluna(arquivoFornecedor, "SERIE"), "1");
        EXPECT_EQ(Coluna(arquivoFornecedor, "CHAVE_ACESSO_NFE"), chave);
        EXPECT_EQ(Coluna(arquivoFornecedor, "FORMA_ENTRADA"), "L");
        EXPECT_EQ(Mostra(lista, arquivoFornecedor, "SITUACAO"), QStringLiteral("Aberta"));
        EXPECT_THAT(Caixas(), IsEmpty());

        EXPECT_EQ(Conta("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO",
                        "ID_RECEPCAO_PRODUTO = " + id + " AND SEQUENCIAL_PRODUTO = 2 AND FORMA_ENTRADA = 'L' "
                                                        "AND ID_DESTINO_RECEPCAO_PRODUTO = 1"),
                  1);

        // The supplier's file through "Importar": read, then imported into the reading consistency.
        Altera(lista, arquivoFornecedor, [&](TForm& d) {
            Aba(&d, "PageControl1", "TbSConsistenciaLeitura");
            user->OnModal(QStringLiteral("F_OrdemRecebimentoImportarProdutoDetalhe"), [&](TForm& e) {
                EXPECT_EQ(Controle<QLabel>(&e, "lblDocumento")->text(), QStringLiteral("1307"));
                EXPECT_EQ(Controle<QLabel>(&e, "lblLayout")->text(), QStringLiteral("2 - CSV"));
                Digita(&e, "edtCaminhoArquivo", QString::fromStdString(arquivo));
                user->Answer(mrYes);
                Clica(&e, "btnAdicionaArquivo");
                EXPECT_EQ(Controle<QLabel>(&e, "lblStatusImportacao")->text(), QString::fromUtf8("Importação do Arquivo Concluída!"));
                Clica(&e, "B_Importar");
                EXPECT_EQ(Legenda(&e, "B_Importar"), QString::fromUtf8("&Desfaz Importação"));
                Clica(&e, "B_Sair");
            });
            Clica(&d, "btn_importar");
            Clica(&d, "B_Grava");
        });
        const std::string importacao = Coluna(arquivoFornecedor, "ID_IMPORTACAO_PRODUTO");
        ASSERT_FALSE(importacao.empty());
        EXPECT_EQ(Coluna(arquivoFornecedor, "ID_LAYOUT_ARQUIVO_EXP_REC"), "2");
        EXPECT_EQ(Conta("VORNU_VEN.IMPORTACAO_PRODUTO",
                        "ID_IMPORTACAO_PRODUTO = " + importacao + " AND CODIGO_FORNECEDOR = 1006 AND STATUS = 'I'"), 1);
        EXPECT_EQ(Conta("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ID_IMPORTACAO_PRODUTO = " + importacao), 1);
        const std::string doDocumento = "NUMERO_DOCUMENTO = 1307 AND SERIE = '1'";
        EXPECT_EQ(Conta("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", doDocumento), 6);
        EXPECT_EQ(Conta("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", doDocumento + " AND ID_ITEM_RECEPCAO_PRODUTO IS NULL"), 6);
        EXPECT_EQ(Mostra(lista, arquivoFornecedor, "SITUACAO"), QStringLiteral("Aberta"));
        EXPECT_THAT(Caixas(), ElementsAre("Deseja importar o arquivo?"));

        // Closed: one received item per box, each batched and stamped; the log row of every box.
        const std::string daRecepcao = "ID_RECEPCAO_PRODUTO = " + id;
        const std::string seusLotes =
            "ID_ITEM_RECEPCAO_PRODUTO IN (SELECT ID_ITEM_RECEPCAO_PRODUTO FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE " + daRecepcao + ")";
        auto confereEncerrada = [&](long long registros) {
            EXPECT_EQ(Conta("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", daRecepcao), 6);
            EXPECT_EQ(Conta("VORNU_VEN.ITEM_RECEPCAO_PRODUTO",
                            daRecepcao + " AND SEQUENCIAL_PRODUTO = 2 AND ID_DESTINO_RECEPCAO_PRODUTO = 1 AND FORMA_ENTRADA = 'L' "
                                         "AND NUMERO_NOTA_ENTRADA = 1307 AND CODIGO_ALMOXARIFADO = 1"),
                      3);
            // The product without a programmed item has no destination.
            EXPECT_EQ(Conta("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", daRecepcao + " AND SEQUENCIAL_PRODUTO = 3 AND ID_DESTINO_RECEPCAO_PRODUTO = 0"), 3);
            EXPECT_EQ(Valor("SELECT SUM(PESO) FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE " + daRecepcao).ToDouble(), 386.25);
            EXPECT_EQ(Conta("VORNU_PCP.LOTE_ENTRADA", seusLotes), 6);
            EXPECT_EQ(Conta("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", doDocumento + " AND " + seusLotes), 6);
            EXPECT_EQ(Coluna(arquivoFornecedor, "LIBERADA_RECEPCAO"), "1");
            EXPECT_EQ(Coluna(arquivoFornecedor, "USUARIO_ENCERRAMENTO"), Usuario());
            EXPECT_EQ(Coluna(arquivoFornecedor, "USUARIO_LIBERACAO_RECEPCAO"), Usuario());
            EXPECT_EQ(Coluna(arquivoFornecedor, "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY')"), hoje);
            EXPECT_EQ(Conta("VORNU.LOG_LEITURA_ETIQUETA", "CHAVE = '" + id + "' AND PROCESSO = 'RECEPCAO'"), registros);
            EXPECT_EQ(Conta("VORNU.LOG_LEITURA_ETIQUETA",
                            "CHAVE = '" + id + "' AND CODBAR IN (SELECT NUMERO_CAIXA FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE " +
                                daRecepcao + ")"),
                      registros);
            EXPECT_EQ(Mostra(lista, arquivoFornecedor, "SITUACAO"), QStringLiteral("Encerrada"));
            EXPECT_EQ(Mostra(lista, arquivoFornecedor, "USUARIO_ENCERRAMENTO"), QString::fromStdString(Usuario()));
        };
        Altera(lista, arquivoFornecedor, [&](TForm& d) {
            EXPECT_EQ(Legenda(&d, "B_EncerrarRecepcao"), encerrar);
            user->Answer(mrYes);
            Clica(&d, "B_EncerrarRecepcao");
            EXPECT_EQ(Legenda(&d, "B_EncerrarRecepcao"), desfazer);
            EXPECT_EQ(Legenda(&d, "B_LiberarRecepcao"), desativar);
            Clica(&d, "B_Sair");
        });
        confereEncerrada(6);
        EXPECT_THAT(Caixas(), ElementsAre("Confirma o Encerramento para da Recepção?"));

        // The closing undone: items, batches and stamps gone, the release and closing columns cleared.
        Altera(lista, arquivoFornecedor, [&](TForm& d) {
            EXPECT_EQ(Legenda(&d, "B_EncerrarRecepcao"), desfazer);
            user->Answer(mrYes);
            Clica(&d, "B_EncerrarRecepcao");
            EXPECT_EQ(Legenda(&d, "B_EncerrarRecepcao"), encerrar);
            EXPECT_EQ(Legenda(&d, "B_LiberarRecepcao"), liberar);
            Clica(&d, "B_Sair");
        });
        EXPECT_EQ(Conta("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", daRecepcao), 0);
        EXPECT_EQ(Conta("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL AND ID_ITEM_RECEPCAO_PRODUTO NOT IN "
                                                  "(SELECT ID_ITEM_RECEPCAO_PRODUTO FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO)"),
                  0);
        EXPECT_EQ(Conta("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", doDocumento + " AND ID_ITEM_RECEPCAO_PRODUTO IS NULL"), 6);
        EXPECT_EQ(Coluna(arquivoFornecedor, "LIBERADA_RECEPCAO"), "0");
        EXPECT_EQ(Coluna(arquivoFornecedor, "DATA_ENCERRAMENTO"), "");
        EXPECT_EQ(Coluna(arquivoFornecedor, "USUARIO_ENCERRAMENTO"), "");
        EXPECT_EQ(Coluna(arquivoFornecedor, "DATA_LIBERACAO_RECEPCAO"), "");
        EXPECT_EQ(Mostra(lista, arquivoFornecedor, "SITUACAO"), QStringLiteral("Aberta"));
        EXPECT_THAT(Caixas(), ElementsAre("Deseja \"desfazer\" o Encerramento da Recepção?"));

        // Closed again: every box received once more, under new items. The closing review is written to a
        // picture for a person to look at, and so is the list at the end.
        Altera(lista, arquivoFornecedor, [&](TForm& d) {
            user->Answer(mrYes);
            Clica(&d, "B_EncerrarRecepcao");
            EXPECT_EQ(Legenda(&d, "B_EncerrarRecepcao"), desfazer);
            Aba(&d, "PageControl1", "TbSConsultaFechamento");
            EXPECT_TRUE(Retrato(&d, "road_fechamento.png"));
            Clica(&d, "B_Sair");
        });
        confereEncerrada(12);
        EXPECT_THAT(Caixas(), ElementsAre("Confirma o Encerramento para da Recepção?"));

        // The own-label reception was left as it was.
        EXPECT_EQ(Mostra(lista, proprio, "SITUACAO"), QStringLiteral("Aberta"));
        EXPECT_TRUE(Retrato(lista, "road_lista.png"));
        percorrido = true;
        Clica(lista, "B_Sair");
    });

    auto abre = run->Addon().Export<host::OpenFormFunction>("Ex_F_OrdemRecebimento");
    abre(nullptr, true);
    EXPECT_TRUE(percorrido);
    EXPECT_THAT(user->ModalForms(),
                ElementsAre("F_OrdemRecebimento", "F_OrdemRecebimentoDetalhe", "F_OrdemRecebimentoDetalheItemProgramado",
                            "F_PesquisaGlobal5", "F_PesquisaGlobal5", "F_OrdemRecebimentoDetalhe", "F_OrdemRecebimentoDetalhe",
                            "F_OrdemRecebimentoDetalhe", "F_OrdemRecebimentoDetalheItemProgramado", "F_PesquisaGlobal5",
                            "F_PesquisaGlobal5", "F_OrdemRecebimentoDetalhe", "F_OrdemRecebimentoImportarProdutoDetalhe",
                            "F_OrdemRecebimentoDetalhe", "F_OrdemRecebimentoDetalhe", "F_OrdemRecebimentoDetalhe"));
    EXPECT_EQ(user->PendingScripts(), 0u);
    EXPECT_EQ(user->PendingAnswers(), 0u);
}

// A "No" to the reception's own save after its file was imported: the reception still names the import,
// and its next "Importar" opens that import with its boxes, not a new one that would refuse every box.
TEST_P(ReceptionRoad, ANoToTheReceptionsSaveAfterAnImportLeavesTheImportWithTheReception)
{
    const std::string chave = Valor("SELECT CHAVE_ACESSO_NFE FROM VORNU_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 1307").ToString();
    const std::string arquivo = (arquivos / "import/serra_azul_1307.csv").string();
    const QString desfaz = QString::fromUtf8("&Desfaz Importação");
    long long recepcao = 0;
    bool percorrido = false;

    user->OnModal(QStringLiteral("F_OrdemRecebimento"), [&](TForm& form) {
        QWidget* lista = &form;
        Novo(lista, [&](TForm& d) {
            Digita(&d, "DBEdt_ChaveAcessoNFe", QString::fromStdString(chave));
            Aba(&d, "PageControl1", "TbSOutrasInformacoes");
            Digita(&d, "DBEdt_Transportadora", QStringLiteral("1"));
            Digita(&d, "DBEdt_PlacaVeiculo", QStringLiteral("SAZ1307"));
            Clica(&d, "B_Grava");
        });
        recepcao = UltimaRecepcao();
        Messages().ClearLog();

        Altera(lista, recepcao, [&](TForm& d) {
            Aba(&d, "PageControl1", "TbSConsistenciaLeitura");
            user->OnModal(QStringLiteral("F_OrdemRecebimentoImportarProdutoDetalhe"), [&](TForm& e) {
                Digita(&e, "edtCaminhoArquivo", QString::fromStdString(arquivo));
                user->Answer(mrYes);
                Clica(&e, "btnAdicionaArquivo");
                Clica(&e, "B_Importar");
                EXPECT_EQ(Legenda(&e, "B_Importar"), desfaz);
                Clica(&e, "B_Sair");
            });
            Clica(&d, "btn_importar");
            user->Answer(mrNo);
            Clica(&d, "B_Sair");
        });
        EXPECT_THAT(Caixas(), ElementsAre("Deseja importar o arquivo?", "Dados alterados. Deseja gravar o registro?"));
        const std::string importacao = Coluna(recepcao, "ID_IMPORTACAO_PRODUTO");
        ASSERT_FALSE(importacao.empty());
        EXPECT_EQ(Coluna(recepcao, "ID_LAYOUT_ARQUIVO_EXP_REC"), "2");

        Altera(lista, recepcao, [&](TForm& d) {
            Aba(&d, "PageControl1", "TbSConsistenciaLeitura");
            user->OnModal(QStringLiteral("F_OrdemRecebimentoImportarProdutoDetalhe"), [&](TForm& e) {
                EXPECT_EQ(Legenda(&e, "B_Importar"), desfaz);
                EXPECT_EQ(Controle<TGridTableView>(&e, "cxGridItensDBTableView")->Model().rowCount(), 6);
                Clica(&e, "B_Sair");
            });
            Clica(&d, "btn_importar");
            Clica(&d, "B_Grava");
            Clica(&d, "B_Sair");
        });
        EXPECT_EQ(Coluna(recepcao, "ID_IMPORTACAO_PRODUTO"), importacao);
        EXPECT_EQ(Conta("VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = " + importacao + " AND STATUS = 'I'"), 1);
        // Every box of the file once, each with its reading-consistency row for this reception.
        const std::string caixas = "SELECT I.NUMERO_CAIXA FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                                   "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                   "I.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = " + importacao;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM (" + caixas + ")").ToInt64(), 6);
        EXPECT_EQ(Conta("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "NUMERO_CAIXA IN (" + caixas + ")"), 6);
        EXPECT_EQ(Conta("VORNU_VEN.V_CONSISTENCIA_RECEPCAO", "ID_RECEPCAO_PRODUTO = " + std::to_string(recepcao)), 6);
        EXPECT_EQ(Conta("VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA", "1 = 1"), 0);
        percorrido = true;
        Clica(lista, "B_Sair");
    });

    auto abre = run->Addon().Export<host::OpenFormFunction>("Ex_F_OrdemRecebimento");
    abre(nullptr, true);
    EXPECT_TRUE(percorrido);
    EXPECT_EQ(user->PendingScripts(), 0u);
    EXPECT_EQ(user->PendingAnswers(), 0u);
}

} // namespace
} // namespace vornu::hostapp
