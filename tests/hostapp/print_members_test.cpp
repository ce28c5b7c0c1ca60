// The print command's own reading of what a user types: form members by name, typed numbers, the
// command line's options; each refusal names what was wrong.
#include "hostapp/PrintFormMembers.h"
#include "hostapp/PrintOptions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vornu::hostapp {
namespace {

using namespace vornu::printing;

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const GeneralError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(PrintMembers, EachControlKindTakesItsOwnValues) {
    FormatSettings::ResetToDefaults();
    TF_CertificadoInspecao f;
    SetFormMember(f, "edSerie", "2");
    SetFormMember(f, "Memo1", "UM\\nDOIS");
    SetFormMember(f, "CheckBox2", "S");
    SetFormMember(f, "CheckBox1", "0");
    SetFormMember(f, "AdrockRadioGroup1", "2");
    SetFormMember(f, "edit_data_emissao", "29/02/2024");
    SetFormMember(f, "AdrockDateTimeEdit3", "07:30");
    SetFormMember(f, "edVias", "3");
    SetFormMember(f, "NumeroDocumento", "4711");
    SetFormMember(f, "TotalPesoPagina", "1.250,5");
    SetFormMember(f, "ConsignatarioReferencia", "CLIENTE");
    EXPECT_EQ(f.edSerie.Text, "2");
    EXPECT_EQ(f.Memo1.LineCount(), 2);
    EXPECT_TRUE(f.CheckBox2.Checked);
    EXPECT_FALSE(f.CheckBox1.Checked);
    EXPECT_EQ(f.AdrockRadioGroup1.ItemIndex, 2);
    EXPECT_EQ(f.edit_data_emissao.Date.value, DateTime::EncodeDate(2024, 2, 29).value);
    EXPECT_DOUBLE_EQ(f.AdrockDateTimeEdit3.Time.value, 7.5 / 24);
    EXPECT_EQ(f.edVias.Value(), 3);
    EXPECT_EQ(f.NumeroDocumento, 4711);
    EXPECT_EQ(f.TotalPesoPagina, 1250.5);
    EXPECT_EQ(f.ConsignatarioReferencia, "CLIENTE");
    SetFormMember(f, "AdrockDateTimeEdit3", "0");
    EXPECT_FALSE(f.AdrockDateTimeEdit3.HasTime());

    TF_CertificadoInspecaoAvulsa a;
    SetFormMember(a, "Edit2", "CONSIGNATARIO");
    EXPECT_EQ(a.Edit2.Text, "CONSIGNATARIO");
    // The regular form's plain members are not the stand-alone form's.
    EXPECT_EQ(ErrorOf([&] { SetFormMember(a, "NumeroDocumento", "1"); }), "TF_CertificadoInspecaoAvulsa has no member NumeroDocumento");
}

TEST(PrintMembers, ValuesAMemberCannotTakeAreRefusedByName) {
    TF_CertificadoInspecao f;
    struct Case {
        const char* member;
        const char* value;
        const char* message;
    } cases[] = {
        {"Inexistente", "1", "TF_CertificadoInspecao has no member Inexistente"},
        {"edVias", "tres", "member edVias needs a number, not 'tres'"},
        {"NumeroDocumento", "1,5", "member NumeroDocumento needs a whole number, not '1,5'"},
        {"CheckBox2", "talvez", "member CheckBox2 needs 1 or 0, not 'talvez'"},
        {"AdrockRadioGroup1", "3", "member AdrockRadioGroup1 needs an item index, not '3'"},
        {"edit_data_emissao", "30/02/2024", "member edit_data_emissao needs a date dd/mm/yyyy, not '30/02/2024'"},
        {"AdrockDateTimeEdit3", "24:00", "member AdrockDateTimeEdit3 needs a time hh:mm[:ss], not '24:00'"},
        {"DBGrid2", "1", "member DBGrid2 is chosen with --select, not --set"},
        {"Q_Pedidos", "quinto", "member Q_Pedidos needs a number, not 'quinto'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { SetFormMember(f, c.member, c.value); }), c.message);
}

TEST(PrintOptionsTest, TypedNumbersAndTheCommandLine) {
    FormatSettings::ResetToDefaults();
    EXPECT_EQ(ParseTypedNumber("1.250,5"), 1250.5);
    EXPECT_EQ(ParseTypedNumber("30.5"), 30.5);
    EXPECT_EQ(ParseTypedNumber(" 7 "), 7);
    EXPECT_FALSE(ParseTypedNumber("").has_value());
    EXPECT_FALSE(ParseTypedNumber("1,2,3").has_value());

    const PrintOptions o = ParsePrintOptions({"ex_x", "--orders", "2, 3", "--select", "3", "--document", "9", "--set",
                                              "edSerie=1", "--memo-width", "60", "--today", "07/03/2024", "--pdf",
                                              "g.pdf", "--data", "d"});
    EXPECT_EQ(o.exportName, "ex_x");
    EXPECT_EQ(o.orders, (std::vector<long long>{2, 3}));
    EXPECT_EQ(o.select, (std::vector<long long>{3}));
    EXPECT_EQ(o.document, 9);
    EXPECT_EQ(o.sets.size(), 1u);
    EXPECT_EQ(o.memoWidth, 60);
    EXPECT_EQ(o.today->value, DateTime::EncodeDate(2024, 3, 7).value);
    EXPECT_EQ(o.output, PrintOutputKind::Pdf);
    EXPECT_EQ(o.target, "g.pdf");
    EXPECT_EQ(o.host.data, "d");

    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--orders", "1"}, "print needs the name of a print export (see --list)"},
        {{"ex_x"}, "print needs --orders N[,N...]"},
        {{"ex_x", "--orders", "1", "--out", "a", "--raw", "b"}, "only one of --out, --pdf, --printer and --raw may be given (--raw)"},
        {{"ex_x", "--orders", "1", "--memo-width", "0"}, "option --memo-width needs a width from 1 to 1000"},
        {{"ex_x", "--orders", "1", "--set", "semigual"}, "--set needs MEMBER=VALUE, not 'semigual'"},
        {{"ex_x", "--orders", "1", "--cor", "azul"}, "unknown option --cor"},
        {{"ex_x", "--orders"}, "option --orders needs a value"},
        {{"ex_x", "--avulso", "--orders", "1"}, "the stand-alone form takes --item lines, not --orders"},
        {{"ex_x", "ex_y", "--orders", "1"}, "unexpected argument 'ex_y'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { ParsePrintOptions(c.args); }), c.message);
}

} // namespace
} // namespace vornu::hostapp
