#pragma once
#include "platform/core/Api.h"
#include "platform/ui/DataSource.h"
#include <QFrame>
#include <QToolButton>

namespace vornu::ui {

// The navigator with only the buttons that insert and delete a record; it deletes without asking.
class VORNU_API TDBNavigator : public QFrame {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent);
    void SetDataSource(TDataSource* source);
    void ClickInsert();
    void ClickDelete();
    QToolButton* InsertButton() const { return insert_; }
    QToolButton* DeleteButton() const { return delete_; }

private:
    void Refresh();
    struct Link : TSourceLink {
        TDBNavigator* nav = nullptr;
        void ActiveChanged() override { nav->Refresh(); }
        void StateChanged() override { nav->Refresh(); }
        void DataSetChanged() override { nav->Refresh(); }
    };
    Link link_;
    QToolButton* insert_;
    QToolButton* delete_;
};

} // namespace vornu::ui
