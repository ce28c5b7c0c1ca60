#pragma once
// The grid views over a query: a table view (columns with caption, width, visibility, field, alignment and
// an editor kind) and a banded view (columns grouped under bands with captions and header colours), with
// read-only and whole-row selection options, footer summaries (count or sum with a format such as
// "Total:,0"), custom cell colours, per-column sort state and the focused column. A TGrid holds one view and
// its footer.
#include "platform/core/Api.h"
#include "platform/core/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/DataSetModel.h"
#include <QColor>
#include <QFrame>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

namespace vornu::ui {

class TGridTableView;
class TGridFooter;

enum class TGridEditorKind { Text, CheckBox, ButtonEdit, ComboBox, DateEdit };
enum class TSortOrder { soNone, soAscending, soDescending };
enum class TSummaryKind { skNone, skCount, skSum };

class VORNU_API TGridColumn : public QObject {
    Q_OBJECT
public:
    TGridColumn(TGridTableView* view, const QString& fieldName, const QString& caption);

    TGridTableView* GridView() const { return view_; }
    int Index() const { return index_; }
    QString FieldName() const { return field_; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    int Width() const;
    void SetWidth(int w);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void SetAlignment(Qt::Alignment a);
    // Options.Editing: whether the cells of the column can be changed (the view's read-only wins).
    void SetEditing(bool editing);
    bool Editing() const { return editing_; }
    // Options.Focusing: a column that cannot take the grid's focus is stepped over.
    void SetFocusing(bool focusing) { focusing_ = focusing; }
    bool Focusing() const { return focusing_; }

    // Editor kinds; a check-box column posts at once.
    void SetCheckBox(const QString& checked = "1", const QString& unchecked = "0");
    void SetButtonEdit();
    void SetComboBox(const QStringList& items);
    void SetDateEdit();
    TGridEditorKind EditorKind() const { return kind_; }
    QStringList ComboItems() const { return items_; }
    // The button of a button-edit column.
    TNotifyEvent OnButtonClick;

    TSortOrder SortOrder() const { return sort_; }
    void SetSortOrder(TSortOrder s);

    void SetSummary(TSummaryKind kind, const QString& format);
    TSummaryKind SummaryKind() const { return summaryKind_; }
    QString SummaryFormat() const { return summaryFormat_; }
    // The footer text of the column over every row as the rows show it (a record being edited counts with
    // what was typed); computed again after the rows changed.
    QString SummaryText() const;

    int BandIndex = 0;   // the band of a banded view's column

private:
    friend class TGridTableView;
    TGridTableView* view_;
    int index_ = 0;
    QString field_, caption_;
    bool visible_ = true;
    bool editing_ = true;
    int width_ = 80;   // kept while the column is hidden
    bool focusing_ = true;
    TGridEditorKind kind_ = TGridEditorKind::Text;
    QStringList items_;
    TSortOrder sort_ = TSortOrder::soNone;
    TSummaryKind summaryKind_ = TSummaryKind::skNone;
    QString summaryFormat_;
    mutable QString summaryText_;
    mutable bool summaryDirty_ = true;
};

struct VORNU_API TGridBand {
    QString Caption;
    QColor HeaderColor;   // invalid: the header's own colour
    bool Visible = true;
};

struct VORNU_API TCellStyle {
    QColor Background;
    QColor Text;
    bool Selected = false;   // the row is the focused one
};

class VORNU_API TGridTableView : public TWinControl<QTableView> {
    Q_OBJECT
public:
    explicit TGridTableView(QWidget* parent);
    ~TGridTableView() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return model_.DataSource(); }
    // The view's dataset (its data controller's).
    db::TDataSet* DataSet() const { return model_.DataSet(); }

    TGridColumn* CreateColumn(const QString& fieldName, const QString& caption, int width = 80);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TGridColumn* Columns(int i) const { return columns_.at(static_cast<std::size_t>(i)); }
    TGridColumn* ColumnByFieldName(const QString& fieldName) const;

    // OptionsData.Editing off makes every column read-only.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }
    // OptionsSelection.CellSelect off: the whole row is selected.
    void SetRowSelect(bool wholeRow);
    void SetFooterVisible(bool visible);
    bool FooterVisible() const { return footerVisible_; }

    // The controller's focused column and record.
    TGridColumn* FocusedColumn() const;
    void SetFocusedColumn(TGridColumn* column);
    int FocusedRow() const { return model_.CurrentRow(); }

    std::function<void(TGridTableView& Sender, int Row, TGridColumn& Column, TCellStyle& Style)> OnCustomDrawCell;
    // A click on a column's header: the handler runs first, then the column's sort order turns (ascending,
    // or descending when it was ascending).
    std::function<void(TGridTableView& Sender, TGridColumn& Column)> OnColumnHeaderClick;

    TDataSetModel& Model() { return model_; }
    const TDataSetModel& Model() const { return model_; }
    TGridFooter* Footer() const { return footer_; }
    void AttachFooter(TGridFooter* footer);
    void RefreshSummaries();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* e) override;
    virtual void ColumnsChanged() {}
    void ConnectHeader();

private:
    friend class TGridColumn;
    void ApplyColumn(TGridColumn* c);
    // Shows the column at its width, or its title's when wider; the column keeps the width it was given.
    void ShowColumnWidth(int column, int width);
    void SyncToDataSet(int row);

    TDataSetModel model_;
    std::vector<TGridColumn*> columns_;
    TGridFooter* footer_ = nullptr;
    bool readOnly_ = false;
    bool footerVisible_ = false;
    bool syncing_ = false;
    bool fitting_ = false;
};

class VORNU_API TGridBandedTableView : public TGridTableView {
    Q_OBJECT
public:
    explicit TGridBandedTableView(QWidget* parent);
    TGridBand& AddBand(const QString& caption, const QColor& headerColor = QColor());
    int BandCount() const { return static_cast<int>(bands_.size()); }
    TGridBand& Bands(int i) { return bands_.at(static_cast<std::size_t>(i)); }
    const std::vector<TGridBand>& BandList() const { return bands_; }
    // A column of the band.
    TGridColumn* CreateColumn(int band, const QString& fieldName, const QString& caption, int width = 80);

private:
    std::vector<TGridBand> bands_;
};

// The footer under a view: one cell per column, aligned with the column.
class VORNU_API TGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit TGridFooter(TGridTableView* view, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TGridTableView* view_;
};

// The grid control: one view with its footer.
class VORNU_API TGrid : public QFrame {
    Q_OBJECT
public:
    explicit TGrid(QWidget* parent);
    // Makes the view the grid's (the grid lays it out with its footer).
    void SetView(TGridTableView* view);
    TGridTableView* View() const { return view_; }

private:
    TGridTableView* view_ = nullptr;
};

} // namespace vornu::ui
