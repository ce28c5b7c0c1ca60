#pragma once
// What a service description states: namespaces, units with their expected registration counts,
// interfaces with their operations, and the record, list, enumeration and simple types.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace servicegen {

struct SourcePos {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

// A description error; the generator reports it and fails the build.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(const SourcePos& pos, const std::string& message)
        : std::runtime_error(pos.Text() + ": " + message) {}
};

// The presence-mark defaults and the registration rules that go with a service family.
enum class Family {
    DataContract,     // the transport-management peer's .NET data contracts
    TripMonitoring,
    PaymentCard,
    Required,         // every member required (application-server structs, plain services)
};

enum class NsSource { Literal, Setting, DataContract };

struct XmlNamespace {
    std::string alias;
    NsSource source = NsSource::Literal;
    std::string text;
    std::string cppNamespace;   // C++ namespace of the types declared in it ("" if it holds none)
    SourcePos pos;
};

// The counts a unit's registrations must come to.
struct UnitDecl {
    std::string name;
    std::map<std::string, int> expected;   // operations, parameters, lists, enumerations, simple, records, aliases, items
    SourcePos pos;
    int file = 0;
};

struct TypeRef {
    bool list = false;      // "list of X": the list type whose element is X
    std::string name;
    bool Empty() const { return name.empty(); }
    std::string Text() const { return list ? "list of " + name : name; }
};

struct ParamDecl {
    std::string name;
    TypeRef type;
    std::string direction = "in";   // in, inout, out
    bool nillable = false;          // a value-type parameter the service marks nillable
    SourcePos pos;
};

struct OpDecl {
    std::string name;
    std::vector<ParamDecl> params;
    bool hasResult = false;
    std::string resultElement;      // stated result element name, or ""
    TypeRef result;
    std::string resultItems;        // stated item element name of a list result, or ""
    SourcePos pos;
};

struct InterfaceDecl {
    std::string name;
    std::string unit;
    int expectedOperations = -1;
    std::string nsAlias;
    bool hasEncoding = true;
    std::string encoding;
    bool actionAfterNamespace = false;   // action = namespace value followed by actionText
    std::string actionText;
    bool document = false;
    std::string guid;                    // interface identifier in braces, or ""
    Family family = Family::Required;
    std::vector<OpDecl> ops;
    SourcePos pos;
    int file = 0;
};

struct MemberDecl {
    std::string name;
    TypeRef type;
    std::optional<unsigned> marks;   // stated departure from the family's default
    std::string items;               // stated item element name, "auto" for the list's element name, or ""
    SourcePos pos;
};

enum class TypeKind { Record, List, Enumeration, Simple };

struct TypeDecl {
    TypeKind kind = TypeKind::Record;
    std::string qualifiedName;
    std::string xmlName;
    std::string nsAlias;
    Family family = Family::Required;
    bool alias = false;              // stated: also registered as the element of the same name
    bool noAlias = false;            // stated: registered only as the complex type
    bool fixedOrder = false;         // stated: the peer fixed the member order
    int registrations = 1;           // stated: declared/registered more than once by its unit
    std::set<std::string> secondAliasUnits;   // units whose element alias takes a registry name of its own
    std::set<std::string> ownNameUnits;       // units that register the list/enumeration under its own name
    TypeRef element;                 // list types
    bool body = false;               // stated: a list of bytes written whole as one base64Binary value (an upload body)
    std::string base;                // simple types
    std::vector<std::string> values; // enumerations
    std::vector<MemberDecl> members; // records
    std::string instanceOf;          // records made from a template: "Template<Argument>"
    SourcePos pos;
    int file = 0;
};

// The members of a generic record family (RetornoOf<T>); "T" stands for the instance's type argument.
struct TemplateDecl {
    std::string name;
    std::vector<MemberDecl> members;
    SourcePos pos;
};

struct FileDecl {
    std::string path;
    std::string stem;   // output file name without extension
    std::vector<XmlNamespace> namespaces;
};

struct Description {
    std::vector<FileDecl> files;
    std::vector<UnitDecl> units;
    std::vector<InterfaceDecl> interfaces;
    std::vector<TypeDecl> types;   // in declaration order over all files
    std::vector<TemplateDecl> templates;
};

} // namespace servicegen
