#include "Parser.h"
#include "LineWords.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace servicegen {


void Parser::ParseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DescriptionError(SourcePos{path, 0}, "cannot read the description");
    std::stringstream ss;
    ss << in.rdbuf();
    ParseText(path, ss.str());
}

void Parser::ParseText(const std::string& path, const std::string& text)
{
    FileDecl file;
    file.path = path;
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find('.');
    file.stem = name.substr(0, dot);
    for (auto& c : file.stem)
        if (c == '-')
            c = '_';
    out_.files.push_back(file);
    file_ = static_cast<int>(out_.files.size()) - 1;
    familySet_ = false;
    currentRecord_ = nullptr;
    currentEnum_ = nullptr;
    currentTemplate_ = nullptr;
    currentInterface_ = nullptr;

    // A byte-order mark left by an editor is no part of the first line.
    std::istringstream lines(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        SourcePos pos{path, number};
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        if (line[0] == ' ' || line[0] == '\t')
            ParseMember(trimmed, pos);
        else
            ParseLine(trimmed, pos);
    }
}

void Parser::ParseLine(const std::string& line, const SourcePos& pos)
{
    currentRecord_ = nullptr;
    currentEnum_ = nullptr;
    currentTemplate_ = nullptr;
    afterInstance_ = false;
    if (line.rfind("op ", 0) == 0) {
        ParseOp(line, pos);
        return;
    }
    currentInterface_ = nullptr;
    auto tokens = Tokens(line, pos);
    const std::string& word = tokens[0];
    if (word == "family") {
        if (tokens.size() != 2)
            throw DescriptionError(pos, "expected 'family <name>'");
        family_ = FamilyNamed(tokens[1], pos);
        familySet_ = true;
        return;
    }
    if (word == "xmlns")
        return ParseNamespace(tokens, pos);
    if (word == "unit")
        return ParseUnit(tokens, pos);
    if (!familySet_)
        throw DescriptionError(pos, "a 'family' line must come before interfaces and types");
    if (word == "interface")
        return ParseInterface(tokens, pos);
    if (word == "template")
        return ParseTemplate(tokens, pos);
    if (word == "record")
        return ParseType(TypeKind::Record, tokens, pos);
    if (word == "list")
        return ParseType(TypeKind::List, tokens, pos);
    if (word == "enum")
        return ParseType(TypeKind::Enumeration, tokens, pos);
    if (word == "simple")
        return ParseType(TypeKind::Simple, tokens, pos);
    throw DescriptionError(pos, "unknown declaration '" + word + "'");
}

void Parser::ParseNamespace(const std::vector<std::string>& tokens, const SourcePos& pos)
{
    // xmlns <alias> literal "<uri>" | setting <Name> | contract <Clr.Path>  [cpp=<namespace>]
    if (tokens.size() < 4)
        throw DescriptionError(pos, "expected 'xmlns <alias> literal|setting|contract <value>'");
    XmlNamespace ns;
    ns.alias = tokens[1];
    ns.pos = pos;
    if (tokens[2] == "literal") {
        ns.source = NsSource::Literal;
        ns.text = Unquote(tokens[3], pos);
    } else if (tokens[2] == "setting") {
        ns.source = NsSource::Setting;
        ns.text = tokens[3];
    } else if (tokens[2] == "contract") {
        ns.source = NsSource::DataContract;
        ns.text = tokens[3];
    } else {
        throw DescriptionError(pos, "unknown namespace source '" + tokens[2] + "'");
    }
    auto attrs = ReadAttributes(tokens, 4, pos);
    ns.cppNamespace = attrs.Take("cpp");
    attrs.Done();
    auto& file = out_.files[static_cast<std::size_t>(file_)];
    for (auto& other : file.namespaces)
        if (other.alias == ns.alias)
            throw DescriptionError(pos, "namespace alias '" + ns.alias + "' declared twice");
    file.namespaces.push_back(ns);
}

void Parser::ParseUnit(const std::vector<std::string>& tokens, const SourcePos& pos)
{
    if (tokens.size() < 2)
        throw DescriptionError(pos, "expected 'unit <name> <counts>'");
    UnitDecl unit;
    unit.name = tokens[1];
    unit.pos = pos;
    unit.file = file_;
    auto attrs = ReadAttributes(tokens, 2, pos);
    for (const char* key : {"operations", "parameters", "lists", "enumerations", "simple", "records", "aliases",
                            "items"})
        unit.expected[key] = ToInt(attrs.Require(key), pos);
    attrs.Done();
    for (auto& other : out_.units)
        if (other.name == unit.name)
            throw DescriptionError(pos, "unit '" + unit.name + "' declared twice (first at " + other.pos.Text() + ")");
    out_.units.push_back(unit);
}

void Parser::ParseInterface(const std::vector<std::string>& tokens, const SourcePos& pos)
{
    // interface <Name> unit=<U> operations=<n> ns=<alias> encoding="<text>"|none
    //           action="<text>"|namespace+"<text>" style=document|rpc [guid={<8-4-4-4-12 hex>}]
    if (tokens.size() < 2)
        throw DescriptionError(pos, "expected 'interface <name> ...'");
    InterfaceDecl intf;
    intf.name = tokens[1];
    intf.pos = pos;
    intf.file = file_;
    intf.family = family_;
    auto attrs = ReadAttributes(tokens, 2, pos);
    intf.unit = attrs.Require("unit");
    intf.expectedOperations = ToInt(attrs.Require("operations"), pos);
    intf.nsAlias = attrs.Require("ns");
    std::string encoding = attrs.Require("encoding");
    if (encoding == "none")
        intf.hasEncoding = false;
    else
        intf.encoding = Unquote(encoding, pos);
    std::string action = attrs.Require("action");
    if (action.rfind("namespace+", 0) == 0) {
        intf.actionAfterNamespace = true;
        intf.actionText = Unquote(action.substr(10), pos);
    } else {
        intf.actionText = Unquote(action, pos);
    }
    std::string style = attrs.Require("style");
    if (style == "document")
        intf.document = true;
    else if (style != "rpc")
        throw DescriptionError(pos, "style must be document or rpc");
    bool hasGuid = attrs.values.count("guid") > 0;
    intf.guid = attrs.Take("guid");
    if (hasGuid && !IsGuid(intf.guid))
        throw DescriptionError(pos, "guid=" + intf.guid + " is no interface identifier ({8-4-4-4-12 hexadecimal digits})");
    attrs.Done();
    out_.interfaces.push_back(intf);
    currentInterface_ = &out_.interfaces.back();
}

void Parser::ParseOp(const std::string& line, const SourcePos& pos)
{
    // op <Name>(<param>, ...) [-> [<element>] <type> [items X]]
    // param: <name> <type> [inout|out] [nillable]
    if (!currentInterface_)
        throw DescriptionError(pos, "an operation must follow its interface line");
    OpDecl op;
    op.pos = pos;
    auto open = line.find('(');
    auto close = line.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw DescriptionError(pos, "expected 'op <name>(<parameters>)'");
    op.name = Trim(line.substr(3, open - 3));
    if (!IsIdentifierLike(op.name))
        throw DescriptionError(pos, "bad operation name '" + op.name + "'");
    std::string params = Trim(line.substr(open + 1, close - open - 1));
    if (!params.empty()) {
        for (auto& p : SplitOn(params, ',')) {
            auto t = Tokens(p, pos);
            if (t.size() < 2)
                throw DescriptionError(pos, "parameter '" + p + "' needs a name and a type");
            ParamDecl param;
            param.pos = pos;
            param.name = t[0];
            std::size_t i = 1;
            param.type = ReadType(t, i, pos);
            for (; i < t.size(); ++i) {
                if (t[i] == "inout" || t[i] == "out")
                    param.direction = t[i];
                else if (t[i] == "nillable")
                    param.nillable = true;
                else
                    throw DescriptionError(pos, "unknown word '" + t[i] + "' in parameter '" + param.name + "'");
            }
            for (auto& other : op.params)
                if (other.name == param.name)
                    throw DescriptionError(pos, "parameter '" + param.name + "' appears twice");
            op.params.push_back(param);
        }
    }
    std::string rest = Trim(line.substr(close + 1));
    if (!rest.empty()) {
        if (rest.rfind("->", 0) != 0)
            throw DescriptionError(pos, "expected '->' before the result");
        auto t = Tokens(Trim(rest.substr(2)), pos);
        std::vector<std::string> typeTokens;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == "items") {
                if (i + 1 >= t.size())
                    throw DescriptionError(pos, "'items' needs a name");
                op.resultItems = t[++i];
            } else {
                typeTokens.push_back(t[i]);
            }
        }
        std::size_t i = 0;
        bool twoNames = (typeTokens.size() == 2 && typeTokens[0] != "list") ||
                        (typeTokens.size() == 4 && typeTokens[1] == "list");
        if (twoNames)
            op.resultElement = typeTokens[i++];
        op.result = ReadType(typeTokens, i, pos);
        if (i != typeTokens.size())
            throw DescriptionError(pos, "unexpected words after the result type");
        op.hasResult = true;
    }
    for (auto& other : currentInterface_->ops)
        if (other.name == op.name)
            throw DescriptionError(pos, "operation '" + op.name + "' declared twice");
    currentInterface_->ops.push_back(op);
}

void Parser::ParseType(TypeKind kind, const std::vector<std::string>& tokens, const SourcePos& pos)
{
    // record <QualifiedName> [xml=<Xml>] ns=<alias> [alias] [no-alias] [fixed-order] [registrations=<n>]
    //        [second-alias=<U>,...]
    // list <QualifiedName> [xml=<Xml>] ns=<alias> of <Element> [registrations=<n>] [own-name=<U>,...]
    // list <QualifiedName> [xml=<Xml>] ns=<alias> of base64Binary body
    // enum <QualifiedName> [xml=<Xml>] ns=<alias> [own-name=<U>,...] values <v1> <v2> ...
    // simple <QualifiedName> [xml=<Xml>] ns=<alias> base <builtin>
    if (tokens.size() < 3)
        throw DescriptionError(pos, "expected '" + tokens[0] + " <name> ns=<alias> ...'");
    TypeDecl t;
    t.kind = kind;
    t.qualifiedName = tokens[1];
    t.pos = pos;
    t.file = file_;
    t.family = family_;
    if (!IsIdentifierLike(t.qualifiedName))
        throw DescriptionError(pos, "bad type name '" + t.qualifiedName + "'");

    std::vector<std::string> attrTokens;
    bool valuesWord = false;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (kind == TypeKind::List && tokens[i] == "of") {
            if (i + 1 >= tokens.size())
                throw DescriptionError(pos, "'of' needs the element type");
            t.element.name = tokens[++i];
        } else if (kind == TypeKind::Simple && tokens[i] == "base") {
            if (i + 1 >= tokens.size())
                throw DescriptionError(pos, "'base' needs a built-in type");
            t.base = tokens[++i];
        } else if (kind == TypeKind::Enumeration && tokens[i] == "values") {
            valuesWord = true;
            t.values.assign(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end());
            break;
        } else {
            attrTokens.push_back(tokens[i]);
        }
    }
    auto attrs = ReadAttributes(attrTokens, 0, pos);
    t.xmlName = attrs.Take("xml");
    if (t.xmlName.empty()) {
        auto dot = t.qualifiedName.rfind('.');
        if (dot != std::string::npos)
            throw DescriptionError(pos, "qualified name '" + t.qualifiedName + "' needs xml=<name>");
        t.xmlName = t.qualifiedName;
    }
    t.nsAlias = attrs.Require("ns");
    std::string regs = attrs.Take("registrations");
    if (!regs.empty())
        t.registrations = ToInt(regs, pos);
    if (t.registrations < 1)
        throw DescriptionError(pos, "registrations must be at least 1");
    t.secondAliasUnits = UnitList(attrs.Take("second-alias"));
    t.ownNameUnits = UnitList(attrs.Take("own-name"));
    t.instanceOf = attrs.Take("of");
    t.alias = attrs.Flag("alias");
    t.noAlias = attrs.Flag("no-alias");
    t.fixedOrder = attrs.Flag("fixed-order");
    t.body = attrs.Flag("body");
    attrs.Done();

    if (kind == TypeKind::List && t.element.name.empty())
        throw DescriptionError(pos, "a list needs 'of <element type>'");
    if (kind == TypeKind::Simple && t.base.empty())
        throw DescriptionError(pos, "a simple type needs 'base <built-in type>'");
    if (t.body && (kind != TypeKind::List || t.element.name != "base64Binary"))
        throw DescriptionError(pos, "'body' applies to a list of base64Binary only");
    // The values may also (or only) stand on the indented lines that follow.
    if (kind == TypeKind::Enumeration && !valuesWord)
        throw DescriptionError(pos, "an enumeration needs 'values <v1> <v2> ...'");
    if (kind != TypeKind::Record && (t.alias || t.noAlias || t.fixedOrder || !t.secondAliasUnits.empty()))
        throw DescriptionError(pos, "alias and member-order words apply to records only");
    if (kind == TypeKind::Record && !t.ownNameUnits.empty())
        throw DescriptionError(pos, "own-name applies to lists and enumerations; records use second-alias");
    if (t.alias && t.noAlias)
        throw DescriptionError(pos, "'alias' and 'no-alias' contradict each other");

    if (!t.instanceOf.empty()) {
        if (kind != TypeKind::Record)
            throw DescriptionError(pos, "only records are made from templates");
        Instantiate(t, pos);
    }
    out_.types.push_back(t);
    if (kind == TypeKind::Record && t.instanceOf.empty())
        currentRecord_ = &out_.types.back();
    if (kind == TypeKind::Enumeration)
        currentEnum_ = &out_.types.back();
    afterInstance_ = !t.instanceOf.empty();
}

void Parser::ParseTemplate(const std::vector<std::string>& tokens, const SourcePos& pos)
{
    // template <Name>, followed by member lines in which T stands for the type argument
    if (tokens.size() != 2 || !IsIdentifierLike(tokens[1]))
        throw DescriptionError(pos, "expected 'template <name>'");
    for (const auto& other : out_.templates)
        if (other.name == tokens[1])
            throw DescriptionError(pos, "template '" + tokens[1] + "' declared twice");
    out_.templates.push_back(TemplateDecl{tokens[1], {}, pos});
    currentTemplate_ = &out_.templates.back();
}

void Parser::Instantiate(TypeDecl& record, const SourcePos& pos)
{
    // of=<Template><<Argument>>: the template's members with T replaced by the argument
    const std::string& of = record.instanceOf;
    auto open = of.find('<');
    if (open == std::string::npos || of.back() != '>' || open == 0 || open + 2 >= of.size())
        throw DescriptionError(pos, "expected of=<template><<type>>");
    std::string name = of.substr(0, open);
    std::string argument = of.substr(open + 1, of.size() - open - 2);
    const TemplateDecl* found = nullptr;
    for (const auto& t : out_.templates)
        if (t.name == name)
            found = &t;
    if (!found)
        throw DescriptionError(pos, "unknown template '" + name + "'");
    for (MemberDecl m : found->members) {
        if (m.type.name == "T")
            m.type.name = argument;
        m.pos = pos;
        record.members.push_back(m);
    }
}

void Parser::ParseMember(const std::string& line, const SourcePos& pos)
{
    // <name> <type> [(<mark words>)] [(items <X>)]
    if (currentEnum_) {
        // Further values of a long enumeration, in order.
        for (auto& v : Tokens(line, pos))
            currentEnum_->values.push_back(v);
        return;
    }
    if (afterInstance_)
        throw DescriptionError(pos, "a record made from a template takes its members from the template");
    if (!currentRecord_ && !currentTemplate_)
        throw DescriptionError(pos, "an indented member line must follow its record line");
    std::vector<MemberDecl>& members = currentRecord_ ? currentRecord_->members : currentTemplate_->members;
    const std::string owner = currentRecord_ ? currentRecord_->qualifiedName : currentTemplate_->name;
    std::string words;
    std::vector<std::string> groups;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '(') {
            auto close = line.find(')', i);
            if (close == std::string::npos)
                throw DescriptionError(pos, "unclosed '('");
            groups.push_back(Trim(line.substr(i + 1, close - i - 1)));
            i = close;
        } else if (line[i] == ')') {
            throw DescriptionError(pos, "unexpected ')'");
        } else {
            words += line[i];
        }
    }
    auto tokens = Tokens(words, pos);
    if (tokens.size() < 2)
        throw DescriptionError(pos, "a member needs a name and a type");
    MemberDecl m;
    m.pos = pos;
    m.name = tokens[0];
    if (!IsIdentifierLike(m.name) || m.name.find('.') != std::string::npos)
        throw DescriptionError(pos, "bad member name '" + m.name + "'");
    std::size_t i = 1;
    m.type = ReadType(tokens, i, pos);
    if (i != tokens.size())
        throw DescriptionError(pos, "unexpected words after the type of '" + m.name + "'");
    for (auto& g : groups) {
        if (g.rfind("items ", 0) == 0) {
            m.items = Trim(g.substr(6));
            if (!IsIdentifierLike(m.items))
                throw DescriptionError(pos, "bad item name '" + m.items + "'");
        } else {
            if (m.marks)
                throw DescriptionError(pos, "marks of '" + m.name + "' given twice");
            m.marks = MarkWords(g, pos);
        }
    }
    for (auto& other : members)
        if (other.name == m.name)
            throw DescriptionError(pos, "member '" + m.name + "' appears twice in " + owner);
    members.push_back(m);
}

} // namespace servicegen
