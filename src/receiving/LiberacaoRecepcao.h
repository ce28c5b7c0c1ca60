#pragma once
// The checks of the release and of the deactivation of a reception, without windows: a check that the
// system shows in the error dialog raises GeneralError, one with its own box raises TRecusaRecepcao (the
// form shows the box and aborts silently). The checks read the saved reception: the release saves a row
// being edited before it checks.
//
// The traced-rows check of a reception of traceability type "P" walks the editor's traced rows, between
// ValidarConsistenciaEntradaCompra and the save, and asks VerificaRastreadoProgramado of each.
#include "platform/core/Variant.h"

#include <string>

namespace vornu::receiving {

// What the release reads of the reception and of the editor's supplier rule.
struct TRecepcaoLiberacao {
    double IdRecepcaoProduto = 0;
    Variant CodigoEntidade;               // CODIGO_ENTIDADE (the supplier's code)
    std::string TipoRecepcao;             // TIPO_RECEPCAO
    Variant NumeroNotaEntrada;            // NUMERO_NOTA_ENTRADA
    Variant Serie;                        // SERIE
    double formaRecepcaoFornecedor = -1;  // the editor's supplier rule (0, 1, 4, else -1)
    double idLayoutEtiqueta = 0;          // the supplier's label layout
};

// Checks 1 and 2: a supplier, and at least one programmed or unprogrammed item (GeneralError).
void VerificaDadosLiberacao(const TRecepcaoLiberacao& recepcao);

// The supplier's file must be imported: the reception's import has status "I" (a missing import or status
// reads "P"); else the error box naming the supplier (TRecusaRecepcao, error).
void VerificaImportacaoArquivo(double IdRecepcao, double CodigoFornecedor);

// Where the label-file checks found the reader entry form: the programmed item or the unprogrammed row
// (their keys, for the editor to move its grid to), or none (the checks passed without looking further).
struct TItemLeitor {
    Variant IdRecepcaoItemProgramado;
    Variant IdRecepcaoFormaEntrada;
    bool Encontrado() const { return !IdRecepcaoItemProgramado.IsEmptyOrNull() || !IdRecepcaoFormaEntrada.IsEmptyOrNull(); }
};

// The label-file checks of a purchase reception ("C"; other types pass): with an item read by label, a
// supplier of rule 1 must have NUMERO_CAIXA in its label layout, any other must have an imported box of
// this reception not yet received (TRecusaRecepcao, warning).
TItemLeitor ValidarConsistenciaEntradaCompra(const TRecepcaoLiberacao& recepcao);

// A traced product must be among the reception's programmed items (GeneralError naming the product's
// description).
void VerificaRastreadoProgramado(double IdRecepcao, const Variant& SequencialProduto, const std::string& DescricaoProduto);

// The deactivation of a closed reception (DATA_ENCERRAMENTO set) is refused (TRecusaRecepcao, error).
void VerificaDesativacao(const Variant& DataEncerramento);

// The supplier's code as the messages write it.
std::string TextoCodigo(const Variant& codigo);

} // namespace vornu::receiving
