/*
 * Loads one reception by its id and lets a caller change its two import columns through cached
 * updates; the statements are set once on construction, so Abre can be called again for another
 * reception.
 */
#include "receiving/RecepcaoImportacao.h"

namespace vornu::receiving {

TRecepcaoImportacao::TRecepcaoImportacao()
{
    // The left join keeps a reception whose entity is missing; its CODIGO_ENTIDADE is then null.
    Q_Recepcao.SQL.Add(R"sql(SELECT R.ID_RECEPCAO_PRODUTO, R.CODIGO_EMPRESA, R.ID_ENTIDADE, E.CODIGO_ENTIDADE,
       R.NUMERO_NOTA_ENTRADA, R.SERIE, R.CHAVE_ACESSO_NFE, R.CODIGO_ALMOXARIFADO,
       R.ID_IMPORTACAO_PRODUTO, R.ID_LAYOUT_ARQUIVO_EXP_REC
  FROM VORNU_VEN.RECEPCAO_PRODUTO R
  LEFT JOIN VORNU_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
 WHERE R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO)sql");
    Q_Recepcao.SetCachedUpdates(true);
    // OLD_ binds the key as it was read.
    Upd_Recepcao.ModifySQL.SetText(R"sql(UPDATE VORNU_VEN.RECEPCAO_PRODUTO
   SET ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO,
       ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC
 WHERE ID_RECEPCAO_PRODUTO = :OLD_ID_RECEPCAO_PRODUTO)sql");
    Q_Recepcao.SetUpdateObject(&Upd_Recepcao);
}

TRecepcaoImportacao::~TRecepcaoImportacao() = default;

bool TRecepcaoImportacao::Abre(double IdRecepcaoProduto)
{
    Q_Recepcao.Close();
    Q_Recepcao.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(IdRecepcaoProduto);
    Q_Recepcao.Open();
    return !Q_Recepcao.IsEmpty();
}

} // namespace vornu::receiving
