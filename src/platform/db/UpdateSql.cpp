/*
 * Sends a query's inserted, modified and deleted records to the server through three SQL texts
 * held per kind of change. A text is parsed when first needed, its parameters are matched to the
 * query's fields, and the statement is then bound and run for a record. Parse results and prepared
 * statements sit in parallel slots indexed by kind, and editing a text clears its slot in both.
 * Outside a batch a statement lasts for one record; inside one it is kept until the outermost
 * batch ends. FinishBatch must run before the batch counts as saved, since it collects the answers
 * of inserts sent ahead.
 */
#include "platform/db/UpdateSql.h"
#include "platform/db/ServerEngine_p.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include <algorithm>

namespace vornu::db {

namespace {

// The result indexes the three-element arrays, so the kinds must number 0 to 2.
std::size_t Slot(UpdateKind kind) { return static_cast<std::size_t>(kind); }

vornu::db::Value BindValueOf(const Variant& v, FieldType type)
{
    if (v.IsEmptyOrNull()) return vornu::db::Value();
    switch (type) {
    case FieldType::Blob: return vornu::db::Value::Blob(v.ToString());
    case FieldType::Currency: return vornu::db::Value(Variant(v.ToDouble()));
    case FieldType::Boolean: return vornu::db::Value(Variant(static_cast<std::int64_t>(v.ToBool() ? 1 : 0)));
    default: return vornu::db::Value(v);
    }
}

// Most values bind as they are held; these kinds are sent the way the server column takes them.
bool NeedsBindConversion(const Variant& v, FieldType type)
{
    // An empty variant goes through BindValueOf, which turns it into a default Value; a null one
    // binds as it stands whatever the field type.
    if (v.IsEmpty()) return true;
    return !v.IsNull() && (type == FieldType::Blob || type == FieldType::Currency || type == FieldType::Boolean);
}

} // namespace

TUpdateSQL::TUpdateSQL(const std::string& name) : name_(name)
{
    // The hooks capture this, which holds because the object can be neither copied nor assigned.
    InsertSQL.OnChange = [this] { SqlChanged(UpdateKind::Insert); };
    ModifySQL.OnChange = [this] { SqlChanged(UpdateKind::Modify); };
    DeleteSQL.OnChange = [this] { SqlChanged(UpdateKind::Delete); };
}

TUpdateSQL::~TUpdateSQL()
{
    // Queries may outlive this object, so their pointers back to it are cleared.
    for (TQuery* q : std::vector<TQuery*>(users_)) q->updateObject_ = nullptr;
    users_.clear();
}

TStrings& TUpdateSQL::SQL(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: return InsertSQL;
    case UpdateKind::Delete: return DeleteSQL;
    case UpdateKind::Modify: break;
    }
    return ModifySQL;
}

void TUpdateSQL::SqlChanged(UpdateKind kind)
{
    // Both caches go together: a statement kept from the old text would otherwise still run after
    // the edit.
    parsedValid_[Slot(kind)] = false;
    prepared_[Slot(kind)] = Prepared();
}

const ParsedSql& TUpdateSQL::Parsed(UpdateKind kind)
{
    const std::size_t s = Slot(kind);
    if (!parsedValid_[s]) {
        std::string text = SQL(kind).Text();
        // Drops one newline at the end of the joined lines, so the server gets the text without
        // it.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        parsed_[s] = ParseSqlParams(text);
        parsedValid_[s] = true;
    }
    return parsed_[s];
}

void TUpdateSQL::AddUser(TQuery* query)
{
    // Removing first keeps the list free of duplicates and moves a returning query to the back,
    // where DataSet() looks.
    RemoveUser(query);
    users_.push_back(query);
}

void TUpdateSQL::RemoveUser(TQuery* query)
{
    users_.erase(std::remove(users_.begin(), users_.end(), query), users_.end());
    // A slot holds the query's bare address. Left filled, it could match another query later
    // created at the same address.
    for (auto& p : prepared_)
        if (p.query == query) p = Prepared();
}

void TUpdateSQL::ReleaseStatements() noexcept
{
    for (auto& p : prepared_) p = Prepared();
}

void TUpdateSQL::FinishBatch(TQuery& query)
{
    if (sentWithoutWaiting_) {
        // Cleared before the call, so a failure raised by FinishSent does not leave the flag set
        // for the next batch.
        sentWithoutWaiting_ = false;
        FinishSent(query.Connect().GetSession());
    }
}

void TUpdateSQL::EndBatch() noexcept
{
    // Batches nest: with a depth of 2 the first call only counts down to 1, and the second
    // releases the statements. An extra call leaves the depth at 0.
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ == 0)
        for (auto& p : prepared_) p = Prepared();
}

// Binds and runs one record. Both vectors are indexed by field position in the query, and values
// must cover each field the statement names.
void TUpdateSQL::ApplyChange(TQuery& query, UpdateKind kind, const std::vector<Variant>& values,
                             const std::vector<Variant>& oldValues)
{
    const ParsedSql& parsed = Parsed(kind);
    if (IsBlankSql(parsed.text)) return;

    TDatabase& db = query.Connect();
    Prepared& p = prepared_[Slot(kind)];
    // A kept statement is reused only for the same database, connection number and query; a change
    // in one of them means preparing and matching the fields again.
    if (!p.statement || p.database != &db || p.connection != db.ConnectionNumber() || p.query != &query) {
        p = Prepared();
        // Each parameter names a field of the query, or OLD_ and a field for the value as loaded.
        for (const std::string& name : parsed.names) {
            Binding b;
            b.name = name;
            TField* field = nullptr;
            // OLD_PRICE means the loaded value of PRICE. If the query has no PRICE, the whole name
            // is tried as a field called OLD_PRICE and binds its new value. A bare OLD_ is too
            // short for the prefix rule.
            if (name.size() > 4 && SameName(name.substr(0, 4), "OLD_")) {
                field = query.FindField(name.substr(4));
                b.old = field != nullptr;
            }
            if (!field) field = query.FindField(name);
            if (!field) {
                const std::string who = name_.empty() ? query.Name() : name_;
                throw DataSetError((who.empty() ? std::string() : who + ": ") + "Field '" + name + "' not found");
            }
            b.field = field->Index();
            b.type = field->DataType();
            p.bindings.push_back(b);
        }
        const std::string keyword = FirstKeyword(parsed.text);
        // Only texts starting with these words have their row count checked at the end; one
        // starting with EXECUTE, say, may affect no rows without an error.
        p.dml = keyword == "INSERT" || keyword == "UPDATE" || keyword == "DELETE" || keyword == "MERGE";
        p.insert = keyword == "INSERT";
        p.statement = db.GetSession().Prepare(parsed.text);
        // Each binding finds its place in the statement once; the records then bind by position.
        const std::vector<std::string>& placed = p.statement->ParamNames();
        for (Binding& b : p.bindings) {
            b.position = kUnused;
            for (std::size_t k = 0; k < placed.size(); ++k)
                if (SameParamName(placed[k], b.name)) { b.position = k; break; }
        }
        p.database = &db;
        p.connection = db.ConnectionNumber();
        p.query = &query;
    }

    Statement& st = *p.statement;
    // Copied out because the slot may be emptied before the row check reads it.
    const bool dml = p.dml;
    int rows = 0;
    try {
        st.Reset();
        for (const Binding& b : p.bindings) {
            if (b.position == kUnused) continue;   // a name the statement does not use
            const auto i = static_cast<std::size_t>(b.field);
            // A list of old values that is too short falls back to the new value: with two old
            // values, field 3 binds values[3].
            const Variant& v = b.old ? (i < oldValues.size() ? oldValues[i] : values[i]) : values[i];
            if (NeedsBindConversion(v, b.type)) st.BindAt(b.position, BindValueOf(v, b.type));
            else st.BindAt(b.position, v);
        }
        // An insert of a batch goes to the shared server without waiting for its answer: a round trip per
        // record cost several times the rows themselves. It always writes its one row or fails, which
        // FinishBatch raises.
        if (batchDepth_ > 0 && p.insert && SendWithoutWaiting(st)) {
            sentWithoutWaiting_ = true;
            st.Reset();
            return;
        }
        // Steps to the end and discards rows the statement may return; the affected count is read
        // after that.
        while (st.Step()) {
        }
        rows = st.RowsAffected();
        st.Reset();
    } catch (...) {
        // A second failure while resetting is swallowed so that the caller sees the first one.
        // Within a batch the statement stays prepared for the next record.
        try { st.Reset(); } catch (...) {}
        if (batchDepth_ == 0) p = Prepared();
        throw;
    }
    if (batchDepth_ == 0) p = Prepared();
    if (CheckRowsAffected && dml && rows == 0) {
        const std::string who = name_.empty() ? query.Name() : name_;
        throw DataSetError((who.empty() ? std::string() : who + ": ") + "Update failed");
    }
}

void TUpdateSQL::Apply(UpdateKind kind)
{
    TQuery* query = DataSet();
    if (!query) throw DataSetError("Update object '" + name_ + "' has no dataset");
    std::vector<Variant> values;
    std::vector<Variant> old;
    // Collected in field order, so that the index stored in each binding finds its value in both
    // lists.
    for (int i = 0; i < query->FieldCount(); ++i) {
        values.push_back(query->Fields(i).Value());
        old.push_back(query->Fields(i).OldValue());
    }
    ApplyChange(*query, kind, values, old);
}

} // namespace vornu::db
