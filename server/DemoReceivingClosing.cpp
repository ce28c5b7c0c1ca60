// The demo's receptions that wait for their release or their closing, company 1:
//   31: a purchase from the supplier whose labels are generated from its file (rule 4, 1006) under
//       document 1305: its file was imported (import 31, six boxes of two products, their consistency rows)
//       and it is ready to close;
//   32: a purchase from the file-label supplier (rule 0, 1004) under document 1306 whose import 32 is "I"
//       (four boxes), ready to release.
// The rule-4 supplier also sent its next NF-e, 1307, with no reception yet: its file layout is the built-in
// CSV, its product codes are known, and its file (import/serra_azul_1307.csv, six boxes of products 2 and 3)
// waits in the folder, so a reception made from the note's access key can import the file and be closed.
// Both programme their products to the chilled-stock destination with the reader, so the closing gives
// every box its destination. Keys are taken past the ones the other demo steps used.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/ImportSampleFiles.h"
#include "server/RawSql.h"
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
    const long long largest = fx.Scalar("SELECT COALESCE(MAX(" + std::string(key) + "), 0) FROM " + table).v.ToInt64();
    fx.Sequence(sequence, largest + 1);
}

constexpr int kRule4Supplier = 1006;
constexpr int kRule4Note = 1307;

// The NF-e 1307 of the rule-4 supplier (one line per product of its file), its layout and its product codes.
void Rule4NextNote(Fixture& fx, DateTime today) {
    const long long nota = fx.Scalar("SELECT COALESCE(MAX(SEQUENCIAL_NOTA_ENTRADA), 0) + 1 FROM VORNU_MAT.NOTA_ENTRADA").v.ToInt64();
    fx.Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", kRule4Note},
                                      {"SERIE", "1"}, {"ESPECIE", "NFE"}, {"CODIGO_FORNECEDOR", kRule4Supplier},
                                      {"CODIGO_CATEGORIA", 1}, {"SITUACAO", "A"}, {"DATA_ENTRADA", Variant(today)},
                                      {"DATA_EMISSAO", Variant(today - 1)},
                                      {"CHAVE_ACESSO_NFE", DemoAccessKey(DemoEntityCnpj(fx, kRule4Supplier), 1, kRule4Note)}});
    long long item = fx.Scalar("SELECT COALESCE(MAX(SEQUENCIAL_ITEM_ENTRADA), 0) FROM VORNU_MAT.ITEM_ENTRADA").v.ToInt64();
    for (int material : {5002, 5003})
        fx.Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", ++item}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                          {"CODIGO_MATERIAL", material}, {"QUANTIDADE", 3}, {"CODIGO_UNIDADE_MEDIDA", "KG"}});
    PastLargest(fx, "VORNU_MAT.SQ_NOTA_ENTRADA", "VORNU_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA");
    PastLargest(fx, "VORNU_MAT.SQ_ITEM_ENTRADA", "VORNU_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA");
    // The built-in CSV layout, and the supplier's codes: the products' own codes.
    RawExec(fx.Connection(), "UPDATE VORNU_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 2 WHERE CODIGO_FORNECEDOR = " +
                                       std::to_string(kRule4Supplier));
    for (const auto& [material, codigo] : {std::pair{5002, "1010"}, std::pair{5003, "1011"}})
        fx.Row("VORNU_MAT.MATERIAL_FORNECEDOR", {{"CODIGO_MATERIAL", material}, {"CODIGO_FORNECEDOR", kRule4Supplier},
                                                  {"CODIGO_MATERIAL_FORNECEDOR", codigo}});
}

} // namespace

std::pair<std::string, std::string> DemoRule4SupplierFile() {
    std::vector<std::string> lines;
    for (int caixa = 1; caixa <= 6; ++caixa) {
        SampleBox b;
        b.caixa = std::to_string(kRule4Supplier) + std::string(caixa < 10 ? "00000" : "0000") + std::to_string(caixa);
        b.codigo = caixa <= 3 ? "1010" : "1011";
        b.liquidoGramas = 60000 + 1250 * caixa;
        b.brutoGramas = b.liquidoGramas + 1200;
        b.documento = kRule4Note;
        lines.push_back(SampleLineCsv(b));
    }
    return {"serra_azul_" + std::to_string(kRule4Note) + ".csv", SampleFile(lines)};
}

void FillDemoReceivingClosing(Fixture& fx) {
    const DateTime today = Clock::Today();
    Reception(fx, today, {31, 9, 1006, 1305, 0, {{2, 62.4}, {2, 58.9}, {2, 60.15}, {3, 71.3}, {3, 69.85}, {3, 73.05}}});
    Reception(fx, today, {32, 4, 1004, 1306, 1, {{2, 61.0}, {2, 59.5}, {3, 70.2}, {3, 72.45}}});
    Rule4NextNote(fx, today);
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
