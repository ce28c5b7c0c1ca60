/*
 * Asks the database session for three denial flags in one query and turns them into booleans; a
 * value other than 1 counts as allowed.
 */
#include "framework/Permissoes.h"

#include "platform/db/Query.h"

namespace vornu::framework {

Permissoes LePermissoesSessao()
{
    db::TQuery q("", "Data_Base");
    // DUAL gives one row, so the fields are read straight after opening.
    q.SQL.Add("SELECT NVL(vornu.pkg_vornu.get_NO_INSERT,0) NO_INSERT, NVL(vornu.pkg_vornu.get_NO_UPDATE,0) NO_UPDATE, "
              "NVL(vornu.pkg_vornu.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.Open();
    Permissoes p;
    p.NO_Insert = q.FieldByName("NO_INSERT").AsInteger() == 1;
    p.NO_Update = q.FieldByName("NO_UPDATE").AsInteger() == 1;
    p.NO_Delete = q.FieldByName("NO_DELETE").AsInteger() == 1;
    return p;
}

} // namespace vornu::framework
