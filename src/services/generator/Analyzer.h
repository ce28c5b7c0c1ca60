#pragma once
// Checks a parsed description and derives what the descriptions leave to rules: member marks from the
// family defaults, the types each unit reaches, the operation and parameter entries with their option
// texts, and the registry names. Every rule broken is a DescriptionError.
#include "Model.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace servicegen {

// A resolved type: a declared type, or a built-in word ("string", "int", ..., "document").
struct Resolved {
    const TypeDecl* decl = nullptr;
    std::string builtin;
    bool IsBuiltin() const { return decl == nullptr; }
};

enum class MemberKind {
    String, Int, Short, UnsignedByte, Long, Double, Boolean, DateTime, Decimal, AnyType, Base64Binary,
    Enumeration, Record, RecordList, ValueList, Document,
};

struct ResolvedMember {
    const MemberDecl* decl = nullptr;
    MemberKind kind = MemberKind::String;
    Resolved type;          // the member type (the list type for list members)
    Resolved element;       // list members: the element type
    unsigned marks = 0;
    std::string items;
    bool Optional() const { return (marks & 1) != 0; }
    bool Owned() const
    {
        return kind == MemberKind::Record || kind == MemberKind::DateTime || kind == MemberKind::Decimal ||
               kind == MemberKind::RecordList;
    }
};

// An option value is either literal text or a namespace resolved when the registration runs.
struct OptionValue {
    bool isNamespace = false;
    NsSource source = NsSource::Literal;
    std::string text;
};

struct Option {
    std::string name;
    OptionValue value;
};

struct InvocationEntry {
    const InterfaceDecl* intf = nullptr;
    bool operation = false;   // operation entry, else parameter entry
    std::string opName;
    std::string paramName;
    std::vector<Option> options;
    unsigned marks = 0;
};

struct TypeRegistrationPlan {
    const TypeDecl* type = nullptr;
    bool record = false;
    bool alias = false;
    std::string registryName;
    std::string externalName;   // "" when equal to the XML name
    std::vector<std::pair<std::string, std::string>> itemNames;   // member, item element name
};

struct UnitPlan {
    const UnitDecl* unit = nullptr;
    std::vector<const InterfaceDecl*> interfaces;
    std::vector<InvocationEntry> entries;
    std::vector<TypeRegistrationPlan> types;
    std::map<std::string, int> counts;
};

class Analyzer {
public:
    explicit Analyzer(const Description& d) : d_(d) {}
    void Run();

    const XmlNamespace& NamespaceOf(const TypeDecl& t) const;
    const XmlNamespace& NamespaceOf(const InterfaceDecl& i) const;
    const std::vector<ResolvedMember>& Members(const TypeDecl& t) const { return members_.at(&t); }
    const Resolved& ListElement(const TypeDecl& t) const { return listElements_.at(&t); }
    Resolved Resolve(const TypeRef& ref, const SourcePos& pos) const;
    bool HasReleaseStep(const TypeDecl& t) const;
    const std::vector<UnitPlan>& Units() const { return units_; }
    const Description& Input() const { return d_; }

private:
    const XmlNamespace& FindNamespace(int file, const std::string& alias, const SourcePos& pos) const;
    Resolved ResolveName(const std::string& name, const SourcePos& pos) const;
    void CheckNamespaces() const;
    void CheckTypes();
    void ResolveRecord(const TypeDecl& t);
    void CheckInterfaces() const;
    void PlanUnit(const UnitDecl& unit);
    void Reach(const Resolved& r, std::set<const TypeDecl*>& seen) const;
    std::vector<Option> EntryOptionsFor(const Resolved& type) const;

    const Description& d_;
    std::map<std::string, const TypeDecl*> byQualifiedName_;
    std::map<const TypeDecl*, std::vector<ResolvedMember>> members_;
    std::map<const TypeDecl*, Resolved> listElements_;
    std::vector<UnitPlan> units_;
};

// The namespace settings the run time knows.
bool IsKnownNamespaceSetting(const std::string& name);

} // namespace servicegen
