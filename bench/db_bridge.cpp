// The cost of the dialect bridge on a typical one-row lookup: translation + prepare + step through the
// session (translated texts cached, and not), against the same statement prepared directly on SQLite.
// Prints nanoseconds per lookup and the bridge's share. Then the time the bridge takes over texts built to
// be large (long chains of one operator, deep blocks, a text past the length limit), which must grow in
// proportion to the text, never with its square.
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
#include <string>
#include <unistd.h>

using namespace vornu;
using namespace vornu::db;

namespace {

const char* kOracle = " select ativa \n   from vornu_ven.entidade \n  where id_entidade = :id_entidade ";
const char* kSqlite = " select ativa \n   from vornu_ven.entidade \n  where id_entidade = :ID_ENTIDADE ";
constexpr int kRows = 10000;

template <typename F>
double NsPerOp(int n, F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f(i);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

long long sink = 0;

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
    try {
        sink += static_cast<long long>(Translate(sql, bc).sql.size());
    } catch (const std::exception&) {
        ++sink;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void LargeTexts()
{
    BridgeContext bc;
    bc.maxLength = 1000000;
    std::printf("large texts, ms to translate (a tenth of the size, then the whole; linear work grows ten times)\n");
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
        const std::string small = c.make(c.n / 10), large = c.make(c.n);
        const double a = MsToTranslate(small, bc), b = MsToTranslate(large, bc);
        std::printf("  %-34s n=%-8d %9.2f ms   n=%-8d %9.2f ms\n", c.what, c.n / 10, a, c.n, b);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 200000;
    const auto dir = std::filesystem::temp_directory_path() / ("vornu_bench_bridge_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        auto s = Session::OpenFolder(dir);
        s->Log().SetLimit(1000);
        s->Execute("CREATE TABLE VORNU_VEN.ENTIDADE (ID_ENTIDADE NUMBER PRIMARY KEY, ATIVA NUMBER)");
        s->StartTransaction();
        auto ins = s->Prepare("INSERT INTO VORNU_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (:id, :ativa)");
        for (int i = 0; i < kRows; ++i) {
            ins->Reset();
            ins->Bind("id", Value(Variant(i)));
            ins->Bind("ativa", Value(Variant(i % 2)));
            while (ins->Step()) {}
        }
        ins.reset();
        s->Commit();
        sqlite3* db = s->Handle();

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
            sink += static_cast<long long>(tr.sql.size());
            direct(i);
        };
        sqlite3_stmt* kept = nullptr;
        sqlite3_prepare_v2(db, kSqlite, -1, &kept, nullptr);
        auto directReused = [&](int i) {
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
        for (int r = 0; r < 5; ++r) {
            tDirect = std::min(tDirect, NsPerOp(n / 5, direct));
            tBridge = std::min(tBridge, NsPerOp(n / 5, bridged));
            tUncached = std::min(tUncached, NsPerOp(n / 5, uncached));
            tDirectReused = std::min(tDirectReused, NsPerOp(n / 5, directReused));
            tBridgeReused = std::min(tBridgeReused, NsPerOp(n / 5, bridgedReused));
        }
        std::printf("one-row lookup by key, %d rows, %d lookups per figure (best of 5)\n", kRows, n / 5);
        std::printf("  direct SQLite: prepare+bind+step+finalize   %8.0f ns\n", tDirect);
        std::printf("  session, translation cached                %8.0f ns  (%+.1f%%)\n", tBridge, 100.0 * (tBridge - tDirect) / tDirect);
        std::printf("  session work without the cache             %8.0f ns  (%+.1f%%)\n", tUncached, 100.0 * (tUncached - tDirect) / tDirect);
        std::printf("  direct SQLite, statement reused            %8.0f ns\n", tDirectReused);
        std::printf("  session, statement reused                  %8.0f ns  (%+.1f%%)\n", tBridgeReused,
                    100.0 * (tBridgeReused - tDirectReused) / tDirectReused);
        sqlite3_finalize(kept);
    }
    std::filesystem::remove_all(dir);
    LargeTexts();
    return sink == 42 ? 1 : 0;
}
