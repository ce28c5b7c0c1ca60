#pragma once
// The SQL texts of the reception that the list form, the editor and the checks share: the list query with
// every stored and derived column, and the closing state of a reception.
#include <string>

namespace vornu::receiving {

// The list form's reception query (MainTable). Parameters: codigo_empresa, data_inicial, data_final and
// the situation switches abertos, encerrados, liberadas, finalizados (1 keeps the situation's rows).
// Only receptions whose type is in vornu_ven.v_tipo_ordem_recebimento, whose entry form is "L", "B", "P"
// or "M", whose ID_ENTIDADE names an entity and whose company has VORNU_PCP.PARAMETROS are listed.
const std::string& SqlListaRecepcoes();

// The closing state of a reception: one row, column SITUACAO_ENCERRAMENTO, "D" when an entry batch refers
// to one of the reception's received items (the closing can be undone), else "E". Parameter
// id_recepcao_produto.
const std::string& SqlSituacaoEncerramento();

} // namespace vornu::receiving
