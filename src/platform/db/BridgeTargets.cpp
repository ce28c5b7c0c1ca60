/*
 * Pairs a statement's parameters with the columns they are written to or compared with, working
 * from tokens rather than a full parse. FindTargets gathers the tables named in the statement,
 * then makes two passes: one matches an INSERT's column list to its VALUES by position, the other
 * looks for a comparison on either side of a parameter. Both report through AddTarget, which keeps
 * a parameter's first target, so the INSERT pass has precedence.
 */
#include "platform/db/BridgeTargets_p.h"
#include <unordered_set>

namespace vornu::db::bridge {

namespace {

struct TableRef { std::string name; std::string alias; };

std::vector<TableRef> CollectTables(const Cursor& c)
{
    std::vector<TableRef> refs;
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        const Token* t = c.At(i);
        if (t->kind != TokKind::Word) continue;
        bool list = t->upper == "FROM";
        // DELETE counts only when no FROM follows, because in DELETE FROM T the FROM itself would
        // collect T a second time.
        if (!(list || t->upper == "JOIN" || t->upper == "INTO" || t->upper == "UPDATE" || (t->upper == "DELETE" && !c.IsWord(c.Next(i), "FROM"))))
            continue;
        long k = c.Next(i);
        // FROM A.ITEMS I, BOXES gives A.ITEMS with alias I, then BOXES with none. A subquery stops
        // this loop at its parenthesis, and the outer loop later reaches the FROM inside it.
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

struct Targets {
    std::vector<ParamTarget> out;
    std::unordered_set<std::string> params;   // those in out
};

void AddTarget(Targets& targets, const std::string& param, const std::string& qualifiedColumn,
               const std::vector<TableRef>& tables)
{
    if (targets.params.count(param)) return;   // the first place a parameter is used decides
    ParamTarget pt;
    pt.param = param;
    auto dot = qualifiedColumn.rfind('.');
    if (dot == std::string::npos) {
        pt.column = qualifiedColumn;
        for (const auto& r : tables) pt.tables.push_back(r.name);
    } else {
        std::string q = qualifiedColumn.substr(0, dot);
        pt.column = qualifiedColumn.substr(dot + 1);
        // The qualifier may be the alias, the full name or the name without its schema: for
        // A.ITEMS I, each of I.ID, A.ITEMS.ID and ITEMS.ID leads to A.ITEMS.
        for (const auto& r : tables)
            if (r.alias == q || r.name == q || (r.name.size() > q.size() && r.name.ends_with("." + q))) pt.tables.push_back(r.name);
        if (pt.tables.empty()) pt.tables.push_back(q);
    }
    if (pt.tables.empty()) return;
    targets.params.insert(param);
    targets.out.push_back(std::move(pt));
}

} // namespace

std::vector<ParamTarget> FindTargets(const Cursor& c)
{
    Targets out;
    bool anyParam = false;
    for (const auto& t : c.t)
        if (t.kind == TokKind::Param) { anyParam = true; break; }
    if (!anyParam) return {};
    const std::vector<TableRef> tables = CollectTables(c);
    if (tables.empty()) return {};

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
            // The depth keeps commas inside a call from ending an item: in (:a, F(1, 2), :b) the
            // items take positions 0, 1 and 2, so :b meets the third column.
            if (c.IsOp(m, "(")) ++depth;
            else if (c.IsOp(m, ")") && m != vclose) --depth;
            if ((m == vclose || (depth == 0 && c.IsOp(m, ","))) ) {
                // Only a parameter that is the whole item counts: in :a + 1 the token after :a is
                // not the item's end, so nothing is recorded, yet the position still advances.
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
                // Steps back over the dots to the first part of the name, since DottedName reads
                // forwards.
                long s = colEnd;
                while (c.IsOp(c.Prev(s), ".") && c.IsName(c.Prev(c.Prev(s)))) s = c.Prev(c.Prev(s));
                long e = s;
                std::string col = DottedName(c, e);
                AddTarget(out, t->upper, col, tables);
            }
            // A comparison before the parameter settles it, even when no column was found there;
            // the right side is not tried.
            continue;
        }
        op = c.Next(i);
        if (IsComparison(c.At(op))) {
            long s = c.Next(op);
            if (c.IsName(s) && !IsKeyword(*c.At(s))) {
                long e = s;
                std::string col = DottedName(c, e);
                // A name followed by a parenthesis is a function call. The left side needs no such
                // test, since a call there ends in a parenthesis, which is not a name.
                if (!c.IsOp(c.Next(e), "(")) AddTarget(out, t->upper, col, tables);
            }
        }
    }
    return std::move(out.out);
}

} // namespace vornu::db::bridge
