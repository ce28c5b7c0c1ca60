#pragma once
// The words of a description line: blanks and quotes, key=value attributes, counts, type references,
// mark words and family names. Each error names the file and line.
#include "Model.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace servicegen {

std::string Trim(const std::string& s);
// Splits on blanks; a double-quoted stretch stays inside its token.
std::vector<std::string> Tokens(const std::string& s, const SourcePos& pos);
std::vector<std::string> SplitOn(const std::string& s, char sep);
std::string Unquote(const std::string& v, const SourcePos& pos);
bool IsIdentifierLike(const std::string& s);
// An interface identifier: braces around 8-4-4-4-12 hexadecimal digits.
bool IsGuid(const std::string& s);
int ToInt(const std::string& s, const SourcePos& pos);
std::set<std::string> UnitList(const std::string& s);
// "list of X" or "X" at tokens[i...]; advances i.
TypeRef ReadType(const std::vector<std::string>& tokens, std::size_t& i, const SourcePos& pos);
// Mark words of a member or of the departures in parentheses; "required" stands for no mark.
unsigned MarkWords(const std::string& text, const SourcePos& pos);
Family FamilyNamed(const std::string& name, const SourcePos& pos);

// Attributes of a declaration line: key=value pairs and bare flags after the leading words.
struct Attributes {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    SourcePos pos;

    std::string Take(const std::string& key)
    {
        auto it = values.find(key);
        if (it == values.end())
            return {};
        std::string v = it->second;
        values.erase(it);
        return v;
    }
    std::string Require(const std::string& key)
    {
        if (!values.count(key))
            throw DescriptionError(pos, "missing " + key + "=");
        return Take(key);
    }
    bool Flag(const std::string& f) { return flags.erase(f) > 0; }
    void Done()
    {
        if (!values.empty())
            throw DescriptionError(pos, "unknown attribute '" + values.begin()->first + "'");
        if (!flags.empty())
            throw DescriptionError(pos, "unknown word '" + *flags.begin() + "'");
    }
};

Attributes ReadAttributes(const std::vector<std::string>& tokens, std::size_t from, const SourcePos& pos);

} // namespace servicegen
