// Item generation without windows: the document lines of an access key and of a return bulletin, and the
// generation over a programmed-item query that stores every line or none.
#include "ReceivingFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/db/UpdateSql.h"
#include "receiving/GeracaoItens.h"
#include "receiving/SqlGeracaoItens.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vornu::test {
namespace {

constexpr const char* kChave = "35240112345678000190550010000012011000012011";

class ItemGeneration : public ReceivingTest {
protected:
    void SetUp() override {
        ReceivingTest::SetUp();
        // Material 100 is shared by products 1 (KG) and 2 (UN); product 4 has the pallet label ("EP"), which the
        // stand-in item check refuses on an unpalletised order; material 999 belongs to no product.
        fx.Produto({.sequencialProduto = 1, .codigoProduto = "P1", .extra = {{"CODIGO_MATERIAL", 100}, {"CODIGO_UNIDADE_MEDIDA", "KG"}}})
            .Produto({.sequencialProduto = 2, .codigoProduto = "P2", .extra = {{"CODIGO_MATERIAL", 100}, {"CODIGO_UNIDADE_MEDIDA", "UN"}}})
            .Produto({.sequencialProduto = 3, .codigoProduto = "P3", .extra = {{"CODIGO_MATERIAL", 200}, {"CODIGO_UNIDADE_MEDIDA", "CX"}}})
            .Produto({.sequencialProduto = 4, .codigoProduto = "EP4",
                      .extra = {{"CODIGO_MATERIAL", 300}, {"CODIGO_UNIDADE_MEDIDA", "CX"}, {"FORMA_RECEBIMENTO", "EP"}}})
            .Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 1201},
                                            {"CHAVE_ACESSO_NFE", kChave}})
            .Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                            {"CODIGO_MATERIAL", 100}, {"QUANTIDADE", 10}, {"CODIGO_UNIDADE_MEDIDA", "KG"}})
            .Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                            {"CODIGO_MATERIAL", 999}, {"QUANTIDADE", 5}, {"CODIGO_UNIDADE_MEDIDA", "UN"}})
            .Row("VORNU_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_SAIDA", 1201},
                                          {"CHAVE_ACESSO_NFE", kChave}})
            .Row("VORNU_VEN.ITEM_SAIDA_PRODUTO", {{"SEQUENCIAL_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", 1},
                                                  {"SEQUENCIAL_PRODUTO", 3}, {"QUANTIDADE", 7}, {"CODIGO_UNIDADE_MEDIDA", "CX"}})
            .Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 5}, {"CODIGO_EMPRESA", 1}});
        const struct {
            int id, produto;
            double quantidade, peso;
        } itensBoletim[] = {{1, 1, 3, 12.5}, {2, 1, 2, 7.5}, {3, 2, 6, 4}, {4, 3, 1, 30}};
        for (const auto& i : itensBoletim)
            fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", i.id}, {"ID_BOLETIM_OCORRENCIA_DEV", 5},
                                                           {"SEQUENCIAL_PRODUTO", i.produto}, {"QUANTIDADE", i.quantidade},
                                                           {"PESO", i.peso}});
    }

    // The lines as "product:quantity:unit", sorted (the parts come in their order, a part's lines in any).
    std::vector<std::string> Linhas(const std::string& chave, const std::string& tipo) {
        db::TQuery q("Q_BuscaItens", "Data_Base");
        q.SQL.Add(receiving::SqlBuscaItens());
        q.ParamByName("chave").SetAsString(chave);
        q.ParamByName("tipo").SetAsString(tipo);
        q.Open();
        std::vector<std::string> linhas;
        for (; !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("CODIGO_PRODUTO").AsString() + ":" + q.FieldByName("QUANTIDADE").AsString() + ":" +
                             q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    }
};

TEST_P(ItemGeneration, TheLinesOfAKeyAndOfABulletinEachAnswerOnlyForTheirType) {
    // The entry note's line for the shared material gives both products; the material without product
    // gives none; the exit note of the same key adds its own line.
    EXPECT_EQ(Linhas(kChave, "N"), (std::vector<std::string>{"P1:10:KG", "P2:10:KG", "P3:7:CX"}));
    // The bulletin sums per product and unit: "KG" by weight, other units by quantity.
    EXPECT_EQ(Linhas("5", "D"), (std::vector<std::string>{"P1:20:KG", "P2:6:UN", "P3:1:CX"}));
    EXPECT_TRUE(Linhas("5", "N").empty());
    EXPECT_TRUE(Linhas(kChave, "D").empty());
    EXPECT_TRUE(Linhas("35240112345678000190550010000099991000099991", "N").empty());
}

// A programmed-item query of reception 41 over the stored table, with the derived codes the item dialogs
// show; its after-insert gives the key, and its before-post stands in for the item check, refusing a row
// whose product has the pallet label ("EP") on an order that is not palletised.
class ItemQuery {
public:
    db::TQuery q{"Q_RecepcaoItemProgramado", "Data_Base"};
    db::TUpdateSQL upd{"Upd_RecepcaoItemProgramado"};
    int verificacoes = 0;

    ItemQuery() {
        q.SQL.Add("SELECT I.*, D.CODIGO_DESTINO, C.CODIGO_CATEGORIA, P.CODIGO_PRODUTO, P.FORMA_RECEBIMENTO "
                  "FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO I "
                  "LEFT JOIN VORNU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                  "LEFT JOIN VORNU_VEN.DESTINO_RECEPCAO_PRODUTO D ON D.ID_DESTINO_RECEPCAO_PRODUTO = I.ID_DESTINO_RECEPCAO_PRODUTO "
                  "LEFT JOIN VORNU_VEN.CATEGORIA_RECEPCAO_PRODUTO C "
                  "ON C.ID_CATEGORIA_RECEPCAO_PRODUTO = I.ID_CATEGORIA_RECEPCAO_PRODUTO "
                  "WHERE I.ID_RECEPCAO_PRODUTO = 41");
        q.SetCachedUpdates(true);
        upd.InsertSQL.SetText("INSERT INTO VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, "
                              "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, GANCHEIRA, "
                              "QUANTIDADE_GANCHEIRA, IMPRIMIR_ETIQUETA, PALETIZAR) VALUES (:ID_RECEPCAO_ITEM_PROGRAMADO, "
                              ":ID_RECEPCAO_PRODUTO, :SEQUENCIAL_PRODUTO, :CODIGO_ALMOXARIFADO, :ID_DESTINO_RECEPCAO_PRODUTO, "
                              ":FORMA_ENTRADA, :GANCHEIRA, :QUANTIDADE_GANCHEIRA, :IMPRIMIR_ETIQUETA, :PALETIZAR)");
        q.SetUpdateObject(&upd);
        q.AfterInsert = [this](db::TDataSet&) {
            q.FieldByName("ID_RECEPCAO_ITEM_PROGRAMADO").SetAsInteger(100 + q.RecordCount());
            q.FieldByName("ID_RECEPCAO_PRODUTO").SetAsInteger(41);
        };
        q.BeforePost = [this](db::TDataSet&) {
            if (q.FieldByName("FORMA_RECEBIMENTO").AsString() == "EP" && q.FieldByName("PALETIZAR").AsInteger() == 0)
                vornu::Abort();
        };
        q.Open();
    }
    // The destination check as the item dialogs run it: the key of the code written.
    void VerificaDestino() {
        ++verificacoes;
        q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").SetAsInteger(q.FieldByName("CODIGO_DESTINO").AsInteger() * 10);
    }
};

TEST_P(ItemGeneration, EveryLineBecomesAnItemWithTheTemplatesValuesOrNoneAtAll) {
    Recepcao(41, {{"PALETIZAR", 0}});
    fx.Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 80}, {"CODIGO_DESTINO", 8}});
    db::TQuery ordem("MainTable", "Data_Base");
    ordem.SQL.Add("SELECT * FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 41");
    ordem.Open();

    struct Case {
        const char* nome;
        std::string chave, tipo;
        const char* extra;   // one more bulletin line, by product
        int gerados;
        std::vector<std::string> produtos;
    } cases[] = {
        {"key: three lines", kChave, "N", nullptr, 3, {"1", "2", "3"}},
        {"bulletin: three lines", "5", "D", nullptr, 3, {"1", "2", "3"}},
        {"bulletin with an EP line: none", "5", "D", "4", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        fx.Scalar("DELETE FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO");
        fx.Scalar("DELETE FROM VORNU_VEN.BOLETIM_OCORRENCIA_DEV_ITEM WHERE ID_BOLETIM_OCORRENCIA_DEV_ITEM = 9");
        if (c.extra)
            fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", 9}, {"ID_BOLETIM_OCORRENCIA_DEV", 5},
                                                           {"SEQUENCIAL_PRODUTO", 4}, {"QUANTIDADE", 1}});
        db::TQuery linhas("Q_BuscaItens", "Data_Base");
        linhas.SQL.Add(receiving::SqlBuscaItens());
        linhas.ParamByName("chave").SetAsString(c.chave);
        linhas.ParamByName("tipo").SetAsString(c.tipo);
        linhas.Open();

        ItemQuery itens;
        // The template the user filled in the dialog.
        itens.q.Insert();
        itens.q.FieldByName("FORMA_ENTRADA").SetAsString("B");
        itens.q.FieldByName("CODIGO_ALMOXARIFADO").SetAsInteger(3);
        itens.q.FieldByName("CODIGO_DESTINO").SetAsInteger(8);
        itens.q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").SetAsInteger(80);
        itens.q.FieldByName("GANCHEIRA").SetAsInteger(1);
        itens.q.FieldByName("QUANTIDADE_GANCHEIRA").SetAsInteger(4);

        std::vector<std::string> erros;
        int almoxarifados = 0;
        receiving::TGeracaoItens geracao;
        geracao.VerificaAlmoxarifado = [&] { ++almoxarifados; };
        geracao.VerificaDestino = [&] { itens.VerificaDestino(); };
        geracao.MostraErro = [&](const std::string& texto) { erros.push_back(texto); };
        EXPECT_EQ(geracao.Gera(itens.q, linhas, ordem, database), c.gerados);
        EXPECT_FALSE(database.InTransaction());

        // Each row carried its own product's code and rule to the check.
        if (c.gerados > 0) {
            EXPECT_EQ(itens.q.FieldByName("CODIGO_PRODUTO").AsString().substr(0, 1), "P");
        }
        std::vector<std::string> produtos;
        db::TQuery gravados({}, "Data_Base");
        gravados.SQL.Add("SELECT * FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO ORDER BY ID_RECEPCAO_ITEM_PROGRAMADO");
        gravados.Open();
        for (; !gravados.Eof(); gravados.Next()) {
            produtos.push_back(gravados.FieldByName("SEQUENCIAL_PRODUTO").AsString());
            EXPECT_EQ(gravados.FieldByName("FORMA_ENTRADA").AsString(), "B");
            EXPECT_EQ(gravados.FieldByName("CODIGO_ALMOXARIFADO").AsInteger(), 3);
            EXPECT_EQ(gravados.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").AsInteger(), 80);
            EXPECT_EQ(gravados.FieldByName("GANCHEIRA").AsInteger(), 1);
            EXPECT_EQ(gravados.FieldByName("QUANTIDADE_GANCHEIRA").AsInteger(), 4);
        }
        std::sort(produtos.begin(), produtos.end());
        EXPECT_EQ(produtos, c.produtos);
        if (c.gerados < 0) {
            EXPECT_EQ(erros, std::vector<std::string>{"Erro: Operation aborted"});
        } else {
            EXPECT_EQ(erros, std::vector<std::string>{});
            // The warehouse check runs for every later line, the destination check for each later line too.
            EXPECT_EQ(almoxarifados, c.gerados - 1);
            EXPECT_EQ(itens.verificacoes, c.gerados - 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemGeneration, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
