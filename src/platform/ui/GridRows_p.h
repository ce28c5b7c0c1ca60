#pragma once
// Shared by the grids over a dataset model; not part of the window layer's interface.
#include "platform/ui/DataSetModel.h"
#include <QTableView>

namespace vornu::ui {

// Makes the dataset's row the view's current one, in the column the view is in (the first when none). The
// flag is set meanwhile, so that the view's own change handler does not move the dataset back.
inline void ShowDataSetRow(QTableView& view, const TDataSetModel& model, int row, bool& syncing)
{
    if (row < 0 || row >= model.rowCount()) return;
    const int col = view.currentIndex().isValid() ? view.currentIndex().column() : 0;
    syncing = true;
    view.setCurrentIndex(model.index(row, col));
    syncing = false;
}

} // namespace vornu::ui
