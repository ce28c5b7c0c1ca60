// The typed shipping rows of the fixture builder.
#include "server/Fixture.h"

namespace vornu::server {

namespace {
// The named columns first, then the row's extra ones; Empty values are left out.
Columns Build(std::initializer_list<std::pair<const char*, const Variant*>> named, const Columns& extra = {}) {
    Columns c;
    for (const auto& [name, value] : named) {
        if (!value->IsEmpty()) c.emplace_back(name, *value);
    }
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}
} // namespace

Fixture& Fixture::Cliente(const ClienteRow& r) {
    return Row("VORNU_FIN.CLIENTE", Build({{"CODIGO_CLIENTE", &r.codigo},
                                           {"RAZAO_SOCIAL", &r.razaoSocial},
                                           {"CIDADE", &r.cidade},
                                           {"UF", &r.uf}},
                                          r.extra));
}

Fixture& Fixture::Equipamento(const EquipamentoRow& r) {
    return Row("VORNU_FRO.EQUIPAMENTO", Build({{"CODIGO_EQUIPAMENTO", &r.codigo},
                                               {"DESCRICAO", &r.descricao},
                                               {"NUMERO_PLACA", &r.placa},
                                               {"ATIVO_INATIVO", &r.ativoInativo}},
                                              r.extra));
}

Fixture& Fixture::Romaneio(const RomaneioRow& r) {
    return Row("VORNU_VEN.ROMANEIO", Build({{"SEQUENCIAL_ROMANEIO", &r.sequencial},
                                            {"CODIGO_EMPRESA", &r.codigoEmpresa},
                                            {"DATA_SAIDA", &r.dataSaida},
                                            {"CODIGO_VEICULO", &r.codigoVeiculo},
                                            {"PLACA_VEICULO", &r.placaVeiculo},
                                            {"NUMERO_LACRE", &r.numeroLacre}},
                                           r.extra));
}

Fixture& Fixture::Pedido(const PedidoRow& r) {
    return Row("VORNU_VEN.PEDIDO", Build({{"SEQUENCIAL_PEDIDO", &r.sequencial},
                                          {"CODIGO_EMPRESA", &r.codigoEmpresa},
                                          {"CODIGO_CLIENTE", &r.codigoCliente},
                                          {"SEQUENCIAL_ROMANEIO", &r.sequencialRomaneio},
                                          {"OBSERVACAO_CERTIFICADO", &r.observacaoCertificado}},
                                         r.extra));
}

Fixture& Fixture::ItemPedido(const ItemPedidoRow& r) {
    return Row("VORNU_VEN.ITEM_PEDIDO", Build({{"SEQUENCIAL_ITEM_PEDIDO", &r.sequencial},
                                               {"SEQUENCIAL_PEDIDO", &r.sequencialPedido},
                                               {"SEQUENCIAL_PRODUTO", &r.sequencialProduto},
                                               {"QUANTIDADE", &r.quantidade},
                                               {"PESO", &r.peso}},
                                              r.extra));
}

Fixture& Fixture::ItemPedidoLote(const ItemPedidoLoteRow& r) {
    return Row("VORNU_VEN.ITEM_PEDIDO_LOTE",
               Build({{"ID_ITEM_PEDIDO_LOTE", &r.id}, {"SEQUENCIAL_ITEM_PEDIDO", &r.sequencialItemPedido}}, r.extra));
}

Fixture& Fixture::LoteEntrada(const LoteEntradaRow& r) {
    return Row("VORNU_PCP.LOTE_ENTRADA", Build({{"ID_LOTE_ENTRADA", &r.id},
                                                {"ID_ITEM_PEDIDO_LOTE", &r.idItemPedidoLote},
                                                {"CODIGO_SIF", &r.codigoSif},
                                                {"TIPO_DOCUMENTO", &r.tipoDocumento},
                                                {"NUMERO_DOCUMENTO", &r.numeroDocumento}},
                                               r.extra));
}

Fixture& Fixture::NotaSaida(const NotaSaidaRow& r) {
    return Row("VORNU_MAT.NOTA_SAIDA", Build({{"SEQUENCIAL_NOTA_SAIDA", &r.sequencial},
                                              {"CODIGO_EMPRESA", &r.codigoEmpresa},
                                              {"NOTA_SAIDA", &r.notaSaida},
                                              {"SERIE", &r.serie},
                                              {"CODIGO_CLIENTE", &r.codigoCliente},
                                              {"SEQUENCIAL_PEDIDO", &r.sequencialPedido},
                                              {"SEQUENCIAL_ROMANEIO", &r.sequencialRomaneio},
                                              {"SITUACAO", &r.situacao},
                                              {"DATA_EMISSAO", &r.dataEmissao}},
                                             r.extra));
}

Fixture& Fixture::ItemSaidaProduto(const ItemSaidaProdutoRow& r) {
    return Row("VORNU_VEN.ITEM_SAIDA_PRODUTO", Build({{"SEQUENCIAL_ITEM_SAIDA_PRODUTO", &r.sequencial},
                                                      {"SEQUENCIAL_NOTA_SAIDA", &r.sequencialNotaSaida},
                                                      {"SEQUENCIAL_PRODUTO", &r.sequencialProduto},
                                                      {"QUANTIDADE", &r.quantidade},
                                                      {"PESO", &r.peso}},
                                                     r.extra));
}

Fixture& Fixture::ComposicaoCertificado(const ComposicaoCertificadoRow& r) {
    return Row("VORNU_VEN.COMPOSICAO_CERTIFICADO", Build({{"SEQUENCIAL_PRODUTO", &r.sequencialProduto},
                                                          {"DESCRICAO", &r.descricao},
                                                          {"QUANTIDADE", &r.quantidade},
                                                          {"PERCENTUAL", &r.percentual}}));
}

Fixture& Fixture::ParametrosFaturamento(const ParametrosFaturamentoRow& r) {
    return Row("VORNU_VEN.PARAMETROS_FATURAMENTO", Build({{"CODIGO_EMPRESA", &r.codigoEmpresa},
                                                          {"IMPRIME_DADOS_CERTIFICADO", &r.imprimeDadosCertificado},
                                                          {"SOMA_FRETE_NOTA", &r.somaFreteNota},
                                                          {"DATA_FATURAMENTO", &r.dataFaturamento}}));
}

} // namespace vornu::server
