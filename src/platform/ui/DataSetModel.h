#pragma once
// A Qt table model over a dataset, for the grids. It holds no copy of the rows: it reads the records the
// view asks for straight from the dataset's held records (ValueAt, which neither moves the cursor nor runs
// an event nor posts a pending edit), and it refreshes through the dataset's observer interface when
// records are opened, posted, deleted or moved to. The row of a record being edited or inserted shows the
// edit in progress (the fields' values), every other row the record as held.
#include "platform/core/Api.h"
#include "platform/core/Variant.h"
#include "platform/ui/DataSource.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <unordered_map>
#include <vector>

namespace vornu::ui {

class VORNU_API TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return link_.DataSource(); }
    db::TDataSet* DataSet() const { return link_.DataSet(); }

    // The fields shown, one per model column.
    void SetFieldNames(const QStringList& names);
    const QStringList& FieldNames() const { return fields_; }

    // A column of check boxes: checked when the field's text is `checked`; ticking it writes the field and
    // posts at once.
    void SetCheckColumn(int column, const QString& checked, const QString& unchecked);
    void SetColumnReadOnly(int column, bool readOnly);
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void SetAlignment(int column, Qt::Alignment alignment);

    // The row of the dataset's current record (-1 when there is none); in insert state, the new row.
    int CurrentRow() const;
    // Makes the record of the row current (a real move: the dataset's scroll events run).
    bool MoveToRow(int row);

    // A field's value on a row, as the cell colours and summaries need it (null for an unknown field).
    Variant Value(int row, const QString& fieldName) const;
    QString DisplayText(int row, int column) const;
    // The bookmark of a row's record, read without moving the cursor (empty for the row being inserted).
    db::TBookmark Bookmark(int row) const;
    // The bookmarks of rows, in the order given; an empty one for the row being inserted.
    std::vector<db::TBookmark> Bookmarks(const std::vector<int>& rows) const;
    // Every value of a field over all rows as the rows show them (the edit in progress on its row), for
    // footer summaries; none for a field the dataset does not have.
    std::vector<Variant> ColumnValues(const QString& fieldName) const;

    // Colours for a cell (row, column); leave them invalid for the default.
    std::function<void(int row, int column, QColor& background, QColor& text)> CellColors;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's cursor moved to another record.
    void currentRowChanged(int row);

private:
    struct Link : TSourceLink {
        TDataSetModel* model = nullptr;
        void ActiveChanged() override { model->Reset(); }
        void DataSetChanged() override { model->Reset(); }
        void StateChanged() override { model->StateChanged(); }
        void DataSetScrolled() override { model->Scrolled(); }
        void RecordChanged(db::TField*) override { model->CurrentChanged(); }
    };

    void Reset();
    void StateChanged();
    void Scrolled();
    void CurrentChanged();
    int RecordIndexOfRow(int row) const;
    // True when the row is the record being edited or inserted: its values are the fields', not the held
    // record's.
    bool ShowsEditBuffer(int row) const;
    // The field of a column (null when the dataset has no such field).
    db::TField* FieldOfColumn(int column) const;
    // A field's value on a row and its two texts (display, and the edit text the cell editor starts from).
    Variant ValueOf(int row, db::TField& field) const;
    QString DisplayOf(int row, db::TField& field) const;
    QString EditTextOf(int row, db::TField& field) const;

    Link link_;
    QStringList fields_;
    std::unordered_map<int, std::pair<QString, QString>> checks_;
    std::unordered_map<int, bool> readOnlyColumns_;
    std::unordered_map<int, Qt::Alignment> alignments_;
    bool readOnly_ = false;
    std::unordered_map<int, QString> headers_;
    int rows_ = 0;
    int lastRecNo_ = 0;
};

} // namespace vornu::ui
