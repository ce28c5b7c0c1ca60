// VORNU_FIS.PKG_DEMONSTRACAO.CONTABILIZA: for the demo host only. Stands in for a posting whose on-line
// accounting check fails: it leaves two inconsistencies for the session's company waiting to be recorded
// and raises the check's error, as the firm's accounting triggers do, so the error dialog's accounting
// flow can be seen on the demo data.
#include "platform/core/DateTime.h"
#include "platform/db/ServerRoutines.h"
#include "server/Fixture.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

void RegisterPkgDemonstracao(db::Session& session, const std::shared_ptr<ServerState>& state) {
    session.Routines().Register("VORNU_FIS.PKG_DEMONSTRACAO.CONTABILIZA",
                                [state](db::Session&, const std::vector<db::Value>& args) -> db::Value {
        ExpectArgs("CONTABILIZA", args, 0);
        const Variant empresa = state->empresa.IsEmptyOrNull() ? Variant(1) : state->empresa;
        const Variant hoje(Clock::Today());
        auto inconsistencia = [&](const char* chave, const char* documento, const char* descricao) {
            AccountingInconsistency r;
            r.codigoEmpresa = empresa;
            r.data = hoje;
            r.chave = chave;
            r.especie = "NFE";
            r.documento = documento;
            r.descricaoErro = descricao;
            state->pendingInconsistencies.push_back(r);
        };
        inconsistencia("NF-000123-1", "000123",
                       "Conta contábil de receita não cadastrada para o produto 1001 (CARCACA BOVINA RESFRIADA).");
        inconsistencia("NF-000124-1", "000124", "Centro de custo não informado para a natureza de operação 5101.");
        throw AccountingCheckError();
    });
}

} // namespace vornu::server
