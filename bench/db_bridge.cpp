// The cost of the dialect bridge on a typical one-row lookup: translation + prepare + step through the
// session (translated texts cached, and not), against the same statement prepared directly on SQLite.
// Prints nanoseconds per lookup and the bridge's share. Then the time the bridge takes over texts built to
// be large (long chains of one operator, deep blocks, a text past the length limit), which must grow in
// proportion to the text, never with its square; and the translation of a long statement, uncached.
#include "platform/db/DialectBridge_p.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

using namespace vornu;
using namespace vornu::db;

namespace {

// Fills one table in a temporary folder and times a single-row lookup in five ways, from plain
// SQLite calls to the session with its translation cached or its statement kept. main hands each
// way as a lambda to NsPerOp, which turns a loop into nanoseconds per call. LongStatement then
// uses the same open session to time one long translation, while LargeTexts needs no database and
// runs after the folder is gone. What the timed work yields goes into the shared sink, which main
// reads at the end.
const char* kOracle = " select ativa \n   from vornu_ven.entidade \n  where id_entidade = :id_entidade ";
// The same statement as kOracle except for the parameter's upper case. SQLite matches parameter
// names by exact case, so this spelling and the one given to sqlite3_bind_parameter_index in main
// must stay equal.
const char* kSqlite = " select ativa \n   from vornu_ven.entidade \n  where id_entidade = :ID_ENTIDADE ";
// Keys run from 0 to 9999 and the lookups ask for i % kRows, so there is a row for each of them;
// lookup 10003 reads key 3.
constexpr int kRows = 10000;

// Calls f with 0 to n - 1 and divides the elapsed time by n, so n must be at least 1. Being a
// template, it calls the lambda directly, without the cost of a std::function inside the loop. The
// clock is steady, so a change of the system time does not bend a figure.
template <typename F>
double NsPerOp(int n, F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f(i);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

// Takes in a value from each timed operation and is read in main's exit code, so the compiler
// cannot drop the work as unused.
long long sink = 0;

// Adds no separator: the spaces must be in the part itself, as in " / 1". A count of zero or less
// gives an empty string.
std::string Repeat(const std::string& part, int times)
{
    std::string r;
    for (int i = 0; i < times; ++i) r += part;
    return r;
}

// Milliseconds to translate (or refuse) one text.
double MsToTranslate(const std::string& sql, const BridgeContext& bc)
{
    auto t0 = std::chrono::steady_clock::now();
    // A refused text throws, and the time to refuse it is wanted as well, so the exception is
    // caught inside the timed span and the run goes on to the next case.
    try {
        sink += static_cast<long long>(Translate(sql, bc).sql.size());
    } catch (const std::exception&) {
        ++sink;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// One table for each name that kLongStatement selects from. The same eight names are listed again
// in LongStatement, so a table added to the statement has to be added in both places. Neighbouring
// literals join into one statement; only the comma ends an entry.
const char* const kTables[] = {
    "CREATE TABLE VORNU_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER, CODIGO_CLIENTE NUMBER, CODIGO_EMPRESA NUMBER, "
    "SEQUENCIAL_ROMANEIO NUMBER, SEQUENCIAL_PEDIDO NUMBER, SITUACAO VARCHAR2(1), NOTA_SAIDA NUMBER, DATA_EMISSAO DATE)",
    "CREATE TABLE VORNU_FIN.CLIENTE (CODIGO_CLIENTE NUMBER, RAZAO_SOCIAL VARCHAR2(60))",
    "CREATE TABLE VORNU_FIS.EMPRESA (CODIGO_EMPRESA NUMBER, CIDADE VARCHAR2(40), UF VARCHAR2(2))",
    "CREATE TABLE VORNU_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER, DATA_SAIDA DATE, DATA_CHEGADA DATE)",
    "CREATE TABLE VORNU_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA NUMBER, SEQUENCIAL_PRODUTO NUMBER, QUANTIDADE NUMBER, "
    "PESO NUMBER)",
    "CREATE TABLE VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER, DESCRICAO_CERTIFICADO VARCHAR2(60), "
    "DESCRICAO_FATURAMENTO VARCHAR2(60), ESPECIE_VOLUME VARCHAR2(10), CODIGO_PRODUTO NUMBER)",
    "CREATE TABLE VORNU_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO NUMBER, DESCRICAO VARCHAR2(60), QUANTIDADE NUMBER, "
    "PERCENTUAL NUMBER)",
    "CREATE TABLE VORNU.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER)",
};
// A 60-line selection of the print kind (comma joins with a (+), DECODE, dates through TO_CHAR, ||, TRUNC
// and arithmetic, a subquery): microseconds to translate it when it is not cached. Once by the bridge
// alone with the column types at hand, once through the session with a new text each time (a comment
// that differs), which adds the cache's bookkeeping and the connection's catalog.
const char* const kLongStatement =
    "SELECT TMP.*\n"
    "     , DECODE(CLIENTE_INI, CLIENTE_FIM, CLIENTE_INI, 'DIVERSOS') CLIENTE\n"
    "     , TO_CHAR(EMISSAO, 'dd/mm/yyyy') || ' ' || TO_CHAR(SAIDA, 'hh24:mi') MOMENTO\n"
    "  FROM (\n"
    "       SELECT DECODE(C.DESCRICAO, NULL, NVL(P.DESCRICAO_CERTIFICADO, P.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO\n"
    "            , P.ESPECIE_VOLUME NATUREZA\n"
    "            , E.CIDADE || ' - ' || E.UF EMBARQUE\n"
    "            , MIN(CL.RAZAO_SOCIAL) CLIENTE_INI\n"
    "            , MAX(CL.RAZAO_SOCIAL) CLIENTE_FIM\n"
    "            , TRUNC(N.DATA_EMISSAO) EMISSAO\n"
    "            , R.DATA_SAIDA SAIDA\n"
    "            , R.DATA_SAIDA + 1 CHEGADA\n"
    "            , TRUNC(SYSDATE) - TRUNC(N.DATA_EMISSAO) DIAS\n"
    "            , NVL(R.DATA_CHEGADA, R.DATA_SAIDA + 2) PREVISTA\n"
    "            , DECODE(NVL(C.QUANTIDADE, 0), 0, SUM(I.QUANTIDADE), SUM(I.QUANTIDADE) * NVL(C.QUANTIDADE, 0)) QUANTIDADE\n"
    "            , DECODE(SUM(I.PESO), 0, 0, DECODE(NVL(C.PERCENTUAL, 0), 0, SUM(I.PESO),\n"
    "                     (SUM(I.PESO) * NVL(C.PERCENTUAL, 0)) / 100)) PESO\n"
    "            , CASE WHEN N.DATA_EMISSAO < TRUNC(SYSDATE, 'MM') THEN 'ANTERIOR' ELSE 'CORRENTE' END PERIODO\n"
    "            , 'Emitida em ' || N.DATA_EMISSAO TEXTO\n"
    "            , P.CODIGO_PRODUTO\n"
    "            , N.NOTA_SAIDA\n"
    "         FROM VORNU_MAT.NOTA_SAIDA N\n"
    "            , VORNU_FIN.CLIENTE CL\n"
    "            , VORNU_FIS.EMPRESA E\n"
    "            , VORNU_VEN.ROMANEIO R\n"
    "            , VORNU_VEN.ITEM_SAIDA_PRODUTO I\n"
    "            , VORNU_VEN.PRODUTO P\n"
    "            , VORNU_VEN.COMPOSICAO_CERTIFICADO C\n"
    "        WHERE N.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
    "          AND N.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
    "          AND N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "          AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "          AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "          AND I.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)\n"
    "          AND N.DATA_EMISSAO BETWEEN :INICIO AND :FIM\n"
    "          AND R.DATA_SAIDA >= '01/01/2024'\n"
    "          AND N.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "          AND (N.SITUACAO = 'G' OR N.SITUACAO = 'I')\n"
    "        GROUP BY P.DESCRICAO_CERTIFICADO\n"
    "               , P.DESCRICAO_FATURAMENTO\n"
    "               , P.ESPECIE_VOLUME\n"
    "               , P.CODIGO_PRODUTO\n"
    "               , E.CIDADE || ' - ' || E.UF\n"
    "               , N.DATA_EMISSAO\n"
    "               , R.DATA_SAIDA\n"
    "               , R.DATA_CHEGADA\n"
    "               , N.NOTA_SAIDA\n"
    "               , C.QUANTIDADE\n"
    "               , C.PERCENTUAL\n"
    "               , C.DESCRICAO\n"
    "       ) TMP\n"
    " WHERE TMP.PESO > 0\n"
    "   AND TMP.PREVISTA >= TMP.SAIDA\n"
    " ORDER BY NOTA_SAIDA\n"
    "        , CODIGO_PRODUTO\n"
    "        , EMISSAO DESC\n"
    "  -- observation 0\n"
    "  -- observation 1\n"
    "  -- observation 2\n"
    "  -- observation 3\n"
    ;

// Only translates the long statement and does not run it, so the tables can stay empty. They have
// to exist because the column types are read back from the database.
void LongStatement(Session& s, int rounds)
{
    for (const char* sql : kTables) s.Execute(sql);
    // The column types as the session's catalog finds them, kept here so the bridge alone is measured.
    std::map<std::string, std::vector<ColumnInfo>> catalog;
    // The catalog is keyed by the full name in upper case, since columnsOf below looks up the
    // exact string it is given.
    for (const char* table : {"VORNU_MAT.NOTA_SAIDA", "VORNU_FIN.CLIENTE", "VORNU_FIS.EMPRESA", "VORNU_VEN.ROMANEIO",
                              "VORNU_VEN.ITEM_SAIDA_PRODUTO", "VORNU_VEN.PRODUTO", "VORNU_VEN.COMPOSICAO_CERTIFICADO",
                              "VORNU.CLAUSULA_IN"}) {
        const std::string t = table;
        // Splits at the dot: "VORNU_MAT.NOTA_SAIDA" gives the schema VORNU_MAT and the name
        // NOTA_SAIDA.
        const std::string schema = t.substr(0, t.find('.')), name = t.substr(t.find('.') + 1);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(s.Handle(), "SELECT name, type FROM pragma_table_info(?1, ?2)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // The flag is true only for a column declared exactly DATE; NUMBER or VARCHAR2(60)
            // gives false.
            catalog[t].push_back(ColumnInfo{reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), type == "DATE"});
        }
        sqlite3_finalize(st);
    }
    BridgeContext bc;
    // Returns a pointer into the map, which stays valid because the catalog is complete by now and
    // outlives bc. A name that is not there gives nullptr.
    bc.columnsOf = [&](const std::string& name) -> const std::vector<ColumnInfo>* {
        auto it = catalog.find(name);
        return it == catalog.end() ? nullptr : &it->second;
    };
    const std::string text = kLongStatement;
    auto bridgeOnly = [&](int) { sink += static_cast<long long>(Translate(text, bc).sql.size()); };
    // Not set back between the warm-up and the rounds, so no text comes twice: 2000 rounds make
    // 200 + 5 * 2000 = 10200 different texts, and none can be answered from the cache.
    int serial = 0;
    auto session = [&](int) { sink += static_cast<long long>(s.TranslatedText(text + "-- " + std::to_string(serial++)).size()); };
    // The warm-up's figures are thrown away; it only lets caches and memory settle before the
    // first round that counts.
    NsPerOp(rounds / 10, bridgeOnly);
    NsPerOp(rounds / 10, session);
    // Starts above any real figure, so the first round replaces it. The lowest round is kept
    // because other load on the machine can only add time.
    double tBridge = 1e300, tSession = 1e300;
    for (int r = 0; r < 5; ++r) {
        tBridge = std::min(tBridge, NsPerOp(rounds, bridgeOnly));
        tSession = std::min(tSession, NsPerOp(rounds, session));
    }
    std::printf("60-line statement, uncached translation, %d per figure (best of 5)\n", rounds);
    std::printf("  bridge alone                               %8.1f us\n", tBridge / 1000.0);
    std::printf("  session, new text each time                %8.1f us\n", tSession / 1000.0);
}

void LargeTexts()
{
    BridgeContext bc;
    // Leaves room for the first five cases at full size; the longest of them, the parameters,
    // stays under 640,100 bytes. The last case has about 900,000 bytes at a tenth of its size,
    // below the limit, and about 9,000,000 at full size, above it.
    bc.maxLength = 1000000;
    std::printf("large texts, ms to translate (a tenth of the size, then the whole; linear work grows ten times)\n");
    // make builds the text for a given size and n is the full size; the loop below also asks for n
    // / 10.
    struct Case { const char* what; std::function<std::string(int)> make; int n; };
    const Case cases[] = {
        {"chain of n '/'", [](int n) { return "SELECT 1" + Repeat(" / 1", n) + " FROM DUAL"; }, 40000},
        {"chain of n '||'", [](int n) { return "SELECT 'a'" + Repeat(" || 'a'", n) + " FROM DUAL"; }, 40000},
        {"product of n, then ||", [](int n) { return "SELECT 1" + Repeat(" * 2 / 3", n) + " || 'x' FROM DUAL"; }, 40000},
        {"blocks nested n deep (refused)", [](int n) { return Repeat("BEGIN ", n) + "NULL;" + Repeat(" END;", n); }, 40000},
        {"n parameters", [](int n) {
             std::string s = "SELECT 1 FROM T WHERE 1 = 1";
             for (int i = 0; i < n; ++i) s += " AND A = :p" + std::to_string(i);
             return s;
         }, 40000},
        {"n bytes of +1 (refused past 1 MB)", [](int n) { return "SELECT 1" + Repeat("+1", n / 2) + " FROM DUAL"; }, 9000000},
    };
    for (const Case& c : cases) {
        // Both texts are built before the clock starts, so the cost of making them is not in the
        // figures.
        const std::string small = c.make(c.n / 10), large = c.make(c.n);
        // Each size is timed once. If the small text takes 2 ms, linear work takes about 20 ms on
        // the large one, and work that grows with the square about 200 ms.
        const double a = MsToTranslate(small, bc), b = MsToTranslate(large, bc);
        std::printf("  %-34s n=%-8d %9.2f ms   n=%-8d %9.2f ms\n", c.what, c.n / 10, a, c.n, b);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The count is shared out: n / 10 calls warm up and n / 5 make each figure, so 200000 gives
    // 40000 lookups per figure. It must be at least 5, or NsPerOp would divide by zero.
    const int n = argc > 1 ? std::atoi(argv[1]) : 200000;
    // The process id keeps two runs at the same time apart. A folder left by an earlier process
    // with the same id is removed first, so the CREATE TABLE below starts from nothing.
    const auto dir = std::filesystem::temp_directory_path() / ("vornu_bench_bridge_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The block around the session ends before the folder is removed, so the session and its
        // statements are gone by then.
        auto s = Session::OpenFolder(dir);
        // Bounds the statement log, which would otherwise keep growing through the many lookups
        // and weigh on the later figures.
        s->Log().SetLimit(1000);
        s->Execute("CREATE TABLE VORNU_VEN.ENTIDADE (ID_ENTIDADE NUMBER PRIMARY KEY, ATIVA NUMBER)");
        // One transaction for all 10,000 rows: a commit for each row would make the setup wait for
        // the disk each time.
        s->StartTransaction();
        auto ins = s->Prepare("INSERT INTO VORNU_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (:id, :ativa)");
        for (int i = 0; i < kRows; ++i) {
            // SQLite takes new values only on a statement that has been reset, so this comes
            // before the binds; on the first pass it changes nothing.
            ins->Reset();
            ins->Bind("id", Value(Variant(i)));
            ins->Bind("ativa", Value(Variant(i % 2)));
            while (ins->Step()) {}
        }
        // The insert is released before the commit, so that it is not still open when the
        // transaction ends.
        ins.reset();
        s->Commit();
        sqlite3* db = s->Handle();

        // The baseline pays for the whole life of a statement on each call, as bridged does. Both
        // bind the key as a double, so the two comparisons in SQLite are of the same kind.
        auto direct = [&](int i) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, kSqlite, -1, &st, nullptr);
            sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, ":ID_ENTIDADE"), static_cast<double>(i % kRows));
            if (sqlite3_step(st) == SQLITE_ROW) sink += sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        };
        auto bridged = [&](int i) {
            auto st = s->Prepare(kOracle);
            st->Bind("id_entidade", Value(Variant(static_cast<double>(i % kRows))));
            if (st->Step()) sink += st->Column(0).v.ToInt64();
        };
        BridgeContext bc;
        auto uncached = [&](int i) {
            // What every lookup would cost without the cache: tokenize and rewrite, then the same work.
            Translation tr = Translate(kOracle, bc);
            // The translated text is only measured; the lookup itself runs kSqlite through direct.
            // The figure is therefore translation plus raw work, without the session's own share.
            sink += static_cast<long long>(tr.sql.size());
            direct(i);
        };
        sqlite3_stmt* kept = nullptr;
        sqlite3_prepare_v2(db, kSqlite, -1, &kept, nullptr);
        auto directReused = [&](int i) {
            // Resets at the start of a call, so the row read by the previous call does not block
            // the new bind.
            sqlite3_reset(kept);
            sqlite3_bind_double(kept, 1, static_cast<double>(i % kRows));
            if (sqlite3_step(kept) == SQLITE_ROW) sink += sqlite3_column_int64(kept, 0);
        };
        auto keptBridge = s->Prepare(kOracle);
        auto bridgedReused = [&](int i) {
            keptBridge->Reset();
            keptBridge->Bind("ID_ENTIDADE", Value(Variant(static_cast<double>(i % kRows))));
            if (keptBridge->Step()) sink += keptBridge->Column(0).v.ToInt64();
        };

        // Warm up, then measure the variants in turn, five rounds, keeping each one's best round.
        NsPerOp(n / 10, direct);
        NsPerOp(n / 10, bridged);
        double tDirect = 1e300, tBridge = 1e300, tUncached = 1e300, tDirectReused = 1e300, tBridgeReused = 1e300;
        // The variants take turns within a round, so a slow spell of the machine falls on several
        // of them and not on all the rounds of one.
        for (int r = 0; r < 5; ++r) {
            tDirect = std::min(tDirect, NsPerOp(n / 5, direct));
            tBridge = std::min(tBridge, NsPerOp(n / 5, bridged));
            tUncached = std::min(tUncached, NsPerOp(n / 5, uncached));
            tDirectReused = std::min(tDirectReused, NsPerOp(n / 5, directReused));
            tBridgeReused = std::min(tBridgeReused, NsPerOp(n / 5, bridgedReused));
        }
        std::printf("one-row lookup by key, %d rows, %d lookups per figure (best of 5)\n", kRows, n / 5);
        std::printf("  direct SQLite: prepare+bind+step+finalize   %8.0f ns\n", tDirect);
        // The share is relative to the direct figure: 2300 ns against 2000 ns prints +15.0%.
        std::printf("  session, translation cached                %8.0f ns  (%+.1f%%)\n", tBridge, 100.0 * (tBridge - tDirect) / tDirect);
        std::printf("  session work without the cache             %8.0f ns  (%+.1f%%)\n", tUncached, 100.0 * (tUncached - tDirect) / tDirect);
        std::printf("  direct SQLite, statement reused            %8.0f ns\n", tDirectReused);
        std::printf("  session, statement reused                  %8.0f ns  (%+.1f%%)\n", tBridgeReused,
                    100.0 * (tBridgeReused - tDirectReused) / tDirectReused);
        // Both kept statements are released before LongStatement creates its tables and before the
        // session closes; SQLite does not fully close a connection that still has open statements.
        sqlite3_finalize(kept);
        keptBridge.reset();
        LongStatement(*s, 2000);
    }
    std::filesystem::remove_all(dir);
    LargeTexts();
    return sink == 42 ? 1 : 0;
}
