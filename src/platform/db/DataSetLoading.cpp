// Opening and closing a dataset: the rows arrive from the loader one value at a time, and each is made
// to fit its field's type as the server's driver would hand it over.
#include "platform/db/DataSet.h"
#include "platform/core/Utf8.h"
#include "platform/db/DataLink.h"
#include <algorithm>

namespace vornu::db {

namespace {

// Built once and shared, so the check on every loaded text constructs no Variant.
const Variant& EmptyText()
{
    static const Variant empty = Variant(std::string());
    return empty;
}

} // namespace

// Has to run before the first row: a row's width and the type its values are fitted to are both
// read from fields_.
void TDataSet::BeginLoad(const std::vector<Column>& columns)
{
    fields_.clear();
    records_.clear();
    deleted_.clear();
    loading_.reset();
    store_.Clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        const TFieldDef* def = nullptr;
        for (const auto& d : fieldDefs_)
            if (SameName(d.name, c.name)) { def = &d; break; }
        FieldType type = c.type;
        int size = c.size;
        // A definition overrides the server only where it says something. A String column of size
        // 30 with a Float definition of size 0 becomes Float and keeps 30.
        if (def && def->type != FieldType::Unknown) type = def->type;
        if (def && def->size > 0) size = def->size;

        // The same field object serves every open, so a pointer to it never dangles.
        TField* field = nullptr;
        // A negative index_ marks a pooled field that no column is using. Two columns with the
        // same name therefore get two field objects, the first being taken by the time the second
        // looks.
        for (auto& pooled : fieldPool_)
            if (pooled->index_ < 0 && pooled->name_ == c.name) { field = pooled.get(); break; }
        if (!field) {
            fieldPool_.push_back(std::make_unique<TField>(*this, -1, c.name, type, size));
            field = fieldPool_.back().get();
        }
        field->index_ = static_cast<int>(i);
        field->type_ = type;
        field->size_ = size;
        field->displayFormat_ = def ? def->displayFormat : std::string();
        field->editMask_ = def ? def->editMask : std::string();
        field->displayLabel_ = def ? def->displayLabel : std::string();
        field->visible_ = def ? def->visible : true;
        field->readOnly_ = false;
        field->modified_ = false;
        // A reused field starts clean, so a handler set during an earlier open has to be set
        // again.
        field->OnChange = nullptr;
        fields_.push_back(field);
    }
}

// Turns a packed row into Variants. A null stored marks the row as expanded, and ValueOf tests
// exactly that to choose where to read.
void TDataSet::Record::Expand() const
{
    values_.clear();
    values_.reserve(width);
    for (std::size_t i = 0; i < width; ++i) values_.push_back(stored[i].ToVariant());
    stored = nullptr;
}

// Reads one value without expanding the row. For a packed row the result refers to scratch, so it
// holds only until scratch is used again.
const Variant& TDataSet::ValueOf(const Record& rec, std::size_t index, Variant& scratch)
{
    if (!rec.stored) return rec.Values()[index];
    scratch = rec.stored[index].ToVariant();
    return scratch;
}

// Brings one value to the field's type: Empty becomes Null, and so does an empty text in a text
// field. Values already of the right kind return early and skip the conversion.
void TDataSet::ConformLoaded(Variant& v, FieldType t) const
{
    if (v.IsEmptyOrNull()) {
        if (v.IsEmpty()) v = Variant::Null();
        return;
    }
    // The usual cases first: the value already has the field's kind.
    switch (t) {
    case FieldType::Float:
        if (v.Type() == VarType::Double) return;
        break;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        if (v.IsText()) {
            if (v == EmptyText()) v = Variant::Null();
            return;
        }
        break;
    case FieldType::DateTime:
        if (v.Type() == VarType::Date) return;
        break;
    case FieldType::Unknown:
        return;   // decided once every row is in
    default:
        break;
    }
    try {
        v = ConvertToFieldType(v, t);
    } catch (const ConversionError&) {
        // A stored value that does not fit its column's kind (text in a number column) stays as it is:
        // the list still opens, and only reading that field in the other kind fails.
    }
}

// Takes a whole row at once. With three fields, two values are padded with a Null and a fourth
// value is cut off.
void TDataSet::LoadRow(std::vector<Variant>&& values)
{
    auto rec = std::make_unique<Record>();
    rec->id = ++nextId_;
    rec->width = fields_.size();
    for (std::size_t i = 0; i < values.size() && i < fields_.size(); ++i) ConformLoaded(values[i], fields_[i]->type_);
    values.resize(fields_.size(), Variant::Null());
    rec->SetValues(std::move(values));
    records_.push_back(std::move(rec));
}

// Starts the value-by-value path: BeginRow, one Load call per column in column order, then EndRow.
// Until EndRow the row lives in loading_, so records_ does not hold a half-filled one.
void TDataSet::BeginRow()
{
    loading_ = std::make_unique<Record>();
    loading_->id = ++nextId_;
    loading_->width = fields_.size();
    loading_->stored = store_.NewRow(fields_.size());
    loadIndex_ = 0;
}

void TDataSet::LoadNull()
{
    FieldType t;
    RecordStore::PutNull(NextLoadCell(t));
}

void TDataSet::LoadInteger(std::int64_t value)
{
    FieldType t;
    StoredValue& cell = NextLoadCell(t);
    // The two direct branches write the cell without building a Variant. An Unknown field keeps
    // the integer as it came, and EndLoad decides its type later.
    if (t == FieldType::Float) {   // every Oracle number is a float
        cell.type = VarType::Double;
        cell.number = static_cast<double>(value);
    } else if (t == FieldType::Unknown) {
        cell.type = VarType::Int64;
        cell.integer = value;
    } else {
        Variant v(value);
        ConformLoaded(v, t);
        store_.Put(cell, v);
    }
}

void TDataSet::LoadFloat(double value)
{
    FieldType t;
    StoredValue& cell = NextLoadCell(t);
    if (t == FieldType::Float || t == FieldType::Unknown) {
        cell.type = VarType::Double;
        cell.number = value;
    } else {
        Variant v(value);
        ConformLoaded(v, t);
        store_.Put(cell, v);
    }
}

void TDataSet::LoadDate(double dayNumber)
{
    FieldType t;
    StoredValue& cell = NextLoadCell(t);
    if (t == FieldType::DateTime || t == FieldType::Unknown) {
        cell.type = VarType::Date;
        cell.number = dayNumber;
    } else {
        Variant v{DateTime(dayNumber)};
        ConformLoaded(v, t);
        store_.Put(cell, v);
    }
}

void TDataSet::LoadText(const char* bytes, std::size_t size)
{
    FieldType t;
    StoredValue& cell = NextLoadCell(t);
    if (size == 0) {   // Oracle has no empty text
        RecordStore::PutNull(cell);
    } else if (t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo || t == FieldType::Unknown) {
        store_.PutText(cell, bytes, size);
    } else {
        Variant v(std::string(bytes, size));
        ConformLoaded(v, t);
        store_.Put(cell, v);
    }
}

void TDataSet::LoadBytes(const char* bytes, std::size_t size)
{
    FieldType t;
    StoredValue& cell = NextLoadCell(t);
    // Empty bytes for a text field take the other branch, where ConformLoaded makes them null.
    if (t == FieldType::Unknown || (size > 0 && (t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo))) {
        store_.PutText(cell, bytes, size);
    } else {
        Variant v(std::string(bytes, size));
        ConformLoaded(v, t);
        store_.Put(cell, v);
    }
}

void TDataSet::EndRow()
{
    if (!loading_) return;
    // A row shorter than the fields reads null in the rest, as LoadRow pads it.
    for (std::size_t i = loadIndex_; i < loading_->width; ++i) RecordStore::PutNull(loading_->stored[i]);
    records_.push_back(std::move(loading_));
}

void TDataSet::EndLoad()
{
    // A column whose type neither the server nor a definition gave takes the kind of its first value.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        TField& f = *fields_[i];
        if (f.type_ != FieldType::Unknown) continue;
        // Stays String when the column holds no value at all.
        FieldType t = FieldType::String;
        Variant scratch;
        for (const auto& r : records_) {
            const Variant& v = ValueOf(*r, i, scratch);
            if (v.IsEmptyOrNull()) continue;
            if (v.IsNumeric()) t = FieldType::Float;
            else if (v.Type() == VarType::Date) t = FieldType::DateTime;
            else if (v.Type() == VarType::Boolean) t = FieldType::Boolean;
            else t = FieldType::String;
            break;
        }
        f.type_ = t;
        std::size_t longest = 0;
        for (auto& r : records_) {
            // A copy, because ValueOf may return a reference to the record's own value or to
            // scratch, and the result is written back below.
            Variant converted = ValueOf(*r, i, scratch);
            if (converted.IsEmptyOrNull()) continue;
            converted = ConvertToFieldType(converted, t);
            if (t == FieldType::String && !converted.IsNull()) longest = std::max(longest, utf8::Length(converted.ToString()));
            // Each row is written back in the form it already has, so settling a type does not
            // expand packed rows.
            if (r->stored) store_.Put(r->stored[i], converted);
            else r->Values()[i] = std::move(converted);
        }
        // A size given by the server or a definition wins; the longest text counts only when there
        // is none.
        if (t == FieldType::String && f.size_ == 0) f.size_ = static_cast<int>(longest);
    }
}

// Shared by Close and a failed Open. Rows go together with store_, because their stored pointers
// lead into it.
void TDataSet::ResetData()
{
    records_.clear();
    deleted_.clear();
    loading_.reset();
    store_.Clear();
    editBuffer_.clear();
    // Hands the fields back to the pool for the next BeginLoad; it must come before fields_ is
    // cleared, or their old index would keep them looking in use.
    for (TField* f : fields_) f->index_ = -1;
    fields_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
}

void TDataSet::Open()
{
    if (active_) return;
    Fire(BeforeOpen);
    // The BeforeOpen handler may itself have opened the dataset.
    if (active_) return;
    try {
        OpenCursor();
        // Looks at all rows to settle Unknown types, so OpenCursor must have delivered them by the
        // time it returns.
        EndLoad();
    } catch (...) {
        ResetData();
        // A second failure while closing is swallowed so that the caller gets the error that
        // stopped the open.
        try { CloseCursor(); } catch (...) {}
        throw;
    }
    // State and position are complete before anyone is notified, so handlers see a dataset ready
    // to read.
    active_ = true;
    state_ = DataSetState::Browse;
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    NotifyActive();
    Fire(AfterOpen);
    // Checked again because an AfterOpen handler may have closed the dataset or begun an edit.
    if (active_ && !records_.empty() && state_ == DataSetState::Browse) Fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!active_) return;
    Fire(BeforeClose);
    if (!active_) return;
    // Cached changes not yet applied are lost here along with the rows.
    ResetData();
    active_ = false;
    state_ = DataSetState::Inactive;
    CloseCursor();
    NotifyActive();
    Fire(AfterClose);
}

} // namespace vornu::db
