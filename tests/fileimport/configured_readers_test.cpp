// The configured delimited and fixed-width readers.
#include "ReaderFixture.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReadFrame.h"

namespace vornu::fileimport::testing {
namespace {

using Row = Inconsistency;
// Runs the delimited and fixed-width readers, whose fields come from a ConfiguredLayout instead of
// fixed positions. Each test builds a layout, sometimes changes one field of it, and reads a few
// short lines against the fake database. Failures surface at different stages, each with its own
// text: layout refusals, structure faults that cancel silently, content rows that end in kStop,
// conversion errors wrapped by the line guard, and errors while storing items. Lines are counted
// from 0 in the rows.
const std::string kStop = std::string(texts::kInconsistenciesConfigured) + "\r" + texts::kCancelled;

Row R(long long line, const std::string& pos, const std::string& content, const std::string& msg)
{
    return {line, "f.txt", pos, content, msg};
}

// The layout does not hold the delimiter, so the comma reader uses it too. The unknown name in
// position 7 is not counted as a column: lines of six values, with five delimiters, are complete.
ConfiguredLayout Semicolon(const std::string& kind = "P")
{
    return {{{"NUMERO_CAIXA", 1, "XXXXXXXXXX"}, {"DESCRICAO", 2, "X"}, {"CODIGO_PRODUTO", 3, "XXXXX"},
             {"PESO", 4, "9999,99"}, {"DATA_PRODUCAO", 5, "DD/MM/YYYY"}, {"QTDE_PC_CX", 6, "999999"},
             {"NAO_CONHECIDO", 7, "X"}},
            kind};
}

class Delimited : public ReaderTest {};

TEST_F(Delimited, CleanFileHeldTextsAndTypedItems)
{
    // Format 9999,99 gives two implied decimals when the text has no comma, so 1250 is 12.50. A
    // text with its own comma, 12,5, is taken as written.
    const auto r = LeArquivoPontoVirgula("f.txt", Join({"B1;desc;00941;1250;31/12/2024;2", "B2;d;00941;12,5;01/01/2025;3"}), Semicolon(), db);
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(Text(r.items[0], "NUMERO_CAIXA"), "B1");
    EXPECT_EQ(Number(r.items[0], "PESO_LIQUIDO"), 12.5);
    EXPECT_EQ(Number(r.items[1], "PESO_LIQUIDO"), 12.5);
    EXPECT_EQ(DateText(r.items[0], "DATA_PRODUCAO"), "31/12/2024");
    EXPECT_EQ(Number(r.items[1], "QUANTIDADE"), 3);
    EXPECT_EQ(r.items[0].product, 77);
    // Boxes are looked up within the import's supplier here, which is why a test of repeated boxes
    // fills supplierBoxes and not storedBoxes.
    EXPECT_EQ(db.boxLookups.front().second, BoxScope::ImportSupplier);
    const auto comma = LeArquivoVirgula("f.txt", "B1,d,00941,1250,31/12/2024,2", Semicolon(), db);
    EXPECT_TRUE(comma.Ok()) << comma.error;
}

TEST_F(Delimited, ExtensionsByKind)
{
    struct Case {
        std::string file, kind;
        bool semicolonOk, commaOk;
    };
    // Under kind E the extension depends on the reader: csv for the semicolon, txt for the comma.
    // Under kind P both take txt and refuse csv.
    const Case cases[] = {{"items.csv", "E", true, false}, {"items.CSV", "E", true, false}, {"items.txt", "E", false, true},
                          {"items.txt", "P", true, true}, {"items.csv", "P", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(LeArquivoPontoVirgula(c.file, "B1;d;00941;1250;31/12/2024;2", Semicolon(c.kind), db).Ok(), c.semicolonOk) << c.file << c.kind;
        EXPECT_EQ(LeArquivoVirgula(c.file, "B1,d,00941,1250,31/12/2024,2", Semicolon(c.kind), db).Ok(), c.commaOk) << c.file << c.kind;
    }
    // The content x has no delimiter either, yet the extension is the one fault shown, so it is
    // checked first.
    const auto r = LeArquivoPontoVirgula("f.csv", "x", Semicolon("P"), db);
    EXPECT_EQ(r.messageBoxes, std::vector<std::string>{texts::kBadExtension});
    EXPECT_EQ(r.outcome, ReadOutcome::SilentCancel);
}

TEST_F(Delimited, StructureTexts)
{
    struct Case {
        std::string line, row, box;
    };
    // Five delimiters are needed: the second case has two and the third has six. An empty line
    // counts as having none. Rows keep the outer blanks of the text, boxes do not.
    const Case cases[] = {
        {"", " Layout fora do Padrão. Náo encontrado Delimitador \",\" ", "Layout fora do Padrão. Náo encontrado Delimitador \",\""},
        {"1,2,3", " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (5) ",
         "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (5)"},
        {"1,2,3,4,5,6,", " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (5) ",
         "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (5)"},
    };
    for (const auto& c : cases) {
        const auto r = LeArquivoVirgula("f.txt", Join({"B1,d,00941,1250,31/12/2024,2", c.line}), Semicolon(), db);
        EXPECT_EQ(r.outcome, ReadOutcome::SilentCancel);
        EXPECT_EQ(r.rows, std::vector<Row>{R(1, "Padrão", "", c.row)});
        EXPECT_EQ(r.messageBoxes, std::vector<std::string>{c.box});
    }
}

TEST_F(Delimited, ChecksEmptyValuesControlCharactersAndRepeats)
{
    db.supplierBoxes["OLD"] = "old.txt";
    const auto r = LeArquivoPontoVirgula("f.txt", Join({";d;;0;31/12/2024;0", "OLD;d;00941;1250;31/12/2024;2",
                                                        "B1;d;9\t9;1250;31/12/2024;2", "B1;d;00941;000;31/12/2024;000000"}),
                                         Semicolon(), db);
    EXPECT_EQ(r.error, kStop);
    const std::vector<Row> expected = {
        R(0, "Número Caixa", "", texts::kBoxMissing),
        R(0, "Cód. Produto", "", texts::kProductMissing),
        R(0, "Peso Líquido", "0", texts::kNetMissing),
        R(0, "Quantidade Peças", "0", texts::kQuantityMissing),
        R(1, "Número Caixa", "OLD", "A Caixa número (OLD) já foi importada no arquivo (old.txt)"),
        R(2, "Padrão", "9 9", "Caractere de controle (código 9) no campo CODIGO_PRODUTO"),
        R(3, "Número Caixa", "B1", "A Caixa número (B1) já foi importada no arquivo (f.txt)"),
        R(3, "Peso Líquido", "0", texts::kNetMissing),
        R(3, "Quantidade Peças", "000000", texts::kQuantityMissing),
    };
    EXPECT_EQ(r.rows, expected);
}

TEST_F(Delimited, LineGuardAndLayoutRefusals)
{
    // A conversion error ends the read with the guard's text, and not with kStop.
    auto r = LeArquivoPontoVirgula("f.txt", Join({"B1;d;00941;1250;31/12/2024;2", "Caixa;D;Prod;Peso;Data;Qtde"}), Semicolon(), db);
    EXPECT_EQ(r.error, std::string(texts::kLineGuard) + "\rErro: 'Peso' is not a valid floating point value\r" + texts::kCancelled);
    r = LeArquivoPontoVirgula("f.txt", "B1;d;00941;1250;32/12/2024;2", Semicolon(), db);
    EXPECT_EQ(r.error, std::string(texts::kLineGuard) + "\rErro: ORA-01847: day of month must be between 1 and last day of month\r" + texts::kCancelled);
    // Removes CODIGO_PRODUTO, the third field. The layout is refused before the data is looked at,
    // as x would otherwise fail for its missing delimiter.
    ConfiguredLayout noProduct = Semicolon();
    noProduct.fields.erase(noProduct.fields.begin() + 2);
    r = LeArquivoPontoVirgula("f.txt", "x", noProduct, db);
    EXPECT_EQ(r.error, "Campo CODIGO_PRODUTO não encontrado no Layout de Importação! Verifique o Layout de Importação!");
    // The two tare names stand for the same value, so having both counts as a duplicate, reported
    // under the second name.
    ConfiguredLayout pair = Semicolon();
    pair.fields.push_back({"TARA_CAIXA", 8, "X"});
    pair.fields.push_back({"TARA_EXTERNA", 9, "X"});
    r = LeArquivoPontoVirgula("f.txt", "B1;d;00941;1250;31/12/2024;2;1;2", pair, db);
    EXPECT_EQ(r.error, "Campo TARA_EXTERNA está duplicado! Verifique o Layout de Importação!");
    // The weight passes the line checks and fails later, when items are stored: its comma becomes
    // a point, and 1.234.5 has two.
    ConfiguredLayout badNumber = Semicolon();
    badNumber.fields[3].formato = "999.99";
    r = LeArquivoPontoVirgula("f.txt", "B1;d;00941;1.234,5;31/12/2024;2", badNumber, db);
    EXPECT_EQ(r.error, std::string(texts::kStoreItemsFailed) + "\rErro: '1.234.5' is not a valid floating point value\r" + texts::kCancelled);
}

ConfiguredLayout Fixed()
{
    // A field's width is the length of its format: 10, 8, 8 and 5, or 31 characters in all.
    return {{{"NUMERO_CAIXA", 1, "XXXXXXXXXX"}, {"PESO", 2, "9999,999"}, {"DATA_PRODUCAO", 3, "DDMMYYYY"},
             {"CODIGO_PRODUTO", 4, "XXXXX"}},
            "F"};
}

class FixedWidth : public ReaderTest {};

TEST_F(FixedWidth, RealWrittenWithOrWithoutItsMark)
{
    // Without its comma the weight takes 7 characters, 0012500, and the date starts one place
    // earlier; with it, 0012,500 takes 8. The lines are therefore 30 and 31 long, and both weigh
    // 12.5.
    const auto r = LeArquivoFixo("f.txt", Join({"CAIXA00001001250031122024""00941", "CAIXA000020012,50031122024""00941"}), Fixed(), db);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(Number(r.items[0], "PESO_LIQUIDO"), 12.5);
    EXPECT_EQ(Number(r.items[1], "PESO_LIQUIDO"), 12.5);
    EXPECT_EQ(DateText(r.items[1], "DATA_PRODUCAO"), "31/12/2024");
    EXPECT_EQ(Text(r.items[1], "CODIGO_PRODUTO_ARQUIVO"), "00941");
}

TEST_F(FixedWidth, ShortLinesAndMissingValues)
{
    auto r = LeArquivoFixo("f.txt", "CAIXA00001", Fixed(), db);
    EXPECT_EQ(r.error, kStop);   // nothing left for the weight and the product: missing, not converted
    EXPECT_EQ(r.rows, (std::vector<Row>{R(0, "Peso Líquido", "", texts::kNetMissing), R(0, "Data Produção", "", texts::kProductionMissing),
                                        R(0, "Cód. Produto", "", texts::kProductMissing)}));
    // The line ends before the added tare. An empty tare is converted and fails under the line
    // guard, where an empty weight gives a row.
    ConfiguredLayout withTare = Fixed();
    withTare.fields.push_back({"TARA_CAIXA", 5, "99,9"});
    r = LeArquivoFixo("f.txt", "CAIXA00001001250031122024""00941", withTare, db);
    EXPECT_EQ(r.error, std::string(texts::kLineGuard) + "\rErro: '' is not a valid floating point value\r" + texts::kCancelled);
}

} // namespace
} // namespace vornu::fileimport::testing
