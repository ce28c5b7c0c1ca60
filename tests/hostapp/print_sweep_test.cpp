// Every transit guide and every sanitary certificate the add-on exports, printed by vornu-host on the demo
// loads with the host's own sizing of the component and a fixed date, on the demo firm in a data folder
// and in a database of the shared server: each must end well, give at least one page, have no text
// refused by the component, never print without an open report and never below the page's last line.
// The exports are read from the add-on's own list, so one that joins the add-on joins the sweep.
#include "DemoDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vornu::test::DemoDatabase;
using vornu::test::Engine;
using vornu::test::HostResult;

struct Guide {
    std::string name;
    bool avulsa;
    int lines;   // the page length the host gives the component
};

// The guides among the print exports that `vornu-host print --list` names for the built add-on.
std::vector<Guide> ListedGuides(const DemoDatabase& demo) {
    const HostResult list = demo.Run("print", {"--list"});
    EXPECT_EQ(list.status, 0) << list.output;
    std::vector<Guide> guides;
    const std::regex row(R"(^(ex_impressao_guia_transito_\w+|ex_ImpressaoGuiaTransito\w+)  \((\w+), RDprint\d, (\d+) x \d+\)$)");
    std::istringstream lines(list.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            guides.push_back({m[1], m[2] == "TF_CertificadoInspecaoAvulsa", std::stoi(m[3])});
        }
    }
    return guides;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pages of a text output (pages end with a form feed and a line break).
std::vector<std::vector<std::string>> Pages(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line == "\f") {
            pages.emplace_back();
            continue;
        }
        pages.back().push_back(line);
    }
    if (pages.back().empty() && pages.size() > 1) pages.pop_back();
    return pages;
}

// Printing reads the demo loads and changes nothing another print of the sweep reads, so the cases of one
// engine share one demo firm; it goes with the suite.
class PrintSweep : public ::testing::TestWithParam<Engine> {
protected:
    static void TearDownTestSuite() { demos.clear(); }
    const DemoDatabase& Demo() {
        std::unique_ptr<DemoDatabase>& demo = demos[GetParam()];
        if (!demo) demo = std::make_unique<DemoDatabase>(GetParam());
        return *demo;
    }
    static inline std::map<Engine, std::unique_ptr<DemoDatabase>> demos;
};

INSTANTIATE_TEST_SUITE_P(Engines, PrintSweep, vornu::test::BothEngines(), vornu::test::EngineName);

TEST_P(PrintSweep, EveryGuideOfTheAddonPrintsTheDemoLoadsWithinItsPages) {
    const DemoDatabase& demo = Demo();
    ASSERT_EQ(demo.Made().status, 0) << demo.Made().output;

    const std::vector<Guide> guides = ListedGuides(demo);
    ASSERT_GE(guides.size(), 20u) << "the add-on lists fewer transit guides than it has";
    const std::vector<std::vector<std::string>> loads = {
        {"--orders", "1"},
        {"--orders", "2,3", "--select", "3,2", "--set", "Memo1=OBSERVACAO DA CARGA\\nSEGUNDA LINHA"},
    };
    int printed = 0;
    for (const Guide& g : guides) {
        for (std::size_t load = 0; load < (g.avulsa ? 1u : loads.size()); ++load) {
            const std::string out = demo.Scratch(g.name + "-" + std::to_string(load) + ".txt");
            std::vector<std::string> args = {g.name, "--today", "07/03/2024", "--out", out};
            if (g.avulsa) {
                for (const char* item : {"CARNE BOVINA;1.250,5;10;CAIXA", "MIUDOS;30,5;2;CAIXA"}) {
                    args.push_back("--item");
                    args.push_back(item);
                }
                args.push_back("--avulso");
            } else {
                args.insert(args.end(), loads[load].begin(), loads[load].end());
            }
            const std::string what = g.name + (g.avulsa ? " (stand-alone lines)" : " load " + std::to_string(load + 1));
            const HostResult r = demo.Run("print", args);
            EXPECT_EQ(r.status, 0) << what << "\n" << r.output;
            EXPECT_EQ(r.output.find("Erro #"), std::string::npos) << what << ": the component refused a print\n" << r.output;
            const auto pages = Pages(Slurp(out));
            ASSERT_FALSE(pages.empty() || (pages.size() == 1 && pages[0].empty())) << what << ": no page";
            for (std::size_t p = 0; p < pages.size(); ++p) {
                for (std::size_t l = static_cast<std::size_t>(g.lines); l < pages[p].size(); ++l) {
                    EXPECT_TRUE(pages[p][l].empty()) << what << ": page " << p + 1 << ", line " << l + 1
                                                     << " is below the page's " << g.lines << " lines: |"
                                                     << pages[p][l] << "|";
                }
            }
            ++printed;
        }
    }
    EXPECT_GE(printed, static_cast<int>(guides.size()));
}

// The GrivaPlume guide takes its orders from the form's grid (--select): each invoice of the selected
// orders on pages of its own, the first closed by its block A with that invoice's own destination. Invoice
// 5002 has 13 items: 12 fill the lines above block A, block B closes that page and the 13th goes on the
// next one, above block A.
TEST_P(PrintSweep, GrivaPlumePrintsTheInvoicesOfTheOrdersSelectedInTheGrid) {
    const DemoDatabase& demo = Demo();
    ASSERT_EQ(demo.Made().status, 0) << demo.Made().output;
    const auto print = [&](const std::string& select) {
        const std::string out = demo.Scratch("griva-" + select + ".txt");
        const HostResult r = demo.Run("print", {"ex_impressao_guia_transito_grivaplumebeef", "--orders", "2,3", "--select",
                                                select, "--today", "07/03/2024", "--out", out});
        EXPECT_EQ(r.status, 0) << r.output;
        return Pages(Slurp(out));
    };
    const auto at = [](const std::vector<std::string>& page, int line, int column, std::size_t length) {
        const std::string& l = page.at(static_cast<std::size_t>(line - 1));
        return l.size() < static_cast<std::size_t>(column - 1) ? std::string() : l.substr(column - 1, length);
    };

    const auto both = print("2,3");
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(at(both[0], 23, 5, 23), "PALETA BOVINA CONGELADA") << "the 12th item, above block A's lines";
    EXPECT_EQ(both[0].at(23).find_first_not_of(' '), std::string::npos) << "line 24 left blank: " << both[0].at(23);
    EXPECT_EQ(at(both[0], 27, 18, 4), "5002") << "block B: invoice 5002 goes on";
    EXPECT_EQ(at(both[1], 12, 5, 24), "COSTELA BOVINA CONGELADA") << "the 13th item, whole";
    EXPECT_EQ(at(both[1], 24, 22, 4), "5002") << "block A closes invoice 5002";
    EXPECT_EQ(at(both[1], 29, 86, 13), "CURITIBA - PR") << "block A: invoice 5002's destination";
    EXPECT_TRUE(both[1].at(33).ends_with("Março                                   24")) << both[1].at(33);
    EXPECT_EQ(at(both[2], 27, 18, 4), "5003") << "block B of the last invoice";
    EXPECT_EQ(at(both[2], 34, 84, 14), "SAO PAULO - SP");

    const auto one = print("3");
    ASSERT_EQ(one.size(), 1u) << "only order 3's invoice";
    EXPECT_EQ(at(one[0], 27, 18, 4), "5003");
}

// A certificate whose issue date is left empty takes the database's date, the server's on a shared server;
// the day given with --today stands for it on either engine, so the pages show that day.
TEST_P(PrintSweep, TheDayGivenWithTodayIsTheIssueDateOfACertificateLeftWithout) {
    const DemoDatabase& demo = Demo();
    ASSERT_EQ(demo.Made().status, 0) << demo.Made().output;
    const std::string out = demo.Scratch("griva-certificado.txt");
    const HostResult r = demo.Run("print", {"ex_impressao_certificado_sanitario_grivaplume", "--orders", "2,3", "--today",
                                            "07/03/2024", "--out", out});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto pages = Pages(Slurp(out));
    ASSERT_GE(pages.size(), 1u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_GE(pages[p].size(), 34u) << "page " << p + 1;
        EXPECT_TRUE(pages[p][33].ends_with("07        Março                                   24"))
            << "page " << p + 1 << ": |" << pages[p][33] << "|";
    }
}

// Every certificate export the add-on has, on the demo load: printed, at least one page, every text placed,
// and nothing below the page length the host sized the component to.
TEST_P(PrintSweep, EveryCertificateExportOfTheAddOnPrintsTheDemoLoad) {
    const DemoDatabase& demo = Demo();
    ASSERT_EQ(demo.Made().status, 0) << demo.Made().output;
    const HostResult list = demo.Run("print", {"--list"});
    ASSERT_EQ(list.status, 0) << list.output;
    struct Export {
        std::string name;
        bool avulsa;
        int lines;
    };
    std::vector<Export> exports;
    std::istringstream rows(list.output);
    for (std::string row; std::getline(rows, row);) {
        const std::string name = row.substr(0, row.find(' '));
        if (!Has(name, "certificado_sanitario") && !Has(name, "CertificadoSanitario")) continue;
        const auto comma = row.rfind(", ");
        exports.push_back({name, Has(row, "TF_CertificadoInspecaoAvulsa"), std::stoi(row.substr(comma + 2))});
    }
    ASSERT_GE(exports.size(), 18u) << list.output;
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        const std::string out = demo.Scratch(e.name + ".txt");
        std::vector<std::string> args = {e.name};
        if (e.avulsa) {
            args.insert(args.end(), {"--avulso", "--item", "CARNE BOVINA;1.250,5;40;CAIXA"});
        } else {
            args.insert(args.end(), {"--orders", "2,3", "--set", "Memo1=MANTER REFRIGERADO"});
        }
        args.insert(args.end(), {"--today", "14/12/2026", "--out", out});
        const HostResult r = demo.Run("print", args);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_FALSE(Has(r.output, "Erro #")) << r.output;
        EXPECT_FALSE(Has(r.output, "não foi aberto")) << r.output;
        const std::string text = Slurp(out);
        int page = 1, line = 0;
        bool printed = false;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string row = text.substr(at, end - at);
            at = end + 1;
            if (row.starts_with('\f')) {
                ++page;
                line = 0;
                continue;
            }
            ++line;
            if (row.find_first_not_of(' ') == std::string::npos) continue;
            printed = true;
            EXPECT_LE(line, e.lines) << "page " << page << ", line " << line << ": " << row;
        }
        EXPECT_TRUE(printed) << text;
    }
}

} // namespace

namespace {

// Every export the add-on lists, printed on one order (or typed lines) in the demo firm of a data folder and
// in that of a server database: the pages are the same, character for character. One order, because the
// rows of a load of several orders may tie in a layout's ORDER BY, and ties come in each engine's own order.
TEST(PrintSweepOnBothEngines, EveryExportPrintsTheSamePagesFromTheFolderAndFromTheServer) {
    const DemoDatabase folder(Engine::Folder);
    const DemoDatabase server(Engine::Server);
    ASSERT_EQ(folder.Made().status, 0) << folder.Made().output;
    ASSERT_EQ(server.Made().status, 0) << server.Made().output;
    const HostResult list = folder.Run("print", {"--list"});
    ASSERT_EQ(list.status, 0) << list.output;
    const std::regex row(R"(^(ex_\w+)  \((\w+), RDprint\d, \d+ x \d+\)$)");
    std::istringstream rows(list.output);
    int compared = 0;
    for (std::string line; std::getline(rows, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        const std::string name = m[1];
        SCOPED_TRACE(name);
        std::vector<std::string> args = {name, "--today", "07/03/2024"};
        if (m[2] == "TF_CertificadoInspecaoAvulsa") {
            args.insert(args.end(), {"--avulso", "--item", "CARNE BOVINA;1.250,5;40;CAIXA", "--item", "MIUDOS;30,5;2;CAIXA"});
        } else {
            args.insert(args.end(), {"--orders", "1", "--set", "Memo1=MANTER REFRIGERADO"});
        }
        // Both prints at once: they share nothing but the program.
        const auto print = [&args, &name](const DemoDatabase& demo) {
            std::vector<std::string> all = args;
            all.insert(all.end(), {"--out", demo.Scratch(name + ".txt")});
            return demo.Run("print", all);
        };
        auto onServer = std::async(std::launch::async, print, std::cref(server));
        const HostResult fromFolder = print(folder);
        const HostResult fromServer = onServer.get();
        ASSERT_EQ(fromFolder.status, 0) << fromFolder.output;
        ASSERT_EQ(fromServer.status, 0) << fromServer.output;
        const std::string pages[2] = {Slurp(folder.Scratch(name + ".txt")), Slurp(server.Scratch(name + ".txt"))};
        ASSERT_FALSE(pages[0].empty());
        if (pages[0] != pages[1]) {
            std::istringstream a(pages[0]), b(pages[1]);
            std::string la, lb;
            int n = 1;
            while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++n;
            ADD_FAILURE() << "the pages differ from line " << n << ":\nfolder |" << la << "|\nserver |" << lb << "|";
        }
        ++compared;
    }
    EXPECT_GE(compared, 38) << list.output;
}

} // namespace
