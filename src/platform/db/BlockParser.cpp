/*
 * Turns the tokens of a BEGIN ... END block into the list of steps that BlockStatement runs in
 * order. ParseBlock comes first: it collects the parameters, pairs the block words and hands the
 * text inside the outer BEGIN and END to ParseSteps, which calls itself for nested blocks and loop
 * bodies. They share one Cursor, so the pairs must be set before ParseSteps reads them, and a
 * rewrite made in a loop body shows in the step texts joined after it. Syntax errors found on the
 * way are raised as DatabaseError with code 6550.
 */
#include "platform/db/BlockParser_p.h"
#include "platform/core/Exceptions.h"
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>

namespace vornu::db::bridge {

void BlockSyntax(const std::string& what)
{
    throw DatabaseError("PLS-00103: " + what, 6550);
}

namespace {

// Only a semicolon outside parentheses ends the statement. Without one the result is `to`, which
// is how ParseSteps learns that nothing follows.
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

// The text of the tokens from `from` up to, not including, `to`, with the rewrites made so far.
std::string RangeText(Cursor& c, long from, long to)
{
    return JoinTokens(c.t, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
}

// Pairs, in one walk, each BEGIN (and each CASE, whose END closes it the same way) with its END and each
// LOOP with the END of its END LOOP: c.match of either word holds the other. A block nested deeper than
// the server allows is refused here, before the parser's recursion could go as deep.
void MatchBlockWords(Cursor& c, long from)
{
    // The Cursor constructor pairs END with CASE only, so its word pairs are dropped and made
    // again here. The parenthesis pairs stay, because ParseSteps needs them for cursor queries and
    // call arguments.
    for (std::size_t k = 0; k < c.t.size(); ++k)
        if (c.t[k].kind == TokKind::Word) c.match[k] = -1;
    std::vector<long> ends, loops;   // open BEGIN / CASE, open LOOP
    int depth = 0;                   // open BEGIN and LOOP
    auto open = [&](std::vector<long>& stack, long m, bool nests) {
        stack.push_back(m);
        if (nests && ++depth > kMaxBlockDepth)
            throw DatabaseError("PLS-00123: program too large (blocks nested deeper than " + std::to_string(kMaxBlockDepth) +
                                    " levels)",
                                6550);
    };
    for (long m = from; m >= 0; m = c.Next(m)) {
        if (c.IsWord(m, "BEGIN")) open(ends, m, true);
        else if (c.IsWord(m, "CASE")) open(ends, m, false);
        else if (c.IsWord(m, "LOOP") && !c.IsWord(c.Prev(m), "END")) open(loops, m, true);
        else if (c.IsWord(m, "END") && !c.IsWord(c.Next(m), "IF")) {
            // END LOOP closes the newest open LOOP, another END the newest open BEGIN or CASE. END
            // IF never gets here, since IF is not put on a stack.
            std::vector<long>& stack = c.IsWord(c.Next(m), "LOOP") ? loops : ends;
            if (stack.empty()) continue;
            const long o = stack.back();
            stack.pop_back();
            // CASE did not raise the depth when it was opened, so its END must not lower it.
            if (!c.IsWord(o, "CASE")) --depth;
            c.match[static_cast<std::size_t>(o)] = m;
            c.match[static_cast<std::size_t>(m)] = o;
        }
    }
}

} // namespace

std::vector<BlockStep> ParseSteps(Cursor& c, long from, long to)
{
    std::vector<BlockStep> steps;
    long i = from >= 0 && c.At(from) && c.At(from)->Significant() ? from : c.Next(from);
    while (i >= 0 && i < to) {
        const Token& t = c.t[static_cast<std::size_t>(i)];
        if (t.IsOp(";")) { i = c.Next(i); continue; }
        if (t.IsWord("BEGIN")) {
            // A nested block gets no step of its own: BEGIN a; BEGIN b; END; c; END gives a, b, c
            // in one list. The semicolon after the inner END is skipped by the test above.
            const long endAt = c.Match(i);
            if (endAt < 0 || endAt >= to) BlockSyntax("Encountered the symbol \"end-of-file\"");
            auto inner = ParseSteps(c, c.Next(i), endAt);
            steps.insert(steps.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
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
            const long endAt = c.Match(loop);
            if (endAt < 0 || endAt >= to) BlockSyntax("END LOOP expected");
            BlockStep step;
            step.kind = BlockStep::Kind::Loop;
            step.name = c.At(rec)->upper;
            // The query is joined without its parentheses. For an inner loop it already holds the
            // outer record's parameters, because the outer loop rewrites its whole body before
            // parsing it.
            step.oracleText = RangeText(c, c.Next(open), close);
            // The record's fields become parameters of the loop body.
            for (long m = c.Next(loop); m >= 0 && m < endAt; m = c.Next(m)) {
                // In a loop over R, R.ID becomes the single token :REC__R__ID, and the dot and ID
                // are marked removed. A name with a dot before it, as in X.R.ID, is left alone,
                // since R is not the record there.
                if (c.IsWord(m, step.name) && c.IsOp(c.Next(m), ".") && c.IsName(c.Next(c.Next(m))) && !c.IsOp(c.Prev(m), ".")) {
                    long col = c.Next(c.Next(m));
                    std::string colName = c.At(col)->upper;
                    std::string param = "REC__" + step.name + "__" + colName;
                    Token& w = c.t[static_cast<std::size_t>(m)];
                    w.text = ":" + param;
                    w.kind = TokKind::Param;
                    w.upper = param;
                    for (long r = c.Next(m); r >= 0 && r <= col; r = c.Next(r)) c.t[static_cast<std::size_t>(r)].removed = true;
                    // A field used several times in the body is listed once; the upper-case column
                    // name is what BlockStatement looks up among the cursor's columns.
                    bool known = false;
                    for (auto& rp : step.recordParams) known = known || rp.first == param;
                    if (!known) step.recordParams.emplace_back(param, colName);
                    m = col;
                }
            }
            // This must follow the rewrite, because the body's steps copy their text from the
            // tokens.
            step.body = ParseSteps(c, c.Next(loop), endAt);
            // Two tokens on from END: the first is the LOOP of END LOOP, the second normally the
            // semicolon.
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
            // DottedName moves k to the last part of the name, so the token after k is either the
            // opening parenthesis or the end of the call.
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
            // Blank arguments must not leave a comma behind: P( ) gives SELECT ORA_CALL('P'),
            // while PKG.P(1, 2) gives SELECT ORA_CALL('PKG.P', 1, 2).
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

void ParseBlock(Cursor& c, long begin, Translation& tr)
{
    tr.kind = Translation::Kind::Block;
    std::unordered_set<std::string> seen;
    // Spellings that differ only in case become one parameter, listed where it first appears.
    // Record parameters are created later, in ParseSteps, and so stay out of tr.params; the loop
    // fills them from each row.
    for (auto& t : c.t)
        if (t.kind == TokKind::Param) {
            t.text = ":" + t.upper;
            if (seen.insert(t.upper).second) tr.params.push_back(t.upper);
        }
    MatchBlockWords(c, begin);
    long last = -1;
    for (long k = begin; k >= 0; k = c.Next(k)) last = k;
    // One closing semicolon is optional. The END found here is the exclusive limit for ParseSteps,
    // so it never becomes a step.
    if (c.IsOp(last, ";")) last = c.Prev(last);
    if (!c.IsWord(last, "END")) BlockSyntax("Encountered the symbol \"end-of-file\" when expecting END");
    tr.steps = ParseSteps(c, c.Next(begin), last);
}

} // namespace vornu::db::bridge
