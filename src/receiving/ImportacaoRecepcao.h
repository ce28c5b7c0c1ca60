#pragma once
// The reception's side of the item import: the hand-over behind the editor's "Importar" button and the
// layout report behind its "Layout" button. Written once, so that the editor and `vornu-host import` run
// the same refusals, the same hand-over and the same write-back.
#include "platform/core/Variant.h"

#include <functional>

namespace vornu::db {
class TDataSet;
}

namespace vornu::receiving {

// What the hand-over needs of the form that calls it.
struct PassosEntregaImportacao {
    // The supplier's layout choice (the editor's VerificaFormaRecepcaoFornecedor): idLayoutArquivo.
    std::function<double()> LayoutArquivo;
    // Focus on the access key's edit after its refusal; may be empty.
    std::function<void()> FocaChaveAcesso;
    // Reopens the editor's import-data query (Q_DadosImportacao); may be empty.
    std::function<void()> ReabreDadosImportacao;
};

// The import hand-over on the reception row Recepcao (the editor's MainTable: cached updates through an
// update object). Refusals show their box and end in the silent abort. From the creation of the import
// list on, the import-data query is reopened and the list released on every path. A new import's id (and
// the layout) reaches the reception only when the import row was stored.
void EntregaImportacao(db::TDataSet& Recepcao, const PassosEntregaImportacao& Passos);

// The layout report of idLayoutArquivo (after the caller's VerificaFormaRecepcaoFornecedor); a layout not
// above 0 is refused with its box and the silent abort.
void VisualizaLayoutArquivo(double idLayoutArquivo);

// The file layout of the supplier with CodigoEntidade, as VerificaFormaRecepcaoFornecedor takes it: the
// supplier's layout (0 when none), or the reception's own ID_LAYOUT_ARQUIVO_EXP_REC when its import holds
// exactly one stored file (the layout that file was read with).
double LayoutArquivoFornecedor(double CodigoEntidade, const Variant& IdImportacaoProduto,
                               const Variant& IdLayoutRecepcao);

// Whether the import row is stored (the "new" action may end without saving it).
bool ImportacaoGravada(double IdImportacaoProduto);

} // namespace vornu::receiving
