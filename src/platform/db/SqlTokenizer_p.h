#pragma once
// The lexical view of an Oracle statement that the dialect bridge rewrites. String literals, quoted names
// and comments come out as single tokens holding their exact text, so a rewrite can never reach into them.
#include <string>
#include <string_view>
#include <vector>

namespace vornu::db {

enum class TokKind {
    Space,       // blanks and line breaks
    Comment,     // -- to the end of the line, or /* ... */
    String,      // '...' with '' inside
    QuotedName,  // "..." with "" inside
    Word,        // a name or keyword
    Number,
    Param,       // :name; text holds the colon and the name as written
    Op,          // one punctuation character or one of || <= >= <> != ^=
};

struct Token {
    TokKind kind = TokKind::Space;
    std::string text;    // exactly as written (a rewrite may replace it)
    std::string upper;   // Word: the name in capitals; Param: the name without the colon, in capitals
    std::string prefix;  // text a rewrite puts before the token
    std::string suffix;  // text a rewrite puts after the token
    bool removed = false;

    bool Significant() const { return kind != TokKind::Space && kind != TokKind::Comment && !removed; }
    bool IsWord(std::string_view w) const { return kind == TokKind::Word && upper == w; }
    bool IsOp(std::string_view o) const { return kind == TokKind::Op && text == o; }
};

// Splits a statement into tokens; joining their texts gives the statement back unchanged.
std::vector<Token> Tokenize(std::string_view sql);

// Joins the tokens with what rewrites put around them.
std::string JoinTokens(const std::vector<Token>& tokens, std::size_t from = 0, std::size_t to = std::string::npos);

} // namespace vornu::db
