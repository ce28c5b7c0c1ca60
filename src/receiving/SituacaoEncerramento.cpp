/*
 * Binds the reception's key before opening its query and returns the state column as text; the
 * query object lives only for the call.
 */
#include "receiving/SituacaoEncerramento.h"

#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SqlOrdemRecebimento.h"

namespace vornu::receiving {

std::string SituacaoEncerramento(double idRecepcaoProduto) {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(SqlSituacaoEncerramento());
    q.ParamByName("id_recepcao_produto").SetAsFloat(idRecepcaoProduto);
    q.Open();
    return q.FieldByName("SITUACAO_ENCERRAMENTO").AsString();
}

} // namespace vornu::receiving
