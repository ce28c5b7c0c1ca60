// The ERP's own 447-position export format.
#include "fileimport/ImportTexts.h"
#include "fileimport/ReadFrame.h"
#include "fileimport/Readers.h"
#include "platform/db/OracleFormats_p.h"

namespace vornu::fileimport {

namespace {

// One missing-value rule for a fixed field. Columns count from 1 and position is the same range
// spelled out for the user: start 53 with width 8 is "53 a 60", since 53 + 8 - 1 = 60. Change both
// together.
struct Check {
    std::size_t start, width;
    const char* zeros;   // nullptr: missing only when empty
    const char* position;
    const char* message;
    // Sends the field through MissingAmount instead of the plain text comparison. The slaughter
    // table leaves it false; Content sets it for net weight and quantity.
    bool amount = false;
};

// Checks 12 to 20: the slaughter block of lines of 447.
const Check kSlaughter[] = {
    {377, 1, "0", "377", "Banda não informada"},
    {378, 4, "0000", "378 a 381", "Sequência de Abate não informada"},
    {382, 8, "00000000", "382 a 389", "Data de Abate não informada"},
    {390, 9, "000000000", "390 a 398", "Id Espécie Animal não informado"},
    {399, 1, "0", "399 a 399", "Sexo não informado"},
    {400, 9, "000000000", "400 a 408", "Idade do Animal não informada"},
    {409, 16, "0000000000000000", "409 a 424", "D.I.A. do Animal não informado"},
    {425, 9, "000000000", "425 a 433", "ID Registro Abate não informado"},
    {434, 14, "000000000", "434 a 447", "CNPJ do Fornecedor não informado"},
};

// The field is compared as the 8-bit text it is (the zeros are ASCII), and made UTF-8 only for an amount's
// number or a row.
void RunCheck(ReadFrame& f, long long line, std::string_view text, const Check& c)
{
    // Trimming comes first, so a field of blanks counts as empty. A null zeros decides before
    // amount is looked at.
    const std::string_view v = TrimView(Cut(text, c.start, c.width));
    const bool missing = c.zeros == nullptr ? v.empty()
                         : c.amount         ? MissingAmount(ToUtf8(v), c.zeros)
                                            : v.empty() || v == c.zeros;
    if (missing)
        f.Add(line, c.position, ToUtf8(v), c.message);
}

// The digits as a number without scaling. Weights and quantities are in thousandths, so callers
// multiply by 0.001: 010500 becomes 10.5.
double Raw(std::string_view line, std::size_t start, std::size_t width) { return NumberField(line, start, width); }

// The keys last looked up, kept over the whole content pass. The initial "X" matches no
// 14-character CNPJ and no key with a separator, so the first full line always does its lookups.
struct Caches {
    std::string cnpj = "X", species = "X", age = "X";
};

// Checks one line and adds a row for each problem instead of stopping at the first, so the order
// of the checks is the order of the line's rows.
void Content(ReadFrame& f, long long n, std::string_view line, Caches& cache)
{
    const std::string box = FieldText(line, 182, 25);
    // Only a box number that is present and free of control characters goes on to CheckBox. In the
    // row for a bad one, the control characters are shown as blanks.
    if (Missing(box, "0000000000") || FirstControl(box) >= 0)
        f.Add(n, "182 a 206", ControlsAsBlanks(box), texts::kBoxMissing);
    else
        f.CheckBox(n, "182 a 206", box, box, BoxScope::AllSuppliers);
    RunCheck(f, n, line, {53, 8, "00000000", "53 a 60", texts::kProductionMissing});
    const std::string code = FieldText(line, 37, 12);
    if (Missing(code, "000000000000"))
        f.Add(n, "37 a 48", code, texts::kProductMissing);
    else if (!f.db.ProductFor(code))
        f.Add(n, "37 a 48", code, ReadFrame::ProductMessage(code, n));
    RunCheck(f, n, line, {85, 6, "000000", "85 a 90", texts::kNetMissing, true});
    RunCheck(f, n, line, {175, 6, "000000", "175 a 180", texts::kQuantityMissing, true});
    RunCheck(f, n, line, {61, 8, "00000000", "61 a 68", texts::kExpiryMissing});
    RunCheck(f, n, line, {7, 9, "000000000", "7 a 15", texts::kDocumentMissing});
    RunCheck(f, n, line, {4, 3, nullptr, "4 a 6", texts::kSeriesMissing});
    // The tare rule: with no tare, gross minus net; zero still is refused unless gross and net read alike.
    double tare = db::oracle::RoundDecimal((Raw(line, 91, 6) + Raw(line, 97, 6)) * 0.001, 3);
    // Example: with both tares zero, gross 010500 and net 010000 give 10.5 - 10 = 0.5, and the
    // line passes. This difference serves the check only; Item takes TARA_TOTAL from the two tare
    // fields.
    if (tare == 0)
        tare = db::oracle::RoundDecimal(Raw(line, 150, 6) * 0.001 - Raw(line, 85, 6) * 0.001, 3);
    if (tare == 0 && FieldText(line, 150, 6) != FieldText(line, 85, 6))
        f.Add(n, "91 a 96 e 97 a 102", FieldText(line, 91, 6) + "e" + FieldText(line, 97, 6), texts::kTareZero);
    // Lines of 191 to 446 characters are accepted without the slaughter block, so its checks and
    // lookups are skipped for them.
    if (line.size() != 447)
        return;
    for (const Check& c : kSlaughter)
        RunCheck(f, n, line, c);
    // The integration lookups run again only when their key changes (species and age keyed with the CNPJ).
    const std::string cnpj = ToUtf8(Cut(line, 434, 14));
    if (cnpj != cache.cnpj) {
        cache.cnpj = cnpj;
        if (!f.db.SupplierIntegrated(cnpj))
            f.Add(n, "434 a 447", TrimText(cnpj),
                  "Fornecedor não localizado em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll");
    }
    // Shared by species and age. Each passes its own cache string and lookup method, so a change
    // of one id does not repeat the other's lookup.
    auto mapping = [&](std::size_t start, std::string& cached, const char* position, const char* message,
                       bool (ReaderDatabase::*mapped)(const std::string&, double)) {
        const std::string id = ToUtf8(Cut(line, start, 9));
        // The key is the CNPJ, a separator and the id, compared in place.
        const std::string_view key(cached);
        // The length test must stay first: it keeps the index and the substr calls inside the key,
        // which starts out as the single character "X".
        if (key.size() == cnpj.size() + 1 + id.size() && key.substr(0, cnpj.size()) == cnpj &&
            key[cnpj.size()] == '\x1f' && key.substr(cnpj.size() + 1) == id)
            return;
        cached.assign(cnpj).append(1, '\x1f').append(id);
        if (!(f.db.*mapped)(cnpj, Raw(line, start, 9)))
            f.Add(n, position, TrimText(id), message);
    };
    mapping(390, cache.species, "390 a 398",
            "Espécie não parametrizada em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll",
            &ReaderDatabase::SpeciesMapped);
    mapping(400, cache.age, "400 a 408",
            "Idade  não parametrizada em Fornecedor Integração - Ex_F_FornecedorIntegracao - Zelvori.Dll",
            &ReaderDatabase::AgeMapped);
}

// Turns one line into the record to store, reading the same columns that Content checked. Optional
// fields that are not filled in are left out of the record rather than added as zero.
ItemRecord Item(std::string_view line)
{
    ItemRecord r;
    r.columns.reserve(kItemColumns.size());
    r.Add("SERIE", Raw(line, 4, 3));
    r.Add("NUMERO_DOCUMENTO", Raw(line, 7, 9));
    r.Add("SEQUENCIA_PESAGEM", Raw(line, 19, 6));
    r.Add("CODIGO_PRODUTO_ARQUIVO", FieldText(line, 37, 12));
    r.Add("DATA_PRODUCAO", DateField(line, 53));
    r.Add("DATA_VALIDADE", DateField(line, 61));
    r.Add("PESO_LIQUIDO", NumberField(line, 85, 6, 0.001));
    r.Add("TARA_INTERNA", NumberField(line, 91, 6, 0.001));
    r.Add("TARA_EXTERNA", NumberField(line, 97, 6, 0.001));
    r.Add("TARA_TOTAL", db::oracle::RoundDecimal((Raw(line, 91, 6) + Raw(line, 97, 6)) * 0.001, 3));
    r.Add("PESO_BRUTO", NumberField(line, 150, 6, 0.001));
    r.Add("QUANTIDADE", NumberField(line, 175, 6, 0.001));
    r.Add("NUMERO_CAIXA", FieldText(line, 182, 25));
    r.Add("CODIGO_SIF", FieldText(line, 329, 4));
    // Pallet tares are read only under a pallet id, and each is added only when its own field is
    // filled in.
    if (CampoInformado(line, 333, "00000000000000000000", 20)) {
        r.Add("ID_PALLET", Raw(line, 333, 20));
        struct Tare {
            std::size_t start;
            ItemColumn column;
        };
        const Tare tares[] = {
            {353, "TARA_PALLET"}, {359, "TARA_RACK"}, {365, "TARA_STRECH"}, {371, "TARA_CANTONEIRA"}};
        for (const auto& [start, column] : tares)
            if (CampoInformado(line, start, "000000", 6))
                r.Add(column, Raw(line, start, 6));
    }
    // Same length condition as in Content, so the block is stored just for the lines on which it
    // was checked.
    if (line.size() == 447) {
        r.Add("BANDA", Raw(line, 377, 1));
        r.Add("SEQUENCIA_ABATE", Raw(line, 378, 4));
        r.Add("DATA_ABATE", DateField(line, 382));
        r.Add("ID_ESPECIE", Raw(line, 390, 9));
        r.Add("SEXO", FieldText(line, 399, 1));
        r.Add("ID_IDADE", Raw(line, 400, 9));
        r.Add("DIA", FieldText(line, 409, 16));
        r.Add("ID_REGISTRO_ABATE", Raw(line, 425, 9));
        r.Add("CNPJ_FORNECEDOR", FieldText(line, 434, 14));
    }
    return r;
}

} // namespace

// Reads in three passes: line lengths, then contents, then storing. Inconsistencies from the first
// two are collected, so the user sees them together before anything is stored.
ReadResult LeArquivoInterno(const std::string& path, std::string bytes, ReaderDatabase& db)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        f.CheckExtension({".TXT"});
        // The bytes are moved into file here; from this point read them through file only.
        const TextFile file(std::move(bytes));
        f.Count(file);
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            const auto line = file.Line(i);
            const long long n = static_cast<long long>(i) + 1;
            // The box number starts at column 182, so 191 characters is the length that still
            // holds its first ten.
            if (line.size() < 191)
                f.CancelWith(n, "1 a 206", texts::kTooShort, texts::kTooShort);
            // An overlong line gets a row and the pass goes on, while a short one cancels the
            // read.
            if (line.size() > 447)
                f.Add(n, "1 a 447", {}, texts::kTooLong447);
            db.Step();
        }
        db.Status(texts::kStatusContent);
        Caches cache;
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            // These two functions must cut the same columns as Content, 182 to 206 for the box and
            // 37 to 48 for the product.
            f.BoxesAhead(i, file.LineCount(), [&](std::size_t k) { return FieldText(file.Line(k), 182, 25); });
            f.ProductsAhead(i, file.LineCount(), [&](std::size_t k) { return FieldText(file.Line(k), 37, 12); });
            Content(f, static_cast<long long>(i) + 1, file.Line(i), cache);
            db.Step();
        }
        // Has to stay between the content pass and StoreLines, so that a file with listed problems
        // is not stored.
        f.StopOnInconsistencies(texts::kInconsistenciesBuiltIn);
        f.StoreLines(file, 1, "37 a 48", [](std::string_view line) { return FieldText(line, 37, 12); },
                     [](std::string_view line, long long) { return Item(line); });
    });
}

} // namespace vornu::fileimport
