// VORNU_VEN.PKG_LAYOUT_ARQUIVO_EXP_REC: the copy of a file layout that the layout list's copy dialog asks
// for. The copy is a new layout with the given description and kind, taking the origin's directions and
// active flag, and a copy of every field row of the origin in its order.
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

namespace {

// Undoes the routine's own work when it fails, whatever transaction the caller holds: the copy is whole
// or absent.
class RoutineSavepoint {
public:
    explicit RoutineSavepoint(sqlite3* db) : db_(db) { RawExec(db_, "SAVEPOINT PKG_LAYOUT_COPIA"); }
    ~RoutineSavepoint() {
        if (done_) return;
        try {
            RawExec(db_, "ROLLBACK TO PKG_LAYOUT_COPIA; RELEASE PKG_LAYOUT_COPIA");
        } catch (...) {
        }
    }
    RoutineSavepoint(const RoutineSavepoint&) = delete;
    RoutineSavepoint& operator=(const RoutineSavepoint&) = delete;
    void Release() {
        RawExec(db_, "RELEASE PKG_LAYOUT_COPIA");
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

db::Value TextArg(const db::Value& arg) {
    if (arg.v.IsEmptyOrNull()) return db::Value();
    return db::Value(Variant(arg.v.ToString()));
}

} // namespace

void RegisterPkgLayoutArquivo(db::Session& session, const std::shared_ptr<ServerState>&) {
    session.Routines().Register(
        "VORNU_VEN.PKG_LAYOUT_ARQUIVO_EXP_REC.COPIARLAYOUTARQUIVO",
        [](db::Session& s, const std::vector<db::Value>& args) {
            ExpectArgs("COPIARLAYOUTARQUIVO", args, 3);
            const db::Value origem = NumericKey(args[0]);
            const db::Value descricao = TextArg(args[1]);
            const db::Value formato = TextArg(args[2]);
            sqlite3* db = s.Handle();
            if (origem.v.IsEmptyOrNull() ||
                RawScalar(db, "SELECT COUNT(*) FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = ?1",
                          {origem}).v.ToInt() == 0) {
                throw db::ServerError(20001, "Layout de origem não encontrado.");
            }
            if (descricao.v.IsNull()) throw db::ServerError(20002, "Descrição do layout de destino não informada.");

            RoutineSavepoint savepoint(db);
            const db::Value novo = RawScalar(db, "SELECT ORA_NEXTVAL('VORNU_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC')");
            // No kind given: the copy keeps the origin's kind.
            RawStatement layout(db,
                                "INSERT INTO VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, "
                                "EXPEDICAO, RECEPCAO, FORMATO, ATIVO, USO_INTERNO) "
                                "SELECT ?1, ?2, EXPEDICAO, RECEPCAO, COALESCE(?3, FORMATO), COALESCE(ATIVO, 1), 0 "
                                "FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = ?4");
            layout.Bind(1, novo);
            layout.Bind(2, descricao);
            layout.Bind(3, formato);
            layout.Bind(4, origem);
            layout.Step();

            RawStatement campos(db,
                                "SELECT CAMPO, FORMATO, ORDEM FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS "
                                "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = ?1 ORDER BY ORDEM, ID_LAYOUT_EXP_REC_CAMPOS");
            campos.Bind(1, origem);
            RawStatement insere(db,
                                "INSERT INTO VORNU_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
                                "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) "
                                "VALUES (ORA_NEXTVAL('VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS'), ?1, ?2, ?3, ?4)");
            while (campos.Step()) {
                insere.Reset();
                insere.Bind(1, novo);
                insere.Bind(2, campos.Column(0));
                insere.Bind(3, campos.Column(1));
                insere.Bind(4, campos.Column(2));
                insere.Step();
            }
            savepoint.Release();
            return db::Value();
        });
}

} // namespace vornu::server
