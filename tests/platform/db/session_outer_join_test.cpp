// The old-style outer join: each accepted (+) shape gives the rows of the same statement written with
// LEFT JOIN; every other shape is refused with an error that names (+), never run as an inner join.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/OuterJoin_p.h"
#include "platform/db/ServerRoutines.h"
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::Show;

namespace {

// Checks how old-style outer joins are turned into LEFT JOIN text, comparing rows instead of the
// wording of the result. RewriteOuterJoins gives back a new text, nothing when no mark is present,
// or a DatabaseError for a refused shape. For accepted shapes, the fixtures fill small tables, and
// RowsOf flattens the rows of the rewritten text, of a hand-written LEFT JOIN form and of the old
// text sent straight through the session, which must all agree. Refused shapes need no tables,
// because ErrorOf hands the text to the rewriter and keeps the message. The tests that read rows
// run once per engine.
std::string ErrorOf(const std::string& sql)
{
    try {
        // The result is dropped because the throw alone matters here: both a rewritten text and an
        // empty result count as "no error".
        RewriteOuterJoins(sql);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    // This text holds neither "(+)" nor "LEFT JOIN", so a shape that was wrongly accepted fails
    // the checks on the message instead of slipping through.
    return "(no error)";
}

// The rows as text; a :TIPO parameter is bound to 'Y'.
std::vector<std::string> RowsOf(Session& s, const std::string& sql)
{
    std::vector<std::string> r;
    auto st = s.Prepare(sql);
    // Bound for each statement, including the many that never mention :TIPO, so the helper depends
    // on Bind accepting a name the text does not use.
    st->Bind("TIPO", Value(Variant(std::string("Y"))));
    while (st->Step()) {
        std::string row;
        // The separator goes before each column but the first, so a row reads "1|Ana|Lages". A
        // null shows as the word NULL, which keeps an unmatched outer row distinct from an empty
        // text.
        for (int i = 0; i < st->ColumnCount(); ++i) row += (i ? "|" : "") + Show(st->Column(i));
        r.push_back(row);
    }
    // Rows stay in the order the engine delivered them and the callers compare whole vectors, so a
    // statement that gives several rows needs an ORDER BY that settles their order.
    return r;
}

// Small order, customer, city and note tables, created anew for each test and engine, with gaps
// left on purpose so that an inner join would lose rows.
class OuterJoin : public test::OnBothEngines {
protected:
    OuterJoin()
    {
        // The gaps are what the tests rely on. Order 3 names customer 99 and customer 20 names
        // city 999, neither of which exists. Order 1 has two notes (X and Y), order 2 has one (Y)
        // and order 3 has none. Filling a gap would let an inner join pass as an outer one.
        for (const char* sql : {
                 "CREATE TABLE VORNU_VEN.PEDIDO (SEQ NUMBER, CLIENTE NUMBER, TIPO VARCHAR2(1))",
                 "CREATE TABLE VORNU_FIN.CLIENTE (CODIGO NUMBER, NOME VARCHAR2(20), CIDADE NUMBER)",
                 "CREATE TABLE VORNU_FIN.CIDADE (CODIGO NUMBER, NOME VARCHAR2(20), ATIVA VARCHAR2(1))",
                 "CREATE TABLE VORNU_VEN.OBS (PEDIDO NUMBER, TIPO VARCHAR2(1), TEXTO VARCHAR2(20))",
                 "INSERT INTO VORNU_VEN.PEDIDO VALUES (1, 10, 'A')",
                 "INSERT INTO VORNU_VEN.PEDIDO VALUES (2, 20, 'B')",
                 "INSERT INTO VORNU_VEN.PEDIDO VALUES (3, 99, 'A')",
                 "INSERT INTO VORNU_FIN.CLIENTE VALUES (10, 'Ana', 100)",
                 "INSERT INTO VORNU_FIN.CLIENTE VALUES (20, 'Bia', 999)",
                 "INSERT INTO VORNU_FIN.CIDADE VALUES (100, 'Lages', 'S')",
                 "INSERT INTO VORNU_VEN.OBS VALUES (1, 'X', 'um X')",
                 "INSERT INTO VORNU_VEN.OBS VALUES (1, 'Y', 'um Y')",
                 "INSERT INTO VORNU_VEN.OBS VALUES (2, 'Y', 'dois Y')",
             })
            s->Execute(sql);
    }
    std::vector<std::string> Rows(const std::string& sql) { return RowsOf(*s, sql); }
};

// Compares rows and not SQL text, so the rewriter may lay out its result differently as long as
// the meaning holds.
TEST_P(OuterJoin, EachAcceptedShapeGivesTheRowsOfItsLeftJoinForm)
{
    // The ansi text is the reference: it carries no mark, so its rows come from a join the author
    // of the case spelled out, and name labels a failure.
    struct Case { const char* name; const char* oldStyle; const char* ansi; };
    // Where a condition lands decides the rows. With O.TIPO(+) = 'Y' in the ON, the result is 1|um
    // Y, 2|dois Y, 3|NULL; moved to WHERE, it would drop order 3. The unmarked P.TIPO = 'A' must
    // stay in WHERE and leaves orders 1 and 3, with order 1 twice for its two notes. Likewise the
    // unmarked C.NOME = 'Ana' leaves just 1|Ana. Checks after the loop pick entries 0 and 5 by
    // position, so add new cases at the end.
    const Case cases[] = {
        {"one marked table",
         "SELECT P.SEQ, C.NOME FROM VORNU_VEN.PEDIDO P, VORNU_FIN.CLIENTE C WHERE P.CLIENTE = C.CODIGO(+) ORDER BY P.SEQ",
         "SELECT P.SEQ, C.NOME FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_FIN.CLIENTE C ON P.CLIENTE = C.CODIGO ORDER BY P.SEQ"},
        {"mark on the left side, table without alias",
         "SELECT PEDIDO.SEQ, CLIENTE.NOME FROM VORNU_VEN.PEDIDO, VORNU_FIN.CLIENTE WHERE CLIENTE.CODIGO (+) = PEDIDO.CLIENTE ORDER BY 1",
         "SELECT PEDIDO.SEQ, CLIENTE.NOME FROM VORNU_VEN.PEDIDO LEFT JOIN VORNU_FIN.CLIENTE ON CLIENTE.CODIGO = PEDIDO.CLIENTE ORDER BY 1"},
        {"marked column compared with a constant joins the same ON",
         "SELECT P.SEQ, O.TEXTO FROM VORNU_VEN.PEDIDO P, VORNU_VEN.OBS O WHERE O.PEDIDO(+) = P.SEQ AND O.TIPO(+) = 'Y' ORDER BY 1",
         "SELECT P.SEQ, O.TEXTO FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_VEN.OBS O ON O.PEDIDO = P.SEQ AND O.TIPO = 'Y' ORDER BY 1"},
        {"marked column compared with a bind",
         "SELECT P.SEQ, O.TEXTO FROM VORNU_VEN.PEDIDO P, VORNU_VEN.OBS O WHERE P.SEQ = O.PEDIDO(+) AND O.TIPO(+) = :TIPO ORDER BY 1",
         "SELECT P.SEQ, O.TEXTO FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_VEN.OBS O ON P.SEQ = O.PEDIDO AND O.TIPO = :TIPO ORDER BY 1"},
        {"two marked tables and an unmarked condition that stays in WHERE",
         "SELECT P.SEQ, C.NOME, O.TEXTO FROM VORNU_VEN.PEDIDO P, VORNU_FIN.CLIENTE C, VORNU_VEN.OBS O "
         "WHERE P.CLIENTE = C.CODIGO(+) AND P.SEQ = O.PEDIDO(+) AND P.TIPO = 'A' ORDER BY 1, 3",
         "SELECT P.SEQ, C.NOME, O.TEXTO FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_FIN.CLIENTE C ON P.CLIENTE = C.CODIGO "
         "LEFT JOIN VORNU_VEN.OBS O ON P.SEQ = O.PEDIDO WHERE P.TIPO = 'A' ORDER BY 1, 3"},
        {"three-table chain, the marked tables written first",
         "SELECT P.SEQ, C.NOME, CI.NOME FROM VORNU_FIN.CIDADE CI, VORNU_FIN.CLIENTE C, VORNU_VEN.PEDIDO P "
         "WHERE C.CIDADE = CI.CODIGO(+) AND P.CLIENTE = C.CODIGO(+) ORDER BY 1",
         "SELECT P.SEQ, C.NOME, CI.NOME FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_FIN.CLIENTE C ON P.CLIENTE = C.CODIGO "
         "LEFT JOIN VORNU_FIN.CIDADE CI ON C.CIDADE = CI.CODIGO ORDER BY 1"},
        {"a condition on the outer table without (+) filters, as on the server",
         "SELECT P.SEQ, C.NOME FROM VORNU_VEN.PEDIDO P, VORNU_FIN.CLIENTE C WHERE P.CLIENTE = C.CODIGO(+) AND C.NOME = 'Ana'",
         "SELECT P.SEQ, C.NOME FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_FIN.CLIENTE C ON P.CLIENTE = C.CODIGO WHERE C.NOME = 'Ana'"},
        {"in a subquery, with BETWEEN and an OR in parentheses kept whole",
         "SELECT COUNT(*) FROM (SELECT P.SEQ FROM VORNU_VEN.PEDIDO P, VORNU_FIN.CLIENTE C WHERE P.SEQ BETWEEN 1 AND 3 "
         "AND P.CLIENTE = C.CODIGO(+) AND (P.TIPO = 'A' OR P.TIPO = 'B')) X",
         "SELECT COUNT(*) FROM (SELECT P.SEQ FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_FIN.CLIENTE C ON P.CLIENTE = C.CODIGO "
         "WHERE P.SEQ BETWEEN 1 AND 3 AND (P.TIPO = 'A' OR P.TIPO = 'B')) X"},
        {"each branch of a UNION on its own",
         "SELECT P.SEQ, C.NOME FROM VORNU_VEN.PEDIDO P, VORNU_FIN.CLIENTE C WHERE P.CLIENTE = C.CODIGO(+) "
         "UNION ALL SELECT O.PEDIDO, O.TEXTO FROM VORNU_VEN.OBS O ORDER BY 1, 2",
         "SELECT P.SEQ, C.NOME FROM VORNU_VEN.PEDIDO P LEFT JOIN VORNU_FIN.CLIENTE C ON P.CLIENTE = C.CODIGO "
         "UNION ALL SELECT O.PEDIDO, O.TEXTO FROM VORNU_VEN.OBS O ORDER BY 1, 2"},
    };
    for (const Case& c : cases) {
        const auto rewritten = RewriteOuterJoins(c.oldStyle);
        // An ASSERT, because the next line dereferences the optional. It ends the whole test, so
        // the cases after a failing one are not tried.
        ASSERT_TRUE(rewritten.has_value()) << c.name;
        // Runs the rewriter's own text. It holds no mark any more, so a difference here points at
        // the rewriting, and the text is printed to show it.
        EXPECT_EQ(Rows(*rewritten), Rows(c.ansi)) << c.name << "\n" << *rewritten;
        // Sends the old text unchanged, which proves that the session does the rewriting itself
        // when it prepares a statement, with binds such as :TIPO still in place.
        EXPECT_EQ(Rows(c.oldStyle), Rows(c.ansi)) << c.name << " (through the session)";
    }
    // Through the session a refused shape fails before anything runs.
    EXPECT_THROW(s->Prepare("SELECT 1 FROM VORNU_VEN.PEDIDO P, VORNU_FIN.CLIENTE C WHERE P.CLIENTE = C.CODIGO(+) OR P.SEQ = 1"),
                 DatabaseError);
    // The rows the inner join would have lost are there.
    EXPECT_EQ(Rows(*RewriteOuterJoins(cases[0].oldStyle)), (std::vector<std::string>{"1|Ana", "2|Bia", "3|NULL"}));
    // Traces the chain with fixed values, so that two equally wrong statements cannot agree. Order
    // 1 reaches Ana and city 100. Order 2 reaches Bia, whose city 999 is missing. Order 3 finds no
    // customer, so C.CIDADE is null, matches no city, and both names are null. FROM lists the
    // tables as CI, C, P, yet the joins have to start at P.
    EXPECT_EQ(Rows(*RewriteOuterJoins(cases[5].oldStyle)), (std::vector<std::string>{"1|Ana|Lages", "2|Bia|NULL", "3|NULL|NULL"}));
}

// An empty result tells the caller to keep its own text, which is different from a rewritten text
// that happens to be equal.
TEST_P(OuterJoin, TextsWithoutTheMarkAreLeftAlone)
{
    // The mark counts only as code: here it sits in a literal, in a quoted identifier and in a
    // line comment, while the first text has a plain plus sign. The tables need not exist, since
    // the rewriter is given nothing but the text.
    for (const char* sql : {"SELECT 1 + 2 FROM DUAL", "SELECT '(+)' FROM DUAL", "SELECT \"(+)\" FROM T", "SELECT A FROM T -- (+)\n"})
        EXPECT_FALSE(RewriteOuterJoins(sql).has_value()) << sql;
    // Literals, comments and the blanks around them come through unchanged.
    EXPECT_EQ(*RewriteOuterJoins("SELECT 'a(+)' /* c */ X FROM A, B WHERE A.K = B.K(+)"),
              "SELECT 'a(+)' /* c */ X FROM A LEFT JOIN B ON A.K = B.K");
}

// The certificate's item selection, whole, as the print sends it: the composition is optional per product.
class OuterJoinPrint : public test::OnBothEngines {};

// Puts one marked condition in the middle of a long real-life statement: seven inner-joined
// tables, an IN subquery, an OR in parentheses, grouping and window totals, all inside a derived
// table. Everything around the mark has to survive the rewriting.
TEST_P(OuterJoinPrint, TheCertificateItemSelectionKeepsProductsWithoutComposition)
{
    // One invoice with two items: product 100 has a composition row and product 200 has none.
    // Product 200 also has a null certificate description, so its text must come from the billing
    // description. The other joins each match one row, which leaves exactly two groups.
    for (const char* sql : {
             "CREATE TABLE VORNU_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER, CODIGO_CLIENTE NUMBER, CODIGO_EMPRESA NUMBER, "
             "SEQUENCIAL_ROMANEIO NUMBER, SEQUENCIAL_PEDIDO NUMBER, SITUACAO VARCHAR2(1), MARCA VARCHAR2(10), NOTA_SAIDA NUMBER, "
             "DATA_EMISSAO DATE)",
             "CREATE TABLE VORNU_FIN.CLIENTE (CODIGO_CLIENTE NUMBER, RAZAO_SOCIAL VARCHAR2(40), CIDADE VARCHAR2(20), UF VARCHAR2(2), "
             "ENDERECO VARCHAR2(40), NUMERO VARCHAR2(6))",
             "CREATE TABLE VORNU_FIS.EMPRESA (CODIGO_EMPRESA NUMBER, CIDADE VARCHAR2(20), UF VARCHAR2(2), ENDERECO VARCHAR2(40), "
             "NUMERO VARCHAR2(6), RAZAO_SOCIAL VARCHAR2(40), ESTABELECIMENTO_ORIGEM VARCHAR2(10))",
             "CREATE TABLE VORNU_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER, CODIGO_VEICULO NUMBER, PLACA_VEICULO VARCHAR2(8), "
             "DATA_SAIDA DATE, NUMERO_LACRE VARCHAR2(10))",
             "CREATE TABLE VORNU_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA NUMBER, SEQUENCIAL_PRODUTO NUMBER, QUANTIDADE NUMBER, "
             "PESO NUMBER)",
             "CREATE TABLE VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER, DESCRICAO_CERTIFICADO VARCHAR2(40), "
             "DESCRICAO_FATURAMENTO VARCHAR2(40), ESPECIE_VOLUME VARCHAR2(10), CODIGO_PRODUTO NUMBER, SIF VARCHAR2(6))",
             "CREATE TABLE VORNU_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER, SEQUENCIAL_ROMANEIO NUMBER)",
             "CREATE TABLE VORNU_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO NUMBER, DESCRICAO VARCHAR2(40), QUANTIDADE NUMBER, "
             "PERCENTUAL NUMBER)",
             "CREATE TABLE VORNU.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER)",
             "INSERT INTO VORNU_MAT.NOTA_SAIDA VALUES (1, 10, 1, 5, 7, 'G', 'M', 501, TO_DATE('04/03/2024', 'dd/mm/yyyy'))",
             "INSERT INTO VORNU_FIN.CLIENTE VALUES (10, 'Frigo Sul', 'Lages', 'SC', 'Rua A', '12')",
             "INSERT INTO VORNU_FIS.EMPRESA VALUES (1, 'Chapeco', 'SC', 'Rua B', '3', 'Abatedouro', 'SIF 1')",
             "INSERT INTO VORNU_VEN.ROMANEIO VALUES (5, 9, 'ABC1234', TO_DATE('05/03/2024 06:40', 'dd/mm/yyyy hh24:mi'), 'L-77')",
             "INSERT INTO VORNU_VEN.ITEM_SAIDA_PRODUTO VALUES (1, 100, 4, 80)",
             "INSERT INTO VORNU_VEN.ITEM_SAIDA_PRODUTO VALUES (1, 200, 2, 30)",
             "INSERT INTO VORNU_VEN.PRODUTO VALUES (100, 'Carcaca', 'Carcaca bovina', 'CX', 11, '123')",
             "INSERT INTO VORNU_VEN.PRODUTO VALUES (200, NULL, 'Miudos', 'SC', 22, '123')",
             "INSERT INTO VORNU_VEN.PEDIDO VALUES (7, 5)",
             "INSERT INTO VORNU_VEN.COMPOSICAO_CERTIFICADO VALUES (100, 'Quartos', 2, 50)",
             "INSERT INTO VORNU.CLAUSULA_IN VALUES (0, 7)",
         })
        s->Execute(sql);
    // The routine the selection calls: registered in C++ on SQLite, the server's function on the server.
    if (s->OnServer()) {
        // Created over the raw connection, in an existing schema and under a lower-case name,
        // which is how the server folds the unquoted upper-case name in the selection.
        PGresult* made = PQexec(s->ServerConnection(), "CREATE FUNCTION vornu_fro.descricao_equipamento(codigo numeric) RETURNS text "
                                                       "LANGUAGE sql AS $$ SELECT 'Caminhao bau'::text $$");
        // Without the function the selection cannot run, so the test stops here with the server's
        // own message.
        ASSERT_EQ(PQresultStatus(made), PGRES_COMMAND_OK) << PQerrorMessage(s->ServerConnection());
        PQclear(made);
        // The session did not see the CREATE FUNCTION, which went past it on the raw connection,
        // so it has to be told before it can find the routine.
        s->SchemaChanged();
    } else {
        // Ignores its arguments and returns the same fixed text as the server's function, so one
        // expectation on the vehicle column serves both engines.
        s->Routines().Register("VORNU_FRO.DESCRICAO_EQUIPAMENTO", [](Session&, const std::vector<Value>&) {
            return Value(Variant(std::string("Caminhao bau")));
        });
    }
    // With the data above, product 100 takes its description from the composition, quantity 4 * 2
    // = 8 and weight 80 * 50 / 100 = 40. For product 200 the columns of C are null: DECODE treats
    // null as equal to NULL and falls back to 'Miudos', and the NVL to 0 keeps the plain sums 2
    // and 30. An inner join would drop product 200 and lower both window totals.
    const std::string oldStyle =
        " SELECT TMP.*\n"
        "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO\n"
        "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO\n"
        "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO\n"
        " FROM (\n"
        "       SELECT\n"
        "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO\n"
        "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME\n"
        "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE\n"
        "            , EMPRESA.CIDADE\n"
        "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM\n"
        "            , EMPRESA.RAZAO_SOCIAL REMETENTE\n"
        "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA\n"
        "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI\n"
        "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM\n"
        "            , EMPRESA.ESTABELECIMENTO_ORIGEM\n"
        "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR\n"
        "            , SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE\n"
        "            , ROMANEIO.PLACA_VEICULO\n"
        "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI\n"
        "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM\n"
        "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI\n"
        "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM\n"
        "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE\n"
        "            , ROMANEIO.NUMERO_LACRE\n"
        "            , NOTA.NOTA_SAIDA NOTAS\n"
        "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE\n"
        "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO\n"
        "            , COUNT(*) OVER() QUANTIDADE_TOTAL\n"
        "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL\n"
        "            , NOTA.DATA_EMISSAO\n"
        "            , PROD.SIF\n"
        "            , PROD.CODIGO_PRODUTO\n"
        "            , PED.SEQUENCIAL_PEDIDO\n"
        "         FROM VORNU_MAT.NOTA_SAIDA NOTA\n"
        "            , VORNU_FIN.CLIENTE\n"
        "            , VORNU_FIS.EMPRESA\n"
        "            , VORNU_VEN.ROMANEIO\n"
        "            , VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM\n"
        "            , VORNU_VEN.PRODUTO PROD\n"
        "            , VORNU_VEN.PEDIDO PED\n"
        "            , VORNU_VEN.COMPOSICAO_CERTIFICADO C\n"
        "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE\n"
        "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA\n"
        "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO\n"
        "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
        "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO\n"
        "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n"
        "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO\n"
        "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)\n"
        "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE=0)\n"
        "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')\n"
        "        GROUP BY PROD.DESCRICAO_CERTIFICADO\n"
        "               , PROD.DESCRICAO_FATURAMENTO\n"
        "               , PROD.ESPECIE_VOLUME\n"
        "               , PROD.CODIGO_PRODUTO\n"
        "               , EMPRESA.CIDADE||' - '||EMPRESA.UF\n"
        "               , EMPRESA.CIDADE\n"
        "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO\n"
        "               , EMPRESA.RAZAO_SOCIAL\n"
        "               , EMPRESA.ESTABELECIMENTO_ORIGEM\n"
        "               , EMPRESA.RAZAO_SOCIAL\n"
        "               , ROMANEIO.NUMERO_LACRE\n"
        "               , ROMANEIO.DATA_SAIDA\n"
        "               , ROMANEIO.CODIGO_VEICULO\n"
        "               , ROMANEIO.PLACA_VEICULO\n"
        "               , NOTA.DATA_EMISSAO\n"
        "               , NOTA.NOTA_SAIDA\n"
        "               , PED.SEQUENCIAL_PEDIDO\n"
        "               , PROD.SIF\n"
        "               , C.QUANTIDADE\n"
        "               , C.PERCENTUAL\n"
        "               , C.DESCRICAO\n"
        "       ) TMP\n"
        " ORDER BY NOTAS, CODIGO_PRODUTO\n"
        ;
    // Replaces the first occurrence only. The searched pieces include indentation and line ends,
    // so reformatting the statement above makes a search miss.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        // An EXPECT, since ASSERT macros return without a value and cannot be used in a lambda
        // that returns a string. A miss is reported and the text goes on unchanged.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The reference is derived from the old text by three edits (table out of the list, marked
    // condition out, join in), so the select list and GROUP BY of the two cannot drift apart.
    std::string ansi = replace(oldStyle, "            , VORNU_VEN.COMPOSICAO_CERTIFICADO C\n", "");
    ansi = replace(ansi, "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)\n", "");
    ansi = replace(ansi, "        WHERE NOTA.CODIGO_CLIENTE",
                   " LEFT JOIN VORNU_VEN.COMPOSICAO_CERTIFICADO C ON ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
                   "        WHERE NOTA.CODIGO_CLIENTE");
    const auto rewritten = RewriteOuterJoins(oldStyle);
    // Guards the dereference on the next line.
    ASSERT_TRUE(rewritten.has_value());
    const std::vector<std::string> rows = RowsOf(*s, *rewritten);
    // Both comparisons cover all columns of both rows, including the sums and totals that the
    // checks further down do not name.
    EXPECT_EQ(rows, RowsOf(*s, ansi));
    EXPECT_EQ(RowsOf(*s, oldStyle), rows);
    // Two rows prove that the product without composition was kept; an inner join would give one.
    // The ASSERT also protects the indexing below.
    ASSERT_EQ(rows.size(), 2u);
    // DESCRICAO is the first column; the product without composition keeps its own description and sums.
    EXPECT_EQ(rows[0].substr(0, rows[0].find('|')), "Quartos");
    // The positions are fixed by ORDER BY NOTAS, CODIGO_PRODUTO: both rows have note 501, so
    // product code 11 comes before 22.
    EXPECT_EQ(rows[1].substr(0, rows[1].find('|')), "Miudos");
    // The separators on both sides pin a whole column, so the departure time must come out as hour
    // and minute alone, without its date.
    EXPECT_NE(rows[0].find("|06:40|"), std::string::npos) << rows[0];
    // Checked on the row without composition, to show that the routine call and the concatenation
    // work there too.
    EXPECT_NE(rows[1].find("|Caminhao bau PLACA: ABC1234|"), std::string::npos) << rows[1];
}

// A plain test without engines or sessions: the refusal depends on the text alone, so A, B and C
// never have to exist.
TEST(OuterJoinRefused, EveryOtherShapeNamesTheMarkAndIsNeverAnInnerJoin)
{
    // The fragment tells the refusals apart, so a shape refused for the wrong reason fails as
    // well.
    struct Case { const char* sql; const char* fragment; };
    // Each shape lacks a single clear LEFT JOIN. With A.K = B.K(+) AND B.J = A.J(+), each table
    // would have to be joined after the other; C marked against both A and B has two partners;
    // B.K(+) = 1 alone has none. The two EXISTS cases cross a query boundary, once with the marked
    // table outside and once with its partner outside.
    const Case cases[] = {
        {"SELECT 1 FROM A, B WHERE A.K = B.K(+) OR A.X = 1", "ORA-01719"},
        {"SELECT 1 FROM A, B WHERE (A.K = B.K(+) OR A.X = 1)", "(+)"},
        {"SELECT 1 FROM A, B WHERE B.K(+) IN (1, 2) AND A.K = B.K(+)", "ORA-01719"},
        {"SELECT 1 FROM A, B WHERE A.K(+) = B.K(+)", "ORA-01468"},
        {"SELECT 1 FROM A, B, C WHERE A.K = C.K(+) AND B.K = C.J(+)", "ORA-01417"},
        {"SELECT 1 FROM A, B WHERE A.K = B.K(+) AND B.J = A.J(+)", "ORA-01416"},
        {"SELECT 1 FROM A WHERE EXISTS (SELECT 1 FROM B WHERE B.K = A.K(+))", "A(+) is not a table of this query"},
        {"SELECT 1 FROM A WHERE EXISTS (SELECT 1 FROM B WHERE A.K = B.K(+))", "refers to A"},
        {"SELECT 1 FROM A, B WHERE NVL(B.K(+), 0) = A.K", "(+)"},
        {"SELECT 1 FROM A, B WHERE A.K = K(+)", "qualify"},
        {"SELECT 1 FROM A JOIN C ON A.K = C.K, B WHERE A.K = B.K(+)", "JOIN"},
        {"SELECT B.K(+) FROM A, B WHERE A.K = B.K", "select list"},
        {"UPDATE A SET X = 1 WHERE A.K = B.K(+)", "(+)"},
        {"SELECT 1 FROM A, B WHERE B.K(+) = 1", "joined to no other table"},
    };
    for (const Case& c : cases) {
        const std::string e = ErrorOf(c.sql);
        // Three entries have just "(+)" as fragment, so for them this check asks no more than the
        // next one.
        EXPECT_NE(e.find(c.fragment), std::string::npos) << c.sql << "\n" << e;
        EXPECT_NE(e.find("(+)"), std::string::npos) << c.sql << "\n" << e;
        // The message must also name the form to write instead, so whoever meets the refusal knows
        // how to change the statement.
        EXPECT_NE(e.find("LEFT JOIN"), std::string::npos) << c.sql << "\n" << e;
    }
}

// A TEST_P runs only when its suite is instantiated, so a new fixture needs its own line here. The
// refusal test is a plain TEST and has none.
INSTANTIATE_TEST_SUITE_P(Engines, OuterJoin, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, OuterJoinPrint, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);

} // namespace
