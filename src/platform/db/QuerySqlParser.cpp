/*
 * Scans query text by character, without a full SQL grammar, to find its parameters and its
 * leading word. ParseSqlParams walks the text once with a small state machine for quotes and
 * comments, building the text to send and the list of names together. IsBlankSql and FirstKeyword
 * share one helper that steps over leading blanks and comments.
 */
#include "platform/db/QuerySqlParser.h"
#include "platform/db/DataSetTypes.h"

namespace vornu::db {

namespace {

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Skips blanks and comments from i; returns the index of the first other character (or size).
std::size_t SkipBlanksAndComments(const std::string& s, std::size_t i)
{
    const std::size_t n = s.size();
    while (i < n) {
        if (IsBlank(s[i])) {
            ++i;
        } else if (s[i] == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
            const auto end = s.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else {
            break;
        }
    }
    return i;
}

} // namespace

// Quoted characters are copied and skip the colon handling; code and comments fall through to it.
// For "a = :x or b = :X" the text is unchanged and names holds only "x".
ParsedSql ParseSqlParams(const std::string& sql)
{
    enum class Mode { Code, Single, Double, LineComment, BlockComment };
    ParsedSql out;
    out.text.reserve(sql.size());
    Mode mode = Mode::Code;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = sql[i];
        switch (mode) {
        case Mode::Single:
            out.text += c;
            if (c == '\'') mode = Mode::Code;   // a doubled quote closes and reopens: same result
            ++i;
            continue;
        case Mode::Double:
            out.text += c;
            if (c == '"') mode = Mode::Code;
            ++i;
            continue;
        case Mode::LineComment:
            // The newline itself is still copied below, so the code after it stays outside the
            // comment in the text sent.
            if (c == '\n') mode = Mode::Code;
            break;
        case Mode::BlockComment:
            if (c == '*' && i + 1 < n && sql[i + 1] == '/') {
                out.text += "*/";
                i += 2;
                mode = Mode::Code;
                continue;
            }
            break;
        case Mode::Code:
            if (c == '\'') { mode = Mode::Single; out.text += c; ++i; continue; }
            if (c == '"') { mode = Mode::Double; out.text += c; ++i; continue; }
            if (c == '-' && i + 1 < n && sql[i + 1] == '-') { mode = Mode::LineComment; out.text += "--"; i += 2; continue; }
            if (c == '/' && i + 1 < n && sql[i + 1] == '*') { mode = Mode::BlockComment; out.text += "/*"; i += 2; continue; }
            break;
        }
        // Code or comment: colons are read the same way in both.
        if (c == ':') {
            // Both colons are consumed at once, so "::x" becomes ":x" in the output without x
            // being read as a name.
            if (i + 1 < n && sql[i + 1] == ':') {
                out.text += ':';
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && IsNameChar(sql[j])) ++j;
            // A colon with no name character after it, as in ":=", is copied as an ordinary
            // character.
            if (j > i + 1) {
                std::string name = sql.substr(i + 1, j - i - 1);
                bool known = false;
                for (const auto& existing : out.names)
                    if (SameName(existing, name)) { known = true; break; }
                if (!known) out.names.push_back(name);
                // Every occurrence stays in the text with its own spelling, even when its name is
                // already listed.
                out.text.append(sql, i, j - i);
                i = j;
                continue;
            }
        }
        out.text += c;
        ++i;
    }
    return out;
}

bool IsBlankSql(const std::string& sql) { return SkipBlanksAndComments(sql, 0) >= sql.size(); }

std::string FirstKeyword(const std::string& sql)
{
    std::size_t i = SkipBlanksAndComments(sql, 0);
    std::size_t j = i;
    while (j < sql.size() && IsNameChar(sql[j])) ++j;
    return UpperName(sql.substr(i, j - i));
}

} // namespace vornu::db
