#pragma once
// A field of a dataset: one column of the current record, typed, with the display properties the grids,
// edits and reports read. Fields live from the dataset's open to its close; a query rebuilds them from the
// result's columns at each open, taking type, size and display properties from its field definitions
// when it declares one for the column.
#include "platform/core/Api.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSetTypes.h"
#include <filesystem>
#include <functional>
#include <string>

namespace vornu::db {

class TDataSet;

// A persistent field definition: what a query declares for a column whose type the result alone cannot
// tell (an expression, a constant in an empty result), and the display properties it keeps across opens.
struct VORNU_API TFieldDef {
    std::string name;
    FieldType type = FieldType::Unknown;   // Unknown: the result's type
    int size = 0;
    std::string displayFormat;
    std::string editMask;
    std::string displayLabel;
    bool visible = true;
};

class VORNU_API TField {
public:
    TField(TDataSet& dataSet, int index, std::string name, FieldType type, int size);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet& DataSet() const { return *dataSet_; }
    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Index() const { return index_; }          // position in select order, from 0
    int FieldNo() const { return index_ + 1; }

    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const std::string& format) { displayFormat_ = format; }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& mask) { editMask_ = mask; }
    // The caption grids and labels show; the field name when none was given.
    std::string DisplayLabel() const { return displayLabel_.empty() ? name_ : displayLabel_; }
    void SetDisplayLabel(const std::string& label) { displayLabel_ = label; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    bool IsBlob() const { return IsBlobType(type_); }
    bool IsNull() const;
    // The current record's value (Null on an empty or closed dataset). The reference holds until the
    // cursor moves or the record changes; copy it to keep it.
    const Variant& Value() const;
    Variant OldValue() const;                    // as loaded or last applied; Null for a new record

    // Null reads as "", 0 and day 0.
    std::string AsString() const;                // a date: short date, plus the time when not midnight
    int AsInteger() const;                       // a float is rounded, halves to even
    long long AsLargeInt() const;
    double AsFloat() const;
    DateTime AsDateTime() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;

    // Writing needs the dataset in edit or insert state. Texts are read with the process's format
    // settings; an empty text makes a null.
    void SetValue(const Variant& value);
    void SetAsString(const std::string& value);
    void SetAsInteger(long long value);
    void SetAsLargeInt(long long value) { SetAsInteger(value); }
    void SetAsFloat(double value);
    void SetAsDateTime(DateTime value);
    void SetAsCurrency(Currency value);
    void SetAsBoolean(bool value);
    void Clear();

    // What grids and reports show: the display format (numbers and dates) or the edit mask (texts)
    // applied; "" for null.
    std::string DisplayText() const;
    // The same for a value of another record of the dataset (TDataSet::ValueAt).
    std::string DisplayTextOf(const Variant& value) const;
    std::string AsStringOf(const Variant& value) const;

    // Large objects: the bytes, loading and saving a file, and the modified flag a write sets until the
    // record is posted, cancelled or left.
    std::string AsBytes() const { return AsString(); }
    void SetAsBytes(const std::string& bytes) { SetAsString(bytes); }
    void LoadFromFile(const std::filesystem::path& file);
    void SaveToFile(const std::filesystem::path& file) const;
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Runs after every write of the field.
    std::function<void(TField& Sender)> OnChange;

    // The value converted to this field's kind (for loading, locating and writing).
    Variant Convert(const Variant& value) const;

private:
    friend class TDataSet;
    TDataSet* dataSet_;
    int index_;
    std::string name_;
    FieldType type_;
    int size_;
    std::string displayFormat_;
    std::string editMask_;
    std::string displayLabel_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool modified_ = false;
};

// Converts a value to a field kind: numbers to numbers, texts read with the format settings (raising
// ConversionError when they are not numbers or dates), an empty text and Empty to Null.
VORNU_API Variant ConvertToFieldType(const Variant& value, FieldType type);

// Applies an edit mask ("99-9999;0;_" style: mask, whether literals are stored, blank character) to a
// stored text, as a masked edit shows it.
VORNU_API std::string FormatMaskText(const std::string& editMask, const std::string& value);

} // namespace vornu::db
