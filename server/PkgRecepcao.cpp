// Server behaviour of the receiving orders that lies outside the library: the entry batch and the
// consistency stamp of a received item, and the reversal of a received item's batches.
//
// The batch and the stamp are TEMP triggers of the connection: they run inside the statement that inserts
// or deletes the received item, so a rollback of the caller's transaction takes them back too. A TEMP
// trigger may read every schema but writes only through unqualified names, which is safe here because
// LOTE_ENTRADA and CONSISTENCIA_ITEM_RECEPCAO exist in one schema each.
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

namespace {

// The box row of a received item: the unstamped consistency row of the item's box and product among the
// rows of its reception (VORNU_VEN.V_CONSISTENCIA_RECEPCAO); the lowest key when the file held the box twice.
// It is found by the box first (IX_CONSISTENCIA_ITEM_REC_CAIXA; the unary + keeps the planner off the
// stamp's index, whose null entries are every box not yet received), so a document of thousands of boxes is
// not walked for every received item.
const char* const kBoxRow =
    "(SELECT c.ID_CONSISTENCIA_ITEM_RECEPCAO FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO c "
    "WHERE c.NUMERO_CAIXA = NEW.NUMERO_CAIXA AND c.SEQUENCIAL_PRODUTO = NEW.SEQUENCIAL_PRODUTO "
    "AND +c.ID_ITEM_RECEPCAO_PRODUTO IS NULL "
    "AND EXISTS (SELECT 1 FROM VORNU_VEN.V_CONSISTENCIA_RECEPCAO v "
    "WHERE v.ID_CONSISTENCIA_ITEM_RECEPCAO = c.ID_CONSISTENCIA_ITEM_RECEPCAO "
    "AND v.ID_RECEPCAO_PRODUTO = NEW.ID_RECEPCAO_PRODUTO) "
    "ORDER BY c.ID_CONSISTENCIA_ITEM_RECEPCAO LIMIT 1)";

bool ReceivingTablesExist(sqlite3* db) {
    const db::Value n = RawScalar(db,
                                  "SELECT COUNT(*) FROM VORNU_VEN.sqlite_master WHERE type = 'table' "
                                  "AND name IN ('ITEM_RECEPCAO_PRODUTO', 'CONSISTENCIA_ITEM_RECEPCAO')");
    const db::Value lote = RawScalar(db,
                                     "SELECT COUNT(*) FROM VORNU_PCP.sqlite_master WHERE type = 'table' "
                                     "AND name = 'LOTE_ENTRADA' AND sql LIKE '%ID_ITEM_RECEPCAO_PRODUTO%'");
    return n.v.ToInt() == 2 && lote.v.ToInt() == 1;
}

} // namespace

void InstallReceivingTriggers(sqlite3* db) {
    // A connection whose schemas are not yet made (a bare test session) gets the triggers at its next
    // preparation; installing twice on one connection keeps the first ones.
    if (!ReceivingTablesExist(db)) return;
    const std::string boxRow = kBoxRow;
    // The stamp first, so the batch reads the box row's production order by the stamp's index instead of
    // looking for the box a second time.
    RawExec(db,
            "CREATE TEMP TRIGGER IF NOT EXISTS VORNU_TRG_ITEM_RECEPCAO_LOTE "
            "AFTER INSERT ON VORNU_VEN.ITEM_RECEPCAO_PRODUTO BEGIN "
            "UPDATE CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = NEW.ID_ITEM_RECEPCAO_PRODUTO "
            "WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = " + boxRow + "; "
            "INSERT INTO LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_RECEPCAO_PRODUTO, ID_TABELA_PCP, LIBERADO, DATA_ENTRADA) "
            "SELECT ORA_NEXTVAL('VORNU_PCP.SQ_LOTE_ENTRADA'), NEW.ID_ITEM_RECEPCAO_PRODUTO, "
            "(SELECT ID_TABELA_PCP FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO "
            "WHERE ID_ITEM_RECEPCAO_PRODUTO = NEW.ID_ITEM_RECEPCAO_PRODUTO LIMIT 1), 0, NEW.DATA_RECEPCIONADA; END;");
    RawExec(db,
            "CREATE TEMP TRIGGER IF NOT EXISTS VORNU_TRG_ITEM_RECEPCAO_ESTORNO "
            "AFTER DELETE ON VORNU_VEN.ITEM_RECEPCAO_PRODUTO BEGIN "
            "UPDATE CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = NULL "
            "WHERE ID_ITEM_RECEPCAO_PRODUTO = OLD.ID_ITEM_RECEPCAO_PRODUTO; END;");
}

void RegisterPkgRecepcao(db::Session& session, const std::shared_ptr<ServerState>&) {
    InstallReceivingTriggers(session.Handle());

    // Reverses the consumption of a received item: the stand-in keeps no consumption, so what is left
    // to undo is the item's entry batches.
    session.Routines().Register("VORNU_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO",
                                [](db::Session& s, const std::vector<db::Value>& args) {
        ExpectArgs("ESTORNA_CONSUMO_OORDEM_CARGMTO", args, 1);
        db::Value item = NumericKey(args[0]);
        if (item.v.IsNull() || item.v.IsEmpty()) return db::Value();
        RawStatement del(s.Handle(), "DELETE FROM VORNU_PCP.LOTE_ENTRADA WHERE ID_ITEM_RECEPCAO_PRODUTO = ?1");
        del.Bind(1, item);
        del.Step();
        return db::Value();
    });
}

} // namespace vornu::server
