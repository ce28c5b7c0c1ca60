// The demo window of "vornu-host forms products" on the demo data of either engine, driven by the
// scripted user: the product editor through its four operations, the filter and the title click, the
// firm's message for a save without a mandatory field, the read-only editor, and (on the folder) the
// accounting check's inconsistency list.
#include "hostapp/ProdutoDemo.h"
#include "hostapp/ProdutosDemo.h"

#include "framework/Erro.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/RelatorioPreview.h"
#include "platform/report/ReportViewer.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "host/StartupObjects.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::hostapp {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FormsDemoTest : public ::testing::TestWithParam<test::Engine> {
protected:
    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        server::FillDemoData(*session);
        fx.CurrentCompany(1);
        database.Attach(*session);
        Messages().ClearLog();
        Application().CreateForm(framework::F_Erro);
        Application().CreateForm(framework::F_PesquisaGlobal5);
        host::ErrorDialogInstaller()();
        janela = NewForm<TF_ProdutosDemo>(nullptr);
        janela->Show();
        produtos = fx.Count("VORNU_VEN.PRODUTO");
    }
    void TearDown() override
    {
        EXPECT_THAT(user.Faults(), IsEmpty());
        janela->Free();
        Application().OnException = nullptr;
        framework::F_Erro->Free();
        framework::F_PesquisaGlobal5->Free();
        Application().ProcessMessages();
    }
    std::string Descricao() { return janela->MainTable->FieldByName("DESCRICAO").AsString(); }

    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    TF_ProdutosDemo* janela = nullptr;
    long long produtos = 0;
};

TEST_P(FormsDemoTest, APersonAddsEditsViewsAndDeletesAProduct)
{
    user.OnModal("F_ProdutoDemo", [](TForm& f) {
        auto& e = static_cast<TF_ProdutoDemo&>(f);
        QTest::keyClicks(e.DBEdt_Codigo, "9999");
        QTest::keyClick(e.DBEdt_Codigo, Qt::Key_Return);
        QTest::keyClicks(e.DBEdt_Descricao, "PRODUTO DE DEMONSTRACAO");
        e.B_Grava->Click();
    });
    janela->B_Novo->Click();
    EXPECT_EQ(fx.Count("VORNU_VEN.PRODUTO"), produtos + 1);
    EXPECT_EQ(Descricao(), "PRODUTO DE DEMONSTRACAO");

    user.OnModal("F_ProdutoDemo", [](TForm& f) {
        auto& e = static_cast<TF_ProdutoDemo&>(f);
        e.SetActiveControl(e.DBEdt_Descricao);
        e.DBEdt_Descricao->selectAll();
        QTest::keyClicks(e.DBEdt_Descricao, "PRODUTO ALTERADO");
        e.B_Grava->Click();
    });
    janela->B_Altera->Click();
    EXPECT_EQ(fx.Count("VORNU_VEN.PRODUTO", "DESCRICAO = 'PRODUTO ALTERADO'"), 1);

    user.OnModal("F_ProdutoDemo", [](TForm& f) {
        auto& e = static_cast<TF_ProdutoDemo&>(f);
        EXPECT_EQ(e.DBEdt_Descricao->Text(), "PRODUTO ALTERADO");
        EXPECT_FALSE(e.B_Grava->Enabled());
        e.B_Sair->Click();
    });
    janela->B_Consulta->Click();

    user.Answer(mrYes);
    janela->B_Exclui->Click();
    EXPECT_EQ(fx.Count("VORNU_VEN.PRODUTO"), produtos);
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_ProdutoDemo", "F_ProdutoDemo", "F_ProdutoDemo"));
    ASSERT_EQ(Messages().Log().size(), 1u);
    EXPECT_EQ(Messages().Log()[0].text, "Deseja excluir registro?");
}

TEST_P(FormsDemoTest, ASaveWithoutTheCodeShowsTheFirmsMessageAndKeepsTheEditorOpen)
{
    QString mensagem;
    user.OnModal("F_ProdutoDemo", [this](TForm& f) {
        auto& e = static_cast<TF_ProdutoDemo&>(f);
        e.SetActiveControl(e.DBEdt_Descricao);
        QTest::keyClicks(e.DBEdt_Descricao, "SEM CODIGO");
        e.B_Grava->Click();
        EXPECT_EQ(e.ModalResult(), mrNone);
        user.Answer(mrNo);
        e.B_Sair->Click();
    });
    user.OnModal("F_Erro", [&mensagem](TForm& f) {
        auto& d = static_cast<framework::TF_Erro&>(f);
        mensagem = d.Memo1->Text();
        d.SpeedButton1->Click();
    });
    janela->B_Novo->Click();
    EXPECT_EQ(mensagem, QString::fromUtf8("Campo obrigatório não informado. Verifique os dados informados!"));
    EXPECT_EQ(fx.Count("VORNU_VEN.PRODUTO"), produtos);
}

TEST_P(FormsDemoTest, WithUpdatesDeniedTheEditorIsReadOnly)
{
    fx.UserRights({.noUpdate = 1});
    user.OnModal("F_ProdutoDemo", [](TForm& f) {
        auto& e = static_cast<TF_ProdutoDemo&>(f);
        EXPECT_FALSE(e.B_Grava->Enabled());
        EXPECT_FALSE(e.Grava1->Enabled());
        EXPECT_TRUE(e.B_Sair->Enabled());
        e.B_Sair->Click();
    });
    janela->B_Altera->Click();
    EXPECT_THAT(Messages().Log(), IsEmpty());
}

TEST_P(FormsDemoTest, FilterAndTitleClickRewriteTheProductQuery)
{
    user.OnModal("F_FiltroGlobal2", [](TForm& f) {
        auto& d = static_cast<framework::TF_FiltroGlobal2&>(f);
        d.DBNavigator1->ClickInsert();
        d.DBComboBox1->Choose("DESCRICAO");
        d.DBComboBox2->Choose("CONTENDO");
        d.SetActiveControl(d.DBEdit1);
        QTest::keyClicks(d.DBEdit1, "PICANHA");
        d.B_OK->Click();
    });
    janela->B_Filtro->Click();
    ASSERT_EQ(janela->MainTable->RecordCount(), 1);
    EXPECT_EQ(Descricao(), "PICANHA BOVINA CONGELADA");

    user.OnModal("F_FiltroGlobal2", [](TForm& f) {
        auto& d = static_cast<framework::TF_FiltroGlobal2&>(f);
        d.DBNavigator1->ClickDelete();   // the kept criterion goes: the whole list comes back
        d.B_OK->Click();
    });
    janela->B_Filtro->Click();
    EXPECT_EQ(janela->MainTable->RecordCount(), produtos);

    TColumn& descricao = janela->DBGrid1->Columns()[2];
    janela->DBGrid1->OnTitleClick(descricao);
    janela->MainTable->First();
    EXPECT_EQ(Descricao(), "ACEM BOVINO CONGELADO");
    EXPECT_EQ(janela->MainTable->SQL.Lines().back(), "ORDER BY \"DESCRICAO\"");
}

// The demo's posting routine is the folder's alone: on the server what a function leaves before its error
// goes back with the failed statement, so it has no inconsistencies to show there.
class FormsDemoFolderTest : public FormsDemoTest {};

TEST_P(FormsDemoFolderTest, PostingShowsTheAccountingInconsistenciesAndClearsThem)
{
    user.OnModal("F_ProcessarContabilizacaoInconsistencia", [](TForm& f) {
        auto& l = static_cast<framework::TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(l.Q_Inconsistencia->RecordCount(), 2);
        l.B_Sair->Click();
    });
    janela->B_Contabilizar->Click();
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_THAT(Messages().Log(), IsEmpty());
}

TEST_P(FormsDemoTest, ButtonsFollowTheDeniedRightsAtEachShow)
{
    EXPECT_TRUE(janela->B_Novo->Enabled() && janela->B_Exclui->Enabled() && janela->B_Print->Enabled());
    fx.UserRights({.noInsert = 1, .noDelete = 1});
    janela->Close();
    janela->Show();
    EXPECT_FALSE(janela->B_Novo->Enabled());
    EXPECT_FALSE(janela->Novo1->Enabled());
    EXPECT_FALSE(janela->B_Exclui->Enabled());
    EXPECT_TRUE(janela->B_Altera->Enabled());
    EXPECT_TRUE(janela->B_Print->Enabled());
}

TEST_P(FormsDemoTest, LocalizaFindsAProductThroughTheLookupAndPrintListsTheGrid)
{
    user.OnModal("F_PesquisaGlobal5", [](TForm& f) {
        auto& d = static_cast<framework::TF_PesquisaGlobal5&>(f);
        d.Word_Search->SetText("picanha");
        d.B_Localiza->Click();   // one product: chosen at once
    });
    janela->B_Localiza->Click();
    EXPECT_EQ(Descricao(), "PICANHA BOVINA CONGELADA");

    std::vector<std::string> texts;
    user.OnModal("F_RelatorioPreview", [&texts](TForm& f) {
        auto& p = dynamic_cast<framework::TF_RelatorioPreview&>(f);
        texts = p.Viewer->Document().pages.at(0).Texts();
        p.B_Sair->Click();
    });
    janela->Imprime1->Click();
    EXPECT_THAT(texts, ::testing::Contains("Listagem Produtos"));
    EXPECT_THAT(texts, ::testing::Contains("PICANHA BOVINA CONGELADA"));
    EXPECT_THAT(Messages().Log(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, FormsDemoTest, test::BothEngines(), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Folder, FormsDemoFolderTest, ::testing::Values(test::Engine::Folder), test::EngineName);

} // namespace
} // namespace vornu::hostapp
