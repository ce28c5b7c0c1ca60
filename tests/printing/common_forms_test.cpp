// The issuing forms as the host builds them: class names, initial texts, the numeric edit's name rule,
// the order grid's selection, and finding controls by name.
#include "printing/common/IssuingForms.h"

#include "dbutil/DbHelpersFixture.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <set>

using namespace vornu;
using namespace vornu::printing;

namespace {

TEST(IssuingForms, EachFormNamesItsClass) {
    TF_CertificadoInspecao regular;
    TF_CertificadoInspecaoAvulsa avulsa;
    EXPECT_STREQ(regular.ClassName(), "TF_CertificadoInspecao");
    EXPECT_STREQ(avulsa.ClassName(), "TF_CertificadoInspecaoAvulsa");
    // The export wiring reads the host's variable as the common base: it must sit at the form's address.
    EXPECT_EQ(static_cast<void*>(static_cast<TFormularioEmissao*>(&regular)), static_cast<void*>(&regular));
    // Casting to a base moves the pointer when that base does not sit at offset 0. Another base
    // placed before TFormularioEmissao would therefore make the two addresses differ.
    EXPECT_EQ(static_cast<void*>(static_cast<TFormularioEmissao*>(&avulsa)), static_cast<void*>(&avulsa));
}

TEST(IssuingForms, RegularFormStartsAsTheHostDesignedIt) {
    TF_CertificadoInspecao f;
    EXPECT_EQ(f.edGrau1.Text, "0");
    EXPECT_EQ(f.edGrau2.Text, "GRAUS");
    // ItemIndex counts from 0, so the form opens on the second entry below, Certificado Sanitário.
    EXPECT_EQ(f.AdrockRadioGroup1.ItemIndex, 1);
    EXPECT_EQ(f.AdrockRadioGroup1.Items,
              (std::vector<std::string>{"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"}));
    EXPECT_TRUE(f.CheckBox1.Checked);
    EXPECT_EQ(f.CheckBox1.Caption, "Imprime Data de Validade");
    EXPECT_FALSE(f.CheckBox2.Checked);
    EXPECT_EQ(f.CheckBox2.Caption, "Com Desdobramento de Transferência");
    EXPECT_FALSE(f.edit_data_emissao.HasDate());
    EXPECT_FALSE(f.AdrockDateTimeEdit3.HasTime());
    EXPECT_FALSE(f.Diversos);
    EXPECT_FALSE(f.DiversosVerificado);
    EXPECT_EQ(f.RDprint1, nullptr);
    EXPECT_EQ(f.Q_Itens.Name(), "Q_Itens");
    EXPECT_EQ(f.Q_Itens.DatabaseName(), "Data_Base");
    EXPECT_EQ(f.Memo1.LineCount(), 0);
}

TEST(IssuingForms, StandAloneFormStartsAsTheHostDesignedIt) {
    TF_CertificadoInspecaoAvulsa f;
    // The pointers lead into f, so the list must not outlive it. Edits expected to be blank are
    // listed too, so one that started with its own name as text would fail.
    const std::vector<std::pair<TEdit*, std::string>> initial = {
        {&f.Edit3, "PLACA: "}, {&f.Edit5, "00:00:00"}, {&f.Edit7, "03"}, {&f.Edit9, "1"},
        {&f.Edit10, "0"},      {&f.Edit11, "GRAUS"},   {&f.Edit2, ""},   {&f.Edit15, ""}};
    for (const auto& [edit, text] : initial) EXPECT_EQ(edit->Text, text) << edit->Name;
    EXPECT_EQ(f.Q_Certificado_Avulsa.Name(), "Q_Certificado_Avulsa");
}

TEST(IssuingForms, ControlsAreFoundByTheirNames) {
    TF_CertificadoInspecao f;
    std::set<std::string> names;
    // insert gives second as false for a name already in the set, so a repeated name fails here
    // and is reported. FindControl goes by name alone and could not tell two such controls apart.
    for (TFormControl* c : f.Controls()) EXPECT_TRUE(names.insert(c->Name).second) << "twice: " << c->Name;
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(f.FindControl("edit_notas"), &f.edit_notas);
    EXPECT_EQ(f.FindControl("edVias"), &f.edVias);
    EXPECT_EQ(f.FindControl("NoSuchControl"), nullptr);
    EXPECT_EQ(f.FindQuery("Q_SIF"), &f.Q_SIF);
    EXPECT_EQ(f.FindQuery("Q_Certificado_Avulsa"), nullptr);
    TF_CertificadoInspecaoAvulsa a;
    EXPECT_EQ(a.FindControl("Edit15"), &a.Edit15);
    EXPECT_EQ(a.FindControl("edit_notas"), nullptr);
    EXPECT_EQ(a.FindQuery("Q_Certificado_Avulsa"), &a.Q_Certificado_Avulsa);
}

struct ViasCase {
    std::string text;
    double value;
};

TEST(IssuingForms, NumberOfCopiesReadsZeroWhileItsTextIsTheControlsName) {
    FormatSettings::ResetToDefaults();
    TF_CertificadoInspecao f;
    // The control's name does not count towards the number: "edVias2" gives 2, and "edVias" leaves
    // nothing, which reads as 0 like the empty text. A sign and leading zeros are accepted, so
    // "-2" gives -2 and "03" gives 3.
    for (const ViasCase& c : {ViasCase{"edVias", 0}, ViasCase{"", 0}, ViasCase{"3", 3}, ViasCase{"03", 3},
                              ViasCase{"edVias2", 2}, ViasCase{"EDVIAS", 0}, ViasCase{"-2", -2}}) {
        f.edVias.SetText(c.text);
        EXPECT_EQ(f.edVias.Value(), c.value) << c.text;
        // Reading the value leaves the typed text alone: "03" gives 3 but still shows as "03".
        EXPECT_EQ(f.edVias.Text(), c.text);
    }
    f.edVias.SetValue(4);
    EXPECT_EQ(f.edVias.Text(), "4");   // no decimals
}

class OrderGrid : public test::DbHelpersTest {};

TEST_P(OrderGrid, KeepsTheSelectedRowsInTheOrderTheyWereSelected) {
    TF_CertificadoInspecao f;
    f.Q_Pedidos.SQL.SetText("SELECT 10 SEQUENCIAL_PEDIDO FROM DUAL UNION ALL SELECT 20 FROM DUAL "
                            "UNION ALL SELECT 30 FROM DUAL");
    f.Q_Pedidos.Open();
    f.Q_Pedidos.Last();
    f.DBGrid2.SelectCurrent();                 // 30
    f.Q_Pedidos.First();
    f.DBGrid2.SelectCurrent();                 // 10
    f.Q_Pedidos.Last();
    f.DBGrid2.SelectCurrent();                 // 30 again: keeps its first place
    // ASSERT stops the test on a wrong count, since SelectedRow throws for an index past the
    // selection.
    ASSERT_EQ(f.DBGrid2.SelectedCount(), 2);
    std::vector<int> visited;
    for (int i = 0; i < f.DBGrid2.SelectedCount(); ++i) {
        // SelectedRow gives a bookmark, not data: the query has to be moved to it before
        // FieldByName can read that row.
        f.Q_Pedidos.GotoBookmark(f.DBGrid2.SelectedRow(i));
        visited.push_back(f.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
    }
    EXPECT_EQ(visited, (std::vector<int>{30, 10}));
    f.DBGrid2.Unselect(f.DBGrid2.SelectedRow(0));
    EXPECT_EQ(f.DBGrid2.SelectedCount(), 1);
    // With 30 unselected only index 0 is left, now holding 10, so index 1 is out of range and
    // throws.
    EXPECT_THROW(f.DBGrid2.SelectedRow(1), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderGrid, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
