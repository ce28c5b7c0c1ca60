// "&Importar Itens" of the reception editor on the demo firm, the scripted user driving the generation
// dialog: a document without lines opens nothing; the access key's NF-e and a return's bulletin each give
// one programmed item per line with the template's values (a material shared by two products gives two);
// a line the programmed items' check refuses stops the generation and stores none; "No" keeps the dialog.
#include "ReceptionEditorFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalheGerarItens.h"
#include "server/DemoData.h"
#include "server/Fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

class ItemGenerationDialog : public ReceptionEditor {
protected:
    void SetUp() override {
        Prepara();
        server::FillDemoData(*session);
        fx.CurrentCompany(1);
        // The NF-e's first material (5002) belongs to a second product too.
        fx.Produto({.sequencialProduto = 40, .codigoProduto = "1012", .descricao = "PONTA DE AGULHA BOVINA RESFRIADA",
                    .extra = {{"CODIGO_MATERIAL", 5002}, {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"MOVIMENTACAO_PRODUCAO", "A"}}});
    }
    // Opens reception `id` in the editor and runs `passos` on it while it shows; leaves without saving.
    void Edita(int id, const std::function<void(TF_OrdemRecebimentoDetalhe&)>& passos) {
        f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
        ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(id)));
        bool mostrado = false;
        user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
            mostrado = true;
            auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
            passos(d);
            if (d.isVisible()) {
                user.Answer(mrNo);
                d.B_Sair->Click();
            }
        });
        f->B_Altera->Click();
        EXPECT_TRUE(mostrado);
    }
    static void Digita(TForm& form, TDBEdit* edit, const QString& texto) {
        form.SetActiveControl(edit);
        edit->SetText(texto);
        form.SetActiveControl(nullptr);
    }
    // The programmed items stored for the reception, as
    // "product/warehouse/destination/form/category/hook/hook quantity/label".
    std::vector<std::string> Gravados(int id) {
        std::vector<std::string> linhas;
        db::TQuery q({}, "Data_Base");
        q.SQL.Add("SELECT SEQUENCIAL_PRODUTO || '/' || CODIGO_ALMOXARIFADO || '/' || ID_DESTINO_RECEPCAO_PRODUTO || '/' || "
                  "FORMA_ENTRADA || '/' || NVL(ID_CATEGORIA_RECEPCAO_PRODUTO, 0) || '/' || NVL(GANCHEIRA, 0) || '/' || "
                  "NVL(QUANTIDADE_GANCHEIRA, 0) || '/' || NVL(IMPRIMIR_ETIQUETA, 0) L "
                  "FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = :ID ORDER BY SEQUENCIAL_PRODUTO");
        q.ParamByName("ID").SetAsInteger(id);
        q.Open();
        for (; !q.Eof(); q.Next()) linhas.push_back(q.Fields(0).AsString());
        return linhas;
    }
    std::vector<std::string> Mensagens() {
        std::vector<std::string> textos;
        for (const auto& m : Messages().Log()) textos.push_back(m.text.toStdString());
        return textos;
    }
};

TEST_P(ItemGenerationDialog, ADocumentWithoutLinesOpensNothing) {
    // A bulletin with no line, for a return whose batch names it.
    fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 25}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 2001},
                                                {"SEQUENCIAL_PEDIDO", 31}, {"GERA_RECEPCAO_FISICA", 1}});
    struct Case {
        const char* nome;
        int recepcao;
        const char* sql;   // what the reception's document looks like
        const char* mensagem;
    } cases[] = {
        {"no access key", 21, "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = NULL WHERE ID_RECEPCAO_PRODUTO = 21",
         "Atenção! É Necessário informar a chave de acesso! "},
        {"no NF-e for the key", 21,
         "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = '35240112345678000190550010000099991000099991' "
         "WHERE ID_RECEPCAO_PRODUTO = 21",
         "Atenção! Não foi encontrado a NF para essa chave de Acesso! "},
        {"bulletin without lines", 22, "UPDATE VORNU_VEN.LOTE_DEVOLUCAO SET ID_BOLETIM_OCORRENCIA_DEV = 25 WHERE ID_LOTE_DEVOLUCAO = 22",
         "Atenção! Não foi encontrado itens para o Boletim de Ocorrência informado! "},
        {"batch without bulletin", 22, "UPDATE VORNU_VEN.LOTE_DEVOLUCAO SET ID_BOLETIM_OCORRENCIA_DEV = NULL WHERE ID_LOTE_DEVOLUCAO = 22",
         "Atenção! Não foi encontrado itens para o Boletim de Ocorrência informado! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        fx.Scalar(c.sql);
        Messages().ClearLog();
        Edita(c.recepcao, [&](TF_OrdemRecebimentoDetalhe& d) {
            TSpeedButton* botao = c.recepcao == 22 ? d.btnImportarItensDev : d.btnImportarItens;
            ASSERT_TRUE(botao->isEnabled());
            botao->Click();
            EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem});
        });
        EXPECT_THAT(user.ModalForms(), ::testing::Not(::testing::Contains(QStringLiteral("F_OrdemRecebimentoDetalheGerarItens"))));
        EXPECT_TRUE(Gravados(c.recepcao).empty());
        Application().FreeOwnedForms();
    }
}

TEST_P(ItemGenerationDialog, EveryLineOfTheNfeBecomesAProgrammedItemWithTheTemplatesValues) {
    Edita(21, [&](TF_OrdemRecebimentoDetalhe& d) {
        bool mostrado = false;
        user.OnModal("F_OrdemRecebimentoDetalheGerarItens", [&](TForm& form) {
            mostrado = true;
            auto& g = static_cast<TF_OrdemRecebimentoDetalheGerarItens&>(form);
            EXPECT_EQ(g.Caption(), QStringLiteral("Detalhe Ordem Recebimento - Gerar Itens"));
            EXPECT_EQ(g.btnGerar->Caption(), QStringLiteral("&Gerar"));
            EXPECT_EQ(g.btnGerar->Hint(), QStringLiteral("Gerar"));
            EXPECT_EQ(g.Campos->DBCkBImprimeEtiqueta->text(), QStringLiteral("Imprime Etiqueta"));
            EXPECT_EQ(g.Campos->rgFormaEntrada->Items().size(), 3);
            // The template is a new item with the order's defaults.
            ASSERT_EQ(d.Q_RecepcaoItemProgramado->State(), db::dsInsert);
            EXPECT_EQ(g.Campos->DBEdt_Almoxarifado->Text(), QStringLiteral("1"));
            g.Campos->DBCkBImprimeEtiqueta->SetChecked(true);
            // The destination typed last, still in its edit when "&Gerar" is pressed.
            g.SetActiveControl(g.Campos->DBEdt_Destino);
            g.Campos->DBEdt_Destino->SetText("10");
            // The key's lines: the shared material's two products and the other two lines.
            EXPECT_EQ(d.Q_BuscaItens->RecordCount(), 4);
            Messages().ClearLog();
            user.Answer(mrYes);
            g.btnGerar->Click();
            EXPECT_EQ(Mensagens(), std::vector<std::string>{"Deseja gerar os itens programados conforme a Nota?"});
            EXPECT_NE(g.ModalResult(), mrNone);   // closed
        });
        d.btnImportarItens->Click();
        EXPECT_TRUE(mostrado);
        // The editor shows the stored items and lets no second generation start.
        EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 4);
        EXPECT_FALSE(d.btnImportarItens->isEnabled());
        EXPECT_FALSE(d.btnImportarItensDev->isEnabled());
        EXPECT_TRUE(d.btnGerarPallets->isEnabled());
    });
    EXPECT_EQ(Gravados(21), (std::vector<std::string>{"2/1/1/L/0/0/0/1", "3/1/1/L/0/0/0/1", "10/1/1/L/0/0/0/1", "40/1/1/L/0/0/0/1"}));
}

TEST_P(ItemGenerationDialog, ALineTheItemCheckRefusesStopsTheGenerationAndStoresNone) {
    // The NF-e gets a line of the demo's product with the pallet label (31), on an order that is not
    // palletised.
    fx.Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 29}, {"SEQUENCIAL_NOTA_ENTRADA", 21}, {"CODIGO_MATERIAL", 5031},
                                      {"QUANTIDADE", 10}, {"CODIGO_UNIDADE_MEDIDA", "CX"}});
    Edita(21, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.OnModal("F_OrdemRecebimentoDetalheGerarItens", [&](TForm& form) {
            auto& g = static_cast<TF_OrdemRecebimentoDetalheGerarItens&>(form);
            g.Campos->rgFormaEntrada->Choose(2);   // "Manual", as the pallet label asks
            Digita(g, g.Campos->DBEdt_Destino, "10");
            // The refused line comes after the others, which were posted before it stopped.
            d.Q_BuscaItens->Last();
            EXPECT_EQ(d.Q_BuscaItens->FieldByName("CODIGO_PRODUTO").AsString(), "5005");
            Messages().ClearLog();
            user.Answer(mrYes);
            g.btnGerar->Click();
            const std::string recusa =
                "O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório marcar \"Paletizar\" na Ordem de Recebimento!";
            EXPECT_THAT(Mensagens(), ::testing::ElementsAre("Deseja gerar os itens programados conforme a Nota?", recusa,
                                                            "Erro: Operation aborted"));
            EXPECT_NE(g.ModalResult(), mrNone);   // closed
        });
        d.btnImportarItens->Click();
        EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 0);
        EXPECT_TRUE(d.btnImportarItens->isEnabled());
        EXPECT_FALSE(d.btnGerarPallets->isEnabled());
        EXPECT_FALSE(database.InTransaction());
    });
    EXPECT_TRUE(Gravados(21).empty());
}

TEST_P(ItemGenerationDialog, AReturnGeneratesFromItsBulletinReadOrWeighedOnly) {
    Edita(22, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.OnModal("F_OrdemRecebimentoDetalheGerarItens", [&](TForm& form) {
            auto& g = static_cast<TF_OrdemRecebimentoDetalheGerarItens&>(form);
            EXPECT_EQ(g.Campos->rgFormaEntrada->Items(), (QStringList{QStringLiteral("Leitor"), QString::fromUtf8("Balança")}));
            // The bulletin's carcass lines are one line by their weight; the hides by their count.
            std::vector<std::string> linhas;
            for (d.Q_BuscaItens->First(); !d.Q_BuscaItens->Eof(); d.Q_BuscaItens->Next())
                linhas.push_back(d.Q_BuscaItens->FieldByName("CODIGO_PRODUTO").AsString() + ":" +
                                 d.Q_BuscaItens->FieldByName("QUANTIDADE").AsString());
            EXPECT_THAT(linhas, ::testing::UnorderedElementsAre("1001:260,5", "9002:12"));
            g.Campos->rgFormaEntrada->Choose(1);   // "Balança", weighed by category with hooks
            Digita(g, g.Campos->DBEdt_Destino, "10");
            Digita(g, g.Campos->DBEdt_CategoriaPesagem, "2");
            g.Campos->DBCkBGancheira->SetChecked(true);
            Digita(g, g.Campos->DBEdt_QuantidadeGancheira, "4");
            // "No" leaves the dialog open with its template.
            user.Answer(mrNo);
            g.btnGerar->Click();
            EXPECT_EQ(g.ModalResult(), mrNone);
            EXPECT_EQ(d.Q_RecepcaoItemProgramado->State(), db::dsInsert);
            Messages().ClearLog();
            user.Answer(mrYes);
            g.btnGerar->Click();
            EXPECT_EQ(Mensagens().front(), "Deseja gerar os itens programados conforme o Boletim de Ocorrência?");
        });
        d.btnImportarItensDev->Click();
        EXPECT_FALSE(d.btnImportarItensDev->isEnabled());
    });
    EXPECT_EQ(Gravados(22), (std::vector<std::string>{"1/1/1/B/2/1/4/0", "10/1/1/B/2/1/4/0"}));
}

TEST_P(ItemGenerationDialog, LeavingWithoutGeneratingStoresNothing) {
    Edita(21, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.OnModal("F_OrdemRecebimentoDetalheGerarItens", [&](TForm& form) {
            auto& g = static_cast<TF_OrdemRecebimentoDetalheGerarItens&>(form);
            Digita(g, g.Campos->DBEdt_Destino, "10");
            g.B_Sair->Click();
        });
        d.btnImportarItens->Click();
        EXPECT_EQ(d.Q_RecepcaoItemProgramado->State(), db::dsBrowse);
        EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 0);
        EXPECT_TRUE(d.btnImportarItens->isEnabled());
    });
    EXPECT_TRUE(Gravados(21).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemGenerationDialog, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
