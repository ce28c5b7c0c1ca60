/*
 * Finds the first rule a traced row breaks: each test returns its message at once, so their
 * sequence decides which message is shown. Product and slaughter date are asked of every type;
 * species, band, sequence and sex only of "A"; batch, production and expiry dates, SIF, weight and
 * quantity only of "P". Nothing is kept between calls.
 */
#include "receiving/RegrasRastreabilidade.h"

namespace vornu::receiving {

namespace {

// An empty text counts as blank too, because the search finds no character; a tab counts as
// content.
bool Vazio(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

} // namespace

std::string ConfereLinhaRastreada(const TLinhaRastreada& l) {
    const bool abate = l.Tipo == "A";
    if (!l.Produto) return "O campo Produto é obrigatório. Por favor, verifique!";
    if (!l.DataAbate) return "O campo Data Abate é obrigatório. Por favor, verifique!";
    if (!l.Especie && abate) return "O campo Espécie é obrigatório. Por favor, verifique!";
    if (l.SequenciaBanda && abate) {
        if (l.Banda != 1 && l.Banda != 2)
            return "Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!";
        if (!l.Sequencia) return "A Sequencia deve ser informada. Por favor, verifique!";
        if (*l.Sequencia <= 0) return "A Sequencia deve ser maior que zero. Por favor, verifique!";
    }
    if (abate && l.Sexo != "M" && l.Sexo != "F")
        return "Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!";
    if (l.Tipo == "P") {
        if (Vazio(l.Lote)) return "É Necessário informar o Lote!";
        if (!l.DataProducao) return "É Necessário informar a Data de Produção!";
        if (!l.DataValidade) return "É Necessário informar a Data de Validade!";
        // Both dates were found set above, so they can be dereferenced; equal days pass.
        if (*l.DataProducao > *l.DataValidade) return "Data de Validade não pode ser menor que a Data de Produção!";
        // Days are compared, so a batch that expires today is still accepted.
        if (*l.DataValidade < l.Hoje) return "Data de Validade não pode ser menor que a atual!";
        if (Vazio(l.Sif)) return "É Necessário informar o SIF!";
        if (l.Peso <= 0) return "É Necessário informar o Peso!";
        if (l.Quantidade <= 0) return "É Necessário informar a Quantidade!";
    }
    return {};
}

} // namespace vornu::receiving
