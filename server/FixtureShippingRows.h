#pragma once
// Typed rows of the shipping tables for server::Fixture: invoices and their items, orders with their items
// and lots, entry lots, customers, loads, vehicles, certificate compositions and the company's invoicing
// parameters. Each row names the columns a case usually sets; every other column goes in `extra`. A value
// left Empty is not written, so the table's default applies.
#include "platform/core/Variant.h"

#include <string>
#include <utility>
#include <vector>

namespace vornu::server {

using Columns = std::vector<std::pair<std::string, Variant>>;

struct ClienteRow {
    Variant codigo = 1;
    Variant razaoSocial = "CLIENTE MODELO LTDA";
    Variant cidade = Variant();
    Variant uf = Variant();
    Columns extra{};
};

struct EquipamentoRow {
    Variant codigo = 1;
    Variant descricao = "CAMINHAO FRIGORIFICO";
    Variant placa = Variant();
    Variant ativoInativo = Variant();
    Columns extra{};
};

struct RomaneioRow {
    Variant sequencial = 1;
    Variant codigoEmpresa = 1;
    Variant dataSaida = Variant();
    Variant codigoVeiculo = Variant();
    Variant placaVeiculo = Variant();
    Variant numeroLacre = Variant();
    Columns extra{};
};

struct PedidoRow {
    Variant sequencial = 1;
    Variant codigoEmpresa = 1;
    Variant codigoCliente = Variant();
    Variant sequencialRomaneio = Variant();
    Variant observacaoCertificado = Variant();
    Columns extra{};
};

struct ItemPedidoRow {
    Variant sequencial = 1;
    Variant sequencialPedido = 1;
    Variant sequencialProduto = 1;
    Variant quantidade = Variant();
    Variant peso = Variant();
    Columns extra{};
};

struct ItemPedidoLoteRow {
    Variant id = 1;
    Variant sequencialItemPedido = 1;
    Columns extra{};
};

struct LoteEntradaRow {
    Variant id = 1;
    Variant idItemPedidoLote = 1;
    Variant codigoSif = Variant();
    Variant tipoDocumento = Variant();
    Variant numeroDocumento = Variant();
    Columns extra{};
};

struct NotaSaidaRow {
    Variant sequencial = 1;
    Variant codigoEmpresa = 1;
    Variant notaSaida = 1;
    Variant serie = Variant();
    Variant codigoCliente = Variant();
    Variant sequencialPedido = Variant();
    Variant sequencialRomaneio = Variant();
    Variant situacao = "G";
    Variant dataEmissao = Variant();
    Columns extra{};
};

struct ItemSaidaProdutoRow {
    Variant sequencial = 1;
    Variant sequencialNotaSaida = 1;
    Variant sequencialProduto = 1;
    Variant quantidade = Variant();
    Variant peso = Variant();
    Columns extra{};
};

struct ComposicaoCertificadoRow {
    Variant sequencialProduto = 1;
    Variant descricao = Variant();
    Variant quantidade = Variant();
    Variant percentual = Variant();
};

struct ParametrosFaturamentoRow {
    Variant codigoEmpresa = 1;
    Variant imprimeDadosCertificado = Variant();
    Variant somaFreteNota = Variant();
    Variant dataFaturamento = Variant();
};

} // namespace vornu::server
