// The demo firm's documents to generate items from, and its returns:
//   - reception 21, an open purchase from the file-label supplier (1004) whose NF-e 1206 has three lines
//     and no programmed item yet, so "&Importar Itens" makes them from its access key;
//   - reception 22, an open customer return ("D") of BOM PRECO with its physical return batch 22 and the
//     bulletin 22 it came from (whole order 31, three lines, two of them the same product weighed in "KG");
//   - bulletin 23 of the same customer, marked to arrive physically and still without a batch, for a new
//     return; the bulletin of the older return (reception 5) gets its order.
// Drivers and a vehicle's driver for the returns' lookups.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <string>

namespace vornu::server {

namespace {

Columns RecepcaoAberta(int id, int idEntidade, const char* tipo, DateTime dia) {
    return {{"ID_RECEPCAO_PRODUTO", id},        {"CODIGO_EMPRESA", 1},         {"ID_ENTIDADE", idEntidade},
            {"DATA_RECEPCAO", Variant(dia)},    {"TIPO_RECEPCAO", tipo},       {"FORMA_ENTRADA", "L"},
            {"HORA_INICIO", Variant(dia + 0.3)}, {"USUARIO_INICIO", "VORNU"},  {"TIPO_DOCUMENTO", "NFE"},
            {"ORIGEM", "M"},                    {"TIPO_RASTREABILIDADE", "P"}, {"UTILIZA_RECEPCAO_FORMA_ENTRADA", 0},
            {"UTILIZA_RASTREABILIDADE_ABATE", 0}, {"UTILIZA_SEQUENCIA_PECA_BANDA", 1}, {"PALETIZAR", 0},
            {"CODIGO_ALMOXARIFADO", 1},         {"LIBERADA_RECEPCAO", 0},      {"IMPRESSO", 0}};
}

void NotaParaGerarItens(Fixture& fx, DateTime today) {
    const std::string chave = DemoAccessKey(DemoEntityCnpj(fx, 1004), 1, 1206);
    fx.Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 21}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 1206},
                                      {"SERIE", "1"}, {"ESPECIE", "NFE"}, {"CODIGO_FORNECEDOR", 1004}, {"CODIGO_CATEGORIA", 1},
                                      {"SITUACAO", "A"}, {"DATA_ENTRADA", Variant(today)}, {"DATA_EMISSAO", Variant(today - 1)},
                                      {"CHAVE_ACESSO_NFE", chave}});
    const struct {
        int seq, material, quantidade;
        const char* unidade;
    } linhas[] = {{21, 5002, 1200, "KG"}, {22, 5003, 1150, "KG"}, {23, 5010, 40, "UN"}};
    for (const auto& l : linhas)
        fx.Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", l.seq}, {"SEQUENCIAL_NOTA_ENTRADA", 21},
                                          {"CODIGO_MATERIAL", l.material}, {"QUANTIDADE", l.quantidade},
                                          {"CODIGO_UNIDADE_MEDIDA", l.unidade}});
    Columns recepcao = RecepcaoAberta(21, 4, "C", today);
    recepcao.insert(recepcao.end(), {{"NUMERO_NOTA_ENTRADA", 1206}, {"SERIE", "1"}, {"CHAVE_ACESSO_NFE", chave},
                                     {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "RDF1021"},
                                     {"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 1}});
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", recepcao);
}

void Devolucoes(Fixture& fx, DateTime today) {
    fx.Row("VORNU_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 21}, {"NOME", "JOAO PEREIRA DA SILVA"}})
        .Row("VORNU_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 22}, {"NOME", "MARCOS ANTONIO SOUZA"}})
        .Row("VORNU_VEN.PARAMETRO_EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 1}, {"CODIGO_MOTORISTA", 21}})
        .Row("VORNU_VEN.CATEGORIA_PEDIDO", {{"CODIGO_CATEGORIA", 21}, {"DESCRICAO", "VENDA MERCADO INTERNO"}, {"REFATURAMENTO", 0}})
        .Row("VORNU_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 31}, {"NUMERO_PEDIDO", 31}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 2001},
                                  {"DATA_PEDIDO", Variant(today - 9)}, {"CODIGO_CATEGORIA", 21}})
        .Row("VORNU_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 32}, {"NUMERO_PEDIDO", 32}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 2001},
                                  {"DATA_PEDIDO", Variant(today - 8)}, {"CODIGO_CATEGORIA", 21}});
    // The older return's bulletin names its order and arrives physically.
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_PEDIDO = 32, OPERACAO = 'P', "
                                   "GERA_RECEPCAO_FISICA = 1 WHERE ID_BOLETIM_OCORRENCIA_DEV = 1");
    const struct {
        int id, pedido;
        const char* operacao;
        const char* descricao;
    } boletins[] = {{22, 31, "I", "PEDIDO RECUSADO NA ENTREGA: TEMPERATURA ACIMA DO LIMITE"},
                    {23, 32, "P", "DUAS CAIXAS COM EMBALAGEM VIOLADA"}};
    for (const auto& b : boletins)
        fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", b.id}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 2001},
                                                    {"DATA", Variant(today - 2)}, {"DESCRICAO", b.descricao},
                                                    {"SEQUENCIAL_PEDIDO", b.pedido}, {"OPERACAO", b.operacao},
                                                    {"GERA_RECEPCAO_FISICA", 1}});
    // Bulletin 22: the carcass (KG) twice, by weight; the hides by count. Products whose palletising is not
    // mandatory, so that the return can be saved unpalletised once its items are generated.
    const struct {
        int id, boletim, produto;
        double quantidade, peso;
    } itens[] = {{21, 22, 1, 1, 132.5}, {22, 22, 1, 1, 128.0}, {23, 22, 10, 12, 240.0}, {24, 23, 9, 2, 36.0}};
    for (const auto& i : itens)
        fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", i.id}, {"ID_BOLETIM_OCORRENCIA_DEV", i.boletim},
                                                        {"SEQUENCIAL_PRODUTO", i.produto}, {"QUANTIDADE", i.quantidade},
                                                        {"PESO", i.peso}});
    Columns recepcao = RecepcaoAberta(22, 6, "D", today - 1);
    recepcao.insert(recepcao.end(), {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "ABC1D23"}});
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", recepcao);
    fx.Row("VORNU_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 22}, {"DATA", Variant(today - 1)}, {"ID_BOLETIM_OCORRENCIA_DEV", 22},
                                        {"CODIGO_CLIENTE", 2001}, {"CODIGO_MOTORISTA", 21}, {"SEQUENCIAL_TRANSPORTADORA", 1},
                                        {"CODIGO_VEICULO", 1}, {"PLACA_VEICULO", "ABC1D23"}, {"ID_RECEPCAO_PRODUTO", 22},
                                        {"GERADO_AUTOMATICAMENTE", 0}});
}

// Each sequence past the keys used here, unless another step already took it further.
void Avanca(Fixture& fx, const char* sequencia, const char* tabela, const char* chave) {
    const long long maior =
        fx.Scalar(std::string("SELECT COALESCE(MAX(") + chave + "), 0) FROM " + tabela).v.ToInt64();
    fx.Sequence(sequencia, maior + 1);
}

} // namespace

void FillDemoReceivingReturns(Fixture& fx) {
    const DateTime today = Clock::Today();
    NotaParaGerarItens(fx, today);
    Devolucoes(fx, today);
    Avanca(fx, "VORNU_VEN.SQ_RECEPCAO_PRODUTO", "VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO");
    Avanca(fx, "VORNU_VEN.SQ_LOTE_DEVOLUCAO", "VORNU_VEN.LOTE_DEVOLUCAO", "ID_LOTE_DEVOLUCAO");
    Avanca(fx, "VORNU_VEN.SQ_BOLETIM_OCORRENCIA_DEV", "VORNU_VEN.BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_DEV");
    Avanca(fx, "VORNU_VEN.SQ_BOLETIM_OCORRENCIA_DEV_ITEM", "VORNU_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", "ID_BOLETIM_OCORRENCIA_DEV_ITEM");
    Avanca(fx, "VORNU_MAT.SQ_NOTA_ENTRADA", "VORNU_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA");
    Avanca(fx, "VORNU_MAT.SQ_ITEM_ENTRADA", "VORNU_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA");
    Avanca(fx, "VORNU_VEN.SQ_PEDIDO", "VORNU_VEN.PEDIDO", "SEQUENCIAL_PEDIDO");
}

} // namespace vornu::server
