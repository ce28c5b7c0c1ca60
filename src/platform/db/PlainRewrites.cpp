#include "platform/db/PlainRewrites_p.h"
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/BridgeTargets_p.h"
#include "platform/db/DateTyping_p.h"
#include "platform/db/ServerRewrites_p.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vornu::db::bridge {

namespace {

// A ROWNUM condition turned into a LIMIT: the token it goes before (-1: the end of the statement).
struct Limit {
    long before = -1;
    std::string clause;
};

// Parameters: one spelling per name, so that binding by name ignores letter case.
void NormaliseParams(std::vector<Token>& tokens, Translation& tr)
{
    std::unordered_set<std::string> seen;
    for (auto& t : tokens) {
        if (t.kind != TokKind::Param) continue;
        t.text = ":" + t.upper;
        if (seen.insert(t.upper).second) tr.params.push_back(t.upper);
    }
}

// DELETE <table> WHERE ... : Oracle allows leaving out FROM.
void DeleteWithoutFrom(Cursor& c)
{
    const long first = c.Next(-1);
    if (!c.IsWord(first, "DELETE")) return;
    const long n = c.Next(first);
    if (n >= 0 && !c.IsWord(n, "FROM")) c.Mut(n).prefix = "FROM " + c.Mut(n).prefix;
}

// Oracle's other spelling of "not equal".
void RewriteNotEqual(Token& t)
{
    if (t.text == "^=") t.text = "<>";
}

// Oracle has no empty text: '' is NULL.
void RewriteEmptyText(Token& t)
{
    if (t.text == "''") t.text = "NULL";
}

// CAST(x AS NUMBER) reads text with the server's decimal separator, as TO_NUMBER does. Whether i starts
// such a cast (then it was rewritten).
bool RewriteCastToNumber(Cursor& c, long i)
{
    const long open = c.Next(i);
    if (!c.IsOp(open, "(") || c.Match(open) < 0) return false;
    const long close = c.Match(open);
    const long last = c.Prev(close);
    long type = last;
    if (c.IsOp(last, ")") && c.Match(last) >= 0) type = c.Prev(c.Match(last));
    const long as = c.Prev(type);
    if (c.IsWord(type, "NUMBER") && c.IsWord(as, "AS")) {
        c.Mut(i).text = "TO_NUMBER";
        for (long m = as; m >= 0 && m <= last; m = c.Next(m)) c.Mut(m).removed = true;
    }
    return true;
}

// The significant tokens of the dotted name starting at i.
std::vector<long> DottedParts(const Cursor& c, long i)
{
    std::vector<long> parts{i};
    long k = i;
    while (c.IsOp(c.Next(k), ".") && c.IsName(c.Next(c.Next(k)))) {
        k = c.Next(c.Next(k));
        parts.push_back(k);
    }
    return parts;
}

std::string JoinParts(const Cursor& c, const std::vector<long>& parts, std::size_t count)
{
    std::string name;
    for (std::size_t p = 0; p < count; ++p) name += (p ? "." : "") + c.At(parts[p])->upper;
    return name;
}

// name.NEXTVAL and name.CURRVAL: the sequences' functions. Whether the name was a sequence reference.
bool RewriteSequenceReference(Cursor& c, const std::vector<long>& parts, bool server)
{
    const std::string& lastWord = c.At(parts.back())->upper;
    if (parts.size() < 2 || (lastWord != "NEXTVAL" && lastWord != "CURRVAL")) return false;
    const std::string seq = JoinParts(c, parts, parts.size() - 1);
    if (server)
        c.Mut(parts.front()).text = (lastWord == "NEXTVAL" ? "vornu_ora.nextval('" : "vornu_ora.currval('") + ServerRoutineName(seq) + "')";
    else
        c.Mut(parts.front()).text = (lastWord == "NEXTVAL" ? "ORA_NEXTVAL('" : "ORA_CURRVAL('") + seq + "')";
    for (long m = c.Next(parts.front()); m >= 0 && m <= parts.back(); m = c.Next(m)) c.Mut(m).removed = true;
    return true;
}

// A server routine: the longest registered prefix of the dotted name (schema.package.function, then
// schema.function) becomes ORA_CALL('NAME', args...). Returns the last token it took.
long RewriteRoutineCall(Cursor& c, const std::vector<long>& parts, const BridgeContext& ctx)
{
    for (std::size_t len = std::min<std::size_t>(parts.size(), 3); len >= 2; --len) {
        const std::string name = JoinParts(c, parts, len);
        if (!ctx.isRoutine || !ctx.isRoutine(name)) continue;
        const long first = parts.front(), last = parts[len - 1];
        for (long m = c.Next(first); m >= 0 && m <= last; m = c.Next(m)) c.Mut(m).removed = true;
        const long open = c.Next(last);
        if (ctx.target == BridgeTarget::Server) {
            c.Mut(first).text = ServerRoutineName(name) + (c.IsOp(open, "(") ? "" : "()");
        } else if (c.IsOp(open, "(")) {
            c.Mut(first).text = "ORA_CALL";
            Token& o = c.Mut(open);
            o.suffix = "'" + name + "'" + (c.IsOp(c.Next(open), ")") ? "" : ", ") + o.suffix;
        } else {
            c.Mut(first).text = "ORA_CALL('" + name + "')";
        }
        return last;
    }
    return parts.back();
}

// SYSDATE and USER are functions here; a column default in a table's definition wants a function call in
// parentheses.
void RewritePseudoFunction(Cursor& c, long i, bool server)
{
    Token& t = c.Mut(i);
    const bool inDefault = c.IsWord(c.Prev(i), "DEFAULT");
    const char* call = t.upper == "SYSDATE" ? (server ? "vornu_ora.sysdate()" : "ORA_SYSDATE()")
                                            : (server ? "vornu_ora.ora_user()" : "ORA_USER()");
    t.text = inDefault ? "(" + std::string(call) + ")" : call;
}

// DUAL: a one-row table of its own, named DUAL unless the query gives it an alias.
void RewriteDual(Cursor& c, long i)
{
    Token& t = c.Mut(i);
    t.text = "(SELECT 'X' AS DUMMY)";
    const Token* a = c.At(c.Next(i));
    const bool hasAlias = a && a->kind == TokKind::Word && !IsKeyword(*a);
    if (!hasAlias) t.suffix = " DUAL" + t.suffix;
}

// WHERE/AND ROWNUM <= n (or < n, = 1) becomes a LIMIT closing the query level the condition belongs to;
// any other ROWNUM numbers the rows. Returns the last token it took.
long RewriteRownum(Cursor& c, long i, std::vector<Limit>& limits)
{
    const long p = c.Prev(i), op = c.Next(i), num = c.Next(op);
    const Token* ot = c.At(op);
    const Token* nt = c.At(num);
    if (!((c.IsWord(p, "WHERE") || c.IsWord(p, "AND")) && ot && nt && nt->kind == TokKind::Number &&
          (ot->text == "<=" || ot->text == "<" || ot->text == "="))) {
        c.Mut(i).text = "ROW_NUMBER() OVER ()";
        return i;
    }
    const long n = std::strtol(nt->text.c_str(), nullptr, 10);
    const long limit = ot->text == "<" ? n - 1 : (ot->text == "=" ? (n == 1 ? 1 : 0) : n);
    c.Mut(i).removed = true;
    c.Mut(op).removed = true;
    c.Mut(num).removed = true;
    if (c.IsWord(p, "AND")) c.Mut(p).removed = true;
    else if (c.IsWord(c.Next(num), "AND")) c.Mut(c.Next(num)).removed = true;
    else c.Mut(p).removed = true;
    // The level ends at the parenthesis around the condition, or at the statement's closing ";" (the
    // only one a plain statement may have).
    const long open = c.enclosing[static_cast<std::size_t>(i)];
    long end = open >= 0 ? c.Match(open) : -1;
    if (end < 0) {
        long last = num;
        for (long m = c.Next(num); m >= 0; m = c.Next(m)) last = m;
        if (c.IsOp(last, ";")) end = last;
    }
    limits.push_back({end, " LIMIT " + std::to_string(std::max(0L, limit)) + " "});
    return num;
}

// The rewrites of single tokens and names, in one walk from left to right.
// A block's call step, ORA_CALL('NAME', args...), as the call of the server's function.
long RewriteBlockCall(Cursor& c, long i)
{
    const long open = c.Next(i), name = c.Next(open);
    const Token* n = c.At(name);
    if (!c.IsOp(open, "(") || !n || n->kind != TokKind::String) return i;
    c.Mut(i).text = ServerRoutineName(n->text.substr(1, n->text.size() - 2));
    c.Mut(name).removed = true;
    if (c.IsOp(c.Next(name), ",")) c.Mut(c.Next(name)).removed = true;
    return name;
}

void RewriteWords(Cursor& c, const BridgeContext& ctx, std::vector<Limit>& limits)
{
    const bool server = ctx.target == BridgeTarget::Server;
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        Token& t = c.Mut(i);
        if (t.kind == TokKind::Op) { RewriteNotEqual(t); continue; }
        if (t.kind == TokKind::String) { RewriteEmptyText(t); continue; }
        if (t.kind != TokKind::Word || c.IsOp(c.Prev(i), ".")) continue;
        if (t.upper == "CAST" && RewriteCastToNumber(c, i)) continue;
        if (c.IsOp(c.Next(i), ".") && c.IsName(c.Next(c.Next(i)))) {
            const std::vector<long> parts = DottedParts(c, i);
            i = RewriteSequenceReference(c, parts, server) ? parts.back() : RewriteRoutineCall(c, parts, ctx);
            continue;
        }
        const bool callFollows = c.IsOp(c.Next(i), "(");
        if (server && t.upper == "ORA_CALL" && callFollows) i = RewriteBlockCall(c, i);
        else if ((t.upper == "SYSDATE" || t.upper == "USER") && !callFollows) RewritePseudoFunction(c, i, server);
        else if (t.upper == "MINUS") t.text = "EXCEPT";
        else if (t.upper == "DUAL" && !callFollows) RewriteDual(c, i);
        else if (t.upper == "ROWNUM") i = RewriteRownum(c, i, limits);
    }
}

// Oracle divides as numbers (10/4 is 2.5) and refuses a zero divisor: a / b becomes ORA_DIV(a, b), the
// left operand being the product before the sign, the right one the next primary. The signs stay "/"
// until || is done, which reads them as part of its operands; returns where they are.
// In a product a * b / c / d every sign's left operand starts where the product starts: it is carried
// from sign to sign, and the openings are counted and written once, so a long chain costs linear time.
std::vector<long> WrapDivisions(Cursor& c, bool server)
{
    const std::string open = server ? "vornu_ora.div(" : "ORA_DIV(";
    std::vector<long> divisions;
    std::unordered_map<long, long> productStart;   // a * or / sign: where its left operand starts
    std::unordered_map<long, std::size_t> opens;   // token: how many ORA_DIV( go before it
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsOp(i, "/") && !c.IsOp(i, "*")) continue;
        const long left = c.Prev(i), right = c.Next(i);
        if (left < 0) continue;
        long start = PrimaryStartBack(c, left);
        const long sign = c.Prev(start);
        if (auto it = productStart.find(sign); it != productStart.end()) start = it->second;
        productStart[i] = start;
        if (!c.IsOp(i, "/") || right < 0) continue;
        ++opens[start];
        c.Mut(PrimaryEndFwd(c, right)).suffix += ")";
        divisions.push_back(i);
    }
    for (const auto& [at, count] : opens) {
        std::string prefix;
        prefix.reserve(count * open.size() + c.At(at)->prefix.size());
        for (std::size_t k = 0; k < count; ++k) prefix += open;
        c.Mut(at).prefix = prefix + c.At(at)->prefix;
    }
    return divisions;
}

void DivisionSignsToCommas(Cursor& c, const std::vector<long>& divisions)
{
    for (long d : divisions) c.Mut(d).text = ",";
}

// Arguments of one ORA_CONCAT call: SQLite takes at most 127 arguments to a function.
constexpr std::size_t kConcatArgs = 100;

// Wraps the operands [lo, hi) of a chain, given by their first and last tokens, in ORA_CONCAT calls of
// at most kConcatArgs arguments each, nested as a tree: a chain of any length, a few levels deep. Inner
// calls are written first, so an outer call's opening goes before theirs.
void WrapConcat(Cursor& c, const std::vector<std::pair<long, long>>& operands, std::size_t lo, std::size_t hi)
{
    const std::size_t n = hi - lo;
    if (n > kConcatArgs) {
        std::size_t part = kConcatArgs;
        while (n > part * kConcatArgs) part *= kConcatArgs;
        for (std::size_t from = lo; from < hi; from += part) {
            const std::size_t to = std::min(hi, from + part);
            if (to - from > 1) WrapConcat(c, operands, from, to);
        }
    }
    c.Mut(operands[lo].first).prefix = "ORA_CONCAT(" + c.At(operands[lo].first)->prefix;
    c.Mut(operands[hi - 1].second).suffix += ")";
}

// A chain longer than this is grouped on the server (below); shorter ones are sent as written.
constexpr std::size_t kServerConcatRun = 64;

// Puts the operands [lo, hi) of a chain in parentheses two halves at a time: the server's parser nests one
// level per || of a chain, and ten thousand operands passed its stack depth limit; grouped, the depth
// is the logarithm of the length. || joins texts in any grouping with the same result. Inner groups are
// written first, so an outer group's parenthesis goes before theirs.
void GroupConcat(Cursor& c, const std::vector<std::pair<long, long>>& operands, std::size_t lo, std::size_t hi)
{
    if (hi - lo < 2) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    GroupConcat(c, operands, lo, mid);
    GroupConcat(c, operands, mid, hi);
    c.Mut(operands[lo].first).prefix = "(" + c.At(operands[lo].first)->prefix;
    c.Mut(operands[hi - 1].second).suffix += ")";
}

// On the server || stays, each operand becomes text as Oracle writes it (NULL as empty), and an empty
// result is NULL: NULLIF(vornu_ora.t(a) || vornu_ora.t(b), '').
void RewriteConcatenationsForServer(Cursor& c)
{
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsOp(i, "||")) continue;
        const long left = c.Prev(i);
        if (left < 0) continue;
        const long start = ConcatStartBack(c, left);
        c.Mut(start).prefix = "vornu_ora.t(" + c.At(start)->prefix;
        c.Mut(left).suffix += ")";
        std::vector<std::pair<long, long>> operands{{start, left}};
        long pos = i, end = i;
        while (true) {
            const long r = c.Next(pos);
            if (r < 0) { end = pos; break; }
            end = TermEndFwd(c, r);
            c.Mut(r).prefix = "vornu_ora.t(" + c.At(r)->prefix;
            c.Mut(end).suffix += ")";
            operands.emplace_back(r, end);
            const long n = c.Next(end);
            if (c.IsOp(n, "||")) { pos = n; continue; }
            break;
        }
        if (operands.size() > kServerConcatRun && operands.back().second == end) GroupConcat(c, operands, 0, operands.size());
        c.Mut(start).prefix = "NULLIF(" + c.At(start)->prefix;
        c.Mut(end).suffix += ", '')";
        i = end;
    }
}

// || treats NULL as empty text: a || b || c becomes ORA_CONCAT(a, b, c).
void RewriteConcatenations(Cursor& c)
{
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsOp(i, "||")) continue;
        const long left = c.Prev(i);
        if (left < 0) continue;
        std::vector<std::pair<long, long>> operands{{ConcatStartBack(c, left), left}};
        long pos = i, end = i;
        while (true) {
            c.Mut(pos).text = ",";
            const long r = c.Next(pos);
            if (r < 0) { end = pos; break; }
            end = TermEndFwd(c, r);
            operands.emplace_back(r, end);
            const long n = c.Next(end);
            if (c.IsOp(n, "||")) { pos = n; continue; }
            break;
        }
        if (operands.size() > kConcatArgs) {
            WrapConcat(c, operands, 0, operands.size());
        } else {
            c.Mut(operands.front().first).prefix = "ORA_CONCAT(" + c.At(operands.front().first)->prefix;
            c.Mut(end).suffix += ")";
        }
        i = end;
    }
}

// Oracle sorts NULL after every value going up, and first going down; SQLite does the opposite.
void OrderNullsAsOracle(Cursor& c)
{
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsWord(i, "ORDER") || !c.IsWord(c.Next(i), "BY")) continue;
        long itemLast = -1;
        bool desc = false, hasNulls = false;
        int depth = 0;
        auto closeItem = [&] {
            if (itemLast >= 0 && !hasNulls) c.Mut(itemLast).suffix += desc ? " NULLS FIRST" : " NULLS LAST";
            itemLast = -1;
            desc = hasNulls = false;
        };
        long m = c.Next(c.Next(i));
        for (; m >= 0; m = c.Next(m)) {
            const Token& k = *c.At(m);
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
}

// The text, with each LIMIT where its query level ends.
std::string JoinWithLimits(Cursor& c, const std::vector<Limit>& limits)
{
    std::string tail;
    for (const auto& l : limits) {
        if (l.before >= 0) c.Mut(l.before).prefix = l.clause + c.Mut(l.before).prefix;
        else tail += l.clause;
    }
    return JoinTokens(c.t) + tail;
}

} // namespace

void RewritePlain(std::vector<Token>& tokens, const BridgeContext& ctx, Translation& tr)
{
    const bool server = ctx.target == BridgeTarget::Server;
    if (server)
        if (auto chosen = RewriteChoicesForServer(tokens)) tokens = Tokenize(*chosen);
    Cursor c(tokens);
    if (server) {
        // The server's columns carry their types: dates stay dates through every expression, and the
        // server converts a parameter to the type of what it meets.
        tr.changesSchema = ChangesSchema(c);
    } else {
        tr.targets = FindTargets(c);
        TypeDates(c, ctx, tr);
    }
    NormaliseParams(tokens, tr);
    DeleteWithoutFrom(c);
    std::vector<Limit> limits;
    RewriteWords(c, ctx, limits);
    const std::vector<long> divisions = WrapDivisions(c, server);
    if (server) RewriteConcatenationsForServer(c);
    else RewriteConcatenations(c);
    DivisionSignsToCommas(c, divisions);
    OrderNullsAsOracle(c);
    if (server) FinishForServer(c, tr);
    tr.sql = JoinWithLimits(c, limits);
    if (server && tr.lockForWrite) {
        // The server holds the rows read until the transaction ends, as Oracle does: the writer that comes
        // second waits, then reads what the first committed.
        const auto end = tr.sql.find_last_not_of(" \t\r\n;");
        const std::size_t cut = end == std::string::npos ? 0 : end + 1;
        tr.sql = tr.sql.substr(0, cut) + (tr.lockNoWait ? " FOR UPDATE NOWAIT" : " FOR UPDATE") + tr.sql.substr(cut);
    }
}

} // namespace vornu::db::bridge
