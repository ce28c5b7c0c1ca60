#include "LineWords.h"

#include <cctype>

namespace servicegen {

std::string Trim(const std::string& s)
{
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits on blanks; a double-quoted stretch stays inside its token.
std::vector<std::string> Tokens(const std::string& s, const SourcePos& pos)
{
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : s) {
        if (c == '"')
            quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (quoted)
        throw DescriptionError(pos, "unterminated quoted text");
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

std::vector<std::string> SplitOn(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(Trim(cur));
    return out;
}

std::string Unquote(const std::string& v, const SourcePos& pos)
{
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    throw DescriptionError(pos, "expected quoted text, found '" + v + "'");
}

bool IsIdentifierLike(const std::string& s)
{
    if (s.empty())
        return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '.'))
            return false;
    return true;
}

Attributes ReadAttributes(const std::vector<std::string>& tokens, std::size_t from, const SourcePos& pos)
{
    Attributes a;
    a.pos = pos;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        auto eq = tokens[i].find('=');
        if (eq == std::string::npos)
            a.flags.insert(tokens[i]);
        else
            a.values[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
    }
    return a;
}

// An interface identifier: braces around 8-4-4-4-12 hexadecimal digits.
bool IsGuid(const std::string& s)
{
    static const std::size_t groups[] = {8, 4, 4, 4, 12};
    if (s.size() != 38 || s.front() != '{' || s.back() != '}')
        return false;
    std::size_t at = 1;
    for (std::size_t g = 0; g < 5; ++g) {
        if (g > 0 && s[at++] != '-')
            return false;
        for (std::size_t k = 0; k < groups[g]; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(s[at++])))
                return false;
    }
    return at == 37;
}

int ToInt(const std::string& s, const SourcePos& pos)
{
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
        throw DescriptionError(pos, "expected a count, found '" + s + "'");
    return std::stoi(s);
}

std::set<std::string> UnitList(const std::string& s)
{
    std::set<std::string> out;
    for (auto& u : SplitOn(s, ','))
        if (!u.empty())
            out.insert(u);
    return out;
}

// "list of X" or "X" at tokens[i...]; advances i.
TypeRef ReadType(const std::vector<std::string>& tokens, std::size_t& i, const SourcePos& pos)
{
    TypeRef t;
    if (i < tokens.size() && tokens[i] == "list") {
        if (i + 2 >= tokens.size() || tokens[i + 1] != "of")
            throw DescriptionError(pos, "expected 'list of <type>'");
        t.list = true;
        t.name = tokens[i + 2];
        i += 3;
    } else if (i < tokens.size()) {
        t.name = tokens[i++];
    } else {
        throw DescriptionError(pos, "missing type");
    }
    if (!IsIdentifierLike(t.name))
        throw DescriptionError(pos, "bad type name '" + t.name + "'");
    return t;
}

// Mark words of a member or of the departures in parentheses; "required" stands for no mark.
unsigned MarkWords(const std::string& text, const SourcePos& pos)
{
    unsigned marks = 0;
    for (auto& w : SplitOn(text, ',')) {
        if (w == "required")
            continue;
        else if (w == "optional")
            marks |= 1;
        else if (w == "unbounded")
            marks |= 2;
        else if (w == "nillable")
            marks |= 4;
        else if (w == "unqualified")
            marks |= 8;
        else if (w == "reference")
            marks |= 128;
        else if (w == "nullable")
            marks |= 1 | 4;
        else
            throw DescriptionError(pos, "illegal mark '" + w + "'");
    }
    return marks;
}

Family FamilyNamed(const std::string& name, const SourcePos& pos)
{
    if (name == "data-contract")
        return Family::DataContract;
    if (name == "trip-monitoring")
        return Family::TripMonitoring;
    if (name == "payment-card")
        return Family::PaymentCard;
    if (name == "required")
        return Family::Required;
    throw DescriptionError(pos, "unknown family '" + name + "'");
}

} // namespace servicegen
