#include "platform/db/DialectBridge.h"
#include "platform/core/Exceptions.h"
#include "platform/db/SqlTokenizer.h"
#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace vornu::db {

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

bool IsKeyword(const Token& t) { return t.kind == TokKind::Word && Keywords().count(t.upper) > 0; }

// Token navigation that skips blanks, comments and removed tokens.
struct Cursor {
    std::vector<Token>& t;
    std::vector<long> match;   // index of the matching parenthesis, -1 when none

    explicit Cursor(std::vector<Token>& tokens) : t(tokens), match(tokens.size(), -1)
    {
        std::vector<long> stack;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind != TokKind::Op) continue;
            if (t[i].text == "(") stack.push_back(static_cast<long>(i));
            else if (t[i].text == ")" && !stack.empty()) {
                match[i] = stack.back();
                match[static_cast<std::size_t>(stack.back())] = static_cast<long>(i);
                stack.pop_back();
            }
        }
    }
    long Next(long i) const
    {
        for (long k = i + 1; k < static_cast<long>(t.size()); ++k)
            if (t[static_cast<std::size_t>(k)].Significant()) return k;
        return -1;
    }
    long Prev(long i) const
    {
        for (long k = i - 1; k >= 0; --k)
            if (t[static_cast<std::size_t>(k)].Significant()) return k;
        return -1;
    }
    const Token* At(long i) const { return i >= 0 && i < static_cast<long>(t.size()) ? &t[static_cast<std::size_t>(i)] : nullptr; }
    bool IsOp(long i, std::string_view o) const { const Token* p = At(i); return p && p->IsOp(o); }
    bool IsWord(long i, std::string_view w) const { const Token* p = At(i); return p && p->IsWord(w); }
    bool IsName(long i) const { const Token* p = At(i); return p && (p->kind == TokKind::Word || p->kind == TokKind::QuotedName); }
};

// ---- operands of || (Oracle gives || the rank of + and -, so an operand is a product of primaries) ----

long PrimaryStartBack(const Cursor& c, long j)
{
    long start = j;
    const Token* t = c.At(j);
    if (!t) return j;
    if (t->IsOp(")") && c.match[static_cast<std::size_t>(j)] >= 0) {
        start = c.match[static_cast<std::size_t>(j)];
        long p = c.Prev(start);
        if (p >= 0 && c.At(p)->kind == TokKind::Word && !IsKeyword(*c.At(p))) {
            start = p;
            while (c.IsOp(c.Prev(start), ".") && c.IsName(c.Prev(c.Prev(start)))) start = c.Prev(c.Prev(start));
        }
    } else if (t->IsWord("END")) {
        int depth = 0;
        for (long k = j; k >= 0; k = c.Prev(k)) {
            if (c.IsWord(k, "END")) ++depth;
            else if (c.IsWord(k, "CASE") && --depth == 0) { start = k; break; }
        }
    } else if (t->kind == TokKind::Word || t->kind == TokKind::QuotedName) {
        while (c.IsOp(c.Prev(start), ".") && c.IsName(c.Prev(c.Prev(start)))) start = c.Prev(c.Prev(start));
    }
    long p = c.Prev(start);
    if (c.IsOp(p, "-") || c.IsOp(p, "+")) {
        long pp = c.Prev(p);
        const Token* b = c.At(pp);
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

// Whether a token ends an operand, which makes a following + or - a binary sign.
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

// The left operand of ||: Oracle ranks + and - with ||, so it runs back over sums as well.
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
    const Token* t = c.At(j);
    if (!t) return j;
    if (t->IsOp("-") || t->IsOp("+")) {
        const long n = c.Next(j);
        return n < 0 ? j : PrimaryEndFwd(c, n);
    }
    if (t->IsOp("(")) return c.match[static_cast<std::size_t>(j)] >= 0 ? c.match[static_cast<std::size_t>(j)] : j;
    if (t->IsWord("CASE")) {
        int depth = 0;
        for (long k = j; k >= 0; k = c.Next(k)) {
            if (c.IsWord(k, "CASE")) ++depth;
            else if (c.IsWord(k, "END") && --depth == 0) return k;
        }
        return j;
    }
    if (t->kind == TokKind::Word || t->kind == TokKind::QuotedName) {
        long e = j;
        while (c.IsOp(c.Next(e), ".") && c.IsName(c.Next(c.Next(e)))) e = c.Next(c.Next(e));
        long n = c.Next(e);
        if (c.IsOp(n, "(") && c.match[static_cast<std::size_t>(n)] >= 0) e = c.match[static_cast<std::size_t>(n)];
        return e;
    }
    return j;
}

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

// ---- parameter targets ----

struct TableRef { std::string name; std::string alias; };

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

std::vector<TableRef> CollectTables(const Cursor& c)
{
    std::vector<TableRef> refs;
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        const Token* t = c.At(i);
        if (t->kind != TokKind::Word) continue;
        bool list = t->upper == "FROM";
        if (!(list || t->upper == "JOIN" || t->upper == "INTO" || t->upper == "UPDATE" || (t->upper == "DELETE" && !c.IsWord(c.Next(i), "FROM"))))
            continue;
        long k = c.Next(i);
        while (k >= 0 && c.IsName(k) && !IsKeyword(*c.At(k))) {
            TableRef r;
            r.name = DottedName(c, k);
            long a = c.Next(k);
            if (c.IsWord(a, "AS")) a = c.Next(a);
            if (a >= 0 && c.At(a)->kind == TokKind::Word && !IsKeyword(*c.At(a))) { r.alias = c.At(a)->upper; k = a; }
            refs.push_back(r);
            if (!list || !c.IsOp(c.Next(k), ",")) break;
            k = c.Next(c.Next(k));
        }
    }
    return refs;
}

bool IsComparison(const Token* t)
{
    return t && t->kind == TokKind::Op &&
           (t->text == "=" || t->text == "<>" || t->text == "!=" || t->text == "^=" || t->text == "<" || t->text == ">" ||
            t->text == "<=" || t->text == ">=");
}

void AddTarget(std::vector<ParamTarget>& out, const std::string& param, const std::string& qualifiedColumn,
               const std::vector<TableRef>& tables)
{
    for (const auto& t : out)
        if (t.param == param) return;   // the first place a parameter is used decides
    ParamTarget pt;
    pt.param = param;
    auto dot = qualifiedColumn.rfind('.');
    if (dot == std::string::npos) {
        pt.column = qualifiedColumn;
        for (const auto& r : tables) pt.tables.push_back(r.name);
    } else {
        std::string q = qualifiedColumn.substr(0, dot);
        pt.column = qualifiedColumn.substr(dot + 1);
        for (const auto& r : tables)
            if (r.alias == q || r.name == q || (r.name.size() > q.size() && r.name.ends_with("." + q))) pt.tables.push_back(r.name);
        if (pt.tables.empty()) pt.tables.push_back(q);
    }
    if (!pt.tables.empty()) out.push_back(std::move(pt));
}

std::vector<ParamTarget> FindTargets(const Cursor& c)
{
    std::vector<ParamTarget> out;
    bool anyParam = false;
    for (const auto& t : c.t)
        if (t.kind == TokKind::Param) { anyParam = true; break; }
    if (!anyParam) return out;
    const std::vector<TableRef> tables = CollectTables(c);
    if (tables.empty()) return out;

    // INSERT INTO t (c1, c2, ...) VALUES (:a, :b, ...)
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsWord(i, "INTO")) continue;
        long k = c.Next(i);
        if (!c.IsName(k)) break;
        std::string table = DottedName(c, k);
        long open = c.Next(k);
        if (!c.IsOp(open, "(")) break;
        std::vector<std::string> cols;
        long close = c.match[static_cast<std::size_t>(open)];
        for (long m = c.Next(open); m >= 0 && m < close; m = c.Next(m))
            if (c.IsName(m)) cols.push_back(c.At(m)->upper);
        long v = c.Next(close);
        if (!c.IsWord(v, "VALUES") || !c.IsOp(c.Next(v), "(")) break;
        long vopen = c.Next(v), vclose = c.match[static_cast<std::size_t>(vopen)];
        std::size_t pos = 0;
        long itemStart = c.Next(vopen);
        int depth = 0;
        for (long m = c.Next(vopen); m >= 0 && m <= vclose; m = c.Next(m)) {
            if (c.IsOp(m, "(")) ++depth;
            else if (c.IsOp(m, ")") && m != vclose) --depth;
            if ((m == vclose || (depth == 0 && c.IsOp(m, ","))) ) {
                if (itemStart >= 0 && c.Next(itemStart) == m && c.At(itemStart)->kind == TokKind::Param && pos < cols.size())
                    AddTarget(out, c.At(itemStart)->upper, table + "." + cols[pos], {TableRef{table, ""}});
                ++pos;
                itemStart = c.Next(m);
            }
        }
        break;
    }
    // column <op> :p  and  :p <op> column
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        const Token* t = c.At(i);
        if (t->kind != TokKind::Param) continue;
        long op = c.Prev(i);
        if (IsComparison(c.At(op))) {
            long colEnd = c.Prev(op);
            if (c.IsName(colEnd) && !IsKeyword(*c.At(colEnd))) {
                long s = colEnd;
                while (c.IsOp(c.Prev(s), ".") && c.IsName(c.Prev(c.Prev(s)))) s = c.Prev(c.Prev(s));
                long e = s;
                std::string col = DottedName(c, e);
                AddTarget(out, t->upper, col, tables);
            }
            continue;
        }
        op = c.Next(i);
        if (IsComparison(c.At(op))) {
            long s = c.Next(op);
            if (c.IsName(s) && !IsKeyword(*c.At(s))) {
                long e = s;
                std::string col = DottedName(c, e);
                if (!c.IsOp(c.Next(e), "(")) AddTarget(out, t->upper, col, tables);
            }
        }
    }
    return out;
}

// ---- the rewrites of a plain statement ----

void RewritePlain(std::vector<Token>& tokens, const BridgeContext& ctx, Translation& tr)
{
    Cursor c(tokens);
    tr.targets = FindTargets(c);

    // Parameters: one spelling per name, so that binding by name ignores letter case.
    for (auto& t : tokens) {
        if (t.kind != TokKind::Param) continue;
        t.text = ":" + t.upper;
        if (std::find(tr.params.begin(), tr.params.end(), t.upper) == tr.params.end()) tr.params.push_back(t.upper);
    }

    const long first = c.Next(-1);
    std::vector<std::pair<long, std::string>> limits;   // ROWNUM conditions: where the LIMIT goes (-1: the end)
    // DELETE <table> WHERE ... : Oracle allows leaving out FROM.
    if (c.IsWord(first, "DELETE")) {
        long n = c.Next(first);
        if (n >= 0 && !c.IsWord(n, "FROM")) tokens[static_cast<std::size_t>(n)].prefix = "FROM " + tokens[static_cast<std::size_t>(n)].prefix;
    }

    for (long i = first; i >= 0; i = c.Next(i)) {
        Token& t = tokens[static_cast<std::size_t>(i)];
        if (t.kind == TokKind::Op) {
            if (t.text == "^=") t.text = "<>";
            continue;
        }
        if (t.kind == TokKind::String && t.text == "''") {   // Oracle has no empty text: '' is NULL
            t.text = "NULL";
            continue;
        }
        if (t.kind != TokKind::Word) continue;
        const bool afterDot = c.IsOp(c.Prev(i), ".");
        if (afterDot) continue;

        // CAST(x AS NUMBER) reads text with the server's decimal separator, as TO_NUMBER does.
        if (t.upper == "CAST" && c.IsOp(c.Next(i), "(") && c.match[static_cast<std::size_t>(c.Next(i))] >= 0) {
            const long close = c.match[static_cast<std::size_t>(c.Next(i))];
            long last = c.Prev(close);
            long type = last;
            if (c.IsOp(last, ")") && c.match[static_cast<std::size_t>(last)] >= 0) type = c.Prev(c.match[static_cast<std::size_t>(last)]);
            const long as = c.Prev(type);
            if (c.IsWord(type, "NUMBER") && c.IsWord(as, "AS")) {
                t.text = "TO_NUMBER";
                for (long m = as; m >= 0 && m <= last; m = c.Next(m)) tokens[static_cast<std::size_t>(m)].removed = true;
            }
            continue;
        }

        // Dotted names: sequences and server routines.
        if (c.IsOp(c.Next(i), ".") && c.IsName(c.Next(c.Next(i)))) {
            std::vector<long> parts{i};
            long k = i;
            while (c.IsOp(c.Next(k), ".") && c.IsName(c.Next(c.Next(k)))) {
                k = c.Next(c.Next(k));
                parts.push_back(k);
            }
            const std::string& lastWord = tokens[static_cast<std::size_t>(parts.back())].upper;
            if (parts.size() >= 2 && (lastWord == "NEXTVAL" || lastWord == "CURRVAL")) {
                std::string seq;
                for (std::size_t p = 0; p + 1 < parts.size(); ++p)
                    seq += (p ? "." : "") + tokens[static_cast<std::size_t>(parts[p])].upper;
                t.text = (lastWord == "NEXTVAL" ? "ORA_NEXTVAL('" : "ORA_CURRVAL('") + seq + "')";
                for (long m = c.Next(i); m >= 0 && m <= parts.back(); m = c.Next(m)) tokens[static_cast<std::size_t>(m)].removed = true;
                i = parts.back();
                continue;
            }
            // Longest registered prefix of the dotted name (schema.package.function, then schema.function).
            bool done = false;
            for (std::size_t len = std::min<std::size_t>(parts.size(), 3); len >= 2 && !done; --len) {
                std::string name;
                for (std::size_t p = 0; p < len; ++p) name += (p ? "." : "") + tokens[static_cast<std::size_t>(parts[p])].upper;
                if (!ctx.isRoutine || !ctx.isRoutine(name)) continue;
                const long last = parts[len - 1];
                for (long m = c.Next(i); m >= 0 && m <= last; m = c.Next(m)) tokens[static_cast<std::size_t>(m)].removed = true;
                long open = c.Next(last);
                if (c.IsOp(open, "(")) {
                    t.text = "ORA_CALL";
                    Token& o = tokens[static_cast<std::size_t>(open)];
                    o.suffix = "'" + name + "'" + (c.IsOp(c.Next(open), ")") ? "" : ", ") + o.suffix;
                } else {
                    t.text = "ORA_CALL('" + name + "')";
                }
                i = last;
                done = true;
            }
            if (!done) i = parts.back();
            continue;
        }
        const bool callFollows = c.IsOp(c.Next(i), "(");
        // A column default in a table's definition: SQLite wants a function call in parentheses there.
        const bool inDefault = c.IsWord(c.Prev(i), "DEFAULT");
        if (t.upper == "SYSDATE" && !callFollows) t.text = inDefault ? "(ORA_SYSDATE())" : "ORA_SYSDATE()";
        else if (t.upper == "USER" && !callFollows) t.text = inDefault ? "(ORA_USER())" : "ORA_USER()";
        else if (t.upper == "MINUS") t.text = "EXCEPT";
        else if (t.upper == "DUAL" && !callFollows) {
            t.text = "(SELECT 'X' AS DUMMY)";
            long n = c.Next(i);
            const Token* a = c.At(n);
            bool hasAlias = a && a->kind == TokKind::Word && !IsKeyword(*a);
            if (!hasAlias) t.suffix = " DUAL" + t.suffix;
        } else if (t.upper == "ROWNUM") {
            long p = c.Prev(i), op = c.Next(i), num = c.Next(op);
            const Token* ot = c.At(op);
            const Token* nt = c.At(num);
            if ((c.IsWord(p, "WHERE") || c.IsWord(p, "AND")) && ot && nt && nt->kind == TokKind::Number &&
                (ot->text == "<=" || ot->text == "<" || ot->text == "=")) {
                long n = std::strtol(nt->text.c_str(), nullptr, 10);
                long limit = ot->text == "<" ? n - 1 : (ot->text == "=" ? (n == 1 ? 1 : 0) : n);
                t.removed = true;
                tokens[static_cast<std::size_t>(op)].removed = true;
                tokens[static_cast<std::size_t>(num)].removed = true;
                if (c.IsWord(p, "AND")) tokens[static_cast<std::size_t>(p)].removed = true;
                else if (c.IsWord(c.Next(num), "AND")) tokens[static_cast<std::size_t>(c.Next(num))].removed = true;
                else tokens[static_cast<std::size_t>(p)].removed = true;
                // The limit closes the query level the condition belongs to.
                int depth = 0;
                long end = -1;
                for (long m = c.Next(num); m >= 0; m = c.Next(m)) {
                    if (c.IsOp(m, "(")) ++depth;
                    else if (c.IsOp(m, ")") && depth-- == 0) { end = m; break; }
                    else if (depth == 0 && c.IsOp(m, ";")) { end = m; break; }
                }
                limits.emplace_back(end, " LIMIT " + std::to_string(std::max(0L, limit)) + " ");
                i = num;
            } else {
                t.text = "ROW_NUMBER() OVER ()";
            }
        }
    }

    // Oracle divides as numbers (10/4 is 2.5) and refuses a zero divisor: a / b becomes ORA_DIV(a, b),
    // the left operand being the product before the sign, the right one the next primary.
    // The signs stay "/" until || is done, which reads them as part of its operands.
    std::vector<long> divisions;
    for (long i = first; i >= 0; i = c.Next(i)) {
        if (!c.IsOp(i, "/")) continue;
        long left = c.Prev(i), right = c.Next(i);
        if (left < 0 || right < 0) continue;
        long start = TermStartBack(c, left);
        long end = PrimaryEndFwd(c, right);
        tokens[static_cast<std::size_t>(start)].prefix = "ORA_DIV(" + tokens[static_cast<std::size_t>(start)].prefix;
        tokens[static_cast<std::size_t>(end)].suffix += ")";
        divisions.push_back(i);
    }

    // || that treats NULL as empty text.
    for (long i = first; i >= 0; i = c.Next(i)) {
        if (!c.IsOp(i, "||")) continue;
        long left = c.Prev(i);
        if (left < 0) continue;
        long start = ConcatStartBack(c, left);
        long pos = i, end = i;
        while (true) {
            tokens[static_cast<std::size_t>(pos)].text = ",";
            long r = c.Next(pos);
            if (r < 0) { end = pos; break; }
            end = TermEndFwd(c, r);
            long n = c.Next(end);
            if (c.IsOp(n, "||")) { pos = n; continue; }
            break;
        }
        tokens[static_cast<std::size_t>(start)].prefix = "ORA_CONCAT(" + tokens[static_cast<std::size_t>(start)].prefix;
        tokens[static_cast<std::size_t>(end)].suffix += ")";
        i = end;
    }
    for (long d : divisions) tokens[static_cast<std::size_t>(d)].text = ",";

    // Oracle sorts NULL after every value going up, and first going down; SQLite does the opposite.
    for (long i = first; i >= 0; i = c.Next(i)) {
        if (!c.IsWord(i, "ORDER") || !c.IsWord(c.Next(i), "BY")) continue;
        long itemLast = -1;
        bool desc = false, hasNulls = false;
        int depth = 0;
        auto closeItem = [&] {
            if (itemLast >= 0 && !hasNulls)
                tokens[static_cast<std::size_t>(itemLast)].suffix += desc ? " NULLS FIRST" : " NULLS LAST";
            itemLast = -1;
            desc = hasNulls = false;
        };
        long m = c.Next(c.Next(i));
        for (; m >= 0; m = c.Next(m)) {
            const Token& k = tokens[static_cast<std::size_t>(m)];
            if (k.IsOp("(")) ++depth;
            else if (k.IsOp(")")) { if (depth-- == 0) break; }
            if (depth == 0) {
                if (k.IsOp(",")) { closeItem(); continue; }
                if (k.IsOp(";") || k.IsWord("LIMIT") || k.IsWord("OFFSET") || k.IsWord("FOR") || k.IsWord("UNION") ||
                    k.IsWord("EXCEPT") || k.IsWord("INTERSECT") || k.IsWord("MINUS") || k.IsWord("FETCH"))
                    break;
                if (k.IsWord("DESC")) desc = true;
                if (k.IsWord("NULLS")) hasNulls = true;
            }
            itemLast = m;
        }
        closeItem();
        if (m < 0) break;
        i = m;
    }

    std::string tail;
    for (const auto& [end, clause] : limits) {
        if (end >= 0) tokens[static_cast<std::size_t>(end)].prefix = clause + tokens[static_cast<std::size_t>(end)].prefix;
        else tail += clause;
    }
    tr.sql = JoinTokens(tokens) + tail;
}

// ---- anonymous blocks ----

long FindStatementEnd(const Cursor& c, long from, long to)
{
    int depth = 0;
    for (long m = from; m >= 0 && m < to; m = c.Next(m)) {
        if (c.IsOp(m, "(")) ++depth;
        else if (c.IsOp(m, ")")) --depth;
        else if (depth == 0 && c.IsOp(m, ";")) return m;
    }
    return to;
}

[[noreturn]] void BlockSyntax(const std::string& what)
{
    throw DatabaseError("PLS-00103: " + what, 6550);
}

std::vector<BlockStep> ParseSteps(Cursor& c, long from, long to);

// The text of the tokens from `from` up to, not including, `to`, with the rewrites made so far.
std::string RangeText(Cursor& c, long from, long to)
{
    return JoinTokens(c.t, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
}

std::vector<BlockStep> ParseSteps(Cursor& c, long from, long to)
{
    std::vector<BlockStep> steps;
    long i = from >= 0 && c.At(from) && c.At(from)->Significant() ? from : c.Next(from);
    while (i >= 0 && i < to) {
        const Token& t = c.t[static_cast<std::size_t>(i)];
        if (t.IsOp(";")) { i = c.Next(i); continue; }
        if (t.IsWord("BEGIN")) {
            int depth = 0;
            long m = i, endAt = -1;
            for (; m >= 0 && m < to; m = c.Next(m)) {
                if (c.IsWord(m, "BEGIN") || c.IsWord(m, "CASE")) ++depth;   // CASE ... END closes its own END
                else if (c.IsWord(m, "END") && !c.IsWord(c.Next(m), "LOOP") && !c.IsWord(c.Next(m), "IF") && --depth == 0) { endAt = m; break; }
            }
            if (endAt < 0) BlockSyntax("Encountered the symbol \"end-of-file\"");
            auto inner = ParseSteps(c, c.Next(i), endAt);
            steps.insert(steps.end(), inner.begin(), inner.end());
            i = c.Next(endAt);
            continue;
        }
        if (t.IsWord("FOR")) {
            long rec = c.Next(i), in = c.Next(rec), open = c.Next(in);
            if (!c.IsName(rec) || !c.IsWord(in, "IN") || !c.IsOp(open, "(") || c.match[static_cast<std::size_t>(open)] < 0)
                BlockSyntax("FOR loop over a cursor query expected");
            long close = c.match[static_cast<std::size_t>(open)];
            long loop = c.Next(close);
            if (!c.IsWord(loop, "LOOP")) BlockSyntax("LOOP expected");
            int depth = 0;
            long endAt = -1;
            for (long m = loop; m >= 0 && m < to; m = c.Next(m)) {
                if (c.IsWord(m, "LOOP") && !c.IsWord(c.Prev(m), "END")) ++depth;
                else if (c.IsWord(m, "END") && c.IsWord(c.Next(m), "LOOP") && --depth == 0) { endAt = m; break; }
            }
            if (endAt < 0) BlockSyntax("END LOOP expected");
            BlockStep step;
            step.kind = BlockStep::Kind::Loop;
            step.name = c.At(rec)->upper;
            step.oracleText = RangeText(c, c.Next(open), close);
            // The record's fields become parameters of the loop body.
            for (long m = c.Next(loop); m >= 0 && m < endAt; m = c.Next(m)) {
                if (c.IsWord(m, step.name) && c.IsOp(c.Next(m), ".") && c.IsName(c.Next(c.Next(m))) && !c.IsOp(c.Prev(m), ".")) {
                    long col = c.Next(c.Next(m));
                    std::string colName = c.At(col)->upper;
                    std::string param = "REC__" + step.name + "__" + colName;
                    Token& w = c.t[static_cast<std::size_t>(m)];
                    w.text = ":" + param;
                    w.kind = TokKind::Param;
                    w.upper = param;
                    for (long r = c.Next(m); r >= 0 && r <= col; r = c.Next(r)) c.t[static_cast<std::size_t>(r)].removed = true;
                    bool known = false;
                    for (auto& rp : step.recordParams) known = known || rp.first == param;
                    if (!known) step.recordParams.emplace_back(param, colName);
                    m = col;
                }
            }
            step.body = ParseSteps(c, c.Next(loop), endAt);
            long semi = c.Next(c.Next(endAt));
            i = c.IsOp(semi, ";") ? c.Next(semi) : semi;
            steps.push_back(std::move(step));
            continue;
        }
        long end = FindStatementEnd(c, i, to);
        BlockStep step;
        if (t.IsWord("COMMIT")) step.kind = BlockStep::Kind::Commit;
        else if (t.IsWord("ROLLBACK")) step.kind = BlockStep::Kind::Rollback;
        else if (t.IsWord("NULL")) { i = c.Next(end); continue; }
        else if (t.kind == TokKind::Word &&
                 !(t.upper == "SELECT" || t.upper == "INSERT" || t.upper == "UPDATE" || t.upper == "DELETE" ||
                   t.upper == "MERGE" || t.upper == "WITH")) {
            // A procedure call: name, optionally with arguments.
            long k = i;
            std::string name = DottedName(c, k);
            long n = c.Next(k);
            std::string args;
            if (c.IsOp(n, "(") && c.match[static_cast<std::size_t>(n)] >= 0) {
                long close = c.match[static_cast<std::size_t>(n)];
                args = RangeText(c, n + 1, close);
                n = c.Next(close);
            }
            if (n >= 0 && n < end) BlockSyntax("unexpected text after the call of " + name);
            step.kind = BlockStep::Kind::Call;
            step.name = name;
            bool hasArgs = args.find_first_not_of(" \t\r\n") != std::string::npos;
            step.oracleText = "SELECT ORA_CALL('" + name + "'" + (hasArgs ? ", " + args : std::string()) + ")";
        } else {
            step.kind = BlockStep::Kind::Sql;
            step.oracleText = RangeText(c, i, end);
        }
        steps.push_back(std::move(step));
        i = end < to ? c.Next(end) : -1;
    }
    return steps;
}

} // namespace

Translation Translate(std::string_view oracleSql, const BridgeContext& ctx)
{
    Translation tr;
    std::vector<Token> tokens = Tokenize(oracleSql);
    Cursor c(tokens);
    const long first = c.Next(-1);
    tr.logText = std::string(oracleSql);
    if (first < 0 || (c.IsOp(first, ";") && c.Next(first) < 0)) {
        tr.kind = Translation::Kind::Empty;
        return tr;
    }

    if (c.IsWord(first, "BEGIN")) {
        long n = c.Next(first);
        const bool sqliteBegin = n < 0 || c.IsOp(n, ";") || c.IsWord(n, "TRANSACTION") || c.IsWord(n, "DEFERRED") ||
                                 c.IsWord(n, "IMMEDIATE") || c.IsWord(n, "EXCLUSIVE");
        if (!sqliteBegin) {
            tr.kind = Translation::Kind::Block;
            for (auto& t : tokens)
                if (t.kind == TokKind::Param) {
                    t.text = ":" + t.upper;
                    if (std::find(tr.params.begin(), tr.params.end(), t.upper) == tr.params.end()) tr.params.push_back(t.upper);
                }
            long last = -1;
            for (long k = first; k >= 0; k = c.Next(k)) last = k;
            if (c.IsOp(last, ";")) last = c.Prev(last);
            if (!c.IsWord(last, "END")) BlockSyntax("Encountered the symbol \"end-of-file\" when expecting END");
            tr.steps = ParseSteps(c, c.Next(first), last);
            return tr;
        }
    }
    if (c.IsWord(first, "SET") && c.IsWord(c.Next(first), "ROLE")) {
        long role = c.Next(c.Next(first));
        long ident = c.Next(role), by = c.Next(ident), pw = c.Next(by);
        if (c.IsName(role) && c.IsWord(ident, "IDENTIFIED") && c.IsWord(by, "BY") && c.IsName(pw)) {
            tr.kind = Translation::Kind::SetRole;
            tr.role = c.At(role)->upper;
            const Token& p = tokens[static_cast<std::size_t>(pw)];
            tr.password = p.kind == TokKind::QuotedName ? p.text.substr(1, p.text.size() - 2) : p.text;
            tokens[static_cast<std::size_t>(pw)].text = "***";
            tr.logText = JoinTokens(tokens);
            return tr;
        }
    }
    // CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [...], DROP SEQUENCE name: the sequences'
    // table; the other options (CACHE, NOCYCLE, MINVALUE, ...) mean nothing here.
    if ((c.IsWord(first, "CREATE") || c.IsWord(first, "DROP")) && c.IsWord(c.Next(first), "SEQUENCE")) {
        long k = c.Next(c.Next(first));
        if (!c.IsName(k)) BlockSyntax("sequence name expected");
        tr.kind = c.IsWord(first, "CREATE") ? Translation::Kind::CreateSequence : Translation::Kind::DropSequence;
        tr.sequence = DottedName(c, k);
        for (long m = c.Next(k); m >= 0; m = c.Next(m)) {
            auto number = [&](long at) {
                long sign = 1;
                if (c.IsOp(at, "-")) { sign = -1; at = c.Next(at); }
                if (!c.At(at) || c.At(at)->kind != TokKind::Number) BlockSyntax("number expected in CREATE SEQUENCE");
                return std::pair<long long, long>(sign * std::strtoll(c.At(at)->text.c_str(), nullptr, 10), at);
            };
            if (c.IsWord(m, "START") && c.IsWord(c.Next(m), "WITH")) {
                auto [v, at] = number(c.Next(c.Next(m)));
                tr.startWith = v;
                m = at;
            } else if (c.IsWord(m, "INCREMENT") && c.IsWord(c.Next(m), "BY")) {
                auto [v, at] = number(c.Next(c.Next(m)));
                if (v == 0) BlockSyntax("INCREMENT must be a non-zero integer");
                tr.incrementBy = v;
                m = at;
            }
        }
        return tr;
    }
    if ((c.IsWord(first, "COMMIT") || c.IsWord(first, "ROLLBACK"))) {
        long n = c.Next(first);
        if (n < 0 || c.IsWord(n, "WORK") || c.IsOp(n, ";")) {
            tr.kind = c.IsWord(first, "COMMIT") ? Translation::Kind::Commit : Translation::Kind::Rollback;
            return tr;
        }
    }
    RewritePlain(tokens, ctx, tr);
    return tr;
}

} // namespace vornu::db
