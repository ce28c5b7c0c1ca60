// The dialect bridge: each Oracle form the library writes, run on the embedded database, gives the
// server's answer; strings, quoted names and comments are never touched.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DialectBridge_p.h"
#include "platform/db/Sequences.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/SqlTokenizer_p.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>
#include <cctype>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::ErrorOf;
using vornu::db::test::Eval;
using vornu::db::test::Show;

namespace {

// Blanks do not matter in a translated text: runs of them are compared as one.
std::string Squash(const std::string& text)
{
    // A blank is added only after a character that is not a blank, which also drops leading ones;
    // the last loop trims the end. "FROM T  LIMIT 1 " becomes "FROM T LIMIT 1". Tabs and line
    // breaks are not treated as blanks and must still match.
    std::string r;
    for (char c : text)
        if (c != ' ' || (!r.empty() && r.back() != ' ')) r += c;
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// Translates without a database and returns only the SQL text, dropping the parameters and the
// kind of statement. With no argument the context has an empty routine test, which suits texts
// that call no routine.
std::string Bridge(const std::string& sql, std::function<bool(const std::string&)> routines = {})
{
    BridgeContext c;
    c.isRoutine = std::move(routines);
    return Translate(sql, c).sql;
}

TEST(Tokenizer, JoiningTheTokensGivesTheTextBack)
{
    // The list includes unterminated strings and comments, a CR LF pair and accented letters,
    // because the tokenizer must keep every byte even of text it cannot make sense of. A rewrite
    // can then change one token and leave its neighbours as they were.
    for (const char* sql : {"SELECT 'it''s' \"A\"\"B\" FROM DUAL -- end", "a||b/*c*/:p1 :2 1.5e3 .5 <> != ^= :=",
                            "unterminated 'text", "/* open comment", "x\r\n\ty", "ação := 'ç'"}) {
        EXPECT_EQ(JoinTokens(Tokenize(sql)), sql);
    }
    // Only :Id is a parameter. The four :no sit in a string, a quoted name and two kinds of
    // comment, and the colon of := must not start one either.
    auto t = Tokenize("SELECT :Id, ':no', \":no\", x := 1 -- :no\n /* :no */");
    int params = 0;
    for (const auto& tok : t)
        if (tok.kind == TokKind::Param) { ++params; EXPECT_EQ(tok.upper, "ID"); }
    EXPECT_EQ(params, 1);
}

TEST(Tokenizer, LiteralsQuotedNamesAndCommentsAreNeverRewritten)
{
    // Each piece holds text that would be rewritten or taken for a parameter if it stood outside
    // its quotes or comment marks. The line comment carries its own line break, as otherwise it
    // would swallow the FROM added after it.
    const std::vector<std::string> untouched = {
        "'a:b SQ_X.NEXTVAL -- not a comment || SYSDATE / USER'",
        "\"Odd:Name SYSDATE\"",
        "/* SYSDATE :p SQ_X.NEXTVAL || 10/4 */",
        "-- DELETE T WHERE :x SYSDATE\n",
    };
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < untouched.size(); ++i) sql += untouched[i] + (i + 1 < untouched.size() ? " , " : " ");
    sql += "FROM T";
    BridgeContext c;
    Translation tr = Translate(sql, c);
    for (const auto& part : untouched) EXPECT_NE(tr.sql.find(part), std::string::npos) << part << "\n in " << tr.sql;
    // The pieces contain :b, :Name, :p and :x, so an empty list shows that none of them was taken
    // for a parameter.
    EXPECT_TRUE(tr.params.empty());

    // And on the database: the literal comes back exactly.
    auto s = test::MemorySession();
    EXPECT_EQ(Eval(*s, "'a:b SQ_X.NEXTVAL -- x || SYSDATE'"), "a:b SQ_X.NEXTVAL -- x || SYSDATE");
    // The line break ends the comment, so that any text Eval puts after the expression is still
    // read.
    EXPECT_EQ(Eval(*s, "'it''s' /* :p */ -- :q\n"), "it's");
}

TEST(Bridge, RewritesAsText)
{
    struct Case { const char* oracle; const char* sqlite; };
    // A ROWNUM condition leaves the WHERE and becomes a LIMIT at the end: "= 1" gives 1, "<= 5"
    // gives 5 and "< 3" gives 2. WHERE itself goes when nothing else is left in it. SQLite sorts
    // NULL as the smallest value and Oracle as the largest, so each sort key gets NULLS LAST going
    // up or NULLS FIRST going down. Keywords keep their letter case, while parameter names go to
    // upper case.
    const Case cases[] = {
        {"DELETE VORNU.CLAUSULA_IN WHERE CHAVE = :Chave", "DELETE FROM VORNU.CLAUSULA_IN WHERE CHAVE = :CHAVE"},
        {"delete from T where A = 1", "delete from T where A = 1"},
        {"SELECT A FROM T MINUS SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U"},
        {"SELECT A FROM T WHERE A ^= 1", "SELECT A FROM T WHERE A <> 1"},
        {"SELECT A FROM T WHERE ROWNUM = 1", "SELECT A FROM T  LIMIT 1 "},
        {"SELECT A FROM T WHERE B = 2 AND ROWNUM <= 5", "SELECT A FROM T WHERE B = 2   LIMIT 5 "},
        {"SELECT A FROM T WHERE ROWNUM < 3 AND B = 2", "SELECT A FROM T WHERE    B = 2 LIMIT 2 "},
        {"SELECT X.NEXTVAL FROM DUAL", "SELECT ORA_NEXTVAL('X') FROM (SELECT 'X' AS DUMMY) DUAL"},
        {"SELECT 1 FROM DUAL D", "SELECT 1 FROM (SELECT 'X' AS DUMMY) D"},
        {"SELECT A FROM T WHERE ROWNUM = 1 ORDER BY A DESC", "SELECT A FROM T ORDER BY A DESC NULLS FIRST LIMIT 1"},
        {"SELECT A, '' FROM T ORDER BY 1, B", "SELECT A, NULL FROM T ORDER BY 1 NULLS LAST, B NULLS LAST"},
    };
    // Both sides are squashed, because removing a condition leaves its surrounding blanks behind.
    for (const Case& c : cases) EXPECT_EQ(Squash(Bridge(c.oracle)), Squash(c.sqlite)) << c.oracle;
}

// By name the rows sort as dois, tres, um, that is 2, 3, 1, so a sort by NOME cannot be mistaken
// for a sort by N. DATA starts as NULL in all three rows, and U sits in a second schema with the
// single value 2.
class BridgeOnDb : public test::OnBothEngines {
protected:
    BridgeOnDb()
    {
        s->Execute("CREATE TABLE VORNU.T (N NUMBER, NOME VARCHAR2(20), DATA DATE)");
        s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (1, 'um')");
        s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (2, 'dois')");
        s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (3, 'tres')");
        s->Execute("CREATE TABLE VORNU_VEN.U (N NUMBER)");
        s->Execute("INSERT INTO VORNU_VEN.U (N) VALUES (2)");
    }
    // Collects the first column of each row as Show writes it, so numbers are compared as text and
    // dates carry a "D:" prefix. A query that gives no rows returns an empty vector.
    std::vector<std::string> Rows(const std::string& sql)
    {
        std::vector<std::string> r;
        auto st = s->Prepare(sql);
        while (st->Step()) r.push_back(Show(st->Column(0)));
        return r;
    }
};
// What only the SQLite engine does: routines registered in C++, sequences kept in a table that a
// rollback undoes, and SQLite's own texts.
class BridgeOnDbEmbedded : public BridgeOnDb {};

TEST_P(BridgeOnDb, TextsOfCommentsOnlyRunAsNothing)
{
    // Each text can be prepared and stepped like any other, but gives no row, no column and no
    // affected rows. Callers need no special case for an empty script.
    for (const char* text : {"", "  \n", "/* nada */", "-- nada", ";"}) {
        auto st = s->Prepare(text);
        EXPECT_FALSE(st->Step()) << text;
        EXPECT_EQ(st->ColumnCount(), 0) << text;
        EXPECT_EQ(st->RowsAffected(), 0) << text;
    }
    // Even a text with nothing to run is logged, and as it was written.
    EXPECT_EQ(s->Log().Texts().back(), ";");
}

TEST_P(BridgeOnDb, DeleteWithoutFrom)
{
    // Execute returns the number of rows affected, here the one row with N = 2.
    EXPECT_EQ(s->Execute("DELETE VORNU.T WHERE N = :n", {{"N", Value(Variant(2))}}), 1);
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T ORDER BY N"), (std::vector<std::string>{"1", "3"}));
}

TEST_P(BridgeOnDb, MinusAndRownum)
{
    // {1, 2, 3} minus {2} leaves 1 and 3. The ORDER BY belongs to the combined result, not to its
    // second SELECT.
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T MINUS SELECT N FROM VORNU_VEN.U ORDER BY 1"), (std::vector<std::string>{"1", "3"}));
    // Without an ORDER BY, which row comes first is not fixed, so only the number of rows is
    // checked here and in the next line.
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE ROWNUM = 1").size(), 1u);
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE N > 1 AND ROWNUM <= 1").size(), 1u);
    // The inner query must yield a single value. N >= 2 matches 2 and 3, and the limit leaves 2,
    // whose name is dois.
    EXPECT_EQ(Rows("SELECT NOME FROM VORNU.T WHERE N = (SELECT N FROM VORNU.T WHERE N >= 2 AND ROWNUM = 1 ORDER BY N)"),
              (std::vector<std::string>{"dois"}));
    // In the select list ROWNUM numbers the rows; it must not be turned into a limit there.
    EXPECT_EQ(Rows("SELECT ROWNUM FROM VORNU.T ORDER BY 1"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_P(BridgeOnDb, RowidNamesARowThatALaterStatementFindsAgain)
{
    auto st = s->Prepare("SELECT ROWID, NOME FROM VORNU.T ORDER BY ROWID");
    std::vector<std::string> rowids;
    while (st->Step()) {
        std::string name = st->ColumnName(0);
        // The name is compared in upper case, so the letter case an engine reports does not
        // matter. The cast to unsigned char is needed because toupper is undefined for negative
        // values.
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(name, "ROWID");
        rowids.push_back(Show(st->Column(0)));
    }
    // This has to be an ASSERT, as the lines below index into the vector.
    ASSERT_EQ(rowids.size(), 3u);
    EXPECT_NE(rowids[0], rowids[1]);
    // The rows in the order they were written, and each found again by its address.
    EXPECT_EQ(Rows("SELECT NOME FROM VORNU.T ORDER BY ROWID"), (std::vector<std::string>{"um", "dois", "tres"}));
    auto found = s->Prepare("SELECT T.NOME FROM VORNU.T T WHERE T.ROWID = :LINHA");
    // The row address travels as plain text, the way a caller would keep it between two
    // statements, and must still match the ROWID it came from.
    found->Bind("LINHA", Value(Variant(rowids[1])));
    ASSERT_TRUE(found->Step());
    EXPECT_EQ(Show(found->Column(0)), "dois");
    // A qualified ROWID under a name of its own, read from around the subquery.
    EXPECT_EQ(Rows("SELECT \"ROWID\" FROM (SELECT T.ROWID \"ROWID\", T.N FROM VORNU.T T) WHERE N = 3").size(), 1u);
    // Here the inner ROWID has no alias, yet it must leave the subquery as a column that X.ROWID
    // can name.
    EXPECT_EQ(Rows("SELECT NOME FROM (SELECT ROWID, NOME FROM VORNU.T) X WHERE X.ROWID IS NOT NULL").size(), 3u);
}

TEST_P(BridgeOnDb, ADateWhereATextIsWantedReadsInTheSessionsFormat)
{
    s->Execute("UPDATE VORNU.T SET DATA = TO_DATE('15/02/2024', 'DD/MM/YYYY') WHERE N = 1");
    s->Execute("UPDATE VORNU.T SET DATA = TO_DATE('01/03/2024 10:30', 'DD/MM/YYYY HH24:MI') WHERE N = 2");
    // The session's format is day, month and year, so the text has no time part. Row 3 keeps a
    // NULL date and matches none of the patterns below.
    EXPECT_EQ(Rows("SELECT UPPER(DATA) FROM VORNU.T WHERE N = 1"), (std::vector<std::string>{"15/02/2024"}));
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE LOWER(DATA) LIKE '%/03/%'"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE DATA LIKE '15/%'"), (std::vector<std::string>{"1"}));
    // Row 3 is missing as well: NULL NOT LIKE a pattern is NULL, not true.
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE DATA NOT LIKE '15/%' ORDER BY N"), (std::vector<std::string>{"2"}));
    // Texts keep the server's own functions.
    EXPECT_EQ(Rows("SELECT UPPER(NOME) FROM VORNU.T WHERE NOME LIKE 'd%'"), (std::vector<std::string>{"DOIS"}));
    EXPECT_EQ(Rows("SELECT LOWER('ABC') FROM DUAL"), (std::vector<std::string>{"abc"}));
}

TEST_P(BridgeOnDb, EmptyTextIsNullAndNullsSortAsOnTheServer)
{
    s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (4, '')");
    EXPECT_EQ(Eval(*s, "(SELECT COUNT(*) FROM VORNU.T WHERE NOME IS NULL)"), "1");
    // The empty text is NULL, and comparing with NULL is true for no row, not even for the one
    // just inserted.
    EXPECT_EQ(Eval(*s, "(SELECT COUNT(*) FROM VORNU.T WHERE NOME = '')"), "0");
    EXPECT_EQ(Eval(*s, "NVL('', 'vazio')"), "vazio");
    // NULL last going up, first going down, unless the statement says otherwise.
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T ORDER BY NOME"), (std::vector<std::string>{"2", "3", "1", "4"}));
    // Going down, the NULL of row 4 leads, followed by um, tres and dois.
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T ORDER BY NOME DESC, N"), (std::vector<std::string>{"4", "1", "3", "2"}));
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T ORDER BY NOME NULLS FIRST"), (std::vector<std::string>{"4", "2", "3", "1"}));
    // The subquery sorts first and the outer ROWNUM then cuts, so the result is the first two
    // names, dois and tres. Cutting before the sort would keep whichever two rows were read first.
    EXPECT_EQ(Rows("SELECT N FROM (SELECT N, NOME FROM VORNU.T ORDER BY NOME) WHERE ROWNUM <= 2"), (std::vector<std::string>{"2", "3"}));
    // The ORDER BY inside OVER needs the same NULL placement: the row without a name must be
    // number 4. With SQLite's own order it would be number 1.
    EXPECT_EQ(Rows("SELECT N FROM (SELECT N, ROW_NUMBER() OVER (ORDER BY NOME) R FROM VORNU.T) WHERE R = 4"),
              (std::vector<std::string>{"4"}));
}

TEST_P(BridgeOnDb, SequencesAdvanceAndUnknownOnesFail)
{
    // This sequence starts at 10; the one below is given no start and begins at 1.
    Sequences::Create(*s, "VORNU_VEN.SQ_RECEPCAO", 10);
    Sequences::Create(*s, "VORNU.SQ_OUTRA");
    EXPECT_EQ(Eval(*s, "SQ_RECEPCAO.NEXTVAL"), "10");
    // Getting 11 shows that the bare name above and the qualified one here reach the same
    // sequence.
    EXPECT_EQ(Eval(*s, "VORNU_VEN.SQ_RECEPCAO.NEXTVAL"), "11");
    // CURRVAL repeats the last value without advancing, and the name is found in lower case too.
    EXPECT_EQ(Eval(*s, "sq_recepcao.currval"), "11");
    EXPECT_EQ(Eval(*s, "VORNU.SQ_OUTRA.NEXTVAL"), "1");
    EXPECT_NE(ErrorOf([&] { Eval(*s, "SQ_NAO_EXISTE.NEXTVAL"); }).find("ORA-02289"), std::string::npos);
    Sequences::Create(*s, "VORNU.SQ_NOVA");
    // The sequence exists but has given no value yet, which is a different error from a sequence
    // that is not there.
    EXPECT_NE(ErrorOf([&] { Eval(*s, "SQ_NOVA.CURRVAL"); }).find("ORA-08002"), std::string::npos);
    // Inside a statement that writes, one value per row.
    s->Execute("INSERT INTO VORNU_VEN.U (N) SELECT SQ_RECEPCAO.NEXTVAL FROM VORNU.T");
    // T has three rows, so the INSERT drew 12, 13 and 14, continuing after 11. The 2 was there
    // from the start.
    EXPECT_EQ(Rows("SELECT N FROM VORNU_VEN.U ORDER BY N"), (std::vector<std::string>{"2", "12", "13", "14"}));
}

TEST_P(BridgeOnDb, SequencesByOracleStatements)
{
    // The first value is the START WITH number itself and the step applies from the second on:
    // 100, then 110. NOCACHE and NOCYCLE have to be accepted on both engines.
    s->Execute("CREATE SEQUENCE VORNU_PCP.SQ_LOTE START WITH 100 INCREMENT BY 10 NOCACHE NOCYCLE");
    EXPECT_EQ(Eval(*s, "VORNU_PCP.SQ_LOTE.NEXTVAL"), "100");
    EXPECT_EQ(Eval(*s, "SQ_LOTE.NEXTVAL"), "110");
    EXPECT_NE(ErrorOf([&] { s->Execute("CREATE SEQUENCE VORNU_PCP.SQ_LOTE"); }).find("ORA-00955"), std::string::npos);
    s->Execute("DROP SEQUENCE VORNU_PCP.SQ_LOTE");
    // After the drop the name must be unknown again, just like one that was never created.
    EXPECT_NE(ErrorOf([&] { Eval(*s, "SQ_LOTE.NEXTVAL"); }).find("ORA-02289"), std::string::npos);
    // Both numbers are negative, so the minus sign must be read as part of each clause; the values
    // go -1, -2.
    s->Execute("CREATE SEQUENCE VORNU.SQ_DESCE START WITH -1 INCREMENT BY -1");
    EXPECT_EQ(Eval(*s, "SQ_DESCE.NEXTVAL"), "-1");
    EXPECT_EQ(Eval(*s, "SQ_DESCE.NEXTVAL"), "-2");
}

TEST_P(BridgeOnDbEmbedded, SequencesMoveWithTheCallersTransaction)
{
    Sequences::Create(*s, "VORNU.SQ_T");
    s->StartTransaction();
    EXPECT_EQ(Eval(*s, "SQ_T.NEXTVAL"), "1");
    s->Rollback();
    // The rollback took back the first 1, so the same number is given again. Code that uses a
    // sequence value after a rollback cannot count on it being unique on this engine.
    EXPECT_EQ(Eval(*s, "SQ_T.NEXTVAL"), "1");
    // LastValue may hold nothing; -1 then makes the comparison fail rather than throw.
    EXPECT_EQ(Sequences::LastValue(*s, "VORNU.SQ_T").value_or(-1), 1);
}

TEST_P(BridgeOnDb, SysdateUserAndDual)
{
    // The quoted alias must keep its mixed case as the column name, while the bare SYSDATE beside
    // it is replaced.
    auto st = s->Prepare("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->ColumnName(0), "Data");
    // The value must arrive as a date and not as text that looks like one, since callers choose
    // their handling by type.
    EXPECT_EQ(st->Column(0).v.Type(), VarType::Date);
    EXPECT_EQ(Show(st->Column(0)), "D:05/03/2024 14:07:09");
    EXPECT_FALSE(st->Step());
    // The first user is the function and the quoted "USER" is only a name, so just the first may
    // turn into the user's value.
    auto u = s->Prepare("select user \"USER\" from dual");
    ASSERT_TRUE(u->Step());
    EXPECT_EQ(u->ColumnName(0), "USER");
    EXPECT_EQ(Show(u->Column(0)), "VORNU_TEST");
    EXPECT_EQ(Eval(*s, "trim(user)"), "VORNU_TEST");
    EXPECT_EQ(Eval(*s, "TO_CHAR(SYSDATE - 1, 'dd/mm/yyyy hh24:mi:ss')"), "04/03/2024 14:07:09");
    // Numbers added to a date count in days: 0.125 is three hours, which takes 14:07 to 17:07.
    EXPECT_EQ(Eval(*s, "TO_CHAR(SYSDATE + 0.125, 'hh24:mi')"), "17:07");
    EXPECT_EQ(Rows("SELECT DUMMY FROM DUAL"), (std::vector<std::string>{"X"}));
    // A count of 1 shows that the expression is evaluated over exactly one row.
    EXPECT_EQ(Eval(*s, "COUNT(*)"), "1");
}

TEST_P(BridgeOnDb, ServerDefaultsInTableDefinitions)
{
    // SQLite has no SYSDATE or USER of its own, so the defaults must be translated in the table
    // definition and still be worked out when a row is inserted without those columns.
    s->Execute("CREATE TABLE VORNU.LOGS (ID NUMBER, QUANDO DATE DEFAULT SYSDATE, QUEM VARCHAR2(30) DEFAULT USER)");
    s->Execute("INSERT INTO VORNU.LOGS (ID) VALUES (1)");
    EXPECT_EQ(Rows("SELECT QUANDO FROM VORNU.LOGS"), (std::vector<std::string>{"D:05/03/2024 14:07:09"}));
    EXPECT_EQ(Rows("SELECT QUEM FROM VORNU.LOGS"), (std::vector<std::string>{"VORNU_TEST"}));
}

TEST_P(BridgeOnDb, DateColumnsReadBackAsDates)
{
    s->Execute("UPDATE VORNU.T SET DATA = TO_DATE('01/02/2024', 'dd/mm/yyyy') WHERE N = 1");
    s->Execute("UPDATE VORNU.T SET DATA = SYSDATE WHERE N = 2");
    EXPECT_EQ(Rows("SELECT DATA FROM VORNU.T WHERE N < 3 ORDER BY N"),
              (std::vector<std::string>{"D:01/02/2024 00:00:00", "D:05/03/2024 14:07:09"}));
    // The date type has to survive a subquery and a star, where the outer text does not name the
    // column at all.
    EXPECT_EQ(Rows("SELECT * FROM (SELECT DATA FROM VORNU.T WHERE N = 1)"), (std::vector<std::string>{"D:01/02/2024 00:00:00"}));
    // Thirty days before 05/03/2024 is 04/02/2024, which leaves out row 1 with 01/02. The next
    // line goes back forty days, to 25/01/2024, and takes both. Row 3 has no date and is in
    // neither.
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE DATA >= TRUNC(SYSDATE) - 30"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Rows("SELECT N FROM VORNU.T WHERE DATA >= TRUNC(SYSDATE) - 40 ORDER BY N"), (std::vector<std::string>{"1", "2"}));
    auto st = s->Prepare("SELECT DATA FROM VORNU.T WHERE N = 1");
    // The declared type is known as soon as the statement is prepared, before any step.
    EXPECT_EQ(st->DeclaredType(0), "DATE");
}

TEST_P(BridgeOnDbEmbedded, RegisteredServerRoutinesInExpressions)
{
    // Routines are registered and looked up without regard to letter case; the next registration
    // is in mixed case on purpose. This one takes no arguments, so it can be called with or
    // without parentheses.
    s->Routines().Register("VORNU.PKG_VORNU.GET_EMPRESA", [](Session&, const std::vector<Value>&) { return Value(Variant(7)); });
    s->Routines().Register("vornu.pkg_vornu.get_NO_INSERT", [](Session&, const std::vector<Value>&) { return Value(); });
    s->Routines().Register("VORNU_FRO.DESCRICAO_EQUIPAMENTO", [](Session& session, const std::vector<Value>& args) {
        // A routine may run statements of its own on the same session.
        return session.QueryValue("SELECT NOME FROM VORNU.T WHERE N = :n", {{"n", args.at(0)}});
    });
    // TranslatedText gives the SQLite text without running it. A registered name, even without
    // parentheses, becomes a call to ORA_CALL with the name in upper case as its first argument,
    // and the alias after it is left alone.
    EXPECT_EQ(Squash(s->TranslatedText("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual")),
              "select ORA_CALL('VORNU.PKG_VORNU.GET_EMPRESA') EMPRESA from (SELECT 'X' AS DUMMY) DUAL");
    EXPECT_EQ(Eval(*s, "VORNU.PKG_VORNU.Get_Empresa"), "7");
    EXPECT_EQ(Eval(*s, "vornu.pkg_vornu.get_empresa()"), "7");
    // The routine returns an empty Value, which SQL sees as NULL, so NVL puts 0 in its place.
    EXPECT_EQ(Eval(*s, "NVL(vornu.pkg_vornu.get_NO_INSERT,0)"), "0");
    // The argument 2 reaches the routine, whose own query finds dois. This runs while the outer
    // statement is still being stepped, so the session must allow one statement inside another.
    EXPECT_EQ(Eval(*s, "SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(2),1,100)||' PLACA: '||'ABC1234'"), "dois PLACA: ABC1234");
    // A name that is not registered stays a column reference: the database says it does not know it.
    EXPECT_NE(ErrorOf([&] { Eval(*s, "VORNU.PKG_X.NADA"); }).find("no such column"), std::string::npos);
}

TEST_P(BridgeOnDbEmbedded, ServerErrorsReachTheCallerWithTheirText)
{
    // The routine fails with a server error number and a text of its own, which a block and an
    // expression must both carry to the caller.
    s->Routines().Register("VORNU.PKG_CONTABIL.LANCA", [](Session&, const std::vector<Value>&) -> Value {
        throw ServerError(20001, "CTB_ONLINE: lançamento inconsistente");
    });
    try {
        s->Execute("BEGIN VORNU.PKG_CONTABIL.LANCA; END;");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // From a block the message is exact: the number behind the ORA- prefix, then the text
        // unchanged, accents included. The code is the same number without its sign.
        EXPECT_EQ(std::string(e.what()), "ORA-20001: CTB_ONLINE: lançamento inconsistente");
        EXPECT_EQ(e.code(), 20001);
    }
    try {
        Eval(*s, "VORNU.PKG_CONTABIL.LANCA");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // From an expression only the routine's text is asked for, so the words around it may
        // differ.
        EXPECT_NE(std::string(e.what()).find("CTB_ONLINE"), std::string::npos);
    }
    EXPECT_NE(ErrorOf([&] { s->Execute("BEGIN VORNU.NAO_EXISTE(1); END;"); }).find("PLS-00201"), std::string::npos);
    // Two values for one column is an error in the engine's own words, so any message will do
    // except the one that means nothing was thrown.
    EXPECT_NE(ErrorOf([&] { s->Execute("INSERT INTO VORNU.T (N) VALUES (1, 2)"); }), "(no error)");
}

TEST_P(BridgeOnDb, AnUnknownRoutineOrAMalformedStatementIsTheServersError)
{
    EXPECT_NE(ErrorOf([&] { s->Execute("BEGIN VORNU.NAO_EXISTE(1); END;"); }).find("PLS-00201"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { s->Execute("INSERT INTO VORNU.T (N) VALUES (1, 2)"); }), "(no error)");
    // The count is still 1, so the failed INSERT stored nothing, and the session goes on answering
    // after two errors in a row.
    EXPECT_EQ(Eval(*s, "(SELECT COUNT(*) FROM VORNU.T WHERE N = 1)"), "1");
}

TEST_P(BridgeOnDb, SetRoleIsCheckedAgainstTheSetting)
{
    // Until a password is set for the role, any attempt is refused, with the same error as a wrong
    // password.
    EXPECT_NE(ErrorOf([&] { s->Execute("SET ROLE VORNU_USER IDENTIFIED BY ANYTHING"); }).find("ORA-01979"), std::string::npos);
    s->SetRolePassword("VORNU_USER", "S3GREDO");
    EXPECT_NE(ErrorOf([&] { s->Execute("SET ROLE VORNU_USER IDENTIFIED BY ERRADA"); }).find("ORA-01979"), std::string::npos);
    // A refused attempt must leave the role off. Once it is enabled below, its name is found in
    // lower case too.
    EXPECT_FALSE(s->RoleEnabled("VORNU_USER"));
    s->Execute("SET ROLE VORNU_USER IDENTIFIED BY S3GREDO");
    EXPECT_TRUE(s->RoleEnabled("vornu_user"));
}

TEST_P(BridgeOnDb, ParametersIgnoreCaseAndUnknownNames)
{
    auto st = s->Prepare("SELECT NOME FROM VORNU.T WHERE N = :Num OR N = :1 OR N * 10 = :num");
    // :Num and :num are one parameter, listed once at its first appearance. A numbered parameter
    // such as :1 goes by its digits as its name.
    EXPECT_EQ(st->ParamNames(), (std::vector<std::string>{"NUM", "1"}));
    st->Bind("nUm", Value(Variant(3)));
    st->Bind("1", Value(Variant(1)));
    // A name the statement does not have is ignored, so callers can bind a common set of values to
    // different statements.
    st->Bind("NAO_USADO", Value(Variant(9)));
    std::vector<std::string> names;
    while (st->Step()) names.push_back(Show(st->Column(0)));
    // With NUM = 3 and 1 = 1, row 3 matches the first condition and row 1 the second; N * 10 = 3
    // matches none.
    EXPECT_EQ(names, (std::vector<std::string>{"um", "tres"}));
    // Reused after a reset with new values.
    st->Reset();
    st->Bind("NUM", Value(Variant(2)));
    ASSERT_TRUE(st->Step());
    // Only NUM was bound again. Row um still comes first because :1 kept its value 1 across the
    // reset; had it been cleared, the first row would be dois.
    EXPECT_EQ(Show(st->Column(0)), "um");
}

TEST_P(BridgeOnDb, TextBindsConvertAsTheServerDoes)
{
    // Empty text is NULL.
    s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (:n, :nome)", {{"n", Value(Variant(4))}, {"nome", Value(Variant(""))}});
    EXPECT_EQ(Eval(*s, "(SELECT NVL(NOME, 'nulo') FROM VORNU.T WHERE N = 4)"), "nulo");
    // Text against number and date columns, with the session's formats.
    s->Execute("INSERT INTO VORNU.T (N, DATA) VALUES (:n, :d)", {{"n", Value(Variant("5,5"))}, {"d", Value(Variant("07/08/2024"))}});
    // The row is found by its date and gives back 5.5, so both texts were converted on the way in:
    // the comma as decimal mark and the date as day, month, year.
    EXPECT_EQ(Eval(*s, "(SELECT N FROM VORNU.T WHERE DATA = TO_DATE('07/08/2024', 'dd/mm/yyyy'))"), "5.5");
    // The text "2" is compared with a number column and must match the number 2.
    EXPECT_EQ(Show(s->QueryValue("SELECT NOME FROM VORNU.T WHERE N = :1", {{"1", Value(Variant("2"))}})), "dois");
    // The column is reached through the alias T1, so its type has to be looked up behind the alias
    // before the text can be read as a date.
    EXPECT_EQ(Show(s->QueryValue("SELECT N FROM VORNU.T T1 WHERE T1.DATA = :1", {{"1", Value(Variant("07/08/2024"))}})), "5.5");
    // Text against a text column stays text.
    s->Execute("UPDATE VORNU.T SET NOME = :v WHERE N = 1", {{"v", Value(Variant("007"))}});
    // The leading zeros show that the text was not turned into a number just because it could be.
    EXPECT_EQ(Eval(*s, "(SELECT NOME FROM VORNU.T WHERE N = 1)"), "007");
    EXPECT_NE(ErrorOf([&] { s->Execute("UPDATE VORNU.T SET N = :v WHERE N = 1", {{"v", Value(Variant("abc"))}}); }).find("ORA-01722"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { s->Execute("UPDATE VORNU.T SET DATA = :v WHERE N = 1", {{"v", Value(Variant("31/02/2024"))}}); }).find("ORA-01861"),
              std::string::npos);
}

// SQLite can read an unknown double-quoted name as a string. A misspelt column would then return
// its own name instead of failing.
TEST_P(BridgeOnDbEmbedded, OracleNamesAndSettings)
{
    // Double-quoted unknown names are errors, in SQLite's words.
    EXPECT_NE(ErrorOf([&] { Eval(*s, "\"NAO_EXISTE\""); }).find("no such column"), std::string::npos);
}

TEST_P(BridgeOnDb, LikeComparesLetterCase)
{
    // SQLite's LIKE ignores the case of ASCII letters unless told otherwise; Oracle's does not, so
    // 'D%' must miss dois.
    EXPECT_EQ(Rows("SELECT NOME FROM VORNU.T WHERE NOME LIKE 'D%'").size(), 0u);
    EXPECT_EQ(Rows("SELECT NOME FROM VORNU.T WHERE NOME LIKE 'd%'").size(), 1u);
}

TEST_P(BridgeOnDbEmbedded, TranslationsAreCachedAndMadeAgainWhenRoutinesChange)
{
    // The first attempt makes the text known to the session while the routine is still missing.
    // The same text must work after the registration, so a translation kept from before it cannot
    // be used again.
    EXPECT_NE(ErrorOf([&] { Eval(*s, "VORNU.PKG_TARDE.F"); }), "(no error)");
    s->Routines().Register("VORNU.PKG_TARDE.F", [](Session&, const std::vector<Value>&) { return Value(Variant("ok")); });
    EXPECT_EQ(Eval(*s, "VORNU.PKG_TARDE.F"), "ok");
}

} // namespace

namespace {

// Broken and odd texts either run or fail with the database's error; they never crash or escape as
// another kind of exception.
INSTANTIATE_TEST_SUITE_P(Engines, BridgeOnDb, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
// These tests run on SQLite alone, because they check its own error texts, its translated SQL and
// its handling of sequences and registered routines.
INSTANTIATE_TEST_SUITE_P(Embedded, BridgeOnDbEmbedded, ::testing::Values(test::Engine::Sqlite), test::EngineName);

TEST(BridgeRobustness, MalformedTextsFailAsDatabaseErrors)
{
    auto s = test::MemorySession();
    // With VORNU.X registered, the broken calls to it further down are handled as routine calls
    // and not as unknown names.
    s->Routines().Register("VORNU.X", [](Session&, const std::vector<Value>&) { return Value(); });
    const char* texts[] = {
        "", " ", ";", "--", "BEGIN", "BEGIN END", "BEGIN END;", "BEGIN FOR", "BEGIN FOR R IN (SELECT 1) LOOP",
        "BEGIN FOR R IN (SELECT 1 N) LOOP NULL; END LOOP; END;", "BEGIN NULL; END;", "BEGIN COMMIT; END;",
        "BEGIN VORNU.X( END;", "BEGIN VORNU.X(1) 2; END;", "BEGIN BEGIN END", "SELECT ||", "|| 'a'", "SELECT 1 /", "/ 2",
        "SELECT 1 / -", "SELECT - || 1", "SELECT 1 ||", "SELECT (1 || 2", "SELECT CASE END || 1", "SELECT END || 1",
        "SELECT 1 FROM DUAL WHERE ROWNUM", "SELECT 1 FROM DUAL WHERE ROWNUM = ", "SELECT 1 FROM DUAL WHERE ROWNUM <= 99999999999999999999999",
        "DELETE", "SET ROLE", "SET ROLE X IDENTIFIED BY", "SET ROLE X IDENTIFIED BY \"", "SELECT X.NEXTVAL", ".NEXTVAL",
        "SELECT CAST(", "SELECT CAST( AS NUMBER)", "ORDER BY", "SELECT 1 FROM DUAL ORDER BY", "SELECT 1 FROM DUAL ORDER BY (",
        "'unterminated", "\"unterminated", "/* unterminated", "SELECT :", "SELECT :a FROM", "INSERT INTO", "INSERT INTO T (",
        "INSERT INTO T (A) VALUES (", "SELECT 1 FROM DUAL MINUS", "SELECT \"\" FROM DUAL", "SELECT VORNU.X( FROM DUAL",
        "SELECT * FROM T WHERE A = :p AND :q <", "COMMIT WORK", "ROLLBACK", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL",
    };
    for (const char* text : texts) {
        try {
            auto st = s->Prepare(text);
            // Binding by the names the statement reports fits any text, even one without
            // parameters, and lets the complete ones really run.
            for (const auto& p : st->ParamNames()) st->Bind(p, Value(Variant(1)));
            while (st->Step()) {}
        } catch (const DatabaseError&) {
        } catch (const std::exception& e) {
            // A DatabaseError is an accepted outcome and has its own handler above. Anything else
            // is recorded with the text that caused it, and the loop goes on to the next one.
            ADD_FAILURE() << text << ": " << e.what();
        }
    }
    // Several texts begin a block, commit or roll back; none may leave a transaction open behind
    // it.
    EXPECT_FALSE(s->InTransaction());
}

} // namespace

namespace {

// Counts without overlap, as the search goes on after the end of each match. The part must not be
// empty, or the search would find the same place forever.
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

// Random texts from the bridge's vocabulary: translating never fails other than with the database's
// error, and every literal, quoted name and comment comes out as many times as it went in.
TEST(BridgeRobustness, RandomTextsKeepTheirLiterals)
{
    // The literals, the quoted name and the comments contain characters that mean something
    // outside them, such as a colon, a slash or two dashes. The line comment ends in a line break
    // so that the words after it still count.
    const std::vector<std::string> words = {
        "SELECT", "FROM", "DUAL", "||", "/", "*", "(", ")", "-", "ROWNUM", "=", "<=", "1", "2.5", "'lit:x -- y/z'",
        "\"Q:1\"", ":p", "SQ.NEXTVAL", "SYSDATE", "USER", "CASE", "END", "WHEN", "THEN", "ORDER", "BY", "DESC", ",",
        "AND", "WHERE", "CAST", "AS", "NUMBER", "MINUS", "/* c:1 */", "-- d:2\n", "DELETE", "BEGIN", ";", "FOR", "IN",
        "LOOP", "VORNU.X", "''", "T.A", "NULLS", "LIMIT"};
    BridgeContext ctx;
    ctx.isRoutine = [](const std::string& n) { return n == "VORNU.X"; };
    // The start value is fixed, so each run builds the same texts and a failure can be repeated.
    // The arithmetic wraps around, which is well defined for unsigned numbers.
    unsigned state = 12345;
    // The low 16 bits are dropped because in this kind of generator they repeat after short
    // cycles. What is left lies between 0 and 32767.
    auto next = [&] { state = state * 1103515245u + 12345u; return (state >> 16) & 0x7fff; };
    for (int round = 0; round < 3000; ++round) {
        std::string sql;
        const int len = 1 + static_cast<int>(next() % 14);
        for (int k = 0; k < len; ++k) sql += words[next() % words.size()] + " ";
        try {
            Translation tr = Translate(sql, ctx);
            // Only plain statements are compared. For the other kinds, the translated text is not
            // checked against the source.
            if (tr.kind != Translation::Kind::Plain) continue;
            // Equal counts catch a literal that was lost as well as one that was copied twice. The
            // empty string is not in this list, as the bridge may turn it into NULL.
            for (const char* kept : {"'lit:x -- y/z'", "\"Q:1\"", "/* c:1 */", "-- d:2\n"})
                EXPECT_EQ(CountOf(tr.sql, kept), CountOf(sql, kept)) << sql << "\n -> " << tr.sql;
        } catch (const DatabaseError&) {
        }
    }
}

} // namespace
