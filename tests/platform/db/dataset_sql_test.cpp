// SQL text of a query: the parameter parser, the line list, and how the query keeps its parameters when
// the text changes.
#include "platform/db/DataSetStrings.h"
#include "platform/db/Query.h"
#include "platform/db/QuerySqlParser.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vornu::db {
namespace {

// Checks the text side of a query, with no database attached. ParseSqlParams turns an SQL text
// into the text to send and a list of distinct parameter names. It is tested first against a table
// of exact results and then against random texts that must keep a few invariants. TStrings holds
// the lines and tells its owner about changes, and TQuery uses this to read its parameters again
// while values stay with the names that remain. TParams is also tested alone for types, nulls and
// positions.
struct ParseCase {
    const char* what;
    const char* sql;
    const char* sent;
    std::vector<std::string> names;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a case would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class ParseSqlParamsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSqlParamsTest, SentTextAndParameters)
{
    const ParseCase& c = GetParam();
    const ParsedSql p = ParseSqlParams(c.sql);
    EXPECT_EQ(p.text, c.sent) << c.what;
    // The comparison covers order and spelling too: names come in order of first appearance,
    // written as they were there.
    EXPECT_EQ(p.names, c.names) << c.what;
}

// Quotes hide a colon but comments do not, so :P in a comment is a parameter, and a disabled block
// has to write ::P to avoid one. The parser still has to recognise comments, or the apostrophe in
// "don't" would open a text and hide the :A after it. A doubled colon shrinks to one outside
// quotes and stays double inside them. A colon followed by no name character, as in := or before a
// blank, is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSqlParamsTest,
    ::testing::Values(
        ParseCase{"plain names", "SELECT * FROM T WHERE A = :A AND B = :b_2", "SELECT * FROM T WHERE A = :A AND B = :b_2", {"A", "b_2"}},
        ParseCase{"all-digit name", "SELECT X FROM T WHERE K = :1", "SELECT X FROM T WHERE K = :1", {"1"}},
        ParseCase{"one name used twice, case apart", "WHERE A = :Chave OR B = :CHAVE OR C = :chave",
                  "WHERE A = :Chave OR B = :CHAVE OR C = :chave", {"Chave"}},
        ParseCase{"order of first appearance", "VALUES (:B, :A, :B, :C)", "VALUES (:B, :A, :B, :C)", {"B", "A", "C"}},
        ParseCase{"doubled colon is a literal colon", "SELECT 'x' FROM T WHERE A = ::P", "SELECT 'x' FROM T WHERE A = :P", {}},
        ParseCase{"assignment is no parameter", "BEGIN X := :V; END;", "BEGIN X := :V; END;", {"V"}},
        ParseCase{"colon inside a text", "SELECT ':A', 'it''s :B' FROM DUAL WHERE C = :C", "SELECT ':A', 'it''s :B' FROM DUAL WHERE C = :C", {"C"}},
        ParseCase{"doubled colon inside a text stays", "SELECT 'a::b' FROM DUAL", "SELECT 'a::b' FROM DUAL", {}},
        ParseCase{"colon inside a quoted name", "SELECT 1 \"Hora:Min\" FROM DUAL", "SELECT 1 \"Hora:Min\" FROM DUAL", {}},
        ParseCase{"colon in a block comment is a parameter", "SELECT 1 /* A = :P */ FROM DUAL", "SELECT 1 /* A = :P */ FROM DUAL", {"P"}},
        ParseCase{"colon in a line comment is a parameter", "SELECT 1 -- :Q\nFROM DUAL", "SELECT 1 -- :Q\nFROM DUAL", {"Q"}},
        ParseCase{"a quote in a comment opens no text", "SELECT 1 -- don't\nFROM T WHERE A = :A", "SELECT 1 -- don't\nFROM T WHERE A = :A", {"A"}},
        ParseCase{"disabled optional block", "SELECT * FROM T WHERE 1 = 1 /*X(R) AND A = ::P X(R)*/",
                  "SELECT * FROM T WHERE 1 = 1 /*X(R) AND A = :P X(R)*/", {}},
        ParseCase{"enabled optional block", "SELECT * FROM T WHERE 1 = 1 /*X(I)*/ AND A = :P /*X(F)*/",
                  "SELECT * FROM T WHERE 1 = 1 /*X(I)*/ AND A = :P /*X(F)*/", {"P"}},
        ParseCase{"disabled block beside a live parameter",
                  "WHERE E = :E\n/*CRITERIO-IMPORTADO(R) AND ID = ::ID_IMPORTACAO_PRODUTO CRITERIO-IMPORTADO(R)*/\nAND S = :S",
                  "WHERE E = :E\n/*CRITERIO-IMPORTADO(R) AND ID = :ID_IMPORTACAO_PRODUTO CRITERIO-IMPORTADO(R)*/\nAND S = :S", {"E", "S"}},
        ParseCase{"lone colon and colon before blank", "SELECT a : b, :", "SELECT a : b, :", {}},
        ParseCase{"name ends at the first other character", "WHERE A=:A+1 AND B=:B)", "WHERE A=:A+1 AND B=:B)", {"A", "B"}},
        ParseCase{"unterminated text swallows the rest", "SELECT ':A FROM T WHERE B = :B", "SELECT ':A FROM T WHERE B = :B", {}},
        ParseCase{"empty text", "", "", {}}));

// Random texts over the characters that matter: the parser never loses or invents text, and every name it
// reports is a parameter name, once.
TEST(ParseSqlParamsRandomTest, RandomTextsKeepTheirInvariants)
{
    // The colon stands three times among 15 characters, so doubled colons and parameter names turn
    // up often.
    const std::string alphabet = ":::'\"-/*\n aZ_9=";
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // This linear congruential generator relies on unsigned wrap-around. The shift then drops
        // the low bits, which repeat with short periods in such a generator.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string sql;
        // Lengths run from 0 to 39, so the empty text is covered too.
        const std::size_t len = next() % 40;
        for (std::size_t i = 0; i < len; ++i) sql += alphabet[next() % alphabet.size()];
        const ParsedSql p = ParseSqlParams(sql);
        ASSERT_LE(p.text.size(), sql.size()) << sql;
        // Only doubled colons shrink the text, one character each.
        std::size_t si = 0;
        // This walk checks that the sent text is a subsequence of the source. For "a::b" sent as
        // "a:b", si stops at 0 and 1, skips the second colon and finds b at 3. If si runs off the
        // end, the parser has added or reordered something.
        for (std::size_t ti = 0; ti < p.text.size(); ++ti, ++si) {
            while (si < sql.size() && sql[si] != p.text[ti]) ++si;
            ASSERT_LT(si, sql.size()) << "text invented: " << sql;
        }
        const auto colons = [](const std::string& t) { return std::count(t.begin(), t.end(), ':'); };
        // The characters lost must equal the colons lost: "a::b" to "a:b" gives 4 - 3 = 1 and 2 -
        // 1 = 1. Dropping any other character would break the equality.
        EXPECT_EQ(sql.size() - p.text.size(), static_cast<std::size_t>(colons(sql) - colons(p.text))) << sql;
        for (std::size_t i = 0; i < p.names.size(); ++i) {
            ASSERT_FALSE(p.names[i].empty()) << sql;
            // The cast matters because std::isalnum has undefined behaviour for negative char
            // values.
            for (char c : p.names[i])
                ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << sql;
            // Names that differ only in case count as duplicates, so both are compared in upper
            // case.
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(UpperName(p.names[i]), UpperName(p.names[j])) << sql;
        }
    }
}

TEST(SqlTextTest, BlankAndKeyword)
{
    EXPECT_TRUE(IsBlankSql(""));
    EXPECT_TRUE(IsBlankSql("  \n\t"));
    EXPECT_TRUE(IsBlankSql("/* nada */ -- nada\n  /* x */"));
    EXPECT_FALSE(IsBlankSql("/* c */ SELECT 1 FROM DUAL"));
    // The keyword is looked for after leading blanks and comments and comes back in upper case. A
    // text with nothing else gives an empty keyword.
    EXPECT_EQ(FirstKeyword(" /* c */\n update T set A = 1"), "UPDATE");
    EXPECT_EQ(FirstKeyword("-- x\nBEGIN P; END;"), "BEGIN");
    EXPECT_EQ(FirstKeyword("/* only */"), "");
}

TEST(StringsTest, LineOperationsAndText)
{
    TStrings s;
    s.Add("SELECT *");
    s.Add("FROM T");
    s.Insert(1, "/* Clausula WHERE */");
    // Add does not split its argument: this stays one entry, so the count is 4 although Text shows
    // five lines.
    s.Add("line with\nbreak");
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s[1], "/* Clausula WHERE */");
    EXPECT_EQ(s.IndexOf("from t"), 2);
    EXPECT_EQ(s.IndexOf("nothing"), -1);
    EXPECT_EQ(s.Text(), "SELECT *\n/* Clausula WHERE */\nFROM T\nline with\nbreak\n");
    s.Delete(0);
    // After the delete, the WHERE comment has moved up to index 0, and that is the line replaced
    // here.
    s.Put(0, "X");
    EXPECT_EQ(s.Text(), "X\nFROM T\nline with\nbreak\n");
    // Three lines remain, so valid indexes end at 2.
    EXPECT_THROW(s.Delete(3), DataSetError);
    EXPECT_THROW(s.Insert(5, "y"), DataSetError);

    // A CR LF pair, a lone CR and a lone LF each end one line. The empty line before d is kept,
    // while the final break adds no further line.
    s.SetText("a\r\nb\rc\n\nd\n");
    EXPECT_EQ(s.Lines(), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Text(), "");
}

TEST(StringsTest, NameValueLines)
{
    TStrings p;
    p.SetText("SERVER NAME=X\nLANGUAGE=3\nDEFAULT COMPANY=1");
    EXPECT_EQ(p.Values("language"), "3");
    EXPECT_EQ(p.Values("Server Name"), "X");
    EXPECT_EQ(p.Values("absent"), "");
    EXPECT_EQ(p.Names(2), "DEFAULT COMPANY");
    p.SetValues("LANGUAGE", "2");
    EXPECT_EQ(p[1], "LANGUAGE=2");
    p.SetValues("NEW", "v");
    EXPECT_EQ(p[3], "NEW=v");
    // Setting an empty value removes the line: three lines plus NEW minus SERVER NAME leaves
    // three.
    p.SetValues("SERVER NAME", "");
    EXPECT_EQ(p.Count(), 3);
}

TEST(StringsTest, OwnerHearsEveryChangeOnceInABatch)
{
    TStrings s;
    int changing = 0, changed = 0;
    s.OnChanging = [&] { ++changing; };
    s.OnChange = [&] { ++changed; };
    s.Add("a");
    s.Put(0, "b");
    s.Delete(0);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(changing, 3);
    // Inside the batch the two adds stay silent, and both counters rise by just one, from 3 to 4.
    s.BeginUpdate();
    s.Add("1");
    s.Add("2");
    EXPECT_EQ(changed, 3);
    s.EndUpdate();
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(changing, 4);
    s.Clear();
    s.Clear();   // nothing to clear: no change
    EXPECT_EQ(changed, 5);
}

// The query reads its parameters at every change, without touching the database.
TEST(QueryParamsTest, ChangingTheTextKeepsValuesOfRemainingNames)
{
    TQuery q("Q", "no such database");
    q.SQL.Add("SELECT * FROM T WHERE A = :A");
    q.SQL.Add("AND B = :B");
    ASSERT_EQ(q.ParamCount(), 2);
    TParam& a = q.ParamByName("a");
    a.SetAsInteger(7);
    q.ParamByName("B").SetAsString("x");
    // The query joins its lines without a final newline, unlike TStrings::Text, which ends the
    // last line too.
    EXPECT_EQ(q.Text(), "SELECT * FROM T WHERE A = :A\nAND B = :B");

    // :a on the new line is the A of the first line, so the list becomes A, C and B is dropped
    // together with its value.
    q.SQL.Put(1, "AND C = :C AND A2 = :a");
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params()[0].Name(), "A");
    EXPECT_EQ(q.Params()[1].Name(), "C");
    EXPECT_EQ(&q.ParamByName("A"), &a) << "a kept parameter is the same object";
    EXPECT_EQ(a.AsInteger(), 7);
    EXPECT_FALSE(q.ParamByName("C").Bound());
    EXPECT_THROW(q.ParamByName("B"), DataSetError);

    // Clearing the text drops every parameter: a value is not carried across an empty text.
    q.SQL.Clear();
    EXPECT_EQ(q.ParamCount(), 0);
    q.SQL.Add("SELECT :A FROM DUAL");
    // The name is the same as before, but the 7 set earlier is gone.
    EXPECT_FALSE(q.ParamByName("A").Bound());

    // A whole-text assignment keeps what remains.
    q.ParamByName("A").SetAsFloat(2.5);
    // SetText replaces the whole text as one change, so A is not missing in between and keeps 2.5,
    // even though it is now spelled :a.
    q.SQL.SetText("SELECT :a, :Z FROM DUAL");
    EXPECT_DOUBLE_EQ(q.ParamByName("A").AsFloat(), 2.5);
}

TEST(QueryParamsTest, TypedValuesNullsAndPositions)
{
    TParams ps;
    // The parameters start without a type; the setters below decide it.
    ps.CreateParam(FieldType::Unknown, "T");
    ps.CreateParam(FieldType::Unknown, "N");
    ps.CreateParam(FieldType::Unknown, "D");
    ps.ParamByName("t").SetAsString("abc");
    ps.ParamByName("n").SetValue(Variant(3.25));
    ps.ParamByName("d").SetAsDateTime(DateTime(45000.5));
    EXPECT_EQ(ps[0].DataType(), FieldType::String);
    EXPECT_EQ(ps[1].DataType(), FieldType::Float);
    EXPECT_EQ(ps[2].DataType(), FieldType::DateTime);

    // Clear takes the value but keeps the type, so the parameter can still be bound, as a null of
    // type Float.
    ps[1].Clear();
    EXPECT_TRUE(ps[1].IsNull());
    EXPECT_TRUE(ps[1].Bound()) << "a typed null is a value";
    EXPECT_EQ(ps[1].DataType(), FieldType::Float);
    EXPECT_TRUE(ps[1].ToBindValue().v.IsNull());
    EXPECT_EQ(ps[1].AsInteger(), 0);

    ps[0].SetValue(Variant());
    EXPECT_FALSE(ps[0].Bound()) << "Empty takes the value away";

    // The values go in list order to T, N and D. The last one is Null, not Empty, so D counts as
    // bound and keeps its DateTime type.
    ps.SetValuesByPosition({Variant("z"), Variant(1), Variant::Null()});
    EXPECT_EQ(ps[0].AsString(), "z");
    EXPECT_EQ(ps[1].AsInteger(), 1);
    EXPECT_TRUE(ps[2].Bound());
    EXPECT_TRUE(ps[2].IsNull());
    EXPECT_EQ(ps[2].DataType(), FieldType::DateTime);

    TParam blob("B");
    blob.SetAsBlob(std::string("\0\1\2", 3));
    const Value bv = blob.ToBindValue();
    EXPECT_TRUE(bv.isBlob);
    EXPECT_EQ(bv.blob.size(), 3u);

    // This check has to stand beside the try block below, which would pass silently if nothing
    // were thrown.
    EXPECT_THROW(ps.ParamByName("missing"), DataSetError);
    try {
        ps.ParamByName("missing");
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'missing' not found");
    }
}

} // namespace
} // namespace vornu::db
