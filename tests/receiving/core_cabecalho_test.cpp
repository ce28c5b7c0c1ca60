// The editor's header rules that need no window: what an access key gives, and which controls a
// reception's state, type, supplier rule and parameters enable.
#include "receiving/ChaveAcesso.h"
#include "receiving/HabilitacaoDetalhe.h"

#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using namespace receiving;

// The fields are read by fixed position. After six leading digits come 14 for the CNPJ, two more
// digits, three for the series and nine for the number, so "12345678000199", "001" and "000001201"
// sit at offsets 6, 22 and 25.
TEST(ReceivingAccessKey, PositionsAndTheSeriesRule) {
    const std::string chave = "4126121234567800019955001000001201100840001";
    // The literal stops one digit short of the 44 a key has, and the appended "0" completes it. A
    // slip in the literal would shift the fields, so the length is asserted first and the test
    // stops there.
    ASSERT_EQ(chave.size(), 43u);
    const auto d = LeChaveAcesso(chave + "0");
    EXPECT_EQ(d.Cnpj, "12345678000199");
    EXPECT_EQ(d.Serie, "1");            // "001" is stored as "1"
    EXPECT_EQ(d.Numero, "000001201");
    // Leading zeros go only when all three characters are digits, and one digit is left: "010"
    // gives "10" and "000" gives "0". Text holding a letter or a blank, such as "A01" or "1 2",
    // comes back unchanged.
    struct Case {
        const char* tres;
        const char* serie;
    } cases[] = {{"001", "1"}, {"010", "10"}, {"000", "0"}, {"890", "890"}, {"A01", "A01"}, {"1 2", "1 2"}};
    for (const auto& c : cases) EXPECT_EQ(SerieDaChave(c.tres), c.serie) << c.tres;
    // A key that is too short gives an empty CNPJ instead of a piece of the text.
    EXPECT_EQ(LeChaveAcesso("123").Cnpj, "");
}

TEST(ReceivingEnabling, ControlsFollowStateTypeRuleAndParameters) {
    // Rows are filled by position, so the order of these members must match the rows below. State
    // members a row leaves out keep the defaults of TEstadoRecepcao.
    struct Case {
        const char* caso;
        TEstadoRecepcao e;
        bool ordemCompra, chave, entidade, liberar, encerrarVisivel, encerrar;
        const char* caption;
    } cases[] = {
        {"open purchase, no key", {.Editavel = true, .Tipo = "C", .Situacao = "Aberta"},
         true, true, true, true, false, true, "&Encerrar Recepção"},
        {"released purchase keeps the entity typable without a key",
         {.Editavel = false, .Tipo = "C", .Situacao = "Liberada", .TipoHabilitado = false},
         false, true, true, true, false, true, "&Encerrar Recepção"},
        {"with a key the entity comes from it", {.Editavel = true, .Tipo = "C", .Situacao = "Aberta", .TemChaveAcesso = true},
         true, true, false, true, false, true, "&Encerrar Recepção"},
        {"parameter 0: the entity only from the key", {.Editavel = true, .Tipo = "C", .Situacao = "Aberta", .PermiteSemChave = false},
         true, true, false, true, false, true, "&Encerrar Recepção"},
        {"closed: the key follows the disabled type combo",
         {.Editavel = false, .Tipo = "C", .Situacao = "Encerrada", .TipoHabilitado = false},
         false, false, false, true, false, true, "&Encerrar Recepção"},
        {"cancellation has no purchase order", {.Editavel = true, .Tipo = "N ", .Situacao = "Aberta"},
         false, true, true, true, false, true, "&Encerrar Recepção"},
        {"a BRC purchase keeps its order after release",
         {.Editavel = false, .Tipo = "I", .Situacao = "Liberada", .TipoHabilitado = false},
         true, true, true, true, false, true, "&Encerrar Recepção"},
        {"rule 4 closes instead of releasing", {.Editavel = true, .Tipo = "C", .Situacao = "Aberta", .FormaRecepcaoFornecedor = 4},
         true, true, true, false, true, true, "&Encerrar Recepção"},
        {"rule 4 with batches undoes the closing",
         {.Editavel = false, .Tipo = "C", .Situacao = "Encerrada", .TipoHabilitado = false, .FormaRecepcaoFornecedor = 4,
          .SituacaoEncerramento = "D"},
         false, false, false, false, true, true, "&Desfazer Encerramento"},
        {"a closed entry note stops both buttons",
         {.Editavel = false, .Tipo = "C", .Situacao = "Finalizada", .TipoHabilitado = false, .FechamentoNFe = true,
          .FormaRecepcaoFornecedor = 4},
         false, false, false, false, true, false, "&Encerrar Recepção"},
        {"rule 0 releases", {.Editavel = true, .Tipo = "C", .Situacao = "Aberta", .FormaRecepcaoFornecedor = 0},
         true, true, true, true, false, true, "&Encerrar Recepção"},
    };
    for (const auto& c : cases) {
        // Names the failing row in the message, since the checks below are shared by all rows.
        SCOPED_TRACE(c.caso);
        const auto h = Habilitacao(c.e);
        EXPECT_EQ(h.Editaveis, c.e.Editavel);
        // For type "C" the purchase order follows Editavel, and type "I" keeps it while released.
        // Type "N " gets none even when the reception is editable.
        EXPECT_EQ(h.OrdemCompra, c.ordemCompra);
        // The key stays enabled on a released reception although its type combo is disabled; once
        // the reception is closed or finished it is disabled too.
        EXPECT_EQ(h.ChaveAcesso, c.chave);
        // In these rows the entity is enabled when the key control is, no key is present and
        // PermiteSemChave holds. Failing one of the three disables it.
        EXPECT_EQ(h.Entidade, c.entidade);
        // Rule 4 swaps the buttons: release is disabled and the closing button becomes visible.
        // The other rows leave release enabled, even for a closed reception.
        EXPECT_EQ(h.LiberarRecepcao, c.liberar);
        EXPECT_EQ(h.EncerrarVisivel, c.encerrarVisivel);
        // Enabled is separate from visible: rows that hide the closing button still expect it
        // enabled. FechamentoNFe is what disables it here.
        EXPECT_EQ(h.EncerrarRecepcao, c.encerrar);
        EXPECT_EQ(h.CaptionEncerrar, c.caption);
    }
}

TEST(ReceivingEnabling, ItemButtonsFollowTheItemsAndTheFlag) {
    struct Case {
        bool editavel;
        int programados;
        bool naoProgramados;
        int rastreados;
        bool excluir, modificar, itensNao, seqBanda;
    } cases[] = {
        {true, 0, false, 0, false, false, false, true},
        {true, 2, true, 0, true, true, true, true},
        {false, 2, true, 0, false, true, false, false},
        {true, 1, false, 3, true, true, false, false},
    };
    // Deleting needs an editable reception with programmed items, while modifying needs just the
    // items, so row three expects false and true. SeqBanda needs an editable reception with no
    // tracked items: the 3 in the last row turns it off.
    for (const auto& c : cases) {
        const auto h = Habilitacao({.Editavel = c.editavel, .Tipo = "C", .Situacao = "Aberta",
                                    .ItensProgramados = c.programados, .UtilizaRecepcaoFormaEntrada = c.naoProgramados,
                                    .ItensRastreados = c.rastreados});
        EXPECT_EQ(h.ExcluirProgramado, c.excluir);
        EXPECT_EQ(h.ModificarProgramado, c.modificar);
        EXPECT_EQ(h.ItensNaoProgramados, c.itensNao);
        EXPECT_EQ(h.SeqBanda, c.seqBanda);
    }
}

} // namespace
} // namespace vornu::test
