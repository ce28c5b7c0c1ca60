#pragma once
// The observer through which data-aware controls follow a dataset. A link is attached to one dataset at a
// time and detaches itself when either side goes away. While the dataset's controls are disabled
// (DisableControls) no link hears anything; enabling them again sends one DataSetChanged.
#include "platform/core/Api.h"

namespace vornu::db {

class TDataSet;
class TField;

class VORNU_API TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }

    // The dataset was opened or closed (or the link was attached to another dataset).
    virtual void ActiveChanged() {}
    // The dataset's state changed (browse, edit, insert, inactive).
    virtual void StateChanged() {}
    // The records changed as a whole: open, post, delete, cancel, cached updates reverted.
    virtual void DataSetChanged() {}
    // The current record moved.
    virtual void DataSetScrolled() { RecordChanged(nullptr); }
    // A field of the current record was written (nullptr: the record as a whole).
    virtual void RecordChanged(TField* field) { (void)field; }
    // Asked before a post: a control holding typed text writes it into its field now.
    virtual void UpdateData() {}

private:
    friend class TDataSet;
    TDataSet* dataSet_ = nullptr;
};

} // namespace vornu::db
