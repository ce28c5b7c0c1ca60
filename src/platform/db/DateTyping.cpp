// The typing of whole statements: queries with their FROM lists, subqueries and set operations, and the
// rows that INSERT and UPDATE write.
#include "platform/db/DateTyping_p.h"
#include "platform/db/DateTyper_p.h"

namespace vornu::db::bridge {

namespace typing {

// Reads the statement; the result columns of a query (empty otherwise).
Results Typer::Statement(bool& changesSchema)
{
    // The first word picks the reader, and k_ then moves over the significant tokens. Marks are
    // collected on the way; the tokens themselves change in Apply.
    Results r;
    if (W(0, "SELECT") || W(0, "WITH") || Op(0, "(")) r = Query(nullptr);
    else if (W(0, "INSERT")) Insert();
    else if (W(0, "UPDATE")) Update();
    else if (W(0, "DELETE")) Delete();
    else if (W(0, "CREATE") || W(0, "DROP") || W(0, "ALTER")) {
        // Of the schema statements, CREATE VIEW is read further because it holds a query; the
        // others return here with no result columns.
        changesSchema = true;
        if (!W(0, "CREATE")) return r;
        k_ = 1;
        if (W(k_, "OR") && W(k_ + 1, "REPLACE")) k_ += 2;
        if (W(k_, "FORCE") || W(k_, "NOFORCE")) ++k_;
        if (!W(k_, "VIEW")) return r;
        ++k_;
        Name();
        if (Op(k_, "(")) k_ = Match(k_) + 1;
        Expect("AS");
        r = Query(nullptr);
    } else {
        // Other statements are left unread: no marks and no failure.
        return r;
    }
    // Tokens left over mean the reading did not follow the statement, so its marks must not be
    // applied.
    if (k_ != n_) throw Unreadable{};
    return r;
}

void Typer::Apply()
{
    // Inner expressions are marked before the ones around them, so a later prefix goes in front
    // and a later suffix behind. ORA_D( and then TO_CHAR( on the same token d give
    // TO_CHAR(ORA_D(d)).
    for (const Edit& e : edits_) {
        Token& t = tokens_[e.token];
        if (e.before) t.prefix = e.text + t.prefix;
        else t.suffix += e.text;
    }
}

// ---- queries ----
Results Typer::Query(const Scope* outer)
{
    if (W(k_, "WITH")) {
        ++k_;
        while (true) {
            const std::string name = Name();
            if (Op(k_, "(")) k_ = Match(k_) + 1;
            Expect("AS");
            Expect("(");
            // The name is entered after its query was read, so the WITH queries that follow and
            // the main query can use its columns.
            ctes_[name] = Query(outer).columns;
            Expect(")");
            if (!Op(k_, ",")) break;
            ++k_;
        }
    }
    Scope last;
    Results r = Branch(outer, last);
    while (W(k_, "UNION") || W(k_, "INTERSECT") || W(k_, "MINUS") || W(k_, "EXCEPT")) {
        ++k_;
        if (W(k_, "ALL")) ++k_;
        Scope other;
        Results more = Branch(outer, other);
        // The first branch gives the names and types; a later one fills in a type that is still
        // unknown or NULL. For SELECT NULL ... UNION SELECT hired ..., with hired a date, column 0
        // changes from Null to Date. The shorter list bounds the loop.
        for (std::size_t i = 0; i < r.types.size() && i < more.types.size(); ++i)
            if (r.types[i] == SqlType::Unknown || r.types[i] == SqlType::Null) {
                r.types[i] = more.types[i];
                r.columns[i].isDate = more.types[i] == SqlType::Date;
            }
        // After a set operation ORDER BY refers to the result columns, so the tables of the first
        // branch are no longer offered.
        last.sources.clear();
    }
    if (W(k_, "ORDER") && W(k_ + 1, "BY")) {
        k_ += 2;
        // Points into r, which lives until this method returns; last must not be used beyond it.
        last.results = &r.columns;
        while (true) {
            Expression(last);
            if (W(k_, "ASC") || W(k_, "DESC")) ++k_;
            if (W(k_, "NULLS") && (W(k_ + 1, "FIRST") || W(k_ + 1, "LAST"))) k_ += 2;
            if (!Op(k_, ",")) break;
            ++k_;
        }
    }
    if (W(k_, "LIMIT")) {
        ++k_;
        Expression(last);
        if (W(k_, "OFFSET")) { ++k_; Expression(last); }
    }
    // The rest of the clause holds nothing to type. Stopping at a closing parenthesis leaves it
    // for the caller's Expect.
    if (W(k_, "FOR") && W(k_ + 1, "UPDATE"))
        while (k_ < n_ && !Op(k_, ")")) ++k_;
    return r;
}

Results Typer::Branch(const Scope* outer, Scope& scope)
{
    // A parenthesised branch is a whole query with a scope of its own. The caller's scope stays
    // empty, so an ORDER BY behind it resolves against the result columns.
    if (Op(k_, "(")) {
        ++k_;
        Results r = Query(outer);
        Expect(")");
        return r;
    }
    Expect("SELECT");
    if (W(k_, "DISTINCT") || W(k_, "ALL") || W(k_, "UNIQUE")) ++k_;
    scope.outer = outer;
    // The FROM list first: the select list names its tables.
    const long items = k_;
    // Looks ahead for this query's own FROM, jumping over parentheses. In SELECT (SELECT MAX(d)
    // FROM t) m FROM u the jump lands on m, and the FROM found is the one before u. Without a FROM
    // the search stops at the next clause, the closing parenthesis or the end.
    long from = k_;
    while (from < n_ && !W(from, "FROM") && !Op(from, ")") && !W(from, "UNION") && !W(from, "INTERSECT") &&
           !W(from, "MINUS") && !W(from, "EXCEPT") && !W(from, "WHERE") && !W(from, "GROUP") && !W(from, "ORDER"))
        from = Op(from, "(") ? Match(from) + 1 : from + 1;
    long after = from;
    if (W(from, "FROM")) {
        k_ = from + 1;
        FromList(scope);
        after = k_;
    }
    // Back to the select list, now that scope holds the tables its names refer to.
    k_ = items;
    Results r = SelectList(scope);
    // The list must end exactly where the search stopped; otherwise an item was misread.
    if (k_ != from) throw Unreadable{};
    k_ = after;
    if (W(k_, "WHERE")) { ++k_; Expression(scope); }
    // The two clauses may come in either order, and each starts with two words.
    while ((W(k_, "CONNECT") && W(k_ + 1, "BY")) || (W(k_, "START") && W(k_ + 1, "WITH"))) {
        k_ += 2;
        if (W(k_, "NOCYCLE")) ++k_;
        Expression(scope);
    }
    if (W(k_, "GROUP") && W(k_ + 1, "BY")) {
        k_ += 2;
        Expression(scope);
        while (Op(k_, ",")) { ++k_; Expression(scope); }
    }
    if (W(k_, "HAVING")) { ++k_; Expression(scope); }
    return r;
}

Results Typer::SelectList(const Scope& scope)
{
    Results r;
    while (true) {
        if (Op(k_, "*")) {
            ++k_;
            for (const Source& s : scope.sources) AddAll(r, s);
        } else if (IsName(k_) && Op(k_ + 1, ".") && Op(k_ + 2, "*")) {
            const std::string q = NameText(k_);
            k_ += 3;
            const Source* s = Find(scope, q);
            // A qualifier that names no source leaves the number of columns open, so positions in
            // the result can no longer be relied on.
            if (s) AddAll(r, *s);
            else r.exact = false;
        } else if (IsName(k_) && Op(k_ + 1, ".") && IsName(k_ + 2) && Op(k_ + 3, ".") && Op(k_ + 4, "*")) {
            const std::string q = NameText(k_) + "." + NameText(k_ + 2);
            k_ += 5;
            const Source* s = Find(scope, q);
            if (s) AddAll(r, *s);
            else r.exact = false;
        } else {
            Expr e = Expression(scope);
            ColumnInfo col;
            // A plain column brings its own name; an alias read below replaces it.
            col.name = e.column;
            if (W(k_, "AS")) ++k_;
            if (IsAlias(k_) && !W(k_, "FROM")) col.name = NameText(k_++);
            col.isDate = e.type == SqlType::Date;
            r.columns.push_back(col);
            r.types.push_back(e.type);
        }
        if (!Op(k_, ",")) break;
        ++k_;
    }
    return r;
}

void Typer::AddAll(Results& r, const Source& s)
{
    // An unknown table adds no columns, and the result is marked as not exact.
    if (!s.known) r.exact = false;
    for (const ColumnInfo& c : s.columns) {
        r.columns.push_back(c);
        // A column's description tells dates from the rest and no more, so other columns stay
        // Unknown and are not treated as text.
        r.types.push_back(c.isDate ? SqlType::Date : SqlType::Unknown);
    }
}

void Typer::FromList(Scope& scope)
{
    FromItem(scope);
    while (true) {
        if (Op(k_, ",")) {
            ++k_;
            FromItem(scope);
            continue;
        }
        // Words such as LEFT OUTER are passed over up to JOIN, which must follow.
        if (k_ < n_ && IsJoinWord(T(k_))) {
            while (k_ < n_ && IsJoinWord(T(k_)) && !W(k_, "JOIN")) ++k_;
            Expect("JOIN");
            FromItem(scope);
            if (W(k_, "ON")) {
                // Read after FromItem has added the joined table, so the condition can name it and
                // the tables before it.
                ++k_;
                Expression(scope);
            } else if (W(k_, "USING")) {
                ++k_;
                if (!Op(k_, "(")) throw Unreadable{};
                // USING holds column names alone, so there is nothing to mark.
                k_ = Match(k_) + 1;
            }
            continue;
        }
        break;
    }
}

void Typer::FromItem(Scope& scope)
{
    Source s;
    if (Op(k_, "(")) {
        ++k_;
        if (!(W(k_, "SELECT") || W(k_, "WITH"))) throw Unreadable{};
        // The subquery gets the enclosing query's scope, not this one: tables beside it in the
        // list are not visible to it.
        Results r = Query(scope.outer);
        Expect(")");
        s.columns = r.columns;
        s.known = r.exact;
    } else {
        s.name = Name();
        // The order matters: a WITH name hides a table of the same name.
        auto cte = ctes_.find(s.name);
        if (cte != ctes_.end()) {
            s.columns = cte->second;
            s.known = true;
        } else if (s.name == "DUAL") {
            s.columns = {ColumnInfo{"DUMMY", false}};
            s.known = true;
        } else if (const std::vector<ColumnInfo>* cols = ctx_.columnsOf ? ctx_.columnsOf(s.name) : nullptr) {
            s.columns = *cols;
            s.known = true;
        } else {
            // The table still joins the scope, without columns, so the reading goes on and the
            // caller learns that types may be missing.
            complete_ = false;
        }
    }
    if (W(k_, "AS")) ++k_;
    if (IsAlias(k_) && !W(k_, "WHERE")) s.alias = NameText(k_++);
    scope.sources.push_back(std::move(s));
}

const Source* Typer::FindIn(const Scope& scope, const std::string& q)
{
    // Aliases of all sources are tried before table names, and a table with an alias answers to
    // the alias alone. Unaliased, EMP finds HR.EMP; the dot in the comparison keeps it from
    // matching HR.TEMP.
    for (const Source& s : scope.sources)
        if (s.alias == q) return &s;
    for (const Source& s : scope.sources)
        if (s.alias.empty() && !s.name.empty() && (s.name == q || (s.name.size() > q.size() && s.name.ends_with("." + q)))) return &s;
    return nullptr;
}

const Source* Typer::Find(const Scope& scope, const std::string& q)
{
    // Goes from the innermost query outwards, so an inner table hides an outer one of the same
    // name.
    for (const Scope* s = &scope; s; s = s->outer)
        if (const Source* found = FindIn(*s, q)) return found;
    return nullptr;
}

SqlType Typer::ColumnType(const Source& s, const std::string& column)
{
    for (const ColumnInfo& c : s.columns)
        if (c.name == column) return c.isDate ? SqlType::Date : SqlType::Unknown;
    return SqlType::Unknown;
}

SqlType Typer::Resolve(const Scope& scope, const std::vector<std::string>& parts) const
{
    const std::string& column = parts.back();
    if (parts.size() == 1) {
        // The nearest scope that has the column decides, even when it is not a date there. Within
        // a scope the tables come before the result columns.
        for (const Scope* s = &scope; s; s = s->outer) {
            for (const Source& src : s->sources)
                for (const ColumnInfo& c : src.columns)
                    if (c.name == column) return c.isDate ? SqlType::Date : SqlType::Unknown;
            if (s->results)
                for (const ColumnInfo& c : *s->results)
                    if (c.name == column) return c.isDate ? SqlType::Date : SqlType::Unknown;
        }
        return SqlType::Unknown;
    }
    std::string q = parts[0];
    // Joins all parts but the last: HR, EMP, HIRED look for column HIRED in HR.EMP.
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) q += "." + parts[i];
    const Source* s = Find(scope, q);
    return s ? ColumnType(*s, column) : SqlType::Unknown;
}

// ---- statements other than queries ----
Scope Typer::Target()
{
    Scope scope;
    Source s;
    s.name = Name();
    if (const std::vector<ColumnInfo>* cols = ctx_.columnsOf ? ctx_.columnsOf(s.name) : nullptr) {
        s.columns = *cols;
        s.known = true;
    } else {
        complete_ = false;
    }
    // The word that starts the next clause must not be taken for an alias.
    if (IsAlias(k_) && !W(k_, "SET") && !W(k_, "WHERE") && !W(k_, "VALUES")) s.alias = NameText(k_++);
    scope.sources.push_back(std::move(s));
    return scope;
}

Expr Typer::ColumnOf(const Scope& scope, const std::string& name) const
{
    Expr e;
    e.type = scope.sources.empty() ? SqlType::Unknown : ColumnType(scope.sources[0], name);
    return e;
}

void Typer::Insert()
{
    k_ = 1;
    Expect("INTO");
    Scope scope = Target();
    std::vector<std::string> columns;
    if (Op(k_, "(")) {
        ++k_;
        while (IsName(k_)) {
            columns.push_back(NameText(k_++));
            if (!Op(k_, ",")) break;
            ++k_;
        }
        Expect(")");
    } else if (!scope.sources.empty()) {
        // Without a column list the values follow the table's own order. An unknown table gives no
        // names, and its values are then read but not matched.
        for (const ColumnInfo& c : scope.sources[0].columns) columns.push_back(c.name);
    }
    if (W(k_, "VALUES")) {
        ++k_;
        Expect("(");
        // Values see no table of the statement; a subquery among them brings its own.
        const Scope none;
        for (std::size_t i = 0;; ++i) {
            Expr value = Expression(none);
            // Values and columns pair up by position. In INSERT INTO emp (id, hired) VALUES (1,
            // '01-JAN-20') the text at index 1 meets the date column hired and becomes
            // ORA_TEXT_DATE('01-JAN-20').
            if (i < columns.size()) {
                Expr column = ColumnOf(scope, columns[i]);
                if (column.type == SqlType::Date && value.type == SqlType::Text) Wrap(value, "ORA_TEXT_DATE(", ")");
            }
            if (!Op(k_, ",")) break;
            ++k_;
        }
        Expect(")");
    } else {
        Query(nullptr);
    }
}

void Typer::Update()
{
    k_ = 1;
    Scope scope = Target();
    Expect("SET");
    while (true) {
        if (Op(k_, "(")) {
            k_ = Match(k_) + 1;
            Expect("=");
            Expression(scope);
        } else {
            if (!IsName(k_)) throw Unreadable{};
            // The qualifier is read to get past it; the last part names the column, since an
            // update has one target table.
            std::vector<std::string> parts{NameText(k_++)};
            while (Op(k_, ".") && IsName(k_ + 1)) { parts.push_back(NameText(k_ + 1)); k_ += 2; }
            Expect("=");
            Expr value = Expression(scope);
            if (ColumnOf(scope, parts.back()).type == SqlType::Date && value.type == SqlType::Text)
                Wrap(value, "ORA_TEXT_DATE(", ")");
        }
        if (!Op(k_, ",")) break;
        ++k_;
    }
    if (W(k_, "WHERE")) { ++k_; Expression(scope); }
}

void Typer::Delete()
{
    k_ = 1;
    if (W(k_, "FROM")) ++k_;
    Scope scope = Target();
    if (W(k_, "WHERE")) { ++k_; Expression(scope); }
}

} // namespace typing

using typing::Results;
using typing::Typer;
using typing::Unreadable;

void TypeDates(Cursor& c, const BridgeContext& ctx, Translation& tr)
{
    const long first = c.Next(-1);
    // Taken from the first word before the typer runs, so it holds even when the statement proves
    // unreadable.
    tr.changesSchema = c.IsWord(first, "CREATE") || c.IsWord(first, "DROP") || c.IsWord(first, "ALTER");
    Typer typer(c.t, ctx);
    try {
        bool changesSchema = false;
        Results r = typer.Statement(changesSchema);
        // Reached after the whole statement was read; a throw from Statement leaves every token as
        // it was.
        typer.Apply();
        tr.typesComplete = typer.Complete();
        bool any = false;
        for (const ColumnInfo& col : r.columns) any = any || col.isDate;
        // The flags go by position, so they are filled in when the column list is exact, and left
        // empty when no column is a date.
        if (any && r.exact) {
            tr.dateColumns.reserve(r.columns.size());
            for (const ColumnInfo& col : r.columns) tr.dateColumns.push_back(col.isDate ? 1 : 0);
        }
    } catch (const Unreadable&) {
        tr.dateColumns.clear();
    }
}

std::vector<char> ResultDateColumns(std::string_view sql, const BridgeContext& ctx)
{
    // Works on its own tokens and applies no marks. Unlike TypeDates it gives one flag per column
    // even when none is a date; an empty answer comes from an unreadable or inexact statement, or
    // one without result columns.
    std::vector<Token> tokens = Tokenize(sql);
    Typer typer(tokens, ctx);
    std::vector<char> out;
    try {
        bool changesSchema = false;
        Results r = typer.Statement(changesSchema);
        if (!r.exact) return out;
        for (const ColumnInfo& col : r.columns) out.push_back(col.isDate ? 1 : 0);
    } catch (const Unreadable&) {
        out.clear();
    }
    return out;
}

} // namespace vornu::db::bridge
