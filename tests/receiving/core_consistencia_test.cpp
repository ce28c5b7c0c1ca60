// The reading-consistency and closing-review views over small fixtures: the example of a file that
// announced ten boxes of a product (one without quantity) of which eight were read, the boxes of one
// product beside their readings, the counting rules of the closing review and its details.
#include "ClosingFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SqlConsistenciaRecepcao.h"

#include <algorithm>

namespace vornu::test {
namespace {

using namespace receiving;

class ConsistenciaTest : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        // Reception 2: ten boxes of product 41 announced (B10 without quantity), eight read.
        Recepcao(2, {{"NUMERO_NOTA_ENTRADA", 6001}, {"SERIE", "2"}});
        ItemProgramado(2, 2, 41, 1);
        std::vector<CaixaArquivo> dez;
        for (int i = 1; i <= 10; ++i)
            dez.push_back({"B" + std::to_string(i), 41, i == 10 ? Variant::Null() : Variant(1), 10.0 + i});
        Arquivo(5, 1, 700, dez, 6001);
        RawExec(fx.Connection(), "UPDATE VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO SET SERIE = '2' WHERE NUMERO_DOCUMENTO = 6001");
        for (int i = 1; i <= 8; ++i) Item(100 + i, 2, 41, "B" + std::to_string(i), 1, 10.0 + i, 1);
    }

    void Item(int id, int recepcao, int produto, const std::string& caixa, const Variant& quantidade, const Variant& peso,
              const Variant& destino, const char* forma = "L") {
        fx.Row("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", id}, {"ID_RECEPCAO_PRODUTO", recepcao},
                                                   {"SEQUENCIAL_PRODUTO", produto}, {"NUMERO_CAIXA", caixa},
                                                   {"QUANTIDADE", quantidade}, {"PESO", peso},
                                                   {"ID_DESTINO_RECEPCAO_PRODUTO", destino}, {"FORMA_ENTRADA", forma}});
    }

    // The rows of a view as "col|col|..." lines.
    std::vector<std::string> Linhas(const std::string& sql, const std::vector<std::pair<const char*, Variant>>& params,
                                    const std::vector<const char*>& colunas) {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(sql);
        for (const auto& [nome, valor] : params) q.ParamByName(nome).SetValue(valor);
        q.Open();
        std::vector<std::string> out;
        for (; !q.Eof(); q.Next()) {
            std::string linha;
            for (const char* c : colunas) linha += (linha.empty() ? "" : "|") + q.FieldByName(c).AsString();
            out.push_back(linha);
        }
        return out;
    }
    std::vector<std::string> Consistencia(int recepcao, int documento, const char* serie) {
        return Linhas(SqlConsistenciaLeitura(),
                      {{"id_recepcao_produto", recepcao}, {"numero_documento", documento}, {"serie", serie}},
                      {"CODIGO_PRODUTO", "PESO_CONS", "QUANTIDADE_CONS", "PESO_REC", "QUANTIDADE_REC"});
    }
};

TEST_P(ConsistenciaTest, TenAnnouncedOneWithoutQuantityEightRead) {
    EXPECT_EQ(Consistencia(2, 6001, "2"), std::vector<std::string>({"041|155|10|116|8"}));
    EXPECT_EQ(Linhas(SqlConsistenciaItem(),
                     {{"ID_RECEPCAO_PRODUTO", 2}, {"numero_documento", 6001}, {"serie", "2"}, {"SEQUENCIAL_PRODUTO", 41}},
                     {"DESCRICAO_PRODUTO", "NUMERO_CAIXA", "QUANTIDADE", "PESO_CONSISTENCIA", "QUANTIDADE_RECEPCAO", "PESO_RECEPCAO"}),
              std::vector<std::string>({"041 - PICANHA RESFRIADA|B1|1|11|1|11", "041 - PICANHA RESFRIADA|B10||20||",
                                        "041 - PICANHA RESFRIADA|B2|1|12|1|12", "041 - PICANHA RESFRIADA|B3|1|13|1|13",
                                        "041 - PICANHA RESFRIADA|B4|1|14|1|14", "041 - PICANHA RESFRIADA|B5|1|15|1|15",
                                        "041 - PICANHA RESFRIADA|B6|1|16|1|16", "041 - PICANHA RESFRIADA|B7|1|17|1|17",
                                        "041 - PICANHA RESFRIADA|B8|1|18|1|18", "041 - PICANHA RESFRIADA|B9|1|19||"}));
}

TEST_P(ConsistenciaTest, ReadingsCountOnlyReaderProductsAndNeverForAReturn) {
    // Reception 1: its five boxes announced; product 42 received only by the scale, product 41 by the reader.
    ItemProgramado(3, 1, 42, 1, "B");
    Item(201, 1, 41, "C1", 1, 20.5, 1);
    Item(202, 1, 42, "C4", 1, 18, 1, "B");
    // Another supplier's box X1 and another company's Y1 under the same document are not announced here.
    EXPECT_EQ(Consistencia(1, 5001, "1"),
              std::vector<std::string>({"042|18,25|2|0|0", "041|61|4|20,5|1"}));
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'D' WHERE ID_RECEPCAO_PRODUTO = 1");
    EXPECT_EQ(Consistencia(1, 5001, "1"), std::vector<std::string>({"042|18,25|2|0|0", "041|61|4|0|0"}));
}

TEST_P(ConsistenciaTest, TheClosingReviewCountsByQuantityOrByItemAndShowsAProductionOrderOnItsOwnLine) {
    // Product 42 is counted by its quantity; 41 by items. 42 is programmed twice: to the cold room and to
    // production order 55.
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1 WHERE SEQUENCIAL_PRODUTO = 42");
    ItemProgramado(3, 1, 42, 1);
    fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 4}, {"ID_RECEPCAO_PRODUTO", 1},
                                                   {"SEQUENCIAL_PRODUTO", 42}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1},
                                                   {"FORMA_ENTRADA", "B"}, {"ID_TABELA_PCP", 55},
                                                   {"QUANTIDADE_PROGRAMADA", 12}});
    Item(201, 1, 41, "C1", 3, 20.5, 1);
    Item(202, 1, 41, "C2", 2, 21.0, 1);
    Item(203, 1, 42, "C4", 4, 18.0, 1);
    Item(204, 1, 42, "C5", 0, 10.0, 1);
    Item(205, 1, 42, "C6", 5, 10.0, Variant::Null());   // no destination: left out
    std::vector<std::string> linhas =
        Linhas(SqlConferenciaFechamento(), {{"id_recepcao_produto", 1}, {"numero_documento", 5001}, {"serie", "1"}},
               {"CODIGO_PRODUTO", "DESCRICAO_FORMA_ENTRADA", "DESCRICAO_DESTINO", "DESCRICAO_CAMARA_ENDERECO", "UNIDADE",
                "PESO_PROGRAMADO", "QUANTIDADE_PROGRAMADA", "PESO", "QUANTIDADE", "PESO_ITEM"});
    // The product's lines come in the order of their description; within one product any order.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[3], "041|Leitor|ESTOQUE|CAMARA 01|KG|61|2|41,5|2|17,3333333333333");
    linhas.pop_back();
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, std::vector<std::string>({
                          // The file's boxes under the scale's programmed item, by its cold room.
                          "042|Balança|ESTOQUE|CAMARA 01|KG|18,25|2|||",
                          // The production order's programmed item on its own line, its programmed quantity.
                          "042|Balança|ESTOQUE|OP 55|KG||12|||",
                          // Counted by quantity: 4 + 0; the weight per item divides by 1 for a quantity 0.
                          "042|Leitor|ESTOQUE|CAMARA 01|KG|18,25|2|28|4|14,5",
                      }));
}

TEST_P(ConsistenciaTest, TheClosingDetailsListTheBoxesOfTheLineWithTheirTotals) {
    fx.Row("VORNU_PCP.PALLET", {{"ID_PALLET", 9}, {"SITUACAO", "I"}});
    Item(201, 1, 41, "C1", 3, 20.0, 1);
    Item(202, 1, 41, "C2", 2, 22.0, Variant::Null());
    Item(203, 1, 41, "C3", 1, 18.0, 1);
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.ITEM_RECEPCAO_PRODUTO SET ID_PALLET = 9 WHERE ID_ITEM_RECEPCAO_PRODUTO = 201");
    EXPECT_EQ(Linhas(SqlFechamentoItem(),
                     {{"ID_RECEPCAO_PRODUTO", 1}, {"SEQUENCIAL_PRODUTO", 41}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1}},
                     {"NUMERO_CAIXA", "QUANTIDADE_PC", "QUANTIDADE_CAIXA", "DESCRICAO_DESTINO", "ORDEM", "PESO_TOTAL",
                      "QUANTIDADE_PC_TOTAL", "QUANTIDADE_CAIXA_TOTAL", "PESO_MEDIO_PECA", "PESO_MEDIO_CAIXA"}),
              std::vector<std::string>({"C1|1|1|ESTOQUE|0|60|3|3|20|20", "C3|1|1|ESTOQUE|1|60|3|3|20|20",
                                        "C2|1|1|ESTOQUE|1|60|3|3|20|20"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConsistenciaTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
