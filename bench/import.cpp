// The item import on a data folder (attached files): a generated file of the ERP's own 447-position format
// and one of a configured semicolon layout (DATA and REAL fields), 100,000 boxes each, 2,000 mapped
// products and 100,000 items stored earlier. For each file: the whole read (count to commit) against the
// raw baseline (the same item rows, parsed beforehand, inserted through the SQLite C API by one statement
// prepared once, in one transaction), on the same connection, tables and indexes; the time of each pass
// and the lines per second. Then the content pass per line over 10,000 and over 100,000 stored items, the
// import step and the undo of 100,000 items, and the peak memory.
#include "fileimport/ImportFileRead.h"
#include "fileimport/ImportStep.h"
#include "fileimport/ImportTexts.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/Fixture.h"
#include "server/FixtureImport.h"
#include "server/ImportSampleFiles.h"
#include "server/RawSql.h"
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace vornu;
using namespace vornu::fileimport;
using Clock_ = std::chrono::steady_clock;

namespace {

// The boxes of each whole read; a smaller count may be given on the command line (for a profiler's run).
int kBoxes = 100000;
constexpr int kProducts = 2000;
constexpr int kEarlier = 100000;
constexpr double kSupplier = 7;

double Seconds(Clock_::time_point a, Clock_::time_point b) { return std::chrono::duration<double>(b - a).count(); }

long PeakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Exec(sqlite3* h, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        std::exit(1);
    }
}

std::string Pad(long long v, int w)
{
    std::string s = std::to_string(v);
    return std::string(s.size() < static_cast<std::size_t>(w) ? w - s.size() : 0, '0') + s;
}

// The supplier's 2,000 products under both code styles, and `count` items stored earlier by another
// supplier's imported import, with box numbers from `first`.
void Products(server::Fixture& fx)
{
    sqlite3* h = fx.Session().Handle();
    Exec(h, "BEGIN");
    for (int p = 1; p <= kProducts; ++p) {
        const std::string n = std::to_string(p);
        Exec(h, "INSERT INTO VORNU_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (" + n + ", 'MATERIAL " + n + "')");
        Exec(h, "INSERT INTO VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (" +
                    n + ", '" + n + "', 'PRODUTO " + n + "', " + n + ")");
        for (const std::string& code : {Pad(p, 12), "P" + n})
            Exec(h, "INSERT INTO VORNU_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                    "VALUES (" + n + ", 7, '" + code + "')");
    }
    Exec(h, "COMMIT");
}

void EarlierItems(server::Fixture& fx, long long firstId, int count)
{
    sqlite3* h = fx.Session().Handle();
    Exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                          "ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (?1, 90, ?2, 1, 10)",
                       -1, &st, nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string box = "E" + Pad(firstId + i, 12);
        sqlite3_bind_int64(st, 1, firstId + i);
        sqlite3_bind_text(st, 2, box.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(h, "COMMIT");
}

std::vector<server::SampleBox> Boxes(const char* prefix, int count, bool codes447)
{
    std::vector<server::SampleBox> boxes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        server::SampleBox& b = boxes[static_cast<std::size_t>(i)];
        b.caixa = prefix + Pad(i + 1, 9);
        const int p = i % kProducts + 1;
        b.codigo = codes447 ? Pad(p, 12) : "P" + std::to_string(p);
        b.liquidoGramas = 15000 + i % 5000;
        b.brutoGramas = b.liquidoGramas + 600;
        b.documento = 777;
        b.cnpj = codes447 ? "12345678000199" : "";
    }
    return boxes;
}

std::string File447(const std::vector<server::SampleBox>& boxes)
{
    std::vector<std::string> lines;
    lines.reserve(boxes.size());
    long long n = 0;
    for (const auto& b : boxes)
        lines.push_back(server::SampleLine447(b, ++n));
    return server::SampleFile(lines);
}

std::string FileSemicolon(const std::vector<server::SampleBox>& boxes)
{
    std::vector<std::string> lines;
    lines.reserve(boxes.size());
    for (const auto& b : boxes)
        lines.push_back(server::SampleLineDelimited(b, ';'));
    return server::SampleFile(lines);
}

struct Timed {
    ReadResult result;
    double total = 0;
    std::map<std::string, double> passes;   // by the status that ends them
};

// One read with its passes timed at their status changes; unless `refused`, a read that fails ends the
// program.
Timed Read(db::Session& s, double importacao, ReaderKind kind, const std::string& path, std::string bytes, double layout,
           bool refused = false)
{
    Timed t;
    LeituraArquivo l;
    l.kind = kind;
    l.path = path;
    l.bytes = std::move(bytes);
    l.layout = layout;
    auto last = Clock_::now();
    std::string current = "read and count";
    int done = 0;
    l.onStatus = [&](const std::string& text) {
        const auto now = Clock_::now();
        t.passes[current] += Seconds(last, now);
        last = now;
        if (text == texts::kStatusStructure) current = "structure pass";
        else if (text == texts::kStatusContent) current = "content pass";
        else if (text == texts::kStatusStoring) current = "store pass (conversions)";
        else if (text == texts::kStatusDone) current = ++done == 1 ? "inserts and commit" : "after";
    };
    const auto t0 = Clock_::now();
    t.result = LeArquivoImportacao(s, {importacao, kSupplier, layout}, l);
    t.total = Seconds(t0, Clock_::now());
    t.passes.erase("after");
    if (refused)
        return t;
    if (!t.result.Ok()) {
        std::fprintf(stderr, "read failed: %s %s\n", t.result.error.c_str(),
                     t.result.rows.empty() ? "" : t.result.rows[0].message.c_str());
        std::exit(1);
    }
    return t;
}

// The raw baseline: the parsed items inserted by one statement prepared once, in one transaction.
double Raw(sqlite3* h, const std::vector<ItemRecord>& items, long long firstId, long long fileId)
{
    std::string sql = "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                      "SEQUENCIAL_PRODUTO";
    std::string values = "?, ?, ?";
    for (const std::string_view c : kItemColumns) {
        sql.append(", ").append(c);
        values += ", ?";
    }
    sql += ") VALUES (" + values + ")";
    const auto t0 = Clock_::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    Exec(h, "BEGIN");
    long long id = firstId;
    for (const ItemRecord& item : items) {
        sqlite3_clear_bindings(st);
        sqlite3_bind_int64(st, 1, id++);
        sqlite3_bind_int64(st, 2, fileId);
        sqlite3_bind_int64(st, 3, item.product);
        for (const auto& [column, value] : item.columns) {
            const int i = 4 + static_cast<int>(column.Index());
            if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(st, i, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else if (const auto* number = std::get_if<double>(&value))
                sqlite3_bind_double(st, i, *number);
            else
                sqlite3_bind_double(st, i, std::get<DateTime>(value).value);
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "raw insert: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        sqlite3_reset(st);
    }
    Exec(h, "COMMIT");
    sqlite3_finalize(st);
    return Seconds(t0, Clock_::now());
}

void DeleteFileItems(sqlite3* h, const std::string& where)
{
    Exec(h, "DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE " + where);
}

// The import row for the step and the undo: held in memory, saved by one update that commits.
class Row : public ImportacaoEditada {
public:
    Row(db::Session& s, double id) : s_(s)
    {
        for (const char* c : {"ID_IMPORTACAO_PRODUTO", "CODIGO_EMPRESA", "STATUS", "DATA_IMPORTACAO",
                              "USUARIO_PROCESSAMENTO", "SEQUENCIAL_ROMANEIO"})
            v_[c] = s_.QueryValue(std::string("SELECT ") + c + " FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :I",
                                  {{"I", db::Value(Variant(id))}}).v;
    }
    Variant Valor(const std::string& c) const override { return v_.at(c); }
    void Altera(const std::vector<std::pair<std::string, Variant>>& vs) override
    {
        for (const auto& [c, v] : vs) v_[c] = v;
    }
    void Grava() override
    {
        if (!s_.InTransaction()) s_.StartTransaction();
        s_.Execute("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = :S, DATA_IMPORTACAO = :D, USUARIO_PROCESSAMENTO = :U, "
                   "SEQUENCIAL_ROMANEIO = :R WHERE ID_IMPORTACAO_PRODUTO = :I",
                   {{"S", db::Value(v_["STATUS"])}, {"D", db::Value(v_["DATA_IMPORTACAO"])},
                    {"U", db::Value(v_["USUARIO_PROCESSAMENTO"])}, {"R", db::Value(v_["SEQUENCIAL_ROMANEIO"])},
                    {"I", db::Value(v_["ID_IMPORTACAO_PRODUTO"])}});
        s_.Commit();
    }
    void MostraErro(const std::string& t) override
    {
        std::fprintf(stderr, "import step: %s\n", t.c_str());
        std::exit(1);
    }

private:
    db::Session& s_;
    std::map<std::string, Variant> v_;
};

void Report(const char* name, const Timed& t, double raw)
{
    std::printf("%s: whole read %.3f s (%.0f lines/s), raw baseline %.3f s, raw/read %.2f %s\n", name, t.total,
                kBoxes / t.total, raw, raw / t.total, raw / t.total >= 0.5 ? "(goal >= 0.5 met)" : "(goal >= 0.5 NOT met)");
    for (const auto& [pass, seconds] : t.passes)
        std::printf("  %-26s %.3f s\n", pass.c_str(), seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kBoxes = std::max(1000, std::atoi(argv[1]));
    FormatSettings::ResetToDefaults();
    const auto folder = std::filesystem::temp_directory_path() / ("vornu_bench_import_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        auto session = server::OpenDataFolder(folder);
        db::Session& s = *session;
        sqlite3* h = s.Handle();
        server::Fixture fx(s);
        server::FixtureImport fi(fx);
        fx.Fornecedor({.codigoFornecedor = 7, .razaoSocial = "FORNECEDOR BENCH", .cgc = "12345678000199"});
        fx.Fornecedor({.codigoFornecedor = 8, .razaoSocial = "OUTRO FORNECEDOR"});
        fi.FornecedorIntegracao({.id = 1, .cnpj = "12345678000199", .especiesOrigem = {5}, .idadesOrigem = {3}})
            .TipoMovimentacao(31, "REC")
            .Parametros({.codigoEmpresa = 1, .tipoMovimentacao = 31, .desmontarPallet = 1})
            .Importacao({.id = 90, .codigoFornecedor = 8, .status = "I"})
            .Arquivo({.id = 90, .importacao = 90, .nomeArquivo = "ANTERIOR.TXT"})
            .Importacao({.id = 1, .codigoFornecedor = 7, .status = "P", .layout = 1})
            .Importacao({.id = 2, .codigoFornecedor = 7, .status = "P", .layout = 6});
        fx.Row("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", 6}, {"DESCRICAO", "PONTO E VIRGULA"},
                                                    {"FORMATO", "P"}, {"ATIVO", 1}, {"USO_INTERNO", 0}});
        long long ordem = 0;
        for (const auto& f : server::SampleDelimitedFields())
            fx.Row("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", {{"ID_LAYOUT_EXP_REC_CAMPOS", ordem + 1}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 6},
                                                       {"CAMPO", f.campo}, {"FORMATO", f.formato}, {"ORDEM", ++ordem}});
        Products(fx);

        // Lookups over 10,000 and over 100,000 stored items: the content pass per line of one 20,000-line file.
        const int probeLines = std::min(20000, kBoxes);
        const std::string probe = File447(Boxes("L", probeLines, true));
        // The best of three reads, each stored and removed again, so that other work on the machine counts
        // least.
        const auto contentPerLine = [&] {
            double best = 1e9;
            for (int run = 0; run < 3; ++run) {
                const Timed t = Read(s, 1, ReaderKind::Interno, "/bench/probe.txt", probe, 1);
                best = std::min(best, t.passes.at("content pass") / probeLines * 1e6);
                DeleteFileItems(h, "ID_IMPORTACAO_PRODUTO_ARQUIVO <> 90");
                Exec(h, "DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO <> 90");
            }
            return best;
        };
        EarlierItems(fx, 1000000, 10000);
        const double perSmall = contentPerLine();
        EarlierItems(fx, 1010000, kEarlier - 10000);
        const double perLarge = contentPerLine();
        std::printf("content pass per line: %.2f us over 10,000 stored items, %.2f us over 100,000; ratio %.2f %s\n",
                    perSmall, perLarge, perLarge / perSmall, perLarge / perSmall <= 1.3 ? "(goal <= 1.3 met)" : "(goal <= 1.3 NOT met)");

        // The two whole reads against their raw baselines.
        double clean447 = 0;
        {
            Timed interno = Read(s, 1, ReaderKind::Interno, "/bench/velcurio.txt", File447(Boxes("A", kBoxes, true)), 1);
            clean447 = interno.total;
            const double raw447 = Raw(h, interno.result.items, 50000000, 99);
            DeleteFileItems(h, "ID_IMPORTACAO_PRODUTO_ARQUIVO = 99");
            Report("447 positions", interno, raw447);
        }
        // A wrong supplier's file: the same boxes under product codes the supplier does not have. It is
        // refused at the inconsistency stop, listing its first rows and counting the rest.
        {
            const long before = PeakKiB();
            std::vector<server::SampleBox> boxes = Boxes("W", kBoxes, true);
            for (std::size_t i = 0; i < boxes.size(); ++i)
                boxes[i].codigo = "9" + Pad(static_cast<long long>(i), 11);
            const Timed wrong = Read(s, 1, ReaderKind::Interno, "/bench/outro.txt", File447(boxes), 1, true);
            std::printf("wrong supplier's 447 file: refused in %.3f s, %.2f x the clean read %s; %zu rows listed, %lld counted; "
                        "peak memory %.1f -> %.1f MiB\n",
                        wrong.total, wrong.total / clean447, wrong.total <= 2 * clean447 ? "(goal <= 2 met)" : "(goal <= 2 NOT met)",
                        wrong.result.rows.size(), wrong.result.unlistedRows, before / 1024.0, PeakKiB() / 1024.0);
        }
        {
            Timed semicolon = Read(s, 2, ReaderKind::PontoVirgula, "/bench/pontovirgula.txt",
                                   FileSemicolon(Boxes("B", kBoxes, false)), 6);
            const double rawSemicolon = Raw(h, semicolon.result.items, 60000000, 98);
            DeleteFileItems(h, "ID_IMPORTACAO_PRODUTO_ARQUIVO = 98");
            Report("configured semicolon", semicolon, rawSemicolon);
        }
        const long peakReads = PeakKiB();

        // The import step and its undo on the 447 import's 100,000 items.
        {
            Row row(s, 1);
            const auto t0 = Clock_::now();
            GeraConsistenciaItemRecepcao(s, row, {777, 1}, 1);
            const auto t1 = Clock_::now();
            Row again(s, 1);
            DesfazImportacao(s, again);
            const auto t2 = Clock_::now();
            std::printf("import step of %d items %.3f s (%.0f items/s); undo %.3f s\n", kBoxes, Seconds(t0, t1),
                        kBoxes / Seconds(t0, t1), Seconds(t1, t2));
        }
        std::printf("peak memory: %.1f MiB after the reads, %.1f MiB at the end\n", peakReads / 1024.0, PeakKiB() / 1024.0);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
