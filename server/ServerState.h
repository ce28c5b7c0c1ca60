#pragma once
// What the server keeps per database session, as Oracle packages keep their variables: the current
// company, the user's rights, the language settings and the accounting inconsistencies waiting to be
// recorded. It is not transactional (a rollback does not undo SET_EMPRESA), exactly like package state.
//
// The state belongs to the connection: every session object that wraps the same SQLite handle (the host's
// and the one the library borrows) sees the same state.
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace vornu::db {
class Session;
}

namespace vornu::server {

// The rights of the connected user in the program that is running: 1 denies, null allows.
struct Rights {
    std::optional<int> noInsert{};
    std::optional<int> noUpdate{};
    std::optional<int> noDelete{};
};

// One inconsistency found by the on-line accounting check (a row of
// VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO once recorded).
struct AccountingInconsistency {
    Variant codigoEmpresa = Variant::Null();
    Variant data = Variant::Null();
    Variant chave = Variant::Null();
    Variant especie = Variant::Null();
    Variant documento = Variant::Null();
    Variant descricaoErro = Variant::Null();
};

struct NlsParameters {
    std::string language = "BRAZILIAN PORTUGUESE";
    std::string territory = "BRAZIL";
    std::string numericCharacters = ",.";
    std::string dateFormat = "DD/MM/YYYY";
};

class ServerState {
public:
    // The current company (VORNU.PKG_VORNU.SET_EMPRESA / GET_EMPRESA); null until set.
    Variant empresa = Variant::Null();
    Rights rights;
    // Set by VORNU.SET_NLS_PARAMETERS.
    std::optional<NlsParameters> nls;
    // Found by the accounting check, written to the table by grava_inconsistencia, dropped by
    // zera_inconsistencia.
    std::vector<AccountingInconsistency> pendingInconsistencies;

    // The state of the connection under `session`, created on first use.
    static std::shared_ptr<ServerState> Attach(sqlite3* handle);
    // The state of a connection on which the server routines were installed; raises GeneralError when
    // they were not.
    static ServerState& Of(db::Session& session);
};

// What a host or a test changes on a session.
void SetRights(db::Session& session, const Rights& rights);
void SetCurrentCompany(db::Session& session, const Variant& empresa);

// The same on a connection to the shared server, where the state is the connection's own settings
// (vornu.empresa, vornu.no_insert, ...) and a temporary table of the pending inconsistencies. Settings are
// the server's: set inside a transaction that is rolled back, they go back too.
void SetRights(pg_conn* connection, const Rights& rights);
void SetCurrentCompany(pg_conn* connection, const Variant& empresa);
void AddPendingInconsistency(pg_conn* connection, const AccountingInconsistency& row);

} // namespace vornu::server
