#pragma once
// The copy of a layout under a new description and kind: the origin's description, the checks of the
// copy dialog in their order and with their texts, and the call of the server's copy routine with every
// value bound.
#include <optional>
#include <string>

namespace vornu::fileimport::layoutarquivo {

// The description of the layout Id; nothing when there is no such layout.
std::optional<std::string> DescricaoLayout(double Id);
// "Layout Origem " + the number + " não existe!"
std::string TextoOrigemInexistente(double Origem);
// "Procedimento de cópia do Layout Arquivo Expedição/Recepção Nº " + the number + ", Concluído com sucesso!"
std::string TextoCopiaConcluida(double Origem);

// A refused copy: the text, the control that takes the focus, and whether the origin is reset (to 0, its
// text cleared).
struct RecusaCopia {
    enum class Campo { Origem, Descricao };
    std::string texto;
    Campo foco = Campo::Origem;
    bool limpaOrigem = false;
};
// The checks in order: an origin of 0, a target description of fewer than 3 characters, an origin that
// does not exist.
std::optional<RecusaCopia> ConfereCopia(double Origem, const std::string& DescricaoDestino);

// The server's copy of Origem under DescricaoDestino with the kind Formato (empty: none given). A database
// error reaches the caller.
void CopiaLayout(double Origem, const std::string& DescricaoDestino, const std::string& Formato);

} // namespace vornu::fileimport::layoutarquivo
