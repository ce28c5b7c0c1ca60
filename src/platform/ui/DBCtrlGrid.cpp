/*
 * Shows several records at once with a single set of live controls. The panel holding them is
 * moved onto the current record's slot, and paintEvent draws the same fields in the other slots
 * from the model's values. A slot shows the record top_ + slot, and Relayout is the one place that
 * changes top_; model resets, row changes, resizes and a new row count all lead there.
 * RefreshControls builds the list of fields that the painting works from.
 */
#include "platform/ui/DBCtrlGrid.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/DBCtrls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace vornu::ui {

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent) : TWinControl<QFrame>(parent) {
    SetClassName(this, "TDBCtrlGrid");
    setFrameShape(QFrame::StyledPanel);
    panel_ = new QWidget(this);
    panel_->setObjectName("Panel");
    // Without a filled background the line the grid draws in this slot would show through the
    // panel.
    panel_->setAutoFillBackground(true);
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { Relayout(); });
    // Changed values leave the layout alone, so a repaint is enough; a reset or a row change can
    // move top_ and the panel.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { update(); });
    connect(&model_, &TDataSetModel::currentRowChanged, this, [this](int) { Relayout(); });
}

void TDBCtrlGrid::SetDataSource(TDataSource* source) {
    model_.SetDataSource(source);
    RefreshControls();
}

void TDBCtrlGrid::SetRowCount(int rows) {
    // At least 1, because PanelHeight divides by it.
    rowCount_ = std::max(1, rows);
    Relayout();
}

// Whole pixels, and at least 1 because mousePressEvent divides by it. A height of 405 with 8 rows
// gives 50 and leaves 5 pixels below the last slot.
int TDBCtrlGrid::PanelHeight() const { return std::max(1, contentsRect().height() / rowCount_); }

int TDBCtrlGrid::CurrentSlot() const {
    const int cur = model_.CurrentRow();
    return cur < 0 ? -1 : cur - top_;
}

void TDBCtrlGrid::RefreshControls() {
    painted_.clear();
    QStringList fields;
    for (QWidget* w : panel_->findChildren<QWidget*>()) {
        Painted p{w, {}, false, {}};
        if (auto* e = dynamic_cast<TDBEdit*>(w)) p.field = e->DataField();
        else if (auto* c = dynamic_cast<TDBComboBox*>(w)) p.field = c->DataField();
        else if (auto* k = dynamic_cast<TDBCheckBox*>(w)) {
            p.field = k->DataField();
            p.check = true;
            p.checked = k->ValueChecked;
        }
        // Labels and unbound controls have no field to paint for the other records.
        if (p.field.isEmpty()) continue;
        painted_.push_back(p);
        if (!fields.contains(p.field, Qt::CaseInsensitive)) fields << p.field;
    }
    model_.SetFieldNames(fields);
    Relayout();
}

void TDBCtrlGrid::Relayout() {
    const int rows = model_.rowCount();
    const int cur = model_.CurrentRow();
    if (cur >= 0) {
        // Scrolls just far enough to show the current record: with 8 rows and top_ 0, record 10
        // gives top_ 3 and stands in slot 7.
        if (cur < top_) top_ = cur;
        if (cur >= top_ + rowCount_) top_ = cur - rowCount_ + 1;
    }
    // Stops at the last full page: 12 records in 8 slots allow top_ up to 4, and fewer records
    // than slots hold it at 0.
    top_ = std::max(0, std::min(top_, std::max(0, rows - rowCount_)));
    const QRect area = contentsRect();
    const int h = PanelHeight();
    if (cur >= 0 && cur - top_ < rowCount_) {
        panel_->setGeometry(area.left(), area.top() + (cur - top_) * h, area.width(), h);
        panel_->show();
    } else {
        panel_->hide();
    }
    update();
}

void TDBCtrlGrid::ClickSlot(int slot) {
    const int row = top_ + slot;
    // Refuses slots without a record and the strip below the last slot: 402 pixels down with
    // panels of 50 is slot 8, while 8 rows end at slot 7.
    if (slot < 0 || slot >= rowCount_ || row >= model_.rowCount()) return;
    model_.MoveToRow(row);
}

void TDBCtrlGrid::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    Relayout();
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent* e) {
    QFrame::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    ClickSlot((e->position().toPoint().y() - contentsRect().top()) / PanelHeight());
}

void TDBCtrlGrid::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect area = contentsRect();
    const int h = PanelHeight();
    const int cur = model_.CurrentRow();
    for (int slot = 0; slot < rowCount_; ++slot) {
        const int row = top_ + slot;
        const QRect r(area.left(), area.top() + slot * h, area.width(), h);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        // Slots after the last record get just their line, and the current one is covered by the
        // live panel.
        if (row >= model_.rowCount() || row == cur) continue;
        // The other records: each field where its control stands on the live panel.
        for (const Painted& c : painted_) {
            // Control positions are relative to the panel, so moving them by the slot's corner
            // gives the matching place in this slot.
            const QRect cr = c.control->geometry().translated(r.topLeft());
            QString value;
            try {
                value = QString::fromStdString(model_.Value(row, c.field).ToString());
            } catch (const ConversionError&) {
                // A value that cannot become text paints empty; painting goes on.
            }
            if (c.check) {
                QStyleOptionButton opt;
                opt.rect = QRect(cr.left(), cr.top(), cr.height(), cr.height());
                opt.state = QStyle::State_Enabled | (value == c.checked ? QStyle::State_On : QStyle::State_Off);
                style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
                continue;
            }
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cr.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Text));
            // A field the model lists is painted as its display text; one it does not list falls
            // back to the plain value.
            const int col = static_cast<int>(model_.FieldNames().indexOf(c.field));
            p.drawText(cr.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       col >= 0 ? model_.DisplayText(row, col) : value);
        }
    }
}

} // namespace vornu::ui
