#pragma once
// The inconsistency report of a read: A4 portrait (margins 6.35 mm, bottom 19.05 mm), the title
// "Importação de Produtos", the file of the current line, the columns "Linha", "Posição", "Conteúdo",
// "Erro" with stretching text, and the firm's footer with the issue date and page N of M. PDF is the
// default file kind.
#include "fileimport/importacao/EstadoImportacao.h"
#include "platform/report/Report.h"

#include <memory>
#include <vector>

namespace vornu::fileimport::importacao {

std::unique_ptr<report::Report> RelatorioInconsistencias(const std::vector<LinhaInconsistencia>& Linhas);

} // namespace vornu::fileimport::importacao
