// The oldest lookup: the WordSearch parameter by mode, the panel by WordSearch, the kept row for
// GetResults, and its title sort with the restore after a failure.
#include "PesquisaFixture.h"

#include "framework/PesquisaGlobal.h"
#include "platform/core/Exceptions.h"

namespace vornu::framework {
namespace {

using namespace vornu::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the TF_PesquisaGlobal lookup from search to kept row, once for each engine that
// test::BothEngines gives. A test sets the dialog's fields and registers a handler under the
// form's name, then calls Open, which runs the handler while the dialog is shown. The handler
// searches, sorts and closes the dialog. It stores what it saw in locals captured by reference, so
// the checks on them come after Open returns.
class PesquisaAntigaTest : public test::PesquisaFixture {
protected:
    TF_PesquisaGlobal* Dialog()
    {
        auto* p = NewForm<TF_PesquisaGlobal>(nullptr);
        p->Query->SQL.SetText("SELECT NOME, CODIGO, NASCIMENTO FROM VORNU.PESQUISA_TESTE\n"
                              "WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
        return p;
    }
    // Column 1 counts from zero here and is CODIGO, while ResultField and GetResults count from
    // one, so the same column is 2 there.
    static std::vector<int> Codes(db::TQuery& q)
    {
        std::vector<int> c;
        for (int i = 0; i < q.RecordCount(); ++i) c.push_back(q.ValueAt(i, 1).ToInt());
        return c;
    }
};

TEST_P(PesquisaAntigaTest, ModesFillTheParameterAndOKKeepsTheWholeRow)
{
    auto* p = Dialog();
    p->ResultField = 2;
    p->WordSearch = true;
    struct Step {
        int mode;   // RadioButton1..3
        const char* text;
        std::vector<int> codes;
    } steps[] = {
        {1, " ção ", {1, 2}},
        {2, "jo", {5}},
        {3, "DELETE", {4}},
    };
    std::vector<std::vector<int>> got;
    std::string firstParam;
    user.OnModal("F_PesquisaGlobal", [&](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal&>(f);
        EXPECT_EQ(d.Word_Search->Text(), "");   // emptied at each show
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_EQ(Codes(*d.Query), (std::vector<int>{1, 2, 3, 4, 5}));
        // The modes run one after another in the same shown dialog, so each search has to replace
        // the rows of the one before. The last step leaves code 4 as the only row, and B_OK then
        // takes that one.
        for (const Step& s : steps) {
            TRadioButton* modes[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
            modes[s.mode - 1]->SetChecked(true);
            d.Word_Search->SetText(QString::fromUtf8(s.text));
            d.Pesquisar1->Click();
            // Kept from the first step only, because later searches overwrite the parameter. The
            // blanks around "ção" are dropped, the text goes to upper case and gets a % on both
            // sides, which gives "%ÇÃO%".
            if (firstParam.empty()) firstParam = d.Query->ParamByName("WordSearch").AsString();
            got.push_back(Codes(*d.Query));
        }
        d.B_OK->Click();
    });
    EXPECT_EQ(p->Open().ToInt(), 4);
    EXPECT_EQ(firstParam, "%ÇÃO%");
    // Guards the loop below: with fewer results it would compare less and still pass, with more it
    // would read past steps.
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], steps[i].codes);
    EXPECT_EQ(p->GetResults(1).ToString(), "MARIA; DELETE");
    EXPECT_TRUE(p->GetResults(3).IsNull());   // no date on that row
    EXPECT_TRUE(p->GetResults(4).IsNull());   // out of range

    // Without the panel; cancel gives null and forgets the row.
    p->WordSearch = false;
    user.OnModal("F_PesquisaGlobal", [](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal&>(f);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->Enabled());
        d.Cancela1->Click();
    });
    EXPECT_TRUE(p->Open().IsNull());
    EXPECT_TRUE(p->GetResults(1).IsNull());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(PesquisaAntigaTest, TitleSortTurnsTheDirectionAndRestoresTheTextAfterAFailure)
{
    auto* p = Dialog();
    p->WordSearch = true;
    std::vector<std::vector<int>> orders;
    std::string failedText;
    user.OnModal("F_PesquisaGlobal", [&](TForm& f) {
        auto& d = static_cast<TF_PesquisaGlobal&>(f);
        d.Word_Search->SetText("A");
        d.B_Localiza->Click();
        // A column that carries nothing but its field name is enough for the sort handler, so the
        // grid's own columns are not needed.
        TColumn codigo;
        codigo.FieldName = "CODIGO";
        d.DBGridTitleSort(*d.DBGrid1, codigo);
        orders.push_back(Codes(*d.Query));
        d.DBGridTitleSort(*d.DBGrid1, codigo);
        orders.push_back(Codes(*d.Query));
        EXPECT_EQ(d.Query->ParamByName("WordSearch").AsString(), "%A%");   // the parameters are put back

        // Taken after two good sorts, so the text that must come back is the one of the descending
        // sort, not the one Dialog() set.
        const std::string before = d.Query->SQL.Text();
        TColumn nada;
        nada.FieldName = "NAO_EXISTE";
        EXPECT_THROW(d.DBGridTitleSort(*d.DBGrid1, nada), SilentAbort);   // the box, then a silent end
        // On a mismatch the actual statement is stored instead of "restored", so the failed check
        // after Open prints it.
        failedText = d.Query->SQL.Text() == before ? "restored" : d.Query->SQL.Text();
        EXPECT_TRUE(d.Query->Active());
        d.B_Cancela->Click();
    });
    p->Open();
    EXPECT_THAT(orders, ElementsAre(ElementsAre(1, 2, 4), ElementsAre(4, 2, 1)));
    EXPECT_EQ(failedText, "restored");
    EXPECT_THAT(Boxes(), ElementsAre("Erro no filtro!"));
    EXPECT_THAT(errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaAntigaTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
