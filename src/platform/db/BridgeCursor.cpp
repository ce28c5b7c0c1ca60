/*
 * Gives the translation code a way to walk a token list and to find where an operand of || begins
 * and ends. The Cursor constructor pairs parentheses and CASE ... END once, and the operand
 * functions jump over such a group through these pairs instead of scanning it. They are built in
 * layers: a primary, then a product of primaries, then, to the left only, a chain of sums.
 * Positions are token indexes, and -1 means there is no such token.
 */
#include "platform/db/BridgeCursor_p.h"
#include <unordered_set>

namespace vornu::db::bridge {

namespace {

const std::unordered_set<std::string>& Keywords()
{
    static const std::unordered_set<std::string> k = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "BETWEEN", "GROUP", "ORDER",
        "BY", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER",
        "FULL", "CROSS", "AS", "CASE", "WHEN", "THEN", "ELSE", "END", "SET", "VALUES", "INTO", "LIMIT",
        "DISTINCT", "ALL", "EXISTS", "WITH", "USING", "CONNECT", "START", "FOR", "UPDATE", "DELETE", "INSERT",
        "ASC", "DESC", "NULLS", "RETURNING", "OVER", "PARTITION", "WINDOW", "LOOP", "BEGIN", "DECLARE", "ESCAPE",
        "NATURAL", "ANY", "SOME", "PRIOR"};
    return k;
}

} // namespace

// Only a bare word can be a keyword; a quoted name such as "ORDER" never is.
bool IsKeyword(const Token& t) { return t.kind == TokKind::Word && Keywords().count(t.upper) > 0; }

// The enclosing entry is taken before the token is handled, so for ( a ) at 0, 1, 2 it is -1, 0,
// 0: a closing parenthesis counts as inside its own pair. An unpaired token keeps -1 in match.
// Both vectors are sized here, so tokens added later would have no entry.
Cursor::Cursor(std::vector<Token>& tokens) : t(tokens), match(tokens.size(), -1), enclosing(tokens.size(), -1)
{
    std::vector<long> parens, cases;
    auto pair = [this](std::vector<long>& open, std::size_t i) {
        match[i] = open.back();
        match[static_cast<std::size_t>(open.back())] = static_cast<long>(i);
        open.pop_back();
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        enclosing[i] = parens.empty() ? -1 : parens.back();
        if (t[i].kind == TokKind::Op) {
            if (t[i].text == "(") parens.push_back(static_cast<long>(i));
            else if (t[i].text == ")" && !parens.empty()) pair(parens, i);
        } else if (t[i].kind == TokKind::Word) {
            if (t[i].upper == "CASE") cases.push_back(static_cast<long>(i));
            else if (t[i].upper == "END" && !cases.empty()) pair(cases, i);
        }
    }
}

// Passing -1 starts at token 0 and gives the first significant token, so a -1 result must be
// checked before it is passed on.
long Cursor::Next(long i) const
{
    for (long k = i + 1; k < static_cast<long>(t.size()); ++k)
        if (t[static_cast<std::size_t>(k)].Significant()) return k;
    return -1;
}

long Cursor::Prev(long i) const
{
    for (long k = i - 1; k >= 0; --k)
        if (t[static_cast<std::size_t>(k)].Significant()) return k;
    return -1;
}

// Needs a valid i, and leaves it on the last part of the name. Bare parts are given in upper case,
// quoted ones lose their quotes and keep their case: "Pkg".run gives Pkg.RUN.
std::string DottedName(const Cursor& c, long& i)
{
    std::string name = c.At(i)->kind == TokKind::QuotedName ? c.At(i)->text.substr(1, c.At(i)->text.size() - 2) : c.At(i)->upper;
    while (c.IsOp(c.Next(i), ".") && c.IsName(c.Next(c.Next(i)))) {
        i = c.Next(c.Next(i));
        const Token* t = c.At(i);
        name += "." + (t->kind == TokKind::QuotedName ? t->text.substr(1, t->text.size() - 2) : t->upper);
    }
    return name;
}

// ---- operands of || (Oracle gives || the rank of + and -, so an operand is a product of primaries) ----

long PrimaryStartBack(const Cursor& c, long j)
{
    long start = j;
    const Token* t = c.At(j);
    if (!t) return j;
    // A group takes the function name before it along, with its qualifiers: PKG.F(x) starts at
    // PKG. After a keyword, as in IN (x), it starts at the parenthesis.
    if (t->IsOp(")") && c.match[static_cast<std::size_t>(j)] >= 0) {
        start = c.match[static_cast<std::size_t>(j)];
        long p = c.Prev(start);
        if (p >= 0 && c.At(p)->kind == TokKind::Word && !IsKeyword(*c.At(p))) {
            start = p;
            while (c.IsOp(c.Prev(start), ".") && c.IsName(c.Prev(c.Prev(start)))) start = c.Prev(c.Prev(start));
        }
    } else if (t->IsWord("END")) {
        if (c.Match(j) >= 0) start = c.Match(j);
    } else if (t->kind == TokKind::Word || t->kind == TokKind::QuotedName) {
        while (c.IsOp(c.Prev(start), ".") && c.IsName(c.Prev(c.Prev(start)))) start = c.Prev(c.Prev(start));
    }
    long p = c.Prev(start);
    if (c.IsOp(p, "-") || c.IsOp(p, "+")) {
        long pp = c.Prev(p);
        const Token* b = c.At(pp);
        // The sign belongs to the operand when nothing, an operator or a keyword stands before it:
        // in a * -b the operand starts at the minus, in a - b at b.
        if (!b || (b->kind == TokKind::Op && b->text != ")") || IsKeyword(*b)) start = p;
    }
    return start;
}

long TermStartBack(const Cursor& c, long j)
{
    long s = PrimaryStartBack(c, j);
    while (c.IsOp(c.Prev(s), "*") || c.IsOp(c.Prev(s), "/")) {
        long before = c.Prev(c.Prev(s));
        if (before < 0) break;
        s = PrimaryStartBack(c, before);
    }
    return s;
}

// Tells a joining + or - from a leading one by the token before it. END and NULL are keywords that
// can still finish a value.
bool EndsOperand(const Token* t)
{
    if (!t) return false;
    switch (t->kind) {
    case TokKind::Number:
    case TokKind::String:
    case TokKind::QuotedName:
    case TokKind::Param: return true;
    case TokKind::Word: return !IsKeyword(*t) || t->upper == "END" || t->upper == "NULL";
    case TokKind::Op: return t->text == ")";
    default: return false;
    }
}

// Since || ranks with + and - and they group from the left, the left operand is the whole chain:
// in a + b * c || d it starts at a.
long ConcatStartBack(const Cursor& c, long j)
{
    long s = TermStartBack(c, j);
    while (true) {
        long sign = c.Prev(s);
        if (!(c.IsOp(sign, "+") || c.IsOp(sign, "-"))) break;
        long before = c.Prev(sign);
        if (!EndsOperand(c.At(before))) break;
        s = TermStartBack(c, before);
    }
    return s;
}

long PrimaryEndFwd(const Cursor& c, long j)
{
    // Signs in front of a primary (a loop: a long run of them must not deepen the stack).
    while (c.IsOp(j, "-") || c.IsOp(j, "+")) {
        const long n = c.Next(j);
        if (n < 0) return j;
        j = n;
    }
    const Token* t = c.At(j);
    if (!t) return j;
    // An unmatched parenthesis or CASE is its own end, so the result is still a valid index.
    if (t->IsOp("(") || t->IsWord("CASE")) return c.Match(j) >= 0 ? c.Match(j) : j;
    if (t->kind == TokKind::Word || t->kind == TokKind::QuotedName) {
        long e = j;
        while (c.IsOp(c.Next(e), ".") && c.IsName(c.Next(c.Next(e)))) e = c.Next(c.Next(e));
        long n = c.Next(e);
        if (c.IsOp(n, "(") && c.match[static_cast<std::size_t>(n)] >= 0) e = c.match[static_cast<std::size_t>(n)];
        return e;
    }
    return j;
}

// Stops before + and -, unlike the walk to the left: in x || a * b + c the right operand is a * b,
// and c is added to the result.
long TermEndFwd(const Cursor& c, long j)
{
    long e = PrimaryEndFwd(c, j);
    while (c.IsOp(c.Next(e), "*") || c.IsOp(c.Next(e), "/")) {
        long after = c.Next(c.Next(e));
        if (after < 0) break;
        e = PrimaryEndFwd(c, after);
    }
    return e;
}

} // namespace vornu::db::bridge
