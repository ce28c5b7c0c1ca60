/*
 * Reads a query's SQL text as lines and writes lines back, replacing the whole text.
 */
#include "framework/TextoQuery.h"

namespace vornu::framework {

LinhasSql LinhasDe(const db::TQuery& query)
{
    return query.SQL.Lines();
}

void PoeLinhas(db::TQuery& query, const LinhasSql& linhas)
{
    db::TStrings texto;
    for (const std::string& linha : linhas) texto.Add(linha);
    query.SQL.Assign(texto);
}

} // namespace vornu::framework
