#pragma once
// The generation of a reception's programmed items from the lines of its fiscal document (the NF-e of its
// access key, or the return bulletin of its physical return): the first line's item is the template the
// user filled, every later line gets the template's values and its own product. All lines are stored in
// one transaction: after the first failure none is.
//
// No window code: the item dialog passes its field checks and its error box in.
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"

#include <functional>
#include <string>

namespace vornu::receiving {

// What the template gives every generated item: the item fields as numbers taken from their text (an
// empty one as 0), and the order's pallet fields.
struct TModeloItemGerado {
    std::string FormaEntrada;
    double CodigoAlmoxarifado = 0;
    double CodigoDestino = 0;
    double CodigoCategoria = 0;
    double IdTabelaPcp = 0;
    double QuantidadeProgramada = 0;
    double ProgramaQuantidade = 0;
    double ImprimirEtiqueta = 0;
    double Gancheira = 0;
    double QuantidadeGancheira = 0;
    Variant Paletizar;
    Variant TipoPallet;
    Variant IdModeloPallet;

    // Reads the template from the item row and the order row.
    static TModeloItemGerado De(const db::TDataSet& Item, const db::TDataSet& Ordem);
};

class TGeracaoItens {
public:
    // The checks the item fields run when they are left (warehouse, destination, category, production
    // order); each runs on the item row after its value was written, and may raise.
    std::function<void()> VerificaAlmoxarifado;
    std::function<void()> VerificaDestino;
    std::function<void()> VerificaCategoria;
    std::function<void()> VerificaOrdemProducao;
    // Shows "Erro: " followed by the message of what stopped the generation.
    std::function<void(const std::string& Texto)> MostraErro;

    // Walks the document lines from the first: each becomes one item row of Itens (its events give the
    // defaults and run the item check before post), posted and applied. Starts a transaction on Banco
    // when none is open; any failure shows its error, rolls back and stops; what is still open at the end
    // is committed. Returns the number of items posted when it ended normally, -1 when it stopped.
    int Gera(db::TDataSet& Itens, db::TDataSet& Linhas, const db::TDataSet& Ordem, db::TDatabase& Banco);
};

} // namespace vornu::receiving
