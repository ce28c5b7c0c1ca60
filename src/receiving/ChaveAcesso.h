#pragma once
// What the reception editor reads out of a 44-digit NF-e access key (1-based positions): 7 to 20 the
// issuer's CNPJ, 23 to 25 the series, 26 to 34 the document number. The series is stored as an integer
// without leading zeros ("001" -> "1"), or as the three characters themselves when they are no integer.
#include <string>

namespace vornu::receiving {

struct TDadosChaveAcesso {
    std::string Cnpj;    // 14 digits
    std::string Serie;   // as stored in SERIE
    std::string Numero;  // 9 digits, leading zeros kept
};

// The parts of a key of at least 34 characters; shorter keys give empty parts (the length and check
// digit are ValidaChaveAcessoNFe's to refuse).
TDadosChaveAcesso LeChaveAcesso(const std::string& chave);
// The series rule alone.
std::string SerieDaChave(const std::string& tresCaracteres);

} // namespace vornu::receiving
