// The item import on a data folder (attached files): a generated file of the ERP's own 447-position format
// and one of a configured semicolon layout (DATA and REAL fields), 100,000 boxes each, 2,000 mapped
// products and 100,000 items stored earlier. For each file: the whole read (count to commit) against the
// raw baseline (the same item rows, parsed beforehand, inserted through the SQLite C API by one statement
// prepared once, in one transaction), on the same connection, tables and indexes; the time of each pass
// and the lines per second. Then the content pass per line over 10,000 and over 100,000 stored items, the
// import step and the undo of 100,000 items, and the peak memory.
// Then the same reads on the shared server (a database of its own on the server of VORNU_TEST_PG, made and
// dropped here; run under scripts/test-server.sh), the raw baseline there being libpq sending the same
// parsed items by one prepared insert, pipelined with one sync, in one transaction; the figures of both
// engines side by side. Goals: the 447 read at least half the baseline's speed on the server; the content
// pass per line over 100,000 stored items at most 1.3x that over 10,000, on both engines.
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

#include "RawServer.h"
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vornu;
using namespace vornu::fileimport;
using namespace vornu::bench;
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
    const server::RawConnection c = fx.Connection();
    server::RawExec(c, "BEGIN");
    server::RawStatement material(c, "INSERT INTO VORNU_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (?1, ?2)");
    server::RawStatement produto(c, "INSERT INTO VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                    "CODIGO_MATERIAL) VALUES (?1, ?2, ?3, ?1)");
    server::RawStatement codigo(c, "INSERT INTO VORNU_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, "
                                   "CODIGO_MATERIAL_FORNECEDOR) VALUES (?1, 7, ?2)");
    for (int p = 1; p <= kProducts; ++p) {
        const std::string n = std::to_string(p);
        material.Bind(1, Variant(p));
        material.Bind(2, Variant("MATERIAL " + n));
        material.Step();
        material.Reset();
        produto.Bind(1, Variant(p));
        produto.Bind(2, Variant(n));
        produto.Bind(3, Variant("PRODUTO " + n));
        produto.Step();
        produto.Reset();
        for (const std::string& code : {Pad(p, 12), "P" + n}) {
            codigo.Bind(1, Variant(p));
            codigo.Bind(2, Variant(code));
            codigo.Step();
            codigo.Reset();
        }
    }
    server::RawExec(c, "COMMIT");
}

void EarlierItems(server::Fixture& fx, long long firstId, int count)
{
    const server::RawConnection c = fx.Connection();
    server::RawExec(c, "BEGIN");
    server::RawStatement st(c, "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                               "ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO) "
                               "VALUES (?1, 90, ?2, 1, 10)");
    for (int i = 0; i < count; ++i) {
        st.Bind(1, Variant(static_cast<double>(firstId + i)));
        st.Bind(2, Variant("E" + Pad(firstId + i, 12)));
        st.Step();
        st.Reset();
    }
    server::RawExec(c, "COMMIT");
    // The server plans the lookups by its statistics, as a database in use keeps them.
    if (c.OnServer()) server::RawExec(c, "ANALYZE");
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
double RawSqlite(sqlite3* h, const std::vector<ItemRecord>& items, long long firstId, long long fileId)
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

std::string ItemInsert(const std::string& mark)
{
    std::string sql = "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                      "SEQUENCIAL_PRODUTO";
    std::string values = mark + "1, " + mark + "2, " + mark + "3";
    int n = 3;
    for (const std::string_view c : kItemColumns) {
        sql.append(", ").append(c);
        values += ", " + mark + std::to_string(++n);
    }
    return sql + ") VALUES (" + values + ")";
}

std::string Timestamp(DateTime d)
{
    int y, m, day, h, mi, sec, ms;
    d.DecodeDate(y, m, day);
    d.DecodeTime(h, mi, sec, ms);
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", y, m, day, h, mi, sec);
    return b;
}

// The same on the server: the parsed items as text parameters of one prepared insert, pipelined with one
// sync, in one transaction.
double RawServer(PGconn* c, const std::vector<ItemRecord>& items, long long firstId, long long fileId)
{
    static int serial = 0;
    const std::string name = "items" + std::to_string(++serial);
    constexpr int kParams = 3 + static_cast<int>(kItemColumns.size());
    const auto t0 = Clock_::now();
    PgPrepare(c, name, ItemInsert("$"));
    PgDo(c, "BEGIN");
    if (PQenterPipelineMode(c) != 1) PgDie(c, "pipeline");
    long long id = firstId;
    std::vector<std::string> text(kParams);
    const char* values[kParams];
    char number[32];
    for (const ItemRecord& item : items) {
        std::fill(values, values + kParams, nullptr);
        text[0] = std::to_string(id++);
        text[1] = std::to_string(fileId);
        text[2] = std::to_string(item.product);
        for (int i = 0; i < 3; ++i) values[i] = text[static_cast<std::size_t>(i)].c_str();
        for (const auto& [column, value] : item.columns) {
            const std::size_t i = 3 + column.Index();
            if (const auto* t = std::get_if<std::string>(&value)) {
                text[i] = *t;
            } else if (const auto* n = std::get_if<double>(&value)) {
                std::snprintf(number, sizeof number, "%.17g", *n);
                text[i] = number;
            } else {
                text[i] = Timestamp(std::get<DateTime>(value));
            }
            values[i] = text[i].c_str();
        }
        if (!PQsendQueryPrepared(c, name.c_str(), kParams, values, nullptr, nullptr, 0)) PgDie(c, "send");
    }
    const auto done = static_cast<std::size_t>(PgFinishPipeline(c, "raw insert"));
    PgDo(c, "COMMIT");
    const double seconds = Seconds(t0, Clock_::now());
    if (done != items.size()) {
        std::fprintf(stderr, "raw baseline stored %zu of %zu items\n", done, items.size());
        std::exit(1);
    }
    return seconds;
}

void DeleteFileItems(server::RawConnection c, const std::string& where)
{
    server::RawExec(c, "DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE " + where);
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

// The figures of one engine.
struct Figures {
    double perSmall = 0, perLarge = 0;
    Timed read447, readSemicolon;
    double raw447 = 0, rawSemicolon = 0;
    std::string wrong;
    double step = 0, undo = 0;
    long peakReads = 0, peakEnd = 0;
};

using RawInsert = std::function<double(const std::vector<ItemRecord>&, long long, long long)>;

Figures Run(db::Session& s, const RawInsert& raw)
{
    Figures f;
    server::Fixture fx(s);
    const server::RawConnection c = fx.Connection();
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
    for (const auto& field : server::SampleDelimitedFields())
        fx.Row("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", {{"ID_LAYOUT_EXP_REC_CAMPOS", ordem + 1}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 6},
                                                   {"CAMPO", field.campo}, {"FORMATO", field.formato}, {"ORDEM", ++ordem}});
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
            DeleteFileItems(c, "ID_IMPORTACAO_PRODUTO_ARQUIVO <> 90");
            server::RawExec(c, "DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO <> 90");
        }
        return best;
    };
    EarlierItems(fx, 1000000, 10000);
    f.perSmall = contentPerLine();
    EarlierItems(fx, 1010000, kEarlier - 10000);
    f.perLarge = contentPerLine();

    // The two whole reads against their raw baselines.
    f.read447 = Read(s, 1, ReaderKind::Interno, "/bench/velcurio.txt", File447(Boxes("A", kBoxes, true)), 1);
    f.raw447 = raw(f.read447.result.items, 50000000, 99);
    DeleteFileItems(c, "ID_IMPORTACAO_PRODUTO_ARQUIVO = 99");
    // A wrong supplier's file: the same boxes under product codes the supplier does not have. It is
    // refused at the inconsistency stop, listing its first rows and counting the rest.
    {
        const long before = PeakKiB();
        std::vector<server::SampleBox> boxes = Boxes("W", kBoxes, true);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i].codigo = "9" + Pad(static_cast<long long>(i), 11);
        const Timed wrong = Read(s, 1, ReaderKind::Interno, "/bench/outro.txt", File447(boxes), 1, true);
        char b[400];
        std::snprintf(b, sizeof b, "refused in %.3f s, %.2f x the clean read %s; %zu rows listed, %lld counted; "
                                   "peak memory %.1f -> %.1f MiB",
                      wrong.total, wrong.total / f.read447.total,
                      wrong.total <= 2 * f.read447.total ? "(goal <= 2 met)" : "(goal <= 2 NOT met)",
                      wrong.result.rows.size(), wrong.result.unlistedRows, before / 1024.0, PeakKiB() / 1024.0);
        f.wrong = b;
    }
    f.readSemicolon = Read(s, 2, ReaderKind::PontoVirgula, "/bench/pontovirgula.txt", FileSemicolon(Boxes("B", kBoxes, false)), 6);
    f.rawSemicolon = raw(f.readSemicolon.result.items, 60000000, 98);
    DeleteFileItems(c, "ID_IMPORTACAO_PRODUTO_ARQUIVO = 98");
    f.peakReads = PeakKiB();

    // The import step and its undo on the 447 import's items.
    {
        Row row(s, 1);
        const auto t0 = Clock_::now();
        GeraConsistenciaItemRecepcao(s, row, {777, 1}, 1);
        const auto t1 = Clock_::now();
        Row again(s, 1);
        DesfazImportacao(s, again);
        const auto t2 = Clock_::now();
        f.step = Seconds(t0, t1);
        f.undo = Seconds(t1, t2);
    }
    f.peakEnd = PeakKiB();
    return f;
}

Figures RunFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / ("vornu_bench_import_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Figures f;
    {
        auto session = server::OpenDataFolder(folder);
        sqlite3* h = session->Handle();
        f = Run(*session, [h](const std::vector<ItemRecord>& items, long long first, long long file) {
            return RawSqlite(h, items, first, file);
        });
    }
    std::filesystem::remove_all(folder);
    return f;
}

Figures RunServer(const std::string& maintenance)
{
    const bench::ScratchServerDatabase scratch(maintenance, "vornu_bench_import_");
    const std::string& conninfo = scratch.Conninfo();
    Figures f;
    {
        auto session = server::OpenServerDatabase(conninfo);
        PGconn* raw = bench::PgConnect(conninfo);
        f = Run(*session, [raw](const std::vector<ItemRecord>& items, long long first, long long file) {
            return RawServer(raw, items, first, file);
        });
        PQfinish(raw);
    }
    return f;
}

void Report(const char* name, const Timed& folder, double rawFolder, const Timed& server, double rawServer)
{
    const auto goal = [](double ratio) { return ratio >= 0.5 ? "(goal >= 0.5 met)" : "(goal >= 0.5 NOT met)"; };
    std::printf("%s, %d lines          data folder                     server\n", name, kBoxes);
    std::printf("  whole read               %8.3f s (%7.0f lines/s)   %8.3f s (%7.0f lines/s)\n", folder.total,
                kBoxes / folder.total, server.total, kBoxes / server.total);
    std::printf("  raw baseline             %8.3f s                     %8.3f s\n", rawFolder, rawServer);
    std::printf("  raw/read                 %8.2f %-21s %8.2f %s\n", rawFolder / folder.total, goal(rawFolder / folder.total),
                rawServer / server.total, goal(rawServer / server.total));
    for (const auto& [pass, seconds] : folder.passes) {
        const auto it = server.passes.find(pass);
        std::printf("  %-24s %8.3f s                     %8.3f s\n", pass.c_str(), seconds,
                    it == server.passes.end() ? 0.0 : it->second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kBoxes = std::max(1000, std::atoi(argv[1]));
    FormatSettings::ResetToDefaults();
    const char* pg = std::getenv("VORNU_TEST_PG");
    if (!pg || !*pg) {
        std::fprintf(stderr, "VORNU_TEST_PG is not set: run under scripts/test-server.sh\n");
        return 1;
    }
    const Figures folder = RunFolder();
    const Figures onServer = RunServer(pg);
    const auto flat = [](const Figures& f) {
        char b[160];
        std::snprintf(b, sizeof b, "%6.2f us over 10,000, %6.2f us over 100,000, ratio %.2f %s", f.perSmall, f.perLarge,
                      f.perLarge / f.perSmall, f.perLarge / f.perSmall <= 1.3 ? "(goal <= 1.3 met)" : "(goal <= 1.3 NOT met)");
        return std::string(b);
    };
    std::printf("content pass per line, stored items:\n  data folder %s\n  server      %s\n", flat(folder).c_str(),
                flat(onServer).c_str());
    Report("447 positions", folder.read447, folder.raw447, onServer.read447, onServer.raw447);
    Report("configured semicolon", folder.readSemicolon, folder.rawSemicolon, onServer.readSemicolon, onServer.rawSemicolon);
    std::printf("wrong supplier's 447 file:\n  data folder %s\n  server      %s\n", folder.wrong.c_str(), onServer.wrong.c_str());
    std::printf("import step of %d items: data folder %.3f s (%.0f items/s), undo %.3f s; server %.3f s (%.0f items/s), "
                "undo %.3f s\n",
                kBoxes, folder.step, kBoxes / folder.step, folder.undo, onServer.step, kBoxes / onServer.step, onServer.undo);
    std::printf("peak memory: %.1f MiB after the folder's reads, %.1f MiB at the end\n", folder.peakReads / 1024.0,
                onServer.peakEnd / 1024.0);
    return 0;
}
