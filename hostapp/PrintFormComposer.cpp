/*
 * Fills an issuing form's queries, memos and counters from the database, as an operator's choices
 * would have left them. For the regular form the order numbers are first stored under key 0 of
 * VORNU.CLAUSULA_IN; the document-wide values, Q_Itens, Q_Pedidos and Q_SIF then find their orders
 * through those rows, so nothing may be opened before they are written. The stand-alone form goes
 * the same way through a table of typed lines. CheckOrders and ParseAvulsaItem write nothing and
 * can run beforehand. The composing functions neither start nor commit a transaction, and the
 * form's queries must run on the same connection to see the uncommitted rows.
 */
#include "hostapp/PrintFormComposer.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/db/Session.h"

namespace vornu::hostapp {

using namespace vornu::printing;

namespace {

// Pasted into the statements below, so a list of orders of any length needs no parameter of its
// own. kItens spells the same subquery out by hand; a change of key or table has to be made in
// both places, and in the DELETE and INSERT of ComposeRegularForm.
const char* const kOrdersOfKey0 = "(SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0)";

// One row per order and product of the printable invoices; the document's own columns (invoice range,
// consignee, destination, plates) come bound, decided once for the whole document.
const char* const kItens[] = {
    "SELECT NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO) DESCRICAO,",
    "       SUM(ITEM.PESO) PESO, SUM(ITEM.QUANTIDADE) QUANTIDADE, PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "       :NOTAS NOTAS, :CONSIGNATARIO CONSIGNATARIO, :DESTINO DESTINO,",
    "       EMP.RAZAO_SOCIAL REMETENTE, EMP.RAZAO_SOCIAL EMBARCADOR, EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,",
    "       MAX(NOTA.MARCA) MARCA, EMP.ESTABELECIMENTO_ORIGEM, PROD.SIF, EMP.SIF SIF_EMPRESA, EMP.NOME_FANTASIA,",
    "       SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(ROM.CODIGO_VEICULO), 1, 100) || ' PLACA: ' || ROM.PLACA_VEICULO MEIO_TRANSPORTE,",
    "       ROM.PLACA_VEICULO, :PLACAS PLACAS, ROM.NUMERO_LACRE, TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "       TO_DATE(TO_CHAR(MAX(NOTA.DATA_EMISSAO), 'DD/MM/YYYY'), 'DD/MM/YYYY') DATA_EMISSAO, EMP.CIDADE,",
    "       PED.OBSERVACAO_CERTIFICADO, PED.SEQUENCIAL_PEDIDO, PROD.SEQUENCIAL_PRODUTO,",
    "       CASE WHEN MAX(ITEM.DATA_VALIDADE) IS NULL THEN NULL ELSE",
    "       'FAB: ' || TO_CHAR(MIN(ITEM.DATA_PRODUCAO), 'DD/MM/YYYY') || ' VAL: ' ||",
    "       TO_CHAR(MAX(ITEM.DATA_VALIDADE), 'DD/MM/YYYY') END producao_validade_produto,",
    "       PROD.EMBALAGEM, MAX(NOTA.NUMERO_VOLUMES) NUMERO_VOLUMES, COUNT(*) QTDE_ITEM_NOTA, NOTA.CODIGO_EMPRESA",
    "  FROM VORNU_MAT.NOTA_SAIDA NOTA",
    "  JOIN VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA",
    "  JOIN VORNU_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO",
    "  JOIN VORNU_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO",
    "  JOIN VORNU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA",
    "  LEFT JOIN VORNU_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO",
    " WHERE NOTA.SITUACAO IN ('G', 'I')",
    "   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0)",
    " GROUP BY PED.SEQUENCIAL_PEDIDO, PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO_CERTIFICADO,",
    "       PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.SIF, PROD.EMBALAGEM, EMP.RAZAO_SOCIAL, EMP.CIDADE,",
    "       EMP.UF, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, EMP.NOME_FANTASIA, ROM.CODIGO_VEICULO, ROM.PLACA_VEICULO,",
    "       ROM.NUMERO_LACRE, ROM.DATA_SAIDA, PED.OBSERVACAO_CERTIFICADO, NOTA.CODIGO_EMPRESA",
    " ORDER BY PED.SEQUENCIAL_PEDIDO, PROD.CODIGO_PRODUTO",
};

// Replaces a query's text and leaves it closed, so that the caller can bind parameters before
// Open. A statement without parameters, such as that of Q_Pedidos, is opened straight after.
void Statement(db::TQuery& q, std::initializer_list<std::string> lines) {
    q.Close();
    q.SQL.BeginUpdate();
    q.SQL.Clear();
    for (const std::string& l : lines) q.SQL.Add(l);
    q.SQL.EndUpdate();
}

db::Value One(db::Session& session, const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params = {}) {
    return session.QueryValue(sql, params);
}

// Invoice numbers print without decimals or separators, 1234 as "1234"; a null, as MIN and MAX
// give over no invoices, becomes empty text.
std::string NumberText(const Variant& v) { return v.IsEmptyOrNull() ? std::string() : FormatFloat("0", v.ToDouble()); }

// The document's own values, over the printable invoices of the orders under key 0.
struct DocumentValues {
    // Each is ready to print and stays empty when no printable invoice supplies it.
    std::string notas, consignatario, destino, placas;
};

// Needs the rows of key 0 in place. The aggregates have no GROUP BY, so orders without printable
// invoices still give one row, with null numbers and zero counts, and the texts come out empty
// instead of failing.
DocumentValues Document(db::Session& session) {
    DocumentValues d;
    auto st = session.Prepare(std::string("SELECT MIN(N.NOTA_SAIDA), MAX(N.NOTA_SAIDA), COUNT(DISTINCT N.CODIGO_CLIENTE), ") +
                              "MIN(C.RAZAO_SOCIAL), COUNT(DISTINCT C.CIDADE || ' - ' || C.UF), MIN(C.CIDADE || ' - ' || C.UF) " +
                              "FROM VORNU_MAT.NOTA_SAIDA N LEFT JOIN VORNU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE " +
                              "WHERE N.SITUACAO IN ('G', 'I') AND N.SEQUENCIAL_PEDIDO IN " + kOrdersOfKey0);
    if (st->Step()) {
        const std::string first = NumberText(st->Column(0).v), last = NumberText(st->Column(1).v);
        // Lowest and highest number only: invoices 120 and 135 give "120 a 135" whether or not
        // those between belong to the orders, and a single invoice 120 gives just "120".
        d.notas = first == last ? first : first + " a " + last;
        // Customers are counted by code, so two codes with the same name still print DIVERSOS.
        // With one code, MIN merely picks its name out of the aggregate.
        d.consignatario = st->Column(2).v.ToInt64() > 1 ? "DIVERSOS" : st->Column(3).v.IsNull() ? "" : st->Column(3).v.ToString();
        // The destination is counted by city and state, independently of the consignee: two
        // customers in one city give DIVERSOS as consignee but that city as destination.
        d.destino = st->Column(4).v.ToInt64() > 1 ? "DIVERSOS" : st->Column(5).v.IsNull() ? "" : st->Column(5).v.ToString();
    }
    // Plates are listed in full rather than reduced to DIVERSOS. The inner join drops invoices
    // that have no ROMANEIO, DISTINCT keeps a truck used for several invoices from repeating, and
    // the sort makes the text the same on every run: plates A and B give "A/B".
    auto plates = session.Prepare(std::string("SELECT DISTINCT R.PLACA_VEICULO FROM VORNU_MAT.NOTA_SAIDA N ") +
                                  "JOIN VORNU_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO " +
                                  "WHERE N.SITUACAO IN ('G', 'I') AND N.SEQUENCIAL_PEDIDO IN " + kOrdersOfKey0 +
                                  " AND R.PLACA_VEICULO IS NOT NULL ORDER BY R.PLACA_VEICULO");
    while (plates->Step()) d.placas += (d.placas.empty() ? "" : "/") + plates->Column(0).v.ToString();
    return d;
}

// Shared by both forms. The city text is returned under two names, CIDADE and DESCRICAO_CIDADE, so
// a reader of either field finds it.
void OpenCompany(db::TQuery& q, long long company) {
    Statement(q, {"SELECT EMP.CIDADE || ' - ' || EMP.UF CIDADE, EMP.CIDADE || ' - ' || EMP.UF DESCRICAO_CIDADE,",
                  "       EMP.RAZAO_SOCIAL NOME_EMPRESA, EMP.NOME_FANTASIA, EMP.SIF",
                  "  FROM VORNU_FIS.EMPRESA EMP WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(company);
    q.Open();
}

} // namespace

long long CheckOrders(db::Session& session, const std::vector<long long>& orders) {
    // -1 means no company seen yet; an empty list of orders returns it unchanged.
    long long company = -1;
    for (long long order : orders) {
        const db::Value c = One(session, "SELECT CODIGO_EMPRESA FROM VORNU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
                                {{"p", db::Value(Variant(order))}});
        if (c.v.IsEmptyOrNull()) throw GeneralError("order " + std::to_string(order) + " does not exist");
        const long long code = c.v.ToInt64();
        // The first order sets the company the rest are held to. With orders 10 and 11 of company
        // 1 and 12 of company 2, the loop stops at 12 and names both companies.
        if (company >= 0 && code != company) {
            throw GeneralError("order " + std::to_string(order) + " belongs to company " + std::to_string(code) +
                               ", the others to company " + std::to_string(company));
        }
        company = code;
    }
    return company;
}

// Splits at every semicolon and keeps empty parts, so "CARNE;12,5;3;CAIXA" gives four parts while
// a trailing semicolon gives a fifth and is refused. There is no escape, hence a description
// cannot contain a semicolon.
AvulsaItem ParseAvulsaItem(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t semi = text.find(';', start);
        parts.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    if (parts.size() != 4) throw GeneralError("--item needs DESCRICAO;PESO;VOLUME;NATUREZA, not '" + text + "'");
    // The message quotes the whole line as well as the bad part, since several --item lines may be
    // given.
    auto number = [&](const std::string& t) {
        auto n = ParseTypedNumber(t);
        if (!n) throw GeneralError("--item '" + text + "': '" + utf8::Trim(t) + "' is not a number");
        return *n;
    };
    // A braced list is evaluated left to right, so when weight and volume are both wrong the
    // weight is the one reported. The texts are only trimmed; an empty description or nature is
    // accepted.
    return {utf8::Trim(parts[0]), number(parts[1]), number(parts[2]), utf8::Trim(parts[3])};
}

// Expects orders already passed by CheckOrders and the company it returned. The steps depend on
// each other: key 0 first, then the document values, then Q_Itens, which carries those values as
// bound columns, and last the counters computed from its rows.
void ComposeRegularForm(db::Session& session, TF_CertificadoInspecao& form, const PrintOptions& options, long long company) {
    // Rows left under key 0 would add foreign orders to every query below, so the key is emptied
    // before this print's orders go in.
    session.Execute("DELETE VORNU.CLAUSULA_IN WHERE CHAVE = 0");
    for (long long order : options.orders) {
        session.Execute("INSERT INTO VORNU.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)",
                        {{"NUMERO", db::Value(Variant(order))}});
    }
    const DocumentValues doc = Document(session);

    // Same steps as Statement, written out because the lines come from an array, which an
    // initializer_list parameter does not take.
    db::TQuery& itens = form.Q_Itens;
    itens.Close();
    itens.SQL.BeginUpdate();
    itens.SQL.Clear();
    for (const char* line : kItens) itens.SQL.Add(line);
    itens.SQL.EndUpdate();
    // Bound after the text is complete, since the parameter names come from it, and before Open,
    // which runs the statement with them.
    itens.ParamByName("NOTAS").SetAsString(doc.notas);
    itens.ParamByName("CONSIGNATARIO").SetAsString(doc.consignatario);
    itens.ParamByName("DESTINO").SetAsString(doc.destino);
    itens.ParamByName("PLACAS").SetAsString(doc.placas);
    itens.Open();

    // The outer join keeps an order whose customer row is missing; an inner join would drop it,
    // and selecting it below would then fail.
    Statement(form.Q_Pedidos, {"SELECT PED.SEQUENCIAL_PEDIDO, PED.OBSERVACAO_CERTIFICADO, PED.CODIGO_CLIENTE, CLI.RAZAO_SOCIAL",
                               "  FROM VORNU_VEN.PEDIDO PED",
                               "  LEFT JOIN VORNU_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE",
                               std::string(" WHERE PED.SEQUENCIAL_PEDIDO IN ") + kOrdersOfKey0,
                               " ORDER BY PED.SEQUENCIAL_PEDIDO"});
    form.Q_Pedidos.Open();
    // The grid's selection: the orders chosen, in the order given; all of them by default.
    form.DBGrid2.ClearSelection();
    const std::vector<long long>& chosen = options.select.empty() ? options.orders : options.select;
    for (long long order : chosen) {
        // Locate moves the current row and SelectCurrent marks whichever row is current, so the
        // selection depends on this pair staying together.
        if (!form.Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", Variant(order))) {
            throw GeneralError("--select names order " + std::to_string(order) + ", which is not among --orders");
        }
        form.DBGrid2.SelectCurrent();
    }
    // The loop leaves the cursor on the last order selected. Going back to the first row makes the
    // memo show the lowest-numbered order: for orders given as 20, 10 it is the observation of 10,
    // whatever was selected.
    form.Q_Pedidos.First();
    form.ObsComplementar.SetText(form.Q_Pedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());

    // The plants of the shipped lots; the frames reopen it themselves.
    Statement(form.Q_SIF, {"SELECT DISTINCT LE.CODIGO_SIF SIF",
                           "  FROM VORNU_VEN.ITEM_PEDIDO IP",
                           "  JOIN VORNU_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
                           "  JOIN VORNU_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE",
                           std::string(" WHERE IP.SEQUENCIAL_PEDIDO IN ") + kOrdersOfKey0,
                           " ORDER BY LE.CODIGO_SIF"});
    form.Q_SIF.Open();

    OpenCompany(form.Q_Empresa, company);
    // MAX without GROUP BY always returns a row and NVL turns its null into 0, so a company with
    // no parameters reads as both options off.
    Statement(form.Q_Verifica_Imprime_Dados,
              {"SELECT NVL(MAX(IMPRIME_DADOS_CERTIFICADO), 0) IMPRIME_DADOS_CERTIFICADO,",
               "       NVL(MAX(SOMA_FRETE_NOTA), 0) SOMA_FRETE_NOTA",
               "  FROM VORNU_VEN.PARAMETROS_FATURAMENTO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    form.Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(company);
    form.Q_Verifica_Imprime_Dados.Open();

    // What the frames use besides the rows: the first row's parties, the document's totals.
    form.NumeroDocumento = static_cast<int>(options.document.value_or(1));
    // Counts rows of order and product, so a product found in two orders counts twice.
    // PrintCommand applies the --set values after composing, which lets them replace any of the
    // figures set here.
    form.QuantidadeItens = itens.RecordCount();
    form.ColunaInicial = 0;
    form.Diversos = false;
    form.DiversosVerificado = false;
    double quantidade = 0, peso = 0;
    // Despite the names of the two totals, the sums run over all rows of Q_Itens, not over one
    // page.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        quantidade += itens.FieldByName("QUANTIDADE").AsFloat();
        peso += itens.FieldByName("PESO").AsFloat();
    }
    form.TotalQuantidadePagina = quantidade;
    form.TotalPesoPagina = peso;
    // Summing left the query at its end; the references below must come from the first row. The
    // bound columns are equal on every row, so any row would give the same consignee and
    // destination, and the frames find the query at its start.
    itens.First();
    form.ConsignatarioReferencia = itens.FieldByName("CONSIGNATARIO").AsString();
    form.DestinoReferencia = itens.FieldByName("DESTINO").AsString();
    form.Memo1.SetWrapWidth(options.memoWidth);
    form.ObsComplementar.SetWrapWidth(options.memoWidth);
}

// Items arrive already parsed. With none the table is left empty and the query opens without rows.
void ComposeAvulsaForm(db::Session& session, TF_CertificadoInspecaoAvulsa& form, const std::vector<AvulsaItem>& items,
                       long long company) {
    ClearAvulsaLines(session);
    long long sequencia = 0;
    for (const AvulsaItem& item : items) {
        // SEQUENCIA counts from 1 in the order typed and is what the query sorts by; without it
        // the database could return the lines in any order. Identical lines stay separate rows.
        session.Execute("INSERT INTO VORNU_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIA, DESCRICAO, PESO, VOLUME, NATUREZA) "
                        "VALUES (:SEQUENCIA, :DESCRICAO, :PESO, :VOLUME, :NATUREZA)",
                        {{"SEQUENCIA", db::Value(Variant(++sequencia))},
                         {"DESCRICAO", db::Value(Variant(item.descricao))},
                         {"PESO", db::Value(Variant(item.peso))},
                         {"VOLUME", db::Value(Variant(item.volume))},
                         {"NATUREZA", db::Value(Variant(item.natureza))}});
    }
    Statement(form.Q_Certificado_Avulsa, {"SELECT DESCRICAO, PESO, VOLUME, NATUREZA",
                                          "  FROM VORNU_VEN.TEMP_CERTIFICADO_AVULSA ORDER BY SEQUENCIA"});
    form.Q_Certificado_Avulsa.Open();
    OpenCompany(form.Q_Empresa, company);
}

// Deletes every line, as the table has no key per print. It runs twice in a stand-alone print:
// before the lines are inserted, against leftovers, and after the output is written, so that the
// commit keeps none.
void ClearAvulsaLines(db::Session& session) { session.Execute("DELETE VORNU_VEN.TEMP_CERTIFICADO_AVULSA"); }

} // namespace vornu::hostapp
