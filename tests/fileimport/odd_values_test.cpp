// Values a supplier's file may hold that no box can have: a box number with a control character inside
// (no scanned label ever matches it), a weight or a quantity written with an exponent or with more digits
// than any scale shows, a date with digits past its eight. Each reader refuses them as an inconsistency of
// the line, with its own text for that column, instead of storing something else.
#include "ReaderFixture.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReadFrame.h"

namespace vornu::fileimport::testing {
namespace {

using Row = Inconsistency;

Row R(long long line, const std::string& file, const std::string& pos, const std::string& content, const std::string& msg)
{
    return {line, file, pos, content, msg};
}

ConfiguredLayout Layout(const std::string& kind)
{
    return {{{"NUMERO_CAIXA", 1, "XXXXXXXXXX"}, {"CODIGO_PRODUTO", 2, "XXXXX"}, {"PESO", 3, "9999,99"},
             {"QTDE_PC_CX", 4, "999999"}},
            kind};
}

class OddValues : public ReaderTest {
protected:
    void ExpectRefused(const ReadResult& r, const std::vector<Row>& rows, const std::string& what)
    {
        EXPECT_FALSE(r.Ok()) << what;
        EXPECT_TRUE(r.inconsistencyStop) << what << ": " << r.error;
        EXPECT_TRUE(r.items.empty()) << what;
        EXPECT_EQ(r.rows, rows) << what;
    }
};

TEST_F(OddValues, ABoxWithAControlCharacterInsideIsNoBox)
{
    const std::string box = std::string("12\0" "34", 5);
    const std::string shownBox = "12 34";
    LineBuilder l218(Line218());
    l218.Put(5, std::string("AB\x1b") + "CDEFGHI");
    ExpectRefused(LeArquivoInterno("f.txt", Line447(box), db), {R(1, "f.txt", "182 a 206", shownBox, texts::kBoxMissing)}, "447");
    ExpectRefused(LeArquivoTXT218("f.txt", l218.Str(), db, {1, 2}),
                  {R(1, "f.txt", "5 a 14", "AB CDEFGHI", "Código de Barras (Número da Caixa) não informado")}, "218");
    ExpectRefused(LeArquivoTXT251("f.txt", Line251(std::string(20, '0') + "12\a34"), db),
                  {R(1, "f.txt", "179 a 203", std::string(20, '0') + shownBox, texts::kBoxMissing)}, "251");
    ExpectRefused(LeArquivoCSVPadrao("f.csv", LineCsv("12\x1b" "34"), db),
                  {R(0, "f.csv", "Número Caixa", shownBox, texts::kBoxMissing)}, "csv");
    ExpectRefused(LeArquivoFixo("f.txt", std::string("\x1b" "AIXA00001") + "00941" "001250" "000003", Layout("F"), db),
                  {R(0, "f.txt", "Padrão", " AIXA00001", "Caractere de controle (código 27) no campo NUMERO_CAIXA")}, "fixed");
    ExpectRefused(LeArquivoJSON("f.json", R"([{"a": "12\u000734", "b": "00941", "c": 1250, "d": "3"}])", Layout("J"), db),
                  {R(1, "f.json", "Padrão", shownBox, "Caractere de controle (código 7) no campo NUMERO_CAIXA")}, "json");
}

TEST_F(OddValues, AWeightOrQuantityOfMoreDigitsThanAnyScaleOrWithAnExponentIsRefused)
{
    const std::string digits400 = "1" + std::string(399, '0');
    int box = 0;
    auto csv = [&box](const std::string& net, const std::string& gross, const std::string& quantity) {
        return JoinFields({"B" + std::to_string(++box), "00941", "01022024", "01032024", net, "0", "0", gross, quantity, ""}, ';');
    };
    ExpectRefused(LeArquivoCSVPadrao("f.csv", Join({csv("1E308", "13", "1"), csv("12,5", "1e3", "1"), csv("12,5", "13", "2E2")}), db),
                  {R(0, "f.csv", "Peso Líquido", "1E308", texts::kNetMissing), R(1, "f.csv", "Peso Bruto", "1e3", texts::kGrossMissing),
                   R(2, "f.csv", "Quantidade Peças", "2E2", texts::kQuantityMissing)},
                  "csv exponents");
    ExpectRefused(LeArquivoCSVPadrao("f.csv", csv("12,5", "13", "1234567890123456"), db),
                  {R(0, "f.csv", "Quantidade Peças", "1234567890123456", texts::kQuantityMissing)}, "csv 16 digits");
    ExpectRefused(LeArquivoInterno("f.txt", LineBuilder(Line447()).Put(85, "1E+300").Str(), db),
                  {R(1, "f.txt", "85 a 90", "1E+300", texts::kNetMissing)}, "447 exponent");

    // The reading table holds 60 characters of a value (70 in the JSON reader): a longer number is not cut.
    ExpectRefused(LeArquivoPontoVirgula("f.txt", "B1;00941;1250;" + digits400, Layout("P"), db),
                  {R(0, "f.txt", "Quantidade Peças", digits400, texts::kQuantityMissing)}, "400-digit quantity, semicolon");
    ExpectRefused(LeArquivoJSON("f.json", R"([{"a": "B1", "b": "00941", "c": 1250, "d": ")" + digits400 + R"("}])", Layout("J"), db),
                  {R(1, "f.json", "Quantidade Peças", digits400, texts::kQuantityMissing)}, "400-digit quantity, JSON");
}

TEST_F(OddValues, ACsvDateWithDigitsPastItsEightIsRefused)
{
    int box = 0;
    auto line = [&box](const std::string& production, const std::string& expiry) {
        return JoinFields({"B" + std::to_string(++box), "00941", production, expiry, "12,5", "0", "0", "13", "1", ""}, ';');
    };
    ExpectRefused(LeArquivoCSVPadrao("f.csv", line("0101999999", "01032024") + "\n" + line("01022024", "010320241"), db),
                  {R(0, "f.csv", "Data Produção", "0101999999", texts::kProductionMissing),
                   R(1, "f.csv", "Data Validade", "010320241", texts::kExpiryMissing)},
                  "csv dates");
    // A date written with its separators still ends the reading with the conversion error.
    EXPECT_EQ(LeArquivoCSVPadrao("f.csv", line("01/02/2024", "01032024"), db).error, "'01//0/2/20' is not a valid date");
}

} // namespace
} // namespace vornu::fileimport::testing
