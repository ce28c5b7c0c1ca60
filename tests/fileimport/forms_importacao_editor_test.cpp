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

class ReceptionImportButtons : public ReceptionEditor {
public:
    void SetUp() override
    {
        ReceptionEditor::SetUp();
        fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 5");
        fx.Row("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", 5}, {"DESCRICAO", "CSV"}, {"FORMATO", "P"},
                                                  {"USO_INTERNO", 1}})
            .Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO", 60);
        fileimport::forms::RegistraFormulariosImportacao();
    }
    void TearDown() override
    {
        RegistraListaImportacao({});
        RegistraVisualizadorLayout({});
        ReceptionEditor::TearDown();
    }
};

TEST_F(ReceptionImportButtons, AReceptionWithoutAccessKeyIsRefusedOnTheKey)
{
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"}});
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        d.PageControl1->SetActivePage(d.TbSConsistenciaLeitura);
        Messages().ClearLog();
        d.btn_importar->Click();
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_EQ(Messages().Log()[0].text.toStdString(), "Para Prosseguir a importação é necessário informar a Chave de Acesso NFe");
        EXPECT_TRUE(user.ModalForms().size() == 1);   // the reception editor only
    });
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO"), 0);
}

TEST_F(ReceptionImportButtons, TheFirstImportIsOpenedSavedAndWrittenIntoTheEditedReception)
{
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"},
                 {"CHAVE_ACESSO_NFE", ChaveAcesso("12345678000190", "002", "000004455")}});
    std::vector<double> layouts;
    RegistraVisualizadorLayout([&](double id) { layouts.push_back(id); });
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.OnModal("F_OrdemRecebimentoImportarProdutoDetalhe", [](ui::TForm& form) {
            auto& e = static_cast<fileimport::forms::TF_OrdemRecebimentoImportarProdutoDetalhe&>(form);
            EXPECT_EQ(e.lblDocumento->Caption().toStdString(), "4455");
            EXPECT_EQ(e.lblLayout->Caption().toStdString(), "5 - CSV");
            e.B_Grava->Click();
        });
        d.btn_importar->Click();
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsInteger(), 60);
        EXPECT_EQ(d.MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger(), 5);
        // Saved with the reception.
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_IMPORTACAO_PRODUTO IS NULL"), 1);
        d.btn_layoutExp->Click();
        d.B_Grava->Click();
    });
    EXPECT_THAT(layouts, ::testing::ElementsAre(5));
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 60 AND ID_LAYOUT_ARQUIVO_EXP_REC = 5"), 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO = 60 AND ORIGEM = 'R' AND STATUS = 'P'"), 1);

    // Shown again, the editor reads the reception's import.
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        ASSERT_TRUE(d.Q_DadosImportacao->Active());
        EXPECT_EQ(d.Q_DadosImportacao->FieldByName("STATUS").AsString(), "P");
    });
}

TEST_F(ReceptionImportButtons, TheLayoutButtonPreviewsTheSuppliersLayoutReport)
{
    server::LayoutCampos(fx, 5, {"NUMERO_CAIXA", "PESO"});
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 4455}, {"SERIE", "2"}});
    std::vector<std::string> textos;
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.OnModal("F_Preview", [&](ui::TForm& p) {
            auto* lista = qobject_cast<fileimport::forms::TF_LayoutArquivoExpedicaoRecepcao*>(p.Owner());
            ASSERT_NE(lista, nullptr);
            EXPECT_TRUE(static_cast<framework::TF_Preview&>(p).Executed);
            textos = lista->RelLayoutEtiqExpedRecp->Prepare().pages.at(0).Texts();
            p.Close();
        });
        d.btn_layoutExp->Click();
        d.B_Sair->Click();
    });
    EXPECT_THAT(textos, ::testing::IsSupersetOf({"CSV", "Texto delimitado por ponto e vírgula", "Número Caixa", "Peso Líquido"}));
    // The layout list was made for the preview only and is gone.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName().toStdString(), "F_LayoutArquivoExpedicaoRecepcao");
}

} // namespace
} // namespace vornu::receiving
