// The reception editor through the list's actions, driven by the scripted user: new, edit and delete open
// it; a reception typed there is saved through the list's checks and listed; the mandatory-palletisation
// check.
#include "ReceptionEditorFixture.h"

#include <QTest>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

// Saves twice in one sitting. The first save is refused for want of a warehouse and must leave the
// editor open with its insert; the second succeeds, and the new row is then found in the list.
TEST_P(ReceptionEditor, NewOpensTheEditorAndATypedReceptionIsSavedThroughTheChecksAndListed) {
    Mostra();
    bool mostrado = false;
    // Registered before B_Novo is clicked, because the editor is shown modally and this function
    // runs while that click is still in progress.
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        mostrado = true;
        EXPECT_EQ(f->Editor.data(), &d);
        EXPECT_EQ(F_OrdemRecebimentoDetalhe.data(), &d);
        EXPECT_EQ(d.Lista, f);
        // List and editor share one table object, so what is typed in the editor is the list's own
        // current row, and the list's checks see it without any copying.
        EXPECT_EQ(d.MainTable, f->MainTable.get());
        EXPECT_EQ(d.MainTable->State(), db::dsInsert);
        // First save without a warehouse: the list's check refuses, on the editor's page and edit.
        Digita(d, d.DBEdt_Entidade, "700");
        EXPECT_EQ(F("NOME_ENTIDADE").AsString(), "FORNECEDOR SETE");
        // Moves away from the items page first; otherwise the return to it after the refusal would
        // prove nothing.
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
        // Typed in lower case; the row is expected to hold the plate as 'ABC1D23', in capitals.
        QTest::keyClicks(d.DBEdt_PlacaVeiculo, "abc1d23");
        // Drops the warning of the first save, so that the empty log checked after the click
        // speaks for the second save.
        Messages().ClearLog();
        d.B_Grava->Click();
    });
    f->B_Novo->Click();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(Messages().Log().empty());
    // Both pointers must be cleared when the editor closes, or the list would go on referring to a
    // form that is gone.
    EXPECT_EQ(f->Editor.data(), nullptr);
    EXPECT_EQ(F_OrdemRecebimentoDetalhe.data(), nullptr);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO",
                       "ID_RECEPCAO_PRODUTO = 41 AND ID_ENTIDADE = 7 AND CODIGO_ALMOXARIFADO = 3 AND PLACA_VEICULO = 'ABC1D23'"),
              1);
    EXPECT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
    EXPECT_EQ(F("SITUACAO").AsString(), "Aberta");
}

// Covers the editor's own new button, which saves reception 41 and starts reception 42 without
// closing the form.
TEST_P(ReceptionEditor, NewInTheEditorSavesTheRowAndPreparesAnotherOnTheKeyTypedThroughItsMask) {
    const std::string chave = ChaveAcesso("12345678000190", "001", "000001201");
    // The entity's tax number is stored with punctuation while the key carries bare digits, so
    // finding entity 700 shows that the two forms are matched.
    fx.Scalar("UPDATE VORNU_VEN.ENTIDADE SET CPF_CNPJ = '12.345.678/0001-90' WHERE CODIGO_ENTIDADE = 700");
    Mostra();
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        // The key typed digit by digit into its masked edit; leaving it reads entity, number and series.
        d.SetActiveControl(d.DBEdt_ChaveAcessoNFe);
        QTest::keyClicks(d.DBEdt_ChaveAcessoNFe, QString::fromStdString(chave));
        d.SetActiveControl(nullptr);
        EXPECT_EQ(F("CHAVE_ACESSO_NFE").AsString(), chave);
        EXPECT_EQ(F("CODIGO_ENTIDADE").AsInteger(), 700);
        // The key holds the number as 000001201 and the series as 001; both lose their leading
        // zeros on the way to the fields.
        EXPECT_EQ(F("NUMERO_NOTA_ENTRADA").AsInteger(), 1201);
        EXPECT_EQ(F("SERIE").AsString(), "1");
        Digita(d, d.DBEdt_AlmoxarifadoPadrao, "3");
        d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
        d.B_Novo->Click();
        // Saved; a new row with its defaults, shown as on the first show.
        EXPECT_EQ(d.MainTable->State(), db::dsInsert);
        EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsInteger(), 42);
        // The new row must not inherit the entity that the previous key filled in.
        EXPECT_TRUE(F("CODIGO_ENTIDADE").IsNull());
        // A key restricts the typing of the entity; the new row has none, so the field must be
        // open again.
        EXPECT_TRUE(d.DBEdt_Entidade->isEnabled());
        EXPECT_EQ(d.DBText_OrdemRecebimento->text(), "42");
        Digita(d, d.DBEdt_Entidade, "700");
        Digita(d, d.DBEdt_AlmoxarifadoPadrao, "3");
        d.B_Grava->Click();
    });
    f->B_Novo->Click();
    // The first message is streamed so that a failure shows what the editor complained about. The
    // inner test avoids indexing an empty log.
    EXPECT_TRUE(Messages().Log().empty()) << (Messages().Log().empty() ? "" : Messages().Log()[0].text.toStdString());
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 41 AND NUMERO_NOTA_ENTRADA = 1201 AND SERIE = '1'"), 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 42 AND ID_ENTIDADE = 7"), 1);
}

// Uses the middle one of three receptions, so a list that jumped to its first or last row after
// the save would be noticed.
TEST_P(ReceptionEditor, EditReopensTheSameRowAndTheListStaysOnIt) {
    for (int id : {5, 6, 7})
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", id}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                              {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                              {"FORMA_ENTRADA", "L"}, {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0},
                                              {"LIBERADA_RECEPCAO", 0}, {"ORIGEM", "M"}});
    Mostra();
    ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(6)));
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        // Opening from a double click puts the row in edit, where the new button gives an insert.
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.DBText_OrdemRecebimento->text(), "6");
        d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
        QPlainTextEdit* memo = d.DBEdt_Observacoes;
        d.SetActiveControl(memo);
        memo->setPlainText(QStringLiteral("chegou cedo"));
        d.B_Grava->Click();
    });
    // Calls the grid's double click handler directly, the same path a user takes from the list.
    f->View_OrdemRecebimento->OnDblClick(f->View_OrdemRecebimento);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 6 AND OBSERVACAO = 'chegou cedo'"), 1);
    EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsInteger(), 6);
    EXPECT_TRUE(Messages().Log().empty());
}

// No handler for the editor is registered; the one scripted answer confirms the deletion.
TEST_P(ReceptionEditor, DeleteAsksAndRemovesTheRowWithoutShowingTheEditor) {
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 5}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                          {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                          {"FORMA_ENTRADA", "L"}, {"IMPRESSO", 0}, {"LIBERADA_RECEPCAO", 0}});
    Mostra();
    user.Answer(mrYes);
    f->B_Exclui->Click();
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO"), 0);
    EXPECT_EQ(f->Editor.data(), nullptr);
}

// The refused save leaves the editor open on the same edit, so the test can tick the box, choose a
// model and save again from there.
TEST_P(ReceptionEditor, AnUnpalletisedOrderWithAMandatoryPalletProductIsNotSaved) {
    // The product carries the mandatory palletising mark, the order has PALETIZAR at 0 and the
    // scheduled item below joins the two. It takes all three to bring about the refusal.
    fx.Row("VORNU_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 20}, {"CODIGO_PRODUTO", "2001"}, {"DESCRICAO", "CONTRA FILE"},
                                 {"PALETIZACAO_OBRIGATORIA", 1}});
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 5}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                          {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                          {"FORMA_ENTRADA", "L"}, {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0},
                                          {"LIBERADA_RECEPCAO", 0}, {"PALETIZAR", 0}});
    fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 1}, {"ID_RECEPCAO_PRODUTO", 5},
                                                  {"SEQUENCIAL_PRODUTO", 20}});
    // The model chosen further down, before the second save.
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
        // The click handler is called explicitly after the state is set, so the panel and the type
        // do not depend on SetChecked raising the event.
        d.DBCkBPaletizarClick(d.DBCkBPaletizar);
        EXPECT_TRUE(d.pnlPalletizar->isVisibleTo(&d));
        EXPECT_EQ(F("TIPO_PALLET").AsString(), "M");
        EXPECT_TRUE(d.cmbModeloPallet->isVisibleTo(&d));
        d.cmbModeloPallet->Choose(Variant(1));
        d.B_Grava->Click();
    });
    f->B_Altera->Click();
    // The tick, the type and the model must be stored together, in the row that the first attempt
    // left unsaved.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 5 AND PALETIZAR = 1 AND TIPO_PALLET = 'M' AND ID_MODELO_PALLET = 1"), 1);
}

// Serves the ReceptionEditor tests of forms_detalhe_regras_test.cpp as well, since they use the
// same fixture. A second instantiation there would run them twice.
INSTANTIATE_TEST_SUITE_P(Engines, ReceptionEditor, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
