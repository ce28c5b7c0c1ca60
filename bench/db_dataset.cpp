// The dataset layer against the SQLite C API on the same connection, in the same run:
//  1. open a 100,000-row, 20-column query and walk it, reading every value;
//  2. fill 10,000 new records in a cached query and apply them through an update object.
// The raw side does the same work by hand: step and read every column; one prepared insert bound and
// stepped 10,000 times. Both write inside one transaction. Goal: the layer within 2x of the raw figures.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/db/UpdateSql.h"
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vornu;
using namespace vornu::db;

namespace {

// Puts the raw calls and the dataset layer on one SQLite connection, so both work on the same
// in-memory tables, and keeps the best of five rounds for each figure. BENCH is filled once and
// then only read; BENCH2 is emptied and refilled twice in a round, first by RawInserts and then by
// LayerInserts. ColumnList sets the column order that binding and reading rely on by position. Row
// counts after each insert pass and the text bytes of the two walks are compared, so a side that
// loses rows ends the run with an error.
constexpr int kRows = 100000;
constexpr int kInserts = 10000;
constexpr int kRepeats = 5;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Serves prepare, exec and step alike, which is why three codes pass: OK from the first two, DONE
// or ROW from a step. The message is that of the connection's latest call, so the check must
// follow the call it judges directly.
void Check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void Raw(sqlite3* db, const char* sql)
{
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

// Columns: ID, T1..T9 texts, N1..N5 numbers, D1..D5 dates.
std::string ColumnList()
{
    // The order gives the positions used all over the benchmark: 0 is ID, 1 to 9 the texts, 10 to
    // 14 the numbers and 15 to 19 the dates. A column added here also changes CreateTable,
    // BindRow, the number of question marks and the loops of the walks.
    std::string s = "ID";
    for (int i = 1; i <= 9; ++i) s += ", T" + std::to_string(i);
    for (int i = 1; i <= 5; ++i) s += ", N" + std::to_string(i);
    for (int i = 1; i <= 5; ++i) s += ", D" + std::to_string(i);
    return s;
}

std::string CreateTable(const std::string& name)
{
    std::string s = "CREATE TABLE " + name + " (ID NUMBER(10) PRIMARY KEY";
    for (int i = 1; i <= 9; ++i) s += ", T" + std::to_string(i) + " VARCHAR2(30)";
    for (int i = 1; i <= 5; ++i) s += ", N" + std::to_string(i) + " NUMBER(15,3)";
    for (int i = 1; i <= 5; ++i) s += ", D" + std::to_string(i) + " DATE";
    return s + ")";
}

// Fills all 20 parameters from the id alone, so a row can be made again at will. SQLite counts
// parameters from 1: texts take 2 to 10, numbers 11 to 15, dates 16 to 20. Row 1 gets "texto 1 da
// linha 1" in T1, 1 * 1.5 + 1 = 2.5 in N1 and 45000 + 1 + 0.25 = 45001.25 in D1. LayerInserts
// repeats these formulas and must be changed together with them.
void BindRow(sqlite3_stmt* st, int id)
{
    sqlite3_bind_int64(st, 1, id);
    for (int c = 1; c <= 9; ++c) {
        const std::string t = "texto " + std::to_string(c) + " da linha " + std::to_string(id);
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because t ends with each
        // pass of the loop, before the statement is stepped.
        sqlite3_bind_text(st, 1 + c, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    for (int c = 1; c <= 5; ++c) sqlite3_bind_double(st, 10 + c, id * 1.5 + c);
    for (int c = 1; c <= 5; ++c) sqlite3_bind_double(st, 15 + c, 45000.0 + id % 365 + c * 0.25);
}

// What a walk has read: the sum of ID, numbers and dates, and the length of the texts. It makes
// the reads count for something and lets main compare the walks.
struct Totals {
    double numbers = 0;
    std::size_t textBytes = 0;
};

Totals RawWalk(sqlite3* db)
{
    Totals t;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT " + ColumnList() + " FROM VORNU.BENCH ORDER BY ID";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "prepare walk");
    while (sqlite3_step(st) == SQLITE_ROW) {
        t.numbers += sqlite3_column_double(st, 0);
        for (int c = 1; c <= 9; ++c) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // Copies the text into a string, as the layer's AsString result is one too. A NULL
            // column gives a null pointer and counts as empty. The byte count is asked for after
            // the text, so it is the length of that same form.
            std::string s = p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, c))) : std::string();
            t.textBytes += s.size();
        }
        for (int c = 10; c < 20; ++c) t.numbers += sqlite3_column_double(st, c);
    }
    sqlite3_finalize(st);
    return t;
}

// The session's statement alone (bridge, values, log), without the dataset: what the layer below costs.
Totals SessionWalk(Session& session)
{
    Totals t;
    auto st = session.Prepare("SELECT " + ColumnList() + " FROM VORNU.BENCH ORDER BY ID");
    while (st->Step()) {
        for (int c = 0; c < 20; ++c) {
            const Value v = st->Column(c);
            // Reads by the type of the value and not by position; a NULL adds nothing to either
            // total.
            if (v.v.IsText()) t.textBytes += v.v.ToString().size();
            else if (!v.v.IsNull()) t.numbers += v.v.ToDouble();
        }
    }
    return t;
}

struct WalkSplit {
    double open = 0, walk = 0, close = 0;
};
// The split of the latest LayerWalk, kept outside its result. Each walk overwrites it, so main
// prints the last round here and not the best one.
WalkSplit g_split;

Totals LayerWalk()
{
    Totals t;
    TQuery q("Q_Bench");
    q.SQL.Add("SELECT " + ColumnList());
    q.SQL.Add("  FROM VORNU.BENCH ORDER BY ID");
    auto t0 = std::chrono::steady_clock::now();
    q.Open();
    g_split.open = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    // The fields exist once the query is open. Their addresses are gathered once, so the loop does
    // not look up 20 fields again for each of 100,000 rows.
    std::vector<TField*> fields;
    for (int i = 0; i < q.FieldCount(); ++i) fields.push_back(&q.Fields(i));
    for (q.First(); !q.Eof(); q.Next()) {
        t.numbers += fields[0]->AsFloat();
        for (int c = 1; c <= 9; ++c) t.textBytes += fields[static_cast<std::size_t>(c)]->AsString().size();
        for (int c = 10; c < 15; ++c) t.numbers += fields[static_cast<std::size_t>(c)]->AsFloat();
        for (int c = 15; c < 20; ++c) t.numbers += fields[static_cast<std::size_t>(c)]->AsDateTime().value;
    }
    // Has to come before Close, while the query still holds its records.
    if (q.RecordCount() != kRows) {
        std::fprintf(stderr, "walk: %d rows\n", q.RecordCount());
        std::exit(1);
    }
    g_split.walk = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    q.Close();
    g_split.close = Seconds(t0);
    return t;
}

// The table is emptied first because the ids 1 to 10000 come again in each round and ID is the
// primary key.
void RawInserts(sqlite3* db)
{
    Raw(db, "DELETE FROM VORNU.BENCH2");
    Raw(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    std::string sql = "INSERT INTO VORNU.BENCH2 (" + ColumnList() + ") VALUES (?";
    for (int i = 1; i < 20; ++i) sql += ", ?";
    sql += ")";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "prepare insert");
    for (int id = 1; id <= kInserts; ++id) {
        BindRow(st, id);
        Check(sqlite3_step(st), db, "insert");
        // Without the reset SQLite would refuse the binds of the next row. Old values need no
        // clearing, since BindRow sets all 20 parameters again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Raw(db, "COMMIT");
}

// Splits the layer's cost into filling the records in memory and writing them to the database,
// both in seconds.
struct LayerInsertTimes {
    double fill = 0;
    double apply = 0;
};

LayerInsertTimes LayerInserts(sqlite3* db, TDatabase& database)
{
    Raw(db, "DELETE FROM VORNU.BENCH2");
    TQuery q("Q_Bench2");
    TUpdateSQL upd("UPD_Bench2");
    // The condition is false for any row, so the query opens with its 20 fields and no records.
    q.SQL.SetText("SELECT " + ColumnList() + " FROM VORNU.BENCH2 WHERE 1 = 0");
    // The parameters carry the names of the query's fields, :T1 for T1, which is how the update
    // object can pair a record's values with them.
    std::string ins = "INSERT INTO VORNU.BENCH2 (" + ColumnList() + ")\nVALUES (:ID";
    for (int i = 1; i <= 9; ++i) ins += ", :T" + std::to_string(i);
    for (int i = 1; i <= 5; ++i) ins += ", :N" + std::to_string(i);
    for (int i = 1; i <= 5; ++i) ins += ", :D" + std::to_string(i);
    upd.InsertSQL.SetText(ins + ")");
    // The update object and the cached mode are set before the query opens, so the records posted
    // below wait in the query until ApplyUpdates.
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
    q.Open();
    std::vector<TField*> f;
    for (int i = 0; i < q.FieldCount(); ++i) f.push_back(&q.Fields(i));

    LayerInsertTimes times;
    auto start = std::chrono::steady_clock::now();
    for (int id = 1; id <= kInserts; ++id) {
        q.Append();
        f[0]->SetAsInteger(id);
        for (int c = 1; c <= 9; ++c)
            f[static_cast<std::size_t>(c)]->SetAsString("texto " + std::to_string(c) + " da linha " + std::to_string(id));
        // Fields count from 0, so N1 is field 10 and D1 is field 15, one less than the parameter
        // numbers in BindRow.
        for (int c = 1; c <= 5; ++c) f[static_cast<std::size_t>(9 + c)]->SetAsFloat(id * 1.5 + c);
        for (int c = 1; c <= 5; ++c) f[static_cast<std::size_t>(14 + c)]->SetAsDateTime(DateTime(45000.0 + id % 365 + c * 0.25));
        q.Post();
    }
    times.fill = Seconds(start);
    start = std::chrono::steady_clock::now();
    // One transaction around the whole batch, as on the raw side. CommitUpdates comes after the
    // database commit, so the pending changes are let go only once the rows are stored.
    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();
    q.CommitUpdates();
    times.apply = Seconds(start);
    return times;
}

int CountRows(sqlite3* db, const char* table)
{
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "count");
    // A count without grouping gives exactly one row, so a single step is enough.
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // "inserts" runs only the insert part (for profiling it alone).
    const bool insertsOnly = argc > 1 && std::string(argv[1]) == "inserts";
    FormatSettings::ResetToDefaults();
    // The database lives in memory, so no disk time enters either side's figures.
    auto host = Session::OpenMemory();
    sqlite3* db = host->Handle();
    // The tables are made through the session, which takes the NUMBER and VARCHAR2 types; the raw
    // functions then use the finished tables.
    host->Execute(CreateTable("VORNU.BENCH"));
    host->Execute(CreateTable("VORNU.BENCH2"));
    {
        Raw(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        std::string sql = "INSERT INTO VORNU.BENCH (" + ColumnList() + ") VALUES (?";
        for (int i = 1; i < 20; ++i) sql += ", ?";
        sql += ")";
        Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "prepare");
        for (int id = 1; id <= kRows; ++id) {
            BindRow(st, id);
            Check(sqlite3_step(st), db, "fill");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Raw(db, "COMMIT");
    }

    TDatabase database("Data_Base");
    // Attaches the open connection instead of making a second one: a private in-memory database is
    // visible only to the connection that made it. host must therefore outlive database, and does,
    // being declared first.
    database.Attach(db);
    // The statement log keeps a bounded tail, as a long-running session would.
    database.GetSession().Log().SetLimit(1000);

    double sessionWalk = 1e9;
    double rawWalk = 1e9, layerWalk = 1e9, rawIns = 1e9, layerFill = 1e9, layerApply = 1e9, layerIns = 1e9;
    Totals a, b;
    for (int r = 0; r < kRepeats; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        if (!insertsOnly) {
        a = RawWalk(db);
        rawWalk = std::min(rawWalk, Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        SessionWalk(database.GetSession());
        sessionWalk = std::min(sessionWalk, Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        b = LayerWalk();
        layerWalk = std::min(layerWalk, Seconds(t0));
        }

        t0 = std::chrono::steady_clock::now();
        RawInserts(db);
        rawIns = std::min(rawIns, Seconds(t0));
        if (CountRows(db, "VORNU.BENCH2") != kInserts) return 1;
        const LayerInsertTimes li = LayerInserts(db, database);
        layerFill = std::min(layerFill, li.fill);
        layerApply = std::min(layerApply, li.apply);
        // The best sum of one round, not the sum of the two best parts. With rounds of 30 + 50 and
        // 40 + 35 ms it prints 75 for the whole, but 30 for fill and 35 for apply.
        layerIns = std::min(layerIns, li.fill + li.apply);
        if (CountRows(db, "VORNU.BENCH2") != kInserts) return 1;
    }
    // Text bytes must agree exactly between the raw walk and the dataset; for the numbers it is
    // only checked that the raw sum is not zero.
    if (!insertsOnly && (a.textBytes != b.textBytes || a.numbers == 0)) {
        std::fprintf(stderr, "walks disagree: %zu vs %zu text bytes\n", a.textBytes, b.textBytes);
        return 1;
    }
    if (!insertsOnly) {
        std::printf("walk %d rows x 20 columns: raw %.1f ms, dataset %.1f ms (%.2fx); last run: open %.1f ms, walk %.1f ms, "
                    "close %.1f ms\n",
                    kRows, rawWalk * 1e3, layerWalk * 1e3, layerWalk / rawWalk, g_split.open * 1e3, g_split.walk * 1e3,
                    g_split.close * 1e3);
        std::printf("  (the session's statement alone, stepping and reading every column: %.1f ms)\n", sessionWalk * 1e3);
    }
    std::printf("%d inserts: raw %.1f ms, dataset %.1f ms = fill %.1f ms + apply %.1f ms (%.2fx; apply alone %.2fx)\n",
                kInserts, rawIns * 1e3, layerIns * 1e3, layerFill * 1e3, layerApply * 1e3, layerIns / rawIns,
                layerApply / rawIns);
    return 0;
}
