/*
 * Assembles two similar SQL statements from one set of fragments. Each public function asks for
 * its own guide, and the shared blocks are appended in clause order, with a switch wherever
 * columns, grouping or sorting differ. An inner grouped select yields the rows with their minimum
 * and maximum values; the outer select folds each pair into one value, a range or DIVERSOS. Each
 * text is built on first use and then kept, so callers get a reference to the same read-only
 * lines.
 */
#include "printing/guides/ConsultasNixoPard.h"

namespace vornu::guides {

namespace {

enum class Guia { NixoPard, GrivaPlume };

// The order of the calls is the order of the SQL lines. Added columns carry their own leading
// comma, so a line can be put in or left out without touching its neighbours.
void Acrescenta(std::vector<std::string>& sql, std::initializer_list<const char*> linhas) {
    sql.insert(sql.end(), linhas.begin(), linhas.end());
}

// The two queries differ only where the guides differ: NixoPard's rows are products over the whole range
// of invoices (NOTAS "first a last", the company's SIF), GrivaPlume's are invoice and product (the
// invoice number, the product's plant). The composition (VORNU_VEN.COMPOSICAO_CERTIFICADO) is optional:
// a left join, so a product without one keeps its own description, quantity and weight.
std::vector<std::string> Monta(Guia guia) {
    const bool nixo = guia == Guia::NixoPard;
    std::vector<std::string> sql = {" SELECT TMP.*"};
    // Equal ends give one number, different ends a range: 101 and 101 give "101", 101 and 105 give
    // "101 a 105". GrivaPlume needs no such line, since its NOTAS comes from the inner select
    // through TMP.*.
    if (nixo) sql.push_back("      , DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS");
    // A minimum equal to the maximum means the group holds a single value, which is shown;
    // otherwise the column reads DIVERSOS. DECODE also takes two nulls as equal, so a missing
    // value stays null. Consignee, destination and address are decided separately.
    Acrescenta(sql, {
        "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
        "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
        "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
        " FROM (",
        "       SELECT",
        "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
        "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
        "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
        "            , EMPRESA.CIDADE",
        "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
        "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
        "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
        "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
        "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
        "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
        "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
        "            , SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
        "            , ROMANEIO.PLACA_VEICULO",
        "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
        "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
        "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
        "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
        "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
        "            , ROMANEIO.NUMERO_LACRE",
    });
    if (nixo) {
        // The inner MIN and MAX work within a group, the outer ones with OVER() across the groups,
        // so the rows share one range: groups with invoices 101 to 102 and 103 to 105 both get 101
        // and 105.
        Acrescenta(sql, {"            , MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI",
                         "            , MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM"});
    } else {
        sql.push_back("            , NOTA.NOTA_SAIDA NOTAS");
    }
    // A missing or zero composition quantity leaves the summed quantity as it is; with 2, a sum of
    // 10 gives 20. Weight takes a percentage the same way: 500 at 40 gives 200, and without a
    // percentage it stays 500. The totals run with OVER() on the grouped rows, so each row repeats
    // the number of rows and the weight of the whole result.
    Acrescenta(sql, {
        "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
        "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
        "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
        "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
        "            , NOTA.DATA_EMISSAO",
    });
    // SIF and SEQUENCIAL_PRODUTO are selected without an aggregate, so the GROUP BY branch below
    // must list the same columns for the same guide, or Oracle rejects the statement.
    sql.push_back(nixo ? "            , EMPRESA.SIF" : "            , PROD.SIF");
    if (nixo) sql.push_back("            , PROD.SEQUENCIAL_PRODUTO");
    Acrescenta(sql, {"            , PROD.CODIGO_PRODUTO", "            , PED.SEQUENCIAL_PEDIDO"});
    // The left join hangs on ITEM because its ON clause can name only the tables joined there, not
    // the others in the comma list. With no row under key 0 the IN matches nothing and the query
    // is empty.
    Acrescenta(sql, {
        "         FROM VORNU_MAT.NOTA_SAIDA NOTA",
        "            , VORNU_FIN.CLIENTE",
        "            , VORNU_FIS.EMPRESA",
        "            , VORNU_VEN.ROMANEIO",
        "            , VORNU_VEN.PRODUTO PROD",
        "            , VORNU_VEN.PEDIDO PED",
        "            , VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM",
        "              LEFT JOIN VORNU_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO",
        "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
        "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
        "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
        "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
        "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
        "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
        "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
        "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE=0)",
        "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    });
    Acrescenta(sql, {
        "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
        "               , PROD.DESCRICAO_FATURAMENTO",
        "               , PROD.ESPECIE_VOLUME",
        "               , PROD.CODIGO_PRODUTO",
        "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
        "               , EMPRESA.CIDADE",
        "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
        "               , EMPRESA.RAZAO_SOCIAL",
        "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
        "               , EMPRESA.RAZAO_SOCIAL",
        "               , ROMANEIO.NUMERO_LACRE",
        "               , ROMANEIO.DATA_SAIDA",
        "               , ROMANEIO.CODIGO_VEICULO",
        "               , ROMANEIO.PLACA_VEICULO",
        "               , NOTA.DATA_EMISSAO",
        "               , PED.SEQUENCIAL_PEDIDO",
    });
    if (nixo) {
        Acrescenta(sql, {"               , PROD.SEQUENCIAL_PRODUTO", "               , EMPRESA.SIF"});
    } else {
        Acrescenta(sql, {"               , NOTA.NOTA_SAIDA", "               , PROD.SIF"});
    }
    // These are used outside an aggregate above, so they must be grouped; compositions of one
    // product that differ in them give separate rows.
    Acrescenta(sql, {"               , C.QUANTIDADE", "               , C.PERCENTUAL", "               , C.DESCRICAO"});
    sql.push_back("       ) TMP");
    // GrivaPlume sorts by invoice first, which keeps the products of an invoice together.
    sql.push_back(nixo ? " ORDER BY CODIGO_PRODUTO" : " ORDER BY NOTAS, CODIGO_PRODUTO");
    return sql;
}

} // namespace

const std::vector<std::string>& SqlItensNixoPard() {
    // The text depends on the guide alone, with no run-time value pasted in, so one copy can serve
    // each call.
    static const std::vector<std::string> sql = Monta(Guia::NixoPard);
    return sql;
}

const std::vector<std::string>& SqlItensGrivaPlume() {
    static const std::vector<std::string> sql = Monta(Guia::GrivaPlume);
    return sql;
}

} // namespace vornu::guides
