// The per-connection server state on the shared server: settings of the connection (set_config with
// is_local false lasts until the connection ends) and a temporary table, both private to the connection.
#include "server/RawSql.h"
#include "server/ServerState.h"

namespace vornu::server {

namespace {
// The name is joined into the statement while the value is bound, so name has to be a literal such
// as "no_insert". set_config takes text, and coalesce stores a null as the empty text, which
// therefore stands for "not set".
void SetState(pg_conn* connection, const char* name, const db::Value& value) {
    RawScalar(connection, std::string("SELECT set_config('vornu.") + name + "', coalesce(?::text, ''), false)",
              {value});
}

// An absent flag becomes a null value, which SetState stores as empty text; a flag of 0 is stored
// as 0 and stays distinct from an absent one.
db::Value Flag(const std::optional<int>& flag) { return flag ? db::Value(Variant(*flag)) : db::Value(); }
} // namespace

void SetRights(pg_conn* connection, const Rights& rights) {
    SetState(connection, "no_insert", Flag(rights.noInsert));
    SetState(connection, "no_update", Flag(rights.noUpdate));
    SetState(connection, "no_delete", Flag(rights.noDelete));
}

// An empty or null company is passed as SQL null; any other value is converted to a number first.
void SetCurrentCompany(pg_conn* connection, const Variant& empresa) {
    RawScalar(connection, "SELECT vornu.pkg_vornu__set_empresa(?::numeric)",
              {empresa.IsEmptyOrNull() ? db::Value() : db::Value(Variant(empresa.ToDouble()))});
}

void AddPendingInconsistency(pg_conn* connection, const AccountingInconsistency& row) {
    // to_regclass answers null for a table that does not exist instead of raising an error, so the
    // first row on a connection creates the table and later rows reuse it. The pg_temp prefix
    // keeps a table of the same name in another schema from being taken for it.
    if (RawScalar(connection, "SELECT to_regclass('pg_temp.vornu_inconsistencia_pendente')::text").v.IsEmptyOrNull())
        RawExec(connection,
            "CREATE TEMP TABLE vornu_inconsistencia_pendente ("
            " ordem bigint GENERATED ALWAYS AS IDENTITY, codigo_empresa numeric, data timestamp(0),"
            " chave varchar(60), especie varchar(10), documento varchar(30), descricao_erro varchar(4000))");
    // The column ordem is left out because the identity fills it, numbering the rows as they are
    // inserted.
    RawStatement insert(connection,
                        "INSERT INTO pg_temp.vornu_inconsistencia_pendente "
                        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                        "VALUES (?1::numeric, ?2::timestamp(0), ?3, ?4, ?5, ?6)");
    insert.Bind(1, row.codigoEmpresa);
    insert.Bind(2, row.data);
    insert.Bind(3, row.chave);
    insert.Bind(4, row.especie);
    insert.Bind(5, row.documento);
    insert.Bind(6, row.descricaoErro);
    insert.Step();
}

} // namespace vornu::server
