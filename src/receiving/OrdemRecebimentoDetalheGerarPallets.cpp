// "G&erar Pallets" of the reception editor: the order is saved first, then the pallet dialog works on it.
#include "receiving/DialogoEditor.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalhePallet.h"

namespace vornu::receiving {

void TF_OrdemRecebimentoDetalhe::btnGerarPalletsClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    if (EmEdicao()) Grava();
    t.Edit();
    ComDialogo<TF_OrdemRecebimentoDetalhePallet>(this, [&](TF_OrdemRecebimentoDetalhePallet& d) {
        d.Recepcao = &t;
        d.ShowModal();
    });
}

} // namespace vornu::receiving
