// Date columns in the lookup's search: a date inside Upper/Lower/LIKE reads as its text in the session's
// format, a quoted date compares as a date, and a value that is no date fails like any bad search.
#include "PesquisaFixture.h"

namespace vornu::framework {
namespace {

using namespace vornu::ui;
using ::testing::IsEmpty;

class PesquisaDataTest : public test::PesquisaFixture {};

TEST_P(PesquisaDataTest, DateSearchesInEachCaseMode)
{
    struct Case {
        const char* name;
        int radio;   // 0 upper, 1 lower, 2 as typed
        const char* op;
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"upper, containing the month", 0, "Contendo", "/02/", {1, 2}},
        {"lower, starting with the day", 1, "Iniciado", "15/", {2}},
        {"as typed, ending with the year", 2, "Finalizado", "2023", {5}},
        {"as typed, equal", 2, "=", "01/03/2024", {3}},
        {"as typed, after", 2, ">", "31/01/2024", {1, 2, 3}},
        {"upper, text order", 0, "<=", "01/02/2024", {1}},
    };
    auto* p = NewForm<TF_PesquisaGlobal5>(nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(Encontrados(*p, Sql + " ORDER BY CODIGO", "Data", c.radio, c.op, c.text), c.codes) << c.name;
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(PesquisaDataTest, AValueThatIsNoDateFailsLikeAnyBadSearch)
{
    auto* p = NewForm<TF_PesquisaGlobal5>(nullptr);
    bool open = false;
    user.OnModal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        Busca(d, "Data", "=", "ontem", d.RadioIdentico);
        open = d.ModalResult() == mrNone;
        d.B_Cancela->Click();
    });
    EXPECT_TRUE(p->Open(Sql, 3, 4, 1, pgWordSearch).IsNull());
    EXPECT_TRUE(open);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaDataTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
