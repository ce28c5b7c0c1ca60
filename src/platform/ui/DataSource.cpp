/*
 * Keeps controls and datasets in step: a source holds the dataset through its own link and passes
 * it to the links registered with it, or passes null while it is disabled. Links register and
 * unregister themselves, so both sides point at each other and either may be destroyed first. A
 * field link adds the editing cycle: Edit opens the record, Modified marks typed text,
 * UpdateRecord writes it back, and Changed redraws unless the link itself is causing the change.
 */
#include "platform/ui/DataSource.h"

#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/DataSetModel.h"

#include <algorithm>

namespace vornu::ui {

TSourceLink::~TSourceLink() { SetDataSource(nullptr); }

void TSourceLink::SetDataSource(TDataSource* source) {
    if (source_ == source) return;
    if (source_) {
        auto& v = source_->links_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    source_ = source;
    if (source_) source_->links_.push_back(this);
    SetDataSet(source_ && source_->Enabled() ? source_->DataSet() : nullptr);
}

TDataSource::TDataSource(QObject* parent) : QObject(parent) {
    SetClassName(this, "TDataSource");
    own_.source = this;
}

TDataSource::~TDataSource() {
    // The loop walks a copy because a notified link may register or unregister and so alter
    // links_.
    const auto links = links_;
    for (TSourceLink* l : links) {
        // Cleared before the dataset goes, so the link's own destructor later finds no source to
        // unregister from.
        l->source_ = nullptr;
        l->SetDataSet(nullptr);
    }
}

void TDataSource::SetDataSet(db::TDataSet* dataSet) {
    // The source's own link keeps the dataset even while disabled, so SetEnabled(true) can hand it
    // out again.
    own_.SetDataSet(dataSet);
    const auto links = links_;
    for (TSourceLink* l : links) l->SetDataSet(enabled_ ? dataSet : nullptr);
    Fire(OnStateChange, this);
}

db::DataSetState TDataSource::State() const {
    return DataSet() && enabled_ ? DataSet()->State() : db::DataSetState::Inactive;
}

void TDataSource::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    const auto links = links_;
    for (TSourceLink* l : links) l->SetDataSet(enabled_ ? DataSet() : nullptr);
}

void TDataSource::OwnLink::StateChanged() { Fire(source->OnStateChange, source); }
void TDataSource::OwnLink::DataSetChanged() { Fire(source->OnDataChange, source); }
void TDataSource::OwnLink::DataSetScrolled() { Fire(source->OnDataChange, source); }
void TDataSource::OwnLink::RecordChanged(db::TField*) { Fire(source->OnDataChange, source); }
void TDataSource::OwnLink::ActiveChanged() {
    Fire(source->OnStateChange, source);
    Fire(source->OnDataChange, source);
}

db::TField* TFieldDataLink::Field() const {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || FieldName.isEmpty()) return nullptr;
    return ds->FindField(FieldName.toStdString());
}

bool TFieldDataLink::Active() const { return DataSet() && DataSet()->Active(); }

bool TFieldDataLink::CanModify() const {
    db::TField* f = Field();
    return f && !ReadOnly && !f->ReadOnly();
}

bool TFieldDataLink::Editing() const {
    db::TDataSet* ds = DataSet();
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
}

bool TFieldDataLink::Edit() {
    if (!CanModify()) return false;
    if (!Editing()) {
        // Going into edit does not change the record: the control keeps what the user is typing.
        beginning_ = true;
        try {
            DataSet()->Edit();
        } catch (...) {
            // Left set, this flag would make Changed ignore later redraws.
            beginning_ = false;
            throw;
        }
        beginning_ = false;
    }
    return Editing();
}

void TFieldDataLink::UpdateRecord() {
    // Writing the field can notify this link again, and writing_ stops that from re-entering here
    // or redrawing over the text. If the handler throws, modified_ stays set and the text still
    // counts as unsaved.
    if (!modified_ || writing_) return;
    writing_ = true;
    try {
        if (OnUpdateData) OnUpdateData();
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    modified_ = false;
}

void TFieldDataLink::Reset() {
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::StateChanged() {
    if (OnEditingChange) OnEditingChange();
    // A cancelled edit shows the stored value again.
    if (!Editing() && !beginning_) Changed();
}

void TFieldDataLink::RecordChanged(db::TField* field) {
    // A null field stands for the whole record, so it redraws too.
    if (field && field != Field()) return;
    Changed();
}

void TFieldDataLink::Changed() {
    if (writing_ || beginning_) return;
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

} // namespace vornu::ui
