/*
 * Turns raw fuzzer bytes into input for the import's field cutters, mask functions and file
 * readers, and aborts the process when an answer breaks a rule that must hold whatever the bytes
 * are. An entry takes the bytes, splits them at a newline where it needs masks as well as data,
 * makes the call and checks the answer. The entries for the import readers share a database whose
 * answers depend only on its arguments, and one check of the reading's result. Entries pairs each
 * function with a name, and FindEntry picks one by that name.
 */
#include "FuzzEntries.h"
#include "fileimport/FieldExtract.h"
#include "fileimport/LayoutFields.h"
#include "fileimport/Readers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/spreadsheet/Workbook.h"
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vornu::fileimport::fuzz {

namespace {

// Aborts instead of throwing, so that the entries catching VornuError cannot swallow a broken
// rule.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

// A view without a copy: it is valid only while the fuzzer's buffer is, so the readers are given a
// std::string made from it.
std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Answers that depend on the text only, so a run is repeatable.
class FuzzDatabase : public ReaderDatabase {
public:
    std::optional<std::string> StoredBoxFile(const std::string& box, BoxScope) override
    {
        // Box "D1" counts as already stored in old.txt, box "A1" as new, so an input can reach
        // both answers by one letter.
        if (!box.empty() && box[0] == 'D')
            return std::string("old.txt");
        return std::nullopt;
    }
    std::optional<long long> ProductFor(const std::string& code) override
    {
        // Code "1234" is product 4, "123" is unknown, and an empty code has even length and gives
        // product 0.
        if (code.size() % 2 == 0)
            return static_cast<long long>(code.size());
        return std::nullopt;
    }
    bool SupplierIntegrated(const std::string& cnpj) override { return cnpj.find('X') == std::string::npos; }
    bool SpeciesMapped(const std::string&, double id) override { return id < 100; }
    bool AgeMapped(const std::string&, double id) override { return id < 100; }
};

// What every reading must hold, whatever the file.
void CheckResult(const ReadResult& r)
{
    // A reading either parsed, with no inconsistencies and no error, or it hands over no items and
    // no file text. An error text is demanded of Failed alone; other unsuccessful outcomes may
    // come without one.
    Check(r.Ok() == (r.outcome == ReadOutcome::Parsed), "outcome");
    if (r.Ok()) {
        Check(r.rows.empty(), "stored with inconsistencies");
        Check(r.error.empty(), "stored with an error");
    } else {
        Check(r.items.empty(), "items after a failure");
        Check(r.arquivo.empty(), "file text after a failure");
        Check(r.outcome != ReadOutcome::Failed || !r.error.empty(), "failure without text");
    }
    if (r.inconsistencyStop)
        Check(!r.rows.empty() && !r.Ok(), "inconsistency stop without rows");
}

void Settings()
{
    // These settings are shared by the whole process, so each run starts from the defaults and an
    // input gives the same answer whatever ran before it.
    FormatSettings::ResetToDefaults();
}

void ExtraiCampoEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line = Bytes(data, size);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so the last part is stored too: "a;b" gives two parts, and an
    // empty line gives one empty part.
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == ';') {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    // Starts below the first field and goes past the tenth, so numbers out of range are tried as
    // well.
    for (long long k = -1; k <= 12; ++k) {
        const std::string_view f = ExtraiCampo(k, line, ';');
        Check(f.empty() || (f.data() >= line.data() && f.data() + f.size() <= line.data() + line.size()), "field inside the line");
        // The answer is compared with the plain split only when the line has exactly ten parts;
        // with another count just the bounds check above applies. Field numbers start at 1, hence
        // k - 1.
        if (parts.size() == 10 && k >= 1 && k <= 10)
            Check(f == parts[static_cast<std::size_t>(k - 1)], "ExtraiCampo equals a split");
    }
    // A ninth delimiter exists exactly when the line splits into ten parts or more.
    Check((PosicaoDelimitador(9, line, ';') > 0) == (parts.size() >= 10), "PosicaoDelimitador counts");
}

void ProximoCampoEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line = Bytes(data, size);
    // The lowest bit of the first byte picks the delimiter: "1" (0x31) gives a comma, "2" (0x32) a
    // semicolon. That byte stays part of the line.
    const char d = size > 0 && (data[0] & 1) ? ',' : ';';
    ProximoCampo c(line, d);
    std::size_t last = c.Position();
    // The fixed count keeps calling Next after a short line is used up, where it must still
    // answer. The position may stand at most one past the end of the line.
    for (int i = 0; i < 64; ++i) {
        const RawValue v = c.Next();
        Check(v.text.find(d) == std::string_view::npos, "a value holds no delimiter");
        Check(c.Position() >= last && c.Position() <= line.size() + 1, "the position never moves back");
        last = c.Position();
    }
}

LayoutField FieldOf(std::string_view mask)
{
    LayoutField f;
    f.formato = std::string(mask);
    f.tipo = TipoFormato(mask);
    f.tamanho = Tamanho(mask);
    f.qtdeFixo = QtdeFixo(mask);
    f.campoTabela = "PESO_LIQUIDO";
    return f;
}

// Input: masks separated by '|', then '\n', then the line.
void ProximoCampoFixoEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all = Bytes(data, size);
    const auto nl = all.find('\n');
    // Without a newline the whole input is the line and the mask list is empty. "XX|9", a newline
    // and "AB7" give masks "XX" and "9" over the line "AB7".
    const std::string_view masks = all.substr(0, nl == std::string_view::npos ? 0 : nl);
    const std::string_view line = nl == std::string_view::npos ? all : all.substr(nl + 1);
    ProximoCampoFixo c(line);
    std::size_t start = 0;
    // The comparison allows start to equal the size, so an empty list still tries one empty mask,
    // and a trailing bar adds an empty last one.
    for (int k = 0; k < 16 && start <= masks.size(); ++k) {
        const auto bar = masks.find('|', start);
        const std::string_view mask = masks.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        const std::size_t before = c.Column();
        const LayoutField f = FieldOf(mask);
        const RawValue v = c.Next(f);
        Check(c.Column() >= before, "the fixed column never moves back");
        if (f.tipo == MaskType::Real) {
            try {
                FixedRealValue(v.text, f.formato);
            } catch (const VornuError&) {
                // a run without a number, or a mask the cast refuses: the reader's line guard reports it
            }
        }
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
}

void MaskEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string_view mask = Bytes(data, size);
    const MaskType t = TipoFormato(mask);
    Check(Tamanho(mask) >= 0 && QtdeFixo(mask) >= 0 && QtdeFixo(mask) <= Tamanho(mask) + 8, "widths");
    if (t == MaskType::Real)
        Check(SoCaracter(mask) == "." || SoCaracter(mask) == ",", "REAL keeps one mark");
    try {
        ConverteValor("12,5", t, std::string(mask));
    } catch (const VornuError&) {
        // a value that does not fit its mask: the reader reports the error text
    }
}

// Input: mask, '\n', value.
void ToDateEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    const std::string_view all = Bytes(data, size);
    const auto nl = all.find('\n');
    // Without a newline the whole input is the mask and the value is empty, the reverse of the
    // fixed-field entry above.
    const std::string mask(all.substr(0, nl == std::string_view::npos ? all.size() : nl));
    const std::string value(nl == std::string_view::npos ? std::string_view() : all.substr(nl + 1));
    try {
        const double d = ToDateValue(value, mask);
        // The cast cuts the fraction off, so a result such as 46000.5 would differ from 46000 and
        // fail.
        Check(d == static_cast<double>(static_cast<long long>(d)), "a date without time");
    } catch (const VornuError&) {
        // refused with the bridge's or the core's text
    }
}

void InternoEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    CheckResult(LeArquivoInterno("f.txt", std::string(Bytes(data, size)), db));
}

void Txt218Entry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    CheckResult(LeArquivoTXT218("f.txt", std::string(Bytes(data, size)), db, {1, 2}));
}

void Txt251Entry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    CheckResult(LeArquivoTXT251("f.txt", std::string(Bytes(data, size)), db));
}

void CsvEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    CheckResult(LeArquivoCSVPadrao("f.csv", std::string(Bytes(data, size)), db));
}

// One set of nine fields for all the layout readers; the caller's letter becomes the layout's
// kind. The masks mix text, numbers with a comma and with a point, and dates with and without
// separators.
ConfiguredLayout FixedLayout(char kind)
{
    return {{{"NUMERO_CAIXA", 1, "XXXXXXXXXX"}, {"DESCRICAO", 2, "XXX"}, {"CODIGO_PRODUTO", 3, "XXXX"},
             {"PESO", 4, "9999,99"}, {"TARA_CAIXA", 5, "999.999"}, {"DATA_PRODUCAO", 6, "DD/MM/YYYY"},
             {"DATA_VALIDADE", 7, "DDMMYYYY"}, {"QTDE_PC_CX", 8, "999999"}, {"SEXO", 9, "X"}},
            std::string(1, kind)};
}

void SemicolonEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    // The same bytes go through both delimited readers, each with its own kind of layout.
    CheckResult(LeArquivoPontoVirgula("f.txt", std::string(Bytes(data, size)), FixedLayout('P'), db));
    CheckResult(LeArquivoVirgula("f.txt", std::string(Bytes(data, size)), FixedLayout('T'), db));
}

void FixedEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    CheckResult(LeArquivoFixo("f.txt", std::string(Bytes(data, size)), FixedLayout('F'), db));
}

// Input: up to eight masks separated by '|', '\n', then the file; the masks go to a fixed layout.
void FixedMasksEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    const std::string_view all = Bytes(data, size);
    const auto nl = all.find('\n');
    if (nl == std::string_view::npos)
        return;
    ConfiguredLayout layout = FixedLayout('F');
    std::size_t start = 0;
    // Masks replace the layout's from the first field on, and fields beyond the last mask given
    // keep theirs. With "XX|9" the newline is at 4: the first two fields change, start becomes 5
    // and the loop stops.
    for (auto& field : layout.fields) {
        if (start > nl)
            break;
        const auto bar = all.substr(0, nl).find('|', start);
        const std::size_t end = bar == std::string_view::npos ? nl : bar;
        field.formato = std::string(all.substr(start, end - start));
        start = end + 1;
    }
    FuzzDatabase db;
    CheckResult(LeArquivoFixo("f.txt", std::string(all.substr(nl + 1)), layout, db));
}

void JsonEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    FuzzDatabase db;
    CheckResult(LeArquivoJSON("f.json", std::string(Bytes(data, size)), FixedLayout('J'), db));
}

// A workbook file of any kind: a sheet or the reader's own error naming the file, never a crash; the last
// used row holds a value and no row after it does.
void WorkbookEntry(const std::uint8_t* data, std::size_t size)
{
    Settings();
    std::unique_ptr<spreadsheet::Worksheet> sheet;
    try {
        sheet = spreadsheet::ReadFirstWorksheet(Bytes(data, size), "f.xlsx");
    } catch (const spreadsheet::WorkbookError& e) {
        // The quotes are part of what is searched for, so the message has to name the file in
        // quotes.
        Check(std::string_view(e.what()).find("\"f.xlsx\"") != std::string_view::npos, "error without the file");
        return;
    }
    const int last = sheet->lastRow();
    Check(last >= 0, "negative last row");
    // Last row 0 means an empty sheet, which has no value to find. Otherwise the row is searched
    // only as far as its first cell with text.
    bool holds = last == 0;
    for (int col = 1; col <= spreadsheet::Worksheet::kMaxCols && !holds; ++col)
        holds = !sheet->cellText(last, col).empty();
    Check(holds, "last used row without a value");
    Check(sheet->cellText(last + 1, 1).empty(), "a value after the last used row");
}

} // namespace

const std::vector<NamedEntry>& Entries()
{
    // Built on the first call and kept for the life of the process, so the reference returned
    // stays valid. The names are the keys FindEntry matches.
    static const std::vector<NamedEntry> entries = {
        {"extrai_campo", ExtraiCampoEntry}, {"proximo_campo", ProximoCampoEntry},
        {"proximo_campo_fixo", ProximoCampoFixoEntry}, {"mask", MaskEntry}, {"to_date", ToDateEntry},
        {"interno", InternoEntry}, {"txt218", Txt218Entry}, {"txt251", Txt251Entry}, {"csv", CsvEntry},
        {"delimited", SemicolonEntry}, {"fixed", FixedEntry}, {"fixed_masks", FixedMasksEntry}, {"json", JsonEntry},
        {"workbook", WorkbookEntry},
    };
    return entries;
}

// The name must match exactly. An unknown one gives null, which the caller has to test before
// calling.
Entry FindEntry(const std::string& name)
{
    for (const auto& e : Entries())
        if (e.name == name)
            return e.entry;
    return nullptr;
}

} // namespace vornu::fileimport::fuzz
