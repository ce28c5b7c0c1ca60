#pragma once
// The sender and shipper of the NixoPard family (guides and certificates) when the first row's sender is
// the "SAVRONELA" plant: company 3's legal name, and the NixoPard plant as shipper.
#include <optional>
#include <string>

namespace vornu::printing {

struct RemetenteEmbarcador {
    std::string remetente;
    std::string embarcador;
};

// The pair for a first row whose REMETENTE is `remetente`; nothing when it is not "SAVRONELA". Reads
// company 3 with a query of its own, freed on every path; its errors reach the caller.
std::optional<RemetenteEmbarcador> RemetenteSavronela(const std::string& remetente);

} // namespace vornu::printing
