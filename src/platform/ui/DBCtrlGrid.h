#pragma once
// The control grid: one panel of data-aware controls per record, RowCount panels visible (8 by default).
// The controls placed on Panel() are live on the current record's panel; the other records' panels show
// the same fields, painted where those controls stand. Clicking another record's panel moves to it.
#include "platform/core/Api.h"
#include "platform/ui/Control.h"
#include "platform/ui/DataSetModel.h"
#include <QFrame>

namespace vornu::ui {

class VORNU_API TDBCtrlGrid : public TWinControl<QFrame> {
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget* parent);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return model_.DataSource(); }
    // The panel the form puts its controls on (their positions are within one panel).
    QWidget* Panel() const { return panel_; }
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int PanelHeight() const;
    // The first record shown (0-based) and the slot of the current record.
    int TopRow() const { return top_; }
    int CurrentSlot() const;
    // Reads the data fields of the panel's controls again (after controls were added or rebound).
    void RefreshControls();
    // What a click on a slot does: makes that record current.
    void ClickSlot(int slot);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Relayout();
    struct Painted {
        QWidget* control;
        QString field;
        bool check = false;
        QString checked;
    };
    TDataSetModel model_;
    QWidget* panel_;
    std::vector<Painted> painted_;
    int rowCount_ = 8;
    int top_ = 0;
};

} // namespace vornu::ui
