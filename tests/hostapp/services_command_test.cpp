// vornu-host services: the unit table as the load runs it, one unit's registrations, one type, and the
// refusals of names it does not know or cannot tell apart.
#include "hostapp/HostCommands.h"

#include "services/cargo/common/ServiceNamespaces.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vornu::hostapp {
namespace {

// Keeps the exit status with both streams apart, so a test can tell a table on out from a refusal
// on err.
struct CommandRun {
    int status;
    std::string out, err;
};

// Runs the command inside the test process with string streams. It puts "services" in front
// itself, so args holds only what follows the command name.
CommandRun Services(const std::vector<std::string>& args)
{
    std::vector<std::string> all{"services"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    int status = RunHost(all, out, err);
    return {status, out.str(), err.str()};
}

// The line of the table that starts with the given cell, with its cells split on the column bars.
std::vector<std::string> RowOf(const std::string& table, const std::string& first)
{
    // Returns the first matching line only. Splitting is on white space, so a cell that contains
    // spaces comes back as several entries and an empty cell leaves no entry.
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (w != "|") cells.push_back(w);
        if (!cells.empty() && cells[0] == first) return cells;
    }
    // Without a match the result is empty: a comparison then fails normally, and an at() call
    // throws, which the test framework reports as a failure.
    return {};
}

TEST(HostServicesCommand, UnitsInLoadOrderWithTheirCounts)
{
    CommandRun run = Services({});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each row is the unit name followed by ten counts. The 101 and 187 here come back as addends
    // in the row total that OneUnitCallByCall checks.
    EXPECT_EQ(RowOf(run.out, "WSCargas"),
              (std::vector<std::string>{"WSCargas", "1", "101", "187", "89", "91", "0", "234", "234", "117", "19"}));
    EXPECT_EQ(RowOf(run.out, "WS_PamCard"),
              (std::vector<std::string>{"WS_PamCard", "1", "1", "2", "1", "0", "0", "2", "0", "1", "0"}));
    // A unit that registers nothing still keeps its row, filled with zeros.
    EXPECT_EQ(RowOf(run.out, "UDeDadosParaJSON"),
              (std::vector<std::string>{"UDeDadosParaJSON", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(RowOf(run.out, "WSNFe"),
              (std::vector<std::string>{"WSNFe", "1", "34", "82", "30", "50", "0", "87", "87", "32", "2"}));
    EXPECT_EQ(RowOf(run.out, "WSCTe"),
              (std::vector<std::string>{"WSCTe", "1", "42", "110", "49", "62", "0", "119", "119", "53", "5"}));
    EXPECT_EQ(RowOf(run.out, "WSMDFe"),
              (std::vector<std::string>{"WSMDFe", "1", "11", "28", "17", "32", "0", "47", "47", "21", "1"}));
    // The newline in front and the space behind tie the match to a whole name at the start of a
    // line, so a mention elsewhere in the output does not count. A name that is not found gives
    // npos, the largest position, so the comparison fails when that unit is on the left side.
    auto at = [&](const char* unit) { return run.out.find(std::string("\n") + unit + " "); };
    EXPECT_LT(at("WS_CEP"), at("WSCargas"));
    EXPECT_LT(at("WSCargas"), at("WSNFe"));
    EXPECT_LT(at("WSNFe"), at("WSCTe"));
    EXPECT_LT(at("WSCTe"), at("WSMDFe"));
    EXPECT_LT(at("WSMDFe"), at("InvoiceCareServices1"));
    // The whole totals line is matched up to its newline. On failure only the text from the last
    // "totals" on is printed, not the full table.
    EXPECT_NE(run.out.find("totals: 329 record types, 125 list types, 105 enumerations, 220 record types with a "
                           "release step, 27 second aliases\n"),
              std::string::npos)
        << run.out.substr(run.out.rfind("totals"));
}

TEST(HostServicesCommand, FiscalTypesUploadBodyAndDocumentMember)
{
    CommandRun dados = Services({"--type", "DadosAverbacao"});
    ASSERT_EQ(dados.status, 0) << dados.err;
    EXPECT_NE(dados.out.find("(23 rows)"), std::string::npos);
    // Rows of a type are numbered, and RowOf finds one by that number. Row 23 of 23 shows that the
    // listing reaches the last member.
    EXPECT_EQ(RowOf(dados.out, "23"), (std::vector<std::string>{"23", "tentativasIntegracao", "int", "int", "1"}));
    EXPECT_NE(dados.out.find("registered by: WSCTe\n"), std::string::npos);

    CommandRun body = Services({"--type", "StreamBody"});
    ASSERT_EQ(body.status, 0) << body.err;
    EXPECT_NE(body.out.find("kind: list"), std::string::npos);
    EXPECT_NE(body.out.find("element: base64Binary (an upload body"), std::string::npos);
    // One type can be registered by several units; they are listed in the same order in which the
    // load order test finds them.
    EXPECT_NE(body.out.find("registered by: WSNFe, WSCTe, WSMDFe\n"), std::string::npos);

    CommandRun dataset = Services({"--type", "ReturnDataset"});
    ASSERT_EQ(dataset.status, 0) << dataset.err;
    // at() is used rather than an index because a missing row gives an empty vector, and reading
    // past its end would be undefined.
    EXPECT_EQ(RowOf(dataset.out, "1").at(2), "document") << dataset.out;
}

TEST(HostServicesCommand, OneUnitCallByCall)
{
    // The interface and action rows print this namespace, so it must be set before the command
    // runs. It is restored before the first ASSERT_EQ, which leaves the test on failure and would
    // otherwise carry the changed value into later tests.
    services::ServiceNamespaces::Set(services::ServiceNamespaces::DotNetDefaultService, "http://svc.example/");
    CommandRun run = Services({"WSCargas"});
    services::ServiceNamespaces::RestoreDefaults();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(RowOf(run.out, "interface"),
              (std::vector<std::string>{"interface", "ICargas", "http://svc.example/", "encoding=\"utf-8\"",
                                        "guid={84AE44A1-D31A-3469-0250-07F89224BC94}"}));
    // The action is the namespace set above, then the interface name, then a placeholder for the
    // operation name that is printed unexpanded.
    EXPECT_EQ(RowOf(run.out, "action"), (std::vector<std::string>{"action", "http://svc.example/ICargas/%operationName%"}));
    // Many rows may start with "operation"; RowOf returns the first, so this checks only the first
    // operation listed.
    EXPECT_EQ(RowOf(run.out, "operation"),
              (std::vector<std::string>{"operation", "GerarEncaixeRetira", "[ReturnName=\"GerarEncaixeRetiraResult\"]", "5"}));
    // The addends give 3 + 101 + 187 + 765 = 1056, so a change in the registrations of this unit
    // has to be followed here as well as in its row of the unit table.
    EXPECT_NE(run.out.find("(1056 rows)"), std::string::npos) << "3 + 101 + 187 + 765 calls";
}

TEST(HostServicesCommand, OneTypeByQualifiedOrXmlName)
{
    CommandRun integracao = Services({"--type", "CargaIntegracao"});
    ASSERT_EQ(integracao.status, 0) << integracao.err;
    EXPECT_NE(integracao.out.find("kind: record"), std::string::npos);
    EXPECT_NE(integracao.out.find("(269 rows)"), std::string::npos);
    EXPECT_EQ(RowOf(integracao.out, "201"),
              (std::vector<std::string>{"201", "ProtocoloCotacao", "long", "long", "1"}));
    EXPECT_NE(integracao.out.find("registered by: WSCargas\n"), std::string::npos);

    // The qualified name selects one of the types that share the XML name Protocolos; that XML
    // name alone is refused in the last test.
    CommandRun protocolos = Services({"--type", "Documentos.Protocolos"});
    ASSERT_EQ(protocolos.status, 0) << protocolos.err;
    EXPECT_NE(protocolos.out.find("type Documentos.Protocolos (XML name Protocolos)"), std::string::npos);

    CommandRun enumeration = Services({"--type", "TipoContaBanco"});
    ASSERT_EQ(enumeration.status, 0) << enumeration.err;
    // An enumeration row has only its number and the value text, without the type columns of a
    // record row.
    EXPECT_EQ(RowOf(enumeration.out, "2"), (std::vector<std::string>{"2", "Poupança"}));

    CommandRun list = Services({"--type", "Carga.ArrayOfProtocolos"});
    ASSERT_EQ(list.status, 0) << list.err;
    // The element type is printed with its qualifier, which tells it apart from the other
    // Protocolos types. The newline in the expected text makes sure the name ends there.
    EXPECT_NE(list.out.find("element: Carga.Protocolos\n"), std::string::npos);
}

TEST(HostServicesCommand, UnknownOrSharedNamesAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Two names that do not exist, one that fits several types, then two malformed argument lists:
    // --type without its name, and one argument too many after a unit.
    const Case cases[] = {
        {{"WSNoSuchUnit"}, "unknown unit 'WSNoSuchUnit'"},
        {{"--type", "NoSuchType"}, "unknown type 'NoSuchType'"},
        {{"--type", "Protocolos"}, "several types have the XML name 'Protocolos'"},
        {{"--type"}, "expected no argument, a unit name, or --type NAME"},
        {{"WSCargas", "extra"}, "expected no argument, a unit name, or --type NAME"},
    };
    for (const auto& c : cases) {
        // Adds the expected message to a failure of either check in the loop, which would
        // otherwise not say which case it belongs to.
        SCOPED_TRACE(c.message);
        CommandRun run = Services(c.args);
        // Every refusal here gives status 2 with its text on err.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The refusal of a shared name also lists the candidates, so the user can repeat the command
    // with a qualified one.
    CommandRun shared = Services({"--type", "Protocolos"});
    EXPECT_NE(shared.err.find("Carga.Protocolos"), std::string::npos);
    EXPECT_NE(shared.err.find("Documentos.Protocolos"), std::string::npos);
    EXPECT_NE(shared.err.find("Dominio.ObjetosDeValor.WebService.Carga"), std::string::npos);
}

} // namespace
} // namespace vornu::hostapp
