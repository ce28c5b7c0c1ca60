// The demo's receptions that wait for their release or their closing, company 1:
//   31: a purchase from the supplier whose labels are generated from its file (rule 4, 1006) under
//       document 1305: its file was imported (import 31, six boxes of two products, their consistency rows)
//       and it is ready to close;
//   32: a purchase from the file-label supplier (rule 0, 1004) under document 1306 whose import 32 is "I"
//       (four boxes), ready to release.
// Both programme their products to the chilled-stock destination with the reader, so the closing gives
// every box its destination. Keys are taken past the ones the other demo steps used.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/Sequences.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vornu::server {

namespace {

struct ReceptionToClose {
    int id;
    int idEntidade;
    int fornecedor;
    int nota;
    int diasAtras;
    std::vector<std::pair<int, double>> caixas;   // product and weight of each box
};

void Reception(Fixture& fx, DateTime today, const ReceptionToClose& r) {
    const DateTime dia = today - r.diasAtras;
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO",
           {{"ID_RECEPCAO_PRODUTO", r.id}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", r.idEntidade},
            {"DATA_RECEPCAO", Variant(dia)}, {"TIPO_RECEPCAO", "C"}, {"FORMA_ENTRADA", "L"},
            {"HORA_INICIO", Variant(dia + 0.3)}, {"USUARIO_INICIO", "VORNU"}, {"TIPO_DOCUMENTO", "NFE"},
            {"ORIGEM", "M"}, {"TIPO_RASTREABILIDADE", "P"}, {"UTILIZA_RECEPCAO_FORMA_ENTRADA", 0},
            {"UTILIZA_RASTREABILIDADE_ABATE", 0}, {"UTILIZA_SEQUENCIA_PECA_BANDA", 1}, {"PALETIZAR", 0},
            {"CODIGO_ALMOXARIFADO", 1}, {"LIBERADA_RECEPCAO", 0}, {"IMPRESSO", 0},
            {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "RDF" + std::to_string(2000 + r.id)},
            {"NUMERO_NOTA_ENTRADA", r.nota}, {"SERIE", "1"}, {"ID_IMPORTACAO_PRODUTO", r.id},
            {"ID_LAYOUT_ARQUIVO_EXP_REC", Variant::Null()}});
    // One programmed item per product, read by the reader into the chilled stock.
    std::vector<int> produtos;
    for (const auto& [produto, peso] : r.caixas)
        if (std::find(produtos.begin(), produtos.end(), produto) == produtos.end()) produtos.push_back(produto);
    int n = 0;
    for (int produto : produtos)
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO",
               {{"ID_RECEPCAO_ITEM_PROGRAMADO", r.id * 10 + ++n}, {"ID_RECEPCAO_PRODUTO", r.id},
                {"SEQUENCIAL_PRODUTO", produto}, {"CODIGO_ALMOXARIFADO", 1}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1},
                {"FORMA_ENTRADA", "L"}, {"ID_CATEGORIA_RECEPCAO_PRODUTO", 1}, {"PROGRAMA_QUANTIDADE", 0}});

    // The supplier's file, imported: the import, its file, one consistency row per box linked to the file.
    fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", r.id}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", r.fornecedor}, {"ORIGEM", "R"}, {"STATUS", "I"},
                                            {"DATA_CRIACAO", Variant(dia)}, {"USUARIO_CRIACAO", "VORNU"},
                                            {"DATA_IMPORTACAO", Variant(dia + 0.2)}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", r.id}, {"ID_IMPORTACAO_PRODUTO", r.id},
                                                      {"NOME_ARQUIVO", "NF" + std::to_string(r.nota) + ".txt"}});
    int caixa = 0;
    for (const auto& [produto, peso] : r.caixas) {
        const int id = r.id * 100 + ++caixa;
        const std::string numero = std::to_string(r.nota) + std::string(caixa < 10 ? "000" : "00") + std::to_string(caixa);
        fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
               {{"ID_CONSISTENCIA_ITEM_RECEPCAO", id}, {"CODIGO_EMPRESA_ORIGEM", 1}, {"CODIGO_EMPRESA_DESTINO", 1},
                {"NUMERO_DOCUMENTO", r.nota}, {"SERIE", "1"}, {"NUMERO_CAIXA", numero}, {"SEQUENCIAL_PRODUTO", produto},
                {"QUANTIDADE", 1}, {"PESO", peso}, {"TARA_TOTAL", 1.2}, {"TARA_EMBALAGEM", 0.2}, {"TARA_CAIXA", 1.0},
                {"DATA_PRODUCAO", Variant(dia - 2)}, {"DATA_ABATE", Variant(dia - 3)},
                {"DATA_VALIDADE", Variant(dia + 28)}, {"CODIGO_SIF", "2468"}});
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", id},
                                                    {"ID_IMPORTACAO_PRODUTO_ARQUIVO", r.id},
                                                    {"ID_CONSISTENCIA_ITEM_RECEPCAO", id}});
    }
}

// The next key of a sequence past the largest one its table holds.
void PastLargest(Fixture& fx, const char* sequence, const std::string& table, const char* key) {
    const long long largest = fx.Scalar("SELECT IFNULL(MAX(" + std::string(key) + "), 0) FROM " + table).v.ToInt64();
    SetSequenceNext(fx.Session(), sequence, largest + 1);
}

} // namespace

void FillDemoReceivingClosing(Fixture& fx) {
    const DateTime today = Clock::Today();
    Reception(fx, today, {31, 9, 1006, 1305, 0, {{2, 62.4}, {2, 58.9}, {2, 60.15}, {3, 71.3}, {3, 69.85}, {3, 73.05}}});
    Reception(fx, today, {32, 4, 1004, 1306, 1, {{2, 61.0}, {2, 59.5}, {3, 70.2}, {3, 72.45}}});
    PastLargest(fx, "VORNU_VEN.SQ_RECEPCAO_PRODUTO", "VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO");
    PastLargest(fx, "VORNU_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO", "VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_ITEM_PROGRAMADO");
    PastLargest(fx, "VORNU_VEN.SQ_IMPORTACAO_PRODUTO", "VORNU_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO");
    PastLargest(fx, "VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO", "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
                "ID_IMPORTACAO_PRODUTO_ARQUIVO");
    PastLargest(fx, "VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", "VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_IMPORTACAO_PRODUTO_ITEM");
    PastLargest(fx, "VORNU_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", "VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                "ID_CONSISTENCIA_ITEM_RECEPCAO");
}

} // namespace vornu::server
