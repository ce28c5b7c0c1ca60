#pragma once
#include "platform/core/Api.h"
#include "platform/core/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/DataSource.h"
#include <QComboBox>
#include <vector>

namespace vornu::ui {

// A combo over a list dataset: shows ListField, keeps KeyField as its value, and writes the key into the
// data field (when it has one) when the user chooses.
class VORNU_API TDBLookupComboBox : public TWinControl<QComboBox> {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent);
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field);
    void SetListSource(TDataSource* source);
    QString KeyField, ListField;

    Variant KeyValue() const;
    void SetKeyValue(const Variant& key);
    // Chooses the row with this key as the user would: the data field is written and OnCloseUp runs.
    void Choose(const Variant& key);
    // Reads the list again from the list dataset.
    void RefreshList();

    TNotifyEvent OnCloseUp;

protected:
    void hidePopup() override;

private:
    void ShowField();
    TFieldDataLink link_;
    TFieldDataLink list_;
    std::vector<Variant> keys_;
    bool showing_ = false;
    bool listing_ = false;
};

} // namespace vornu::ui
