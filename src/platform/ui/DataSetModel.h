#pragma once
// A Qt table model over a dataset, for the grids. It holds no copy of the rows: it reads the records the
// view asks for and keeps only what it showed (as the original grids keep their visible records), and it
// refreshes through the dataset's observer interface when records are opened, posted, deleted or moved to.
//
// The dataset offers its values at the cursor only, so a record other than the current one is read by
// moving the cursor there and back with the controls disabled and the scroll events held, and only while
// the dataset is browsing; in edit or insert state the other rows show what was last read.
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

    // A field's value on a row, as the cell colours and summaries need it.
    Variant Value(int row, const QString& fieldName) const;
    QString DisplayText(int row, int column) const;
    // The bookmark of a row's record (empty when it cannot be read now).
    db::TBookmark Bookmark(int row) const;
    // Every value of a field over all rows, for footer summaries; false when the rows cannot be read now.
    bool ColumnValues(const QString& fieldName, std::vector<Variant>& out) const;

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
    struct Cell {
        QString display;
        QString edit;
        Variant value;
    };
    struct Row : std::vector<Cell> {
        db::TBookmark bookmark;
    };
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
    // The row read, from the cursor when it is the current record, else by a peek or from what was shown.
    const Row* RowAt(int row) const;
    Row ReadCurrent() const;
    int RecordIndexOfRow(int row) const;
    bool CanPeek() const;
    void Peek(const std::vector<int>& recordIndexes) const;
    // Makes each record current in turn, with the controls disabled and the scroll events held, then puts
    // the cursor back.
    void VisitRecords(const std::vector<int>& recordIndexes, const std::function<void(int)>& visit) const;
    int FieldIndex(int column) const;

    Link link_;
    QStringList fields_;
    mutable QStringList extra_;   // fields read for Value() that no column shows
    std::unordered_map<int, std::pair<QString, QString>> checks_;
    std::unordered_map<int, bool> readOnlyColumns_;
    std::unordered_map<int, Qt::Alignment> alignments_;
    bool readOnly_ = false;
    std::unordered_map<int, QString> headers_;
    int rows_ = 0;
    int lastRecNo_ = 0;
    int lastCount_ = -1;
    db::DataSetState lastState_ = db::dsInactive;
    mutable std::unordered_map<int, Row> shown_;   // by record index
    mutable Row current_;
};

// True while a model reads records behind the cursor; dataset notifications then come from that reading.
VORNU_API bool DataSetPeekInProgress();

} // namespace vornu::ui
