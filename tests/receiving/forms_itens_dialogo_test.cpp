// What the programmed-item dialog's show decides: a normative purchase ("I") is received by hand and offers
// only the purchase order's products, a supplier's reception rule fixes the entry form, the reception
// parameters lock the warehouse and show "Ignorar Peso Padrão do Produto", which only a product of
// standard weight enables.
#include "ItemsFixture.h"

namespace vornu::receiving {
namespace {

class ItemDialogShow : public ItemsTest {
protected:
    // Opens "&Modificar" on the stored item 1 of reception 5 with the script run in the dialog.
    void ModificaItem(const std::function<void(ItemProgramado&, db::TDataSet&)>& script) {
        NoEditor([&](Editor& d) {
            bool rodou = false;
            user.OnModal("F_OrdemRecebimentoDetalheItemProgramado", [&](TForm& form) {
                rodou = true;
                auto& i = static_cast<ItemProgramado&>(form);
                script(i, *d.Q_RecepcaoItemProgramado);
                if (i.Modal() && i.ModalResult() == mrNone) {
                    i.MainTable->Cancel();
                    i.B_Sair->Click();
                }
            });
            d.Btn_ModificaItensProgramados->Click();
            EXPECT_TRUE(rodou);
        });
    }
};

TEST_P(ItemDialogShow, ANormativePurchaseIsReceivedByHandAndOffersOnlyThePurchaseOrdersProducts) {
    fx.Scalar("UPDATE VORNU_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO + 1000");
    fx.Row("VORNU_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 7}, {"SEQUENCIA", 1}, {"CODIGO_MATERIAL", 1051}})
        .Row("VORNU_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 8}, {"SEQUENCIA", 1}, {"CODIGO_MATERIAL", 1052}});
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'I', ANO_ORDEM_COMPRA = 2026, NUMERO_ORDEM_COMPRA = 7 "
              "WHERE ID_RECEPCAO_PRODUTO = 5");
    // Stored on the scale; a product without a reception rule, whose rule would otherwise set the entry form.
    ItemGravado(1, 59, {{"ID_CATEGORIA_RECEPCAO_PRODUTO", 1}});
    ModificaItem([&](ItemProgramado& i, db::TDataSet& q) {
        const TCamposItemRecepcao& c = *i.Campos;
        EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), "M");
        EXPECT_FALSE(c.rgFormaEntrada->isEnabled());
        EXPECT_FALSE(c.DBEdt_CategoriaPesagem->isEnabled());
        EXPECT_FALSE(c.Btn_CategoriaPesagem->isEnabled());
        EXPECT_FALSE(c.DBCkBGancheira->isEnabled());
        EXPECT_FALSE(c.DBEdt_QuantidadeGancheira->isEnabled());
        std::vector<std::string> oferecidos;
        Escolhe("Código", Variant("5101"), &oferecidos);
        i.Btn_Produto->Click();
        EXPECT_EQ(oferecidos, std::vector<std::string>{"5101"});
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), 51);
        // A product outside the purchase order is not found by its exit either.
        Messages().ClearLog();
        Digita(i, i.DBEdt_CodigoProduto, "5201");
        EXPECT_EQ(Caixas(), std::vector<std::string>{"Produto Não Localizado ou não Cadastrado. Por favor, verifique!"});
        EXPECT_TRUE(q.FieldByName("CODIGO_PRODUTO").IsNull());
    });
}

TEST_P(ItemDialogShow, ASuppliersReceptionRuleFixesTheEntryFormToTheReader) {
    fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET FORMA_RECEPCAO_PROD_MAT = 0 WHERE CODIGO_FORNECEDOR = 700");
    ItemGravado(1, 59);   // stored on the scale, a product without a reception rule
    ModificaItem([&](ItemProgramado& i, db::TDataSet& q) {
        EXPECT_EQ(i.Campos->rgFormaEntrada->ItemIndex(), 0);
        EXPECT_FALSE(i.Campos->rgFormaEntrada->isEnabled());
        EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), "L");
        // The reader carries no weighing category.
        EXPECT_FALSE(i.Campos->DBEdt_CategoriaPesagem->isEnabled());
    });
}

TEST_P(ItemDialogShow, TheParametersLockTheWarehouseAndShowTheStandardWeightBox) {
    Parametros({{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 1}, {"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1}, {"PERMITE_REC_PROD_PESO_PADRAO", 1}});
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET FORMA_ENTRADA = 'M' WHERE ID_RECEPCAO_PRODUTO = 5");
    NoEditor([&](Editor& d) {
        AdicionaItem(d, [&](ItemProgramado& i, db::TDataSet& q) {
            EXPECT_FALSE(i.Campos->DBEdt_Almoxarifado->isEnabled());
            EXPECT_FALSE(i.Campos->Btn_Almoxarifado->isEnabled());
            EXPECT_TRUE(i.chkIgnorarPesoPadrao->isVisibleTo(&i));
            EXPECT_FALSE(i.chkIgnorarPesoPadrao->isEnabled());
            Digita(i, i.DBEdt_CodigoProduto, "5501");   // standard weight, received by hand
            EXPECT_TRUE(i.chkIgnorarPesoPadrao->isEnabled());
            i.chkIgnorarPesoPadrao->SetChecked(true);
            EXPECT_EQ(q.FieldByName("IGNORAR_PESO_PADRAO").AsInteger(), 1);
            Digita(i, i.DBEdt_CodigoProduto, "5901");   // no standard weight: the box is off and cleared
            EXPECT_FALSE(i.chkIgnorarPesoPadrao->isEnabled());
            EXPECT_EQ(q.FieldByName("IGNORAR_PESO_PADRAO").AsInteger(), 0);
        });
    });
}

TEST_P(ItemDialogShow, WithoutTheParametersTheWarehouseIsOpenAndTheStandardWeightBoxHidden) {
    NoEditor([&](Editor& d) {
        AdicionaItem(d, [&](ItemProgramado& i, db::TDataSet&) {
            EXPECT_TRUE(i.Campos->DBEdt_Almoxarifado->isEnabled());
            EXPECT_FALSE(i.chkIgnorarPesoPadrao->isVisibleTo(&i));
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemDialogShow, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
