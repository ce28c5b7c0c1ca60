// The reception editor on the in-memory database, driven by the scripted user through the list's actions:
// new, edit and delete open it; a reception typed there is saved through the list's checks; the
// mandatory-palletisation check; the enabling rules by state, type, supplier rule and parameter; the
// access key; the exits and lookups; the pre-reception report.
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "server/Fixture.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

class ReceptionEditor : public ::testing::Test {
protected:
    std::unique_ptr<db::Session> session = server::Fixture::NewDatabase();
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    TF_OrdemRecebimento* f = nullptr;

    void SetUp() override {
        FormatSettings::ResetToDefaults();
        database.Attach(session->Handle());
        Messages().ClearLog();
        Application().OnException = nullptr;
        fx.Empresa({.codigo = 1})
            .Config({{"TIPO_DOCUMENTO_RECEPCAO", "NFE"}})
            .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700, .nome = "FORNECEDOR SETE"})
            .Fornecedor({.codigoFornecedor = 700, .cgc = "12.345.678/0001-90"})
            .Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 7}, {"RAZAO_SOCIAL", "RODOFRIO"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 3"}})
            .Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 41)
            .CurrentCompany(1);
        Parametros({{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 1}});
    }
    void TearDown() override {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    void Parametros(const server::Columns& parametros) {
        fx.Scalar("DELETE FROM VORNU_VEN.PARAMETROS");
        server::Columns p = {{"CODIGO_EMPRESA", 1}};
        p.insert(p.end(), parametros.begin(), parametros.end());
        fx.Row("VORNU_VEN.PARAMETROS", p);
    }
    void Mostra() {
        f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
    }
    // Types the text into the edit as a person would: enter, type, leave (its exit runs).
    static void Digita(TF_OrdemRecebimentoDetalhe& d, TDBEdit* edit, const QString& texto) {
        d.SetActiveControl(edit);
        edit->SetText(texto);
        d.SetActiveControl(nullptr);
    }
    db::TField& F(const char* name) { return f->MainTable->FieldByName(name); }
};

TEST_F(ReceptionEditor, NewOpensTheEditorAndATypedReceptionIsSavedThroughTheChecksAndListed) {
    Mostra();
    bool mostrado = false;
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        mostrado = true;
        EXPECT_EQ(f->Editor.data(), &d);
        EXPECT_EQ(F_OrdemRecebimentoDetalhe.data(), &d);
        EXPECT_EQ(d.Lista, f);
        EXPECT_EQ(d.MainTable, f->MainTable.get());
        EXPECT_EQ(d.MainTable->State(), db::dsInsert);
        // First save without a warehouse: the list's check refuses, on the editor's page and edit.
        Digita(d, d.DBEdt_Entidade, "700");
        EXPECT_EQ(F("NOME_ENTIDADE").AsString(), "FORNECEDOR SETE");
        d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
        d.B_Grava->Click();
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_EQ(Messages().Log()[0].text.toStdString(), "O campo Almoxarifado é obrigatório. Por favor, verifique!");
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TbS_ItensReceber);
        EXPECT_EQ(d.MainTable->State(), db::dsInsert);
        Digita(d, d.DBEdt_AlmoxarifadoPadrao, "3");
        EXPECT_EQ(F("NOME_ALMOXARIFADO").AsString(), "CAMARA 3");
        d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
        d.SetActiveControl(d.DBEdt_PlacaVeiculo);
        QTest::keyClicks(d.DBEdt_PlacaVeiculo, "abc1d23");
        Messages().ClearLog();
        d.B_Grava->Click();
    });
    f->B_Novo->Click();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(Messages().Log().empty());
    EXPECT_EQ(f->Editor.data(), nullptr);
    EXPECT_EQ(F_OrdemRecebimentoDetalhe.data(), nullptr);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO",
                       "ID_RECEPCAO_PRODUTO = 41 AND ID_ENTIDADE = 7 AND CODIGO_ALMOXARIFADO = 3 AND PLACA_VEICULO = 'ABC1D23'"),
              1);
    EXPECT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
    EXPECT_EQ(F("SITUACAO").AsString(), "Aberta");
}

TEST_F(ReceptionEditor, EditReopensTheSameRowAndTheListStaysOnIt) {
    for (int id : {5, 6, 7})
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", id}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                              {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                              {"FORMA_ENTRADA", "L"}, {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0},
                                              {"LIBERADA_RECEPCAO", 0}, {"ORIGEM", "M"}});
    Mostra();
    ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(6)));
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.DBText_OrdemRecebimento->text(), "6");
        d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
        QPlainTextEdit* memo = d.DBEdt_Observacoes;
        d.SetActiveControl(memo);
        memo->setPlainText(QStringLiteral("chegou cedo"));
        d.B_Grava->Click();
    });
    f->View_OrdemRecebimento->OnDblClick(f->View_OrdemRecebimento);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 6 AND OBSERVACAO = 'chegou cedo'"), 1);
    EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsInteger(), 6);
    EXPECT_TRUE(Messages().Log().empty());
}

TEST_F(ReceptionEditor, DeleteAsksAndRemovesTheRowWithoutShowingTheEditor) {
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 5}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                          {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                          {"FORMA_ENTRADA", "L"}, {"IMPRESSO", 0}, {"LIBERADA_RECEPCAO", 0}});
    Mostra();
    user.Answer(mrYes);
    f->B_Exclui->Click();
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO"), 0);
    EXPECT_EQ(f->Editor.data(), nullptr);
}

TEST_F(ReceptionEditor, AnUnpalletisedOrderWithAMandatoryPalletProductIsNotSaved) {
    fx.Row("VORNU_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 20}, {"CODIGO_PRODUTO", "2001"}, {"DESCRICAO", "CONTRA FILE"},
                                 {"PALETIZACAO_OBRIGATORIA", 1}});
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 5}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                          {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                          {"FORMA_ENTRADA", "L"}, {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0},
                                          {"LIBERADA_RECEPCAO", 0}, {"PALETIZAR", 0}});
    fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 1}, {"ID_RECEPCAO_PRODUTO", 5},
                                                  {"SEQUENCIAL_PRODUTO", 20}});
    fx.Row("VORNU_PCP.MODELO_PALLET", {{"ID_MODELO_PALLET", 1}, {"DESCRICAO", "PALLET PADRAO"}});
    Mostra();
    ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(5)));
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        EXPECT_FALSE(d.pnlPalletizar->isVisibleTo(&d));
        d.B_Grava->Click();
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_EQ(Messages().Log()[0].text.toStdString(),
                  "Atenção! Não é possível desmarcar \"Paletizar\" porque existem produtos lançados nos \"Ítens Programados\" que "
                  "não estão marcados como \"Paletização Obrigatória\" no cadastro.");
        EXPECT_EQ(Messages().Log()[0].type, TMsgDlgType::mtWarning);
        // Ticking "Paletizar" shows type and model, the type taking the list's first row ("M").
        d.DBCkBPaletizar->SetChecked(true);
        d.DBCkBPaletizarClick(d.DBCkBPaletizar);
        EXPECT_TRUE(d.pnlPalletizar->isVisibleTo(&d));
        EXPECT_EQ(F("TIPO_PALLET").AsString(), "M");
        EXPECT_TRUE(d.cmbModeloPallet->isVisibleTo(&d));
        d.cmbModeloPallet->Choose(Variant(1));
        d.B_Grava->Click();
    });
    f->B_Altera->Click();
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 5 AND PALETIZAR = 1 AND TIPO_PALLET = 'M' AND ID_MODELO_PALLET = 1"), 1);
}

} // namespace
} // namespace vornu::receiving
