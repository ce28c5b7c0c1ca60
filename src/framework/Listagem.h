#pragma once
// The plain listing the browse forms print: the base page with one column per grid column, in the grid's
// order and widths, built at run time from a DB grid, a grid table view or a banded grid table view.
#include "framework/RelatorioDefault.h"
#include "platform/db/DataSet.h"

namespace vornu::ui {
class TDBGrid;
class TGridTableView;
class TGridBandedTableView;
struct TColumn;
class TGridColumn;
} // namespace vornu::ui

namespace vornu::framework {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;

    // The listing of the grid's columns over the grid's dataset; nothing is built without a dataset.
    void CriaRelatorio(ui::TDBGrid* Grid);
    void CriaRelatorio(ui::TGridTableView* cxGridTV);
    void CriaRelatorio(ui::TGridBandedTableView* cxGridBDTV);

    // How far the footer's issue and page controls move when the page turns to landscape.
    static constexpr double kLandscapeShift = 328;

private:
    void UseDataSet(db::TDataSet& dataSet);
    void AdicionaColuna(const ui::TColumn& Column, db::TDataSet& DataSet);
    void AdicionaColuna(const ui::TGridColumn& Column, db::TDataSet& DataSet);
    // The header label and data text of one column; the alignment comes from the field's type.
    void AdicionaColuna(const std::string& caption, int width, const std::string& fieldName,
                        report::HAlign alignment);
};

} // namespace vornu::framework
