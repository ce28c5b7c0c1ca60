#include "Emitter.h"
#include "CppText.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace servicegen {

namespace {

// Accented letters of the peers' value names, spelled without their accents for C++ enumerators.
std::string Transliterate(const std::string& s)
{
    static const std::map<std::string, std::string> letters{
        {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"ç", "c"}, {"é", "e"}, {"ê", "e"}, {"í", "i"},
        {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ú", "u"}, {"ü", "u"}, {"Á", "A"}, {"À", "A"}, {"Â", "A"},
        {"Ã", "A"}, {"Ç", "C"}, {"É", "E"}, {"Ê", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ô", "O"}, {"Õ", "O"},
        {"Ú", "U"}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += std::isalnum(c) ? static_cast<char>(c) : '_';
            ++i;
            continue;
        }
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        auto it = letters.find(s.substr(i, len));
        out += it == letters.end() ? "_" : it->second;
        i += len;
    }
    return out;
}

const char* KindEnum(MemberKind k)
{
    switch (k) {
    case MemberKind::String: return "String";
    case MemberKind::Int: return "Int";
    case MemberKind::Short: return "Short";
    case MemberKind::UnsignedByte: return "UnsignedByte";
    case MemberKind::Long: return "Long";
    case MemberKind::Double: return "Double";
    case MemberKind::Boolean: return "Boolean";
    case MemberKind::DateTime: return "DateTime";
    case MemberKind::Decimal: return "Decimal";
    case MemberKind::AnyType: return "AnyType";
    case MemberKind::Base64Binary: return "Base64Binary";
    case MemberKind::Enumeration: return "Enumeration";
    case MemberKind::Record: return "Record";
    case MemberKind::RecordList: return "RecordList";
    case MemberKind::ValueList: return "ValueList";
    case MemberKind::Document: return "Document";
    }
    return "String";
}

std::string BuiltinAccessor(const std::string& word)
{
    static const std::map<std::string, std::string> names{
        {"string", "String"}, {"int", "Int"}, {"short", "Short"}, {"unsignedByte", "UnsignedByte"},
        {"long", "Long"}, {"double", "Double"}, {"boolean", "Boolean"}, {"dateTime", "DateTime"},
        {"decimal", "Decimal"}, {"anyType", "AnyType"}, {"base64Binary", "Base64Binary"}};
    auto it = names.find(word);
    if (it == names.end())
        return "nullptr";
    return "&::vornu::services::builtin::" + it->second;
}

bool ByReference(MemberKind k)
{
    switch (k) {
    case MemberKind::String: case MemberKind::AnyType: case MemberKind::Base64Binary: case MemberKind::RecordList:
    case MemberKind::ValueList: case MemberKind::Document:
        return true;
    default:
        return false;
    }
}

const char* kBanner = "// Generated from the service descriptions by vornu_service_gen. Do not edit.\n";

} // namespace

std::string Emitter::CppNs(const TypeDecl& t) const
{
    return "::vornu::services::" + a_.NamespaceOf(t).cppNamespace;
}

std::string Emitter::ClassName(const TypeDecl& t) const { return CppNs(t) + "::" + Ident(t.xmlName, t.pos); }

std::string Emitter::AccessorName(const TypeDecl& t) const
{
    return CppNs(t) + "::" + Ident(t.xmlName, t.pos) + "_Type";
}

std::string Emitter::AccessorExpr(const Resolved& r) const
{
    if (r.IsBuiltin())
        return BuiltinAccessor(r.builtin);
    return "&" + AccessorName(*r.decl);
}

std::string Emitter::NamespaceRefExpr(NsSource source, const std::string& text) const
{
    const char* s = source == NsSource::Literal ? "Literal" : source == NsSource::Setting ? "Setting" : "DataContract";
    return std::string("::vornu::services::NamespaceRef{::vornu::services::NamespaceSource::") + s + ", " + Quote(text) +
           "}";
}

std::string Emitter::EnumeratorName(const TypeDecl& t, std::size_t index) const
{
    std::string name = Transliterate(t.values[index]);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        name = "_" + name;
    if (ReservedWords().count(name))
        name += "_";
    return name;
}

std::string Emitter::ValueType(const Resolved& element, const SourcePos& pos) const
{
    if (!element.IsBuiltin())
        return ClassName(*element.decl);   // an enumeration
    static const std::map<std::string, std::string> types{
        {"string", "std::string"}, {"int", "std::int32_t"}, {"short", "std::int16_t"},
        {"unsignedByte", "std::uint8_t"}, {"long", "std::int64_t"}, {"double", "double"}, {"boolean", "bool"},
        {"anyType", "::vornu::Variant"}};
    auto it = types.find(element.builtin);
    if (it == types.end())
        throw DescriptionError(pos, "lists of " + element.builtin + " are not supported");
    return it->second;
}

std::string Emitter::StorageType(const ResolvedMember& m) const
{
    switch (m.kind) {
    case MemberKind::String: return "std::string";
    case MemberKind::Int: return "std::int32_t";
    case MemberKind::Short: return "std::int16_t";
    case MemberKind::UnsignedByte: return "std::uint8_t";
    case MemberKind::Long: return "std::int64_t";
    case MemberKind::Double: return "double";
    case MemberKind::Boolean: return "bool";
    case MemberKind::DateTime: return "std::unique_ptr<::vornu::services::XsDateTime>";
    case MemberKind::Decimal: return "std::unique_ptr<::vornu::services::XsDecimal>";
    case MemberKind::AnyType: return "::vornu::Variant";
    case MemberKind::Base64Binary: return "std::vector<std::uint8_t>";
    case MemberKind::Enumeration: return ClassName(*m.type.decl);
    case MemberKind::Record: return "std::unique_ptr<" + ClassName(*m.type.decl) + ">";
    case MemberKind::RecordList: return "::vornu::services::RecordList<" + ClassName(*m.element.decl) + ">";
    case MemberKind::ValueList: return "std::vector<" + ValueType(m.element, m.decl->pos) + ">";
    case MemberKind::Document: return "::vornu::services::XmlDocumentRef";
    }
    return "void";
}

std::map<std::string, std::string> Emitter::Emit()
{
    std::map<std::string, std::string> out;
    out["service_forward.h"] = ForwardHeader();
    for (std::size_t f = 0; f < d_.files.size(); ++f) {
        out[d_.files[f].stem + ".h"] = FileHeader(static_cast<int>(f));
        out[d_.files[f].stem + ".cpp"] = FileSource(static_cast<int>(f));
    }
    out["service_types.h"] = AllTypesHeader();
    out["service_units.h"] = UnitsHeader();
    return out;
}

std::string Emitter::ForwardHeader()
{
    std::ostringstream o;
    o << "#pragma once\n" << kBanner
      << "#include \"platform/core/Variant.h\"\n"
         "#include \"services/cargo/common/RemotableRecord.h\"\n"
         "#include \"services/cargo/common/TypeInfo.h\"\n"
         "#include \"services/cargo/common/XsValues.h\"\n\n"
         "#include <cstdint>\n#include <memory>\n#include <string>\n#include <vector>\n\n";
    for (const auto& t : d_.types) {
        o << "namespace vornu::services::" << a_.NamespaceOf(t).cppNamespace << " {\n";
        if (t.kind == TypeKind::Record) {
            o << "class " << Ident(t.xmlName, t.pos) << ";\n";
        } else if (t.kind == TypeKind::Enumeration) {
            o << "enum class " << Ident(t.xmlName, t.pos) << " : int {\n";
            std::set<std::string> seen;
            for (std::size_t i = 0; i < t.values.size(); ++i) {
                std::string e = EnumeratorName(t, i);
                if (!seen.insert(e).second)
                    throw DescriptionError(t.pos, "values of " + t.qualifiedName + " give the C++ name '" + e + "' twice");
                o << "    " << e << ",\n";
            }
            o << "};\n";
        }
        o << "const ::vornu::services::TypeInfo& " << Ident(t.xmlName, t.pos) << "_Type();\n";
        o << "} // namespace\n";
    }
    // Names that two namespaces share map to different C++ namespaces; names within one must differ.
    std::set<std::string> classNames;
    for (const auto& t : d_.types)
        if (!classNames.insert(ClassName(t)).second)
            throw DescriptionError(t.pos, "C++ name " + ClassName(t) + " is used twice");
    return o.str();
}

std::string Emitter::EmitRecordClass(const TypeDecl& t)
{
    std::ostringstream o;
    std::string cls = Ident(t.xmlName, t.pos);
    const auto& members = a_.Members(t);
    o << "// " << t.qualifiedName << " (" << t.xmlName << ")\n";
    o << "class " << cls << " final : public ::vornu::services::RemotableRecord {\npublic:\n";
    o << "    static constexpr bool kHasReleaseStep = " << (a_.HasReleaseStep(t) ? "true" : "false") << ";\n";
    o << "    " << cls << "();\n    ~" << cls << "() override;\n";
    o << "    static const ::vornu::services::TypeInfo& StaticType();\n\n";
    for (const auto& m : members) {
        std::string n = Ident(m.decl->name, m.decl->pos);
        std::string st = StorageType(m);
        switch (m.kind) {
        case MemberKind::DateTime:
            o << "    const ::vornu::services::XsDateTime* " << n << "() const { return " << n << "_.get(); }\n";
            break;
        case MemberKind::Decimal:
            o << "    const ::vornu::services::XsDecimal* " << n << "() const { return " << n << "_.get(); }\n";
            break;
        case MemberKind::Record:
            o << "    const " << ClassName(*m.type.decl) << "* " << n << "() const { return " << n << "_.get(); }\n";
            break;
        default:
            if (ByReference(m.kind))
                o << "    const " << st << "& " << n << "() const { return " << n << "_; }\n";
            else
                o << "    " << st << " " << n << "() const { return " << n << "_; }\n";
        }
        o << "    void Set_" << m.decl->name << "(" << st << " value);\n";
        if (m.Optional())
            o << "    bool " << m.decl->name << "_Specified() const { return " << n << "_Specified_; }\n";
    }
    o << "\nprivate:\n";
    for (const auto& m : members) {
        std::string n = Ident(m.decl->name, m.decl->pos);
        o << "    " << StorageType(m) << " " << n << "_{};\n";
        if (m.Optional())
            o << "    bool " << n << "_Specified_ = false;\n";
    }
    o << "};\n\n";
    return o.str();
}

std::string Emitter::FileHeader(int file)
{
    std::ostringstream o;
    o << "#pragma once\n" << kBanner << "#include \"service_forward.h\"\n\n";
    for (const auto& t : d_.types) {
        if (t.file != file || t.kind != TypeKind::Record)
            continue;
        o << "namespace vornu::services::" << a_.NamespaceOf(t).cppNamespace << " {\n\n"
          << EmitRecordClass(t) << "} // namespace\n\n";
    }
    return o.str();
}

std::string Emitter::EmitRecordDefinitions(const TypeDecl& t)
{
    std::ostringstream o;
    std::string cls = Ident(t.xmlName, t.pos);
    const auto& members = a_.Members(t);
    const auto& ns = a_.NamespaceOf(t);

    o << cls << "::" << cls << "() : ::vornu::services::RemotableRecord(StaticType()) {}\n\n";
    // Release: lists of records first, then the owned objects, each in member order.
    o << cls << "::~" << cls << "()\n{\n";
    for (const auto& m : members)
        if (m.kind == MemberKind::RecordList)
            o << "    " << Ident(m.decl->name, m.decl->pos) << "_.Clear();\n";
    for (const auto& m : members)
        if (m.kind == MemberKind::Record || m.kind == MemberKind::DateTime || m.kind == MemberKind::Decimal)
            o << "    ::vornu::services::ReleaseMember(" << Ident(m.decl->name, m.decl->pos) << "_);\n";
    o << "}\n\n";

    for (const auto& m : members) {
        std::string n = Ident(m.decl->name, m.decl->pos);
        o << "void " << cls << "::Set_" << m.decl->name << "(" << StorageType(m) << " value)\n{\n    " << n
          << "_ = std::move(value);\n";
        if (m.Optional())
            o << "    " << n << "_Specified_ = true;\n";
        o << "}\n\n";
    }

    o << "const ::vornu::services::TypeInfo& " << cls << "::StaticType()\n{\n";
    o << "    using namespace ::vornu::services;\n    using Self = " << cls << ";\n";
    if (!members.empty()) {
        o << "    static const MemberInfo members[] = {\n";
        for (const auto& m : members) {
            std::string n = Ident(m.decl->name, m.decl->pos);
            std::string field = "static_cast<const Self&>(r)." + n + "_";
            std::string value;
            switch (m.kind) {
            case MemberKind::String: value = "MemberValue(std::in_place_type<const std::string*>, &" + field + ")"; break;
            case MemberKind::Int: case MemberKind::Short: case MemberKind::UnsignedByte: case MemberKind::Long:
            case MemberKind::Enumeration:
                value = "MemberValue(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(" + field + "))";
                break;
            case MemberKind::Double: value = "MemberValue(std::in_place_type<double>, " + field + ")"; break;
            case MemberKind::Boolean: value = "MemberValue(std::in_place_type<bool>, " + field + ")"; break;
            case MemberKind::DateTime:
                value = "MemberValue(std::in_place_type<const XsDateTime*>, " + field + ".get())";
                break;
            case MemberKind::Decimal:
                value = "MemberValue(std::in_place_type<const XsDecimal*>, " + field + ".get())";
                break;
            case MemberKind::AnyType: value = "MemberValue(std::in_place_type<const ::vornu::Variant*>, &" + field + ")"; break;
            case MemberKind::Base64Binary:
                value = "MemberValue(std::in_place_type<const std::vector<std::uint8_t>*>, &" + field + ")";
                break;
            case MemberKind::Record:
                value = "MemberValue(std::in_place_type<const RemotableRecord*>, " + field + ".get())";
                break;
            case MemberKind::RecordList: value = "MemberValue(ListCount{" + field + ".Size()})"; break;
            case MemberKind::ValueList: value = "MemberValue(ListCount{" + field + ".size()})"; break;
            case MemberKind::Document:
                value = "MemberValue(std::in_place_type<const XmlDocument*>, " + field + ".get())";
                break;
            }
            o << "        {" << Quote(m.decl->name) << ", MemberKind::" << KindEnum(m.kind) << ", "
              << AccessorExpr(m.type) << ", " << m.marks << "u, " << Quote(m.items) << ",\n"
              << "         [](const RemotableRecord& r) -> MemberValue { return " << value << "; },\n";
            if (m.Optional())
                o << "         [](const RemotableRecord& r) { return static_cast<const Self&>(r)." << n
                  << "_Specified_; }},\n";
            else
                o << "         nullptr},\n";
        }
        o << "    };\n";
    }
    o << "    static const TypeInfo type{TypeKind::Record, " << Quote(t.qualifiedName) << ", " << Quote(t.xmlName) << ", "
      << NamespaceRefExpr(ns.source, ns.text) << ", nullptr, nullptr, {}, "
      << (members.empty() ? "{}" : "members") << ", " << (a_.HasReleaseStep(t) ? "true" : "false") << "};\n";
    o << "    return type;\n}\n\n";
    return o.str();
}

std::string Emitter::EmitTypeAccessor(const TypeDecl& t)
{
    std::ostringstream o;
    std::string name = Ident(t.xmlName, t.pos);
    const auto& ns = a_.NamespaceOf(t);
    o << "const ::vornu::services::TypeInfo& " << name << "_Type()\n{\n    using namespace ::vornu::services;\n";
    switch (t.kind) {
    case TypeKind::Record:
        o << "    return " << name << "::StaticType();\n";
        break;
    case TypeKind::List:
        o << "    static const TypeInfo type{TypeKind::List, " << Quote(t.qualifiedName) << ", " << Quote(t.xmlName) << ", "
          << NamespaceRefExpr(ns.source, ns.text) << ", " << AccessorExpr(a_.ListElement(t))
          << (t.body ? ", nullptr, {}, {}, false, true" : "") << "};\n"
          << "    return type;\n";
        break;
    case TypeKind::Simple:
        o << "    static const TypeInfo type{TypeKind::Simple, " << Quote(t.qualifiedName) << ", " << Quote(t.xmlName) << ", "
          << NamespaceRefExpr(ns.source, ns.text) << ", nullptr, " << BuiltinAccessor(t.base) << "};\n"
          << "    return type;\n";
        break;
    case TypeKind::Enumeration:
        o << "    static const char* const values[] = {";
        for (std::size_t i = 0; i < t.values.size(); ++i)
            o << (i ? ", " : "") << Quote(t.values[i]);
        o << "};\n    static const TypeInfo type{TypeKind::Enumeration, " << Quote(t.qualifiedName) << ", "
          << Quote(t.xmlName) << ", " << NamespaceRefExpr(ns.source, ns.text) << ", nullptr, nullptr, values};\n"
          << "    return type;\n";
        break;
    }
    o << "}\n\n";
    return o.str();
}

std::string Emitter::EmitInterface(const InterfaceDecl& i)
{
    std::ostringstream o;
    const auto& ns = a_.NamespaceOf(i);
    o << "const ::vornu::services::InterfaceInfo& " << Ident(i.name, i.pos) << "_Interface()\n{\n"
      << "    using namespace ::vornu::services;\n";
    for (std::size_t k = 0; k < i.ops.size(); ++k) {
        const auto& op = i.ops[k];
        if (op.params.empty())
            continue;
        o << "    static const ParameterInfo p" << k << "[] = {\n";
        for (const auto& p : op.params) {
            const char* dir = p.direction == "inout" ? "InOut" : p.direction == "out" ? "Out" : "In";
            o << "        {" << Quote(p.name) << ", " << AccessorExpr(a_.Resolve(p.type, p.pos))
              << ", ParamDirection::" << dir << "},\n";
        }
        o << "    };\n";
    }
    if (!i.ops.empty()) {
        o << "    static const OperationInfo operations[] = {\n";
        for (std::size_t k = 0; k < i.ops.size(); ++k) {
            const auto& op = i.ops[k];
            std::string element = op.resultElement;
            if (i.family == Family::DataContract)
                element = op.name + "Result";
            o << "        {" << Quote(op.name) << ", "
              << (op.params.empty() ? std::string("{}") : "p" + std::to_string(k)) << ", " << Quote(element) << ", "
              << (op.hasResult ? AccessorExpr(a_.Resolve(op.result, op.pos)) : std::string("nullptr")) << "},\n";
        }
        o << "    };\n";
    }
    o << "    static const InterfaceInfo intf{" << Quote(i.name) << ", " << NamespaceRefExpr(ns.source, ns.text) << ", "
      << (i.ops.empty() ? "{}" : "operations") << ", " << Quote(i.guid) << "};\n    return intf;\n}\n\n";
    return o.str();
}

std::string Emitter::FileSource(int file)
{
    std::ostringstream o;
    o << kBanner << "#include \"service_types.h\"\n#include \"service_units.h\"\n\n"
      << "#include \"services/cargo/common/Registries.h\"\n\n#include <utility>\n\n";
    for (const auto& t : d_.types) {
        if (t.file != file)
            continue;
        o << "namespace vornu::services::" << a_.NamespaceOf(t).cppNamespace << " {\n\n";
        if (t.kind == TypeKind::Record)
            o << EmitRecordDefinitions(t);
        o << EmitTypeAccessor(t) << "} // namespace\n\n";
    }
    o << "namespace vornu::services::generated {\n\n";
    if (file == 0) {
        // The catalogue of every described type, in declaration order, for tools that look types up.
        o << "std::span<const ::vornu::services::TypeAccessor> AllTypes()\n{\n";
        if (d_.types.empty()) {
            o << "    return {};\n}\n\n";
        } else {
            o << "    static const ::vornu::services::TypeAccessor all[] = {\n";
            for (const auto& t : d_.types)
                o << "        &" << AccessorName(t) << ",\n";
            o << "    };\n    return all;\n}\n\n";
        }
    }
    for (const auto& i : d_.interfaces)
        if (i.file == file)
            o << EmitInterface(i);
    for (const auto& u : a_.Units())
        if (u.unit->file == file)
            o << EmitUnit(u);
    o << "} // namespace vornu::services::generated\n";
    return o.str();
}

std::string Emitter::AllTypesHeader()
{
    std::ostringstream o;
    o << "#pragma once\n" << kBanner;
    for (const auto& f : d_.files)
        o << "#include \"" << f.stem << ".h\"\n";
    return o.str();
}

std::string Emitter::UnitsHeader()
{
    std::ostringstream o;
    o << "#pragma once\n" << kBanner << "#include \"services/cargo/common/TypeInfo.h\"\n\n#include <span>\n\n"
      << "namespace vornu::services::generated {\n\n";
    for (const auto& i : d_.interfaces)
        o << "const ::vornu::services::InterfaceInfo& " << Ident(i.name, i.pos) << "_Interface();\n";
    o << "\n// Every described type, in declaration order.\n"
      << "std::span<const ::vornu::services::TypeAccessor> AllTypes();\n\n";
    for (const auto& u : a_.Units())
        o << "void RegisterUnit_" << u.unit->name << "();\n";
    o << "\n} // namespace vornu::services::generated\n";
    return o.str();
}

} // namespace servicegen
