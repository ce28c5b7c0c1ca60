// The shipping routines the print layouts call: the vehicle's description of VORNU_FRO and the billing
// date of VORNU_VEN.PKG_NOTA_SAIDA.
#include "platform/core/DateTime.h"
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

void RegisterPkgExpedicao(db::Session& session, const std::shared_ptr<ServerState>&) {
    auto& routines = session.Routines();

    // The vehicle's description; null for an unknown vehicle or a null code.
    routines.Register("VORNU_FRO.DESCRICAO_EQUIPAMENTO", [](db::Session& s, const std::vector<db::Value>& args) {
        ExpectArgs("DESCRICAO_EQUIPAMENTO", args, 1);
        db::Value key = NumericKey(args[0]);
        if (key.v.IsNull() || key.v.IsEmpty()) return db::Value();
        return RawScalar(s.Handle(), "SELECT DESCRICAO FROM VORNU_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = ?1",
                         {key});
    });

    // The billing date in force for the company: the date of its invoicing parameters, or null when the
    // company has none (the callers then print today's date).
    routines.Register("VORNU_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
                      [](db::Session& s, const std::vector<db::Value>& args) {
        ExpectArgs("DATA_FATURAMENTO", args, 1);
        db::Value key = NumericKey(args[0]);
        if (key.v.IsNull() || key.v.IsEmpty()) return db::Value();
        db::Value day = RawScalar(s.Handle(),
                                  "SELECT DATA_FATURAMENTO FROM VORNU_VEN.PARAMETROS_FATURAMENTO "
                                  "WHERE CODIGO_EMPRESA = ?1",
                                  {key});
        if (day.v.IsEmptyOrNull()) return db::Value();
        return db::Value(Variant(DateTime(day.v.ToDouble())));
    });
}

} // namespace vornu::server
