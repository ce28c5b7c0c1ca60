#pragma once
// Small helpers over pugixml for the two XML formats. Writers differ in the namespace prefixes they use
// ("x:row" or "row"), so elements and attributes are matched by their local names.
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace vornu::spreadsheet::detail {

// Parses a part in place; raises the damaged-file error naming the part when it is no XML. Blank text
// between tags is kept: a cell's text may be a single blank.
void LoadXml(pugi::xml_document& doc, std::string& bytes, const std::string& name, const std::string& part);

inline std::string_view LocalName(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

inline bool Is(const pugi::xml_node& node, std::string_view local)
{
    return node.type() == pugi::node_element && LocalName(node.name()) == local;
}

inline pugi::xml_node Child(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (Is(child, local))
            return child;
    return {};
}

// The attribute by local name; an empty attribute when absent.
inline pugi::xml_attribute Attr(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (LocalName(a.name()) == local)
            return a;
    return {};
}

// The concatenated character data directly inside an element (text and CDATA children).
inline std::string Text(const pugi::xml_node& node)
{
    std::string out;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
    return out;
}

} // namespace vornu::spreadsheet::detail
