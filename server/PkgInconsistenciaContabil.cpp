// VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL: records the inconsistencies that the on-line accounting check
// found (kept in the session, because the failed transaction was rolled back) and resets them.
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

void RegisterPkgInconsistenciaContabil(db::Session& session, const std::shared_ptr<ServerState>& state) {
    auto& routines = session.Routines();

    routines.Register("VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                      [state](db::Session& s, const std::vector<db::Value>& args) {
        ExpectArgs("GRAVA_INCONSISTENCIA", args, 0);
        RawStatement insert(s.Handle(),
                            "INSERT INTO VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO "
                            "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (const auto& row : state->pendingInconsistencies) {
            insert.Reset();
            insert.Bind(1, row.codigoEmpresa);
            insert.Bind(2, row.data);
            insert.Bind(3, row.chave);
            insert.Bind(4, row.especie);
            insert.Bind(5, row.documento);
            insert.Bind(6, row.descricaoErro);
            insert.Step();
        }
        // Recorded once: a second call does not write them again.
        state->pendingInconsistencies.clear();
        return db::Value();
    });

    routines.Register("VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                      [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("ZERA_INCONSISTENCIA", args, 0);
        state->pendingInconsistencies.clear();
        return db::Value();
    });
}

} // namespace vornu::server
