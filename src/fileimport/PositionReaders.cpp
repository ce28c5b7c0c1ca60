// The 218- and 251-position formats.
#include "fileimport/FieldExtract.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReadFrame.h"
#include "fileimport/Readers.h"
#include "platform/core/Format.h"
#include "platform/db/OracleFormats_p.h"

namespace vornu::fileimport {

namespace {

// `zeros` picks the test: null means that a blank field alone is missing; otherwise the all-zero
// text counts as well, and `amount` switches to the numeric test of MissingAmount. `start` counts
// from 1 and has to agree with the range in `position`: start 173 with width 8 is "173 a 180".
void MissingRow(ReadFrame& f, long long n, std::string_view line, std::size_t start, std::size_t width,
                const char* zeros, const char* position, const char* message, bool amount = false)
{
    const std::string v = FieldText(line, start, width);
    if (zeros == nullptr ? v.empty() : amount ? MissingAmount(v, zeros) : Missing(v, zeros))
        f.Add(n, position, v, message);
}

// Checks 1 and 2 of both formats: the box given (a control character inside is none), stored before or
// repeated in this file.
void BoxChecks(ReadFrame& f, long long n, const std::string& box, const std::string& compared, const char* zeros,
               const char* position, const char* missingMessage)
{
    // A box that fails here is not looked up, so it neither enters the set of seen boxes nor gets
    // a second row. Control characters are blanked in the listed content.
    if (Missing(box, zeros) || FirstControl(box) >= 0)
        f.Add(n, position, ControlsAsBlanks(box), missingMessage);
    else
        f.CheckBox(n, position, box, compared, BoxScope::AllSuppliers);
}

void ProductChecks(ReadFrame& f, long long n, const std::string& code, const char* zeros, const char* position)
{
    // The lookup is skipped for a missing code, which keeps it to one row.
    if (Missing(code, zeros))
        f.Add(n, position, code, texts::kProductMissing);
    else if (!f.db.ProductFor(code))
        f.Add(n, position, code, ReadFrame::ProductMessage(code, n));
}

// Adds a row for a fault and goes on to the next check, so one reading can list several faults of
// the same line. The rows come out in the order of the checks, not of the positions.
void Content218(ReadFrame& f, long long n, std::string_view line)
{
    const std::string box = FieldText(line, 5, 10);
    BoxChecks(f, n, box, box, "0000000000", "5 a 14", "Código de Barras (Número da Caixa) não informado");
    MissingRow(f, n, line, 173, 8, "00000000", "173 a 180", "Data de Fabricação (Produção) não informada");
    ProductChecks(f, n, FieldText(line, 48, 5), "00000", "48 a 52");
    const std::string net = FieldText(line, 158, 5), gross = FieldText(line, 168, 5);
    const bool netMissing = MissingAmount(net, "00000"), grossMissing = MissingAmount(gross, "00000");
    if (netMissing)
        f.Add(n, "158 a 162", net, texts::kNetMissing);
    if (grossMissing)
        f.Add(n, "168 a 172", gross, texts::kGrossMissing);
    // Compared just when both weights are present, since a blank one has no number to convert.
    // Both are in the same unit, so the raw integers will do: net "01250" against gross "01200"
    // gives a row, equal weights do not.
    if (!netMissing && !grossMissing && StrToInt(net) > StrToInt(gross))
        f.Add(n, "158 a 162 e 168 a 172", gross, "Peso Liquido maior que o Peso Bruto");
    MissingRow(f, n, line, 181, 8, "00000000", "181 a 188", texts::kExpiryMissing);
}

// Builds the item of a line that has passed Content218. The document and series numbers come from
// `header`, and the line number serves as the weighing sequence.
ItemRecord Item218(std::string_view line, long long n, HeaderDocument header)
{
    ItemRecord r;
    r.columns.reserve(13);
    // Five digits in thousandths: "01250" gives 1.25.
    const double net = NumberField(line, 158, 5, 0.001), gross = NumberField(line, 168, 5, 0.001);
    r.Add("NUMERO_CAIXA", FieldText(line, 5, 10));
    r.Add("CODIGO_PRODUTO_ARQUIVO", FieldText(line, 48, 5));
    r.Add("PESO_LIQUIDO", net);
    r.Add("PESO_BRUTO", gross);
    r.Add("DATA_PRODUCAO", DateField(line, 173));
    r.Add("DATA_VALIDADE", DateField(line, 181));
    r.Add("SEQUENCIA_PESAGEM", static_cast<double>(n));
    r.Add("QUANTIDADE", 1.0);
    r.Add("TARA_INTERNA", 0.0);
    // Subtracting doubles leaves a residue, as 1.3 - 1.25 gives slightly more than 0.05; rounding
    // to 3 places restores 0.05. The inner tare is set to zero, so outer and total tare are the
    // same figure.
    const double tare = db::oracle::RoundDecimal(gross - net, 3);
    r.Add("TARA_EXTERNA", tare);
    r.Add("TARA_TOTAL", tare);
    r.Add("NUMERO_DOCUMENTO", static_cast<double>(header.documento));
    r.Add("SERIE", static_cast<double>(header.serie));
    return r;
}

// The zero text has six digits because the tare and net fields passed in are six wide.
bool TareFilled(const std::string& t) { return !t.empty() && t != "000000"; }

void Content251(ReadFrame& f, long long n, std::string_view line)
{
    const std::string box = FieldText(line, 179, 25);
    // Compared without leading zeros but listed as it stands in the file.
    BoxChecks(f, n, box, RemoveZerosEsquerda(box), "000000000000", "179 a 203", texts::kBoxMissing);
    MissingRow(f, n, line, 50, 8, "00000000", "50 a 57", texts::kProductionMissing);
    ProductChecks(f, n, FieldText(line, 34, 12), "000000000000", "34 a 45");
    MissingRow(f, n, line, 82, 6, "000000", "82 a 87", texts::kNetMissing, true);
    MissingRow(f, n, line, 138, 3, "000", "138 a 140", texts::kQuantityMissing, true);
    MissingRow(f, n, line, 58, 8, "00000000", "58 a 65", texts::kExpiryMissing);
    MissingRow(f, n, line, 7, 6, "000000", "7 a 12", texts::kDocumentMissing);
    // No zero text is given, so series "000" is accepted and a blank one is not.
    MissingRow(f, n, line, 4, 3, nullptr, "4 a 6", texts::kSeriesMissing);
    const std::string t1 = FieldText(line, 88, 6), t2 = FieldText(line, 94, 6), net = FieldText(line, 82, 6);
    double tare = 0;
    // Both fields are in thousandths: "000150" and "000050" make 200, that is 0.2.
    if (TareFilled(t1) || TareFilled(t2))
        tare = db::oracle::RoundDecimal((StrToFloat(t1) + StrToFloat(t2)) * 0.001, 3);
    // With no tare the net weight is tried instead, so the row below appears when that is blank or
    // zero too: net "012500" gives 12.5 and no row.
    if (tare == 0 && TareFilled(net))
        tare = db::oracle::RoundDecimal(StrToFloat(net) * 0.001, 3);
    if (tare == 0)
        f.Add(n, "88 a 93 e 94 a 99", t1 + "e" + t2, texts::kTareZero);
}

ItemRecord Item251(std::string_view line)
{
    ItemRecord r;
    r.columns.reserve(11);
    r.Add("SERIE", NumberField(line, 4, 3));
    r.Add("NUMERO_DOCUMENTO", NumberField(line, 7, 6));
    r.Add("CODIGO_PRODUTO_ARQUIVO", FieldText(line, 34, 12));
    r.Add("DATA_PRODUCAO", DateField(line, 50));
    r.Add("DATA_VALIDADE", DateField(line, 58));
    r.Add("PESO_LIQUIDO", NumberField(line, 82, 6, 0.001));
    r.Add("TARA_INTERNA", NumberField(line, 88, 6, 0.001));
    r.Add("TARA_EXTERNA", NumberField(line, 94, 6, 0.001));
    // The raw fields are added first and then scaled and rounded once: 150 + 50 gives 0.2.
    r.Add("TARA_TOTAL", db::oracle::RoundDecimal((NumberField(line, 88, 6) + NumberField(line, 94, 6)) * 0.001, 3));
    r.Add("QUANTIDADE", NumberField(line, 138, 3, 0.001));
    // The same form that Content251 compares, so the stored number and the checked number agree.
    r.Add("NUMERO_CAIXA", RemoveZerosEsquerda(FieldText(line, 179, 25)));
    return r;
}

} // namespace

// Goes through the lines three times: lengths, contents, then storing. The order matters: the
// length pass makes sure that the fixed positions exist before fields are cut, and items are built
// after the content pass has found nothing to list.
ReadResult LeArquivoTXT218(const std::string& path, std::string bytes, ReaderDatabase& db, HeaderDocument header)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        f.CheckExtension({".TXT"});
        const TextFile file(std::move(bytes));
        f.Count(file);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            // Measured in bytes, and longer lines are accepted. CancelWith throws, so the first
            // short line ends the reading before any content is checked.
            if (file.Line(i).size() < 218)
                f.CancelWith(static_cast<long long>(i) + 1, "1 a 218", texts::kTooShort, texts::kTooShort);
            db.Step();
        }
        db.Status(texts::kStatusContent);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            // Must yield the same text that Content218 hands to CheckBox, or the boxes announced
            // to the database would not be the ones asked for. The same goes for the product codes
            // below.
            f.BoxesAhead(i, file.LineCount(), [&](std::size_t k) { return FieldText(file.Line(k), 5, 10); });
            f.ProductsAhead(i, file.LineCount(), [&](std::size_t k) { return FieldText(file.Line(k), 48, 5); });
            Content218(f, static_cast<long long>(i) + 1, file.Line(i));
            db.Step();
        }
        // Throws if anything was listed, so StoreLines is reached with accepted lines only.
        f.StopOnInconsistencies(texts::kInconsistenciesBuiltIn);
        f.StoreLines(file, 1, "48 a 52", [](std::string_view line) { return FieldText(line, 48, 5); },
                     [&](std::string_view line, long long n) { return Item218(line, n, header); });
    });
}

// Same course as LeArquivoTXT218, but without a header: series and document number are read from
// the line itself.
ReadResult LeArquivoTXT251(const std::string& path, std::string bytes, ReaderDatabase& db)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        f.CheckExtension({".TXT"});
        const TextFile file(std::move(bytes));
        f.Count(file);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            // The trimmed length has to be exactly 251, unlike the other format, which sets just a
            // minimum.
            const std::size_t length = TrimView(file.Line(i)).size();
            if (length < 251)
                f.CancelWith(static_cast<long long>(i) + 1, "1 a 251", texts::kTooShort, texts::kTooShort);
            if (length > 251)
                f.CancelWith(static_cast<long long>(i) + 1, "1 a 251", texts::kTooLong251, texts::kTooLong251);
            db.Step();
        }
        db.Status(texts::kStatusContent);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            // Leading zeros are removed here as well, to match the compared form in Content251.
            f.BoxesAhead(i, file.LineCount(),
                         [&](std::size_t k) { return RemoveZerosEsquerda(FieldText(file.Line(k), 179, 25)); });
            f.ProductsAhead(i, file.LineCount(), [&](std::size_t k) { return FieldText(file.Line(k), 34, 12); });
            Content251(f, static_cast<long long>(i) + 1, file.Line(i));
            db.Step();
        }
        f.StopOnInconsistencies(texts::kInconsistenciesBuiltIn);
        // Item251 has no use for the line number, hence the unnamed parameter.
        f.StoreLines(file, 1, "34 a 45", [](std::string_view line) { return FieldText(line, 34, 12); },
                     [](std::string_view line, long long) { return Item251(line); });
    });
}

} // namespace vornu::fileimport
