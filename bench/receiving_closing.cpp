// The closing of a reception of 10,000 boxes against the same rows written by hand, in the same run:
//  1. the closing (label log off): the reception's consistency rows read, one received item per box through
//     the session (the server's entry batch and stamp made by its triggers), the reception's columns saved,
//     one transaction;
//  2. the raw baseline, on a second connection to the same data folder: the document's rows read, then per
//     box the received item, its entry batch and the stamp, three prepared statements, one transaction;
//  3. the closing with the label log on (10,000 log rows in a transaction of their own).
// Each round undoes what it wrote before the next. Goal: the closing within 3x the baseline.
#include "dbutil/DbHelpers.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "receiving/EncerramentoRecepcao.h"
#include "server/Database.h"
#include "server/Fixture.h"
#include "server/Sequences.h"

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

namespace {

int kBoxes = 10000;   // a smaller count (first argument) is for profiling runs
constexpr int kProducts = 20;
int kRounds = 5;      // second argument
constexpr double kDia = 46000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void Raw(sqlite3* db, const std::string& sql) { Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str()); }

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db, sql);
    return s;
}

void Fill(server::Fixture& fx) {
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
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", p}, {"ID_RECEPCAO_PRODUTO", 1},
                                                       {"SEQUENCIAL_PRODUTO", p}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1},
                                                       {"FORMA_ENTRADA", "L"}});
    }
    sqlite3* db = fx.Session().Handle();
    Raw(db, "BEGIN");
    sqlite3_stmt* cons = Prepare(db, "INSERT INTO VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                                     "CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, NUMERO_DOCUMENTO, SERIE, NUMERO_CAIXA, "
                                     "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, "
                                     "DATA_PRODUCAO, DATA_ABATE, DATA_VALIDADE, CODIGO_SIF, ID_TABELA_PCP) "
                                     "VALUES (?1, 1, 1, 9001, '1', ?2, ?3, 1, ?4, 1.5, 0.5, 1.0, 45990, 45989, 46300, '2468', 77)");
    sqlite3_stmt* link = Prepare(db, "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                                     "ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_CONSISTENCIA_ITEM_RECEPCAO) VALUES (?1, 1, ?1)");
    for (int i = 1; i <= kBoxes; ++i) {
        const std::string caixa = "9001" + std::to_string(1000000 + i);
        sqlite3_bind_int(cons, 1, i);
        sqlite3_bind_text(cons, 2, caixa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(cons, 3, 1 + i % kProducts);
        sqlite3_bind_double(cons, 4, 20.0 + (i % 7) * 0.25);
        Check(sqlite3_step(cons), db, "consistencia");
        sqlite3_reset(cons);
        sqlite3_bind_int(link, 1, i);
        Check(sqlite3_step(link), db, "link");
        sqlite3_reset(link);
    }
    sqlite3_finalize(cons);
    sqlite3_finalize(link);
    Raw(db, "COMMIT");
}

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

double Fechamento(bool log) {
    const auto t0 = std::chrono::steady_clock::now();
    receiving::TEncerramentoRecepcao e(Recepcao(log));
    e.VerificaArquivoImportado();
    const receiving::TResultadoEncerramento r = e.Encerra(Grava);
    const double s = Seconds(t0);
    if (r.Recebidas != kBoxes || r.LogsGravados != (log ? kBoxes : 0)) {
        std::fprintf(stderr, "closing received %d boxes, %d log rows\n", r.Recebidas, r.LogsGravados);
        std::exit(1);
    }
    return s;
}

void Desfaz(db::Session& session) {
    receiving::TEncerramentoRecepcao e(Recepcao(false));
    e.VerificaArquivoImportado();
    if (e.DesfazEncerramento(Grava).Recebidas != kBoxes) {
        std::fprintf(stderr, "undo did not remove every box\n");
        std::exit(1);
    }
    Raw(session.Handle(), "DELETE FROM VORNU.LOG_LEITURA_ETIQUETA");
}

sqlite3* RawConnection(const std::filesystem::path& folder) {
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder / "main.db").string().c_str(), &db), db, "open");
    for (const char* s : {"VORNU", "VORNU_VEN", "VORNU_MAT", "VORNU_FIN", "VORNU_FIS", "VORNU_PCP", "VORNU_PEC", "VORNU_RH", "VORNU_FRO"})
        Raw(db, "ATTACH '" + (folder / (std::string(s) + ".db")).string() + "' AS " + s);
    return db;
}

long long Scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = Prepare(db, sql);
    Check(sqlite3_step(s), db, sql);
    const long long v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
}

// The same rows by hand: the document's boxes read, then per box the item, its batch and the stamp.
double Baseline(sqlite3* db) {
    const auto t0 = std::chrono::steady_clock::now();
    Raw(db, "BEGIN");
    long long item = Scalar(db, "SELECT IFNULL(MAX(ID_ITEM_RECEPCAO_PRODUTO), 0) FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO");
    long long lote = Scalar(db, "SELECT IFNULL(MAX(ID_LOTE_ENTRADA), 0) FROM VORNU_PCP.LOTE_ENTRADA");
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
    while (sqlite3_step(sel) == SQLITE_ROW) {
        ++item;
        sqlite3_bind_int64(ins, 1, item);
        for (int c = 1; c <= 11; ++c) sqlite3_bind_value(ins, c + 1, sqlite3_column_value(sel, c));
        Check(sqlite3_step(ins), db, "item");
        sqlite3_reset(ins);
        sqlite3_bind_int64(lot, 1, ++lote);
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
    Raw(db, "BEGIN");
    Raw(db, "UPDATE VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = NULL");
    Raw(db, "DELETE FROM VORNU_PCP.LOTE_ENTRADA");
    Raw(db, "DELETE FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO");
    Raw(db, "COMMIT");
    return s;
}

double Best(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) kBoxes = std::max(1, std::atoi(argv[1]));
    if (argc > 2) kRounds = std::max(1, std::atoi(argv[2]));
    FormatSettings::ResetToDefaults();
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
    std::printf("receiving closing, %d boxes of %d products, data folder, best (median) of %d rounds:\n", kBoxes, kProducts,
                kRounds);
    std::printf("  raw SQLite baseline (read, item + batch + stamp, one transaction): %8.1f ms (%8.1f ms)\n",
                Best(baseline) * 1e3, Median(baseline) * 1e3);
    std::printf("  closing, label log off:                                          %8.1f ms (%8.1f ms)  %.2fx\n",
                Best(closing) * 1e3, Median(closing) * 1e3, Best(closing) / Best(baseline));
    std::printf("  closing, label log on:                                           %8.1f ms (%8.1f ms)  %.2fx\n",
                Best(withLog) * 1e3, Median(withLog) * 1e3, Best(withLog) / Best(baseline));
    std::printf("  goal: the closing within 3x the baseline\n");
    return 0;
}
