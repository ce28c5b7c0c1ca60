// The demo's traceability: the livestock references (species, age classes, breeds, disqualification
// reasons), a slaughter reception whose carcass sides are traced by sequence and side (reception 1: two
// typed sides of one animal and one side read from the slaughterhouse's spreadsheet), and a finished-product
// reception of company 2 (reception 9) with its batch.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/Sequences.h"

namespace vornu::server {

// Receptions 1 and 9 must already be in RECEPCAO_PRODUTO when this runs: the two updates below
// only alter existing rows, and an UPDATE that matches none ends without an error.
void FillDemoTraceability(Fixture& fx) {
    // Read once, so that the dates stay in step with each other: the finished batch is produced at
    // today - 5 and valid until today + 85, a shelf life of 90 days.
    const DateTime today = Clock::Today();
    // The traced sides below point at these fixed ids, so renumbering a species, age class or
    // breed means changing that table too.
    fx.Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 1}, {"DESCRICAO", "BOI"}, {"SEXO", "M"}})
        .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 2}, {"DESCRICAO", "VACA"}, {"SEXO", "F"}})
        .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 3}, {"DESCRICAO", "NOVILHA"}, {"SEXO", "F"}})
        .Row("VORNU_PEC.IDADE", {{"ID_IDADE", 1}, {"CODIGO_IDADE", 24}, {"DESCRICAO", "ATE 24 MESES"}})
        .Row("VORNU_PEC.IDADE", {{"ID_IDADE", 2}, {"CODIGO_IDADE", 36}, {"DESCRICAO", "DE 25 A 36 MESES"}})
        .Row("VORNU_PEC.IDADE", {{"ID_IDADE", 3}, {"CODIGO_IDADE", 99}, {"DESCRICAO", "ACIMA DE 36 MESES"}})
        .Row("VORNU_PEC.RACA", {{"ID_RACA", 1}, {"CODIGO_RACA", 10}, {"DESCRICAO", "NELORE"}})
        .Row("VORNU_PEC.RACA", {{"ID_RACA", 2}, {"CODIGO_RACA", 20}, {"DESCRICAO", "ANGUS"}})
        .Row("VORNU_PEC.RACA", {{"ID_RACA", 3}, {"CODIGO_RACA", 30}, {"DESCRICAO", "CRUZAMENTO INDUSTRIAL"}})
        .Row("VORNU_PEC.MOTIVO_DESCLASSIFICACAO", {{"SIGLA", "HEM"}, {"DESCRICAO", "HEMATOMA"}, {"ATIVO", 1}})
        .Row("VORNU_PEC.MOTIVO_DESCLASSIFICACAO", {{"SIGLA", "PH"}, {"DESCRICAO", "PH FORA DA FAIXA"}, {"ATIVO", 1}})
        .Row("VORNU_PEC.MOTIVO_DESCLASSIFICACAO", {{"SIGLA", "ANT"}, {"DESCRICAO", "MOTIVO ANTIGO"}, {"ATIVO", 0}});

    // An UPDATE run through Scalar, whose result is ignored. Reception 1 gets type 'A' with
    // sequence and side switched on, which its three rows below fill in.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1, TIPO_RASTREABILIDADE = 'A', "
              "UTILIZA_SEQUENCIA_PECA_BANDA = 1, ID_DESTINO_ABATE = 1 WHERE ID_RECEPCAO_PRODUTO = 1");
    // Sequence and side are off here, so the row of reception 9 further down leaves
    // SEQUENCIA_ABATE and BANDA out.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1, TIPO_RASTREABILIDADE = 'P', "
              "UTILIZA_SEQUENCIA_PECA_BANDA = 0 WHERE ID_RECEPCAO_PRODUTO = 9");
    // The values are positional and mostly plain ints, so two swapped ones still compile. The
    // third row reads: id 3, reception 1, sequence 2, side 1, product 1, species 2, age class 3,
    // breed 3. Its sex "F" has to agree with species 2, VACA.
    const struct {
        int id, recepcao, sequencia, banda, produto, especie, idade, raca;
        const char* sexo;
        const char* origem;
    } lados[] = {
        {1, 1, 1, 1, 1, 1, 1, 1, "M", "M"},
        {2, 1, 1, 2, 1, 1, 1, 1, "M", "M"},
        {3, 1, 2, 1, 1, 2, 3, 3, "F", "I"},
    };
    for (const auto& l : lados)
        fx.Row("VORNU_PCP.RECEPCAO_ITEM_RASTREADO",
               {{"ID_RECEPCAO_ITEM_RASTREADO", l.id}, {"ID_RECEPCAO_PRODUTO", l.recepcao}, {"SIF", 4410},
                {"DATA_ABATE", Variant(today - 2)}, {"SEQUENCIA_ABATE", l.sequencia}, {"BANDA", l.banda},
                {"SEQUENCIAL_PRODUTO", l.produto}, {"ID_ESPECIE", l.especie}, {"SEXO", l.sexo}, {"ID_IDADE", l.idade},
                {"ID_RACA", l.raca}, {"VALOR_PH", 5.7}, {"MATURACAO_SANITARIA", "24H"}, {"DIA", "SEG"},
                {"ORIGEM", l.origem}});
    // The batch is described by lot, document, dates, weight and quantity instead of animal data.
    fx.Row("VORNU_PCP.RECEPCAO_ITEM_RASTREADO",
           {{"ID_RECEPCAO_ITEM_RASTREADO", 4}, {"ID_RECEPCAO_PRODUTO", 9}, {"SIF", 4410}, {"DATA_ABATE", Variant(today - 5)},
            {"SEQUENCIAL_PRODUTO", 6}, {"ORIGEM", "M"}, {"LOTE", "L2612-07"}, {"TIPO", "NF"}, {"DOCUMENTO", "2201"},
            {"DATA_PRODUCAO", Variant(today - 5)}, {"DATA_VALIDADE", Variant(today + 85)}, {"PESO", 360},
            {"QUANTIDADE", 30}});
    // Ids 1 to 4 are taken above, so the next one drawn is 5; another row here has to raise it.
    fx.Sequence("VORNU_PCP.SQ_RECEPCAO_ITEM_RASTREADO", 5);
}

} // namespace vornu::server
