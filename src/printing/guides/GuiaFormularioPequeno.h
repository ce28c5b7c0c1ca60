#pragma once
// What the eight small-form guides share: the start of the call (the optional edible check, the first
// row's values, the document kind, the order-list lot stamp), the item line with its running values and
// consignee check, and the memo-line observation with its separator.
#include "printing/common/LayoutDrivers.h"

#include <string>

namespace vornu::guides {

struct InicioFormularioPequeno {
    int linhaInicial = 15;
    int linhasPorPagina = 10;
    int deslocamentoColuna = 0;
    // The order-list edible check and its tag; its answer only decides whether anything is printed.
    bool verificaComestivel = false;
    std::string tagComestivel;
    // The first consignee: the row's CONSIGNATARIO, or edit_consignatario when its trimmed text is not
    // empty (as typed, or trimmed itself).
    enum class Consignatario { Coluna, Digitado, DigitadoAparado };
    Consignatario consignatario = Consignatario::Coluna;
    // The first sender and shipper (typed overrides) and the issue date (edit_data_emissao, else today).
    bool remetenteEmbarcadorData = false;
};

// Steps before the items. Leaves the item query on its first row, the page state started, the kept
// values "PrimeiroConsignatario", "PrimeiroDestino" and, when asked, "remetente", "embarcador" and the
// issue date in the context.
void IniciaFormularioPequeno(printing::TF_CertificadoInspecao& F, printing::PrintContext& ctx,
                             const InicioFormularioPequeno& inicio);

// The item line of description, weight (",0.000" to 15), quantity (",0.00" to 9) and nature at the given
// columns, storing the running values and running the consignee check after each item.
printing::ItemLineSpec ItensFormularioPequeno(int descricao, int peso, int quantidade, int natureza);
printing::LayoutHooks GanchosFormularioPequeno();

// The memo lines under "OBS : " (style 16, column 6), page breaks after `limite` lines, and the separator
// of `estrelas` "*" at `coluna` printed when the memo has lines or the area has room.
printing::MemoLineObservation ObservacaoLinhasMemo(int limite);
printing::SeparatorSpec SeparadorMemo(int estrelas, int coluna, int limite);

} // namespace vornu::guides
