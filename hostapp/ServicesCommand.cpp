// vornu-host services [UNIT | --type NAME]: runs the service units in load order, as the add-on's load
// does (namespaces from the VORNU_NS_* settings), and shows what they registered: one row per unit, one
// unit's registrations call by call, or one type with its members, values or element and the units that
// register it.
#include "hostapp/HostCommands.h"
#include "hostapp/ResultTable.h"

#include "services/ServiceUnits.h"
#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"
#include "services/generated/service_units.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace vornu::hostapp {

namespace {

using services::JournalEntry;
using services::RegistrationCall;
using services::TypeInfo;

// Wraps ready-made text as string values, because AddRow takes database values. Counts arrive
// already converted by std::to_string, so they do not pass through Cell as numbers.
std::vector<db::Value> Row(const std::vector<std::string>& cells)
{
    std::vector<db::Value> row;
    for (const std::string& c : cells) row.emplace_back(Variant(c));
    return row;
}

void PrintTable(std::ostream& out, const ResultTable& table)
{
    // Text ends in a line break, so the count gets its own line; an empty table still shows its
    // header and (0 rows).
    out << table.Text() << "(" << table.RowCount() << (table.RowCount() == 1 ? " row" : " rows") << ")\n";
}

// The unit table run once; the journal entries it made. The finalization afterwards only resets the
// run-once counters and frees the bank-slip mapping lists; the registrations stay, as at unload.
std::vector<JournalEntry> LoadUnits()
{
    // The size is taken before the run, so entries already in the journal are left out of the
    // result.
    auto mark = services::GetRegistrationJournal().Size();
    services::InitializeServiceUnits();
    auto entries = services::GetRegistrationJournal().Since(mark);
    services::FinalizeServiceUnits();
    return entries;
}

// Picks out element aliases registered with an external name. PrintUnits counts such an entry
// under the element aliases as well, so those two columns overlap.
bool IsSecondAlias(const JournalEntry& e)
{
    return e.call == RegistrationCall::Record && e.elementAlias && !e.externalName.empty();
}

// Prints one row per unit, then the totals. The rows count journal entries while the type totals
// count distinct types, so the columns need not add up to the last line.
void PrintUnits(std::ostream& out, const std::vector<JournalEntry>& entries)
{
    ResultTable table({"unit", "interfaces", "operation entries", "parameter entries", "list types", "enumerations",
                       "simple types", "record types", "element aliases", "item names", "second aliases"});
    for (const auto& unit : services::ServiceUnits()) {
        // Slot i fills table column i + 1, after the unit name, so the slots and the headings
        // above must keep the same order.
        int counts[10] = {};
        for (const auto& e : entries) {
            // The whole journal is scanned for each unit; a unit without entries still gets a row
            // of zeros.
            if (e.unit != unit.name) continue;
            switch (e.call) {
            case RegistrationCall::Interface: ++counts[0]; break;
            case RegistrationCall::Operation: ++counts[1]; break;
            case RegistrationCall::Parameter: ++counts[2]; break;
            case RegistrationCall::Type:
                // A type entry that is neither a list nor an enumeration lands in slot 5, under
                // the simple types.
                ++counts[e.type->kind == services::TypeKind::List          ? 3
                         : e.type->kind == services::TypeKind::Enumeration ? 4
                                                                           : 5];
                break;
            case RegistrationCall::Record: ++counts[e.elementAlias ? 7 : 6]; break;
            case RegistrationCall::MemberOption: ++counts[8]; break;
            // Default SOAP actions and invoke options have no column here; PrintUnit does list
            // them.
            default: break;
            }
            counts[9] += IsSecondAlias(e);
        }
        std::vector<std::string> cells{unit.name};
        for (int c : counts) cells.push_back(std::to_string(c));
        table.AddRow(Row(cells));
    }
    PrintTable(out, table);

    // Totals over all units: a type that several units register counts once.
    std::vector<const TypeInfo*> records, lists, enumerations;
    int secondAliases = 0;
    // Types are told apart by address. A list type registered by two units adds 1 to each unit's
    // row but only 1 to the total.
    auto once = [](std::vector<const TypeInfo*>& seen, const TypeInfo* t) {
        if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
    };
    for (const auto& e : entries) {
        // Counted per entry and not per type, so the same alias registered by two units adds 2.
        secondAliases += IsSecondAlias(e);
        // Element aliases are journaled as Record calls too, and are kept out so that this list
        // holds record types only.
        if (e.call == RegistrationCall::Record && !e.elementAlias) once(records, e.type);
        if (e.call == RegistrationCall::Type && e.type->kind == services::TypeKind::List) once(lists, e.type);
        if (e.call == RegistrationCall::Type && e.type->kind == services::TypeKind::Enumeration) once(enumerations, e.type);
    }
    const auto releaseStep = std::count_if(records.begin(), records.end(), [](const TypeInfo* t) { return t->hasReleaseStep; });
    out << "totals: " << records.size() << " record types, " << lists.size() << " list types, " << enumerations.size()
        << " enumerations, " << releaseStep << " record types with a release step, " << secondAliases
        << " second aliases\n";
}

// Gives the word for the call column. A Record entry reads as element or record by its alias flag,
// the same split PrintUnits makes between slots 7 and 6.
const char* CallWord(const JournalEntry& e)
{
    switch (e.call) {
    case RegistrationCall::Interface: return "interface";
    case RegistrationCall::DefaultSoapAction: return "action";
    case RegistrationCall::InvokeOption: return "option";
    case RegistrationCall::Operation: return "operation";
    case RegistrationCall::Parameter: return "parameter";
    case RegistrationCall::Type: return "type";
    case RegistrationCall::Record: return e.elementAlias ? "element" : "record";
    case RegistrationCall::MemberOption: return "item";
    }
    return "?";
}

// Lists one unit's entries in journal order. The calls keep their details in different entry
// fields, so the switch moves these into one common set of columns.
void PrintUnit(std::ostream& out, const std::string& unit, const std::vector<JournalEntry>& entries)
{
    ResultTable table({"call", "name", "namespace URI", "registry name", "external name", "option text", "marks"});
    for (const auto& e : entries) {
        if (e.unit != unit) continue;
        // These are the defaults; a case below replaces only what its call keeps elsewhere, and
        // marks stay blank except for operations and parameters.
        std::string name = e.name, option = e.optionText, marks;
        switch (e.call) {
        case RegistrationCall::Interface:
            // The guid is added only when the entry has one, so an interface without it shows its
            // encoding alone.
            option = "encoding=\"" + e.encoding + "\"" + (e.text.empty() ? "" : " guid=" + e.text);
            break;
        case RegistrationCall::DefaultSoapAction: name = e.text; break;
        case RegistrationCall::InvokeOption: name = "document"; break;
        case RegistrationCall::Operation: marks = std::to_string(e.marks); break;
        case RegistrationCall::Parameter:
            name = e.text + "." + e.name;
            marks = std::to_string(e.marks);
            break;
        case RegistrationCall::Type:
        case RegistrationCall::Record: name = e.type->qualifiedName; break;
        case RegistrationCall::MemberOption: name = std::string(e.type->qualifiedName) + "." + e.text; break;
        }
        // For these two calls the name column already holds the qualified name, so the entry's own
        // name goes under registry name; the other calls leave that column empty.
        const bool type = e.call == RegistrationCall::Type || e.call == RegistrationCall::Record;
        table.AddRow(Row({CallWord(e), name, e.namespaceUri, type ? e.name : "", e.externalName, option, marks}));
    }
    PrintTable(out, table);
}

const char* KindWord(services::TypeKind kind)
{
    switch (kind) {
    case services::TypeKind::Builtin: return "built-in";
    case services::TypeKind::Enumeration: return "enumeration";
    case services::TypeKind::List: return "list";
    case services::TypeKind::Simple: return "simple";
    case services::TypeKind::Record: return "record";
    }
    return "?";
}

// The enumerator's number is the index, so the words must stand in the order of MemberKind, one
// for each value. A kind inserted in the middle needs its word at the same place, or the later
// ones are mislabelled.
const char* MemberKindWord(services::MemberKind kind)
{
    static const char* const words[] = {"string",   "int",         "short",  "unsignedByte", "long",
                                        "double",   "boolean",     "dateTime", "decimal",    "anyType",
                                        "base64Binary", "enumeration", "record", "list of records",
                                        "list of values", "document"};
    return words[static_cast<int>(kind)];
}

std::string NamespaceOf(const TypeInfo& type) { return services::ServiceNamespaces::Resolve(type.ns); }

// Looks the name up among all generated types and not just the journal's, so a type that no unit
// registers can be shown too. Returns 2 when the name matches nothing or is ambiguous.
int PrintType(std::ostream& out, std::ostream& err, const std::string& name, const std::vector<JournalEntry>& entries)
{
    const TypeInfo* found = nullptr;
    std::vector<const TypeInfo*> byXml;
    for (auto accessor : services::generated::AllTypes()) {
        const TypeInfo& t = accessor();
        // XML names are gathered alongside, because several types may share one; a match on the
        // qualified name takes precedence over them.
        if (name == t.qualifiedName) found = &t;
        if (name == t.xmlName) byXml.push_back(&t);
    }
    // An XML name is enough only when exactly one type bears it; with two or more, the candidates
    // are listed below with their namespaces.
    if (!found && byXml.size() == 1) found = byXml.front();
    if (!found && byXml.empty()) {
        err << "vornu-host services: unknown type '" << name << "'\n";
        return 2;
    }
    if (!found) {
        err << "vornu-host services: several types have the XML name '" << name << "'; name one by its qualified name:\n";
        for (const TypeInfo* t : byXml) err << "  " << t->qualifiedName << "  " << NamespaceOf(*t) << "\n";
        return 2;
    }
    // This must stay a reference: the search for registering units compares e.type with its
    // address, which a copy would not match.
    const TypeInfo& t = *found;
    out << "type " << t.qualifiedName << " (XML name " << t.xmlName << ")\n"
        << "kind: " << KindWord(t.kind) << "\n"
        << "namespace URI: " << NamespaceOf(t) << "\n";
    if (t.kind == services::TypeKind::Record) {
        ResultTable members({"#", "member", "kind", "type", "marks", "item name"});
        for (std::size_t i = 0; i < t.members.size(); ++i) {
            const auto& m = t.members[i];
            // A document member has no registered type of its own.
            members.AddRow(Row({std::to_string(i + 1), m.name, MemberKindWord(m.kind), m.type ? m.type().qualifiedName : "-",
                                std::to_string(m.marks), m.itemName}));
        }
        out << "members:\n";
        PrintTable(out, members);
    } else if (t.kind == services::TypeKind::Enumeration) {
        ResultTable values({"#", "value"});
        // Values are numbered from 0, by their position in the list, whereas the record members
        // above count from 1.
        for (std::size_t i = 0; i < t.values.size(); ++i) values.AddRow(Row({std::to_string(i), t.values[i]}));
        out << "values:\n";
        PrintTable(out, values);
    } else if (t.element) {
        // The accessor is called only after the test that it is set. A type with neither element
        // nor base gets no extra line.
        out << "element: " << t.element().qualifiedName
            << (t.body ? " (an upload body: written whole as one base64Binary value, no item elements)" : "") << "\n";
    } else if (t.base) {
        out << "base: " << t.base().qualifiedName << "\n";
    }
    std::vector<std::string> units;
    // Names each unit once, in the order of its first matching entry; an element alias of this
    // type counts as registering it.
    for (const auto& e : entries)
        if ((e.call == RegistrationCall::Type || e.call == RegistrationCall::Record) && e.type == &t &&
            std::find(units.begin(), units.end(), e.unit) == units.end())
            units.push_back(e.unit);
    out << "registered by: ";
    for (std::size_t i = 0; i < units.size(); ++i) out << (i ? ", " : "") << units[i];
    out << (units.empty() ? "no unit\n" : "\n");
    return 0;
}

} // namespace

// Checks the arguments, runs the units once and hands their entries to one of the three printers.
// Returns 0 on success and 2 for wrong usage or an unknown name, with the message on err.
int ServicesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const bool byType = !args.empty() && args[0] == "--type";
    // With --type exactly two arguments are needed, so --type alone is refused. Otherwise at most
    // one is taken, and a leading dash marks it as an unknown option.
    if (args.size() > (byType ? 2u : 1u) || (byType && args.size() != 2) ||
        (!byType && !args.empty() && args[0].starts_with("-"))) {
        err << "vornu-host services: expected no argument, a unit name, or --type NAME\n";
        return 2;
    }
    if (!byType && !args.empty()) {
        const auto units = services::ServiceUnits();
        // Checked before the units run, since an unknown unit would otherwise just print an empty
        // table. A type name is checked later, by PrintType.
        if (std::none_of(units.begin(), units.end(), [&](const auto& u) { return args[0] == u.name; })) {
            err << "vornu-host services: unknown unit '" << args[0] << "'\n";
            return 2;
        }
    }
    const auto entries = LoadUnits();
    if (byType) return PrintType(out, err, args[1], entries);
    if (!args.empty()) {
        PrintUnit(out, args[0], entries);
        return 0;
    }
    PrintUnits(out, entries);
    return 0;
}

} // namespace vornu::hostapp
