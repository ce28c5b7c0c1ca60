/*
 * Turns a parsed service description into a checked registration plan for each unit, and throws
 * DescriptionError with a source position at the first broken rule. Run indexes types by qualified
 * name, checks namespaces, types and interfaces in that order, and plans the units last. The order
 * matters because later steps read what earlier ones stored in byQualifiedName_, listElements_ and
 * members_. These maps and the plans point at declarations inside d_, whose containers must not
 * change while they are in use. Planning builds the invocation entries, follows the types
 * reachable from the operations, names their registrations and compares the totals with those the
 * unit states.
 */
#include "Analyzer.h"
#include "RegistryNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace servicegen {

namespace {

// Must hold the same words as the map in BuiltinKind: a word listed only here would resolve as
// built-in and then fail there.
const std::set<std::string>& BuiltinWords()
{
    static const std::set<std::string> words{"string", "int", "short", "unsignedByte", "long", "double", "boolean",
                                             "dateTime", "decimal", "anyType", "base64Binary", "document"};
    return words;
}

// Splits the kinds for DefaultMarks. Strings, anyType, base64Binary, documents, records and lists
// count as no value, so in a DataContract record an int member defaults to 1 and a string member
// to 5.
bool IsValueKind(MemberKind k)
{
    switch (k) {
    case MemberKind::Int: case MemberKind::Short: case MemberKind::UnsignedByte: case MemberKind::Long:
    case MemberKind::Double: case MemberKind::Boolean: case MemberKind::DateTime: case MemberKind::Decimal:
    case MemberKind::Enumeration:
        return true;
    default:
        return false;
    }
}

// The word must already have been checked against BuiltinWords; for another one at() throws
// std::out_of_range, which carries no source position.
MemberKind BuiltinKind(const std::string& w)
{
    static const std::map<std::string, MemberKind> kinds{
        {"string", MemberKind::String}, {"int", MemberKind::Int}, {"short", MemberKind::Short},
        {"unsignedByte", MemberKind::UnsignedByte}, {"long", MemberKind::Long}, {"double", MemberKind::Double},
        {"boolean", MemberKind::Boolean}, {"dateTime", MemberKind::DateTime}, {"decimal", MemberKind::Decimal},
        {"anyType", MemberKind::AnyType}, {"base64Binary", MemberKind::Base64Binary},
        {"document", MemberKind::Document}};
    return kinds.at(w);
}

// The marks a member carries when its description states none.
unsigned DefaultMarks(Family family, MemberKind kind)
{
    bool value = IsValueKind(kind);
    bool list = kind == MemberKind::RecordList || kind == MemberKind::ValueList;
    switch (family) {
    case Family::DataContract: return value ? 1u : 5u;
    case Family::TripMonitoring:
        // Tested first because a document is no value kind and would otherwise get 1.
        if (kind == MemberKind::Document)
            return 128u;
        return value ? 0u : 1u;
    case Family::PaymentCard: return list ? 15u : 9u;
    case Family::Required: return 0u;
    }
    return 0u;
}

// Letters, digits and underscores, not starting with a digit, and no C++ keyword we would collide with.
bool IsPlainIdentifier(const std::string& s)
{
    // Besides language keywords the set holds ordinary identifiers such as std, vornu and
    // generated, which are refused as well. The comparison is case-sensitive, so Class passes.
    static const std::set<std::string> keywords{"namespace", "class", "struct", "enum", "int", "bool", "char",
                                                "double", "float", "long", "short", "void", "std", "vornu",
                                                "services", "generated", "builtin", "template", "new", "delete"};
    // The cast is needed because isdigit is undefined for negative arguments, and a non-ASCII byte
    // in a plain char can be negative.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])) || keywords.count(s))
        return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_'))
            return false;
    return true;
}

// Covers each value DefaultMarks can return, so only marks written in the description can fail, 3
// for example. A new default has to be added here too.
bool IsKnownCombination(unsigned m)
{
    switch (m) {
    case 0: case 1: case 4: case 5: case 8: case 9: case 15: case 128: return true;
    default: return false;
    }
}

// The source is part of the identity: a literal and a setting both spelt PaymentCard differ in the
// number before the bar. The alias is left out, so files may use different aliases for the same
// namespace.
std::string NsKey(const XmlNamespace& ns)
{
    return std::to_string(static_cast<int>(ns.source)) + "|" + ns.text;
}

std::string NsText(const XmlNamespace& ns)
{
    switch (ns.source) {
    case NsSource::Literal: return "\"" + ns.text + "\"";
    case NsSource::Setting: return "setting " + ns.text;
    case NsSource::DataContract: return "contract " + ns.text;
    }
    return ns.text;
}

} // namespace

// A new setting has to be added here before a description can use it, as CheckNamespaces refuses
// names outside this set.
bool IsKnownNamespaceSetting(const std::string& name)
{
    static const std::set<std::string> names{"DotNetDefaultService", "DataContractBase", "SerializationArrays",
                                             "WcfMessage", "TripMonitoring", "Traceability", "PaymentCard"};
    return names.count(name) > 0;
}

// Aliases belong to one file, so only the declaring file is searched and the same alias may mean
// something else in another. The first match wins, and the returned reference points into d_.
const XmlNamespace& Analyzer::FindNamespace(int file, const std::string& alias, const SourcePos& pos) const
{
    for (const auto& ns : d_.files.at(static_cast<std::size_t>(file)).namespaces)
        if (ns.alias == alias)
            return ns;
    throw DescriptionError(pos, "unknown namespace alias '" + alias + "'");
}

const XmlNamespace& Analyzer::NamespaceOf(const TypeDecl& t) const { return FindNamespace(t.file, t.nsAlias, t.pos); }

const XmlNamespace& Analyzer::NamespaceOf(const InterfaceDecl& i) const
{
    return FindNamespace(i.file, i.nsAlias, i.pos);
}

// One half of the result is filled: builtin for a built-in word, decl for a declared type. Trying
// the words first hides no declaration, because Run refuses a type with such a name.
Resolved Analyzer::ResolveName(const std::string& name, const SourcePos& pos) const
{
    if (BuiltinWords().count(name))
        return Resolved{nullptr, name};
    auto it = byQualifiedName_.find(name);
    if (it == byQualifiedName_.end())
        throw DescriptionError(pos, "unknown type '" + name + "'");
    return Resolved{it->second, {}};
}

// A "list of X" stands for the declared list type whose element is X; no list is created on the
// fly. The search needs listElements_ to be complete, so this must not be called for lists before
// CheckTypes has filled it.
Resolved Analyzer::Resolve(const TypeRef& ref, const SourcePos& pos) const
{
    Resolved target = ResolveName(ref.name, pos);
    if (!ref.list)
        return target;
    const TypeDecl* found = nullptr;
    for (const auto& [list, element] : listElements_) {
        if (list->body)   // an upload body is named, never found as "list of base64Binary"
            continue;
        // Both halves must agree: between two built-in elements decl is null on both sides, and
        // only the word tells a list of int from a list of string.
        if (element.decl == target.decl && element.builtin == target.builtin) {
            // The scan goes on after a match to catch a second one. With two list types of int,
            // "list of int" fails and the member has to name the list it means.
            if (found)
                throw DescriptionError(pos, "'list of " + ref.name + "' is ambiguous: " + found->qualifiedName + " and " +
                                                list->qualifiedName + "; name the list type");
            found = list;
        }
    }
    if (!found)
        throw DescriptionError(pos, "unknown type 'list of " + ref.name + "': no list type of " + ref.name +
                                        " is declared");
    return Resolved{found, {}};
}

// One owned or document member is enough for true; types other than records always give false.
bool Analyzer::HasReleaseStep(const TypeDecl& t) const
{
    if (t.kind != TypeKind::Record)
        return false;
    // A document member is shared, not owned, but destroying the record still releases its reference.
    for (const auto& m : Members(t))
        if (m.Owned() || m.kind == MemberKind::Document)
            return true;
    return false;
}

void Analyzer::Run()
{
    for (const auto& u : d_.units)
        if (!IsPlainIdentifier(u.name))
            throw DescriptionError(u.pos, "unit name '" + u.name + "' cannot name a C++ routine");
    // All names are indexed before the first one is resolved, so a declaration can refer to a type
    // that comes later or stands in another file.
    for (const auto& t : d_.types) {
        auto [it, inserted] = byQualifiedName_.emplace(t.qualifiedName, &t);
        // A failed emplace keeps the first declaration, which is the position the message reports.
        if (!inserted)
            throw DescriptionError(t.pos, "type '" + t.qualifiedName + "' declared twice (first at " + it->second->pos.Text() +
                                              ")");
        if (BuiltinWords().count(t.qualifiedName))
            throw DescriptionError(t.pos, "'" + t.qualifiedName + "' is a built-in type");
    }
    CheckNamespaces();
    CheckTypes();
    CheckInterfaces();
    for (const auto& u : d_.units)
        PlanUnit(u);
}

void Analyzer::CheckNamespaces() const
{
    std::map<std::string, std::string> cppOwner;   // C++ namespace -> namespace identity
    for (const auto& f : d_.files)
        for (const auto& ns : f.namespaces) {
            if (ns.source == NsSource::Setting && !IsKnownNamespaceSetting(ns.text))
                throw DescriptionError(ns.pos, "unknown namespace setting '" + ns.text + "'");
            // No C++ namespace is needed as long as no type is declared in this XML namespace;
            // CheckTypes insists on it for those that hold types.
            if (ns.cppNamespace.empty())
                continue;
            if (!IsPlainIdentifier(ns.cppNamespace))
                throw DescriptionError(ns.pos, "cpp=" + ns.cppNamespace + " is no C++ namespace name");
            // Several files may state the same cpp= name if they all mean the same source and
            // text; a different identity under that name is an error.
            auto [it, inserted] = cppOwner.emplace(ns.cppNamespace, NsKey(ns));
            if (!inserted && it->second != NsKey(ns))
                throw DescriptionError(ns.pos, "C++ namespace '" + ns.cppNamespace + "' already stands for another XML namespace");
        }
}

void Analyzer::CheckTypes()
{
    // One type per namespace and XML name.
    std::map<std::pair<std::string, std::string>, const TypeDecl*> byXml;
    for (const auto& t : d_.types) {
        // Throws for an unknown alias, so once this loop is through, EntryOptionsFor can look up
        // the namespace of any declared type without failing.
        const auto& ns = NamespaceOf(t);
        if (ns.cppNamespace.empty())
            throw DescriptionError(t.pos, "namespace '" + ns.alias + "' holds types and needs cpp=<namespace>");
        auto [it, inserted] = byXml.emplace(std::make_pair(NsKey(ns), t.xmlName), &t);
        if (!inserted)
            throw DescriptionError(t.pos, "duplicate type: namespace " + NsText(ns) + " already has '" + t.xmlName +
                                              "' (" + it->second->qualifiedName + " at " + it->second->pos.Text() + ")");
    }
    // List elements first, so members can name a list by its element.
    for (const auto& t : d_.types) {
        if (t.kind == TypeKind::List) {
            // ResolveName is used rather than Resolve because Resolve searches listElements_,
            // which this loop is still filling.
            Resolved e = ResolveName(t.element.name, t.pos);
            if (e.decl && e.decl->kind == TypeKind::List)
                throw DescriptionError(t.pos, "a list of lists is not a message type");
            if (e.builtin == "document")
                throw DescriptionError(t.pos, "a list of documents is not a message type");
            listElements_[&t] = e;
        } else if (t.kind == TypeKind::Simple) {
            // With a built-in base guaranteed, simple types cannot build on one another, and
            // ResolveRecord can hand the base straight to BuiltinKind.
            if (!BuiltinWords().count(t.base) || t.base == "document")
                throw DescriptionError(t.pos, "unknown type '" + t.base + "' as base of a simple type");
        } else if (t.kind == TypeKind::Enumeration) {
            if (t.values.empty())
                throw DescriptionError(t.pos, "an enumeration needs 'values <v1> <v2> ...'");
            std::set<std::string> seen;
            for (const auto& v : t.values)
                if (!seen.insert(v).second)
                    throw DescriptionError(t.pos, "value '" + v + "' appears twice in " + t.qualifiedName);
        }
    }
    for (const auto& t : d_.types)
        if (t.kind == TypeKind::Record)
            ResolveRecord(t);
}

// Works out kind, element type, item name and marks of each member and stores them under the
// record. CheckTypes must have handled all lists and simple types before.
void Analyzer::ResolveRecord(const TypeDecl& t)
{
    std::vector<ResolvedMember> out;
    const MemberDecl* previous = nullptr;
    for (const auto& m : t.members) {
        // strcmp orders by byte value, so capitals come before small letters: Zeta may stand
        // before alpha but not after it. The >= also refuses the same name twice in a row.
        // Comparing neighbours is enough to prove the whole sequence sorted.
        if (t.family == Family::DataContract && !t.fixedOrder && previous &&
            std::strcmp(previous->name.c_str(), m.name.c_str()) >= 0)
            throw DescriptionError(m.pos, "member '" + m.name + "' of " + t.qualifiedName +
                                              " is out of ordinal order (after '" + previous->name +
                                              "'); only fixed-order records may keep another order");
        previous = &m;

        ResolvedMember r;
        r.decl = &m;
        r.type = Resolve(m.type, m.pos);
        if (r.type.IsBuiltin()) {
            r.kind = BuiltinKind(r.type.builtin);
        } else {
            switch (r.type.decl->kind) {
            case TypeKind::Record: r.kind = MemberKind::Record; break;
            case TypeKind::Enumeration: r.kind = MemberKind::Enumeration; break;
            // A simple type takes the kind of its base, so one based on string gets the default
            // marks of a string.
            case TypeKind::Simple: r.kind = BuiltinKind(r.type.decl->base); break;
            case TypeKind::List: {
                if (r.type.decl->body)
                    throw DescriptionError(m.pos, "the upload body " + r.type.decl->qualifiedName +
                                                      " is a parameter type, not a member type");
                r.element = listElements_.at(r.type.decl);
                // Enumeration elements make a ValueList, as built-in ones do; only record elements
                // make a RecordList.
                bool records = r.element.decl && r.element.decl->kind == TypeKind::Record;
                r.kind = records ? MemberKind::RecordList : MemberKind::ValueList;
                if (r.element.decl && r.element.decl->kind == TypeKind::Simple)
                    throw DescriptionError(m.pos, "lists of simple types are not supported");
                break;
            }
            }
        }
        bool isList = r.kind == MemberKind::RecordList || r.kind == MemberKind::ValueList;
        std::string items = m.items;
        // For a list of int this gives "int", for a list of records the XML name of the record,
        // and for a member that is no list an empty name.
        if (items == "auto")   // a template member: the item name of a list argument, nothing otherwise
            items = !isList ? "" : r.element.IsBuiltin() ? r.element.builtin : r.element.decl->xmlName;
        // Comes after "auto" was replaced, so a template member with a plain argument passes and
        // only a name written out on a non-list fails.
        if (!items.empty() && !isList)
            throw DescriptionError(m.pos, "(items " + m.items + ") on '" + m.name + "', which is no list");
        // Only this family ties the item name to the element type; in the others a list member may
        // leave it out or choose its own.
        if (t.family == Family::DataContract && isList) {
            std::string expected = r.element.IsBuiltin() ? r.element.builtin : r.element.decl->xmlName;
            if (items.empty())
                throw DescriptionError(m.pos, "list member '" + m.name + "' needs (items " + expected + ")");
            if (items != expected)
                throw DescriptionError(m.pos, "list member '" + m.name + "' must name its items '" + expected +
                                                  "', the XML name of the element type");
        }
        r.items = items;
        // Stated marks win even when they are 0; the default applies only where none were stated.
        r.marks = m.marks ? *m.marks : DefaultMarks(t.family, r.kind);
        if (!IsKnownCombination(r.marks))
            throw DescriptionError(m.pos, "illegal mark combination " + std::to_string(r.marks) + " on member '" +
                                              m.name + "'");
        // The lowest bit is what marks a member as optional here. Both DataContract defaults, 1
        // and 5, contain it, so members of a fixed-order record of that family must state marks
        // without it, such as 0 or 4.
        if (t.fixedOrder && (r.marks & 1))
            throw DescriptionError(m.pos, "member '" + m.name + "' of the fixed-order record " + t.qualifiedName +
                                              " must be required");
        out.push_back(r);
    }
    // Stored once all members have passed; Reach and PlanUnit later read this map with at(), which
    // needs an entry for each record, even one without members.
    members_[&t] = std::move(out);
}

void Analyzer::CheckInterfaces() const
{
    std::set<std::string> names;
    for (const auto& i : d_.interfaces) {
        if (!names.insert(i.name).second)
            throw DescriptionError(i.pos, "interface '" + i.name + "' declared twice");
        // Called for its exception alone: an unknown alias is reported here.
        NamespaceOf(i);
        bool unitKnown = std::any_of(d_.units.begin(), d_.units.end(), [&](const UnitDecl& u) { return u.name == i.unit; });
        if (!unitKnown)
            throw DescriptionError(i.pos, "interface '" + i.name + "' names the unknown unit '" + i.unit + "'");
        // The stated number guards against an operation being added or dropped unnoticed; a
        // deliberate change has to update both.
        if (static_cast<int>(i.ops.size()) != i.expectedOperations)
            throw DescriptionError(i.pos, "interface '" + i.name + "' declares " + std::to_string(i.ops.size()) +
                                              " operations but its line expects " +
                                              std::to_string(i.expectedOperations));
        for (const auto& op : i.ops) {
            for (const auto& p : op.params) {
                Resolved r = Resolve(p.type, p.pos);
                if (r.builtin == "document")
                    throw DescriptionError(p.pos, "a document cannot be a parameter");
            }
            // The result is dropped, as this only proves that the type resolves; PlanUnit resolves
            // it again.
            if (op.hasResult)
                Resolve(op.result, op.pos);
            // PlanUnit writes this name into the ReturnName option and the result entry, and for
            // this family it has no default to fall back on.
            if (i.family == Family::PaymentCard && op.hasResult && op.resultElement.empty())
                throw DescriptionError(op.pos, "operation '" + op.name + "' must name its result element");
            // The name is fixed here, so the description may leave it out, but a stated one has to
            // agree: operation Save allows only SaveResult.
            if (i.family == Family::DataContract && !op.resultElement.empty() &&
                op.resultElement != op.name + "Result")
                throw DescriptionError(op.pos, "the result element of '" + op.name + "' is '" + op.name + "Result'");
            // PlanUnit relies on this, as it resolves op.result for this family without testing
            // hasResult.
            if (i.family == Family::DataContract && !op.hasResult)
                throw DescriptionError(op.pos, "operation '" + op.name + "' needs its result wrapper");
        }
    }
}

// Adds a type and everything it refers to. The failed insert doubles as the stop for types already
// visited, so a record that contains itself, directly or through a list, does not recurse for
// ever. Enumerations and simple types are added but lead no further.
void Analyzer::Reach(const Resolved& r, std::set<const TypeDecl*>& seen) const
{
    if (r.IsBuiltin() || !seen.insert(r.decl).second)
        return;
    if (r.decl->kind == TypeKind::List)
        Reach(listElements_.at(r.decl), seen);
    if (r.decl->kind == TypeKind::Record)
        for (const auto& m : members_.at(r.decl))
            Reach(m.type, seen);
}

// Built-in types get no options, declared types their namespace, and lists other than upload
// bodies also their item name; a list of int gets ArrayItemName "int". The namespace is passed on
// as source and text, so a setting is not replaced by its value here.
std::vector<Option> Analyzer::EntryOptionsFor(const Resolved& type) const
{
    std::vector<Option> options;
    if (type.IsBuiltin())
        return options;
    const auto& ns = NamespaceOf(*type.decl);
    options.push_back(Option{"Namespace", OptionValue{true, ns.source, ns.text}});
    if (type.decl->kind == TypeKind::List && !type.decl->body) {
        const auto& e = listElements_.at(type.decl);
        options.push_back(Option{"ArrayItemName", OptionValue{false, NsSource::Literal,
                                                              e.IsBuiltin() ? e.builtin : e.decl->xmlName}});
    }
    return options;
}

// Expects all checks to have passed: it reads listElements_ and members_ with at() and does not
// repeat the rules for result names.
void Analyzer::PlanUnit(const UnitDecl& unit)
{
    UnitPlan plan;
    plan.unit = &unit;
    for (const auto& i : d_.interfaces)
        if (i.unit == unit.name)
            plan.interfaces.push_back(&i);

    // Operation and parameter entries: the transport-management services and the payment card only.
    std::set<const TypeDecl*> reached;
    for (const auto* i : plan.interfaces) {
        for (const auto& op : i->ops) {
            // Types are collected for every family, also for interfaces that get no entries, since
            // the registrations further down come from this set.
            for (const auto& p : op.params)
                Reach(Resolve(p.type, p.pos), reached);
            if (op.hasResult)
                Reach(Resolve(op.result, op.pos), reached);

            if (i->family == Family::DataContract) {
                std::string resultName = op.name + "Result";
                // The entries of an operation keep a fixed order in both families: the operation,
                // its parameters as declared, then the result.
                plan.entries.push_back(InvocationEntry{i, true, op.name, "",
                                                       {Option{"ReturnName", OptionValue{false, NsSource::Literal, resultName}}},
                                                       5});
                for (const auto& p : op.params) {
                    Resolved r = Resolve(p.type, p.pos);
                    InvocationEntry e{i, false, op.name, p.name, {}, 0};
                    if (!r.IsBuiltin()) {
                        e.options = EntryOptionsFor(r);
                        // An upload body goes as one base64Binary value: no items and no marks.
                        bool structured = r.decl->kind == TypeKind::Record ||
                                          (r.decl->kind == TypeKind::List && !r.decl->body);
                        // The condition reads as (structured or nillable), so an enumeration
                        // parameter gets 4 only when nillable. With 0 the entry is still kept,
                        // because it carries the namespace option.
                        e.marks = structured || p.nillable ? 4 : 0;
                    } else if (r.builtin == "string" || r.builtin == "anyType") {
                        // Strings and anyType get 4 whether or not the parameter is nillable; the
                        // remaining built-in types need the nillable flag to get an entry at all.
                        e.marks = 4;
                    } else if (p.nillable) {
                        e.marks = 4;
                    } else {
                        continue;   // a plain value parameter has no entry
                    }
                    plan.entries.push_back(std::move(e));
                }
                plan.entries.push_back(InvocationEntry{i, false, op.name, resultName,
                                                       EntryOptionsFor(Resolve(op.result, op.pos)), 4});
            } else if (i->family == Family::PaymentCard) {
                std::vector<Option> opOptions;
                if (op.hasResult)
                    opOptions.push_back(Option{"ReturnName", OptionValue{false, NsSource::Literal, op.resultElement}});
                plan.entries.push_back(InvocationEntry{i, true, op.name, "", opOptions, 9});
                // Unlike in the family above, each parameter gets an entry here, plain values
                // included, and none carries options.
                for (const auto& p : op.params)
                    plan.entries.push_back(InvocationEntry{i, false, op.name, p.name, {}, 8});
                if (op.hasResult) {
                    std::vector<Option> resultOptions;
                    if (!op.resultItems.empty())
                        resultOptions.push_back(Option{"ArrayItemName", OptionValue{false, NsSource::Literal, op.resultItems}});
                    plan.entries.push_back(InvocationEntry{i, false, op.name, op.resultElement, resultOptions, 8});
                }
            }
        }
    }

    // Types: each reached type, in declaration order, each alias after its record.
    for (const auto& t : d_.types) {
        if (!reached.count(&t))
            continue;
        // Repeats need registry names of their own: with registrations at 2, the second pass has k
        // = 1 and appends "#2" to the qualified name.
        for (int k = 0; k < t.registrations; ++k) {
            TypeRegistrationPlan reg;
            reg.type = &t;
            reg.record = t.kind == TypeKind::Record;
            if (k > 0)
                reg.registryName = t.qualifiedName + "#" + std::to_string(k + 1);
            else if (reg.record && (t.family == Family::DataContract || t.alias))
                reg.registryName = t.qualifiedName + "#type";
            else
                reg.registryName = t.xmlName;   // may still give way to a like-named type (below)
            if (reg.record)
                for (const auto& m : members_.at(&t))
                    if (!m.items.empty())
                        reg.itemNames.emplace_back(m.decl->name, m.items);
            plan.types.push_back(std::move(reg));
        }
        // A DataContract record has an alias unless noAlias is set, other records only on request,
        // and an explicit alias outweighs noAlias. One alias is added however many times the
        // record is registered.
        bool alias = t.kind == TypeKind::Record && (t.alias || (t.family == Family::DataContract && !t.noAlias));
        if (alias) {
            TypeRegistrationPlan reg;
            reg.type = &t;
            reg.record = true;
            // The alias gets no item names, so the "items" total counts only those of the records
            // proper.
            reg.alias = true;
            reg.registryName = t.xmlName;
            plan.types.push_back(std::move(reg));
        }
    }
    // A note for this unit is an error once no operation of the unit reaches the type, so removing
    // an operation can make an older note fail here.
    for (const auto& t : d_.types) {
        bool named = t.secondAliasUnits.count(unit.name) || t.ownNameUnits.count(unit.name);
        if (named && !reached.count(&t))
            throw DescriptionError(t.pos, "the type line notes unit " + unit.name + ", which does not register " +
                                              t.qualifiedName);
    }
    AssignRegistryNames(unit, plan.types);

    // Counts.
    auto& c = plan.counts;
    // Starting each key at 0 keeps kinds the unit does not register in the counts.
    for (const char* key : {"operations", "parameters", "lists", "enumerations", "simple", "records", "aliases", "items"})
        c[key] = 0;
    for (const auto& e : plan.entries)
        ++c[e.operation ? "operations" : "parameters"];
    // Registrations are counted, not types: a list type registered twice adds 2 to "lists".
    for (const auto& r : plan.types) {
        switch (r.type->kind) {
        case TypeKind::List: ++c["lists"]; break;
        case TypeKind::Enumeration: ++c["enumerations"]; break;
        case TypeKind::Simple: ++c["simple"]; break;
        case TypeKind::Record: ++c[r.alias ? "aliases" : "records"]; break;
        }
        c["items"] += static_cast<int>(r.itemNames.size());
    }
    // Only totals stated on the unit line are compared; the others go into the plan unchecked.
    for (const auto& [key, expected] : unit.expected)
        if (c[key] != expected)
            throw DescriptionError(unit.pos, "unit " + unit.name + " registers " + std::to_string(c[key]) + " " + key +
                                                 " but its unit line expects " + std::to_string(expected));
    // Reached only when the totals agree, so units_ never holds a plan that failed; plans of
    // earlier units stay when a later one throws.
    units_.push_back(std::move(plan));
}

} // namespace servicegen
