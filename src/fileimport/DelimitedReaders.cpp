// The configured delimited readers (semicolon and comma) and the fixed-width reader: lines from 0, each
// line's values taken in the layout's order under the line guard.
#include "fileimport/ConfiguredRead.h"
#include "fileimport/FieldExtract.h"
#include "fileimport/ImportTexts.h"

namespace vornu::fileimport {

namespace {

// Reads text files whose columns come from a configured layout and hands the values of each line
// to ConfiguredRead. A delimited file is walked twice: Structure first checks the delimiter count
// of every line, and only then is the table set up and each line cut with ProximoCampo. A
// fixed-width file has no structure pass and goes straight to the rows with ProximoCampoFixo. In
// both, the row work runs inside Guarded, and Store is called only after the inconsistency check
// that follows the last row.
void Structure(ReadFrame& f, long long n, std::string_view line, char d, long long needed)
{
    const std::string q = std::string("\"") + d + "\"";
    const std::string count = std::to_string(needed);
    if (line.find(d) == std::string_view::npos)
        f.CancelWith(n, texts::kPadrao, " Layout fora do Padrão. Náo encontrado Delimitador " + q + " ",
                     "Layout fora do Padrão. Náo encontrado Delimitador " + q);
    if (PosicaoDelimitador(needed, line, d) == 0)
        f.CancelWith(n, texts::kPadrao,
                     " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + count + ") ",
                     "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + count + ")");
    // Asking for one delimiter more than needed must find nothing. With four fields needed is 3:
    // "a;b;c;d" has a third delimiter and no fourth, so it passes, while "a;b;c;d;" has a fourth
    // and is refused.
    if (PosicaoDelimitador(needed + 1, line, d) > 0)
        f.CancelWith(n, texts::kPadrao, " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + count + ") ",
                     "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + count + ")");
}

// The line guard: an error while a line is read ends the reading with the header hint.
template <class Body>
void Guarded(Body body)
{
    try {
        body();
    } catch (const Stop&) {
        // A Stop already carries its own outcome and text, so it leaves unchanged; other standard
        // exceptions become a Failed Stop with their message placed between the guard text and the
        // cancel text.
        throw;
    } catch (const std::exception& e) {
        throw Stop{ReadOutcome::Failed,
                   std::string(texts::kLineGuard) + "\rErro: " + e.what() + "\r" + texts::kCancelled};
    }
}

ReadResult ReadDelimited(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db, char d)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        ConfiguredRead read(f, layout, 60);
        read.RequireKeyFields();
        const long long needed = static_cast<long long>(read.Fields().size()) - 1;
        // The first field's format speaks for the whole layout, and it counts only for the
        // semicolon; a comma file is checked against .TXT whatever the layout says.
        const bool spreadsheet = !read.Fields().empty() && read.Fields().front().formatoLayout == "E";
        f.CheckExtension({d == ';' && spreadsheet ? ".CSV" : ".TXT"});
        const TextFile file(std::move(bytes));
        f.Count(file);
        // This pass is separate so that the structure of the last line is checked before the first
        // row is taken. Progress therefore moves twice per line: 100 lines give 200 steps over
        // both passes.
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            Structure(f, static_cast<long long>(i), file.Line(i), d, needed);
            db.Step();
        }
        read.SetUpTable();
        db.Status(texts::kStatusContent);
        const auto cellOf = [&](std::size_t field) {
            // The field index is captured by value because the returned function outlives the call
            // that received it. The file and the layout are captured by reference and stay alive
            // until the read ends.
            return [&, field](std::size_t k) {
                ProximoCampo cursor(file.Line(k), d);
                for (std::size_t at = 0; at < field; ++at)
                    cursor.Next();
                return read.CellAhead(field, ToUtf8(cursor.Next().text));
            };
        };
        const std::size_t boxField = read.FieldOf("NUMERO_CAIXA"), productField = read.FieldOf("CODIGO_PRODUTO_ARQUIVO");
        const std::function<std::string(std::size_t)> boxOf = cellOf(boxField), codeOf = cellOf(productField);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            const long long n = static_cast<long long>(i);
            // An index at or past the field count means the layout lacks that column, and the
            // function built for it must then not be called. The lookahead runs outside Guarded,
            // so its errors do not get the line guard's text.
            if (boxField < read.Fields().size())
                f.BoxesAhead(i, file.LineCount(), boxOf);
            if (productField < read.Fields().size())
                f.ProductsAhead(i, file.LineCount(), codeOf);
            Guarded([&] {
                read.BeginRow(n);
                ProximoCampo cursor(file.Line(i), d);
                // The cursor only moves forward, so each field must take exactly one value, in
                // layout order, or the later columns shift.
                for (const auto& field : read.Fields()) {
                    const RawValue v = cursor.Next();
                    read.Take(n, field, {ToUtf8(v.text), v.text.empty(), v.control, false}, true);
                }
            });
            db.Step();
        }
        f.StopOnInconsistencies(texts::kInconsistenciesConfigured);
        read.Store();
        f.result.arquivo = file.ArquivoText();
    });
}

} // namespace

ReadResult LeArquivoPontoVirgula(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db)
{
    return ReadDelimited(path, std::move(bytes), layout, db, ';');
}

ReadResult LeArquivoVirgula(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db)
{
    return ReadDelimited(path, std::move(bytes), layout, db, ',');
}

ReadResult LeArquivoFixo(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        ConfiguredRead read(f, layout, 60);
        read.RequireKeyFields();
        f.CheckExtension({".TXT"});
        const TextFile file(std::move(bytes));
        f.Count(file);
        read.SetUpTable();
        const auto cellOf = [&](std::size_t field) {
            return [&, field](std::size_t k) {
                // Each lookup replays the earlier fields from the start of the line. The offset
                // cannot be computed from the layout alone, because a REAL field takes a different
                // width with and without its decimal mark.
                ProximoCampoFixo cursor(file.Line(k));
                for (std::size_t at = 0; at < field; ++at)
                    cursor.Next(read.Fields()[at]);
                return read.CellAhead(field, ToUtf8(cursor.Next(read.Fields()[field]).text));
            };
        };
        const std::size_t boxField = read.FieldOf("NUMERO_CAIXA"), productField = read.FieldOf("CODIGO_PRODUTO_ARQUIVO");
        const std::function<std::string(std::size_t)> boxOf = cellOf(boxField), codeOf = cellOf(productField);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            const long long n = static_cast<long long>(i);
            if (boxField < read.Fields().size())
                f.BoxesAhead(i, file.LineCount(), boxOf);
            if (productField < read.Fields().size())
                f.ProductsAhead(i, file.LineCount(), codeOf);
            Guarded([&] {
                read.BeginRow(n);
                ProximoCampoFixo cursor(file.Line(i));
                for (const auto& field : read.Fields()) {
                    const RawValue v = cursor.Next(field);
                    ConfiguredRead::Value value{ToUtf8(v.text), v.text.empty(), -1, false};
                    // A run with no number fails here, unless it is the empty value of a checked column.
                    if (field.tipo == MaskType::Real && !(value.empty && IsCheckedColumn(field.campoTabela))) {
                        // The conversion works on the raw run, and preconverted tells Take that
                        // the text is already a decimal number. A conversion error leaves through
                        // Guarded and ends the read as Failed.
                        value.text = FixedRealValue(v.text, field.formato);
                        value.preconverted = true;
                    }
                    read.Take(n, field, std::move(value), true);
                }
            });
            db.Step();
        }
        f.StopOnInconsistencies(texts::kInconsistenciesConfigured);
        read.Store();
        f.result.arquivo = file.ArquivoText();
    });
}

} // namespace vornu::fileimport
