/*
 * Offers two tool buttons that insert and delete records in the data source's dataset. The link
 * calls Refresh when the dataset opens, closes, changes state or changes its data, and Refresh
 * enables the buttons under the same conditions the click methods test. Those methods test again
 * because code can call them directly.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/ui/Application.h"

#include <QHBoxLayout>

namespace vornu::ui {

TDBNavigator::TDBNavigator(QWidget* parent) : QFrame(parent) {
    SetClassName(this, "TDBNavigator");
    link_.nav = this;
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    insert_ = new QToolButton(this);
    insert_->setText(QStringLiteral("+"));
    insert_->setToolTip(QStringLiteral("Inserir registro"));
    delete_ = new QToolButton(this);
    delete_->setText(QStringLiteral("-"));
    delete_->setToolTip(QStringLiteral("Excluir registro"));
    l->addWidget(insert_);
    l->addWidget(delete_);
    l->addStretch();
    connect(insert_, &QToolButton::clicked, this, [this] { ClickInsert(); });
    connect(delete_, &QToolButton::clicked, this, [this] { ClickDelete(); });
    // Needs both buttons to exist; with no data source yet it leaves them disabled.
    Refresh();
}

void TDBNavigator::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    Refresh();
}

void TDBNavigator::ClickInsert() {
    db::TDataSet* ds = link_.DataSet();
    if (ds && ds->Active()) Guard(this, [&] { ds->Insert(); });
}

void TDBNavigator::ClickDelete() {
    db::TDataSet* ds = link_.DataSet();
    // Insert state passes even when the dataset is empty. Refresh repeats this condition for the
    // button, so change both together.
    if (ds && ds->Active() && (!ds->IsEmpty() || ds->State() == db::dsInsert)) Guard(this, [&] { ds->Delete(); });
}

void TDBNavigator::Refresh() {
    db::TDataSet* ds = link_.DataSet();
    const bool active = ds && ds->Active();
    insert_->setEnabled(active);
    delete_->setEnabled(active && (!ds->IsEmpty() || ds->State() == db::dsInsert));
}

} // namespace vornu::ui
