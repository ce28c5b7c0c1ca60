#pragma once
// The DB grid: columns over the fields of a data source's dataset (field, title, width, visibility), the
// selected column, title clicks, double clicks, keys, read-only, and multi-select with the bookmarks of the
// selected rows. Its current row is the dataset's current record.
#include "platform/core/Api.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Control.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/KeyboardHabits.h"
#include <QTableView>
#include <deque>
#include <functional>
#include <vector>

namespace vornu::ui {

struct VORNU_API TColumn {
    QString FieldName;
    QString Title;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    int Index = 0;   // position among all columns
};

class VORNU_API TDBGrid : public TWinControl<QTableView>, public TGridColumns {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return model_.DataSource(); }
    db::TDataSet* DataSet() const { return model_.DataSet(); }

    // Columns the form declares. The automatic columns (one per field of the dataset) exist only while no
    // column is declared: the first declared column replaces them, whether the grid has met its data yet
    // or not, and removing every declared column brings them back. A column stays where it is while more
    // are declared, so the reference returned stays valid.
    TColumn& AddColumn(const QString& fieldName, const QString& title = {}, int width = 64);
    std::deque<TColumn>& Columns() { return columns_; }
    // Applies changes made to Columns() (visibility, widths, titles, columns removed).
    void RefreshColumns();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    void SetMultiSelect(bool on);
    // The bookmarks of the selected rows, in row order.
    std::vector<db::TBookmark> SelectedRows() const;

    // TGridColumns: the selected column among the visible ones.
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    int FieldCount() const override;

    std::function<void(TColumn& Column)> OnTitleClick;

    TDataSetModel& Model() { return model_; }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* e) override;

private:
    // Shows the column at its width, or its title's when wider; the column keeps the width it was given.
    void ShowColumnWidth(int column, int width);
    void DefaultColumns();
    int DefaultColumnWidth(const db::TField& f) const;
    void SyncToDataSet(int row);
    std::vector<int> VisibleColumns() const;

    TDataSetModel model_;
    std::deque<TColumn> columns_;
    bool declared_ = false;
    bool readOnly_ = false;
    bool syncing_ = false;
    bool fitting_ = false;
};

} // namespace vornu::ui
