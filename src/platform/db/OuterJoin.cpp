/*
 * Turns old-style outer joins, marked with (+) in a WHERE clause, into LEFT JOIN ... ON text, and
 * throws a DatabaseError for a shape it does not handle. The statement is split into tokens once,
 * and parentheses and CASE ... END pairs are matched up front so that later scans can jump over
 * nested groups. Query cuts the text into SELECT blocks, Block rewrites a block whose own WHERE
 * holds a mark, and Emit copies everything else and goes back to Query for each subquery. Marks
 * that Block has dealt with are recorded in a shared set before any text is written. Emit drops
 * those marks and refuses the rest, so no mark can slip through unnoticed.
 */
#include "platform/db/OuterJoin_p.h"
#include "platform/core/Exceptions.h"
#include "platform/db/SqlTokenizer_p.h"
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace vornu::db {

namespace {

const char* const kAdvice = "; write it as LEFT JOIN ... ON";

// Codes below 10000 get one leading zero so that the text shows five digits: 1719 reads ORA-01719.
// The plain number goes along as the exception's code.
[[noreturn]] void Refuse(int code, const std::string& oracleText, const std::string& why)
{
    throw DatabaseError("ORA-" + std::string(code < 10000 ? "0" : "") + std::to_string(code) + ": " + oracleText +
                            " (old-style outer join (+): " + why + kAdvice + ")",
                        code);
}

// A shape the server may accept but whose meaning the rewrite cannot keep.
[[noreturn]] void RefuseShape(const std::string& why)
{
    // No error number is passed here, because the server itself might run such a statement.
    throw DatabaseError("the old-style outer join (+) is not rewritten here: " + why + kAdvice);
}

// One item of a comma-joined FROM list: its tokens and the names a column may be qualified with.
struct FromItem {
    long from = 0, to = 0;        // significant positions [from, to)
    std::string name;             // SCHEMA.TABLE or TABLE, capitals; empty for a subquery
    std::string alias;            // capitals; empty when none
};

// One side of a comparison. The defaults describe a constant, so ReadOperand returns the object
// untouched for one.
struct Operand {
    enum class Kind { Column, Constant } kind = Kind::Constant;
    std::string qualifier;        // capitals, empty when the column is not qualified
    bool marked = false;
    long mark = -1;               // position of the mark's "("
};

// Works on significant positions, that is indexes into sig_, not into tokens_. Ranges are
// half-open, and blanks and comments are reached only through AppendTrivia.
class Rewriter {
public:
    explicit Rewriter(std::string_view sql) : tokens_(Tokenize(sql))
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].Significant()) sig_.push_back(i);
        // -1 means no partner. For "( a )" entry 0 holds 2 and entry 2 holds 0; a stray closing
        // parenthesis is ignored and an unclosed one keeps -1, which Skip then treats as a plain
        // token.
        match_.assign(sig_.size(), -1);
        std::vector<long> stack;
        for (long p = 0; p < Size(); ++p) {
            if (IsOp(p, "(")) stack.push_back(p);
            else if (IsOp(p, ")") && !stack.empty()) {
                match_[static_cast<std::size_t>(p)] = stack.back();
                match_[static_cast<std::size_t>(stack.back())] = p;
                stack.pop_back();
            }
        }
        // A stack pairs each END with the innermost open CASE, so nested CASE expressions come out
        // right. Only the CASE position gets an entry.
        caseEnd_.assign(sig_.size(), -1);
        std::vector<long> cases;
        for (long p = 0; p < Size(); ++p) {
            if (IsWord(p, "CASE")) cases.push_back(p);
            else if (IsWord(p, "END") && !cases.empty()) {
                caseEnd_[static_cast<std::size_t>(cases.back())] = p;
                cases.pop_back();
            }
        }
    }

    // Looks at every depth, unlike MarkAtTop, so a mark in a subquery counts too.
    bool HasMark() const
    {
        for (long p = 0; p < Size(); ++p)
            if (IsMark(p)) return true;
        return false;
    }

    std::string Run() { return Query(0, Size()); }

private:
    std::vector<Token> tokens_;
    std::vector<std::size_t> sig_;   // indexes of the significant tokens
    std::vector<long> match_;        // matching parenthesis, by significant position
    // Must be filled before the conditions are emitted, because Emit throws on a mark that is not
    // in here.
    std::set<long> consumed_;        // marks that a rewrite has moved into an ON
    std::vector<long> caseEnd_;      // CASE -> its END, by significant position

    long Size() const { return static_cast<long>(sig_.size()); }
    const Token& At(long p) const { return tokens_[sig_[static_cast<std::size_t>(p)]]; }
    bool IsOp(long p, std::string_view o) const { return p >= 0 && p < Size() && At(p).IsOp(o); }
    bool IsWord(long p, std::string_view w) const { return p >= 0 && p < Size() && At(p).IsWord(w); }
    bool IsName(long p) const
    {
        return p >= 0 && p < Size() && (At(p).kind == TokKind::Word || At(p).kind == TokKind::QuotedName);
    }
    // A mark is three significant tokens, so "( + )" with blanks inside counts as well.
    bool IsMark(long p) const { return IsOp(p, "(") && IsOp(p + 1, "+") && IsOp(p + 2, ")"); }
    long Match(long p) const { return match_[static_cast<std::size_t>(p)]; }
    // The end of a group that starts at p: past its closing parenthesis or the END of its CASE, or p + 1.
    long Skip(long p) const
    {
        // The result is always greater than p, which lets every scanning loop end even when
        // parentheses do not balance.
        if (IsOp(p, "(") && Match(p) > p) return Match(p) + 1;
        if (IsWord(p, "CASE") && caseEnd_[static_cast<std::size_t>(p)] > p) return caseEnd_[static_cast<std::size_t>(p)] + 1;
        return p + 1;
    }

    std::string NameOf(long p) const
    {
        const Token& t = At(p);
        // A quoted name loses its quotes but keeps its case, while a plain word is compared in
        // capitals.
        return t.kind == TokKind::QuotedName ? t.text.substr(1, t.text.size() - 2) : t.upper;
    }

    // The text of [from, to) with the blanks and comments between, subqueries rewritten in turn.
    std::string Emit(long from, long to)
    {
        std::string out;
        for (long p = from; p < to;) {
            if (IsMark(p)) {
                if (!consumed_.count(p))
                    RefuseShape("only a condition of its own, AND-ed at the top of a query's WHERE, is rewritten");
                // After the step p - 1 is the mark's closing parenthesis, so the blanks behind the
                // mark survive although the mark is dropped.
                p += 3;
                AppendTrivia(out, p - 1, to);
                continue;
            }
            // A parenthesised SELECT or WITH is a query with its own FROM and WHERE, so its marks
            // are resolved against its own tables. Other parentheses are copied token by token.
            if (IsOp(p, "(") && Match(p) > p && (IsWord(p + 1, "SELECT") || IsWord(p + 1, "WITH"))) {
                const long close = Match(p);
                out += At(p).text;
                AppendTrivia(out, p, to);
                out += Query(p + 1, close);
                out += At(close).text;
                AppendTrivia(out, close, to);
                p = close + 1;
                continue;
            }
            out += At(p).text;
            AppendTrivia(out, p, to);
            ++p;
        }
        return out;
    }

    // Blanks and comments after p, when the range goes on.
    void AppendTrivia(std::string& out, long p, long to) const
    {
        // What follows the last token of a range is dropped, so callers that join two pieces must
        // add a blank of their own.
        if (p + 1 >= to) return;
        for (std::size_t i = sig_[static_cast<std::size_t>(p)] + 1; i < sig_[static_cast<std::size_t>(p + 1)]; ++i) out += tokens_[i].text;
    }

    static bool EndsBlock(const Token& t)
    {
        return t.IsWord("UNION") || t.IsWord("INTERSECT") || t.IsWord("MINUS") || t.IsWord("EXCEPT");
    }

    // A query, possibly in several set-operation branches, or a statement that holds one.
    std::string Query(long from, long to)
    {
        std::string out;
        long p = from;
        while (p < to) {
            long start = p;
            while (start < to && !IsWord(start, "SELECT")) start = Skip(start);
            // The text before a SELECT is copied as it is, such as the INSERT INTO T of an INSERT
            // ... SELECT. The ALL of a UNION ALL also arrives here, as the start of the next
            // round.
            if (start > p) {
                out += Emit(p, start);
                if (start < to) out += " ";
            }
            // No SELECT is left at this level, so the rest has already been emitted, including any
            // queries in parentheses.
            if (start >= to) break;
            long end = start + 1;
            while (end < to && !EndsBlock(At(end))) end = Skip(end);
            out += Block(start, end);
            if (end < to) {
                out += " " + At(end).text + " ";
                p = end + 1;
            } else {
                p = end;
            }
        }
        return out;
    }

    // The mark is tested before Skip, since a mark opens with a parenthesis and would otherwise be
    // jumped over. Marks inside function calls, nested conditions or subqueries are not seen here.
    bool MarkAtTop(long from, long to) const
    {
        for (long p = from; p < to; p = Skip(p))
            if (IsMark(p)) return true;
        return false;
    }

    // Returns the position of the first of the words outside any parentheses or CASE, or to when
    // there is none. Callers use that as an empty remainder.
    long FindTop(long from, long to, std::initializer_list<std::string_view> words) const
    {
        for (long p = from; p < to; p = Skip(p))
            for (auto w : words)
                if (IsWord(p, w)) return p;
        return to;
    }

    // One SELECT ... FROM ... WHERE ...; rewritten when its own WHERE marks a table.
    std::string Block(long from, long to)
    {
        // With no mark at this level the block stays as written, but Emit still rewrites the
        // subqueries inside it.
        if (!MarkAtTop(from, to)) return Emit(from, to);
        const long fromKw = FindTop(from, to, {"FROM"});
        if (fromKw == to) RefuseShape("no FROM list to join in");
        if (MarkAtTop(from, fromKw)) RefuseShape("(+) in the select list");
        const long listEnd = FindTop(fromKw + 1, to, {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "FOR"});
        if (!IsWord(listEnd, "WHERE")) RefuseShape("(+) outside the WHERE clause");
        const long whereEnd = FindTop(listEnd + 1, to, {"GROUP", "ORDER", "HAVING", "CONNECT", "START", "FOR"});
        if (MarkAtTop(whereEnd, to)) RefuseShape("(+) outside the WHERE clause");

        std::vector<FromItem> items = FromList(fromKw + 1, listEnd);
        std::vector<std::pair<long, long>> conjuncts = Conjuncts(listEnd + 1, whereEnd);
        // Taking a condition out of an AND that an OR holds would change what the OR means.
        for (long p = listEnd + 1; p < whereEnd; p = Skip(p))
            if (IsWord(p, "OR")) Refuse(1719, "outer join operator (+) not allowed in operand of OR or IN", "(+) beside an OR");

        // For each marked table: its conditions and the one table it is joined to.
        std::map<std::size_t, std::vector<std::size_t>> onOf;   // item -> conjuncts
        std::map<std::size_t, std::set<std::size_t>> partnersOf; // item -> unmarked side's items
        std::vector<bool> moved(conjuncts.size(), false);
        for (std::size_t k = 0; k < conjuncts.size(); ++k) {
            const auto [a, b] = conjuncts[k];
            // Conditions without a mark stay in the WHERE and so filter the rows after the join.
            if (!MarkAtTop(a, b)) continue;
            if (FindTop(a, b, {"IN"}) < b) Refuse(1719, "outer join operator (+) not allowed in operand of OR or IN", "(+) with IN");
            long op = -1;
            for (long p = a; p < b; p = Skip(p)) {
                const Token& t = At(p);
                if (t.kind == TokKind::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
                                              t.text == ">" || t.text == "<=" || t.text == ">=")) {
                    if (op >= 0) RefuseShape("more than one comparison in one condition");
                    op = p;
                }
            }
            if (op < 0) RefuseShape("the condition is no comparison");
            const Operand left = ReadOperand(a, op), right = ReadOperand(op + 1, b);
            // If both sides are marked, the left one is taken as marked and the right one as
            // other. That passes only when both name the same table, as in B.X(+) = B.Y(+).
            const Operand& marked = left.marked ? left : right;
            const Operand& other = left.marked ? right : left;
            const std::size_t table = ItemOf(items, marked.qualifier, true);
            if (other.marked && ItemOf(items, other.qualifier, true) != table)
                Refuse(1468, "a predicate may reference only one outer-joined table", "(+) on both sides");
            // A constant adds no partner, yet its condition moves into the ON: B.KIND(+) = 5 must
            // limit which rows of B match, not remove rows of A that have none. An unmarked column
            // of the marked table itself adds no partner either.
            if (other.kind == Operand::Kind::Column && !other.marked) {
                if (other.qualifier.empty()) RefuseShape("qualify the column the (+) table is joined to");
                const std::size_t partner = ItemOf(items, other.qualifier, false);
                if (partner != table) partnersOf[table].insert(partner);
            }
            for (const Operand* o : {&left, &right})
                if (o->marked) consumed_.insert(o->mark);
            onOf[table].push_back(k);
            moved[k] = true;
        }
        for (const auto& [table, conds] : onOf) {
            (void)conds;
            // A table with only constant conditions has no entry yet; the lookup creates an empty
            // set, which is refused below.
            const auto& partners = partnersOf[table];
            if (partners.size() > 1)
                Refuse(1417, "a table may be outer joined to at most one other table", items[table].name + " is marked against two tables");
            if (partners.empty()) RefuseShape("the (+) table " + Label(items[table]) + " is joined to no other table");
        }

        // Marked tables go last, each after the table it is joined to.
        std::vector<std::size_t> order;
        // Starts with the unmarked tables, which need no join. With B marked against A and C
        // against B, A is placed first, then B, then C, so each ON refers only to tables already
        // joined.
        std::set<std::size_t> placed;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!onOf.count(i)) placed.insert(i);
        while (order.size() < onOf.size()) {
            bool progress = false;
            for (const auto& [table, conds] : onOf) {
                (void)conds;
                if (placed.count(table)) continue;
                const std::size_t partner = *partnersOf[table].begin();
                if (!placed.count(partner)) continue;
                order.push_back(table);
                placed.insert(table);
                progress = true;
            }
            // A full round that places nothing means the remaining tables wait for each other, as
            // in A.X(+) = B.X AND A.Y = B.Y(+). Without this check the loop would never end.
            if (!progress) Refuse(1416, "two tables cannot be outer-joined to each other", "the (+) marks form a cycle");
        }

        // SELECT * FROM A, B WHERE A.ID = B.ID(+) AND A.N > 5 becomes SELECT * FROM A LEFT JOIN B
        // ON A.ID = B.ID WHERE A.N > 5. At least one unmarked table always comes first, since a
        // list of marked tables alone has been refused as a cycle.
        std::string out = Emit(from, fromKw) + " FROM ";
        bool firstItem = true;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (onOf.count(i)) continue;
            out += (firstItem ? "" : ", ") + Emit(items[i].from, items[i].to);
            firstItem = false;
        }
        for (std::size_t table : order) {
            out += " LEFT JOIN " + Emit(items[table].from, items[table].to) + " ON ";
            bool firstCond = true;
            for (std::size_t k : onOf[table]) {
                out += (firstCond ? "" : " AND ") + Emit(conjuncts[k].first, conjuncts[k].second);
                firstCond = false;
            }
        }
        // The word WHERE is written only with the first condition left over, so it vanishes when
        // all of them moved into an ON.
        bool firstRest = true;
        for (std::size_t k = 0; k < conjuncts.size(); ++k) {
            if (moved[k]) continue;
            out += (firstRest ? " WHERE " : " AND ") + Emit(conjuncts[k].first, conjuncts[k].second);
            firstRest = false;
        }
        // GROUP BY, ORDER BY and the other trailing clauses follow unchanged, apart from rewritten
        // subqueries.
        if (whereEnd < to) out += " " + Emit(whereEnd, to);
        return out;
    }

    static std::string Label(const FromItem& item) { return item.alias.empty() ? item.name : item.alias; }

    // Splits the list at its commas: HR.EMP E, DEPT gives the name HR.EMP with alias E, and the
    // name DEPT without an alias.
    std::vector<FromItem> FromList(long from, long to) const
    {
        std::vector<FromItem> items;
        long p = from;
        while (p < to) {
            FromItem item;
            item.from = p;
            long q = p;
            // A subquery keeps an empty name, so a column can reach it only through its alias.
            if (IsOp(q, "(")) {
                q = Skip(q);
            } else if (IsName(q)) {
                item.name = NameOf(q);
                ++q;
                while (IsOp(q, ".") && IsName(q + 1)) {
                    item.name += "." + NameOf(q + 1);
                    q += 2;
                }
            } else {
                RefuseShape("the FROM list is not a list of tables");
            }
            if (IsWord(q, "AS")) ++q;
            if (q < to && IsName(q) && !IsOp(q, ",")) {
                const Token& t = At(q);
                // Without this test a join keyword right after a table name would be taken for its
                // alias. A quoted name spelled the same way is still accepted as one.
                if (t.kind == TokKind::Word && (t.upper == "JOIN" || t.upper == "LEFT" || t.upper == "RIGHT" || t.upper == "INNER" ||
                                                t.upper == "FULL" || t.upper == "CROSS" || t.upper == "NATURAL" || t.upper == "OUTER"))
                    RefuseShape("(+) beside a JOIN");
                item.alias = NameOf(q);
                ++q;
            }
            item.to = q;
            if (q < to && !IsOp(q, ",")) RefuseShape("(+) beside a JOIN or a FROM item that is no table");
            items.push_back(item);
            p = q + 1;
        }
        return items;
    }

    // The conditions AND-ed at the top of a WHERE; the AND of a BETWEEN belongs to it.
    std::vector<std::pair<long, long>> Conjuncts(long from, long to) const
    {
        std::vector<std::pair<long, long>> out;
        long start = from;
        // In A BETWEEN 1 AND 5 AND B = 2 the first AND only clears the flag and the second one
        // splits, which gives two conditions. An AND inside parentheses or a CASE is never
        // reached, because Skip passes over it.
        bool between = false;
        for (long p = from; p < to; p = Skip(p)) {
            if (IsWord(p, "BETWEEN")) between = true;
            else if (IsWord(p, "AND")) {
                if (between) { between = false; continue; }
                out.emplace_back(start, p);
                start = p + 1;
            }
        }
        out.emplace_back(start, to);
        return out;
    }

    // One side of a comparison: a column, optionally marked, or a constant or bind.
    Operand ReadOperand(long from, long to) const
    {
        Operand o;
        long p = from;
        // A sign and its number are two tokens, so the sign of -5 is stepped over before the test
        // for a single token.
        if (p < to && (IsOp(p, "-") || IsOp(p, "+")) && p + 1 < to && At(p + 1).kind == TokKind::Number) ++p;
        if (p + 1 == to && (At(p).kind == TokKind::Number || At(p).kind == TokKind::String || At(p).kind == TokKind::Param ||
                            At(p).IsWord("NULL") || At(p).IsWord("SYSDATE")))
            return o;
        if (!IsName(p)) RefuseShape("a (+) condition compares a column with a column, a constant or a bind");
        std::vector<std::string> parts{NameOf(p)};
        ++p;
        while (p + 1 < to && IsOp(p, ".") && IsName(p + 1)) {
            parts.push_back(NameOf(p + 1));
            p += 2;
        }
        o.kind = Operand::Kind::Column;
        // Everything but the last part is the qualifier: HR.EMP.ID gives HR.EMP, and a bare ID
        // gives an empty one.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) o.qualifier += (i ? "." : "") + parts[i];
        if (p < to && IsMark(p)) {
            o.marked = true;
            o.mark = p;
            p += 3;
        }
        // Anything left over, such as arithmetic or a function's arguments, means the side is more
        // than a plain column.
        if (p != to) RefuseShape("a (+) condition compares a column with a column, a constant or a bind");
        if (o.marked && o.qualifier.empty()) RefuseShape("qualify the column marked with (+)");
        return o;
    }

    // The FROM item a qualifier names; one of an enclosing query is refused.
    static std::size_t ItemOf(const std::vector<FromItem>& items, const std::string& q, bool marked)
    {
        // Aliases are tried over the whole list first. A table name counts only for an item
        // without an alias, since an alias hides the name.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].alias == q) return i;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string& n = items[i].name;
            // EMP also finds HR.EMP; the dot in the comparison keeps MP from matching it.
            if (items[i].alias.empty() && !n.empty() && (n == q || (n.size() > q.size() && n.ends_with("." + q)))) return i;
        }
        RefuseShape(marked ? q + "(+) is not a table of this query's FROM list"
                           : "the condition refers to " + q + ", which is not in this query's FROM list");
    }
};

} // namespace

// An empty result means that there is nothing to rewrite and the statement can be used as it
// stands. The search for a plus sign spares most statements the tokenizing, and HasMark then tells
// a mark from ordinary addition. Shapes that are refused leave as a DatabaseError.
std::optional<std::string> RewriteOuterJoins(std::string_view sql)
{
    if (sql.find('+') == std::string_view::npos) return std::nullopt;
    Rewriter r(sql);
    if (!r.HasMark()) return std::nullopt;
    return r.Run();
}

} // namespace vornu::db
