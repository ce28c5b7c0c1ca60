// The typing of expressions: conditions, operators, calls, CASE, each ranked as the server ranks them.
#include "platform/db/DateTyper_p.h"

namespace vornu::db::bridge::typing {

// The loosest rank: each method reads operands through the next tighter one, down to Primary. Each
// starts with k_ on its first token and leaves it behind its last; the span it returns is where a
// mark would go.
Expr Typer::Expression(const Scope& s)
{
    // Bounds the recursion. A pair of parentheses costs two levels, one here and one in Primary,
    // and past 200 the statement counts as unreadable.
    Depth guard(depth_);
    Expr a = Conjunction(s);
    // A condition is typed as a number, so nothing around it takes it for a date or a text.
    while (W(k_, "OR")) { ++k_; a = Span(a, Conjunction(s), SqlType::Number); }
    return a;
}

Expr Typer::Conjunction(const Scope& s)
{
    Expr a = Negation(s);
    while (W(k_, "AND")) { ++k_; a = Span(a, Negation(s), SqlType::Number); }
    return a;
}

Expr Typer::Negation(const Scope& s)
{
    if (!W(k_, "NOT")) return Predicate(s);
    const long first = k_++;
    Expr e = Negation(s);
    // The operand's span is widened to take in NOT, and its name is dropped because the result is
    // no longer that column.
    e.first = first;
    e.type = SqlType::Number;
    e.keepsMark = false;
    e.column.clear();
    return e;
}

Expr Typer::Predicate(const Scope& s)
{
    if (W(k_, "EXISTS")) {
        Expr e;
        e.first = k_++;
        if (!Op(k_, "(")) throw Unreadable{};
        // Primary reads the parenthesised subquery, leaving k_ just behind it.
        Primary(s);
        e.last = k_ - 1;
        e.type = SqlType::Number;
        return e;
    }
    Expr a = Sum(s);
    if (k_ < n_ && IsComparison(T(k_))) {
        ++k_;
        // The quantifier is passed over; the list or subquery after it is read as an ordinary
        // operand.
        if (W(k_, "ANY") || W(k_, "ALL") || W(k_, "SOME")) ++k_;
        Expr b = Sum(s);
        Compare(a, b);
        return Span(a, b, SqlType::Number);
    }
    // NOT is consumed here when one of these operators follows; otherwise it stays for the caller.
    if (W(k_, "NOT") && (W(k_ + 1, "IN") || W(k_ + 1, "LIKE") || W(k_ + 1, "BETWEEN"))) ++k_;
    if (W(k_, "IN")) {
        ++k_;
        Expect("(");
        if (W(k_, "SELECT") || W(k_, "WITH")) {
            // Passing this scope lets the subquery name columns of the enclosing query.
            Query(&s);
        } else {
            while (true) {
                Expr item = Sum(s);
                // Each item is checked on its own: in hired IN ('01-JAN-20', SYSDATE), with hired
                // a date, the text alone is wrapped.
                Compare(a, item);
                if (!Op(k_, ",")) break;
                ++k_;
            }
        }
        Expect(")");
        Expr e = a;
        e.last = k_ - 1;
        e.type = SqlType::Number;
        return e;
    }
    if (W(k_, "BETWEEN")) {
        ++k_;
        // The bounds are read as sums, which stop at AND; a full expression would swallow it and
        // the upper bound.
        Expr low = Sum(s);
        Expect("AND");
        Expr high = Sum(s);
        Compare(a, low);
        Compare(a, high);
        return Span(a, high, SqlType::Number);
    }
    if (W(k_, "LIKE")) {
        ++k_;
        if (a.type == SqlType::Date) Wrap(a, "TO_CHAR(ORA_D(", "))");   // the date as the session writes it
        Expr pattern = Sum(s);
        if (W(k_, "ESCAPE")) { ++k_; pattern = Sum(s); }
        return Span(a, pattern, SqlType::Number);
    }
    if (W(k_, "IS")) {
        ++k_;
        if (W(k_, "NOT")) ++k_;
        Expect("NULL");
        Expr e = a;
        e.last = k_ - 1;
        e.type = SqlType::Number;
        return e;
    }
    // Without an operator the operand passes unchanged, so a plain column keeps its type and name.
    return a;
}

// Oracle ranks || with + and -.
Expr Typer::Sum(const Scope& s)
{
    Expr a = Product(s);
    while (Op(k_, "+") || Op(k_, "-") || Op(k_, "||")) {
        const std::string op = T(k_).text;
        ++k_;
        Expr b = Product(s);
        if (op == "||") {
            // Operands join from left to right. In hired - 1 || 'x' the first pass spans hired -
            // 1, and the second puts the mark round that whole span if it types as a date.
            MarkDate(a);
            MarkDate(b);
            a = Span(a, b, SqlType::Text);
        } else {
            a = Span(a, b, ArithmeticType(op[0], a.type, b.type));
        }
    }
    return a;
}

Expr Typer::Product(const Scope& s)
{
    Expr a = Signed(s);
    while (Op(k_, "*") || Op(k_, "/")) {
        ++k_;
        a = Span(a, Signed(s), SqlType::Number);
    }
    return a;
}

Expr Typer::Signed(const Scope& s)
{
    if (!(Op(k_, "-") || Op(k_, "+"))) return Primary(s);
    const long first = k_++;
    // Repeated signs recurse without passing through Expression, so they are counted here.
    Depth guard(depth_);
    Expr e = Signed(s);
    e.first = first;
    e.keepsMark = false;
    e.column.clear();
    return e;
}

Expr Typer::Primary(const Scope& s)
{
    Depth guard(depth_);
    if (k_ >= n_) throw Unreadable{};
    Expr e;
    e.first = e.last = k_;
    const Token& t = T(k_);
    switch (t.kind) {
    case TokKind::Number: ++k_; e.type = SqlType::Number; return e;
    // An empty literal is NULL on Oracle, so it is not typed as text and Compare leaves it
    // unwrapped.
    case TokKind::String: ++k_; e.type = t.text == "''" ? SqlType::Null : SqlType::Text; return e;
    case TokKind::Param: ++k_; return e;
    case TokKind::Op:
        if (!t.IsOp("(")) throw Unreadable{};
        ++k_;
        if (W(k_, "SELECT") || W(k_, "WITH")) {
            Results r = Query(&s);
            // A subquery used as a value has the type of its first column.
            if (!r.types.empty()) e.type = r.types[0];
        } else {
            Expr inner = Expression(s);
            e.type = inner.type;
            // In a list such as (a, b) the first item gives the type; the others are read for
            // their own marks.
            while (Op(k_, ",")) { ++k_; Expression(s); }
        }
        if (!Op(k_, ")")) throw Unreadable{};
        e.last = k_++;
        return e;
    case TokKind::Word:
    case TokKind::QuotedName: break;
    default: throw Unreadable{};
    }
    if (t.kind == TokKind::Word) {
        if (t.upper == "NULL") { ++k_; e.type = SqlType::Null; return e; }
        if (t.upper == "CASE") return Case(s);
        if (t.upper == "PRIOR" || t.upper == "DISTINCT") { ++k_; Expr inner = Primary(s); inner.first = e.first; return inner; }
        // A parenthesis or dot behind the word makes it a call or a qualifier, which is read
        // further down.
        if (!Op(k_ + 1, "(") && !Op(k_ + 1, ".")) {
            if (t.upper == "SYSDATE") { ++k_; e.type = SqlType::Date; e.keepsMark = true; return e; }
            if (t.upper == "USER") { ++k_; e.type = SqlType::Text; return e; }
            if (t.upper == "ROWNUM" || t.upper == "LEVEL") { ++k_; e.type = SqlType::Number; return e; }
        }
        if (IsKeyword(t)) throw Unreadable{};
    }
    std::vector<std::string> parts{NameText(k_++)};
    while (Op(k_, ".") && IsName(k_ + 1)) {
        parts.push_back(NameText(k_ + 1));
        k_ += 2;
    }
    if (Op(k_, "(")) {
        std::string name = parts[0];
        for (std::size_t i = 1; i < parts.size(); ++i) name += "." + parts[i];
        return Call(s, name, e.first);
    }
    e.last = k_ - 1;
    // A sequence value needs no lookup. Without a qualifier the word is an ordinary column name.
    if (parts.size() > 1 && (parts.back() == "NEXTVAL" || parts.back() == "CURRVAL")) {
        e.type = SqlType::Number;
        return e;
    }
    e.type = Resolve(s, parts);
    e.column = parts.back();
    return e;
}

Expr Typer::Call(const Scope& s, const std::string& name, long first)
{
    Expr e;
    e.first = first;
    const long open = k_;
    const long close = Match(open);
    std::vector<Expr> args;
    if (name == "CAST") {
        ++k_;
        args.push_back(Expression(s));
        Expect("AS");
        // The first word of the target type decides; a length such as (20) is skipped with the
        // jump to the closing parenthesis.
        e.type = CastType(k_ < close ? T(k_).upper : std::string());
        if (e.type == SqlType::Text && args[0].type == SqlType::Date) Wrap(args[0], "TO_CHAR(ORA_D(", "))");
        k_ = close + 1;
        e.last = close;
        return e;
    }
    bool skipped = false;
    ++k_;
    // The star of COUNT(*) is no expression, so it is stepped over and the argument list stays
    // empty.
    if (Op(k_, "*") && k_ + 1 == close) {
        k_ = close;
    } else if (k_ != close) {
        // EXTRACT(YEAR FROM d), TRIM(LEADING x FROM y): not read, their arguments stay as written.
        for (long m = k_; m < close; m = Op(m, "(") ? Match(m) + 1 : m + 1)
            if (W(m, "FROM")) skipped = true;
        if (skipped) {
            k_ = close;
        } else {
            if (W(k_, "DISTINCT") || W(k_, "ALL")) ++k_;
            while (true) {
                args.push_back(Expression(s));
                if (!Op(k_, ",")) break;
                ++k_;
            }
        }
    }
    if (k_ != close) throw Unreadable{};
    k_ = close + 1;
    e.last = close;
    if (W(k_, "OVER") && Op(k_ + 1, "(")) {
        // The window belongs to the call, so a mark round the call must close behind it. Its
        // contents are not read.
        e.last = Match(k_ + 1);
        k_ = e.last + 1;
    }
    const FunctionRule rule = RuleOf(name);
    std::vector<SqlType> types;
    for (const Expr& a : args) types.push_back(a.type);
    // Skipped arguments have no types to derive a result from, so the rule's fixed type is used.
    e.type = skipped ? rule.fixed : ResultType(rule, types);
    // Keeps an enclosing call from marking the same date again.
    e.keepsMark = rule.marksDate && e.type == SqlType::Date;
    if (rule.passesDates)
        for (Expr& a : args) MarkDate(a);
    if (rule.result == FunctionRule::Result::DecodeResult && e.type == SqlType::Text) {
        // DECODE whose first result is NULL gives text on the server: a date result is written as text.
        bool anyDate = false;
        // Starts past the tested value and the first search value. In DECODE(x, 1, NULL, hired)
        // the date is at index 3, so a call typed as text is wrapped whole.
        for (std::size_t i = 2; i < args.size(); ++i) anyDate = anyDate || args[i].type == SqlType::Date;
        if (anyDate) Wrap(e, "TO_CHAR(", ")");
    }
    return e;
}

Expr Typer::Case(const Scope& s)
{
    Expr e;
    e.first = k_++;
    // CASE x WHEN ... has an operand to read first; CASE WHEN ... has none.
    if (!W(k_, "WHEN")) Expression(s);
    SqlType type = SqlType::Null;
    std::vector<Expr> results;
    while (W(k_, "WHEN")) {
        ++k_;
        Expression(s);
        Expect("THEN");
        results.push_back(Expression(s));
    }
    if (W(k_, "ELSE")) { ++k_; results.push_back(Expression(s)); }
    if (!W(k_, "END")) throw Unreadable{};
    e.last = k_++;
    // The first result that is not NULL gives the type: CASE WHEN a = 1 THEN NULL ELSE SYSDATE END
    // is a date. If all are NULL, so is the whole.
    for (const Expr& r : results)
        if (type == SqlType::Null) type = r.type;
    e.type = type;
    return e;
}

} // namespace vornu::db::bridge::typing
