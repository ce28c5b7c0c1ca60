// The registration routine of each unit: its interfaces, then its entry and type registrations in order.
#include "CppText.h"
#include "Emitter.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace servicegen {

// Renders every entry and type registration to text first, then picks between one body and
// numbered parts by their count. The interface registrations stay in the main routine ahead of
// everything else, so the generated code registers an interface before the operations and
// parameters that refer to it.
std::string Emitter::EmitUnit(const UnitPlan& u)
{
    // Interfaces are numbered by position as i0, i1 and so on. The main routine and the parts
    // declare them under the same names, so the text of a call fits into either.
    std::map<const InterfaceDecl*, std::string> var;
    for (std::size_t k = 0; k < u.interfaces.size(); ++k)
        var[u.interfaces[k]] = "i" + std::to_string(k);
    // Gives a C++ expression, not the option text itself: no options yield std::string(), one
    // option A with value b yields MakeOptionText({{"A", "b"}}). A namespace value becomes a
    // Resolve call and is therefore looked up when the generated code runs.
    auto optionText = [&](const std::vector<Option>& options) {
        if (options.empty())
            return std::string("std::string()");
        std::string s = "MakeOptionText({";
        for (std::size_t k = 0; k < options.size(); ++k) {
            const auto& opt = options[k];
            std::string value = opt.value.isNamespace
                                    ? "ServiceNamespaces::Resolve(" + NamespaceRefExpr(opt.value.source, opt.value.text) + ")"
                                    : Quote(opt.value.text);
            s += std::string(k ? ", " : "") + "{" + Quote(opt.name) + ", " + value + "}";
        }
        return s + "})";
    };

    // The entry and type registrations, in order; an entry names the interface it belongs to.
    struct Call {
        std::string text;
        // Stays null for type registrations, which use no interface variable; the parts read it to
        // find the references they must declare.
        const InterfaceDecl* intf = nullptr;
    };
    std::vector<Call> calls;
    for (const auto& e : u.entries) {
        // at() throws for an interface missing from u.interfaces, so no call can name a variable
        // that is never declared.
        const std::string& v = var.at(e.intf);
        std::ostringstream c;
        if (e.operation)
            c << "GetInvocationRegistry().RegisterOperation(" << v << ", " << Quote(e.opName) << ", \"\", "
              << optionText(e.options) << ", " << e.marks << "u);";
        else
            c << "GetInvocationRegistry().RegisterParameter(" << v << ", " << Quote(e.opName) << ", "
              << Quote(e.paramName) << ", \"\", " << optionText(e.options) << ", " << e.marks << "u);";
        calls.push_back(Call{c.str(), e.intf});
    }
    for (const auto& r : u.types) {
        const auto& ns = a_.NamespaceOf(*r.type);
        std::string type = AccessorName(*r.type) + "()";
        std::string nsExpr = "ServiceNamespaces::Resolve(" + NamespaceRefExpr(ns.source, ns.text) + ")";
        if (r.record) {
            calls.push_back(Call{"GetTypeRegistry().RegisterRecord(" + type + ", " + nsExpr + ", " + Quote(r.registryName) +
                                     ", " + Quote(r.externalName) + ", false, ObjectMode::Default, " +
                                     (r.alias ? "RecordRole::ElementAlias" : "RecordRole::ComplexType") + ");",
                                 nullptr});
            // The item names come right after their record's registration. Since the parts run in
            // order, this holds even if a part boundary falls between them.
            for (const auto& [member, item] : r.itemNames)
                calls.push_back(Call{"GetTypeRegistry().RegisterMemberOption(" + type + ", " + Quote(member) +
                                         ", MakeOptionText({{\"ArrayItemName\", " + Quote(item) + "}}));",
                                     nullptr});
        } else {
            calls.push_back(Call{"GetTypeRegistry().RegisterType(" + type + ", " + nsExpr + ", " + Quote(r.registryName) +
                                     ", " + Quote(r.externalName) + ");",
                                 nullptr});
        }
    }

    // A large unit's calls go into parts of a bounded size, called in order: one function with a thousand
    // calls costs the compiler (above all under the sanitizers) several times what the same calls cost in
    // small functions. The parts have no effect of their own.
    constexpr std::size_t kCallsPerPart = 50;
    // Exactly 50 calls still go into the single body; 51 make two parts, of 50 and 1.
    const bool inParts = calls.size() > kCallsPerPart;
    const std::string name = "RegisterUnit_" + u.unit->name;
    std::ostringstream o;
    std::size_t parts = 0;
    if (inParts) {
        // The parts are written before the routine that calls them, as C++ needs them declared
        // first, and the unnamed namespace keeps their names local to the generated source.
        o << "namespace {\n\n";
        for (std::size_t from = 0; from < calls.size(); from += kCallsPerPart, ++parts) {
            // The clamp shortens the last part: 120 calls are cut at 0, 50 and 100, and the third
            // part ends at 120.
            std::size_t to = std::min(calls.size(), from + kCallsPerPart);
            o << "void " << name << "_Part" << parts << "()\n{\n    using namespace ::vornu::services;\n";
            for (const auto* i : u.interfaces) {
                // Looks only at this part's range of calls, so a part declares just the interfaces
                // its own calls name and leaves no unused reference behind.
                bool used = std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(from),
                                        calls.begin() + static_cast<std::ptrdiff_t>(to),
                                        [&](const Call& c) { return c.intf == i; });
                if (used)
                    o << "    const InterfaceInfo& " << var.at(i) << " = " << Ident(i->name, i->pos) << "_Interface();\n";
            }
            for (std::size_t k = from; k < to; ++k)
                o << "    " << calls[k].text << "\n";
            o << "}\n\n";
        }
        o << "} // namespace\n\n";
    }
    o << "void " << name << "()\n{\n    using namespace ::vornu::services;\n";
    // Each namespace is resolved once into a local such as i0ns, which serves both the interface
    // registration and a default action that starts with the namespace.
    for (const auto* i : u.interfaces) {
        const std::string& v = var.at(i);
        o << "    const InterfaceInfo& " << v << " = " << Ident(i->name, i->pos) << "_Interface();\n"
          << "    const std::string " << v << "ns = ServiceNamespaces::Resolve(" << v << ".ns);\n"
          << "    GetInvocationRegistry().RegisterInterface(" << v << ", " << v << "ns, "
          << Quote(i->hasEncoding ? i->encoding : "") << ", \"\", \"\");\n"
          << "    GetInvocationRegistry().RegisterDefaultSoapAction(" << v << ", "
          << (i->actionAfterNamespace ? v + "ns + " + Quote(i->actionText) : "std::string(" + Quote(i->actionText) + ")")
          << ");\n";
        if (i->document)
            o << "    GetInvocationRegistry().RegisterInvokeOption(" << v << ", InvokeOption::Document);\n";
    }
    if (inParts) {
        // Ascending numbers restore the order in which the calls were collected.
        for (std::size_t k = 0; k < parts; ++k)
            o << "    " << name << "_Part" << k << "();\n";
    } else {
        for (const auto& c : calls)
            o << "    " << c.text << "\n";
    }
    o << "}\n\n";
    return o.str();
}

} // namespace servicegen
