#pragma once
// The checks a reception's item passes before it is stored, without windows or queries: the caller reads
// the row, the order and the product into a record and shows the refusal's box. The programmed items run
// every check; the unprogrammed rows by entry form run only the checks of the shared fields.
#include <optional>
#include <string>

namespace vornu::receiving {

// The shared fields: warehouse, destination, production order, programmed quantity and hook.
struct TCamposItemConferidos {
    bool Almoxarifado = false;
    bool Destino = false;
    std::string TipoEstoque;
    bool OrdemProducao = false;
    double ProgramaQuantidade = 0;
    std::optional<double> QuantidadeProgramada;
    double Gancheira = 0;
    std::optional<double> QuantidadeGancheira;
};

// A programmed item: the shared fields plus the product, the dates and the product's reception rules.
struct TItemProgramadoConferido {
    TCamposItemConferidos Campos;
    bool Produto = false;               // SEQUENCIAL_PRODUTO set
    bool ProdutoNovo = false;           // a new row, or an edited one whose product code changed
    std::string FormaEntrada;           // the row's "L", "B", "M" or "P"
    std::string TipoRecepcao;           // the order's type, trimmed
    bool PesoPadraoAutomatico = false;  // the product is of automatic standard weight
    std::optional<double> DataRecepcao; // the row's date as a day number
    std::string FormaRecebimento;       // the product's "EI", "BA", "SE", "EL", "EP"
    double PaletizarOrdem = 0;          // the order's "Paletizar"
    double PaletizarItem = 0;           // the row's
    double PaletizacaoObrigatoria = 0;  // the row's copy of the product's rule
    bool EtiquetaProduto = false;       // the product asks for its label ("1")
    double ImprimirEtiqueta = 0;        // the row's label box
    double AlmoxarifadoOrdem = 0;       // the order's warehouse, 0 when none
    double AlmoxarifadoDestino = 0;     // the warehouse of the destination's address, 0 when none
};

struct TRecusaItem {
    std::string Texto;
    bool Aviso = false;         // a warning box rather than an error box
    bool LimpaProduto = false;  // the product key and description are cleared after the box
};

// The first check the shared fields fail, in the order the dialogs check them; nothing when they pass.
std::optional<TRecusaItem> ConfereCamposItem(const TCamposItemConferidos& Item);
// The first check a programmed item fails; nothing when it passes.
std::optional<TRecusaItem> ConfereItemProgramado(const TItemProgramadoConferido& Item);

} // namespace vornu::receiving
