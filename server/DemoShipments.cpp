// The demo firm's shipments waiting for their transit guides and sanitary certificates:
//   load 1: one order of one customer, three product lines (a guide that fits on one page);
//   load 2: two orders of two customers, 25 product lines (several pages, "DIVERSOS"), a certificate
//           observation of 300 characters, lots from two plants (SIF 1234 and 4321);
//   load 3: an order whose invoice holds no product ("Não há produtos para imprimir!").
// Keys are fixed so that the README's examples name them: orders 1 to 4, invoices 5001 to 5004.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <string>

namespace vornu::server {

namespace {

struct CutProduct {
    int seq;
    const char* codigo;
    const char* descricao;
    const char* certificado;   // the certificate's description, empty when the invoicing one serves
    const char* especie;       // kind of package
    int comestivel;
};

// Cuts shipped in load 2 besides the product master of the demo (keys 11 to 26).
const CutProduct kCuts[] = {
    {11, "2010", "FRALDINHA BOVINA CONGELADA", "", "CAIXA", 1},
    {12, "2011", "MAMINHA BOVINA CONGELADA", "", "CAIXA", 1},
    {13, "2012", "COXAO MOLE BOVINO CONGELADO", "CARNE BOVINA CONGELADA - COXAO MOLE", "CAIXA", 1},
    {14, "2013", "COXAO DURO BOVINO CONGELADO", "CARNE BOVINA CONGELADA - COXAO DURO", "CAIXA", 1},
    {15, "2014", "PATINHO BOVINO CONGELADO", "", "CAIXA", 1},
    {16, "2015", "LAGARTO BOVINO CONGELADO", "", "CAIXA", 1},
    {17, "2016", "MUSCULO BOVINO CONGELADO", "", "CAIXA", 1},
    {18, "2017", "ACEM BOVINO CONGELADO", "", "CAIXA", 1},
    {19, "2018", "PALETA BOVINA CONGELADA", "", "CAIXA", 1},
    {20, "2019", "COSTELA BOVINA CONGELADA", "", "CAIXA", 1},
    {21, "2020", "CUPIM BOVINO CONGELADO", "", "CAIXA", 1},
    {22, "2021", "FILE MIGNON BOVINO CONGELADO", "CARNE BOVINA CONGELADA - FILE MIGNON", "CAIXA", 1},
    {23, "2022", "CONTRA FILE COM OSSO CONGELADO", "", "CAIXA", 1},
    {24, "2023", "CARNE MOIDA BOVINA CONGELADA", "", "CAIXA", 1},
    {25, "3002", "FIGADO BOVINO CONGELADO", "MIUDOS BOVINOS CONGELADOS - FIGADO", "CAIXA", 1},
    {26, "3003", "RABO BOVINO CONGELADO", "", "CAIXA", 1},
};

void CertificateProducts(Fixture& fx) {
    // The demo's own products learn how the certificates describe and count them.
    const char* update =
        "UPDATE VORNU_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = CASE WHEN SEQUENCIAL_PRODUTO <= 3 "
        "THEN 'CARNE BOVINA RESFRIADA - ' || DESCRICAO END, "
        "ESPECIE_VOLUME = CASE WHEN CODIGO_UNIDADE_MEDIDA = 'KG' THEN 'PECA' ELSE 'CAIXA' END, "
        "EMBALAGEM = CASE WHEN CODIGO_UNIDADE_MEDIDA = 'CX' THEN 'CAIXA DE PAPELAO' ELSE 'A GRANEL' END, "
        "SIF = '1234'";
    RawExec(fx.Connection(), update);
    for (const CutProduct& p : kCuts) {
        fx.Produto({.sequencialProduto = p.seq,
                    .codigoProduto = p.codigo,
                    .descricao = p.descricao,
                    .extra = {{"DESCRICAO_FATURAMENTO", std::string(p.descricao)},
                              {"DESCRICAO_CERTIFICADO", *p.certificado ? Variant(p.certificado) : Variant()},
                              {"CODIGO_UNIDADE_MEDIDA", "CX"},
                              {"COMESTIVEL", p.comestivel},
                              {"ESPECIE_VOLUME", p.especie},
                              {"EMBALAGEM", "CAIXA DE PAPELAO"},
                              {"SIF", p.seq % 2 ? "1234" : "4321"}}});
    }
    fx.Sequence("VORNU_VEN.SQ_PRODUTO", 27);
    // Offal goes out in half-weight certificates of two packages each.
    fx.ComposicaoCertificado({.sequencialProduto = 25, .descricao = "MIUDOS BOVINOS - FIGADO", .quantidade = 2,
                              .percentual = 50});
}

void Partners(Fixture& fx) {
    fx.Cliente({.codigo = 2001,
                .razaoSocial = "SUPERMERCADOS BOM PRECO LTDA",
                .cidade = "CURITIBA",
                .uf = "PR",
                .extra = {{"NOME_FANTASIA", "BOM PRECO"}, {"ENDERECO", "RUA XV DE NOVEMBRO"}, {"NUMERO", "1200"}}})
        .Cliente({.codigo = 2002,
                  .razaoSocial = "DISTRIBUIDORA DE CARNES PAULISTA LTDA",
                  .cidade = "SAO PAULO",
                  .uf = "SP",
                  .extra = {{"NOME_FANTASIA", "CARNES PAULISTA"}, {"ENDERECO", "AVENIDA DO ESTADO"}, {"NUMERO", "5400"}}})
        .Equipamento({.codigo = 1, .descricao = "CAMINHAO BAU FRIGORIFICO VOLVO FH 460", .placa = "ABC1D23",
                      .ativoInativo = "A"})
        .Equipamento({.codigo = 2, .descricao = "CARRETA FRIGORIFICA SCANIA R450", .placa = "QWE4R56",
                      .ativoInativo = "A"});
    fx.Sequence("VORNU_FRO.SQ_EQUIPAMENTO", 3);
    RawExec(fx.Connection(),
            "UPDATE VORNU_FIS.EMPRESA SET NUMERO = 'S/N', ESTABELECIMENTO_ORIGEM = 'FRIGORIFICO VALE DO CEDRO' "
            "WHERE CODIGO_EMPRESA = 1; "
            "UPDATE VORNU_FIS.EMPRESA SET NUMERO = '2500' WHERE CODIGO_EMPRESA = 2");
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .imprimeDadosCertificado = 1, .somaFreteNota = 0,
                              .dataFaturamento = DateTime::EncodeDate(2026, 12, 14)})
        .ParametrosFaturamento({.codigoEmpresa = 2, .imprimeDadosCertificado = 0, .somaFreteNota = 1});
}

// Keys of the rows each line adds.
struct Keys {
    int itemPedido = 0;
    int itemSaida = 0;
    int loteItem = 0;
    int loteEntrada = 0;
};

// One product line of an order: the order item, its lot, one entry lot per plant, the invoice item.
void Line(Fixture& fx, Keys& k, int pedido, int nota, int produto, double caixas, double peso, bool twoPlants,
          DateTime produced) {
    ++k.itemPedido;
    fx.ItemPedido({.sequencial = k.itemPedido, .sequencialPedido = pedido, .sequencialProduto = produto,
                   .quantidade = caixas, .peso = peso});
    ++k.loteItem;
    fx.ItemPedidoLote({.id = k.loteItem, .sequencialItemPedido = k.itemPedido,
                       .extra = {{"QUANTIDADE", caixas}, {"PESO", peso}}});
    fx.LoteEntrada({.id = ++k.loteEntrada, .idItemPedidoLote = k.loteItem, .codigoSif = "1234",
                    .extra = {{"DATA_ENTRADA", produced}}});
    if (twoPlants) {
        fx.LoteEntrada({.id = ++k.loteEntrada, .idItemPedidoLote = k.loteItem, .codigoSif = "4321",
                        .extra = {{"DATA_ENTRADA", produced}}});
    }
    fx.ItemSaidaProduto({.sequencial = ++k.itemSaida, .sequencialNotaSaida = nota, .sequencialProduto = produto,
                         .quantidade = caixas, .peso = peso,
                         .extra = {{"SEQUENCIAL_ITEM_PEDIDO", k.itemPedido},
                                   {"DATA_PRODUCAO", produced},
                                   // Only the first products of the list carry a validity date, so a
                                   // certificate shows items with and without a validity line.
                                   {"DATA_VALIDADE", produto <= 8 ? Variant(produced + 365) : Variant()}}});
}

std::string Observation300() {
    std::string text =
        "PRODUTO DESTINADO AO CONSUMO HUMANO. MANTER CONGELADO A -18 GRAUS OU MENOS. TRANSPORTE EM VEICULO "
        "FRIGORIFICO LACRADO, SEM TRANSBORDO ATE O DESTINO. CARGA INSPECIONADA PELO SERVICO DE INSPECAO "
        "FEDERAL NA ORIGEM. ";
    while (text.size() < 300) text += "CONFERIR LACRE NA CHEGADA. ";
    return text.substr(0, 300);
}

void Loads(Fixture& fx) {
    const DateTime day = DateTime::EncodeDate(2026, 12, 14);
    const DateTime produced = DateTime::EncodeDate(2026, 12, 1);
    fx.Romaneio({.sequencial = 1, .codigoEmpresa = 1, .dataSaida = day + 7.5 / 24, .codigoVeiculo = 1,
                 .placaVeiculo = "ABC1D23", .numeroLacre = "LC-000781", .extra = {{"DATA", day}}})
        .Romaneio({.sequencial = 2, .codigoEmpresa = 1, .dataSaida = day + 14.25 / 24, .codigoVeiculo = 2,
                   .placaVeiculo = "QWE4R56", .numeroLacre = "LC-000782", .extra = {{"DATA", day}}})
        .Romaneio({.sequencial = 3, .codigoEmpresa = 1, .dataSaida = day + 16.0 / 24, .codigoVeiculo = 1,
                   .placaVeiculo = "ABC1D23", .numeroLacre = "LC-000783", .extra = {{"DATA", day}}});
    fx.Sequence("VORNU_VEN.SQ_ROMANEIO", 4);

    fx.Pedido({.sequencial = 1, .codigoEmpresa = 1, .codigoCliente = 2001, .sequencialRomaneio = 1,
               .extra = {{"DATA_PEDIDO", day - 2}}})
        .Pedido({.sequencial = 2, .codigoEmpresa = 1, .codigoCliente = 2001, .sequencialRomaneio = 2,
                 .observacaoCertificado = Observation300(), .extra = {{"DATA_PEDIDO", day - 1}}})
        .Pedido({.sequencial = 3, .codigoEmpresa = 1, .codigoCliente = 2002, .sequencialRomaneio = 2,
                 .observacaoCertificado = "ENTREGAR NO CENTRO DE DISTRIBUICAO.", .extra = {{"DATA_PEDIDO", day - 1}}})
        .Pedido({.sequencial = 4, .codigoEmpresa = 1, .codigoCliente = 2002, .sequencialRomaneio = 3,
                 .extra = {{"DATA_PEDIDO", day}}});
    fx.Sequence("VORNU_VEN.SQ_PEDIDO", 5);

    struct Nota {
        int seq, numero, pedido, cliente, romaneio;
        const char* marca;
    };
    for (const Nota& n : {Nota{1, 5001, 1, 2001, 1, "VALE DO CEDRO"}, Nota{2, 5002, 2, 2001, 2, "VALE DO CEDRO"},
                          Nota{3, 5003, 3, 2002, 2, "VALE DO CEDRO"}, Nota{4, 5004, 4, 2002, 3, "VALE DO CEDRO"}}) {
        fx.NotaSaida({.sequencial = n.seq, .codigoEmpresa = 1, .notaSaida = n.numero, .serie = "1",
                      .codigoCliente = n.cliente, .sequencialPedido = n.pedido, .sequencialRomaneio = n.romaneio,
                      .situacao = "G", .dataEmissao = day, .extra = {{"MARCA", n.marca}}});
    }
    fx.Sequence("VORNU_MAT.SQ_NOTA_SAIDA", 5);

    Keys k;
    // Load 1: three lines.
    Line(fx, k, 1, 1, 4, 40, 800, false, produced);
    Line(fx, k, 1, 1, 5, 25, 450.5, false, produced);
    Line(fx, k, 1, 1, 7, 12, 236.8, false, produced);
    // Load 2: order 2 with 13 lines, order 3 with 12; the even lines of order 2 come from both plants.
    int line = 0;
    for (int produto : {4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
        Line(fx, k, 2, 2, produto, 10 + line, 205.25 + 17.5 * line, line % 2 == 0, produced);
        ++line;
    }
    for (int produto : {8, 21, 22, 23, 24, 25, 26, 4, 5, 6, 11, 12}) {
        Line(fx, k, 3, 3, produto, 8 + line, 160.4 + 11.25 * line, false, produced);
        ++line;
    }
    // Load 3: order 4's invoice holds no product.
    fx.Sequence("VORNU_VEN.SQ_ITEM_PEDIDO", k.itemPedido + 1);
    fx.Sequence("VORNU_VEN.SQ_ITEM_PEDIDO_LOTE", k.loteItem + 1);
    fx.Sequence("VORNU_PCP.SQ_LOTE_ENTRADA", k.loteEntrada + 1);
    fx.Sequence("VORNU_VEN.SQ_ITEM_SAIDA_PRODUTO", k.itemSaida + 1);
}

} // namespace

void FillDemoShipments(Fixture& fx) {
    CertificateProducts(fx);
    Partners(fx);
    Loads(fx);
}

} // namespace vornu::server
