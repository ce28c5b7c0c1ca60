// The demo's product rules for programmed items: the firm's receivable products ("A" in their production
// movement) and one product of each reception form (scale, individual label, no label, batch label,
// pallet label), one of automatic standard weight and one whose label must be printed, so that a person
// adding a programmed item meets every rule; and the company's production orders, one open, one closed.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

namespace vornu::server {

void FillDemoItemRules(Fixture& fx) {
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.PRODUTO SET MOVIMENTACAO_PRODUCAO = 'A' WHERE SEQUENCIAL_PRODUTO <= 8");
    const struct {
        int seq;
        const char* codigo;
        const char* descricao;
        const char* unidade;
        const char* forma;      // FORMA_RECEBIMENTO, "" for none
        int pesoPadrao;         // automatic standard weight: the box's net weight
        int etiqueta;           // IMPRIMIR_ETIQUETA_PRODUTO
    } produtos[] = {
        {27, "5001", "COSTELA BOVINA RESFRIADA (BALANCA)", "KG", "BA", 0, 0},
        {28, "5002", "FRALDINHA BOVINA EMBALADA (ETIQUETA INDIVIDUAL)", "CX", "EI", 0, 0},
        {29, "5003", "BUCHO BOVINO (SEM ETIQUETA)", "KG", "SE", 0, 0},
        {30, "5004", "HAMBURGUER BOVINO (ETIQUETA LOTE)", "CX", "EL", 0, 0},
        {31, "5005", "MUSCULO BOVINO (ETIQUETA PALLET)", "CX", "EP", 0, 0},
        {32, "5006", "LINGUICA SUINA (PESO PADRAO AUTOMATICO)", "CX", "", 12, 0},
        {33, "5007", "CUPIM BOVINO (IMPRIME ETIQUETA)", "CX", "EI", 0, 1},
    };
    for (const auto& p : produtos) {
        Columns extra = {{"DESCRICAO_FATURAMENTO", std::string(p.descricao)},
                         {"CODIGO_UNIDADE_MEDIDA", p.unidade},
                         {"CODIGO_MATERIAL", 5000 + p.seq},
                         {"COMESTIVEL", 1},
                         {"MOVIMENTACAO_PRODUCAO", "A"},
                         {"IMPRIMIR_ETIQUETA_PRODUTO", p.etiqueta},
                         {"PALETIZACAO_OBRIGATORIA", 0},
                         {"PERMITE_PESO_PADRAO", p.pesoPadrao > 0 ? 1 : 0},
                         {"TIPO_PESO_PADRAO", p.pesoPadrao > 0 ? Variant("A") : Variant::Null()},
                         {"PESO_LIQUIDO", p.pesoPadrao > 0 ? Variant(p.pesoPadrao) : Variant::Null()},
                         {"ESPECIE_VOLUME", std::string(p.unidade) == "KG" ? "PECA" : "CAIXA"},
                         {"EMBALAGEM", std::string(p.unidade) == "CX" ? "CAIXA DE PAPELAO" : "A GRANEL"},
                         {"SIF", "1234"}};
        if (*p.forma) extra.emplace_back("FORMA_RECEBIMENTO", p.forma);
        fx.Produto({.sequencialProduto = p.seq, .codigoProduto = p.codigo, .descricao = p.descricao, .extra = extra});
    }
    fx.Sequence("VORNU_VEN.SQ_PRODUTO", 34);
    fx.Row("VORNU_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 500}, {"CODIGO_EMPRESA", 1}, {"DESCRICAO", "DESOSSA DIANTEIRO - TURNO 1"}})
        .Row("VORNU_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 501}, {"CODIGO_EMPRESA", 1}, {"DESCRICAO", "DESOSSA TRASEIRO - ENCERRADA"},
                                      {"DATA_ENCERRAMENTO", Variant(Clock::Today() - 3)}});
}

} // namespace vornu::server
