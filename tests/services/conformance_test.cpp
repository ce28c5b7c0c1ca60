// Conformance of the registrations with the description files: a second, independent reading of the
// files (a small reader that knows the line format and nothing of the generator's code) compared with
// the type descriptions, the interface descriptions and the registration journal of the whole load.
// A fault of the generator or of the generated code shows here as
// "<file>:<line>: <type or operation>: <what>: expected X, found Y".
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"
#include "services/generated/service_units.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vornu::services {
namespace {

// Splits on whitespace alone. Quotes mean nothing here, so a quoted value with a space inside
// would come out as several words; a blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// "key=value" of a line's words, and the bare words.
std::string Attr(const std::vector<std::string>& words, const std::string& key)
{
    // The first match wins. A missing key and an empty "key=" both give "", so callers treat the
    // two alike.
    for (const auto& w : words)
        if (w.rfind(key + "=", 0) == 0)
            return w.substr(key.size() + 1);
    return "";
}
// Compares whole words, so a line with "no-alias" does not count as having "alias".
bool Has(const std::vector<std::string>& words, const std::string& word)
{
    for (const auto& w : words)
        if (w == word)
            return true;
    return false;
}
std::string Unquote(std::string s)
{
    // The size check keeps a lone quote from counting as both its own start and end. Text without
    // a pair of quotes passes through unchanged.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

struct Where {
    std::string file;
    int line = 0;
};

struct Member {
    std::string name, type;   // type: a scalar word, a qualified name, or "list of X"
    // Empty when the line states no marks, and DefaultMarks then decides. This differs from an
    // explicit "(required)", which sets the value 0.
    std::optional<unsigned> marks;
    // Item name for the elements of a list member. In a template it may be "auto", which MembersOf
    // replaces once the argument is known.
    std::string items;
    Where at;
};

// One struct serves all declaration kinds: element is filled for lists, base for simple types,
// values for enums, and instanceOf for records made from a template, as in "Page<Order>".
struct Decl {
    std::string kind;   // record, list, enum, simple
    std::string name, xml, ns, family, element, base, instanceOf;
    bool alias = false;
    bool body = false;   // a list written whole as one base64Binary value
    std::vector<Member> members;
    std::vector<std::string> values;
    Where at;
};

// A parameter is "in" unless its text says otherwise.
struct Param {
    std::string name, type, direction = "in";
};
// An empty resultType means the line has no "->" part, and the comparison then expects "none".
struct Op {
    std::string name, resultElement, resultType;
    std::vector<Param> params;
    Where at;
};
struct Intf {
    std::string name, ns, encoding, action, guid, family;
    bool document = false;
    std::vector<Op> ops;
    Where at;
};

// The reader: one pass over the files, namespaces resolved through the current settings.
struct Descriptions {
    std::map<std::string, Decl> types;   // by qualified name
    std::map<std::string, std::vector<Member>> templates;
    std::vector<Intf> interfaces;

    // Namespace prefixes and the family hold for one file and start afresh with the next, while
    // types, templates and interfaces gather across all files. The service namespaces must be set
    // before this runs, because their values are copied into the declarations here.
    void Read(const std::string& path)
    {
        std::ifstream in(path);
        // This expectation does not stop the test. An unreadable file yields no lines, and the
        // remaining files are still read.
        EXPECT_TRUE(in) << "cannot read " << path;
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // kept as the file name.
        std::string file = path.substr(path.find_last_of('/') + 1);
        std::map<std::string, std::string> ns;
        std::string family;
        Decl* open = nullptr;
        std::vector<Member>* openMembers = nullptr;
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            // Counted before blank lines and comments are skipped, so the reported number is the
            // real line in the file.
            ++n;
            auto words = Words(line);
            // The empty test must come first, since line[0] has no character to read on an empty
            // line. Skipping here leaves the open declaration open, so blank lines and comments
            // may stand between its members.
            if (words.empty() || line[0] == '#')
                continue;
            Where at{file, n};
            // A leading space marks a continuation of the last declaration. Enums are tested first
            // because openMembers is set for them too. After an interface, op, unit, family or
            // xmlns line nothing is open, and an indented line is ignored.
            if (line[0] == ' ') {
                if (open && open->kind == "enum")
                    open->values.insert(open->values.end(), words.begin(), words.end());
                else if (openMembers)
                    openMembers->push_back(ReadMember(line, at));
                continue;
            }
            open = nullptr;
            openMembers = nullptr;
            const std::string& w = words[0];
            if (w == "unit") {
                continue;   // the counts are the generator's own check
            } else if (w == "family") {
                family = words[1];
            } else if (w == "xmlns") {
                ns[words[1]] = words[2] == "literal"   ? Unquote(words[3])
                               : words[2] == "setting" ? ServiceNamespaces::Get(words[3])
                                                       : ServiceNamespaces::Get(ServiceNamespaces::DataContractBase) + words[3];
            } else if (w == "interface") {
                Intf i;
                i.name = words[1];
                i.ns = ns[Attr(words, "ns")];
                i.encoding = Attr(words, "encoding");
                i.guid = Attr(words, "guid");
                i.family = family;
                i.encoding = i.encoding == "none" ? "" : Unquote(i.encoding);
                std::string action = Attr(words, "action");
                // The ten characters of "namespace+" are cut off and the rest is appended to the
                // interface's namespace, so i.ns must already be filled. Any other action is taken
                // literally, less its quotes.
                i.action = action.rfind("namespace+", 0) == 0 ? i.ns + Unquote(action.substr(10)) : Unquote(action);
                i.document = Attr(words, "style") == "document";
                i.at = at;
                interfaces.push_back(i);
            } else if (w == "op") {
                // An operation belongs to the interface read last, so an op line needs an
                // interface line before it; back() on an empty vector is undefined.
                interfaces.back().ops.push_back(ReadOp(line, family, at));
            } else if (w == "template") {
                openMembers = &templates[words[1]];
            } else {
                // Every other first word is taken as the declaration's kind without a check here.
                // CompareType looks the kind up with at(), which throws for a word it does not
                // know.
                Decl d;
                d.kind = w;
                d.name = words[1];
                d.xml = Attr(words, "xml").empty() ? words[1] : Attr(words, "xml");
                d.ns = ns[Attr(words, "ns")];
                d.family = family;
                d.instanceOf = Attr(words, "of");
                d.body = Has(words, "body");
                // Records of the data-contract family have an element alias unless the line says
                // "no-alias"; in other families the line must ask for it with "alias". Other kinds
                // have none.
                d.alias = w == "record" && (Has(words, "alias") || (family == "data-contract" && !Has(words, "no-alias")));
                // Stopping one word early keeps words[k + 1] in range. The bare word "of" names a
                // list's element, unlike the attribute "of=" above, which names a template
                // instance.
                for (std::size_t k = 2; k + 1 < words.size(); ++k) {
                    if (words[k] == "of" && w == "list")
                        d.element = words[k + 1];
                    if (words[k] == "base")
                        d.base = words[k + 1];
                }
                // Values may follow "values" on the enum's own line; indented lines below then
                // append to them in file order, which the comparison relies on.
                for (std::size_t k = 2; k < words.size() && w == "enum"; ++k)
                    if (words[k] == "values")
                        d.values.assign(words.begin() + static_cast<std::ptrdiff_t>(k) + 1, words.end());
                d.at = at;
                // The pointer must go to the copy inside the map, because d ends with this block
                // and the indented lines that follow fill the stored declaration.
                open = &(types[d.name] = d);
                openMembers = &open->members;
            }
        }
    }

    static Member ReadMember(const std::string& line, const Where& at)
    {
        Member m;
        m.at = at;
        // With no parenthesis find returns npos, and substr then takes the whole line.
        std::string head = line.substr(0, line.find('('));
        auto words = Words(head);
        m.name = words[0];
        for (std::size_t k = 1; k < words.size(); ++k)
            m.type += (k > 1 ? " " : "") + words[k];
        // Each parenthesised group is either an item name, "(items X)", or a comma-separated set
        // of marks, and the two may come in either order.
        for (auto open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
            std::string inside = line.substr(open + 1, line.find(')', open) - open - 1);
            if (inside.rfind("items ", 0) == 0) {
                m.items = inside.substr(6);
                continue;
            }
            // Marks are bits that combine by OR. "nullable" is shorthand for optional and
            // nillable, 1 | 4 = 5. "required" adds no bit, but its presence still keeps the family
            // default from applying.
            static const std::map<std::string, unsigned> marks{{"required", 0},  {"optional", 1},   {"unbounded", 2},
                                                               {"nillable", 4},  {"unqualified", 8}, {"reference", 128},
                                                               {"nullable", 5}};
            unsigned set = 0;
            std::istringstream words(inside);
            // Words trims the blanks around each mark, so "optional, nillable" gives 5. An unknown
            // mark makes at() throw instead of being skipped.
            for (std::string word; std::getline(words, word, ',');)
                set |= marks.at(Words(word).at(0));
            m.marks = set;
        }
        return m;
    }

    static Op ReadOp(const std::string& line, const std::string& family, const Where& at)
    {
        Op op;
        op.at = at;
        auto open = line.find('(');
        auto close = line.find(')');
        // The name lies between the leading "op" and the opening parenthesis; Words removes the
        // blanks around it.
        op.name = Words(line.substr(2, open - 2)).at(0);
        std::istringstream params(line.substr(open + 1, close - open - 1));
        for (std::string p; std::getline(params, p, ',');) {
            auto words = Words(p);
            // An empty or blank parameter list ends up with no parameters.
            if (words.empty())
                continue;
            // For "items list of Order" the words are items, list, of, Order, so the element type
            // is the fourth word. A plain parameter has its type second.
            Param param{words[0], words[1] == "list" ? "list of " + words[3] : words[1]};
            if (Has(words, "inout") || Has(words, "out"))
                param.direction = Has(words, "inout") ? "inout" : "out";
            op.params.push_back(param);
        }
        auto arrow = line.find("->", close);
        if (arrow != std::string::npos) {
            auto words = Words(line.substr(arrow + 2));
            // A trailing "items X" is dropped first, because the next step tells the forms apart
            // by the number of words.
            if (words.size() >= 2 && words[words.size() - 2] == "items")
                words.resize(words.size() - 2);
            // One word is a type and three are "list of X"; two or four words start with the
            // result element's name. "Orders list of Order" gives the element Orders and the type
            // "list of Order".
            if (words.size() == 2 || (words.size() == 4 && words[1] == "list")) {
                op.resultElement = words[0];
                words.erase(words.begin());
            }
            op.resultType = words[0] == "list" ? "list of " + words[2] : words[0];
        }
        // In the data-contract family an unnamed result element is the operation's name plus
        // "Result", so GetOrder gives GetOrderResult. This applies even where the line has no
        // "->".
        if (op.resultElement.empty() && family == "data-contract")
            op.resultElement = op.name + "Result";
        return op;
    }

    // The declared list whose element is X (not an upload body).
    const Decl* ListOf(const std::string& element) const
    {
        // The map is walked in name order, so if two lists share an element type the first by name
        // is used.
        for (const auto& [name, d] : types)
            if (d.kind == "list" && d.element == element && !d.body)
                return &d;
        return nullptr;
    }

    // The qualified name a type word stands for ("string" for a scalar).
    std::string TypeName(const std::string& word) const
    {
        if (word.rfind("list of ", 0) == 0) {
            const Decl* list = ListOf(word.substr(8));
            // An undeclared list becomes "?list of X", which puts the unresolved text into the
            // difference report.
            return list ? list->name : "?" + word;
        }
        return word;
    }
};

// Derives the kind the way the description implies it: scalars by table, simple types through
// their base until something else is reached, and lists by whether their element is a record. A
// name found nowhere gives "?".
std::string MemberKindOf(const Descriptions& d, const std::string& word)
{
    static const std::map<std::string, std::string> scalars{
        {"string", "String"},   {"int", "Int"},         {"short", "Short"},     {"unsignedByte", "UnsignedByte"},
        {"long", "Long"},       {"double", "Double"},   {"boolean", "Boolean"}, {"dateTime", "DateTime"},
        {"decimal", "Decimal"}, {"anyType", "AnyType"}, {"document", "Document"}};
    std::string name = d.TypeName(word);
    if (scalars.count(name))
        return scalars.at(name);
    auto it = d.types.find(name);
    if (it == d.types.end())
        return "?";
    const Decl& t = it->second;
    if (t.kind == "record")
        return "Record";
    if (t.kind == "enum")
        return "Enumeration";
    if (t.kind == "simple")
        return MemberKindOf(d, t.base);
    auto element = d.types.find(t.element);
    return element != d.types.end() && element->second.kind == "record" ? "RecordList" : "ValueList";
}

std::string KindText(MemberKind k)
{
    // Indexed by the enumerator's value, so the order must match MemberKind exactly. A kind added
    // there needs its text at the same position here.
    static const char* const names[] = {"String",  "Int",     "Short",       "UnsignedByte", "Long",       "Double",
                                        "Boolean", "DateTime", "Decimal",    "AnyType",      "Base64Binary", "Enumeration",
                                        "Record",  "RecordList", "ValueList", "Document"};
    return names[static_cast<int>(k)];
}

// The marks a member has where its line states none: the family's default by the kind of its type.
unsigned DefaultMarks(const std::string& family, const std::string& kind)
{
    // Strings count as structured here, along with records, lists and anyType; numbers, booleans,
    // dates and enums do not.
    bool structured = kind == "String" || kind == "Record" || kind == "RecordList" || kind == "ValueList" ||
                      kind == "AnyType";
    if (family == "data-contract")
        return structured ? 5 : 1;
    if (family == "trip-monitoring")
        return kind == "Document" ? 128 : structured ? 1 : 0;
    // With the mark bits from ReadMember, 15 is optional, unbounded, nillable and unqualified
    // together, and 9 is optional and unqualified.
    if (family == "payment-card")
        return kind == "RecordList" || kind == "ValueList" ? 15 : 9;
    return 0;
}

// Collects mismatches instead of failing at the first one, so a single run reports all that a test
// finds.
class Differences {
public:
    template <typename T, typename U>
    void Expect(const Where& at, const std::string& subject, const std::string& what, const T& expected, const U& found)
    {
        // Both sides are compared as printed text, which lets an unsigned be compared with a
        // size_t or a string with a literal. Booleans therefore appear as 1 and 0 in the message.
        std::ostringstream e, f;
        e << expected;
        f << found;
        if (e.str() != f.str())
            list_.push_back(at.file + ":" + std::to_string(at.line) + ": " + subject + ": " + what + ": expected " +
                            e.str() + ", found " + f.str());
    }
    const std::vector<std::string>& List() const { return list_; }

private:
    std::vector<std::string> list_;
};

class ServicesConformance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before reading and loading, so that the expected namespaces and the registered ones
        // are resolved from the same values. They must stay in force until the test body ends, as
        // CompareType resolves namespaces too.
        ServiceNamespaces::Set(ServiceNamespaces::DotNetDefaultService, "http://svc.example/");
        ServiceNamespaces::Set(ServiceNamespaces::DataContractBase, "http://dc.example/");
        std::istringstream files(VORNU_SERVICE_DESCRIPTIONS);
        for (std::string path; std::getline(files, path, '|');)
            d_.Read(path);
        for (const auto& u : ServiceUnits())
            testing::ResetUnit(u.name);
        // The mark is taken after the resets and just before the load, so journal_ holds the
        // entries of this load and not those of earlier tests.
        auto mark = GetRegistrationJournal().Size();
        InitializeServiceUnits();
        journal_ = GetRegistrationJournal().Since(mark);
    }
    void TearDown() override
    {
        // The journal and settings are shared by the whole process; without this cleanup the
        // example namespaces would carry over into later tests.
        for (const auto& u : ServiceUnits())
            testing::ResetUnit(u.name);
        ServiceNamespaces::RestoreDefaults();
    }

    // The members a record's line gives it: its own, or its template's with the argument in place of T.
    std::vector<Member> MembersOf(const Decl& t) const
    {
        if (t.instanceOf.empty())
            return t.members;
        // For "Page<Order>" lt is 4 and the size 11, so the argument is the 5 characters "Order".
        // Templates are looked up after all files are read, so an instance may precede its
        // template.
        auto lt = t.instanceOf.find('<');
        std::string arg = t.instanceOf.substr(lt + 1, t.instanceOf.size() - lt - 2);
        std::vector<Member> out = d_.templates.at(t.instanceOf.substr(0, lt));
        for (auto& m : out) {
            // Differences in a template's members are reported at the instance's line, since that
            // is where the argument was chosen.
            m.at = t.at;
            if (m.type == "T")
                m.type = arg;
            // If the argument is a list, "auto" becomes the XML name of its element type, or the
            // element word itself for an undeclared one such as "string". For any other argument
            // there is no item name.
            if (m.items == "auto") {
                auto a = d_.types.find(arg);
                bool list = a != d_.types.end() && a->second.kind == "list";
                m.items = !list ? "" : d_.types.count(a->second.element) ? d_.types.at(a->second.element).xml
                                                                          : a->second.element;
            }
        }
        return out;
    }

    void CompareType(const Decl& t, const TypeInfo& info, Differences& diff) const
    {
        static const std::map<std::string, TypeKind> kinds{
            {"record", TypeKind::Record}, {"list", TypeKind::List}, {"enum", TypeKind::Enumeration}, {"simple", TypeKind::Simple}};
        diff.Expect(t.at, t.name, "XML name", t.xml, info.xmlName);
        diff.Expect(t.at, t.name, "kind", static_cast<int>(kinds.at(t.kind)), static_cast<int>(info.kind));
        diff.Expect(t.at, t.name, "namespace", t.ns, ServiceNamespaces::Resolve(info.ns));
        if (t.kind == "enum") {
            std::vector<std::string> values(info.values.begin(), info.values.end());
            // The count is compared apart from the loop, which covers the common length. One value
            // missing in the middle therefore shows as a wrong count and as mismatches from that
            // position on.
            diff.Expect(t.at, t.name, "value count", t.values.size(), values.size());
            for (std::size_t k = 0; k < t.values.size() && k < values.size(); ++k)
                diff.Expect(t.at, t.name, "value " + std::to_string(k + 1), t.values[k], values[k]);
        } else if (t.kind == "list") {
            diff.Expect(t.at, t.name, "element", t.element, info.element ? info.element().qualifiedName : "none");
            diff.Expect(t.at, t.name, "upload body", t.body, info.body);
        } else if (t.kind == "record") {
            auto members = MembersOf(t);
            diff.Expect(t.at, t.name, "member count", members.size(), info.members.size());
            for (std::size_t k = 0; k < members.size() && k < info.members.size(); ++k) {
                const Member& m = members[k];
                const MemberInfo& got = info.members[k];
                std::string subject = t.name + "." + m.name;
                diff.Expect(m.at, subject, "member " + std::to_string(k + 1), m.name, got.name);
                std::string kind = MemberKindOf(d_, m.type);
                diff.Expect(m.at, subject, "kind", kind, KindText(got.kind));
                // A document member is expected to have no type accessor, so its name is not
                // looked up.
                diff.Expect(m.at, subject, "type", kind == "Document" ? "none" : d_.TypeName(m.type),
                            got.type ? got.type().qualifiedName : "none");
                diff.Expect(m.at, subject, "marks", m.marks ? *m.marks : DefaultMarks(t.family, kind), got.marks);
                diff.Expect(m.at, subject, "items", m.items, got.itemName);
            }
        }
    }

    Descriptions d_;
    std::vector<JournalEntry> journal_;
};

TEST_F(ServicesConformance, EveryTypeIsAsItsLineDescribesIt)
{
    Differences diff;
    std::map<std::string, const TypeInfo*> described;
    // Keeps the addresses of the descriptions the accessors refer to, keyed by the name used in
    // the files.
    for (TypeAccessor type : generated::AllTypes())
        described[type().qualifiedName] = &type();
    for (const auto& [name, t] : d_.types) {
        auto it = described.find(name);
        if (it == described.end()) {
            diff.Expect(t.at, name, "type description", "present", "missing");
            continue;
        }
        CompareType(t, *it->second, diff);
    }
    // The loop above goes from the files to the descriptions. A described type that no file
    // declares is noticed through this count, which does not name it.
    diff.Expect(Where{"(all files)", 0}, "types", "count", d_.types.size(), described.size());
    for (const auto& line : diff.List())
        ADD_FAILURE() << line;
}

TEST_F(ServicesConformance, EveryRegistrationCarriesItsTypesNamesInOrder)
{
    Differences diff;
    for (std::size_t i = 0; i < journal_.size(); ++i) {
        const JournalEntry& e = journal_[i];
        // Other entries either belong to a record and are checked from there, or concern
        // interfaces, which have their own test.
        if (e.call != RegistrationCall::Type && e.call != RegistrationCall::Record)
            continue;
        auto it = d_.types.find(e.type->qualifiedName);
        if (it == d_.types.end()) {
            diff.Expect(Where{e.unit, 0}, e.type->qualifiedName, "registered type", "described", "unknown");
            continue;
        }
        const Decl& t = it->second;
        std::string role = e.elementAlias ? " (element)" : "";
        diff.Expect(t.at, t.name + role, "namespace in " + e.unit, t.ns, e.namespaceUri);
        // An empty externalName means the registered name itself serves as the XML name.
        diff.Expect(t.at, t.name + role, "XML name in " + e.unit, t.xml, e.externalName.empty() ? e.name : e.externalName);
        // The alias entry of a record gets the name checks above but not the sequence check, which
        // starts from the complex type's entry.
        if (e.call != RegistrationCall::Record || e.elementAlias)
            continue;
        // The complex type, then one item name per list member that names its items, then the alias.
        std::size_t next = i + 1;
        for (const auto& m : MembersOf(t)) {
            if (m.items.empty())
                continue;
            // Item names must follow directly and in member order. If the first and third members
            // name their items, their entries are i + 1 and i + 2. The bound is tested first, as
            // the record may be the journal's last entry.
            bool ok = next < journal_.size() && journal_[next].call == RegistrationCall::MemberOption &&
                      journal_[next].type == e.type;
            diff.Expect(m.at, t.name + "." + m.name, "item name after the complex type in " + e.unit,
                        "[ArrayItemName=\"" + m.items + "\"]", ok ? journal_[next].optionText : "nothing");
            diff.Expect(m.at, t.name + "." + m.name, "item name's member in " + e.unit, m.name, ok ? journal_[next].text : "");
            // Advances on a mismatch too, so one missing entry also shifts the comparisons after
            // it.
            ++next;
        }
        if (!t.alias)
            continue;
        bool aliasAfter = false;
        // The alias need not come directly after the item names, but it must appear before the
        // first entry of another unit.
        for (std::size_t k = next; k < journal_.size() && journal_[k].unit == e.unit && !aliasAfter; ++k)
            aliasAfter = journal_[k].call == RegistrationCall::Record && journal_[k].type == e.type && journal_[k].elementAlias;
        diff.Expect(t.at, t.name, "element alias after the item names in " + e.unit, true, aliasAfter);
    }
    for (const auto& line : diff.List())
        ADD_FAILURE() << line;
}

TEST_F(ServicesConformance, EveryInterfaceIsAsItsLinesDescribeIt)
{
    // Indexed by the direction's enumerator value, so the order must match that enumeration.
    static const char* const directions[] = {"in", "inout", "out"};
    Differences diff;
    for (const Intf& i : d_.interfaces) {
        // The journal's size stands for "not found"; the loop ends at the first registration with
        // this name.
        std::size_t at = journal_.size();
        for (std::size_t k = 0; k < journal_.size() && at == journal_.size(); ++k)
            if (journal_[k].call == RegistrationCall::Interface && journal_[k].name == i.name)
                at = k;
        // Also true when the registration is the last entry, because the default SOAP action is
        // read from the entry after it.
        if (at + 1 >= journal_.size()) {
            diff.Expect(i.at, i.name, "registration", "present", "missing");
            continue;
        }
        const JournalEntry& reg = journal_[at];
        diff.Expect(i.at, i.name, "identifier", i.guid, reg.text);
        diff.Expect(i.at, i.name, "namespace", i.ns, reg.namespaceUri);
        diff.Expect(i.at, i.name, "encoding", i.encoding, reg.encoding);
        diff.Expect(i.at, i.name, "default SOAP action", i.action, journal_[at + 1].text);
        // Document style shows as an InvokeOption two entries after the registration; anything
        // else there, or the journal's end, counts as not document.
        diff.Expect(i.at, i.name, "document style", i.document,
                    at + 2 < journal_.size() && journal_[at + 2].call == RegistrationCall::InvokeOption);
        const InterfaceInfo& info = *reg.intf;
        // The identifier is checked twice, once as passed to the registration and once in the
        // interface description, since the two are separate values.
        diff.Expect(i.at, i.name, "interface identifier", i.guid, info.guid);
        diff.Expect(i.at, i.name, "operation count", i.ops.size(), info.operations.size());
        for (std::size_t k = 0; k < i.ops.size() && k < info.operations.size(); ++k) {
            const Op& op = i.ops[k];
            const OperationInfo& got = info.operations[k];
            diff.Expect(op.at, op.name, "operation " + std::to_string(k + 1), op.name, got.name);
            diff.Expect(op.at, op.name, "parameter count", op.params.size(), got.parameters.size());
            for (std::size_t p = 0; p < op.params.size() && p < got.parameters.size(); ++p) {
                const Param& want = op.params[p];
                const ParameterInfo& have = got.parameters[p];
                std::string subject = op.name + "(" + want.name + ")";
                diff.Expect(op.at, subject, "parameter " + std::to_string(p + 1), want.name, have.name);
                // A "list of X" in the file is turned into the name of the declared list before it
                // is compared with the description.
                diff.Expect(op.at, subject, "type", d_.TypeName(want.type), have.type().qualifiedName);
                diff.Expect(op.at, subject, "direction", want.direction, directions[static_cast<int>(have.direction)]);
            }
            diff.Expect(op.at, op.name, "result element", op.resultElement, got.resultElement);
            diff.Expect(op.at, op.name, "result type", op.resultType.empty() ? "none" : d_.TypeName(op.resultType),
                        got.result ? got.result().qualifiedName : "none");
        }
    }
    for (const auto& line : diff.List())
        ADD_FAILURE() << line;
}

} // namespace
} // namespace vornu::services
