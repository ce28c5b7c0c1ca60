#include "platform/db/DialectBridge_p.h"
#include "platform/core/Exceptions.h"
#include "platform/db/BlockParser_p.h"
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/OuterJoin_p.h"
#include "platform/db/PlainRewrites_p.h"
#include "platform/db/SqlTokenizer_p.h"
#include <cstdlib>
#include <string>
#include <utility>

namespace vornu::db {

namespace {

using bridge::BlockSyntax;
using bridge::Cursor;

// BEGIN that opens a block, as opposed to SQLite's own BEGIN [TRANSACTION | DEFERRED | ...].
bool OpensBlock(const Cursor& c, long first)
{
    if (!c.IsWord(first, "BEGIN")) return false;
    const long n = c.Next(first);
    const bool sqliteBegin = n < 0 || c.IsOp(n, ";") || c.IsWord(n, "TRANSACTION") || c.IsWord(n, "DEFERRED") ||
                             c.IsWord(n, "IMMEDIATE") || c.IsWord(n, "EXCLUSIVE");
    return !sqliteBegin;
}

// SET ROLE name IDENTIFIED BY password: the password is kept apart and masked in the logged text.
bool ParseSetRole(Cursor& c, long first, Translation& tr)
{
    if (!c.IsWord(first, "SET") || !c.IsWord(c.Next(first), "ROLE")) return false;
    const long role = c.Next(c.Next(first));
    const long ident = c.Next(role), by = c.Next(ident), pw = c.Next(by);
    if (!(c.IsName(role) && c.IsWord(ident, "IDENTIFIED") && c.IsWord(by, "BY") && c.IsName(pw))) return false;
    tr.kind = Translation::Kind::SetRole;
    tr.role = c.At(role)->upper;
    Token& p = c.Mut(pw);
    tr.password = p.kind == TokKind::QuotedName ? p.text.substr(1, p.text.size() - 2) : p.text;
    p.text = "***";
    tr.logText = JoinTokens(c.t);
    return true;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [...], DROP SEQUENCE name: the sequences' table;
// the other options (CACHE, NOCYCLE, MINVALUE, ...) mean nothing here.
bool ParseSequenceStatement(const Cursor& c, long first, Translation& tr)
{
    if (!(c.IsWord(first, "CREATE") || c.IsWord(first, "DROP")) || !c.IsWord(c.Next(first), "SEQUENCE")) return false;
    long k = c.Next(c.Next(first));
    if (!c.IsName(k)) BlockSyntax("sequence name expected");
    tr.kind = c.IsWord(first, "CREATE") ? Translation::Kind::CreateSequence : Translation::Kind::DropSequence;
    tr.sequence = bridge::DottedName(c, k);
    auto number = [&](long at) {
        long sign = 1;
        if (c.IsOp(at, "-")) { sign = -1; at = c.Next(at); }
        if (!c.At(at) || c.At(at)->kind != TokKind::Number) BlockSyntax("number expected in CREATE SEQUENCE");
        return std::pair<long long, long>(sign * std::strtoll(c.At(at)->text.c_str(), nullptr, 10), at);
    };
    for (long m = c.Next(k); m >= 0; m = c.Next(m)) {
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
    return true;
}

// COMMIT [WORK] and ROLLBACK [WORK]: the session's own transaction calls.
bool ParseTransactionEnd(const Cursor& c, long first, Translation& tr)
{
    if (!c.IsWord(first, "COMMIT") && !c.IsWord(first, "ROLLBACK")) return false;
    const long n = c.Next(first);
    if (!(n < 0 || c.IsWord(n, "WORK") || c.IsOp(n, ";"))) return false;
    tr.kind = c.IsWord(first, "COMMIT") ? Translation::Kind::Commit : Translation::Kind::Rollback;
    return true;
}

[[noreturn]] void InvalidCharacter()
{
    throw DatabaseError("ORA-00911: invalid character", 911);
}

// A ";" with anything but blanks and comments after it: a second statement, which is never run quietly.
void RefuseSecondStatement(const Cursor& c, long first)
{
    for (long m = first; m >= 0; m = c.Next(m))
        if (c.IsOp(m, ";") && c.Next(m) >= 0) InvalidCharacter();
}

} // namespace

Translation Translate(std::string_view oracleSql, const BridgeContext& ctx)
{
    if (ctx.maxLength > 0 && oracleSql.size() > ctx.maxLength)
        throw DatabaseError("Statement too long: " + std::to_string(oracleSql.size()) + " bytes, the limit is " +
                            std::to_string(ctx.maxLength));
    if (oracleSql.find('\0') != std::string_view::npos) InvalidCharacter();
    Translation tr;
    std::vector<Token> tokens = Tokenize(oracleSql);
    Cursor c(tokens);
    const long first = c.Next(-1);
    tr.logText = std::string(oracleSql);
    if (first < 0 || (c.IsOp(first, ";") && c.Next(first) < 0)) {
        tr.kind = Translation::Kind::Empty;
        return tr;
    }
    if (OpensBlock(c, first)) {
        bridge::ParseBlock(c, first, tr);
        return tr;
    }
    RefuseSecondStatement(c, first);
    if (ParseSetRole(c, first, tr) || ParseSequenceStatement(c, first, tr) || ParseTransactionEnd(c, first, tr)) return tr;
    // The old-style outer join becomes LEFT JOIN before anything else reads the FROM lists.
    if (auto joined = RewriteOuterJoins(oracleSql)) tokens = Tokenize(*joined);
    bridge::RewritePlain(tokens, ctx, tr);
    return tr;
}

} // namespace vornu::db
