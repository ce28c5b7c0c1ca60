// The built-in formats: ERP export (447), 218 and 251 positions, and the built-in CSV.
#include "ReaderFixture.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReadFrame.h"

namespace vornu::fileimport::testing {
namespace {

// Feeds in-memory files to the four built-in readers, with a fake database behind them, and
// compares the whole result: outcome, error text, message boxes, rows and typed columns. A test
// takes a clean line, overwrites chosen positions or fields, and expects the exact rows in the
// order the reader adds them. Two kinds of refusal are told apart: a structure fault mostly
// cancels silently with a message box, while content faults gather rows and fail with kStop. A
// value that cannot be converted fails the read with the conversion's own text instead.
const std::string kStop = std::string(texts::kInconsistenciesBuiltIn) + "\r" + texts::kCancelled;

using Row = Inconsistency;
// The file name comes last here so that it can default to f.txt, while Inconsistency takes it
// second. Tests that read under another name, such as f.csv, must pass it.
Row R(long long line, const std::string& pos, const std::string& content, const std::string& msg,
      const std::string& file = "f.txt")
{
    return {line, file, pos, content, msg};
}

class Interno : public ReaderTest {};

TEST_F(Interno, CleanFileStoresEveryColumn)
{
    // The second line is cut at 446 positions and gets a pallet block: the id in 333 to 352, then
    // three six-digit tares from 353, 359 and 365. Zeros in the middle one mean no rack tare, so
    // its column is left out instead of stored as 0.
    const std::string withPallet = LineBuilder(Line447("B2", 446)).Put(333, "00000000000000000042").Put(353, "000010")
                                       .Put(359, "000000").Put(365, "000007").Str();
    const auto r = LeArquivoInterno("/x/f.TXT", Join({Line447("B1"), withPallet}), db);
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.items.size(), 2u);
    const ItemRecord& a = r.items[0];
    EXPECT_EQ(a.product, 78);
    EXPECT_EQ(Number(a, "SERIE"), 1);
    EXPECT_EQ(Number(a, "NUMERO_DOCUMENTO"), 12345);
    EXPECT_EQ(Number(a, "SEQUENCIA_PESAGEM"), 7);
    // The code keeps its leading zeros, and they matter to the lookup: 000000000941 gives product
    // 78 here, while 00941 in the CSV test gives 77.
    EXPECT_EQ(Text(a, "CODIGO_PRODUTO_ARQUIVO"), "000000000941");
    EXPECT_EQ(DateText(a, "DATA_PRODUCAO"), "01/02/2024");
    // Weights carry three implied decimals, so 012500 becomes 12.5. The gross of 13 is this net
    // plus the total tare of 0.5.
    EXPECT_EQ(Number(a, "PESO_LIQUIDO"), 12.5);
    EXPECT_EQ(Number(a, "TARA_TOTAL"), 0.5);
    EXPECT_EQ(Number(a, "PESO_BRUTO"), 13);
    EXPECT_EQ(Number(a, "QUANTIDADE"), 1);
    EXPECT_EQ(Text(a, "NUMERO_CAIXA"), "B1");
    EXPECT_EQ(Text(a, "CNPJ_FORNECEDOR"), "12345678000199");
    EXPECT_EQ(DateText(a, "DATA_ABATE"), "31/01/2024");
    EXPECT_EQ(Column(a, "ID_PALLET"), nullptr);
    const ItemRecord& b = r.items[1];
    EXPECT_EQ(Column(b, "BANDA"), nullptr);   // a line of 446 has no slaughter block
    EXPECT_EQ(Number(b, "ID_PALLET"), 42);
    EXPECT_EQ(Number(b, "TARA_PALLET"), 10);   // pallet tares are not scaled
    EXPECT_EQ(Column(b, "TARA_RACK"), nullptr);
    EXPECT_EQ(Number(b, "TARA_STRECH"), 7);
    // Blanks are not zeros: the trimmed text is empty and its conversion fails the whole read,
    // where the zeros of the rack tare just left a column out.
    const std::string blankPallet = LineBuilder(withPallet).Put(365, "      ").Str();
    EXPECT_EQ(LeArquivoInterno("f.txt", blankPallet, db).error, "'' is not a valid floating point value");
    EXPECT_EQ(r.arquivo.substr(0, 3), "000");
    // The kept text has a two-character line end after each line, the last one too: 447 + 2 + 446
    // + 2 = 897.
    EXPECT_EQ(r.arquivo.size(), 447u + 2 + 446 + 2);
}

TEST_F(Interno, FrameFailures)
{
    struct Case {
        std::string path, bytes;
        ReadOutcome outcome;
        std::string error;
        std::vector<std::string> boxes;
        std::vector<Row> rows;
    };
    const std::string l190 = Line447("B1").substr(0, 190);
    // An empty line between good ones counts as too short. A line of 448 is treated differently
    // from a short one: it fails with kStop and shows no message box.
    const Case cases[] = {
        {"f.csv", Line447(), ReadOutcome::SilentCancel, "", {texts::kBadExtension}, {}},
        {"f.txt", "", ReadOutcome::Failed, texts::kEmptyFile, {}, {}},
        {"f.txt", Join({Line447("B1"), l190, "x"}), ReadOutcome::SilentCancel, "", {texts::kTooShort},
         {R(2, "1 a 206", "", texts::kTooShort)}},
        {"f.txt", Join({Line447("B1"), "", Line447("B2")}), ReadOutcome::SilentCancel, "", {texts::kTooShort},
         {R(2, "1 a 206", "", texts::kTooShort)}},
        {"f.txt", Join({Line447("B1") + "X"}), ReadOutcome::Failed, kStop, {}, {R(1, "1 a 447", "", texts::kTooLong447)}},
    };
    for (const auto& c : cases) {
        const auto r = LeArquivoInterno(c.path, c.bytes, db);
        EXPECT_EQ(r.outcome, c.outcome) << c.path;
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.messageBoxes, c.boxes);
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_TRUE(r.items.empty());
    }
}

// Rows come line by line, and inside a line in the order of the reader's checks, which is not the
// order of positions: the box at 182 first, then 53, 37 and 85. The vectors are compared element
// by element, so moving a check in the reader breaks this test.
TEST_F(Interno, ContentChecksInOrder)
{
    db.storedBoxes["DUP"] = "old.txt";
    // Zeros count as missing, so the product is reported as missing and not as unknown. Net and
    // gross are both zeros and read alike, which is why the zero tares add no row. The zero CNPJ
    // also makes species 5 and age 3 fail, because those mappings are kept per CNPJ.
    const std::string missing = LineBuilder(Line447("0000000000")).Put(53, "00000000").Put(37, "000000000000")
        .Put(85, "000000").Put(175, "   0  ").Put(61, "00000000").Put(7, "000000000").Put(4, "   ").Put(91, "000000")
        .Put(97, "000000").Put(150, "000000").Put(377, "0").Put(399, "0").Put(434, "00000000000000").Str();
    // Under the clean CNPJ, species 9 is unmapped while the unchanged age passes. DUP is refused
    // through the database and names old.txt; the second DUP2 is refused because of the line
    // before it and names f.txt.
    const std::string lookups = LineBuilder(Line447("DUP")).Put(37, "000000000999").Put(390, "000000009").Str();
    const auto r = LeArquivoInterno("f.txt", Join({missing, lookups, Line447("DUP2"), Line447("DUP2")}), db);
    EXPECT_EQ(r.outcome, ReadOutcome::Failed);
    EXPECT_EQ(r.error, kStop);
    EXPECT_TRUE(r.inconsistencyStop);
    const std::vector<Row> expected = {
        R(1, "182 a 206", "0000000000", texts::kBoxMissing),
        R(1, "53 a 60", "00000000", texts::kProductionMissing),
        R(1, "37 a 48", "000000000000", texts::kProductMissing),
        R(1, "85 a 90", "000000", texts::kNetMissing),
        R(1, "175 a 180", "0", texts::kQuantityMissing),
        R(1, "61 a 68", "00000000", texts::kExpiryMissing),
        R(1, "7 a 15", "000000000", texts::kDocumentMissing),
        R(1, "4 a 6", "", texts::kSeriesMissing),
        R(1, "377", "0", "Banda não informada"),
        R(1, "399 a 399", "0", "Sexo não informado"),
        R(1, "434 a 447", "00000000000000",
          "Fornecedor não localizado em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll"),
        R(1, "390 a 398", "000000005",
          "Espécie não parametrizada em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll"),
        R(1, "400 a 408", "000000003",
          "Idade  não parametrizada em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll"),
        R(2, "182 a 206", "DUP", "A Caixa número (DUP) já foi importada no arquivo (old.txt)"),
        R(2, "37 a 48", "000000000999", ReadFrame::ProductMessage("000000000999", 2)),
        R(2, "390 a 398", "000000009",
          "Espécie não parametrizada em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll"),
        R(4, "182 a 206", "DUP2", "A Caixa número (DUP2) já foi importada no arquivo (f.txt)"),
    };
    EXPECT_EQ(r.rows, expected);
    EXPECT_EQ(db.supplierLookups, 2);   // the same CNPJ again is not looked up
    EXPECT_TRUE(r.items.empty());
}

TEST_F(Interno, TareRuleAndConversionErrors)
{
    // Zero tares are accepted when net and gross hold the same text, here 012500 in both.
    const std::string alike = LineBuilder(Line447("A")).Put(91, "000000").Put(97, "000000").Put(150, "012500").Str();
    // The same net written with a blank, " 12500" against 012500, is equal as a number but not as
    // text, so the tare row appears. The rule compares characters.
    const std::string blankZero = LineBuilder(Line447("B")).Put(91, "000000").Put(97, "000000").Put(150, "012500")
                                      .Put(85, " 12500").Str();
    auto r = LeArquivoInterno("f.txt", Join({alike, blankZero}), db);
    EXPECT_EQ(r.rows, std::vector<Row>{R(2, "91 a 96 e 97 a 102", "000000e000000", texts::kTareZero)});
    // A blank tare does not count as a zero one: no row is added, and the error is the converter's
    // text and not kStop.
    const std::string blankTare = LineBuilder(Line447("C")).Put(91, "      ").Str();
    r = LeArquivoInterno("f.txt", blankTare, db);
    EXPECT_EQ(r.outcome, ReadOutcome::Failed);
    EXPECT_EQ(r.error, "'' is not a valid floating point value");
    // The eight characters are cut into 2, 2 and 4 and joined with slashes without being looked
    // at: 31, /0 and 2/24 give 31//0/2/24.
    const std::string badDate = LineBuilder(Line447("D")).Put(61, "31/02/24").Str();
    r = LeArquivoInterno("f.txt", badDate, db);
    EXPECT_EQ(r.error, "'31//0/2/24' is not a valid date");
    EXPECT_TRUE(r.items.empty());
}

// Products are looked up twice, in the content pass and again when the items are stored. One that
// disappears in between must still give its row and the stop text, and no item may be returned.
TEST_F(Interno, ProductGoneInTheStorePassFailsWithTheStopText)
{
    struct Vanishing : FakeDatabase {
        std::optional<long long> ProductFor(const std::string& code) override
        {
            // The first call answers from the base fake and later calls find nothing. This suits a
            // file of one line; with two, the second line would already fail in the content pass.
            return ++productLookups > 1 ? std::nullopt : FakeDatabase::ProductFor(code);
        }
    } vanishing;
    // The new fake starts with empty tables. Without the fixture's mappings the clean line would
    // be refused in the first pass, and the store pass would not be reached.
    vanishing.products = db.products;
    vanishing.integratedCnpjs = db.integratedCnpjs;
    vanishing.species = db.species;
    vanishing.ages = db.ages;
    const auto r = LeArquivoInterno("f.txt", Line447("B1"), vanishing);
    EXPECT_EQ(r.error, kStop);
    EXPECT_EQ(r.rows, std::vector<Row>{R(1, "37 a 48", "000000000941", ReadFrame::ProductMessage("000000000941", 1))});
    EXPECT_TRUE(r.items.empty());
}

class Txt218 : public ReaderTest {};

TEST_F(Txt218, StoresDerivedColumnsAndChecksWeights)
{
    // Document and series come from the caller's header, 555 and 9. Text past position 218 is
    // tolerated, as the second line's tail shows.
    auto r = LeArquivoTXT218("f.txt", Join({Line218("0000000001"), Line218("0000000002") + "tail"}), db, {555, 9});
    ASSERT_TRUE(r.Ok()) << r.error;
    const ItemRecord& a = r.items[0];
    EXPECT_EQ(Number(a, "PESO_LIQUIDO"), 1.2);
    EXPECT_EQ(Number(a, "PESO_BRUTO"), 1.5);
    // External tare is gross less net, 1.5 - 1.2. EXPECT_EQ compares exactly and a plain double
    // subtraction gives 0.30000000000000004, so the stored value has to come out as 0.3 itself.
    EXPECT_EQ(Number(a, "TARA_EXTERNA"), 0.3);
    EXPECT_EQ(Number(a, "TARA_TOTAL"), 0.3);
    EXPECT_EQ(Number(a, "TARA_INTERNA"), 0);
    EXPECT_EQ(Number(a, "QUANTIDADE"), 1);
    EXPECT_EQ(Number(r.items[1], "SEQUENCIA_PESAGEM"), 2);
    EXPECT_EQ(Number(r.items[1], "NUMERO_DOCUMENTO"), 555);
    EXPECT_EQ(Number(r.items[1], "SERIE"), 9);
    // Net 01500 exceeds gross 01200. The row names both position ranges but shows the gross text
    // alone.
    const std::string heavy = LineBuilder(Line218()).Put(158, "01500").Put(168, "01200").Str();
    r = LeArquivoTXT218("f.txt", heavy, db, {});
    EXPECT_EQ(r.rows, std::vector<Row>{R(1, "158 a 162 e 168 a 172", "01200", "Peso Liquido maior que o Peso Bruto")});
    r = LeArquivoTXT218("f.txt", Line218().substr(0, 217), db, {});
    EXPECT_EQ(r.outcome, ReadOutcome::SilentCancel);
    EXPECT_EQ(r.rows, std::vector<Row>{R(1, "1 a 218", "", texts::kTooShort)});
}

class Txt251 : public ReaderTest {};

TEST_F(Txt251, BoxWithoutZerosQuantityInThousandthsAndLength)
{
    // The box field is 25 wide. Its blanks are trimmed and its leading zeros dropped for the
    // lookup and the stored column, while the refusal row below still shows 000000012345 as the
    // file has it. The three blanks after position 251 do not count as excess length.
    auto r = LeArquivoTXT251("f.txt", Line251("000000012345             ") + "   ", db);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(Text(r.items[0], "NUMERO_CAIXA"), "12345");
    EXPECT_EQ(Number(r.items[0], "QUANTIDADE"), 0.012);
    EXPECT_EQ(Number(r.items[0], "NUMERO_DOCUMENTO"), 321);
    EXPECT_EQ(db.boxLookups.back().first, "12345");
    db.storedBoxes["12345"] = "old.txt";
    r = LeArquivoTXT251("f.txt", Line251("000000012345             "), db);
    EXPECT_EQ(r.rows, std::vector<Row>{R(1, "179 a 203", "000000012345",
                                         "A Caixa número (000000012345) já foi importada no arquivo (old.txt)")});
    struct Case {
        std::string line;
        std::string box;
    };
    // With its leading blank the first line is 251 characters long and still too short: outer
    // blanks are removed before measuring, which leaves 250 at most. One real character too many
    // cancels silently here, unlike in the 447 format.
    for (const Case& c : {Case{" " + Line251().substr(0, 250), texts::kTooShort}, Case{Line251() + "X", texts::kTooLong251}}) {
        r = LeArquivoTXT251("f.txt", c.line, db);
        EXPECT_EQ(r.outcome, ReadOutcome::SilentCancel);
        EXPECT_EQ(r.messageBoxes, std::vector<std::string>{c.box});
        EXPECT_EQ(r.rows, std::vector<Row>{R(1, "1 a 251", "", c.box)});
    }
}

TEST_F(Txt251, TareRule)
{
    const std::string noTares = LineBuilder(Line251("B1")).Put(88, "000000").Put(94, "000000").Str();
    auto r = LeArquivoTXT251("f.txt", noTares, db);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(Number(r.items[0], "TARA_TOTAL"), 0);
    // Zero tares passed above while the net had a weight. With the net zeroed as well, the same
    // tares are reported, after the net's own row.
    const std::string nothing = LineBuilder(noTares).Put(82, "000000").Str();
    r = LeArquivoTXT251("f.txt", nothing, db);
    EXPECT_EQ(r.rows, (std::vector<Row>{R(1, "82 a 87", "000000", texts::kNetMissing),
                                        R(1, "88 a 93 e 94 a 99", "000000e000000", texts::kTareZero)}));
    // Twelve blanks cover both six-character tares, 88 to 93 and 94 to 99.
    const std::string blankTares = LineBuilder(Line251("B2")).Put(88, "            ").Str();
    r = LeArquivoTXT251("f.txt", std::string(blankTares.begin(), blankTares.end()), db);
    EXPECT_EQ(r.outcome, ReadOutcome::Failed);   // passes the content pass, fails converting in the store pass
    EXPECT_EQ(r.error, "'' is not a valid floating point value");
    EXPECT_TRUE(r.rows.empty());
}

class CsvPadrao : public ReaderTest {};

TEST_F(CsvPadrao, CleanLinesAndStoredColumns)
{
    // Box 007 keeps its zeros, unlike in the 251 format. The second line writes its net with a
    // decimal comma and leaves the last field empty, which is accepted.
    const auto r = LeArquivoCSVPadrao("f.CSV", Join({LineCsv("007"), JoinFields({"8", "00941", "01022024", "01032024",
                                                                                 "1,5", "0", "0", "2", "3", ""}, ';')}, "\n"), db);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(Text(r.items[0], "NUMERO_CAIXA"), "007");
    EXPECT_EQ(Number(r.items[0], "PESO_LIQUIDO"), 12.5);
    EXPECT_EQ(Number(r.items[0], "TARA_TOTAL"), 0.5);
    EXPECT_EQ(Text(r.items[1], "CODIGO_SIF"), "");
    EXPECT_EQ(r.items[1].product, 77);
    EXPECT_EQ(Column(r.items[0], "SERIE"), nullptr);
}

TEST_F(CsvPadrao, StructureRulesCancelAtTheFirstBadLine)
{
    struct Case {
        std::string line, row, box;
    };
    // Ten fields need nine delimiters: the second case has eight and the third has ten. Row and
    // box texts differ in their outer blanks, so each is spelled out.
    const Case cases[] = {
        {"abc", " Layout fora do Padrão. Náo encontrado Delimitador \";\" ", "Layout fora do Padrão. Náo encontrado Delimitador \";\" "},
        {"1;2;3;4;5;6;7;8;9", " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9) ",
         "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9)"},
        {LineCsv() + ";", " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) ",
         "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) "},
    };
    for (const auto& c : cases) {
        const auto r = LeArquivoCSVPadrao("f.csv", Join({LineCsv(), c.line, "x"}), db);
        EXPECT_EQ(r.outcome, ReadOutcome::SilentCancel);
        EXPECT_EQ(r.rows, std::vector<Row>{R(1, "Padrão", "", c.row, "f.csv")});
        EXPECT_EQ(r.messageBoxes, std::vector<std::string>{c.box});
    }
}

TEST_F(CsvPadrao, ContentChecksLinesFromZero)
{
    const std::string header = "Caixa;Produto;Prod;Val;Liq;T1;T2;Bruto;Qtde;SIF";
    auto r = LeArquivoCSVPadrao("f.csv", Join({JoinFields({"", "00941", "00000000", "01032024", "0,000", "0", "0", "13", "000000", ""}, ';'),
                                               LineCsv("X"), LineCsv("X")}), db);
    EXPECT_EQ(r.rows, (std::vector<Row>{R(0, "Número Caixa", "", texts::kBoxMissing, "f.csv"),
                                        R(0, "Data Produção", "00000000", texts::kProductionMissing, "f.csv"),
                                        R(0, "Peso Líquido", "0,000", texts::kNetMissing, "f.csv"),
                                        R(0, "Quantidade Peças", "000000", texts::kQuantityMissing, "f.csv"),
                                        R(2, "Número Caixa", "X", "A Caixa número (X) já foi importada no arquivo (f.csv)", "f.csv")}));
    r = LeArquivoCSVPadrao("f.csv", JoinFields({"1", "P", "01022024", "01032024", "1", "", "0", "2", "3", ""}, ';'), db);
    EXPECT_EQ(r.error, "'' is not a valid floating point value");   // the tares convert in the content pass
    // Ten characters where eight are expected: they are cut into 01, /0 and 2/20, and the final 24
    // is lost.
    r = LeArquivoCSVPadrao("f.csv", JoinFields({"1", "00941", "01/02/2024", "01032024", "1", "0", "0", "2", "3", ""}, ';'), db);
    EXPECT_EQ(r.error, "'01//0/2/20' is not a valid date");
    r = LeArquivoCSVPadrao("f.csv", header, db);
    EXPECT_EQ(r.rows.back(), R(0, "Cód. Produto", "Produto", ReadFrame::ProductMessage("Produto", 0), "f.csv"));
}

// A wrong supplier's file: every line's product is unknown. The list keeps its first rows and counts the
// rest, with the line where the unlisted ones start.
TEST_F(CsvPadrao, AFileOfUnknownProductsListsItsFirstRowsAndCountsTheRest)
{
    std::vector<std::string> lines;
    // Boxes are all different and the other fields valid, so each line gives exactly one row. The
    // 2500 lines must stay above kListedInconsistencies, or nothing would be left to count.
    for (int i = 0; i < 2500; ++i)
        lines.push_back(JoinFields({"B" + std::to_string(i), "X" + std::to_string(i), "01022024", "01032024", "12,5", "0", "0",
                                    "13", "1", ""}, ';'));
    const auto r = LeArquivoCSVPadrao("f.csv", Join(lines), db);
    EXPECT_EQ(r.error, kStop);
    EXPECT_TRUE(r.inconsistencyStop);
    ASSERT_EQ(r.rows.size(), kListedInconsistencies);
    EXPECT_EQ(r.rows.front(), R(0, "Cód. Produto", "X0", ReadFrame::ProductMessage("X0", 0), "f.csv"));
    // With one row per line counted from 0, the last listed row is on line limit - 1 and the first
    // unlisted one on line limit.
    EXPECT_EQ(r.rows.back().line, static_cast<long long>(kListedInconsistencies) - 1);
    EXPECT_EQ(r.unlistedRows, 2500 - static_cast<long long>(kListedInconsistencies));
    EXPECT_EQ(r.firstUnlistedLine, static_cast<long long>(kListedInconsistencies));
}

} // namespace
} // namespace vornu::fileimport::testing
