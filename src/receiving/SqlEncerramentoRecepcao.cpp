/*
 * Supplies the SQL texts with which a reception is released, closed and undone; the caller binds
 * the named parameters and runs them. The fixed texts are function-local statics, built on first
 * use and returned by reference, so a caller may keep the reference. The two group inserts are
 * assembled on each call because their length follows the number of boxes. None of the texts
 * commits by itself, so the transaction stays with the caller.
 */
#include "receiving/SqlEncerramentoRecepcao.h"

namespace vornu::receiving {

// The two result columns look at different scopes. ID_ITEM_RECEBIDO accepts the stamped item only
// if it belongs to this reception, then falls back to the lowest key with the same box and
// product, so duplicates still give one value. The first EXISTS of RECEBIDA has no reception
// filter: a stamp naming an item of another reception gives RECEBIDA 1 while ID_ITEM_RECEBIDO may
// be null. The left join keeps rows whose product is not found, with a null code and description.
const std::string& SqlItensEncerramento() {
    static const std::string sql = R"sql(SELECT X.*
  FROM (SELECT C.ID_CONSISTENCIA_ITEM_RECEPCAO, C.CODIGO_EMPRESA_ORIGEM, C.CODIGO_EMPRESA_DESTINO,
               C.NUMERO_DOCUMENTO, C.SERIE, C.NUMERO_CAIXA, C.SEQUENCIAL_PRODUTO, C.QUANTIDADE, C.PESO,
               C.TARA_TOTAL, C.TARA_EMBALAGEM, C.TARA_CAIXA, C.DATA_PRODUCAO, C.DATA_ABATE, C.DATA_VALIDADE,
               C.CODIGO_SIF, C.ID_TABELA_PCP, C.ID_ITEM_RECEPCAO_PRODUTO,
               P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO,
               NVL((SELECT I1.ID_ITEM_RECEPCAO_PRODUTO
                      FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO I1
                     WHERE I1.ID_ITEM_RECEPCAO_PRODUTO = C.ID_ITEM_RECEPCAO_PRODUTO
                       AND I1.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO),
                   (SELECT MIN(I2.ID_ITEM_RECEPCAO_PRODUTO)
                      FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO I2
                     WHERE I2.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
                       AND I2.NUMERO_CAIXA = C.NUMERO_CAIXA
                       AND I2.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO)) ID_ITEM_RECEBIDO,
               CASE WHEN EXISTS (SELECT 1
                                   FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO I3
                                  WHERE I3.ID_ITEM_RECEPCAO_PRODUTO = C.ID_ITEM_RECEPCAO_PRODUTO)
                      OR EXISTS (SELECT 1
                                   FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO I4
                                  WHERE I4.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
                                    AND I4.NUMERO_CAIXA = C.NUMERO_CAIXA
                                    AND I4.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO)
                    THEN 1 ELSE 0 END RECEBIDA
          FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C
         INNER JOIN VORNU_VEN.V_CONSISTENCIA_RECEPCAO V
            ON V.ID_CONSISTENCIA_ITEM_RECEPCAO = C.ID_CONSISTENCIA_ITEM_RECEPCAO
           AND V.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
          LEFT JOIN VORNU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO
         WHERE C.NUMERO_DOCUMENTO = :numero_documento
           AND C.SERIE = :serie) X
 ORDER BY X.SEQUENCIAL_PRODUTO, X.NUMERO_CAIXA, X.ID_CONSISTENCIA_ITEM_RECEPCAO)sql";
    return sql;
}

// Selecting from DUAL gives exactly one row, so EXISTE can be read without testing for an empty
// result. The joins and filters repeat those of SqlItensEncerramento and must change with them, or
// the check and the closing would disagree.
const std::string& SqlExisteItemEncerramento() {
    static const std::string sql = R"sql(SELECT CASE WHEN EXISTS (SELECT 1
                              FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C
                             INNER JOIN VORNU_VEN.V_CONSISTENCIA_RECEPCAO V
                                ON V.ID_CONSISTENCIA_ITEM_RECEPCAO = C.ID_CONSISTENCIA_ITEM_RECEPCAO
                               AND V.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
                             WHERE C.NUMERO_DOCUMENTO = :numero_documento
                               AND C.SERIE = :serie)
            THEN 1 ELSE 0 END EXISTE
  FROM DUAL)sql";
    return sql;
}

// UNION drops equal rows before the outer COUNT runs, so a destination found in both halves with
// the same values counts once, while one destination under two production orders stays two rows
// and counts 2. Type "P" is described by its order, so order 123 reads "OP 123".
// QUANTIDADE_GANCHEIRA is 1 unless GANCHEIRA is 1. The first half falls back to the reception's
// date when the item has none; the second uses only the reception's date and ignores the product.
// Dates are compared with their time part.
const std::string& SqlDestinoRecepcao() {
    static const std::string sql = R"sql(SELECT Y.*, COUNT(*) OVER () QUANTIDADE_DESTINOS
  FROM (SELECT DISTINCT D.ID_DESTINO_RECEPCAO_PRODUTO,
               CASE WHEN D.TIPO_ESTOQUE = 'P' THEN 'OP ' || IP.ID_TABELA_PCP
                    ELSE NVL(CA.DESCRICAO, D.DESCRICAO) END DESCRICAO_ESTOQUE,
               D.TIPO_ESTOQUE, IP.ID_TABELA_PCP, IP.GANCHEIRA, IP.IMPRIMIR_ETIQUETA,
               DECODE(IP.GANCHEIRA, 1, IP.QUANTIDADE_GANCHEIRA, 1) QUANTIDADE_GANCHEIRA,
               D.ID_ENDERECO_ALMOXARIFADO, D.ID_CAMARA, D.ATUALIZA_ESTOQUE
          FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO IP
         INNER JOIN VORNU_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO
         INNER JOIN VORNU_VEN.DESTINO_RECEPCAO_PRODUTO D ON D.ID_DESTINO_RECEPCAO_PRODUTO = IP.ID_DESTINO_RECEPCAO_PRODUTO
          LEFT JOIN VORNU_MAT.CAMARA CA ON CA.ID_CAMARA = D.ID_CAMARA
         WHERE IP.ID_RECEPCAO_PRODUTO = :id_recepcao_produto
           AND IP.FORMA_ENTRADA = :forma_entrada
           AND NVL(IP.DATA_RECEPCAO, R.DATA_RECEPCAO) = :data_recepcao
           AND (IP.SEQUENCIAL_PRODUTO = :sequencial_produto OR :sequencial_produto = 0)
        UNION
        SELECT DISTINCT D.ID_DESTINO_RECEPCAO_PRODUTO,
               CASE WHEN D.TIPO_ESTOQUE = 'P' THEN 'OP ' || FE.ID_TABELA_PCP
                    ELSE NVL(CA.DESCRICAO, D.DESCRICAO) END DESCRICAO_ESTOQUE,
               D.TIPO_ESTOQUE, FE.ID_TABELA_PCP, FE.GANCHEIRA, FE.IMPRIMIR_ETIQUETA,
               DECODE(FE.GANCHEIRA, 1, FE.QUANTIDADE_GANCHEIRA, 1) QUANTIDADE_GANCHEIRA,
               D.ID_ENDERECO_ALMOXARIFADO, D.ID_CAMARA, D.ATUALIZA_ESTOQUE
          FROM VORNU_VEN.RECEPCAO_FORMA_ENTRADA FE
         INNER JOIN VORNU_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = FE.ID_RECEPCAO_PRODUTO
         INNER JOIN VORNU_VEN.DESTINO_RECEPCAO_PRODUTO D ON D.ID_DESTINO_RECEPCAO_PRODUTO = FE.ID_DESTINO_RECEPCAO_PRODUTO
          LEFT JOIN VORNU_MAT.CAMARA CA ON CA.ID_CAMARA = D.ID_CAMARA
         WHERE FE.ID_RECEPCAO_PRODUTO = :id_recepcao_produto
           AND FE.FORMA_ENTRADA = :forma_entrada
           AND R.DATA_RECEPCAO = :data_recepcao) Y
 ORDER BY Y.DESCRICAO_ESTOQUE)sql";
    return sql;
}

// The lock lasts until the transaction commits or rolls back, and a second session waits on it. It
// must therefore be taken before the state that decides the closing is read.
const std::string& SqlTravaRecepcao() {
    static const std::string sql = R"sql(SELECT ID_RECEPCAO_PRODUTO
  FROM VORNU_VEN.RECEPCAO_PRODUTO
 WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
   FOR UPDATE)sql";
    return sql;
}

const std::string& SqlTransacao() {
    static const std::string sql = "select 1 from dual";
    return sql;
}

// Columns and values pair by position, so a new column goes to the same place in both lists, and
// also into SqlInsereItensRecepcao.
const std::string& SqlInsereItemRecepcao() {
    static const std::string sql = R"sql(INSERT INTO VORNU_VEN.ITEM_RECEPCAO_PRODUTO
    (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, CODIGO_ALMOXARIFADO,
     QUANTIDADE, PESO, FORMA_ENTRADA, USUARIO, DATA_PRODUCAO, ID_DESTINO_RECEPCAO_PRODUTO, TARA_TOTAL,
     TARA_EMBALAGEM, TARA_CAIXA, DATA_ABATE, DATA_VALIDADE, SIF, NUMERO_NOTA_ENTRADA, NOME_TERMINAL,
     DATA_RECEPCIONADA)
  VALUES
    (VORNU_VEN.SQ_ITEM_RECEPCAO_PRODUTO.NEXTVAL, :ID_RECEPCAO_PRODUTO, :SEQUENCIAL_PRODUTO, :NUMERO_CAIXA,
     :CODIGO_ALMOXARIFADO, :QUANTIDADE, :PESO, :FORMA_ENTRADA, :USUARIO, :DATA_PRODUCAO,
     :ID_DESTINO_RECEPCAO_PRODUTO, :TARA_TOTAL, :TARA_EMBALAGEM, :TARA_CAIXA, :DATA_ABATE, :DATA_VALIDADE,
     :SIF, :NUMERO_NOTA_ENTRADA, :NOME_TERMINAL, :DATA_RECEPCIONADA))sql";
    return sql;
}

// Each name serves twice in the group insert, as the prefix of the box's parameter and as the
// column of L, so it must match the L columns named in that text.
const std::vector<std::string>& ColunasCaixaRecepcao() {
    static const std::vector<std::string> colunas = {
        "SEQUENCIAL_PRODUTO", "NUMERO_CAIXA",   "QUANTIDADE", "PESO",       "DATA_PRODUCAO", "ID_DESTINO_RECEPCAO_PRODUTO",
        "TARA_TOTAL",         "TARA_EMBALAGEM", "TARA_CAIXA", "DATA_ABATE", "DATA_VALIDADE", "SIF"};
    return colunas;
}

// The boxes form an inline view because Oracle refuses NEXTVAL in a query that has a set operator;
// the sequence is read outside it. There are 7 shared parameters and 12 per box, so 2 boxes need
// 31. The count must be at least 1, since 0 would leave FROM () empty.
std::string SqlInsereItensRecepcao(int caixas) {
    std::string sql = R"sql(INSERT INTO VORNU_VEN.ITEM_RECEPCAO_PRODUTO
    (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, CODIGO_ALMOXARIFADO,
     QUANTIDADE, PESO, FORMA_ENTRADA, USUARIO, DATA_PRODUCAO, ID_DESTINO_RECEPCAO_PRODUTO, TARA_TOTAL,
     TARA_EMBALAGEM, TARA_CAIXA, DATA_ABATE, DATA_VALIDADE, SIF, NUMERO_NOTA_ENTRADA, NOME_TERMINAL,
     DATA_RECEPCIONADA)
  SELECT VORNU_VEN.SQ_ITEM_RECEPCAO_PRODUTO.NEXTVAL, :ID_RECEPCAO_PRODUTO, L.SEQUENCIAL_PRODUTO, L.NUMERO_CAIXA,
         :CODIGO_ALMOXARIFADO, L.QUANTIDADE, L.PESO, :FORMA_ENTRADA, :USUARIO, L.DATA_PRODUCAO,
         L.ID_DESTINO_RECEPCAO_PRODUTO, L.TARA_TOTAL, L.TARA_EMBALAGEM, L.TARA_CAIXA, L.DATA_ABATE, L.DATA_VALIDADE,
         L.SIF, :NUMERO_NOTA_ENTRADA, :NOME_TERMINAL, :DATA_RECEPCIONADA
    FROM ()sql";
    const std::vector<std::string>& colunas = ColunasCaixaRecepcao();
    for (int n = 1; n <= caixas; ++n) {
        // UNION ALL keeps two boxes with identical values as two rows; UNION would merge them and
        // lose one.
        sql += n == 1 ? "SELECT " : "\n          UNION ALL SELECT ";
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            if (c > 0) sql += ", ";
            sql += ":" + colunas[c] + "_" + std::to_string(n);
            // A union takes its column names from its first SELECT, so only box 1 carries them:
            // ":PESO_1 PESO", then plain ":PESO_2".
            if (n == 1) sql += " " + colunas[c];
        }
        sql += " FROM DUAL";
    }
    sql += ") L";
    return sql;
}

// USER is the database session's user, not a value the caller binds.
const std::string& SqlGravaLogLeituraEtiqueta() {
    static const std::string sql = R"sql(INSERT INTO vornu.log_leitura_etiqueta
    (id_log_leitura_etiqueta, USUARIO, DATA, TERMINAL, CODBAR, CHAVE, PROCESSO)
  VALUES
    (vornu.sq_log_leitura_etiqueta.NEXTVAL, TRIM(USER), SYSDATE, :TERMINAL, :CODBAR, :CHAVE, :PROCESSO))sql";
    return sql;
}

// Follows the same pattern as SqlInsereItensRecepcao and also needs at least one box. Terminal,
// key and process are shared by the group, and SYSDATE is fixed for a statement, so all its rows
// carry the same time. A code read twice is logged twice.
std::string SqlGravaLogsLeituraEtiqueta(int caixas) {
    std::string sql = R"sql(INSERT INTO vornu.log_leitura_etiqueta
    (id_log_leitura_etiqueta, USUARIO, DATA, TERMINAL, CODBAR, CHAVE, PROCESSO)
  SELECT vornu.sq_log_leitura_etiqueta.NEXTVAL, TRIM(USER), SYSDATE, :TERMINAL, L.CODBAR, :CHAVE, :PROCESSO
    FROM ()sql";
    for (int n = 1; n <= caixas; ++n) {
        sql += n == 1 ? "SELECT " : "\n          UNION ALL SELECT ";
        sql += ":CODBAR_" + std::to_string(n) + (n == 1 ? " CODBAR" : "") + " FROM DUAL";
    }
    sql += ") L";
    return sql;
}

const std::string& SqlEstornaConsumoItem() {
    static const std::string sql = R"sql(BEGIN
  VORNU_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO(:IdItem);
END;)sql";
    return sql;
}

// The company is set in the same block, ahead of the delete, so both run in one call on one
// session. A key that no longer exists deletes nothing and raises no error.
const std::string& SqlExcluiItemRecepcao() {
    static const std::string sql = R"sql(BEGIN
  VORNU.PKG_VORNU.SET_EMPRESA(:Empresa);
  DELETE VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_ITEM_RECEPCAO_PRODUTO = :IdItem;
END;)sql";
    return sql;
}

// Two separate counts rather than a join, which would multiply them: 3 programmed items and 2
// unprogrammed rows read 3 and 2, not 6. An unknown reception reads 0 and 0.
const std::string& SqlContaItensRecepcao() {
    static const std::string sql = R"sql(SELECT (SELECT COUNT(*) FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO
         WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO) ITENS_PROGRAMADOS,
       (SELECT COUNT(*) FROM VORNU_VEN.RECEPCAO_FORMA_ENTRADA
         WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO) ITENS_NAO_PROGRAMADOS
  FROM DUAL)sql";
    return sql;
}

const std::string& SqlItemProgramadoProduto() {
    static const std::string sql = R"sql(SELECT COUNT(*) QTDE
  FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO
 WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)sql";
    return sql;
}

// The left join keeps a reception without an import, whose null status then reads "P". An unknown
// reception gives no row at all.
const std::string& SqlStatusImportacaoRecepcao() {
    static const std::string sql = R"sql(SELECT NVL(I.STATUS, 'P') STATUS
  FROM VORNU_VEN.RECEPCAO_PRODUTO R
  LEFT JOIN VORNU_VEN.IMPORTACAO_PRODUTO I ON I.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO
 WHERE R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO)sql";
    return sql;
}

// MIN without a GROUP BY returns one row even when nothing matches, so absence shows as a null key
// and not as an empty result.
const std::string& SqlItemProgramadoLeitor() {
    static const std::string sql = R"sql(SELECT MIN(ID_RECEPCAO_ITEM_PROGRAMADO) ID_RECEPCAO_ITEM_PROGRAMADO
  FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO
 WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
   AND FORMA_ENTRADA = 'L')sql";
    return sql;
}

// Absence reads as a null key here too.
const std::string& SqlItemNaoProgramadoLeitor() {
    static const std::string sql = R"sql(SELECT MIN(ID_RECEPCAO_FORMA_ENTRADA) ID_RECEPCAO_FORMA_ENTRADA
  FROM VORNU_VEN.RECEPCAO_FORMA_ENTRADA
 WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
   AND FORMA_ENTRADA = 'L')sql";
    return sql;
}

// Only the stamp is looked at, unlike RECEBIDA in SqlItensEncerramento: a box held by the
// reception under the same number and product but not stamped still counts here. The document
// number is bound as :NUMERO_NOTA_ENTRADA, not :numero_documento.
const std::string& SqlConsistenciaNaoRecebida() {
    static const std::string sql = R"sql(SELECT COUNT(*) QTDE
  FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C
 INNER JOIN VORNU_VEN.V_CONSISTENCIA_RECEPCAO V
    ON V.ID_CONSISTENCIA_ITEM_RECEPCAO = C.ID_CONSISTENCIA_ITEM_RECEPCAO
   AND V.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO
 WHERE C.NUMERO_DOCUMENTO = :NUMERO_NOTA_ENTRADA
   AND C.SERIE = :SERIE
   AND C.ID_ITEM_RECEPCAO_PRODUTO IS NULL)sql";
    return sql;
}

// The inner joins count the field only while the layout exists and the view still lists the field;
// 0 means the layout gives no box number.
const std::string& SqlLayoutEtiquetaNumeroCaixa() {
    static const std::string sql = R"sql(SELECT COUNT(*) QTDE
  FROM VORNU_VEN.LAYOUT_ETIQUETA_TERC_CAMPOS C
 INNER JOIN VORNU_VEN.V_ETIQUETA_TERCEIROS_CAMPOS V ON V.CAMPO = C.CAMPO
 INNER JOIN VORNU_VEN.LAYOUT_ETIQUETA_TERCEIROS L ON L.ID_LAYOUT_ETIQUETA_TERCEIROS = C.ID_LAYOUT_ETIQUETA_TERCEIROS
 WHERE C.ID_LAYOUT_ETIQUETA_TERCEIROS = :ID_LAYOUT_ETIQUETA_TERCEIROS
   AND C.CAMPO = 'NUMERO_CAIXA')sql";
    return sql;
}

} // namespace vornu::receiving
