#pragma once
// The title-click sort of the base forms on a live grid: the grid's query rewritten by the title-click rule
// of the marker lines and opened again, with the busy cursor while it works.
#include "framework/MarcadoresSql.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

#include <string>
#include <string_view>

namespace vornu::framework {

// The DB grid of the form that the column belongs to; GeneralError when it belongs to none.
ui::TDBGrid& GradeDaColuna(const ui::TForm& form, const ui::TColumn& Column);

// Sorts the grid's query (`grade` names it in errors) by the field; GeneralError when the grid shows no
// query.
void OrdenaPorTitulo(db::TDataSet* dataSet, const QString& grade, const std::string& campo,
                     VarianteCliqueTitulo variante, std::string_view direcao = {});

} // namespace vornu::framework
