// The field extractors: the built-in CSV's column routines, the delimited cursor and the fixed one.
#include "ReaderFixture.h"
#include "fileimport/FieldExtract.h"
#include "fileimport/LayoutFields.h"
#include "platform/core/Exceptions.h"
#include <random>

namespace vornu::fileimport::testing {
namespace {

// Reference splitter the extractors are compared with: it yields one part more than there are
// delimiters, so an empty line gives one empty part and "a;" gives "a" and "".
std::vector<std::string> Split(const std::string& line, char d)
{
    std::vector<std::string> out(1);
    for (const char c : line)
        if (c == d) out.emplace_back();
        else out.back() += c;
    return out;
}

TEST(ExtraiCampo, Table)
{
    struct Case {
        long long n;
        std::string line;
        std::string field;
    };
    const Case cases[] = {
        {1, "a;b;c", "a"}, {2, "a;b;c", "b"}, {3, "a;b;c", "c"}, {0, "a;b;c", "a"}, {-5, "a;b;c", "a"},
        {2, "a;;c", ""}, {4, "a;b;c", "c"},   // fewer delimiters: the rest of the line from the last start
        {1, "abc", "abc"}, {2, "abc", "abc"}, {2, "a;", ""}, {3, "a;", ""}, {1, ";x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtraiCampo(c.n, c.line, ';'), c.field) << c.n << " " << c.line;
    // Positions count from 1 and the first argument counts delimiters: the second ';' of "ab;cd;e"
    // stands at 6, so the start is 7. Asking for five stops behind the last one, again at 7.
    EXPECT_EQ(InicioCampo(2, "ab;cd;e", ';'), 7u);
    EXPECT_EQ(InicioCampo(5, "ab;cd;e", ';'), 7u);
    EXPECT_EQ(InicioCampo(1, "abc", ';'), 1u);
    EXPECT_EQ(ColunaCSV(CsvColumn::CodigoSif, "1;2;3;4;5;6;7;8;9;SIF"), "SIF");
}

TEST(ExtraiCampo, EqualsASplitOnLinesOfNineDelimiters)
{
    std::mt19937 rng(7);
    const std::string alphabet = "ab ;0\t";
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        const int len = static_cast<int>(rng() % 30);
        for (int i = 0; i < len; ++i)
            line += alphabet[rng() % alphabet.size()];
        const auto parts = Split(line, ';');
        // Ten parts give every k from 1 to 10 something to compare with. On a line with fewer,
        // ExtraiCampo falls back to the rest of the line, for which Split has no element.
        if (parts.size() != 10)
            continue;
        for (int k = 1; k <= 10; ++k)
            ASSERT_EQ(ExtraiCampo(k, line, ';'), parts[static_cast<std::size_t>(k - 1)]) << line << " " << k;
    }
}

TEST(PosicaoDelimitador, CountsAtLeast)
{
    EXPECT_GT(PosicaoDelimitador(2, "a;b;c", ';'), 0u);
    // 0 is the answer for a line with fewer delimiters than asked for: this one has two, not
    // three.
    EXPECT_EQ(PosicaoDelimitador(3, "a;b;c", ';'), 0u);
    EXPECT_GT(PosicaoDelimitador(0, "a;b", ';'), 0u);    // 0 counts as 1
    EXPECT_EQ(PosicaoDelimitador(-1, "ab", ';'), 0u);
    EXPECT_EQ(PosicaoDelimitador(1, "", ';'), 0u);
}

TEST(RemoveZerosEsquerda, Table)
{
    EXPECT_EQ(RemoveZerosEsquerda("00012345  "), "12345  ");
    // A value of zeros alone is kept whole instead of becoming empty.
    EXPECT_EQ(RemoveZerosEsquerda("0000"), "0000");
    EXPECT_EQ(RemoveZerosEsquerda(""), "");
    EXPECT_EQ(RemoveZerosEsquerda("10"), "10");
}

TEST(ProximoCampo, ValuesControlCharactersAndLineEnd)
{
    ProximoCampo c("12\t34;56\r\x01", ';');
    const RawValue a = c.Next();
    EXPECT_EQ(a.text, "12\t34");
    // A tab inside the value stays in the text, and its code is reported beside it; -1 below means
    // there was none.
    EXPECT_EQ(a.control, 9);
    const RawValue b = c.Next();
    EXPECT_EQ(b.text, "56");         // control characters ending the line are dropped
    EXPECT_EQ(b.control, -1);
    EXPECT_EQ(c.Next().text, "");    // nothing left on the line
    ProximoCampo e(";;x", ';');
    EXPECT_EQ(e.Next().text, "");
    EXPECT_EQ(e.Next().text, "");
    EXPECT_EQ(e.Next().text, "x");
}

TEST(ProximoCampo, WalksASplitInOrder)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 1000; ++round) {
        std::string line;
        const int len = static_cast<int>(rng() % 20);
        for (int i = 0; i < len; ++i)
            line += "xy,;"[rng() % 4];
        const auto parts = Split(line, ',');
        ProximoCampo c(line, ',');
        for (const auto& p : parts)
            ASSERT_EQ(c.Next().text, p) << line;
    }
}

// Builds a field from its mask alone: type, size and fixed count are derived from it, so they
// cannot contradict each other in a test.
LayoutField Field(const std::string& mask)
{
    LayoutField f;
    f.formato = mask;
    f.tipo = TipoFormato(mask);
    f.tamanho = Tamanho(mask);
    f.qtdeFixo = QtdeFixo(mask);
    f.campoTabela = "X";
    return f;
}

TEST(ProximoCampoFixo, RealWithOrWithoutItsMark)
{
    // The weight mask takes 0012500 (seven characters) or 0012,500 (eight), both 12.5. The date
    // after it comes out right only if the cursor moved by the width really read.
    const LayoutField box = Field("XXXXXXXXXX"), peso = Field("9999,999"), data = Field("DDMMYYYY");
    for (const std::string line : {"CAIXA00001001250031122024", "CAIXA000010012,50031122024"}) {
        ProximoCampoFixo c(line);
        EXPECT_EQ(c.Next(box).text, "CAIXA00001");
        const RawValue w = c.Next(peso);
        EXPECT_EQ(FixedRealValue(w.text, peso.formato), "12.5") << line;
        EXPECT_EQ(c.Next(data).text, "31122024");
        EXPECT_EQ(c.Column(), line.size() + 1);
    }
    ProximoCampoFixo shortLine("AB");
    EXPECT_EQ(shortLine.Next(box).text, "AB");
    EXPECT_TRUE(shortLine.Next(peso).text.empty());
    // A blank real is an error, not zero, even when its mark is there.
    EXPECT_THROW(FixedRealValue("", peso.formato), ConversionError);
    EXPECT_THROW(FixedRealValue("  ,  ", peso.formato), ConversionError);
}

TEST(ProximoCampoFixo, TheColumnNeverMovesBack)
{
    std::mt19937 rng(3);
    const char* masks[] = {"XX", "99,9", "999.99", "DD/MM/YYYY", "9.999,99", "", "HH24:MI"};
    for (int round = 0; round < 500; ++round) {
        std::string line;
        for (int i = 0, n = static_cast<int>(rng() % 40); i < n; ++i)
            line += "0123,. X"[rng() % 8];
        ProximoCampoFixo c(line);
        std::size_t last = c.Column();
        for (int k = 0; k < 6; ++k) {
            c.Next(Field(masks[rng() % 7]));
            // Equality is allowed, since six reads can outrun a line of at most 39 characters and
            // one of the masks is empty.
            ASSERT_GE(c.Column(), last);
            last = c.Column();
        }
    }
}

} // namespace
} // namespace vornu::fileimport::testing
