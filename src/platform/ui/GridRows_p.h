#pragma once
// Shared by the grids over a dataset model; not part of the window layer's interface.
#include "platform/ui/DataSetModel.h"
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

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

// The width the header needs to show the column's whole title: the text in bold, as the header paints the
// titles of selected columns (all of them while whole rows are selected), its margins, and the sort
// arrow on the column that shows it. The forms' widths were measured in the original's smaller face.
inline int TitleWidth(const QTableView& view, int column)
{
    const QHeaderView& header = *view.horizontalHeader();
    if (!view.model() || column < 0 || column >= header.count()) return 0;
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.orientation = Qt::Horizontal;
    option.section = column;
    QFont bold = header.font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    option.text = view.model()->headerData(column, Qt::Horizontal).toString();
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == column)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
}

// A column is shown at the width the form gave it, or wider when its title needs more.
inline int ShownColumnWidth(const QTableView& view, int column, int width)
{
    return std::max(width, TitleWidth(view, column));
}

} // namespace vornu::ui
