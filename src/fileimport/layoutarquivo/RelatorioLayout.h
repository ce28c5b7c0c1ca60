#pragma once
// The layout report RelLayoutEtiqExpedRecp over its query Q_ReatorioLayoutEtiqExpedRecp: A4 portrait
// (margins 6.35 mm, bottom 19.05 mm); a page header with the company's logo, the layout's description,
// "Tipo" with the boxes "Expedição" and "Recepção", "Formato" with the kind's text and the column titles
// "Campo" and "Formato"; one line per field; a footer with "VELCURIO - Software", the print date and time
// ("DD/MM/YYYY HH:MM"), the page with the page count and "Usuário:" with the database user. The logo and
// the boxes are filled before each print from the company and the query's first row.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>

namespace vornu::fileimport::layoutarquivo {

// The report query, parameter ID_LAYOUT.
std::unique_ptr<db::TQuery> Q_ReatorioLayoutEtiqExpedRecp();
// The report over the query, which must outlive it.
std::unique_ptr<report::Report> RelLayoutEtiqExpedRecp(db::TQuery& Q_ReatorioLayoutEtiqExpedRecp);
// Reopens the query for a layout (its id taken as an integer).
void AbreRelatorioLayout(db::TQuery& Q_ReatorioLayoutEtiqExpedRecp, double IdLayout);

} // namespace vornu::fileimport::layoutarquivo
