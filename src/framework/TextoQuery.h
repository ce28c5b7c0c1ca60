#pragma once
// A query's text as the list of lines the marker rules work on, and back.
#include "framework/MarcadoresSql.h"
#include "platform/db/Query.h"

namespace vornu::framework {

LinhasSql LinhasDe(const db::TQuery& query);
// Replaces the query's text in one change (the query closes once and reads its parameters again).
void PoeLinhas(db::TQuery& query, const LinhasSql& linhas);

} // namespace vornu::framework
