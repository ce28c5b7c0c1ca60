// The configured layouts' field map, mask typing, widths and value conversion.
#include "ReaderFixture.h"
#include "fileimport/LayoutFields.h"
#include "platform/core/Exceptions.h"

namespace vornu::fileimport::testing {
namespace {

// Checks the helpers that turn a configured layout into typed values: the type and widths read
// from a mask, the column behind a field name, the scale a mask implies, and the conversion of
// file text. The tests hand ConverteValor its mask type directly instead of taking it from
// TipoFormato, so typing and conversion can fail independently. Only the conversion tests build on
// ReaderTest.
TEST(MaskTyping, TypeAndWidths)
{
    struct Case {
        std::string mask;
        const char* type;
        long long tamanho, qtdeFixo;
    };
    // One separator among nines makes a REAL, while two, as in 9.999,99, leave a STRING. Tamanho
    // counts the separator and QtdeFixo does not: 9999,99 gives 7 and 6. HH24 counts as two
    // characters, so HH24:MI:SS is 8 wide. Upper case matters: dd/mm/yyyy is no date, and hh24:mi
    // keeps all 7 characters.
    const Case cases[] = {
        {"DD/MM/YYYY", "DATA", 10, 10}, {"9999,99", "REAL", 7, 6}, {"99999.999", "REAL", 9, 8},
        {"9.999,99", "STRING", 8, 6}, {"HH24:MI:SS", "STRING", 8, 8}, {"HH24MISS", "STRING", 6, 6},
        {"999999", "STRING", 6, 6}, {"", "STRING", 0, 0}, {"dd/mm/yyyy", "STRING", 10, 10},
        {"DDMMYYYY", "DATA", 8, 8}, {"9999,999", "REAL", 8, 7}, {"hh24:mi", "STRING", 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(MaskTypeName(TipoFormato(c.mask)), c.type) << c.mask;
        EXPECT_EQ(Tamanho(c.mask), c.tamanho) << c.mask;
        EXPECT_EQ(QtdeFixo(c.mask), c.qtdeFixo) << c.mask;
    }
    EXPECT_EQ(SoCaracter("999"), "0");
}

TEST(FieldMap, NamesColumnsAndQuery)
{
    EXPECT_EQ(KnownFieldNames().size(), 51u);
    EXPECT_EQ(MappedColumn("PESO"), "PESO_LIQUIDO");
    EXPECT_EQ(MappedColumn("TARA_CAIXA"), "TARA_EXTERNA");
    // An empty string and nullopt are different answers: DESCRICAO is known but has no column,
    // while SEQUENCIA_PESAGEM has no entry at all.
    EXPECT_EQ(MappedColumn("DESCRICAO"), "");
    EXPECT_EQ(MappedColumn("SEQUENCIA_PESAGEM"), std::nullopt);
    const auto fields = CamposLayout({{"CODIGO_PRODUTO", 3, "X"}, {"UNKNOWN", 2, "X"}, {"NUMERO_CAIXA", 1, "XX"},
                                      {"NUMERO_CAIXA", 4, "XX"}}, "P");
    // Four fields go in and three come out: UNKNOWN is dropped, the rest are sorted by position
    // (1, 3, 4), and the repeated NUMERO_CAIXA is kept.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].campoLayout, "NUMERO_CAIXA");
    EXPECT_EQ(fields[1].campoTabela, "CODIGO_PRODUTO_ARQUIVO");
    EXPECT_EQ(fields[0].qtdCampo, 2);
    EXPECT_EQ(fields[2].formatoLayout, "P");
    EXPECT_EQ(StoreTypeOf("SEXO"), StoreType::Text);
    EXPECT_EQ(StoreTypeOf("DATA_ABATE"), StoreType::Date);
    EXPECT_EQ(StoreTypeOf("ID_PALLET"), StoreType::Number);
}

TEST(ScaleFactor, FromTheMask)
{
    // Each digit after the separator divides by ten, so two digits give 0.01; a separator with
    // nothing after it gives 1.
    EXPECT_DOUBLE_EQ(ScaleFactor("9999,99").factor, 0.01);
    EXPECT_DOUBLE_EQ(ScaleFactor("999.999").factor, 0.001);
    EXPECT_DOUBLE_EQ(ScaleFactor("999999,9").factor, 0.1);
    EXPECT_DOUBLE_EQ(ScaleFactor("9999,").factor, 1);
    EXPECT_THROW(ScaleFactor(""), DatabaseError);
}

class ConverteValorTest : public ReaderTest {};

TEST_F(ConverteValorTest, RealStringAndDate)
{
    EXPECT_EQ(ConverteValor("123456", MaskType::Real, "999,999"), "1234.56");
    EXPECT_EQ(ConverteValor(" 12,50 ", MaskType::Real, "9999,99"), "12.5");   // written with the separator
    // Without a separator the mask's decimals apply: 150 x 0.01 = 1.5.
    EXPECT_EQ(ConverteValor("150", MaskType::Real, "99,99"), "1.5");
    EXPECT_EQ(ConverteValor("12,5", MaskType::Real, "999.999"), "12.5");
    EXPECT_EQ(ConverteValor("1.234,5", MaskType::Real, "999.999"), "1.234.5");
    EXPECT_EQ(ConverteValor("08:30:00", MaskType::String, "HH24:MI:SS"), "08:30:00");
    EXPECT_EQ(ConverteValor("31/12/2024", MaskType::Data, "DD/MM/YYYY"), "31/12/2024");
    // The mask describes the input; the result is in DD/MM/YYYY whatever order the file used.
    EXPECT_EQ(ConverteValor("20241231", MaskType::Data, "YYYYMMDD"), "31/12/2024");
    EXPECT_EQ(ConverteValor("31122024", MaskType::Data, "DDMMYYYY"), "31/12/2024");
    // A point is not accepted as the decimal separator under a comma mask.
    EXPECT_THROW(ConverteValor("12.5", MaskType::Real, "9999,99"), ConversionError);
}

TEST_F(ConverteValorTest, DateErrorsAreTheBridgeTexts)
{
    struct Case {
        std::string value, mask, error;
    };
    // The first six fail while the text is matched to the mask. The empty value and the one with a
    // time of day get a different message, which quotes the value, with seconds added to the time.
    const Case cases[] = {
        {"0", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
        {"31122024x", "DDMMYYYY", "ORA-01830: date format picture ends before converting entire input string"},
        {"32/12/2024", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
        {"31/13/2024", "DD/MM/YYYY", "ORA-01843: not a valid month"},
        {"ab/12/2024", "DD/MM/YYYY", "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"31/12/2024 10", "DD/MM/YYYY", "ORA-01830: date format picture ends before converting entire input string"},
        {"", "DD/MM/YYYY", "'' is not a valid date"},
        {"31/12/2024 08:30", "DD/MM/YYYY HH24:MI", "'31/12/2024 08:30:00' is not a valid date"},
    };
    for (const auto& c : cases) {
        try {
            ConverteValor(c.value, MaskType::Data, c.mask);
            // Without this, a value that converts without throwing would pass unnoticed.
            ADD_FAILURE() << c.value;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.value;
        }
    }
    // A midnight time leaves a plain date, so the same mask that failed with 08:30 succeeds here.
    EXPECT_EQ(ConverteValor("31/12/2024 00:00", MaskType::Data, "DD/MM/YYYY HH24:MI"), "31/12/2024");
}

} // namespace
} // namespace vornu::fileimport::testing
