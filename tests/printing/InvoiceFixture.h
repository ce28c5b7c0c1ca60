#pragma once
// The certificates that build their own item query over the orders of key 0 (NixoPardNorte, GrivaPlume)
// share this load: two orders of two clients on one load, each with its invoice, and the orders query.
#include "CertificateFixture.h"

#include <algorithm>

namespace vornu::test {

class InvoiceCertificateTest : public CertificateTest {
protected:
    // Orders 10 (client 1, invoice 5001) and 11 (client 2, invoice 5002) on load 1; invoice 5001 ships
    // `first` products, 5002 ships `second`; product 1 has a composition (half the weight, twice the
    // quantity, its own description).
    void Invoices(int first, int second, const std::string& obsFirst, const std::string& obsSecond) {
        fx.Empresa({.codigo = 1, .razaoSocial = "FRIGORIFICO NORTE",
                    .extra = {{"CIDADE", "ARAGUAINA"}, {"UF", "TO"}, {"SIF", "4321"}}});
        fx.Cliente({.codigo = 1, .razaoSocial = "CLIENTE UM", .cidade = "PALMAS", .uf = "TO"});
        fx.Cliente({.codigo = 2, .razaoSocial = "CLIENTE DOIS", .cidade = "BELEM", .uf = "PA"});
        fx.Equipamento({.codigo = 7, .descricao = "TRUCK BAU"});
        fx.Romaneio({.sequencial = 1, .codigoEmpresa = 1, .codigoVeiculo = 7, .placaVeiculo = "NOR1A23",
                     .numeroLacre = "L-9"});
        int sequencialItem = 0;
        const auto nota = [&](int pedido, int cliente, int numero, int produtos, const std::string& obs) {
            fx.Pedido({.sequencial = pedido, .codigoEmpresa = 1, .codigoCliente = cliente, .sequencialRomaneio = 1,
                       .observacaoCertificado = obs.empty() ? Variant() : Variant(obs)});
            fx.NotaSaida({.sequencial = pedido, .codigoEmpresa = 1, .notaSaida = numero, .codigoCliente = cliente,
                          .sequencialPedido = pedido, .sequencialRomaneio = 1, .situacao = "G"});
            for (int p = 1; p <= produtos; ++p) {
                fx.ItemSaidaProduto({.sequencial = ++sequencialItem, .sequencialNotaSaida = pedido,
                                     .sequencialProduto = p, .quantidade = 3, .peso = 10});
            }
        };
        for (int p = 1; p <= std::max(first, second); ++p) {
            std::string codigo = std::to_string(p);
            codigo.insert(0, 3 - std::min<std::size_t>(3, codigo.size()), '0');
            fx.Produto({.sequencialProduto = p, .codigoProduto = codigo, .descricao = "PRODUTO " + std::to_string(p),
                        .extra = {{"DESCRICAO_FATURAMENTO", "FAT " + std::to_string(p)}, {"ESPECIE_VOLUME", "CX"}}});
        }
        fx.ComposicaoCertificado({.sequencialProduto = 1, .descricao = "COMPOSTO", .quantidade = 2, .percentual = 50});
        nota(10, 1, 5001, first, obsFirst);
        if (second > 0) nota(11, 2, 5002, second, obsSecond);
        form.Q_Empresa.SQL.SetText("SELECT 'ARAGUAINA' CIDADE, 'NORTE ALIMENTOS' NOME_EMPRESA FROM DUAL");
        form.Q_Empresa.Open();
        form.Q_Pedidos.SQL.SetText("SELECT 12 SEQUENCIAL_PEDIDO FROM DUAL UNION ALL SELECT 10 FROM DUAL "
                                   "UNION ALL SELECT 11 FROM DUAL");
        form.Q_Pedidos.Open();
        fx.ClausulaIn(0, 99);   // what an earlier call left
    }
    // Removes what Invoices wrote and the grid's selection, for a second case in one test.
    void ClearInvoices() {
        ClearShipment();
        for (const char* table : {"VORNU_FIN.CLIENTE", "VORNU_VEN.ROMANEIO", "VORNU_FRO.EQUIPAMENTO",
                                  "VORNU_VEN.COMPOSICAO_CERTIFICADO"}) {
            session->Execute(std::string("DELETE FROM ") + table);
        }
        form.DBGrid2.ClearSelection();
    }
    void Select(int recordIndex) {
        form.Q_Pedidos.GotoBookmark(form.Q_Pedidos.BookmarkAt(recordIndex));
        form.DBGrid2.SelectCurrent();
    }
    std::vector<std::string> KeyZero() {
        std::vector<std::string> out;
        const long long n = fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0");
        for (long long i = 0; i < n; ++i) {
            out.push_back(fx.Scalar("SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO LIMIT 1 OFFSET ?1",
                                    {db::Value(Variant(static_cast<int>(i)))})
                              .v.ToString());
        }
        return out;
    }
};

} // namespace vornu::test
