// What the built add-on exports: exactly the names of its export list, each one a name of the host
// interface, and nothing of the code inside it.
#include "HostInterfaceNames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Compares three views of the add-on's exports: the names in the linker's export map, the symbols
// nm finds in the built library, and the table of the host interface. The first two are parsed
// into sets, so order and repetition do not matter. One test requires map and library to match
// exactly and stay within the interface; the other two pick groups of the interface by ordinal and
// look for each name in both sets.
std::set<std::string> ExportListNames()
{
    std::ifstream file(VORNU_ADDON_EXPORT_MAP);
    EXPECT_TRUE(file) << VORNU_ADDON_EXPORT_MAP;
    std::stringstream text;
    text << file.rdbuf();
    // Comments go first, so that a name or a "local:" inside one is not taken for an entry. The
    // lazy match stops at the first closing mark, and [\s\S] lets it span lines.
    std::string map = std::regex_replace(text.str(), std::regex(R"(/\*[\s\S]*?\*/)"), "");
    const auto globalAt = map.find("global:");
    const auto localAt = map.find("local:");
    EXPECT_NE(globalAt, std::string::npos);
    EXPECT_NE(localAt, std::string::npos);
    std::set<std::string> names;
    // 7 is the length of "global:", and the second argument is a length, not an end. For "{
    // global: A; local: *; };" the labels stand at 2 and 13, so 4 characters from position 9 are
    // taken: " A; ".
    const std::string globals = map.substr(globalAt + 7, localAt - globalAt - 7);
    // A name counts only if a semicolon follows it, so a wildcard entry such as "*;" yields
    // nothing.
    const std::regex name(R"(([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    for (auto it = std::sregex_iterator(globals.begin(), globals.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

std::set<std::string> DefinedDynamicSymbols()
{
    // -D reads the dynamic symbol table and --defined-only drops the symbols the library merely
    // imports. The quotes keep a path with spaces together.
    const std::string command = std::string("nm -D --defined-only '") + VORNU_ADDON_PATH + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    EXPECT_TRUE(pipe);
    std::set<std::string> names;
    std::array<char, 512> line{};
    while (pipe && std::fgets(line.data(), line.size(), pipe.get())) {
        std::istringstream fields(line.data());
        std::string address, kind, symbol;
        // A line with fewer than three fields is skipped, so only address, kind and name together
        // add a symbol.
        if (fields >> address >> kind >> symbol) names.insert(symbol);
    }
    return names;
}

} // namespace

TEST(AddonExports, TheLibraryExportsExactlyItsExportList)
{
    const std::set<std::string> listed = ExportListNames();
    EXPECT_EQ(DefinedDynamicSymbols(), listed);

    std::set<std::string> interface;
    for (const auto& e : vornu::testing::HostInterfaceExports()) interface.insert(e.name);
    // A set drops repeated names, so 41 also proves that the table holds 41 different ones.
    ASSERT_EQ(interface.size(), 41u);
    for (const std::string& name : listed) EXPECT_TRUE(interface.contains(name)) << name << " is no name of the host interface";
    // The session hand-over and the shut-down are always there.
    EXPECT_TRUE(listed.contains("DBSync"));
    EXPECT_TRUE(listed.contains("LibExit"));
}

TEST(AddonExports, TheTwentyTransitGuidesAreExported)
{
    // Ordinals 6 and 8 to 26 of the host interface: every transit guide, on either form.
    std::set<int> ordinals{6};
    // 8 to 26 are 19 ordinals, with 6 that makes the 20 expected below. The count matters because
    // an ordinal absent from the table would otherwise go unnoticed.
    for (int o = 8; o <= 26; ++o) ordinals.insert(o);
    const std::set<std::string> listed = ExportListNames();
    const std::set<std::string> exported = DefinedDynamicSymbols();
    int found = 0;
    for (const auto& e : vornu::testing::HostInterfaceExports()) {
        if (!ordinals.contains(e.ordinal)) continue;
        ++found;
        EXPECT_TRUE(listed.contains(e.name)) << e.name << " is missing from the export list";
        EXPECT_TRUE(exported.contains(e.name)) << e.name << " is not exported by the built add-on";
    }
    EXPECT_EQ(found, 20);
}

TEST(AddonExports, TheEighteenCertificatesAreExported)
{
    // Ordinals 5, 7 and 27 to 42 of the host interface.
    std::set<int> ordinals{5, 7};
    // 27 to 42 are 16 ordinals, with 5 and 7 that makes 18.
    for (int o = 27; o <= 42; ++o) ordinals.insert(o);
    const std::set<std::string> listed = ExportListNames();
    const std::set<std::string> exported = DefinedDynamicSymbols();
    int found = 0;
    for (const auto& e : vornu::testing::HostInterfaceExports()) {
        if (!ordinals.contains(e.ordinal)) continue;
        ++found;
        // The first letter is left out so that both "Certificado" and "certificado" match.
        EXPECT_TRUE(std::string(e.name).find("ertificado") != std::string::npos) << e.name;
        EXPECT_TRUE(listed.contains(e.name)) << e.name << " is missing from the export list";
        EXPECT_TRUE(exported.contains(e.name)) << e.name << " is not exported by the built add-on";
    }
    EXPECT_EQ(found, 18);
}
