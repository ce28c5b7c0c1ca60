// The order's pallet fields on the page "Itens a Receber": "Paletizar" shows the pallet type and model,
// the type shows the model only for pallets built by a model, and an order holding products whose
// palletising is mandatory may not be saved unpalletised.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/OrdemRecebimento.h"

namespace vornu::receiving {

void TF_OrdemRecebimentoDetalhe::DBCkBPaletizarClick(QObject*) {
    pnlPalletizar->setVisible(DBCkBPaletizar->Checked());
    if (!DBCkBPaletizar->Checked() || !Q_TipoPallet->Active() || Q_TipoPallet->Eof()) return;
    // The list stands on the order's own type, or on its first row ("M") for an order without one.
    const Variant atual = Lista->MainTable->FieldByName("TIPO_PALLET").Value();
    if (atual.IsEmptyOrNull() || !Q_TipoPallet->Locate("CODIGO", atual)) Q_TipoPallet->First();
    const Variant tipo = Q_TipoPallet->FieldByName("CODIGO").Value();
    cmbTipoPallet->SetKeyValue(tipo);
    if (EmEdicao()) Lista->MainTable->FieldByName("TIPO_PALLET").SetValue(tipo);
    Q_TipoPalletAfterScroll(*Q_TipoPallet);
}

void TF_OrdemRecebimentoDetalhe::Q_TipoPalletAfterScroll(db::TDataSet& DataSet) {
    const bool modelo = DataSet.Active() && !DataSet.Eof() && DataSet.FieldByName("CODIGO").AsString() == TipoPallet::Modelo;
    cmbModeloPallet->setVisible(modelo);
}

void TF_OrdemRecebimentoDetalhe::VerificaPaletizacaoObrigatoria() {
    if (DBCkBPaletizar->Checked()) return;
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT COUNT(1) PALETIZACAO_OBRIGATORIA\n"
              "  FROM VORNU_VEN.PRODUTO P\n"
              " WHERE NVL(P.PALETIZACAO_OBRIGATORIA,0) = 1\n"
              "   AND EXISTS (SELECT 1 FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO I\n"
              "                WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
              "                  AND I.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO)");
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetValue(Lista->MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
    q.Open();
    if (!q.Eof() && q.FieldByName("PALETIZACAO_OBRIGATORIA").AsInteger() > 0) {
        ui::ShowWarning(QString::fromUtf8("Atenção! Não é possível desmarcar \"Paletizar\" porque existem produtos lançados nos \"Ítens "
                                          "Programados\" que não estão marcados como \"Paletização Obrigatória\" no cadastro."));
        vornu::Abort();
    }
}

} // namespace vornu::receiving
