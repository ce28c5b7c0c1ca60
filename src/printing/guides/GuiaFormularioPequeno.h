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
    const char* tagComestivel = "";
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
struct ColunasItem {
    int descricao, peso, quantidade, natureza;
};

// Items, then the observation in padded slices of `largura` at `coluna` with lines of "*" to the area's
// end, "CONTINUA..." at `colunaContinua` of the line the frame leaves current. The observation is
// edObsGeral, Memo1 and ObsComplementar, each trimmed, joined without a separator, on one line, with
// "OBS: " in front when not empty.
printing::TrailingPaddedLayout LayoutObservacaoPreenchida(ColunasItem itens, printing::FrameSpec frame,
                                                          int colunaContinua, int largura, int coluna);

// Items, then the separator of `estrelas` "*" at `colunaSeparador` (style 16) when the memo has lines or
// the area has room, then the memo's own lines under "OBS : " at column 6 (style 16); a page breaks after
// `linhas` lines with the frame and no mark.
printing::SeparatorObservationLayout LayoutLinhasMemo(ColunasItem itens, printing::FrameSpec frame, int estrelas,
                                                      int colunaSeparador, int linhas);

// The start, then the layout's driver.
void ImprimeFormularioPequeno(printing::TF_CertificadoInspecao& F, printing::PrintTarget& target,
                              const InicioFormularioPequeno& inicio, const printing::TrailingPaddedLayout& layout);
void ImprimeFormularioPequeno(printing::TF_CertificadoInspecao& F, printing::PrintTarget& target,
                              const InicioFormularioPequeno& inicio, const printing::SeparatorObservationLayout& layout);

} // namespace vornu::guides
