/*
 * Runs SQL text against a database found by name and loads the rows into the dataset. A change to
 * the text closes the query, drops the prepared statement and parses the parameters again. Opening
 * and executing share one path: connect, prepare if needed, reset, bind, step. The prepared
 * statement is kept between runs and belongs to one connection. Edits to records are handed to the
 * update object, if one is set.
 */
#include "platform/db/Query.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/UpdateSql.h"

namespace vornu::db {

// Both handlers capture this, so the query must stay at its address while SQL can call them.
TQuery::TQuery(const std::string& name, const std::string& databaseName) : databaseName_(databaseName)
{
    SetName(name);
    SQL.OnChanging = [this] { SqlChanging(); };
    SQL.OnChange = [this] { SqlChanged(); };
}

TQuery::~TQuery()
{
    // A query that goes away with its form tells nobody: its handlers may belong to the dying form.
    BeforeClose = nullptr;
    AfterClose = nullptr;
    // An exception that left a destructor would end the program; dropping it also lets the release
    // steps below run.
    try {
        Close();
    } catch (...) {
    }
    statement_.reset();
    if (database_) database_->Unregister(this);
    SetUpdateObject(nullptr);
}

void TQuery::SqlChanging()
{
    Close();
    UnPrepare();
}

void TQuery::SqlChanged()
{
    std::string text = SQL.Text();
    // Only one line feed goes: "SELECT 1\n" becomes "SELECT 1", while a text ending in two keeps
    // one.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    parsed_ = ParseSqlParams(text);
    params_.Rebuild(parsed_.names);
}

void TQuery::SetDatabaseName(const std::string& name)
{
    // The comparison is exact, so a name differing only in letter case counts as a change and
    // needs a closed query.
    if (name == databaseName_) return;
    CheckInactive();
    UnPrepare();
    if (database_) database_->Unregister(this);
    database_ = nullptr;
    databaseName_ = name;
}

TDatabase* TQuery::Database() const { return TDatabase::Find(databaseName_); }

TDatabase& TQuery::Connect()
{
    TDatabase* db = TDatabase::Find(databaseName_);
    if (!db) Error("Database '" + databaseName_ + "' not found");
    // The old statement came from the other database's session, so it goes before the registration
    // moves.
    if (db != database_) {
        statement_.reset();
        if (database_) database_->Unregister(this);
        database_ = db;
        db->Register(this);
    }
    db->GetSession();
    return *db;
}

Statement& TQuery::PreparedStatement()
{
    TDatabase& db = Connect();
    if (IsBlankSql(parsed_.text)) Error("No SQL statement available");
    // A statement prepared on connection 3 is not reused once the number is 4, even if the text is
    // the same.
    if (!statement_ || statementConnection_ != db.ConnectionNumber()) {
        // Dropped first, so that a failing Prepare leaves no statement and Prepared() tells the
        // truth.
        statement_.reset();
        statement_ = db.GetSession().Prepare(parsed_.text);
        statementConnection_ = db.ConnectionNumber();
    }
    return *statement_;
}

void TQuery::Prepare() { PreparedStatement(); }
void TQuery::UnPrepare() { statement_.reset(); }

void TQuery::BindParams(Statement& statement)
{
    // All parameters are checked before the first is bound, so a missing value leaves the
    // statement's bindings untouched.
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam& p = params_[i];
        if (!p.Bound()) Error("No value for parameter '" + p.Name() + "'");
    }
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam& p = params_[i];
        statement.Bind(p.Name(), p.ToBindValue());
    }
}

void TQuery::OpenCursor()
{
    Statement& st = PreparedStatement();
    st.Reset();
    BindParams(st);
    const int n = st.ColumnCount();
    // Open is for statements that return rows; anything else is refused before it runs.
    if (n == 0) Error("The statement returns no rows; use ExecSQL");
    std::vector<Column> columns(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Column& c = columns[static_cast<std::size_t>(i)];
        c.name = st.ColumnName(i);
        c.type = FieldTypeFromDeclared(st.DeclaredType(i), c.size);
    }
    BeginLoad(columns);
    try {
        // Straight from the statement into the record store: no Value, no Variant per value.
        while (st.Step()) {
            BeginRow();
            for (int i = 0; i < n; ++i) {
                const ColumnRef c = st.ColumnAt(i);
                switch (c.kind) {
                case ColumnRef::Kind::Null: LoadNull(); break;
                case ColumnRef::Kind::Integer: LoadInteger(c.integer); break;
                case ColumnRef::Kind::Float: LoadFloat(c.number); break;
                case ColumnRef::Kind::Date: LoadDate(c.number); break;
                case ColumnRef::Kind::Text: LoadText(c.bytes, c.size); break;
                case ColumnRef::Kind::Blob: LoadBytes(c.bytes, c.size); break;
                }
            }
            EndRow();
        }
    } catch (...) {
        // A failure of Reset is swallowed here so that the bare throw passes on the loading error.
        try { st.Reset(); } catch (...) {}
        throw;
    }
    st.Reset();
}

void TQuery::ExecSQL()
{
    CheckInactive();
    Statement& st = PreparedStatement();
    st.Reset();
    BindParams(st);
    try {
        // Any rows are discarded; stepping to the end completes the statement. If a step throws,
        // rowsAffected_ keeps the count of the previous run.
        while (st.Step()) {
        }
        rowsAffected_ = st.RowsAffected();
    } catch (...) {
        try { st.Reset(); } catch (...) {}
        throw;
    }
    st.Reset();
}

void TQuery::SetUpdateObject(TUpdateSQL* updateObject)
{
    // Setting the same object again must not repeat the registration. Passing nullptr only
    // detaches, as the destructor does.
    if (updateObject_ == updateObject) return;
    if (updateObject_) updateObject_->RemoveUser(this);
    updateObject_ = updateObject;
    if (updateObject_) updateObject_->AddUser(this);
}

void TQuery::ApplyRecord(UpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& oldValues)
{
    if (!updateObject_) Error("Cannot modify a read-only dataset");
    updateObject_->ApplyChange(*this, kind, values, oldValues);
}

void TQuery::BeginApply()
{
    if (updateObject_) updateObject_->BeginBatch();
}

void TQuery::FinishApply()
{
    if (updateObject_) updateObject_->FinishBatch(*this);
}

void TQuery::EndApply() noexcept
{
    if (updateObject_) updateObject_->EndBatch();
}

void TQuery::DatabaseDisconnecting()
{
    // The registration in database_ stays, so a later Connect to the same database only has to
    // prepare again.
    Close();
    statement_.reset();
    if (updateObject_) updateObject_->ReleaseStatements();
}

} // namespace vornu::db
