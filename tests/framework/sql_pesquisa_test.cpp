// The lookup's query text: the wrapping, the search line by case choice and operator, a second search
// replacing the first, hostile texts kept inside one literal, the sort, and the older lookup's title sort.
#include "framework/PesquisaSql.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

using ::testing::ElementsAre;

const std::string W(MarcadorWhere);
const std::string O(MarcadorOrderBy);

TEST(PesquisaSql, WrapsTheStatementWithBothMarkersAndTheOptionalSort)
{
    EXPECT_THAT(EmbrulhaPesquisa("SELECT NOME \"Nome\" FROM X", ""),
                ElementsAre("SELECT * FROM (", "SELECT NOME \"Nome\" FROM X", ")", W, O));
    EXPECT_THAT(EmbrulhaPesquisa("SELECT 1 FROM DUAL", "  Nome \"x\" "),
                ElementsAre("SELECT * FROM (", "SELECT 1 FROM DUAL", ")", W, O, "ORDER BY \"Nome \"\"x\"\"\""));
}

TEST(PesquisaSql, SearchLineByCaseChoiceAndOperator)
{
    struct Case {
        CasoPesquisa caso;
        const char* op;
        const char* texto;
        const char* linha;
    } cases[] = {
        {CasoPesquisa::Maiuscula, "Contendo", "ção ", "WHERE Upper(\"Nome\") LIKE '%ÇÃO%' "},
        {CasoPesquisa::Minuscula, "Iniciado", " AÇÃO", "WHERE Lower(\"Nome\") LIKE 'ação%' "},
        {CasoPesquisa::Identico, "Finalizado", "Ção", "WHERE \"Nome\" LIKE '%Ção' "},
        {CasoPesquisa::Identico, "<>", "10", "WHERE \"Nome\" <> '10' "},
        {CasoPesquisa::Identico, ">=", "10", "WHERE \"Nome\" >= '10' "},
        {CasoPesquisa::Maiuscula, "Contendo", "o'b", "WHERE Upper(\"Nome\") LIKE '%O''B%' "},
        // Hostile texts stay data: one literal, every quote doubled.
        {CasoPesquisa::Identico, "=", "%' OR 1=1 --", "WHERE \"Nome\" = '%'' OR 1=1 --' "},
        {CasoPesquisa::Identico, "Contendo", "'); DELETE FROM T; --", "WHERE \"Nome\" LIKE '%''); DELETE FROM T; --%' "},
        // An operator that is none of the list compares with "=".
        {CasoPesquisa::Identico, "; DROP", "1", "WHERE \"Nome\" = '1' "},
    };
    for (const Case& c : cases) EXPECT_EQ(LinhaBusca("Nome", c.texto, c.caso, c.op), c.linha) << c.texto;
    EXPECT_EQ(LinhaBusca("A\"B", "x", CasoPesquisa::Identico, "="), "WHERE \"A\"\"B\" = 'x' ");
}

TEST(PesquisaSql, ASecondSearchReplacesTheFirstAndKeepsTheSort)
{
    LinhasSql l = EmbrulhaPesquisa("SELECT 1 FROM DUAL", "Nome");
    AplicaBusca(l, "WHERE A");
    EXPECT_THAT(l, ElementsAre("SELECT * FROM (", "SELECT 1 FROM DUAL", ")", W, "WHERE A", O, "ORDER BY \"Nome\""));
    AplicaBusca(l, "WHERE B");
    EXPECT_THAT(l, ElementsAre("SELECT * FROM (", "SELECT 1 FROM DUAL", ")", W, "WHERE B", O, "ORDER BY \"Nome\""));
    OrdenaPesquisa(l, "Código");
    OrdenaPesquisa(l, "Código");
    EXPECT_THAT(l, ElementsAre("SELECT * FROM (", "SELECT 1 FROM DUAL", ")", W, "WHERE B", O, "ORDER BY \"Código\""));
    // A search text that spells a marker is data, not a place to cut at.
    AplicaBusca(l, LinhaBusca("Nome", W + " " + O, CasoPesquisa::Identico, "="));
    AplicaBusca(l, "WHERE C");
    EXPECT_THAT(l, ElementsAre("SELECT * FROM (", "SELECT 1 FROM DUAL", ")", W, "WHERE C", O, "ORDER BY \"Código\""));
}

TEST(PesquisaSql, OlderTitleSortSplitsAtTheFirstWhereAndOrderBy)
{
    const std::string base = "SELECT NOME, CODIGO FROM T\nWHERE NOME LIKE :WordSearch \n";
    const std::string asc = TextoOrdenadoPorTitulo(base, "NOME");
    EXPECT_EQ(asc, "SELECT NOME, CODIGO FROM T\n where NOME LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */");
    const std::string desc = TextoOrdenadoPorTitulo(asc, "NOME");
    // The blank in front of "where" stays with the part before it, as the older class wrote it.
    EXPECT_EQ(desc, "SELECT NOME, CODIGO FROM T\n  where NOME LIKE :WordSearch order by \"NOME\" DESC /* ORDER DESC */");
    EXPECT_EQ(TextoOrdenadoPorTitulo(desc, "NOME"),
              "SELECT NOME, CODIGO FROM T\n   where NOME LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */");
    EXPECT_EQ(TextoOrdenadoPorTitulo("SELECT A FROM T ORDER BY B\n", "A"),
              "SELECT A FROM T  order by \"A\" ASC /* ORDER ASC */");
    // An order part that is the quoted name alone is dropped, as the older class did.
    EXPECT_EQ(TextoOrdenadoPorTitulo("SELECT A FROM T order by \"A\"", "A"), "SELECT A FROM T ");
}

} // namespace
} // namespace vornu::framework
