// The JSON reader: document order, raw numbers, the text's encoding, shape and depth.
#include "ReaderFixture.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/JsonText.h"
#include "fileimport/ReadFrame.h"

namespace vornu::fileimport::testing {
namespace {

using Row = Inconsistency;

// Feeds JSON text to LeArquivoJSON and checks the items, report rows, message boxes, outcome and
// error that come back. Each read pairs the members of an object with the fields of a layout by
// position, so the short names a, b, c in the documents carry no meaning. The five fields built
// here are the usual layout, and tests that need a sixth add it to their own copy. Lookups go
// through the database that the fixture holds.
ConfiguredLayout Layout()
{
    return {{{"NUMERO_CAIXA", 1, "X"}, {"DESCRICAO", 2, "X"}, {"CODIGO_PRODUTO", 3, "X"}, {"PESO", 4, "9999,99"},
             {"DATA_PRODUCAO", 5, "DD/MM/YYYY"}},
            "J"};
}

class Json : public ReaderTest {};

TEST_F(Json, MembersByPositionRawNumbersAndRepeatedNames)
{
    // The box number has 25 digits, more than a 64-bit integer or a double can hold exactly, so it
    // comes back intact only if the number's own text is kept.
    const std::string doc = R"([
      {"NUMERO_CAIXA": 1234567890123456789012345, "DESCRICAO": {"x": [1, 2]}, "CODIGO_PRODUTO": "00941", "PESO": 2050, "DATA_PRODUCAO": "31/12/2024"},
      {"a": "0012", "a": "d", "a": "00941", "a": 20.5, "a": "01/01/2025"}
    ])";
    const auto r = LeArquivoJSON("f.json", doc, Layout(), db);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(Text(r.items[0], "NUMERO_CAIXA"), "1234567890123456789012345");
    // 2050 has no separator, so the two decimals of the mask 9999,99 apply: 2050 x 0.01 = 20.5.
    EXPECT_EQ(Number(r.items[0], "PESO_LIQUIDO"), 20.5);
    EXPECT_EQ(Text(r.items[1], "NUMERO_CAIXA"), "0012");
    // Here the value already has its point and is taken as written; scaling it again would give
    // 0.205.
    EXPECT_EQ(Number(r.items[1], "PESO_LIQUIDO"), 20.5);
    EXPECT_EQ(r.items[1].product, 77);
    EXPECT_TRUE(LeArquivoJSON("f.JSON", "[]", Layout(), db).Ok());
}

TEST_F(Json, EncodingsOfTheText)
{
    const std::string doc = "[{\"a\":\"B\xC3\x87\",\"b\":1,\"c\":\"00941\",\"d\":1,\"e\":\"31/12/2024\"}]";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    const std::u16string wide = u"[{\"a\":\"B\u00C7\",\"b\":1,\"c\":\"00941\",\"d\":1,\"e\":\"31/12/2024\"}]";
    // Each UTF-16 unit becomes two bytes: Ç (00C7) is C7 00 in the little-endian text and 00 C7 in
    // the big-endian one.
    for (const char16_t c : wide) {
        le += static_cast<char>(c & 0xFF), le += static_cast<char>(c >> 8);
        be += static_cast<char>(c >> 8), be += static_cast<char>(c & 0xFF);
    }
    std::string cp1252 = doc;
    // Windows-1252 writes Ç as the single byte C7. Followed by a quote, that is not valid UTF-8,
    // and no byte order mark announces the encoding.
    cp1252.replace(cp1252.find("\xC3\x87"), 2, "\xC7");
    for (const std::string& bytes : {doc, "\xEF\xBB\xBF" + doc, le, be, cp1252}) {
        const auto r = LeArquivoJSON("f.json", bytes, Layout(), db);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(Text(r.items[0], "NUMERO_CAIXA"), "BÇ");
    }
}

TEST_F(Json, ShapeNumbersAndDepthAreErrors)
{
    struct Case {
        std::string doc, error;
    };
    // The brackets balance, so this is refused for its depth and not its syntax; unbounded
    // recursion over 100000 levels could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A leading zero is refused inside a nested value too, and so is text after the closing
    // bracket.
    const Case cases[] = {
        {"{}", texts::kJsonNotArray},
        {"[1]", std::string(texts::kJsonNotObject) + "1 não é um objeto."},
        {"[{\"a\":01,\"b\":1,\"c\":1,\"d\":1,\"e\":1}]", texts::kInvalidJson},
        {"[{\"a\":1.2.3,\"b\":1,\"c\":1,\"d\":1,\"e\":1}]", texts::kInvalidJson},
        {"[{\"a\":1,\"b\":[01],\"c\":1,\"d\":1,\"e\":1}]", texts::kInvalidJson},
        {"[{\"a\":1", texts::kInvalidJson},
        {"[] x", texts::kInvalidJson},
        {"[{\"a\":" + deep + ",\"b\":1,\"c\":1,\"d\":1,\"e\":1}]", texts::kInvalidJson},
        {deep, texts::kInvalidJson},
    };
    for (const auto& c : cases) {
        const auto r = LeArquivoJSON("f.json", c.doc, Layout(), db);
        EXPECT_EQ(r.outcome, ReadOutcome::Failed) << c.doc.substr(0, 40);
        EXPECT_EQ(r.error, c.error) << c.doc.substr(0, 40);
        EXPECT_TRUE(r.rows.empty());
    }
    EXPECT_TRUE(IsJsonNumber("-0.5e+10"));
    EXPECT_FALSE(IsJsonNumber("-"));
    EXPECT_FALSE(IsJsonNumber("1."));
}

TEST_F(Json, MemberCountDuplicateNamesAndChecks)
{
    auto r = LeArquivoJSON("f.json", R"([{"a":"1","b":1,"c":"00941","d":1,"e":"01/01/2025"},{"a":1}])", Layout(), db);
    EXPECT_EQ(r.outcome, ReadOutcome::SilentCancel);
    // Objects count from 1, so the short second object is row 2, and it cancels the read although
    // the first one is complete.
    EXPECT_EQ(r.rows, (std::vector<Row>{Row{2, "f.json", "Padrão", "", texts::kFieldsOutOfLayoutRow}}));
    EXPECT_EQ(r.messageBoxes, std::vector<std::string>{texts::kFieldsOutOfLayoutBox});
    ConfiguredLayout twice = Layout();
    // The document below gains a sixth member to match, so the count check passes and the repeated
    // field is what gets reported.
    twice.fields.push_back({"NUMERO_CAIXA", 6, "X"});
    r = LeArquivoJSON("f.json", R"([{"a":"1","b":1,"c":"00941","d":1,"e":"01/01/2025","f":2}])", twice, db);
    EXPECT_EQ(r.messageBoxes, std::vector<std::string>{"Campo NUMERO_CAIXA está duplicado! Verifique o Layout de Importação!"});
    r = LeArquivoJSON("f.json", R"([{"a":"","b":1,"c":"999","d":"","e":"01/01/2025"}])", Layout(), db);
    // One object can report several problems, listed in layout order: positions 1, 3 and 4 here.
    EXPECT_EQ(r.rows, (std::vector<Row>{Row{1, "f.json", "Número Caixa", "", texts::kBoxMissing},
                                        Row{1, "f.json", "Cód. Produto", "999", ReadFrame::ProductMessage("999", 1)},
                                        Row{1, "f.json", "Peso Líquido", "", texts::kNetMissing}}));
    ConfiguredLayout abate = Layout();
    abate.fields.push_back({"DATA_ABATE", 6, "DD/MM/YYYY"});
    r = LeArquivoJSON("f.json", R"([{"a":"1","b":1,"c":"00941","d":1,"e":"01/01/2025","f":""}])", abate, db);
    EXPECT_EQ(r.error, "'' is not a valid date");   // no line guard in this reader
}

} // namespace
} // namespace vornu::fileimport::testing
