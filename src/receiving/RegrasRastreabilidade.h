#pragma once
// The checks of a traced row before it is stored, as one decision: the first message that applies, in the
// order the page shows them, or an empty text when the row may be stored.
#include <optional>
#include <string>

namespace vornu::receiving {

struct TLinhaRastreada {
    std::string Tipo;              // the reception's TIPO_RASTREABILIDADE: "A" slaughter, "P" finished product
    bool SequenciaBanda = false;   // the reception's UTILIZA_SEQUENCIA_PECA_BANDA is 1
    bool Produto = false;          // SEQUENCIAL_PRODUTO set
    bool DataAbate = false;        // DATA_ABATE set
    bool Especie = false;          // ID_ESPECIE set
    int Banda = 0;                 // BANDA as an integer (null reads 0)
    std::optional<double> Sequencia;
    std::string Sexo;
    std::string Lote;
    std::optional<double> DataProducao;   // day numbers
    std::optional<double> DataValidade;
    std::string Sif;
    double Peso = 0;
    double Quantidade = 0;
    double Hoje = 0;               // the server's current day (no time)
};

std::string ConfereLinhaRastreada(const TLinhaRastreada& l);

} // namespace vornu::receiving
