// "G&erar Pallets" of the reception editor: the order is saved first, then the pallet dialog works on it.
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalhePallet.h"

namespace vornu::receiving {

void TF_OrdemRecebimentoDetalhe::btnGerarPalletsClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    if (EmEdicao()) Grava();
    t.Edit();
    QPointer<TF_OrdemRecebimentoDetalhePallet> dialogo = ui::NewForm<TF_OrdemRecebimentoDetalhePallet>(this);
    dialogo->Recepcao = &t;
    try {
        dialogo->ShowModal();
    } catch (...) {
        if (dialogo) dialogo->Release();
        throw;
    }
    if (dialogo) dialogo->Release();
}

} // namespace vornu::receiving
