// Helpers that work on a dataset the caller holds: unsaved changes of its current record, and the
// optional blocks of a query's SQL.
#include "dbutil/DbHelpers.h"

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

namespace vornu::dbutil {

bool RegistroAlterado(const db::TDataSet* Query) {
    if (!Query || !Query->Active() || Query->IsEmpty()) return false;
    const db::DataSetState state = Query->State();
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const db::TField& field = Query->Fields(i);
        if (field.IsBlob()) {
            if (field.Modified()) return true;
            continue;
        }
        if (state == db::DataSetState::Edit) {
            if (field.Value().ToString() != field.OldValue().ToString()) return true;
        } else if (state == db::DataSetState::Insert) {
            if (!field.IsNull()) return true;
        }
    }
    return false;
}

void AtivaBlocosSQL(db::TQuery& Query, const std::vector<std::string>& Blocos, bool Ativa) {
    std::string text = Query.SQL.Text();
    std::string changed = AtivaBlocosSQLTexto(text, Blocos, Ativa);
    // Writing the text back makes the query read its parameters again.
    Query.SQL.SetText(changed);
}

} // namespace vornu::dbutil
