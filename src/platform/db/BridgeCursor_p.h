#pragma once
// Token navigation for the dialect bridge's rewrites: walks the significant tokens of one statement
// (blanks, comments and removed tokens skipped), knows which parenthesis closes which, and finds where an
// operand of an arithmetic or || expression starts and ends, ranked as Oracle ranks its operators.
#include "platform/db/SqlTokenizer_p.h"
#include <string>
#include <string_view>
#include <vector>

namespace vornu::db::bridge {

bool IsKeyword(const Token& t);

// Partners and levels are found once, when the cursor is made, so that every rewrite can jump over a
// parenthesis or a CASE ... END in one step: the bridge's work stays linear in the statement's length.
struct Cursor {
    std::vector<Token>& t;
    std::vector<long> match;       // the partner of a parenthesis, or of CASE / END; -1 when none
    std::vector<long> enclosing;   // the innermost "(" around a token, -1 at the top level

    explicit Cursor(std::vector<Token>& tokens);
    long Next(long i) const;
    long Prev(long i) const;
    const Token* At(long i) const { return i >= 0 && i < static_cast<long>(t.size()) ? &t[static_cast<std::size_t>(i)] : nullptr; }
    Token& Mut(long i) { return t[static_cast<std::size_t>(i)]; }
    long Match(long i) const { return match[static_cast<std::size_t>(i)]; }
    bool IsOp(long i, std::string_view o) const { const Token* p = At(i); return p && p->IsOp(o); }
    bool IsWord(long i, std::string_view w) const { const Token* p = At(i); return p && p->IsWord(w); }
    bool IsName(long i) const { const Token* p = At(i); return p && (p->kind == TokKind::Word || p->kind == TokKind::QuotedName); }
};

// A dotted name starting at i, in capitals (quoted parts as written); i moves to its last part.
std::string DottedName(const Cursor& c, long& i);

// Whether a token ends an operand, which makes a following + or - a binary sign.
bool EndsOperand(const Token* t);

// Where the operand ending at j starts: a primary (name, call, parenthesis, CASE ... END, signed), a
// product of primaries, or (the left side of ||, which Oracle ranks with + and -) a sum of products.
long PrimaryStartBack(const Cursor& c, long j);
long TermStartBack(const Cursor& c, long j);
long ConcatStartBack(const Cursor& c, long j);

// Where the operand starting at j ends: a primary, or a product of primaries.
long PrimaryEndFwd(const Cursor& c, long j);
long TermEndFwd(const Cursor& c, long j);

} // namespace vornu::db::bridge
