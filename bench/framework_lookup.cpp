// The lookup dialog over 100,000 rows, against the same wrapped statements stepped straight on SQLite in
// the same run:
//  1. Open: wrap the statement, read every row, fill the field list, the grid's model ready to paint;
//  2. one search (starting text, upper case) that finds 1,000 rows.
// The raw side prepares the SQLite texts the bridge makes of the same statements and steps them, reading
// every column. Goal: the lookup within 2x of the raw figures.
#include "framework/PesquisaGlobal5.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"
#include "framework/TextoQuery.h"

#include <QApplication>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vornu;
using namespace vornu::framework;

namespace {

// A multiple of 100, so that the groups cut by id % 100 come out equal: the search expects exactly
// kRows / 100 = 1,000 rows.
constexpr int kRows = 100000;
constexpr int kRepeats = 5;
const std::string kSql =
    "SELECT NOME \"Nome\", CODIGO \"Código\", GRUPO \"Grupo\", CADASTRO \"Cadastro\" FROM VORNU.BENCH_PESQUISA";

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Steps the bridge's text of a statement, reading every column; returns the rows.
int RawRead(db::Session& session, sqlite3* db, const std::string& oracleSql)
{
    // Translation and preparation happen inside the caller's timed span, so the raw figures
    // include them as well as the stepping.
    const std::string sql = session.TranslatedText(oracleSql);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n%s\n", sqlite3_errmsg(db), sql.c_str());
        std::exit(1);
    }
    int rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                // Copies the text out by its byte count, so accented names are measured in UTF-8
                // bytes, not characters.
                std::string s(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                              static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
                bytes += s.size();
            } else {
                // Reads the value as a number and adds 1 unless it is zero; a NULL reads as 0 and
                // adds nothing.
                bytes += static_cast<std::size_t>(sqlite3_column_double(st, c) != 0);
            }
        }
    }
    sqlite3_finalize(st);
    // The sum makes the result depend on the values read. A statement that returns no rows gives
    // -1, not 0, and so fails both callers' count checks.
    return bytes > 0 ? rows : -1;
}

std::string Joined(const LinhasSql& linhas)
{
    std::string s;
    for (const std::string& l : linhas) s += l + "\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication is built, which picks its platform plugin then; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FormatSettings::ResetToDefaults();
    auto host = db::Session::OpenMemory();
    sqlite3* db = host->Handle();
    host->Execute("CREATE TABLE VORNU.BENCH_PESQUISA (CODIGO NUMBER(10), NOME VARCHAR2(60), GRUPO VARCHAR2(10), "
                  "CADASTRO DATE)");
    {
        // One transaction around all the inserts; otherwise each step would commit by itself.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO VORNU.BENCH_PESQUISA VALUES (?, ?, ?, ?)", -1, &st, nullptr);
        char grupo[16];
        for (int id = 1; id <= kRows; ++id) {
            const std::string nome = "Produto número " + std::to_string(id);
            // Ids 7, 107, ... 99907 get "g007", and id 100 gets "g000". The lower case matters:
            // the search for "G007" matches only through the upper-case option.
            std::snprintf(grupo, sizeof grupo, "g%03d", id % 100);
            sqlite3_bind_int(st, 1, id);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as nome ends with each pass and
            // grupo is overwritten.
            sqlite3_bind_text(st, 2, nome.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, grupo, -1, SQLITE_TRANSIENT);
            // A day number from 45000 to 45364, never zero.
            sqlite3_bind_double(st, 4, 45000.0 + id % 365);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    db::TDatabase database("Data_Base");
    // Attached to the connection just filled, so the raw reads and the dialog work on the same
    // in-memory table.
    database.Attach(db);
    database.GetSession().Log().SetLimit(1000);

    const LinhasSql aberto = EmbrulhaPesquisa(kSql, "");
    // A copy, because AplicaBusca changes the lines it is given and aberto is still needed for the
    // open figure. Column, text, case and position must match what the scripted user enters below,
    // or the two searches differ.
    LinhasSql busca = aberto;
    AplicaBusca(busca, LinhaBusca("Grupo", "G007", CasoPesquisa::Maiuscula, "Iniciado"));

    auto* dialog = ui::NewForm<TF_PesquisaGlobal5>(nullptr);
    ui::TScriptedUser user;
    // Each figure keeps its smallest time over the repeats, hence the large starting values.
    double rawOpen = 1e9, rawSearch = 1e9, lookupOpen = 1e9, lookupSearch = 1e9;
    int rawFound = 0, lookupFound = 0;
    for (int r = 0; r < kRepeats; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        if (RawRead(database.GetSession(), db, Joined(aberto)) != kRows) return 1;
        rawOpen = std::min(rawOpen, Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        rawFound = RawRead(database.GetSession(), db, Joined(busca));
        rawSearch = std::min(rawSearch, Seconds(t0));

        // Captured by reference and set only just before Open, so the handler, which runs during
        // Open, measures from that moment.
        std::chrono::steady_clock::time_point start;
        user.OnModal("F_PesquisaGlobal5", [&](ui::TForm& f) {
            auto& d = static_cast<TF_PesquisaGlobal5&>(f);
            // The grid's model answers for its rows: ready to paint.
            if (d.DBGrid1->model()->rowCount() != kRows) std::exit(1);
            d.DBGrid1->model()->data(d.DBGrid1->model()->index(0, 0));
            lookupOpen = std::min(lookupOpen, Seconds(start));
            d.ComboBox1->SetText("Grupo");
            d.ComboBox2->SetText("Iniciado");
            d.RadioMaiuscula->SetChecked(true);
            d.Word_Search->SetText("G007");
            // Taken after the fields are filled, so only the click, the row count and the first
            // cell are timed.
            const auto s0 = std::chrono::steady_clock::now();
            d.B_Localiza->Click();
            lookupFound = d.DBGrid1->model()->rowCount();
            d.DBGrid1->model()->data(d.DBGrid1->model()->index(0, 0));
            lookupSearch = std::min(lookupSearch, Seconds(s0));
            d.B_Cancela->Click();
        });
        start = std::chrono::steady_clock::now();
        dialog->Open(kSql, 2, 1, 1, pgWordSearch);
    }
    // The counts are those of the last repeat. A mismatch ends the run before any figures are
    // printed.
    if (!user.Faults().empty() || rawFound != lookupFound || lookupFound != kRows / 100) {
        std::fprintf(stderr, "lookup found %d rows, raw %d\n", lookupFound, rawFound);
        return 1;
    }
    // The ratios are only reported: a lookup slower than the goal still exits with 0.
    std::printf("lookup over %d rows: open raw %.1f ms, lookup %.1f ms (%.2fx); search finding %d rows: raw %.1f ms, "
                "lookup %.1f ms (%.2fx)\n",
                kRows, rawOpen * 1e3, lookupOpen * 1e3, lookupOpen / rawOpen, lookupFound, rawSearch * 1e3,
                lookupSearch * 1e3, lookupSearch / rawSearch);
    // Freed while the QApplication still exists, as Qt widgets require.
    dialog->Free();
    return 0;
}
