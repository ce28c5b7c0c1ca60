#pragma once
// A reception of company 1 from supplier 700 (entity 7) under document 5001 series "1", whose supplier file
// (import 1) announced five boxes; the same document also came from another supplier (800) and to another
// company (2), whose boxes are never this reception's.
#include "LinhasLidas.h"
#include "ReceivingFixture.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "receiving/SqlOrdemRecebimento.h"
#include "server/RawSql.h"

#include <string>
#include <vector>

namespace vornu::test {

using server::RawExec;

// What a closing by several workstations needs around its receptions: company 1 with its parameters,
// supplier 700 (entity 7), product 41 and destination 1. The races build their receptions on it.
inline server::Fixture& CadastroFornecedorSete(server::Fixture& fx)
{
    return fx.Empresa({.codigo = 1})
        .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"RECEPCAO_ENTRADA", 10}, {"RECEPCAO_COMPRA_PRODUTOS", 14}})
        .Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
        .Entidade({.idEntidade = 7, .codigoEntidade = 700, .nome = "FORNECEDOR SETE"})
        .Fornecedor({.codigoFornecedor = 700, .cgc = "12.345.678/0001-90"})
        .Produto({.sequencialProduto = 41, .codigoProduto = "041", .descricao = "PICANHA"})
        .Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1},
                                                     {"CODIGO_DESTINO", 10}, {"DESCRICAO", "ESTOQUE"},
                                                     {"TIPO_ESTOQUE", "E"}});
}

// The reception's save as the list makes it: the list's query (every situation, the days around kDia of
// ReceivingTest) with cached updates, the list's update object and its check of a stale row, on the
// reception `id`.
struct TabelaRecepcao {
    db::TQuery MainTable{"MainTable", "Data_Base"};
    db::TUpdateSQL update;
    TabelaRecepcao(double id, double dia) {
        MainTable.SQL.Add(receiving::SqlListaRecepcoes());
        MainTable.ParamByName("codigo_empresa").SetAsFloat(1);
        MainTable.ParamByName("data_inicial").SetValue(Variant(DateTime(dia - 30)));
        MainTable.ParamByName("data_final").SetValue(Variant(DateTime(dia + 30)));
        for (const char* situacao : {"abertos", "encerrados", "liberadas", "finalizados"})
            MainTable.ParamByName(situacao).SetAsInteger(1);
        update.InsertSQL.Add(receiving::SqlInsereRecepcao());
        update.ModifySQL.Add(receiving::SqlAlteraRecepcao());
        update.DeleteSQL.Add(receiving::SqlExcluiRecepcao());
        MainTable.SetUpdateObject(&update);
        MainTable.SetCachedUpdates(true);
        // As the list's before-post: a row another workstation changed since it was read is not saved.
        MainTable.BeforePost = [this](db::TDataSet&) {
            if (MainTable.State() == db::dsEdit) receiving::VerificaRecepcaoAtual(MainTable);
        };
        MainTable.Open();
        if (!MainTable.Locate("ID_RECEPCAO_PRODUTO", Variant(id))) throw GeneralError("reception not listed");
    }
};

struct CaixaArquivo {
    std::string numero;
    int produto;
    Variant quantidade = 1;
    Variant peso = 20.0;
};

class ClosingTest : public ReceivingTest {
protected:
    void SetUp() override {
        ReceivingTest::SetUp();
        session->SetServerClock([] { return DateTime(kDia + 0.5); });
        fx.User("ANA")
            .Produto({.sequencialProduto = 41, .codigoProduto = "041", .descricao = "PICANHA",
                      .extra = {{"DESCRICAO_FATURAMENTO", "PICANHA RESFRIADA"}, {"CODIGO_UNIDADE_MEDIDA", "KG"}}})
            .Produto({.sequencialProduto = 42, .codigoProduto = "042", .descricao = "CONTRA FILE",
                      .extra = {{"DESCRICAO_FATURAMENTO", "CONTRA FILE RESFRIADO"}, {"CODIGO_UNIDADE_MEDIDA", "KG"}}})
            .Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Row("VORNU_MAT.CAMARA", {{"ID_CAMARA", 1}, {"DESCRICAO", "CAMARA 01"}})
            .Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1},
                                                         {"CODIGO_DESTINO", 10}, {"DESCRICAO", "ESTOQUE"},
                                                         {"TIPO_ESTOQUE", "E"}, {"ID_CAMARA", 1}})
            .Entidade({.idEntidade = 8, .codigoEntidade = 800, .nome = "OUTRO FORNECEDOR"})
            .Fornecedor({.codigoFornecedor = 800, .cgc = "98.765.432/0001-10"});
        Recepcao(1, {{"NUMERO_NOTA_ENTRADA", 5001}, {"SERIE", "1"}, {"CODIGO_ALMOXARIFADO", 3},
                     {"ID_IMPORTACAO_PRODUTO", 1}});
        ItemProgramado(1, 1, 41, 1);
        Arquivo(1, 1, 700, caixas);
        Arquivo(2, 1, 800, {{"X1", 41}});
        Arquivo(3, 2, 700, {{"Y1", 41}});
    }

    // Boxes C1 to C3 of product 41 and C4, C5 of product 42, read in this order by the closing.
    std::vector<CaixaArquivo> caixas = {{"C1", 41, 1, 20.5}, {"C2", 41, 2, 21.0}, {"C3", 41, Variant::Null(), 19.5},
                                        {"C4", 42, 1, Variant::Null()}, {"C5", 42, 1, 18.25}};

    void ItemProgramado(int id, int recepcao, int produto, int destino, const char* forma = "L") {
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", id}, {"ID_RECEPCAO_PRODUTO", recepcao},
                                                       {"SEQUENCIAL_PRODUTO", produto}, {"ID_DESTINO_RECEPCAO_PRODUTO", destino},
                                                       {"FORMA_ENTRADA", forma}});
    }

    // Import `importacao` of the company from the supplier (status "I"), one file, one consistency row per
    // box under document 5001 series "1" (keys importacao * 100 + n), each linked to the file.
    void Arquivo(int importacao, int empresa, int fornecedor, const std::vector<CaixaArquivo>& boxes,
                 int documento = 5001) {
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", importacao}, {"CODIGO_EMPRESA", empresa},
                                                {"CODIGO_FORNECEDOR", fornecedor}, {"STATUS", "I"}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", importacao},
                                                          {"ID_IMPORTACAO_PRODUTO", importacao}});
        int n = 0;
        for (const CaixaArquivo& c : boxes) {
            const int id = importacao * 100 + ++n;
            fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                   {{"ID_CONSISTENCIA_ITEM_RECEPCAO", id}, {"CODIGO_EMPRESA_ORIGEM", empresa},
                    {"CODIGO_EMPRESA_DESTINO", empresa}, {"NUMERO_DOCUMENTO", documento}, {"SERIE", "1"},
                    {"NUMERO_CAIXA", c.numero}, {"SEQUENCIAL_PRODUTO", c.produto}, {"QUANTIDADE", c.quantidade},
                    {"PESO", c.peso}, {"TARA_TOTAL", 1.5}, {"TARA_EMBALAGEM", 0.5}, {"TARA_CAIXA", 1.0},
                    {"DATA_PRODUCAO", Variant(DateTime(kDia - 3))}, {"DATA_ABATE", Variant(DateTime(kDia - 4))},
                    {"DATA_VALIDADE", Variant(DateTime(kDia + 90))}, {"CODIGO_SIF", "2468"}, {"ID_TABELA_PCP", 77}});
            fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", id},
                                                        {"ID_IMPORTACAO_PRODUTO_ARQUIVO", importacao},
                                                        {"ID_CONSISTENCIA_ITEM_RECEPCAO", id}});
        }
    }

    std::string Texto(const std::string& sql) { return fx.Scalar(sql).v.ToString(); }
    // The rows of a query of the library's SQL (LinhasLidas.h), dates as days from kDia.
    std::string Linhas(const std::string& sql, const std::string& entreLinhas = "\n", const std::string& nulo = "") {
        return LinhasLidas(*session, sql, entreLinhas, nulo, kDia);
    }
    long long Quantos(const std::string& table, const std::string& where = {}) { return fx.Count(table, where); }
};

} // namespace vornu::test
