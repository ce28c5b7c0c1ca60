#pragma once
// The texts and small rules of file layouts: the six file kinds with their codes and their places in the
// kind choices, the direction and internal-use texts, the refusal of a layout row before it is posted,
// the rule of which masks may be edited, the masks of the filler fields, and the mask help.
#include "platform/core/Variant.h"

#include <array>
#include <optional>
#include <string>

namespace vornu::fileimport::layoutarquivo {

struct FormatoLayout {
    const char* codigo;
    const char* texto;
};
// The kinds in the order of the kind choices: T, P, F, J, E, I.
const std::array<FormatoLayout, 6>& FormatosLayout();
// The code of a choice's position (0 T, 1 P, 2 F, 3 J, 4 E, 5 I); empty for no choice (-1) or any other.
std::string FormatoDaPosicao(int Posicao);
// The position of a code in the choices; -1 for an unknown or empty code.
int PosicaoDoFormato(const std::string& Codigo);
// The text of a code; empty for an unknown code.
std::string TextoFormato(const std::string& Codigo);
// The SQL expression that gives the kind's text of the code column `Coluna`; with ComPipe false the pipe
// kind gives no text (the layout report prints none for it).
std::string SqlTextoFormato(const std::string& Coluna, bool ComPipe = true);

// "Expedição", "Recepção", "Expedição/Recepção", or "" when neither direction is set.
std::string TextoTipo(int Expedicao, int Recepcao);
// The same as an SQL expression over the two flag columns.
std::string SqlTextoTipo(const std::string& Expedicao, const std::string& Recepcao);
// "Sim" for 1, "Não" otherwise.
std::string TextoSimNao(int Valor);
std::string SqlTextoSimNao(const std::string& Coluna);

// The refusal of a layout row about to be posted: neither direction, then a description that is null or
// blank; nothing when the row may be posted. Null flags count as 0.
std::optional<std::string> RecusaLayout(const Variant& Expedicao, const Variant& Recepcao, const Variant& Descricao);

// Whether a field's mask may be edited: never on an internal layout, else when the field allows it ("S")
// or the layout is fixed-width ("F").
bool PermiteEditarFormato(const Variant& UsoInterno, const std::string& PermiteEdicao, const std::string& FormatoLayout);
// Whether a field's stored mask is shown: the field allows editing, the layout is fixed-width or internal.
bool MostraFormato(const Variant& UsoInterno, const std::string& PermiteEdicao, const std::string& FormatoLayout);

// The refusal of a new mask for a filler field: BRANCOS takes only "X", ZEROS only "0"; other fields are
// not judged here.
std::optional<std::string> RecusaFormatoEnchimento(const std::string& Campo, const std::string& Formato);

// The mask help: its twelve lines joined by carriage return and line feed.
const std::string& TextoAjudaFormato();

} // namespace vornu::fileimport::layoutarquivo
