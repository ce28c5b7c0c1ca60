// The checks of a traced row before it is stored, as a table of cases in the order they are made.
#include "receiving/RegrasRastreabilidade.h"

#include <gtest/gtest.h>

#include <functional>

namespace vornu::receiving {
namespace {

// A fixed day handed to the checks through Hoje, so the expiry cases do not depend on the clock of
// the machine.
constexpr double kHoje = 46000;

// A complete row of type "A". Lot, production, expiry, SIF, weight and quantity are left out on
// purpose: this row passes, which shows that they are not asked for here.
TLinhaRastreada Abate() {
    TLinhaRastreada l;
    l.Tipo = "A";
    // Turns on the checks of Banda and Sequencia. With false, a row with Banda 0 and no sequence
    // passes.
    l.SequenciaBanda = true;
    l.Produto = l.DataAbate = l.Especie = true;
    l.Banda = 1;
    l.Sequencia = 3;
    l.Sexo = "M";
    l.Hoje = kHoje;
    return l;
}

// A complete row of type "P". It sets neither Especie nor Sexo, which are checked for the other
// type only.
TLinhaRastreada Acabado() {
    TLinhaRastreada l;
    l.Tipo = "P";
    l.Produto = l.DataAbate = true;
    l.Lote = "L1";
    // Production 10 days back and expiry 30 days ahead keep both date rules satisfied, so a case
    // can move one date without breaking the other rule by accident.
    l.DataProducao = kHoje - 10;
    l.DataValidade = kHoje + 30;
    l.Sif = "77";
    l.Peso = 120.5;
    l.Quantidade = 10;
    l.Hoje = kHoje;
    return l;
}

// Some rows break two checks to fix the order. Expiry at 45992 lies before production at 45995 and
// before today, and the production message wins. Expiry at 45999 is after production and fails
// only against today, while 46000 passes because the day itself still counts. "banda nula" also
// lacks the sequence, yet Banda is named first.
TEST(TracedRowChecks, TheFirstFailingCheckGivesItsMessage) {
    const struct {
        const char* caso;
        // A function rather than a finished row, so each case starts from its complete row and
        // shows only what it changes.
        std::function<TLinhaRastreada()> linha;
        const char* mensagem;
    } casos[] = {
        {"abate completo", [] { return Abate(); }, ""},
        {"acabado completo", [] { return Acabado(); }, ""},
        {"sem produto nem data", [] { auto l = Abate(); l.Produto = false; l.DataAbate = false; return l; },
         "O campo Produto é obrigatório. Por favor, verifique!"},
        {"sem data", [] { auto l = Acabado(); l.DataAbate = false; return l; }, "O campo Data Abate é obrigatório. Por favor, verifique!"},
        {"sem espécie", [] { auto l = Abate(); l.Especie = false; return l; }, "O campo Espécie é obrigatório. Por favor, verifique!"},
        {"espécie não pedida no acabado", [] { auto l = Acabado(); l.Especie = false; return l; }, ""},
        {"banda 3", [] { auto l = Abate(); l.Banda = 3; return l; },
         "Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!"},
        {"banda nula", [] { auto l = Abate(); l.Banda = 0; l.Sequencia.reset(); return l; },
         "Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!"},
        {"sem sequência", [] { auto l = Abate(); l.Sequencia.reset(); return l; }, "A Sequencia deve ser informada. Por favor, verifique!"},
        {"sequência zero", [] { auto l = Abate(); l.Sequencia = 0; return l; }, "A Sequencia deve ser maior que zero. Por favor, verifique!"},
        {"sem Seq/Banda nada disso conta", [] { auto l = Abate(); l.SequenciaBanda = false; l.Banda = 0; l.Sequencia.reset(); return l; }, ""},
        {"sexo minúsculo", [] { auto l = Abate(); l.Sexo = "m"; return l; },
         "Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!"},
        {"sexo vazio", [] { auto l = Abate(); l.Sexo = ""; return l; },
         "Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!"},
        {"lote em branco", [] { auto l = Acabado(); l.Lote = "  "; return l; }, "É Necessário informar o Lote!"},
        {"sem produção", [] { auto l = Acabado(); l.DataProducao.reset(); return l; }, "É Necessário informar a Data de Produção!"},
        {"sem validade", [] { auto l = Acabado(); l.DataValidade.reset(); return l; }, "É Necessário informar a Data de Validade!"},
        // Expiry before production is named before the expiry against today.
        {"validade antes da produção e de hoje", [] { auto l = Acabado(); l.DataProducao = kHoje - 5; l.DataValidade = kHoje - 8; return l; },
         "Data de Validade não pode ser menor que a Data de Produção!"},
        {"validade ontem", [] { auto l = Acabado(); l.DataProducao = kHoje - 5; l.DataValidade = kHoje - 1; return l; },
         "Data de Validade não pode ser menor que a atual!"},
        {"validade hoje", [] { auto l = Acabado(); l.DataValidade = kHoje; return l; }, ""},
        {"sem SIF", [] { auto l = Acabado(); l.Sif = ""; return l; }, "É Necessário informar o SIF!"},
        {"peso zero", [] { auto l = Acabado(); l.Peso = 0; return l; }, "É Necessário informar o Peso!"},
        {"quantidade negativa", [] { auto l = Acabado(); l.Quantidade = -1; return l; }, "É Necessário informar a Quantidade!"},
    };
    // The check returns the message itself, and an empty one means the row may be stored.
    // EXPECT_EQ does not stop the loop, so one run reports every failing case by name.
    for (const auto& c : casos) EXPECT_EQ(ConfereLinhaRastreada(c.linha()), c.mensagem) << c.caso;
}

} // namespace
} // namespace vornu::receiving
