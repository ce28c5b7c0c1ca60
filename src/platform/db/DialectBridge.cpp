#include "platform/db/DialectBridge_p.h"
#include "platform/core/Exceptions.h"
#include "platform/db/BlockParser_p.h"
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/OuterJoin_p.h"
#include "platform/db/PlainRewrites_p.h"
#include "platform/db/SqlTokenizer_p.h"
#include <charconv>
#include <cstdlib>
#include <system_error>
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
    // An integer of 64 bits, signed; the server's own numbers go further, this table's do not.
    auto number = [&](long at) {
        const bool negative = c.IsOp(at, "-");
        if (negative) at = c.Next(at);
        const Token* t = c.At(at);
        if (!t || t->kind != TokKind::Number || t->text.find_first_not_of("0123456789") != std::string::npos)
            BlockSyntax("integer expected in CREATE SEQUENCE");
        unsigned long long magnitude = 0;
        const auto [end, ec] = std::from_chars(t->text.data(), t->text.data() + t->text.size(), magnitude);
        const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
        if (ec != std::errc() || end != t->text.data() + t->text.size() || magnitude > limit)
            throw DatabaseError("ORA-01426: numeric overflow (" + std::string(negative ? "-" : "") + t->text +
                                    " is outside the 64-bit integers a sequence holds)",
                                1426);
        const long long value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
        return std::pair<long long, long>(value, at);
    };
    for (long m = c.Next(k); m >= 0; m = c.Next(m)) {
        if (c.IsWord(m, "START") && c.IsWord(c.Next(m), "WITH")) {
            auto [v, at] = number(c.Next(c.Next(m)));
            tr.startWith = v;
            m = at;
        } else if (c.IsWord(m, "INCREMENT") && c.IsWord(c.Next(m), "BY")) {
            auto [v, at] = number(c.Next(c.Next(m)));
            if (v == 0) throw DatabaseError("ORA-04002: INCREMENT must be a non-zero integer", 4002);
            tr.incrementBy = v;
            m = at;
        }
    }
    return true;
}

// Transaction control is the session's (StartTransaction, Commit, Rollback): a statement text that
// would begin, end or mark a transaction behind its back (COMMIT, ROLLBACK, SQLite's BEGIN and END,
// SAVEPOINT, RELEASE) is refused. A block's own COMMIT and ROLLBACK steps are the session's calls.
void RefuseTransactionControl(const Cursor& c, long first)
{
    for (const char* word : {"BEGIN", "END", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (c.IsWord(first, word))
            throw DatabaseError("ORA-00900: invalid SQL statement (" + std::string(word) +
                                    " is not run from a statement text: transactions go through the session's "
                                    "StartTransaction, Commit and Rollback)",
                                900);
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

// A SELECT's row-lock clause at the end of the text (outside parentheses). SQLite locks files, not rows,
// so the clause becomes the connection's write lock (Translation::lockForWrite), taken before the
// statement runs; the tokens from FOR on are dropped, a closing ";" is kept. `serverClause` gets the
// clause as the server writes it: it locks whole rows of every table read (no "OF column"), and has no
// "WAIT n" (its lock time limit applies).
bool StripForUpdate(std::vector<Token>& tokens, std::string& serverClause)
{
    Cursor c(tokens);
    const long first = c.Next(-1);
    if (!c.IsWord(first, "SELECT") && !c.IsWord(first, "WITH") && !c.IsOp(first, "(")) return false;
    int depth = 0;
    long clause = -1;
    for (long m = first; m >= 0; m = c.Next(m)) {
        if (c.IsOp(m, "(")) ++depth;
        else if (c.IsOp(m, ")")) --depth;
        else if (depth == 0 && clause < 0 && c.IsWord(m, "FOR") && c.IsWord(c.Next(m), "UPDATE")) clause = m;
    }
    if (clause < 0) return false;
    serverClause = " FOR UPDATE";
    for (long m = clause; m >= 0; m = c.Next(m)) {
        if (c.IsOp(m, ";") && c.Next(m) < 0) break;
        if (c.IsWord(m, "NOWAIT")) serverClause += " NOWAIT";
        if (c.IsWord(m, "SKIP") && c.IsWord(c.Next(m), "LOCKED")) serverClause += " SKIP LOCKED";
        c.Mut(m).removed = true;
    }
    return true;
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
    RefuseTransactionControl(c, first);
    if (ParseSetRole(c, first, tr) || ParseSequenceStatement(c, first, tr)) return tr;
    // The old-style outer join becomes LEFT JOIN before anything else reads the FROM lists.
    if (auto joined = RewriteOuterJoins(oracleSql)) tokens = Tokenize(*joined);
    std::string serverLock;
    const bool locks = StripForUpdate(tokens, serverLock);
    tr.lockForWrite = locks && ctx.target == BridgeTarget::Sqlite;
    bridge::RewritePlain(tokens, ctx, tr);
    // The server locks the rows itself, as the library expects: two workstations that lock one row
    // take turns.
    if (locks && ctx.target == BridgeTarget::Server) {
        std::size_t end = tr.sql.find_last_not_of(" \t\r\n");
        if (end != std::string::npos && tr.sql[end] == ';') tr.sql.insert(end, serverLock);
        else tr.sql += serverLock;
    }
    return tr;
}

} // namespace vornu::db
