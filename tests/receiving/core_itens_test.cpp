// The checks a reception's item passes before it is stored: the product's reception form against the entry
// form and "Paletizar", the order of the checks, the standard-weight rules judged only for a new product, and
// the shared fields' checks of both item kinds.
#include "receiving/RegrasItemRecepcao.h"

#include <gtest/gtest.h>

namespace vornu::receiving {
namespace {

// A programmed item that passes every check: product, warehouse, stock destination, date, no rule.
TItemProgramadoConferido ItemValido() {
    // Each case takes a fresh copy of this item and changes only what it is about, so a refusal
    // can be traced to that change. If the rules gain another mandatory field, it must be filled
    // here too, or the cases that expect an empty message will be refused.
    TItemProgramadoConferido i;
    i.Produto = true;
    i.FormaEntrada = "L";
    i.TipoRecepcao = "C";
    i.Campos.Almoxarifado = true;
    i.Campos.Destino = true;
    // Stock type "E" passes without a production order, while "P" demands one. That is why this
    // item can leave OrdemProducao alone.
    i.Campos.TipoEstoque = "E";
    // The date is a day number and only has to be present and other than zero; a zero is refused
    // with the same message as a missing date.
    i.DataRecepcao = 46000;
    return i;
}

// An accepted item becomes the empty string, so one comparison covers both outcomes and a table
// row can say "passes" with "".
std::string Texto(const std::optional<TRecusaItem>& r) { return r ? r->Texto : std::string(); }

// One row of the form table. The numeric flags are doubles holding 0 or 1, in the same type as the
// item's fields they are copied to.
struct CasoForma {
    const char* nome;
    const char* formaRecebimento;
    const char* formaEntrada;
    // Decides for "SE": order 1 with item 0 is refused, order 0 with item 1 passes.
    double paletizarOrdem;
    // Decides for "EP", and for "EL" when pallets are mandatory. With "EP" by hand, order 1 and
    // item 0 is still refused although the message speaks of the order; the order's own flag does
    // not stand in for the item's.
    double paletizarItem;
    // Makes "EL" ask for palletising: with 1 and item 0 the row is refused, with 1 and item 1 it
    // passes. "EP" asks for it even when this is 0.
    double paletizacaoObrigatoria;
    const char* mensagem;   // "" when the item passes
};

// Each refused row breaks a single rule, so its message cannot come from another one.
// "BatchLabelOnTheScale", for instance, sets all three flags to 1 so that the pallet rule is met
// and only entry form "B" is left to refuse. Keep to that when adding rows, and cover both the
// accepted and the refused side of a rule.
const CasoForma kCasosForma[] = {
    {"IndividualLabelByReader", "EI", "L", 0, 0, 0, ""},
    {"IndividualLabelByHand", "EI", "M", 0, 0, 0, ""},
    {"IndividualLabelOnTheScale", "EI", "B", 0, 0, 0,
     R"(O produto está marcado como Forma Entrada "Etiqueta Individual". É obrigatório marcar a Forma de Entrada como "Leitor" ou "Manual"!)"},
    {"ScaleOnTheScale", "BA", "B", 1, 1, 0, ""},
    {"ScaleByReader", "BA", "L", 0, 0, 0,
     R"(O produto está marcado como Forma Entrada "Balança". É obrigatório marcar a Forma de Entrada como "Balança"!)"},
    {"ScaleByHand", "BA", "M", 0, 0, 0,
     R"(O produto está marcado como Forma Entrada "Balança". É obrigatório marcar a Forma de Entrada como "Balança"!)"},
    {"NoLabelByHand", "SE", "M", 0, 0, 0, ""},
    {"NoLabelByReader", "SE", "L", 0, 0, 0,
     R"(O produto está marcado como Forma Entrada "Sem Etiqueta". É obrigatório marcar a Forma de Entrada como "Manual"!)"},
    {"NoLabelOnAPalletisedOrder", "SE", "M", 1, 0, 0,
     R"(O produto está marcado como Forma Entrada "Sem Etiqueta". A Ordem de Recebimento não pode estar marcado "Paletizar"!)"},
    {"NoLabelJudgesTheOrdersPalletisingNotTheRows", "SE", "M", 0, 1, 0, ""},
    {"BatchLabelByHand", "EL", "M", 0, 0, 0, ""},
    {"BatchLabelOnTheScale", "EL", "B", 1, 1, 1,
     R"(O produto está marcado como Forma Entrada "Etiqueta Lote". É obrigatório marcar a Forma de Entrada como "Manual"!)"},
    {"BatchLabelMandatoryPalletsUnpalletised", "EL", "M", 1, 0, 1,
     R"(O produto está marcado como Forma Entrada "Paletização Obrigatória". É obrigatório marcar "Paletizar" na Ordem de Recebimento!)"},
    {"BatchLabelMandatoryPalletsPalletised", "EL", "M", 0, 1, 1, ""},
    {"PalletLabelPalletisedByHand", "EP", "M", 1, 1, 0, ""},
    {"PalletLabelByReader", "EP", "L", 1, 1, 0,
     R"(O produto está marcado como Forma Entrada "Etiqueta Pallet". É obrigatório marcar a Forma de Entrada como "Manual"!)"},
    {"PalletLabelUnpalletised", "EP", "M", 1, 0, 0,
     R"(O produto está marcado como Forma Entrada "Etiqueta Pallet". É obrigatório marcar "Paletizar" na Ordem de Recebimento!)"},
    {"AnUnknownRuleCarriesNoCheck", "XX", "B", 1, 0, 1, ""},
    {"NoRuleCarriesNoCheck", "", "P", 0, 0, 0, ""},
};

// Every table row becomes a test of its own, so one failing combination does not hide the others
// and is reported under its row name.
class ReceptionFormAgainstEntryForm : public ::testing::TestWithParam<CasoForma> {};

TEST_P(ReceptionFormAgainstEntryForm, RefusesWithTheRulesMessage) {
    const CasoForma& c = GetParam();
    TItemProgramadoConferido i = ItemValido();
    // From here the row overwrites the valid item's form fields. Product, warehouse, destination
    // and date stay filled, because a gap there would be refused before the form rules are
    // reached.
    i.FormaRecebimento = c.formaRecebimento;
    i.FormaEntrada = c.formaEntrada;
    i.PaletizarOrdem = c.paletizarOrdem;
    i.PaletizarItem = c.paletizarItem;
    i.PaletizacaoObrigatoria = c.paletizacaoObrigatoria;
    // "P" needs an automatic standard-weight product; the product was chosen before (no standard-weight check).
    const auto r = ConfereItemProgramado(i);
    EXPECT_EQ(Texto(r), c.mensagem);
    // Passing rows return an empty optional, which must not be dereferenced. Refusals of the form
    // rules are not warnings, unlike those of the standard-weight rules below.
    if (r) {
        EXPECT_FALSE(r->Aviso);
    }
}

// GoogleTest builds the test name from this string and accepts only letters, digits and
// underscores, without duplicates. The names in kCasosForma therefore have no spaces, while the
// tables inside the tests below use free text.
INSTANTIATE_TEST_SUITE_P(Cases, ReceptionFormAgainstEntryForm, ::testing::ValuesIn(kCasosForma),
                         [](const auto& info) { return std::string(info.param.nome); });

// The order is proved by rows that break two checks at once. "product" also removes the warehouse,
// "warehouse" also removes the destination, and "destination" also removes the date; the earlier
// check must answer each time.
TEST(ProgrammedItemCheck, TheChecksRunInTheirOrderAndTheFirstFailureIsShown) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured a local would not convert to it.
        void (*muda)(TItemProgramadoConferido&);
        const char* mensagem;
    };
    // Later rows pair failures too. "date missing" also sets "BA" against entry form "L", which
    // alone gives the scale refusal, so the date comes before the reception form. "product label
    // unticked" also has warehouses 3 and 4, so the label comes before the warehouse comparison,
    // which the last row then reaches alone.
    const Caso casos[] = {
        {"product", [](TItemProgramadoConferido& i) { i.Produto = false; i.Campos.Almoxarifado = false; },
         "O campo Produto é obrigatório. Por favor, verifique!"},
        {"warehouse", [](TItemProgramadoConferido& i) { i.Campos.Almoxarifado = false; i.Campos.Destino = false; },
         "O campo Almoxarifado é obrigatório. Por favor, verifique!"},
        {"destination", [](TItemProgramadoConferido& i) { i.Campos.Destino = false; i.DataRecepcao.reset(); },
         "O campo Destino é obrigatório. Por favor, verifique!"},
        {"production order of a production destination", [](TItemProgramadoConferido& i) { i.Campos.TipoEstoque = "P"; },
         "O campo Ordem Produção deve ser informado. Por favor, verifique!"},
        {"programmed quantity missing",
         [](TItemProgramadoConferido& i) { i.Campos.ProgramaQuantidade = 1; i.Campos.OrdemProducao = true; },
         "O campo Quantidade Programada deve ser informado. Por favor, verifique!"},
        {"programmed quantity zero",
         [](TItemProgramadoConferido& i) {
             i.Campos.ProgramaQuantidade = 1;
             // A quantity that is present but zero has its own message, different from the one for
             // a quantity never filled in.
             i.Campos.QuantidadeProgramada = 0;
             // With the order given, only the quantity can be refused. The next row turns this
             // round: quantity 10 without an order is refused for the order, even though the stock
             // type is still "E".
             i.Campos.OrdemProducao = true;
         },
         "O campo Quantidade Programada deve ser maior que 0 (Zero). Por favor, verifique!"},
        {"programmed quantity without an order",
         [](TItemProgramadoConferido& i) { i.Campos.ProgramaQuantidade = 1; i.Campos.QuantidadeProgramada = 10; },
         "O campo Ordem Produção deve ser informado. Por favor, verifique!"},
        {"hook quantity missing", [](TItemProgramadoConferido& i) { i.Campos.Gancheira = 1; },
         "O campo Quantidade Gancheira deve ser informado. Por favor, verifique!"},
        {"hook quantity negative",
         [](TItemProgramadoConferido& i) { i.Campos.Gancheira = 1; i.Campos.QuantidadeGancheira = -2; },
         "O campo Quantidade Gancheira deve ser maior que 0 (Zero). Por favor, verifique!"},
        {"date missing", [](TItemProgramadoConferido& i) { i.DataRecepcao.reset(); i.FormaRecebimento = "BA"; },
         "O campo Data Recepção é obrigatório. Por favor, verifique!"},
        {"date zero", [](TItemProgramadoConferido& i) { i.DataRecepcao = 0; },
         "O campo Data Recepção é obrigatório. Por favor, verifique!"},
        {"product label unticked", [](TItemProgramadoConferido& i) { i.EtiquetaProduto = true; i.AlmoxarifadoOrdem = 3; i.AlmoxarifadoDestino = 4; },
         R"(O produto está marcado para "Imprimir a Etiqueta". É obrigatório marcar "Imprimir Etiqueta do Produto"!)"},
        {"destination of another warehouse", [](TItemProgramadoConferido& i) { i.AlmoxarifadoOrdem = 3; i.AlmoxarifadoDestino = 4; },
         "Destino informado não confere com o Almoxarifado da Ordem de Recebimento!"},
    };
    for (const Caso& c : casos) {
        TItemProgramadoConferido i = ItemValido();
        // The change is applied to an item built inside the loop, so nothing one case breaks
        // reaches the next.
        c.muda(i);
        EXPECT_EQ(Texto(ConfereItemProgramado(i)), c.mensagem) << c.nome;
    }
    // What passes: a ticked label box, a destination in the order's warehouse or without an address, an order
    // without a warehouse, a programmed quantity with its order.
    const std::pair<const char*, void (*)(TItemProgramadoConferido&)> passam[] = {
        {"label ticked", [](TItemProgramadoConferido& i) { i.EtiquetaProduto = true; i.ImprimirEtiqueta = 1; }},
        {"same warehouse", [](TItemProgramadoConferido& i) { i.AlmoxarifadoOrdem = 3; i.AlmoxarifadoDestino = 3; }},
        {"production destination", [](TItemProgramadoConferido& i) {
             i.Campos.TipoEstoque = "P";
             i.Campos.OrdemProducao = true;
             // The order has warehouse 3 and the destination has none, so there is nothing to
             // compare and the item passes. The next row is the reverse: destination 9, order
             // without a warehouse.
             i.AlmoxarifadoOrdem = 3;
         }},
        {"order without warehouse", [](TItemProgramadoConferido& i) { i.AlmoxarifadoDestino = 9; }},
        {"programmed quantity", [](TItemProgramadoConferido& i) {
             i.Campos.ProgramaQuantidade = 1;
             i.Campos.QuantidadeProgramada = 12;
             i.Campos.OrdemProducao = true;
             i.Campos.TipoEstoque = "P";
         }},
    };
    for (const auto& [nome, muda] : passam) {
        TItemProgramadoConferido i = ItemValido();
        muda(i);
        EXPECT_EQ(Texto(ConfereItemProgramado(i)), "") << nome;
    }
}

// Two opposite rules are covered: an automatic product entered in another form, and form "P" used
// for a product that is not automatic. Both apply only while ProdutoNovo is true.
TEST(ProgrammedItemCheck, StandardWeightIsJudgedOnlyForANewProduct) {
    const std::string automatico = "Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com uma "
                                   "forma diferente de Peso Padrão! Verifique as Informações Complementares do Produto. Por favor, "
                                   "verifique!";
    const std::string naoAutomatico = "Este Produto não está marcado como Peso Padrão Automático! Verifique as Informações "
                                      "Complementares no Cadastro do Produto. Por favor, verifique!";
    struct Caso {
        bool novo;
        const char* tipo;
        const char* forma;
        bool automatico;
        std::string mensagem;
        // Expected LimpaProduto, compared only when there is a refusal. It is true when an
        // automatic product is refused for its entry form, and false when "P" is refused for a
        // product that is not automatic.
        bool limpa;
    };
    // For an automatic product in a purchase, "L" and "B" are refused but "M" passes just as "P"
    // does. The opposite rule does not depend on the purchase: "P" on a product that is not
    // automatic is refused for type "C" and for "N".
    const Caso casos[] = {
        {true, "C", "L", true, automatico, true},
        {true, "C", "B", true, automatico, true},
        {true, "C", "M", true, "", false},
        {true, "C", "P", true, "", false},
        {true, "E", "L", true, "", false},       // only a purchase refuses the other entry forms
        {true, "C", "P", false, naoAutomatico, false},
        {true, "N", "P", false, naoAutomatico, false},
        {false, "C", "L", true, "", false},      // an item edited without changing its product
        {false, "C", "P", false, "", false},
    };
    for (const Caso& c : casos) {
        TItemProgramadoConferido i = ItemValido();
        i.ProdutoNovo = c.novo;
        i.TipoRecepcao = c.tipo;
        i.FormaEntrada = c.forma;
        i.PesoPadraoAutomatico = c.automatico;
        const auto r = ConfereItemProgramado(i);
        // These rows have no name, so the four inputs are streamed to identify a failure; "1CL1"
        // is a new product, purchase, reader, automatic.
        EXPECT_EQ(Texto(r), c.mensagem) << c.novo << c.tipo << c.forma << c.automatico;
        if (r) {
            // These refusals are warnings, which sets them apart from the form rules, where Aviso
            // is false.
            EXPECT_TRUE(r->Aviso);
            EXPECT_EQ(r->LimpaProduto, c.limpa);
        }
    }
}

TEST(UnprogrammedRowCheck, RunsOnlyTheSharedFieldsChecks) {
    // One object is filled step by step, and each call must move on to the next missing field. The
    // steps depend on those before them, so they cannot be reordered.
    TCamposItemConferidos i;
    EXPECT_EQ(Texto(ConfereCamposItem(i)), "O campo Almoxarifado é obrigatório. Por favor, verifique!");
    i.Almoxarifado = true;
    EXPECT_EQ(Texto(ConfereCamposItem(i)), "O campo Destino é obrigatório. Por favor, verifique!");
    i.Destino = true;
    // Type "P" brings back a refusal after warehouse and destination are settled, and the
    // production order clears it. No product or date is ever given, so neither is asked for here.
    i.TipoEstoque = "P";
    EXPECT_EQ(Texto(ConfereCamposItem(i)), "O campo Ordem Produção deve ser informado. Por favor, verifique!");
    i.OrdemProducao = true;
    EXPECT_EQ(Texto(ConfereCamposItem(i)), "");
    // The hook flag asks for a quantity above zero; 3 satisfies it and the row still passes.
    i.Gancheira = 1;
    i.QuantidadeGancheira = 3;
    EXPECT_EQ(Texto(ConfereCamposItem(i)), "");
}

} // namespace
} // namespace vornu::receiving
