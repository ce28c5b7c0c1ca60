// The detail dialogs of the consistency and closing views: the boxes of one product with the footer's sums
// and box count (the example of ten announced boxes, one without quantity, eight read), and the closing
// details' column rules by the company's reception parameters and the reception's type.
#include "ClosingFixture.h"

#include "platform/db/Field.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimentoDetalheConsistenciaItem.h"
#include "receiving/OrdemRecebimentoDetalheFechamentoItem.h"

#include <gmock/gmock.h>

namespace vornu::test {
namespace {

using namespace receiving;
using namespace vornu::ui;

// Shared ground for both dialog tests: a scripted user answers each modal form, so ShowModal can
// run and return without a person. The tests keep what the handler reads in locals and compare it
// once the dialog has closed.
class DialogosFechamentoTest : public ClosingTest {
protected:
    TScriptedUser user;
    // The message log and the exception handler belong to the whole application, so they are reset
    // here; the closing test expects an empty log and would fail on a message left by earlier
    // work.
    void SetUp() override {
        ClosingTest::SetUp();
        Messages().ClearLog();
        Application().OnException = nullptr;
    }
    // Runs in the reverse order of SetUp: the forms go first, then their pending messages are
    // processed, and the base fixture is torn down last, so no form outlives it.
    void TearDown() override {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        ClosingTest::TearDown();
    }
};

TEST_P(DialogosFechamentoTest, TheConsistencyDetailsListTheProductsBoxesWithTheirSumsAndCount) {
    std::vector<CaixaArquivo> dez;
    // Box i weighs 10 + i, so the ten weights run from 11 to 20 and add up to 155. Only B10 has a
    // null quantity, which makes the quantity sum 9 while the box count stays 10.
    for (int i = 1; i <= 10; ++i) dez.push_back({"B" + std::to_string(i), 41, i == 10 ? Variant::Null() : Variant(1), 10.0 + i});
    Recepcao(2, {{"NUMERO_NOTA_ENTRADA", 6001}, {"SERIE", "1"}});
    Arquivo(5, 1, 700, dez, 6001);
    // Only B1 to B8 are read, with the same weights as announced: 11 + ... + 18 = 116, and a
    // quantity of 8.
    for (int i = 1; i <= 8; ++i)
        fx.Row("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", i}, {"ID_RECEPCAO_PRODUTO", 2},
                                                   {"SEQUENCIAL_PRODUTO", 41}, {"NUMERO_CAIXA", "B" + std::to_string(i)},
                                                   {"QUANTIDADE", 1}, {"PESO", 10.0 + i}});

    auto* d = NewForm<TF_OrdemRecebimentoDetalheConsistenciaItem>(nullptr);
    d->Q_Item_Recepcao->ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(2);
    d->Q_Item_Recepcao->ParamByName("serie").SetAsString("1");
    d->Q_Item_Recepcao->ParamByName("numero_documento").SetAsFloat(6001);
    d->Q_Item_Recepcao->ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(41);
    d->Q_Item_Recepcao->Open();
    std::map<QString, QString> rodape;
    QString produto;
    // The handler must be registered before ShowModal, and its click on B_Sair is what ends the
    // modal loop.
    user.OnModal("F_OrdemRecebimentoDetalheConsistenciaItem", [&](TForm&) {
        for (int i = 0; i < d->View_ConsistenciaLeitura->ColumnCount(); ++i) {
            TGridColumn* c = d->View_ConsistenciaLeitura->Columns(i);
            rodape[c->FieldName()] = c->SummaryText();
        }
        produto = d->DBText_Produto->text();
        d->B_Sair->Click();
    });
    d->ShowModal();
    EXPECT_EQ(produto, QStringLiteral("041 - PICANHA RESFRIADA"));
    // The whole map is compared, so a missing column, or one more with another field name, fails
    // as well as a wrong sum.
    EXPECT_EQ(rodape, (std::map<QString, QString>{{"NUMERO_CAIXA", "10"},
                                                  {"PESO_CONSISTENCIA", "155,000"},
                                                  {"QUANTIDADE", "9"},
                                                  {"PESO_RECEPCAO", "116,000"},
                                                  {"QUANTIDADE_RECEPCAO", "8"}}));
    // B9 and B10 have no reading yet still count as rows. The dialog is freed only after these
    // checks because they use its query.
    EXPECT_EQ(d->Q_Item_Recepcao->RecordCount(), 10);
    EXPECT_EQ(d->Q_Item_Recepcao->FieldByName("PESO_CONSISTENCIA").DisplayText(), "11,000");
    d->Free();
}

TEST_P(DialogosFechamentoTest, TheClosingDetailsShowTheirColumnsByTheParameters) {
    struct Caso {
        const char* nome;
        int validade, lote, sif, etiqueta;
        Variant tipo;
        bool colValidade, colLote, colSif, colEtiqueta;
    };
    // The SIF column needs both its parameter and a type of "C" or null; "E" hides it even with
    // the parameter on. The other three follow their own parameter whatever the type.
    const Caso casos[] = {
        {"no parameter", 0, 0, 0, 0, "C", false, false, false, false},
        {"every parameter, a purchase", 1, 1, 1, 1, "C", true, true, true, true},
        {"the SIF only for a purchase", 0, 0, 1, 0, "E", false, false, false, false},
        {"the SIF for an empty type, read as a purchase", 0, 0, 1, 0, Variant::Null(), false, false, true, false},
        {"validity and supplier label", 1, 0, 0, 1, "D", true, false, false, true},
    };
    fx.Row("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", 1}, {"ID_RECEPCAO_PRODUTO", 1},
                                               {"SEQUENCIAL_PRODUTO", 41}, {"NUMERO_CAIXA", "C1"}, {"QUANTIDADE", 1},
                                               {"PESO", 20.0}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1}});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The parameters must be written before Q_Parametros opens below, since each round's new
        // dialog reads them from there.
        RawExec(fx.Connection(), "UPDATE VORNU_VEN.PARAMETROS SET UTILIZA_DATA_VALIDADE_RECEPCAO = " +
                                       std::to_string(caso.validade) + ", UTILIZA_NUMERO_LOTE_RECEPCAO = " +
                                       std::to_string(caso.lote) + ", SOLICITA_SIF_COMPRA_PRODUTOS = " +
                                       std::to_string(caso.sif) + ", UTILIZA_LEITURA_ETQ_FORNECEDOR = " +
                                       std::to_string(caso.etiqueta));
        auto* d = NewForm<TF_OrdemRecebimentoDetalheFechamentoItem>(nullptr);
        d->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
        // SetValue takes the Variant as it is, so the null type reaches the query as null. The
        // type comes from this parameter alone; the stored reception is not changed between
        // rounds.
        d->Q_Parametros->ParamByName("TIPO_RECEPCAO").SetValue(caso.tipo);
        d->Q_Parametros->Open();
        d->Q_Item_Recepcao->ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(1);
        d->Q_Item_Recepcao->ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(41);
        d->Q_Item_Recepcao->ParamByName("ID_DESTINO_RECEPCAO_PRODUTO").SetAsFloat(1);
        d->Q_Item_Recepcao->Open();
        std::vector<bool> visiveis;
        QString total;
        user.OnModal("F_OrdemRecebimentoDetalheFechamentoItem", [&](TForm&) {
            // The order of these fields must match the expected vector below. QUANTIDADE_CAIXA
            // comes last and is expected hidden in every case.
            for (const char* campo : {"DATA_VALIDADE", "NUMERO_LOTE", "SIF", "ETIQUETA_FORNECEDOR", "QUANTIDADE_CAIXA"})
                visiveis.push_back(d->View_ProdutosRecpcionados->ColumnByFieldName(campo)->Visible());
            total = d->DBText_PesoTotal->text();
            d->B_Sair->Click();
        });
        d->ShowModal();
        EXPECT_EQ(visiveis, (std::vector<bool>{caso.colValidade, caso.colLote, caso.colSif, caso.colEtiqueta, false}));
        EXPECT_EQ(total, QStringLiteral("20,000"));
        EXPECT_FALSE(d->B_Novo->isVisible());
        EXPECT_FALSE(d->B_Grava->isVisible());
        // The log is not cleared between rounds, so a message from one case also fails those after
        // it.
        EXPECT_TRUE(Messages().Log().empty());
        d->Free();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DialogosFechamentoTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
