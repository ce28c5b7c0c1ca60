/*
 * Fills a combo from a list dataset and keeps keys_ parallel to the items, so that item i stands
 * for keys_[i]. A change in the list dataset leads to RefreshList, a change in the data field to
 * ShowField, and a choice by the user to Choose, which writes the key into the field. SetKeyValue
 * only selects an item and writes nothing.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls_p.h"
#include "platform/ui/DataSetModel.h"

namespace vornu::ui {

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TWinControl<QComboBox>(parent) {
    SetClassName(this, "TDBLookupComboBox");
    link_.OnDataChange = [this] { ShowField(); };
    list_.OnDataChange = [this] {
        if (!listing_) RefreshList();
    };
    // Qt emits activated for choices of the user only, so the setCurrentIndex call in SetKeyValue
    // does not come back as a write.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(keys_.size())) Choose(keys_[static_cast<std::size_t>(i)]);
    });
}

void TDBLookupComboBox::SetDataField(const QString& field) {
    link_.FieldName = field;
    ShowField();
}

void TDBLookupComboBox::SetListSource(TDataSource* source) {
    list_.SetDataSource(source);
    RefreshList();
}

void TDBLookupComboBox::RefreshList() {
    if (listing_) return;
    listing_ = true;
    // Read before the clearing below, since KeyValue needs both the current item and keys_.
    const Variant keep = KeyValue();
    showing_ = true;
    clear();
    keys_.clear();
    db::TDataSet* ds = list_.DataSet();
    if (ds && ds->Active()) {
        // Both field names must be set by now; if either is not found, the list stays empty until
        // the next refresh.
        db::TField* key = ds->FindField(KeyField.toStdString());
        db::TField* shown = ds->FindField(ListField.toStdString());
        if (key && shown) {
            // The list is read once per change of the list dataset, from its held records: its cursor, its
            // events and the controls on it are left alone.
            for (int rec = 0; rec < ds->RecordCount(); ++rec) {
                const Variant& k = ds->ValueAt(rec, key->Index());
                QString text;
                try {
                    text = QString::fromStdString(shown->DisplayTextOf(ds->ValueAt(rec, shown->Index())));
                } catch (const ConversionError&) {
                    // A value the field cannot show is listed empty, as the grids show it.
                }
                keys_.push_back(k);
                addItem(text);
            }
        }
    }
    showing_ = false;
    listing_ = false;
    // A data field decides the selection. Without one the earlier key is looked up in the new
    // list, and nothing is selected if it has gone.
    if (link_.Field()) ShowField();
    else SetKeyValue(keep);
}

Variant TDBLookupComboBox::KeyValue() const {
    const int i = currentIndex();
    return i >= 0 && i < static_cast<int>(keys_.size()) ? keys_[static_cast<std::size_t>(i)] : Variant::Null();
}

// Among duplicate keys the last one wins: with keys 5, 7, 5 the key 5 selects item 2. An empty,
// null or unknown key clears the selection.
void TDBLookupComboBox::SetKeyValue(const Variant& key) {
    showing_ = true;
    int found = -1;
    if (!key.IsEmptyOrNull())
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == key) found = static_cast<int>(i);
    setCurrentIndex(found);
    showing_ = false;
}

void TDBLookupComboBox::ShowField() {
    db::TField* f = link_.Field();
    if (f) SetKeyValue(f->Value());
}

void TDBLookupComboBox::Choose(const Variant& key) {
    SetKeyValue(key);
    if (db::TField* f = link_.Field()) {
        // The combo already shows the new key here, so a refused edit has to put the field's value
        // back.
        if (BeginEdit(this, link_)) Guard(this, [&] { f->SetValue(key); });
        else ShowField();
    }
    Fire(OnCloseUp, this);
}

void TDBLookupComboBox::hidePopup() { QComboBox::hidePopup(); }

} // namespace vornu::ui
