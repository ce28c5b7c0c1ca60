#pragma once
// The data source between a dataset and the data-aware controls: a form component (DS_...) that controls
// bind to, also from another form. A field link follows one field of the source's dataset for a control.
#include "platform/core/Api.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Events.h"
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace vornu::ui {

class TDataSource;

// A data link that follows whatever dataset its data source points at.
class VORNU_API TSourceLink : public db::TDataLink {
public:
    TSourceLink() = default;
    ~TSourceLink() override;
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }

private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};

class VORNU_API TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    db::TDataSet* DataSet() const { return own_.DataSet(); }
    void SetDataSet(db::TDataSet* dataSet);
    db::DataSetState State() const;
    // A disabled source shows its controls no data.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);

    TNotifyEvent OnDataChange, OnStateChange;

private:
    friend class TSourceLink;
    struct OwnLink : db::TDataLink {
        TDataSource* source = nullptr;
        void StateChanged() override;
        void DataSetChanged() override;
        void DataSetScrolled() override;
        void RecordChanged(db::TField* field) override;
        void ActiveChanged() override;
    };
    OwnLink own_;
    std::vector<TSourceLink*> links_;
    bool enabled_ = true;
};

// One field of the source's dataset for one control: tells the control when to show the field again, when
// the editing state changes, and when to write its text into the field.
class VORNU_API TFieldDataLink : public TSourceLink {
public:
    QString FieldName;
    std::function<void()> OnDataChange;     // show the field's value again
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;     // write the control's value into the field

    db::TField* Field() const;
    bool Active() const;
    bool CanModify() const;
    bool Editing() const;
    // Puts the dataset into edit state (an insert stays an insert); false when the field cannot be changed.
    bool Edit();
    // The control's value differs from the field's.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Writes the control's value into the field when it was modified.
    void UpdateRecord();
    // Shows the field again, dropping what was typed.
    void Reset();

    bool ReadOnly = false;

protected:
    void ActiveChanged() override { Changed(); }
    void StateChanged() override;
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled() override { Changed(); }
    void RecordChanged(db::TField* field) override;
    void UpdateData() override { UpdateRecord(); }

private:
    void Changed();
    bool modified_ = false;
    bool writing_ = false;
    bool beginning_ = false;
};

} // namespace vornu::ui
