/*
 * Sorts a live grid by a clicked column. The query's text is read into lines, rewritten by
 * CliqueTituloSql, put back and opened; a dataset that is not a TQuery is refused before anything
 * changes.
 */
#include "framework/OrdenaTitulo.h"

#include "framework/TextoQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace vornu::framework {

ui::TDBGrid& GradeDaColuna(const ui::TForm& form, const ui::TColumn& Column)
{
    for (QObject* c : form.Components()) {
        auto* grade = qobject_cast<ui::TDBGrid*>(c);
        if (!grade) continue;
        // Compares addresses, not names, so Column must be the grid's own object; a copy of it
        // would match no grid.
        for (const ui::TColumn& coluna : grade->Columns())
            if (&coluna == &Column) return *grade;
    }
    throw GeneralError("CliqueTitulo: the column belongs to no grid of " + form.Name().toStdString());
}

void OrdenaPorTitulo(db::TDataSet* dataSet, const QString& grade, const std::string& campo,
                     VarianteCliqueTitulo variante, std::string_view direcao)
{
    ui::TCursorGuard ocupado(ui::TCursor::crSQLWait);
    auto* query = dynamic_cast<db::TQuery*>(dataSet);
    if (!query) throw GeneralError("CliqueTitulo: the grid " + grade.toStdString() + " shows no query");
    LinhasSql linhas = LinhasDe(*query);
    CliqueTituloSql(linhas, campo, variante, direcao);
    PoeLinhas(*query, linhas);
    query->Open();
}

} // namespace vornu::framework
