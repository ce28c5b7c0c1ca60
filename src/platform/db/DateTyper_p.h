#pragma once
// The reader behind the bridge's typing (DateTyping_p.h): a recursive reading of one statement with the
// server's operator ranks, which records where a date must be marked and applies the marks only when the
// whole statement was read.
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/DialectBridge_p.h"
#include "platform/db/SqlTypes_p.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::db::bridge::typing {

struct Source {
    std::string name;    // SCHEMA.TABLE or TABLE, capitals; empty for a subquery
    std::string alias;   // capitals (a quoted alias as written)
    std::vector<ColumnInfo> columns;
    bool known = false;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* outer = nullptr;
    const std::vector<ColumnInfo>* results = nullptr;   // ORDER BY may name a result column
};

// A query's result columns; not exact when a * met a table it does not know.
struct Results {
    std::vector<ColumnInfo> columns;
    std::vector<SqlType> types;
    bool exact = true;
};

// Thrown on a form the typing does not read: the statement then goes on untyped, as before.
struct Unreadable {};

struct Edit {
    std::size_t token;
    bool before;
    const char* text;
};

inline bool IsJoinWord(const Token& t)
{
    return t.kind == TokKind::Word && (t.upper == "JOIN" || t.upper == "LEFT" || t.upper == "RIGHT" || t.upper == "INNER" ||
                                       t.upper == "FULL" || t.upper == "CROSS" || t.upper == "NATURAL" || t.upper == "OUTER");
}

inline bool IsComparison(const Token& t)
{
    return t.kind == TokKind::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
                                     t.text == ">" || t.text == "<=" || t.text == ">=");
}

class Typer {
public:
    Typer(std::vector<Token>& tokens, const BridgeContext& ctx) : tokens_(tokens), ctx_(ctx)
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].Significant()) pos_.push_back(i);
        n_ = static_cast<long>(pos_.size());
        if (n_ > 0 && Op(n_ - 1, ";")) --n_;   // a closing semicolon ends the statement
        match_.assign(static_cast<std::size_t>(n_), -1);
        std::vector<long> open;
        for (long k = 0; k < n_; ++k) {
            if (Op(k, "(")) open.push_back(k);
            else if (Op(k, ")") && !open.empty()) {
                match_[static_cast<std::size_t>(open.back())] = k;
                open.pop_back();
            }
        }
    }

    // Reads the statement; the result columns of a query (empty otherwise).
    Results Statement(bool& changesSchema);
    void Apply();
    bool Complete() const { return complete_; }

private:
    std::vector<Token>& tokens_;
    const BridgeContext& ctx_;
    std::vector<std::size_t> pos_;
    std::vector<long> match_;   // by significant position: the closing parenthesis of an opening one
    long n_ = 0;
    long k_ = 0;
    int depth_ = 0;
    bool complete_ = true;
    std::vector<Edit> edits_;
    std::map<std::string, std::vector<ColumnInfo>> ctes_;

    // ---- tokens ----
    const Token& T(long k) const { return tokens_[pos_[static_cast<std::size_t>(k)]]; }
    bool Op(long k, std::string_view o) const { return k >= 0 && k < n_ && T(k).IsOp(o); }
    bool W(long k, std::string_view w) const { return k >= 0 && k < n_ && T(k).IsWord(w); }
    bool IsName(long k) const { return k >= 0 && k < n_ && (T(k).kind == TokKind::Word || T(k).kind == TokKind::QuotedName); }
    bool IsAlias(long k) const
    {
        return k < n_ && ((T(k).kind == TokKind::Word && !IsKeyword(T(k)) && !IsJoinWord(T(k))) || T(k).kind == TokKind::QuotedName);
    }
    void Expect(std::string_view w)
    {
        if (!(W(k_, w) || Op(k_, w))) throw Unreadable{};
        ++k_;
    }
    long Match(long k) const
    {
        const long m = k >= 0 && k < n_ ? match_[static_cast<std::size_t>(k)] : -1;
        if (m < 0) throw Unreadable{};
        return m;
    }
    std::string NameText(long k) const
    {
        const Token& t = T(k);
        return t.kind == TokKind::QuotedName ? t.text.substr(1, t.text.size() - 2) : t.upper;
    }
    std::string Name()
    {
        if (!IsName(k_)) throw Unreadable{};
        std::string name = NameText(k_++);
        while (Op(k_, ".") && IsName(k_ + 1)) {
            name += "." + NameText(k_ + 1);
            k_ += 2;
        }
        return name;
    }

    // ---- marks ----
    void Wrap(const Expr& e, const char* open, const char* close)
    {
        edits_.push_back({pos_[static_cast<std::size_t>(e.first)], true, open});
        edits_.push_back({pos_[static_cast<std::size_t>(e.last)], false, close});
    }
    // A date handed to a function keeps its type: the functions read the mark.
    void MarkDate(Expr& e)
    {
        if (e.type != SqlType::Date || e.keepsMark) return;
        Wrap(e, "ORA_D(", ")");
        e.keepsMark = true;
    }
    // A text compared with or written to a date reads as a date, as on the server.
    void Compare(Expr& a, Expr& b)
    {
        if (a.type == SqlType::Date && b.type == SqlType::Text) Wrap(b, "ORA_TEXT_DATE(", ")");
        else if (b.type == SqlType::Date && a.type == SqlType::Text) Wrap(a, "ORA_TEXT_DATE(", ")");
    }
    static Expr Span(const Expr& a, const Expr& b, SqlType type)
    {
        Expr e;
        e.first = a.first;
        e.last = b.last;
        e.type = type;
        return e;
    }

    // ---- queries ----
    Results Query(const Scope* outer);
    Results Branch(const Scope* outer, Scope& scope);
    Results SelectList(const Scope& scope);
    static void AddAll(Results& r, const Source& s);
    void FromList(Scope& scope);
    void FromItem(Scope& scope);
    static const Source* FindIn(const Scope& scope, const std::string& q);
    static const Source* Find(const Scope& scope, const std::string& q);
    static SqlType ColumnType(const Source& s, const std::string& column);
    SqlType Resolve(const Scope& scope, const std::vector<std::string>& parts) const;

    // ---- statements other than queries ----
    Scope Target();
    Expr ColumnOf(const Scope& scope, const std::string& name) const;
    void Insert();
    void Update();
    void Delete();

    // ---- expressions, ranked as Oracle ranks its operators ----
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { if (++d > 200) throw Unreadable{}; }
        ~Depth() { --d; }
    };
    Expr Expression(const Scope& s);
    Expr Conjunction(const Scope& s);
    Expr Negation(const Scope& s);
    Expr Predicate(const Scope& s);
    // Oracle ranks || with + and -.
    Expr Sum(const Scope& s);
    Expr Product(const Scope& s);
    Expr Signed(const Scope& s);
    Expr Primary(const Scope& s);
    Expr Call(const Scope& s, const std::string& name, long first);
    Expr Case(const Scope& s);
};

} // namespace vornu::db::bridge::typing
