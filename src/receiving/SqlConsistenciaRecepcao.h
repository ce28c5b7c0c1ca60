#pragma once
// The SQL texts of the reception's reading-consistency and closing-review views and of their detail
// dialogs. The consistency rows of a reception are those of VORNU_VEN.V_CONSISTENCIA_RECEPCAO (its
// document, its company, an import of its supplier).
#include <string>

namespace vornu::receiving {

// Q_ConsistenciaLeitura (:id_recepcao_produto, :serie, :numero_documento): per product the boxes announced
// by the file (PESO_CONS, QUANTIDADE_CONS; a row without quantity counts one box, without weight 0) against
// the boxes read (PESO_REC, QUANTIDADE_REC: the received items of products programmed with the reader entry
// form, none for a return "D"), ordered by DESCRICAO_FATURAMENTO.
const std::string& SqlConsistenciaLeitura();

// Q_ConferenciaFechamento (:id_recepcao_produto, :serie, :numero_documento): per product, entry form,
// destination, address and unit, the programmed measures (PESO_PROGRAMADO, QUANTIDADE_PROGRAMADA) against
// the received ones (PESO, QUANTIDADE, PESO_ITEM), from the received items, the file's boxes by programmed
// item and the programmed items with their returns; ordered by DESCRICAO_PRODUTO.
const std::string& SqlConferenciaFechamento();

// TF_OrdemRecebimentoDetalheConsistenciaItem.Q_Item_Recepcao (:ID_RECEPCAO_PRODUTO, :numero_documento,
// :serie, :SEQUENCIAL_PRODUTO): the product's announced boxes with the received item of the same box.
const std::string& SqlConsistenciaItem();

// TF_OrdemRecebimentoDetalheFechamentoItem.Q_Parametros (:CODIGO_EMPRESA, :TIPO_RECEPCAO, "C" when null).
const std::string& SqlParametrosFechamentoItem();
// TF_OrdemRecebimentoDetalheFechamentoItem.Q_Item_Recepcao (:ID_RECEPCAO_PRODUTO, :SEQUENCIAL_PRODUTO,
// :ID_DESTINO_RECEPCAO_PRODUTO): the received items of the product and destination and the product's
// returned items, with their totals and averages, the open pallets first, then the newest item first.
const std::string& SqlFechamentoItem();

} // namespace vornu::receiving
