/*
 * Splits SQL text into tokens in a single left-to-right pass and puts a token list back together
 * as text. Tokenize looks at the byte at the current position, and at the next one where needed,
 * to choose a token kind, then moves past the whole token. The tokens cover the input without gaps
 * or overlaps, so JoinTokens over an unedited list returns the same text. Rewrites edit the tokens
 * in between, and JoinTokens applies those edits.
 */
#include "platform/db/SqlTokenizer_p.h"
#include "platform/core/Utf8.h"

namespace vornu::db {

namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 name with accented characters stays one Word
// instead of breaking up into single-byte operators.
bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Narrower than a name character: $, # and non-ASCII bytes end a parameter. A digit may come
// first, so :1 is a Param.
bool IsParamChar(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || IsDigit(c); }

} // namespace

std::vector<Token> Tokenize(std::string_view s)
{
    std::vector<Token> out;
    out.reserve(s.size() / 3 + 4);
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto push = [&](TokKind k, std::size_t from, std::size_t to) {
        Token t;
        t.kind = k;
        t.text.assign(s.substr(from, to - from));
        // Only Word and Param get an upper form. It stays empty for a quoted name, whose letter
        // case matters.
        if (k == TokKind::Word) t.upper = utf8::UpperAscii(t.text);
        else if (k == TokKind::Param) t.upper = utf8::UpperAscii(std::string_view(t.text).substr(1));
        out.push_back(std::move(t));
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t start = i;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f' || s[i] == '\v')) ++i;
            push(TokKind::Space, start, i);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            push(TokKind::Comment, start, i);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
            push(TokKind::Comment, start, i);
        } else if (c == '\'' || c == '"') {
            // A doubled quote stays inside; an unterminated literal runs to the end and the database reports it.
            ++i;
            while (i < n) {
                if (s[i] == static_cast<char>(c)) {
                    // In 'it''s' the middle pair is skipped as one unit, so the token ends at the
                    // last quote rather than after "it".
                    if (i + 1 < n && s[i + 1] == static_cast<char>(c)) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == '\'' ? TokKind::String : TokKind::QuotedName, start, i);
        } else if (c == ':' && i + 1 < n && IsParamChar(static_cast<unsigned char>(s[i + 1]))) {
            ++i;
            while (i < n && IsParamChar(static_cast<unsigned char>(s[i]))) ++i;
            push(TokKind::Param, start, i);
        } else if (IsNameStart(c)) {
            while (i < n && IsNameChar(static_cast<unsigned char>(s[i]))) ++i;
            push(TokKind::Word, start, i);
        } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < n && s[i] == '.') {
                ++i;
                while (i < n && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                // Looks ahead before taking the exponent: 1e+5 is one Number, while 1em gives the
                // Number 1 and the Word em, because no digit follows the e.
                std::size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && IsDigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            push(TokKind::Number, start, i);
        } else {
            // Any byte not claimed above becomes an Op, so the loop moves on for every input. The
            // assignment sign := arrives here because = cannot start a parameter name.
            std::size_t len = 1;
            if (i + 1 < n) {
                const char d = s[i + 1];
                if ((c == '|' && d == '|') || (c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') ||
                    (c == '!' && d == '=') || (c == '^' && d == '=') || (c == ':' && d == '='))
                    len = 2;
            }
            i += len;
            push(TokKind::Op, start, i);
        }
    }
    return out;
}

std::string JoinTokens(const std::vector<Token>& tokens, std::size_t from, std::size_t to)
{
    std::string r;
    // The default end is npos, which this brings down to the token count.
    if (to > tokens.size()) to = tokens.size();
    for (std::size_t k = from; k < to; ++k) {
        const Token& t = tokens[k];
        r += t.prefix;
        // A removed token loses only its own text; its prefix and suffix are still written, so a
        // replacement can hang on it.
        if (!t.removed) r += t.text;
        r += t.suffix;
    }
    return r;
}

} // namespace vornu::db
