// The closing of a reception of 10,000 boxes against the same rows written by hand, in the same run:
//  1. the closing (label log off): the reception's consistency rows read, one received item per box through
//     the session (the server's entry batch and stamp made by its triggers), the reception's columns saved,
//     one transaction;
//  2. the raw baseline, on a second connection to the same data folder: the document's rows read, then per
//     box the received item, its entry batch and the stamp, three prepared statements, one transaction;
//  3. the closing with the label log on (10,000 log rows in a transaction of their own).
// Each round undoes what it wrote before the next. Goal: the closing within 3x the baseline.
// Then the same on the shared server (a database of its own on the server of VORNU_TEST_PG, made and
// dropped here; run under scripts/test-server.sh): the closing through the session against libpq on a
// second connection writing the items, batches, stamps and log rows itself, prepared and pipelined with
// one sync, in one transaction (the reception's triggers held off for that connection, as the baseline
// writes their rows). Goal there: the closing within 1.5x its baseline.
#include "dbutil/DbHelpers.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "receiving/EncerramentoRecepcao.h"
#include "server/Database.h"
#include "server/Fixture.h"
#include "server/Sequences.h"

#include "RawServer.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace vornu;
using namespace vornu::bench;

namespace {

// Read by the fills, the baselines and the checks alike, so main sets it once, before the first
// row is written. Changing it between rounds would make the counts fail.
int kBoxes = 10000;   // a smaller count (first argument) is for profiling runs
// Box i goes to product 1 + i % kProducts: box 19 to product 20, box 20 to product 1. With 10,000
// boxes each product gets 500.
constexpr int kProducts = 20;
int kRounds = 5;      // second argument
// A day number counted from 1899-12-30, so 46000 is 2025-12-09. Both baselines write this day as a
// literal, 46000 on the folder and the timestamp on the server; change all three together.
constexpr double kDia = 46000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// SQLITE_ROW and SQLITE_DONE pass too, so one check serves exec, prepare and step. Other codes end
// the run at once, since a time measured after a failed statement would mean nothing.
void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void Raw(sqlite3* db, const std::string& sql) { Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str()); }

// The caller owns the statement and finalizes it; sqlite3_close refuses a connection that still
// has one open.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db, sql);
    return s;
}

// The reception, its products and destinations: the rows every engine gets alike.
void FillReception(server::Fixture& fx) {
    // The ids chain together: reception 1 names import 1, import 1 has file 1, and the link rows
    // written later hang each box on file 1. Recepcao() repeats the reception's values by hand, so
    // a change here has to be made there as well.
    fx.Empresa({.codigo = 1})
        .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
        .Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
        .Entidade({.idEntidade = 7, .codigoEntidade = 700, .nome = "FORNECEDOR"})
        .Fornecedor({.codigoFornecedor = 700, .formaRecepcaoProdMat = 4})
        .Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 1}, {"DESCRICAO", "ESTOQUE"}, {"TIPO_ESTOQUE", "E"}})
        .Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                            {"DATA_RECEPCAO", Variant(DateTime(kDia))}, {"TIPO_RECEPCAO", "C"},
                                            {"FORMA_ENTRADA", "L"}, {"NUMERO_NOTA_ENTRADA", 9001}, {"SERIE", "1"},
                                            {"CODIGO_ALMOXARIFADO", 1}, {"ID_IMPORTACAO_PRODUTO", 1}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 700},
                                              {"STATUS", "I"}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1}, {"ID_IMPORTACAO_PRODUTO", 1}});
    for (int p = 1; p <= kProducts; ++p) {
        fx.Produto({.sequencialProduto = p, .codigoProduto = std::to_string(p), .descricao = "PRODUTO " + std::to_string(p)});
        // Every product a box can carry gets its programmed item on the one reception, with
        // destination 1, the same destination the baselines write as a literal.
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", p}, {"ID_RECEPCAO_PRODUTO", 1},
                                                       {"SEQUENCIAL_PRODUTO", p}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1},
                                                       {"FORMA_ENTRADA", "L"}});
    }
}

// Only the small rows go through the fixture; the boxes go straight to the session's own SQLite
// handle. FillServer writes the same values with the same formulas, so the two have to stay in
// step.
void Fill(server::Fixture& fx) {
    FillReception(fx);
    sqlite3* db = fx.Session().Handle();
    // One transaction for all boxes; otherwise each insert would be a commit of its own and the
    // fill would take far longer.
    Raw(db, "BEGIN");
    sqlite3_stmt* cons = Prepare(db, "INSERT INTO VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                                     "CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, NUMERO_DOCUMENTO, SERIE, NUMERO_CAIXA, "
                                     "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, "
                                     "DATA_PRODUCAO, DATA_ABATE, DATA_VALIDADE, CODIGO_SIF, ID_TABELA_PCP) "
                                     "VALUES (?1, 1, 1, 9001, '1', ?2, ?3, 1, ?4, 1.5, 0.5, 1.0, 45990, 45989, 46300, '2468', 77)");
    // ?1 is bound once and used twice: link i has id i and points to consistency row i.
    sqlite3_stmt* link = Prepare(db, "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                                     "ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_CONSISTENCIA_ITEM_RECEPCAO) VALUES (?1, 1, ?1)");
    for (int i = 1; i <= kBoxes; ++i) {
        // Box 1 becomes "90011000001" and box 10000 "90011010000". Adding 1000000 keeps the width
        // equal, so ordering by this text gives the same order as ordering by i.
        const std::string caixa = "9001" + std::to_string(1000000 + i);
        sqlite3_bind_int(cons, 1, i);
        sqlite3_bind_text(cons, 2, caixa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(cons, 3, 1 + i % kProducts);
        // Weights run from 20.0 to 21.5 in quarter steps, which a double holds exactly.
        sqlite3_bind_double(cons, 4, 20.0 + (i % 7) * 0.25);
        Check(sqlite3_step(cons), db, "consistencia");
        // A statement that was stepped must be reset before its parameters are bound again;
        // without it the next round's binds return SQLITE_MISUSE.
        sqlite3_reset(cons);
        sqlite3_bind_int(link, 1, i);
        Check(sqlite3_step(link), db, "link");
        sqlite3_reset(link);
    }
    sqlite3_finalize(cons);
    sqlite3_finalize(link);
    Raw(db, "COMMIT");
}

// Describes in memory the reception that FillReception stored, with only the label log left to the
// caller. Document 9001 and series "1" are also what the box rows carry.
receiving::TRecepcaoEncerramento Recepcao(bool log) {
    receiving::TRecepcaoEncerramento r;
    r.IdRecepcaoProduto = 1;
    r.CodigoEmpresa = 1;
    r.TipoRecepcao = "C";
    r.FormaEntrada = "L";
    r.DataRecepcao = DateTime(kDia);
    r.CodigoAlmoxarifado = 1;
    r.NumeroNotaEntrada = 9001;
    r.Serie = "1";
    r.AtivaControleLogEtiqueta = log;
    return r;
}

// The reception's columns saved by one statement, as the closing's save writes them.
void Grava(const receiving::TCamposSituacaoRecepcao& c) {
    // Finds its database by name, so the same function serves the folder and the server: it writes
    // to whichever one is attached as "Data_Base" at that moment. It is handed both to the closing
    // and to its undo, which differ only in the values they pass.
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = :L, DATA_LIBERACAO_RECEPCAO = :DL, "
              "USUARIO_LIBERACAO_RECEPCAO = :UL, DATA_ENCERRAMENTO = :DE, USUARIO_ENCERRAMENTO = :UE "
              "WHERE ID_RECEPCAO_PRODUTO = 1");
    q.ParamByName("L").SetValue(c.LiberadaRecepcao);
    q.ParamByName("DL").SetValue(c.DataLiberacaoRecepcao);
    q.ParamByName("UL").SetValue(c.UsuarioLiberacaoRecepcao);
    q.ParamByName("DE").SetValue(c.DataEncerramento);
    q.ParamByName("UE").SetValue(c.UsuarioEncerramento);
    q.ExecSQL();
}

// Returns the seconds of the closing alone: building the object, its check of the imported file
// and Encerra with the save. The counts below run after the clock has stopped. It expects the
// previous round undone, because those counts cover whole tables.
double Fechamento(bool log) {
    const auto t0 = std::chrono::steady_clock::now();
    receiving::TEncerramentoRecepcao e(Recepcao(log));
    e.VerificaArquivoImportado();
    const receiving::TResultadoEncerramento r = e.Encerra(Grava);
    const double s = Seconds(t0);
    // A closing that skipped boxes would look fast, so a wrong count ends the run instead of
    // giving a figure. With the log on, 10,000 boxes must also report 10,000 log rows; with it
    // off, none.
    if (r.Recebidas != kBoxes || r.LogsGravados != (log ? kBoxes : 0)) {
        std::fprintf(stderr, "closing received %d boxes, %d log rows\n", r.Recebidas, r.LogsGravados);
        std::exit(1);
    }
    // Every box's batch made and its consistency row stamped by the server's behaviour.
    db::Session& sessao = db::TDatabase::Find("Data_Base")->GetSession();
    // Counted without a filter, so batches left over from an earlier round fail here just as
    // missing ones do.
    const long long lotes = sessao.QueryValue("SELECT COUNT(*) FROM VORNU_PCP.LOTE_ENTRADA").v.ToInt64();
    const long long carimbos = sessao.QueryValue("SELECT COUNT(*) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                            "WHERE ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL").v.ToInt64();
    if (lotes != kBoxes || carimbos != kBoxes) {
        std::fprintf(stderr, "closing left %lld batches and %lld stamped boxes\n", lotes, carimbos);
        std::exit(1);
    }
    return s;
}

// Undoes a closing outside the timed span, through the closing class itself. One version serves
// both kinds of round: the log rows are deleted by a statement of their own, which does nothing
// after a round without the log.
void Desfaz(db::Session& session) {
    receiving::TEncerramentoRecepcao e(Recepcao(false));
    e.VerificaArquivoImportado();
    // For the undo, Recebidas is the number of boxes taken back, so it has to equal what the
    // closing received.
    if (e.DesfazEncerramento(Grava).Recebidas != kBoxes) {
        std::fprintf(stderr, "undo did not remove every box\n");
        std::exit(1);
    }
    session.Execute("DELETE FROM VORNU.LOG_LEITURA_ETIQUETA");
}

// Each schema is a file of its own, attached under the schema's name, so that names such as
// VORNU_PCP.LOTE_ENTRADA resolve here as they do in the session. Nine are attached, one below
// SQLite's default limit of ten. The caller closes the connection.
sqlite3* RawConnection(const std::filesystem::path& folder) {
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder / "main.db").string().c_str(), &db), db, "open");
    for (const char* s : {"VORNU", "VORNU_VEN", "VORNU_MAT", "VORNU_FIN", "VORNU_FIS", "VORNU_PCP", "VORNU_PEC", "VORNU_RH", "VORNU_FRO"})
        Raw(db, "ATTACH '" + (folder / (std::string(s) + ".db")).string() + "' AS " + s);
    return db;
}

// Meant for aggregates, which give exactly one row even on an empty table. The value is read
// before the statement is finalized, since finalizing frees the row.
long long Scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = Prepare(db, sql);
    Check(sqlite3_step(s), db, sql);
    const long long v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
}

// The same rows by hand: the document's boxes read, then per box the item, its batch and the stamp.
double Baseline(sqlite3* db) {
    // The clock covers reading the highest ids, preparing the statements and the commit, and stops
    // before the undo at the end. The function leaves the tables as it found them, so the next
    // closing starts from the same state.
    const auto t0 = std::chrono::steady_clock::now();
    Raw(db, "BEGIN");
    // An empty table gives 0 and the first item gets 1. From here the ids are counted in memory,
    // which holds as long as no other connection inserts during the transaction.
    long long item = Scalar(db, "SELECT IFNULL(MAX(ID_ITEM_RECEPCAO_PRODUTO), 0) FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO");
    long long lote = Scalar(db, "SELECT IFNULL(MAX(ID_LOTE_ENTRADA), 0) FROM VORNU_PCP.LOTE_ENTRADA");
    // The column order is a contract with the loop: column 0 goes to the stamp, columns 1 to 11 to
    // the item's parameters 2 to 12, column 12 to the batch. The stamp updates this same table
    // while it is being read, but touches a column that neither the filter nor the order uses, so
    // no row moves in the scan.
    sqlite3_stmt* sel = Prepare(db, "SELECT ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, "
                                    "DATA_PRODUCAO, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, DATA_ABATE, DATA_VALIDADE, "
                                    "CODIGO_SIF, ID_TABELA_PCP FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                    "WHERE NUMERO_DOCUMENTO = 9001 AND SERIE = '1' ORDER BY SEQUENCIAL_PRODUTO, NUMERO_CAIXA");
    sqlite3_stmt* ins = Prepare(db, "INSERT INTO VORNU_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                                    "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO, FORMA_ENTRADA, "
                                    "USUARIO, DATA_PRODUCAO, ID_DESTINO_RECEPCAO_PRODUTO, TARA_TOTAL, TARA_EMBALAGEM, "
                                    "TARA_CAIXA, DATA_ABATE, DATA_VALIDADE, SIF, NUMERO_NOTA_ENTRADA, NOME_TERMINAL, "
                                    "DATA_RECEPCIONADA) VALUES (?1, 1, ?2, ?3, 1, ?4, ?5, 'L', 'VORNU', ?6, 1, ?7, ?8, ?9, "
                                    "?10, ?11, ?12, 9001, 'BENCH', 46000)");
    sqlite3_stmt* lot = Prepare(db, "INSERT INTO VORNU_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_RECEPCAO_PRODUTO, "
                                    "ID_TABELA_PCP, LIBERADO, DATA_ENTRADA) VALUES (?1, ?2, ?3, 0, 46000)");
    sqlite3_stmt* stamp = Prepare(db, "UPDATE VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = ?1 "
                                      "WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = ?2");
    int rows = 0;
    // A read error ends the loop just as the last row does; the row count checked after the commit
    // is what catches a reading cut short.
    while (sqlite3_step(sel) == SQLITE_ROW) {
        ++item;
        sqlite3_bind_int64(ins, 1, item);
        // Binding the column's value directly keeps its type and its NULL, with no conversion
        // through text. Column 1, the product, lands in ?2, and column 11, the SIF, in ?12.
        for (int c = 1; c <= 11; ++c) sqlite3_bind_value(ins, c + 1, sqlite3_column_value(sel, c));
        Check(sqlite3_step(ins), db, "item");
        sqlite3_reset(ins);
        sqlite3_bind_int64(lot, 1, ++lote);
        // The batch and the stamp both carry the id just given to the item, so the three
        // statements of a box must use the same value of item.
        sqlite3_bind_int64(lot, 2, item);
        sqlite3_bind_value(lot, 3, sqlite3_column_value(sel, 12));
        Check(sqlite3_step(lot), db, "lote");
        sqlite3_reset(lot);
        sqlite3_bind_int64(stamp, 1, item);
        sqlite3_bind_value(stamp, 2, sqlite3_column_value(sel, 0));
        Check(sqlite3_step(stamp), db, "stamp");
        sqlite3_reset(stamp);
        ++rows;
    }
    for (sqlite3_stmt* s : {sel, ins, lot, stamp}) sqlite3_finalize(s);
    Raw(db, "COMMIT");
    const double s = Seconds(t0);
    if (rows != kBoxes) {
        std::fprintf(stderr, "baseline wrote %d boxes\n", rows);
        std::exit(1);
    }
    // The undo has its own transaction after the timing. Stamps and batches, which name items, are
    // cleared before the items themselves.
    Raw(db, "BEGIN");
    Raw(db, "UPDATE VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = NULL");
    Raw(db, "DELETE FROM VORNU_PCP.LOTE_ENTRADA");
    Raw(db, "DELETE FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO");
    Raw(db, "COMMIT");
    return s;
}

// Needs at least one value, as Median does; main keeps the rounds at one or more.
double Best(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: of 1, 2, 3, 4 it gives 3.
    return v[v.size() / 2];
}


// --- The shared server ---

// Day numbers of the folder's rows as the server's timestamps.
std::string PgDay(double day) {
    // Fractions of a day are cut off. PgDay(46300) becomes the base date plus 46300 days, with no
    // time part.
    return "(TIMESTAMP '1899-12-30' + " + std::to_string(static_cast<long long>(day)) + " * INTERVAL '1 day')";
}

void FillServer(server::Fixture& fx, PGconn* raw) {
    FillReception(fx);
    // The server generates the boxes itself, in one statement, from the formulas Fill uses: g = 20
    // gives box "90011000020", product 1 and weight 21.5, as on the folder.
    PgDo(raw, "INSERT INTO vornu_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, codigo_empresa_origem, "
              "codigo_empresa_destino, numero_documento, serie, numero_caixa, sequencial_produto, quantidade, peso, "
              "tara_total, tara_embalagem, tara_caixa, data_producao, data_abate, data_validade, codigo_sif, id_tabela_pcp) "
              "SELECT g, 1, 1, 9001, '1', '9001' || (1000000 + g), 1 + g % " + std::to_string(kProducts) +
                  ", 1, 20.0 + (g % 7) * 0.25, 1.5, 0.5, 1.0, " + PgDay(45990) + ", " + PgDay(45989) + ", " + PgDay(46300) +
                  ", '2468', 77 FROM generate_series(1, " + std::to_string(kBoxes) + ") g");
    PgDo(raw, "INSERT INTO vornu_ven.importacao_produto_item (id_importacao_produto_item, id_importacao_produto_arquivo, "
              "id_consistencia_item_recepcao) SELECT g, 1, g FROM generate_series(1, " + std::to_string(kBoxes) + ") g");
    // After a bulk insert the planner would otherwise work from guesses about tables it last knew
    // as empty, and the first round would be measured with other plans than the rest.
    PgDo(raw, "ANALYZE");
}

// The same rows by hand on the server: the document's boxes read in one statement, then per box the item,
// its batch and the stamp (and with `log` its log row), prepared statements sent in one pipeline with one
// sync, in one transaction. The reception's triggers are held off for this transaction
// (session_replication_role), since the baseline writes their rows itself.
double ServerBaseline(PGconn* c, bool log) {
    // Prepared statement names live as long as the connection, and every call here uses the same
    // one. The serial makes them new each time (sel1, then sel2), because preparing a name already
    // in use is an error.
    static int serial = 0;
    const std::string n = std::to_string(++serial);
    const std::string sel = "sel" + n, ins = "ins" + n, lot = "lot" + n, stamp = "stamp" + n, logRow = "log" + n;
    const auto t0 = std::chrono::steady_clock::now();
    PgDo(c, "BEGIN");
    // LOCAL ends with the transaction, so the setting has to be made again for the undo below.
    // Foreign keys are enforced by triggers too, so they are not checked while this holds.
    PgDo(c, "SET LOCAL session_replication_role = replica");
    long long item = PgScalar(c, "SELECT COALESCE(MAX(id_item_recepcao_produto), 0) FROM vornu_ven.item_recepcao_produto");
    long long lote = PgScalar(c, "SELECT COALESCE(MAX(id_lote_entrada), 0) FROM vornu_pcp.lote_entrada");
    PgPrepare(c, sel.c_str(), "SELECT id_consistencia_item_recepcao, sequencial_produto, numero_caixa, quantidade, peso, "
                              "data_producao, tara_total, tara_embalagem, tara_caixa, data_abate, data_validade, "
                              "codigo_sif, id_tabela_pcp FROM vornu_ven.consistencia_item_recepcao "
                              "WHERE numero_documento = 9001 AND serie = '1' ORDER BY sequencial_produto, numero_caixa");
    PgPrepare(c, ins.c_str(), "INSERT INTO vornu_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, "
                              "sequencial_produto, numero_caixa, codigo_almoxarifado, quantidade, peso, forma_entrada, "
                              "usuario, data_producao, id_destino_recepcao_produto, tara_total, tara_embalagem, "
                              "tara_caixa, data_abate, data_validade, sif, numero_nota_entrada, nome_terminal, "
                              "data_recepcionada) VALUES ($1, 1, $2, $3, 1, $4, $5, 'L', 'VORNU', $6, 1, $7, $8, $9, "
                              "$10, $11, $12, 9001, 'BENCH', TIMESTAMP '2025-12-09')");
    PgPrepare(c, lot.c_str(), "INSERT INTO vornu_pcp.lote_entrada (id_lote_entrada, id_item_recepcao_produto, "
                              "id_tabela_pcp, liberado, data_entrada) VALUES ($1, $2, $3, 0, TIMESTAMP '2025-12-09')");
    PgPrepare(c, stamp.c_str(), "UPDATE vornu_ven.consistencia_item_recepcao SET id_item_recepcao_produto = $1 "
                                "WHERE id_consistencia_item_recepcao = $2");
    PgPrepare(c, logRow.c_str(), "INSERT INTO vornu.log_leitura_etiqueta (id_log_leitura_etiqueta, usuario, data, terminal, "
                                 "codbar, chave, processo) VALUES (nextval('vornu.sq_log_leitura_etiqueta'), 'VORNU', "
                                 "LOCALTIMESTAMP(0), 'BENCH', $1, '1', 'RECEPCAO')");
    // The last 0 asks for text results. The values can then go back as text parameters just as
    // they came, without conversion.
    PGresult* boxes = PQexecPrepared(c, sel.c_str(), 0, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(boxes) != PGRES_TUPLES_OK) PgDie(c, "baseline read");
    const int rows = PQntuples(boxes);
    // This has to come after the preparing and the reading: libpq refuses its blocking calls such
    // as PQexecPrepared in pipeline mode.
    if (PQenterPipelineMode(c) != 1) PgDie(c, "pipeline");
    int sent = 0;
    // libpq takes a null pointer as SQL NULL. PQgetvalue alone returns an empty string for a NULL
    // field, which the server would receive as text.
    const auto value = [&](int row, int col) -> const char* {
        return PQgetisnull(boxes, row, col) ? nullptr : PQgetvalue(boxes, row, col);
    };
    for (int r = 0; r < rows; ++r) {
        const std::string itemId = std::to_string(++item), loteId = std::to_string(++lote);
        // v[0] is the new item id, and select columns 1 to 11 fill v[1] to v[11], that is $2 to
        // $12. The arrays only borrow their text from the strings above and from boxes.
        const char* v[12] = {itemId.c_str()};
        for (int col = 1; col <= 11; ++col) v[col] = value(r, col);
        const char* l[3] = {loteId.c_str(), itemId.c_str(), value(r, 12)};
        const char* s[2] = {itemId.c_str(), value(r, 0)};
        const char* g[1] = {value(r, 2)};
        // The server runs the statements in the order sent, so each item exists before its batch
        // and stamp name it. No result is read in the loop, which saves a round trip per
        // statement.
        if (!PQsendQueryPrepared(c, ins.c_str(), 12, v, nullptr, nullptr, 0) ||
            !PQsendQueryPrepared(c, lot.c_str(), 3, l, nullptr, nullptr, 0) ||
            !PQsendQueryPrepared(c, stamp.c_str(), 2, s, nullptr, nullptr, 0) ||
            (log && !PQsendQueryPrepared(c, logRow.c_str(), 1, g, nullptr, nullptr, 0)))
            PgDie(c, "baseline send");
        sent += log ? 4 : 3;
    }
    // Only now, since the parameters of every box pointed into this result.
    PQclear(boxes);
    // The number returned must equal the statements sent: for 10,000 boxes 30,000, or 40,000 with
    // the log rows. This is where a statement that failed inside the pipeline comes to light.
    const long long done = PgFinishPipeline(c, "baseline write");
    PgDo(c, "COMMIT");
    const double seconds = Seconds(t0);
    if (rows != kBoxes || done != sent) {
        std::fprintf(stderr, "baseline wrote %d boxes, %lld of %d statements\n", rows, done, sent);
        std::exit(1);
    }
    PgDo(c, "BEGIN");
    PgDo(c, "SET LOCAL session_replication_role = replica");
    PgDo(c, "UPDATE vornu_ven.consistencia_item_recepcao SET id_item_recepcao_produto = NULL");
    PgDo(c, "DELETE FROM vornu_pcp.lote_entrada");
    PgDo(c, "DELETE FROM vornu_ven.item_recepcao_produto");
    // Runs with or without the log; when no log rows were written there is nothing to delete.
    PgDo(c, "DELETE FROM vornu.log_leitura_etiqueta");
    PgDo(c, "COMMIT");
    return seconds;
}

// Seconds, one value per round, in the order the rounds ran.
struct Figures {
    std::vector<double> closing, withLog, baseline, baselineLog;
};

Figures RunServer(const std::string& maintenance) {
    // Declared outside the block below, so the session and the raw connection are gone before the
    // database is dropped. The server refuses to drop a database that still has connections.
    const bench::ScratchServerDatabase scratch(maintenance, "vornu_bench_closing_");
    const std::string& conninfo = scratch.Conninfo();
    Figures f;
    {
        auto session = server::OpenServerDatabase(conninfo);
        // A fixed noon on the reception's day, so the dates written do not depend on when the
        // benchmark runs.
        session->SetServerClock([] { return DateTime(kDia + 0.5); });
        db::TDatabase database("Data_Base");
        database.Attach(session->ServerConnection());
        PGconn* raw = bench::PgConnect(conninfo);
        server::Fixture fx(*session);
        FillServer(fx, raw);
        dbutil::SetComputerNameSource([] { return std::string("BENCH"); });
        // The server's statistics as its autovacuum may well take them: just after a closing, every box
        // stamped. The next closing is planned with them.
        const auto statistics = [&] { PgDo(raw, "ANALYZE vornu_ven.consistencia_item_recepcao"); };
        // Closings and baselines alternate within a round, so a slow spell of the machine falls on
        // both sides of the ratio. Each closing is undone before the raw connection writes, and
        // each baseline cleans up after itself.
        for (int round = 0; round < kRounds; ++round) {
            f.closing.push_back(Fechamento(false));
            statistics();
            Desfaz(*session);
            f.baseline.push_back(ServerBaseline(raw, false));
            f.withLog.push_back(Fechamento(true));
            statistics();
            Desfaz(*session);
            f.baselineLog.push_back(ServerBaseline(raw, true));
        }
        PQfinish(raw);
        database.Detach();
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so such an argument runs with one box. The same
    // floor on the rounds keeps Best and Median from getting an empty list.
    if (argc > 1) kBoxes = std::max(1, std::atoi(argv[1]));
    if (argc > 2) kRounds = std::max(1, std::atoi(argv[2]));
    FormatSettings::ResetToDefaults();
    // The process id keeps simultaneous runs apart; the removal that follows clears what an
    // earlier process with the same id may have left.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vornu-bench-closing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::vector<double> closing, baseline, withLog;
    {
        auto session = server::OpenDataFolder(folder);
        session->SetServerClock([] { return DateTime(kDia + 0.5); });
        db::TDatabase database("Data_Base");
        database.Attach(session->Handle());
        server::Fixture fx(*session);
        Fill(fx);
        dbutil::SetComputerNameSource([] { return std::string("BENCH"); });
        // Opened once Fill has committed, and closed before the folder is removed. From here two
        // connections take turns on the same files, each ending its transaction before the other
        // starts.
        sqlite3* raw = RawConnection(folder);
        for (int round = 0; round < kRounds; ++round) {
            closing.push_back(Fechamento(false));
            Desfaz(*session);
            baseline.push_back(Baseline(raw));
            withLog.push_back(Fechamento(true));
            Desfaz(*session);
        }
        sqlite3_close(raw);
        database.Detach();
    }
    std::filesystem::remove_all(folder);
    const char* pg = std::getenv("VORNU_TEST_PG");
    if (!pg || !*pg) {
        std::fprintf(stderr, "VORNU_TEST_PG is not set: run under scripts/test-server.sh\n");
        return 1;
    }
    const Figures onServer = RunServer(pg);
    // Seconds are turned into milliseconds: a best of 0.25 and a median of 0.3 print as 250.0
    // (300.0), padded to a fixed width so the columns line up.
    const auto cell = [](const std::vector<double>& v) {
        char b[64];
        std::snprintf(b, sizeof b, "%8.1f (%8.1f)", Best(v) * 1e3, Median(v) * 1e3);
        return std::string(b);
    };
    // Best is divided by best and median by median, not round by round. Bests of 0.3 and 0.15 s
    // print as 2.00x.
    const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        char r[64];
        std::snprintf(r, sizeof r, "%.2fx (%.2fx)", Best(a) / Best(b), Median(a) / Median(b));
        return std::string(r);
    };
    std::printf("receiving closing, %d boxes of %d products, ms, best (median) of %d rounds\n", kBoxes, kProducts, kRounds);
    std::printf("  %-44s %-21s %-21s\n", "", "data folder", "server");
    std::printf("  %-44s %s %s\n", "raw baseline: read, item + batch + stamp", cell(baseline).c_str(), cell(onServer.baseline).c_str());
    std::printf("  %-44s %s %s\n", "closing, label log off", cell(closing).c_str(), cell(onServer.closing).c_str());
    std::printf("  %-44s %-21s %s\n", "raw baseline with the log rows", "", cell(onServer.baselineLog).c_str());
    std::printf("  %-44s %s %s\n", "closing, label log on", cell(withLog).c_str(), cell(onServer.withLog).c_str());
    std::printf("  ratio, log off (goal: folder <= 3x, server <= 1.5x)   %-21s %s\n", ratio(closing, baseline).c_str(),
                ratio(onServer.closing, onServer.baseline).c_str());
    // The folder has no baseline with log rows, so its closing with the log on is set against the
    // plain baseline, which writes one row less per box. Only the server's figure compares like
    // with like.
    std::printf("  ratio, log on (server against its log baseline)       %-21s %s\n", ratio(withLog, baseline).c_str(),
                ratio(onServer.withLog, onServer.baselineLog).c_str());
    // The goals are printed for the reader and not enforced: the exit code is 0 whatever the
    // ratios.
    return 0;
}
