// The reception editor's "Importar" and "Layout" buttons with the import forms registered: the refusal of a
// reception without access key (focus on the key), the first import opened, saved and written into the
// edited reception, the import-data query reopened, and the layout report reached through the services.
#include "../receiving/ReceptionEditorFixture.h"

#include "fileimport/forms/LayoutArquivoExpedicaoRecepcao.h"
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "framework/Preview.h"
#include "receiving/ServicosImportacao.h"
#include "server/FixtureLayouts.h"

#include <QApplication>

namespace vornu::receiving {
namespace {

// Adds what the import buttons need to the reception editor's fixture: suppliers with layout 5,
// that layout's row, an import sequence whose first number is 60, and the registered import forms.
class ReceptionImportButtons : public ReceptionEditor {
public:
    void SetUp() override
    {
        ReceptionEditor::SetUp();
        // Without a WHERE this gives layout 5 to whichever suppliers exist, and an UPDATE reaches
        // only rows already there, so it has to follow the base SetUp.
        fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 5");
        fx.Row("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", 5}, {"DESCRICAO", "CSV"}, {"FORMATO", "P"},
                                                  {"USO_INTERNO", 1}})
            .Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO", 60);
        fileimport::forms::RegistraFormulariosImportacao();
    }
    void TearDown() override
    {
        // The registrations are made through free functions and would outlast the test. One test
        // registers a viewer that captures a local vector by reference, so both are emptied before
        // the next test can reach them.
        RegistraListaImportacao({});
        RegistraVisualizadorLayout({});
        ReceptionEditor::TearDown();
    }
};

TEST_P(ReceptionImportButtons, AReceptionWithoutAccessKeyIsRefusedOnTheKey)
{
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"}});
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        d.PageControl1->SetActivePage(d.TbSConsistenciaLeitura);
        // Boxes logged while the editor was opening are dropped, so the count below covers the
        // click alone.
        Messages().ClearLog();
        d.btn_importar->Click();
        // ASSERT guards the read of Log()[0]. It leaves the lambda only, so the check after Altera
        // still runs.
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_EQ(Messages().Log()[0].text.toStdString(), "Para Prosseguir a importação é necessário informar a Chave de Acesso NFe");
        EXPECT_TRUE(user.ModalForms().size() == 1);   // the reception editor only
    });
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO"), 0);
}

TEST_P(ReceptionImportButtons, TheFirstImportIsOpenedSavedAndWrittenIntoTheEditedReception)
{
    // The key carries the same series and number as the note, padded with zeros: 2 as 002 and 4455
    // as 000004455.
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"},
                 {"CHAVE_ACESSO_NFE", ChaveAcesso("12345678000190", "002", "000004455")}});
    std::vector<double> layouts;
    // Takes the place of the viewer registered in SetUp, so the layout button only records the id
    // it was given and no preview opens. It has to come after SetUp for that reason.
    RegistraVisualizadorLayout([&](double id) { layouts.push_back(id); });
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The script is queued before the click, because the import editor runs modally inside
        // Click() and is over when Click() returns.
        user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [](ui::TForm& form) {
            auto& e = static_cast<fileimport::forms::TF_OrdemRecebimentoImportarProdutoDetalhe&>(form);
            EXPECT_EQ(e.lblDocumento->Caption().toStdString(), "4455");
            EXPECT_EQ(e.lblLayout->Caption().toStdString(), "5 - CSV");
            e.B_Grava->Click();
        });
        d.btn_importar->Click();
        // The hand-over leaves the reception in edit state: the two ids are visible in the open
        // record, and the user can still go on editing and save it later.
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsInteger(), 60);
        EXPECT_EQ(d.MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger(), 5);
        // Stored with the import row already, whatever becomes of the reception's other edits; the
        // hand-over came back, so the import is no longer marked open.
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 60 AND ID_LAYOUT_ARQUIVO_EXP_REC = 5"), 1);
        EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA"), 0);
        d.btn_layoutExp->Click();
        d.B_Grava->Click();
    });
    EXPECT_THAT(layouts, ::testing::ElementsAre(5));
    // Counted again after B_Grava: saving the reception must keep the two ids the hand-over had
    // stored.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 60 AND ID_LAYOUT_ARQUIVO_EXP_REC = 5"), 1);
    // Saved without reading a file, the import stays at status P.
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 60 AND ORIGEM = 'R' AND STATUS = 'P'"), 1);

    // Shown again, the editor reads the reception's import.
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        ASSERT_TRUE(d.Q_DadosImportacao->Active());
        EXPECT_EQ(d.Q_DadosImportacao->FieldByName("STATUS").AsString(), "P");
    });
}

// An import whose hand-over never came back (the program was killed with its editor open): the next
// "Importar" empties it before the editor opens, so the same file reads again; unless one of its boxes was
// received already, and then it opens as it is.
TEST_P(ReceptionImportButtons, AnImportLeftOpenByAKilledHandOverIsEmptiedUnlessABoxWasReceived)
{
    struct Caso {
        const char* nome;
        Variant itemRecebido;
        int itensNoEditor;
        const char* status;
        long long consistencias;
    } casos[] = {{"nothing received", Variant(), 0, "P", 0}, {"a box received", Variant(900), 1, "I", 1}};
    // The import's supplier is the reception's entity code, as the hand-over opens it.
    const Variant fornecedor = fx.Scalar("SELECT CODIGO_ENTIDADE FROM ENTIDADE WHERE ID_ENTIDADE = 7").v;
    double recepcao = 5;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round has a reception and an import of its own, 5 with 75 and then 6 with 76, so
        // the second case does not meet the first one's rows.
        Recepcao(recepcao, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"},
                            {"CHAVE_ACESSO_NFE", ChaveAcesso("12345678000190", "002", "000004455")},
                            {"ID_IMPORTACAO_PRODUTO", 70 + recepcao}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 5}});
        const double importacao = 70 + recepcao;
        // One chain of rows: import, file, box and the consistency row the box points to, with the
        // open mark beside them. std::to_string of a double gives "B5.000000", which does no harm
        // since both box numbers are built the same way.
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", importacao}, {"CODIGO_EMPRESA", 1},
                                                {"CODIGO_FORNECEDOR", fornecedor}, {"STATUS", "I"}, {"ORIGEM", "R"},
                                                {"ID_LAYOUT_ARQUIVO_EXP_REC", 5}, {"SEQUENCIAL_ROMANEIO", 9}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", importacao},
                                                         {"ID_IMPORTACAO_PRODUTO", importacao}, {"NOME_ARQUIVO", "CAIXAS.CSV"}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", importacao},
                                                      {"ID_IMPORTACAO_PRODUTO_ARQUIVO", importacao},
                                                      {"NUMERO_CAIXA", "B" + std::to_string(recepcao)},
                                                      {"ID_CONSISTENCIA_ITEM_RECEPCAO", 700 + recepcao}})
            .Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", 700 + recepcao},
                                                         {"NUMERO_CAIXA", "B" + std::to_string(recepcao)},
                                                         {"ID_ITEM_RECEPCAO_PRODUTO", c.itemRecebido}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA", {{"ID_IMPORTACAO_PRODUTO", importacao}, {"ID_RECEPCAO_PRODUTO", recepcao}});
        // -1 is neither expected count, so a script that never ran shows as a failure instead of
        // passing for an empty import.
        int itens = -1;
        Altera(recepcao, [&](TF_OrdemRecebimentoDetalhe& d) {
            user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [&](ui::TForm& form) {
                auto& e = static_cast<fileimport::forms::TF_OrdemRecebimentoImportarProdutoDetalhe&>(form);
                // Read as soon as the editor is shown, so the count tells what was done to the
                // import before it opened.
                itens = e.Q_ItensImportados->RecordCount();
                e.B_Sair->Click();
            });
            d.btn_importar->Click();
        });
        // The cast drops the decimals std::to_string would write for a double, giving 75 and not
        // 75.000000 in the SQL.
        const std::string id = std::to_string(static_cast<long long>(importacao));
        EXPECT_EQ(itens, c.itensNoEditor);
        EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = " + id + " AND STATUS = '" + c.status +
                                                               "' AND SEQUENCIAL_ROMANEIO = 9"),
                  1);
        // The item count serves for the files too, as the import was given one file with one item:
        // 0 files after emptying, 1 otherwise.
        EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ID_IMPORTACAO_PRODUTO = " + id), c.itensNoEditor);
        EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_CONSISTENCIA_ITEM_RECEPCAO = " +
                                                                       std::to_string(700 + static_cast<long long>(recepcao))),
                  c.consistencias);
        EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA"), 0);
        ++recepcao;
        if (f) {
            f->Free();
            f = nullptr;
        }
    }
}

TEST_P(ReceptionImportButtons, TheLayoutButtonPreviewsTheSuppliersLayoutReport)
{
    // Gives layout 5 two fields, which the report must list under their captions: NUMERO_CAIXA as
    // "Número Caixa" and PESO as "Peso Líquido".
    server::LayoutCampos(fx, 5, {"NUMERO_CAIXA", "PESO"});
    // No access key here: unlike "Importar", the layout button works without one.
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"}});
    std::vector<std::string> textos;
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.OnModal("F_Preview", [&](ui::TForm& p) {
            // The preview's owner is the layout list that made it, and this is the way to its
            // report. The cast gives null for an owner of another class, hence the ASSERT before
            // it is used.
            auto* lista = qobject_cast<fileimport::forms::TF_LayoutArquivoExpedicaoRecepcao*>(p.Owner());
            ASSERT_NE(lista, nullptr);
            EXPECT_TRUE(static_cast<framework::TF_Preview&>(p).Executed);
            // Prepares the report once more to read its texts while the list still exists; at(0)
            // throws if the report has no page.
            textos = lista->RelLayoutEtiqExpedRecp->Prepare().pages.at(0).Texts();
            p.Close();
        });
        d.btn_layoutExp->Click();
        d.B_Sair->Click();
    });
    // A superset check leaves room for the report's other texts. The format is spelled out as
    // well: FORMATO "P" appears as text delimited by semicolons.
    EXPECT_THAT(textos, ::testing::IsSupersetOf({"CSV", "Texto delimitado por ponto e vírgula", "Número Caixa", "Peso Líquido"}));
    // The layout list was made for the preview only and is gone.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName().toStdString(), "F_LayoutArquivoExpedicaoRecepcao");
}

// Runs each test above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ReceptionImportButtons, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
