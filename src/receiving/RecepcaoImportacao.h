#pragma once
// One reception row for a caller that has no reception editor (the import command, tests): the columns the
// import hand-over reads, the entity's code among them, with cached updates whose modify statement writes
// the two import columns, as the editor's row would carry them.
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

namespace vornu::receiving {

class TRecepcaoImportacao {
public:
    TRecepcaoImportacao();
    ~TRecepcaoImportacao();

    // Opens the reception; false when there is no such reception.
    bool Abre(double IdRecepcaoProduto);

    db::TQuery Q_Recepcao{"Q_Recepcao", "Data_Base"};
    db::TUpdateSQL Upd_Recepcao{"Upd_Recepcao"};
};

} // namespace vornu::receiving
