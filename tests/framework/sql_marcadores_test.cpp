// The marker lines: which line holds a marker, and the title-click rewrite in its two variants.
#include "framework/MarcadoresSql.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

using ::testing::ElementsAre;

// Held as std::string so that the tables below can join the markers to other text with +.
const std::string W(MarcadorWhere);
const std::string O(MarcadorOrderBy);

struct MarkerCase {
    const char* name;
    LinhasSql lines;
    // Index of the line counted from 0, so a marker in the first line gives 0 and must not be
    // taken for none.
    int last;    // -1: none
    int rule;    // the dialogs' reading: 0 stands for none
};

TEST(MarcadoresSql, TheLastLineHoldingTheMarkerOutsideQuotedTextCounts)
{
    const std::vector<MarkerCase> cases{
        {"no marker", {"SELECT * FROM T"}, -1, 0},
        {"marker on its own line", {"SELECT * FROM T", W, "WHERE 1 = 1"}, 1, 1},
        {"marker anywhere in a line", {"SELECT * FROM T", "  " + W + " -- filtro"}, 1, 1},
        {"the last of two", {"SELECT * FROM T", W, "WHERE A = 1", W, "WHERE B = 2"}, 3, 3},
        {"only in line 0 counts as none for the rules", {"SELECT * FROM T " + W}, 0, 0},
        {"inside a literal is data", {"SELECT * FROM T", W, "WHERE  \"NOME\" = '" + W + "'"}, 1, 1},
        {"inside a quoted name is data", {"SELECT \"" + W + "\" FROM T"}, -1, 0},
        {"a literal that spans lines hides the marker", {"SELECT 'a", W, "' FROM T"}, -1, 0},
        {"a doubled quote stays inside the literal", {"SELECT 'it''s " + W + "' FROM T"}, -1, 0},
        {"a quote inside a comment opens nothing", {"SELECT * FROM T /* don't */", W}, 1, 1},
        {"a quote after a line comment opens nothing", {"SELECT * FROM T -- it's", W}, 1, 1},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UltimaLinhaComMarcador(c.lines, MarcadorWhere), c.last);
        EXPECT_EQ(LinhaMarcador(c.lines, MarcadorWhere), c.rule);
    }
}

TEST(MarcadoresSql, QuotingDoublesTheQuoteOfItsKind)
{
    // Only the enclosing kind of quote is doubled, so a double quote inside a text literal stays
    // single.
    EXPECT_EQ(NomeEntreAspas("CODIGO"), "\"CODIGO\"");
    EXPECT_EQ(NomeEntreAspas("A\"B"), "\"A\"\"B\"");
    EXPECT_EQ(TextoEntreAspas("O'BRIEN"), "'O''BRIEN'");
    EXPECT_EQ(TextoEntreAspas("a\"b"), "'a\"b'");
}

struct ClickCase {
    const char* name;
    LinhasSql before;
    VarianteCliqueTitulo variant;
    // Empty writes the sort without ASC or DESC.
    std::string direction;
    LinhasSql after;
};

TEST(MarcadoresSql, TitleClickCutsTheSortPartAndSortsByTheQuotedField)
{
    const std::string sel = "SELECT * FROM T";
    // The sort part is cut from its marker line to the end, then the marker and the new sort are
    // appended. The variants differ when there was nothing to cut: Editor then appends a WHERE
    // marker without looking for one, Browse only if none is there. From the lines sel, W, "WHERE
    // A = 1", Editor ends with two WHERE markers and Browse with one.
    const std::vector<ClickCase> cases{
        {"editor, no markers", {sel}, VarianteCliqueTitulo::Editor, "", {sel, W, O, "ORDER BY \"NOME\""}},
        {"editor, old sort replaced", {sel, W, "WHERE A = 1", O, "ORDER BY \"ID\""}, VarianteCliqueTitulo::Editor, "",
         {sel, W, "WHERE A = 1", O, "ORDER BY \"NOME\""}},
        {"editor adds the WHERE marker again when no sort part was cut", {sel, W, "WHERE A = 1"},
         VarianteCliqueTitulo::Editor, "", {sel, W, "WHERE A = 1", W, O, "ORDER BY \"NOME\""}},
        {"browse keeps the one WHERE marker", {sel, W, "WHERE A = 1"}, VarianteCliqueTitulo::Browse, "",
         {sel, W, "WHERE A = 1", O, "ORDER BY \"NOME\""}},
        {"browse adds it when there is none", {sel}, VarianteCliqueTitulo::Browse, "", {sel, W, O, "ORDER BY \"NOME\""}},
        {"grid view ascending", {sel, W, O, "ORDER BY \"ID\" DESC"}, VarianteCliqueTitulo::Browse, "ASC",
         {sel, W, O, "ORDER BY \"NOME\" ASC"}},
        {"grid view descending", {sel}, VarianteCliqueTitulo::Browse, "DESC", {sel, W, O, "ORDER BY \"NOME\" DESC"}},
        {"a marker spelled by a filter value is no cut", {sel, W, "WHERE  \"NOME\" = '" + O + "'"},
         VarianteCliqueTitulo::Browse, "", {sel, W, "WHERE  \"NOME\" = '" + O + "'", O, "ORDER BY \"NOME\""}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rewrite works in place, so it gets a copy and the table row stays as it was.
        LinhasSql lines = c.before;
        CliqueTituloSql(lines, "NOME", c.variant, c.direction);
        EXPECT_EQ(lines, c.after);
    }
}

TEST(MarcadoresSql, TitleClickQuotesAFieldNameWithAQuote)
{
    // The field is passed raw as A"B and quoted by the rewrite. The doubled quote in the SELECT
    // line leaves no quote open, so it does not disturb the search for markers.
    LinhasSql lines{"SELECT 1 \"A\"\"B\" FROM DUAL"};
    CliqueTituloSql(lines, "A\"B", VarianteCliqueTitulo::Editor);
    EXPECT_THAT(lines, ElementsAre("SELECT 1 \"A\"\"B\" FROM DUAL", W, O, "ORDER BY \"A\"\"B\""));
}

} // namespace
} // namespace vornu::framework
