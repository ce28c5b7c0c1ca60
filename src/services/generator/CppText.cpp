/*
 * Turns names and texts from the descriptions into C++ spellings, rejecting a name C++ cannot
 * spell before looking for a clash with a reserved word. The emitter also reads the word set
 * directly when it builds enumerator names.
 */
#include "CppText.h"

#include <cctype>

namespace servicegen {

const std::set<std::string>& ReservedWords()
{
    // The last four are not keywords: emitted record classes declare StaticType and
    // kHasReleaseStep, so a member accessor of the same name would clash.
    static const std::set<std::string> words{
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
        "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false",
        "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
        "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
        "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq", "Type", "StaticType", "kHasReleaseStep", "Self"};
    return words;
}

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    // Unsigned, because isalnum is undefined for negative values, which bytes of accented letters
    // can give where char is signed.
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_'))
            return false;
    return true;
}

std::string Ident(const std::string& name, const SourcePos& pos)
{
    if (!IsIdentifier(name))
        throw DescriptionError(pos, "'" + name + "' cannot be a C++ name");
    // The match is case-sensitive: class becomes class_, while Class stays as it is.
    return ReservedWords().count(name) ? name + "_" : name;
}

std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        // A backslash goes before each quote or backslash, so a"b becomes "a\"b"; other bytes are
        // copied unchanged.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace servicegen
