// The built-in semicolon format: ten columns, nine delimiters, lines from 0.
#include "fileimport/FieldExtract.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReadFrame.h"
#include "fileimport/Readers.h"
#include "platform/core/Format.h"

namespace vornu::fileimport {

namespace {

// Nine delimiters separate ten columns. Structure tests for this number and for one more.
constexpr int kDelimiters = 9;

// The checks and the storing both take their values through this function, so what is stored is
// the same trimmed UTF-8 text that was checked.
std::string Column(std::string_view line, CsvColumn c)
{
    return ToUtf8(TrimView(ColunaCSV(c, line)));
}

// Accepts a line with exactly nine semicolons: the ninth must be found and a tenth must not, so a
// line that closes its last column with ";" is refused. A position of 0 is taken as "no such
// delimiter". The line without any semicolon is tested first because it has its own message.
void Structure(ReadFrame& f, long long n, std::string_view line)
{
    const std::string count = std::to_string(kDelimiters);
    if (line.find(';') == std::string_view::npos)
        f.CancelWith(n, texts::kPadrao, " Layout fora do Padrão. Náo encontrado Delimitador \";\" ",
                     "Layout fora do Padrão. Náo encontrado Delimitador \";\" ");
    if (PosicaoDelimitador(kDelimiters, line, ';') == 0)
        f.CancelWith(n, texts::kPadrao,
                     " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + count + ") ",
                     "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + count + ")");
    if (PosicaoDelimitador(kDelimiters + 1, line, ';') > 0)
        f.CancelWith(n, texts::kPadrao, " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + count + ") ",
                     "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + count + ") ");
}

// A date is its first eight characters: one that reads as a date from them with more after them would be
// stored without those. (Written with separators it does not read, and the store pass says so.)
bool DigitsPastTheDate(const std::string& v)
{
    // A value of up to eight characters is never refused here. A longer one is refused only when
    // its first eight already read as a date.
    return v.size() > 8 && TryStrToDate(DateFieldText(std::string_view(v).substr(0, 8))).has_value();
}

// Adds every problem it finds on the line and goes on, so one pass can report several columns of
// the same line.
void Content(ReadFrame& f, long long n, std::string_view line)
{
    const std::string box = Column(line, CsvColumn::NumeroCaixa);
    // A box number with a control character counts as missing and never reaches CheckBox; the
    // report shows it with blanks in place of the controls.
    if (Missing(box, "0000000000") || FirstControl(box) >= 0)
        f.Add(n, "Número Caixa", ControlsAsBlanks(box), texts::kBoxMissing);
    else
        f.CheckBox(n, "Número Caixa", box, box, BoxScope::AllSuppliers);
    const std::string code = Column(line, CsvColumn::CodigoProduto);
    // The zeros test comes first, so a missing code gets the missing message and is not looked up
    // as a product.
    if (Missing(code, "000000000000"))
        f.Add(n, "Cód. Produto", code, texts::kProductMissing);
    else if (!f.db.ProductFor(code))
        f.Add(n, "Cód. Produto", code, ReadFrame::ProductMessage(code, n));
    // One column with the same kind of check as its neighbours: zeros goes to the missing test,
    // and amount chooses between the number test and the date test.
    struct Rule {
        CsvColumn column;
        const char* zeros;
        const char* position;
        const char* message;
        bool amount;
    };
    static const Rule rules[] = {
        {CsvColumn::DataProducao, "00000000", "Data Produção", texts::kProductionMissing, false},
        {CsvColumn::DataValidade, "00000000", "Data Validade", texts::kExpiryMissing, false},
        {CsvColumn::PesoLiquido, "000000", "Peso Líquido", texts::kNetMissing, true},
        {CsvColumn::PesoBruto, "000000", "Peso Bruto", texts::kGrossMissing, true},
        {CsvColumn::Quantidade, "000000", "Quantidade Peças", texts::kQuantityMissing, true},
    };
    for (const Rule& r : rules) {
        const std::string v = Column(line, r.column);
        // The || binds tighter than the ?:, so DigitsPastTheDate belongs to the date branch only
        // and a long weight is not tested as a date.
        if (r.amount ? MissingAmount(v, r.zeros) : Missing(v, r.zeros) || DigitsPastTheDate(v))
            f.Add(n, r.position, v, r.message);
    }
    // The tares must convert here already; tares summing to 0 are accepted.
    StrToFloat(Column(line, CsvColumn::TaraPrimaria));
    // Both results are dropped: the calls are made for the error a tare that is no number raises,
    // before anything is stored.
    StrToFloat(Column(line, CsvColumn::TaraSecundaria));
}

// Builds the typed row from one line. The ten columns of the line become eleven values because the
// total tare is computed: 0.25 and 1.5 give 1.75.
ItemRecord Item(std::string_view line)
{
    ItemRecord r;
    r.columns.reserve(11);
    const double t1 = StrToFloat(Column(line, CsvColumn::TaraPrimaria));
    const double t2 = StrToFloat(Column(line, CsvColumn::TaraSecundaria));
    r.Add("NUMERO_CAIXA", Column(line, CsvColumn::NumeroCaixa));
    r.Add("CODIGO_PRODUTO_ARQUIVO", Column(line, CsvColumn::CodigoProduto));
    r.Add("DATA_PRODUCAO", StrToDate(DateFieldText(Column(line, CsvColumn::DataProducao))));
    r.Add("DATA_VALIDADE", StrToDate(DateFieldText(Column(line, CsvColumn::DataValidade))));
    r.Add("PESO_LIQUIDO", StrToFloat(Column(line, CsvColumn::PesoLiquido)));
    r.Add("TARA_INTERNA", t1);
    r.Add("TARA_EXTERNA", t2);
    r.Add("TARA_TOTAL", t1 + t2);
    r.Add("PESO_BRUTO", StrToFloat(Column(line, CsvColumn::PesoBruto)));
    r.Add("QUANTIDADE", StrToFloat(Column(line, CsvColumn::Quantidade)));
    r.Add("CODIGO_SIF", Column(line, CsvColumn::CodigoSif));
    return r;
}

} // namespace

// Goes through the lines for their structure, then for their content, and then stores them. The
// bytes are moved into the TextFile, which every pass reads.
ReadResult LeArquivoCSVPadrao(const std::string& path, std::string bytes, ReaderDatabase& db)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        f.CheckExtension({".CSV"});
        const TextFile file(std::move(bytes));
        f.Count(file);
        // The structure of the whole file is checked before any content, because Content picks its
        // values by column and relies on each line having all ten.
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            Structure(f, static_cast<long long>(i), file.Line(i));
            db.Step();
        }
        db.Status(texts::kStatusContent);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            // Both hints come before Content, which asks for this line's box and product. The
            // callback reads the key of any line k, so keys of later lines can be fetched along
            // with it.
            f.BoxesAhead(i, file.LineCount(), [&](std::size_t k) { return Column(file.Line(k), CsvColumn::NumeroCaixa); });
            f.ProductsAhead(i, file.LineCount(), [&](std::size_t k) { return Column(file.Line(k), CsvColumn::CodigoProduto); });
            Content(f, static_cast<long long>(i), file.Line(i));
            db.Step();
        }
        // Has to stay ahead of StoreLines: Item converts without checking, so it should only see
        // lines whose problems have already been judged.
        f.StopOnInconsistencies(texts::kInconsistenciesBuiltIn);
        f.StoreLines(file, 0, "Código Produto", [](std::string_view line) { return Column(line, CsvColumn::CodigoProduto); },
                     [](std::string_view line, long long) { return Item(line); });
    });
}

} // namespace vornu::fileimport
