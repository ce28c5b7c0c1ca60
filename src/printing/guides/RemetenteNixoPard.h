#pragma once
// The sender and shipper of the NixoPard and GrivaPlume guides when the first row's sender is the
// "SAVRONELA" plant: company 3's legal name and the NixoPard plant as shipper.
#include <optional>
#include <string>

namespace vornu::guides {

struct RemetenteEmbarcador {
    std::string remetente;
    std::string embarcador;
};

// The pair for a first row whose REMETENTE is `remetente`; nothing when it is not "SAVRONELA". Reads
// company 3 with a query of its own, freed on every path; its errors reach the caller.
std::optional<RemetenteEmbarcador> RemetenteSavronela(const std::string& remetente);

} // namespace vornu::guides
