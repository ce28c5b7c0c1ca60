// The description generator as the build runs it: good descriptions generate, and every broken rule
// stops it with a message that names the file, the line and the rule.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The initial -1 is kept when the command could not be started, so it cannot be taken for the
// generator's own exit codes 0 and 1.
struct GenRun {
    int status = -1;
    std::string output;
};

// Drives the generator as a separate process: Generate writes a description and runs the program
// on it, Generated reads back a produced file, and ExpectRefused wraps the case where the run must
// fail.
class ServicesGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time, in one process
        // or several, out of each other's directories.
        dir_ = fs::temp_directory_path() /
               ("vornu_service_gen_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so files left by an earlier run that did not reach
        // TearDown are removed first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The default name matters twice: messages quote it, as in teste.txt:10, and the generated
    // source is named after it, teste.cpp. All runs of one test share the out directory, so a
    // later run can replace the files of an earlier one.
    GenRun Generate(const std::string& text, const std::string& name = "teste.txt")
    {
        fs::path file = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the command opens the file. Binary mode keeps carriage returns and the byte order
        // mark as given.
        std::ofstream(file, std::ios::binary) << text;
        // The single quotes let the paths contain spaces. The 2>&1 merges the error stream into
        // the output, because popen captures standard output alone and the tests look for messages
        // in either.
        std::string command =
            std::string("'") + VORNU_SERVICE_GEN + "' --output '" + (dir_ / "out").string() + "' '" + file.string() + "' 2>&1";
        GenRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        // A line longer than 511 characters arrives in several pieces, which the appending below
        // joins again.
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            run.output += buffer.data();
        // Called once the output has been read to its end, so the generator cannot be held up by a
        // full pipe while pclose waits for it.
        int raw = ::pclose(pipe);
        // The value from pclose is a wait status, not an exit code. A process ended by a signal
        // becomes -1 here; if a shell in between reports it as 128 plus the signal, that is
        // neither 0 nor 1 either.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    // A missing file reads as an empty string. A check that some text is absent would then pass by
    // itself, so it needs a successful run or a check for present text beside it.
    std::string Generated(const std::string& name)
    {
        std::ifstream in(dir_ / "out" / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The generator stops with its own message, which names the rule broken.
    void ExpectRefused(const std::string& text, const std::string& message)
    {
        // The status must be exactly 1, the generator's own refusal; a crash gives another value
        // and fails even if some output matches.
        GenRun run = Generate(text);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("service description error: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }

    fs::path dir_;
};

// A small transport-management style contract: one operation over one record.
const std::string kBase = R"(family data-contract
xmlns c contract Dominio.Teste cpp=teste
xmlns svc setting DotNetDefaultService
unit WSTeste operations=1 parameters=2 lists=0 enumerations=0 simple=0 records=1 aliases=1 items=0
interface ITeste unit=WSTeste operations=1 ns=svc encoding="utf-8" action=namespace+"ITeste/%operationName%" style=document
op Ler(chave string) -> Registro
record Registro ns=c
  CEP string
  CPFCNPJ string
  Cidade string
)";

// Changes the first occurrence alone. Text that is not found fails the test, so an edit to a base
// description cannot quietly turn a case into a run of the unchanged text.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos)
        text.replace(pos, from.size(), to);
    return text;
}

// The headers and source named teste follow the input file's name; the three service_ files have
// fixed names.
TEST_F(ServicesGenerator, GoodDescriptionGeneratesEveryFile)
{
    GenRun run = Generate(kBase);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* f : {"teste.h", "teste.cpp", "service_forward.h", "service_types.h", "service_units.h"})
        EXPECT_TRUE(fs::exists(dir_ / "out" / f)) << f;
    std::string cpp = Generated("teste.cpp");
    // The entry for Ler carries its result name, LerResult, and marks 5; the string parameter in
    // the next check has marks 4 and an empty namespace option.
    EXPECT_NE(cpp.find("RegisterOperation(i0, \"Ler\", \"\", MakeOptionText({{\"ReturnName\", \"LerResult\"}}), 5u)"),
              std::string::npos);
    EXPECT_NE(cpp.find("RegisterParameter(i0, \"Ler\", \"chave\", \"\", std::string(), 4u)"), std::string::npos);
}

TEST_F(ServicesGenerator, MalformedDescriptionsFailWithAClearMessage)
{
    // The field what is a label for the trace; text is the whole description, and message the part
    // of the output that must appear.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"unknown member type", Replace(kBase, "Cidade string", "Cidade Cidadezinha"),
         "teste.txt:10: unknown type 'Cidadezinha'"},
        {"unknown parameter type", Replace(kBase, "chave string", "chave Chave"), "teste.txt:6: unknown type 'Chave'"},
        {"duplicate namespace and XML name", kBase + "record Outro.Registro xml=Registro ns=c\n  A string\n",
         "duplicate type: namespace contract Dominio.Teste already has 'Registro'"},
        {"member out of ordinal order", Replace(kBase, "  CPFCNPJ string\n  Cidade string", "  Cidade string\n  CPFCNPJ string"),
         "teste.txt:10: member 'CPFCNPJ' of Registro is out of ordinal order (after 'Cidade')"},
        {"illegal mark word", Replace(kBase, "CEP string", "CEP string (mandatory)"), "teste.txt:8: illegal mark 'mandatory'"},
        {"illegal mark combination", Replace(kBase, "CEP string", "CEP string (optional, reference)"),
         "illegal mark combination 129 on member 'CEP'"},
        {"record count disagrees", Replace(kBase, "records=1", "records=2"),
         "teste.txt:4: unit WSTeste registers 1 records but its unit line expects 2"},
        {"parameter count disagrees", Replace(kBase, "parameters=2", "parameters=3"),
         "unit WSTeste registers 2 parameters but its unit line expects 3"},
        {"operation count of the interface", Replace(kBase, "ITeste unit=WSTeste operations=1", "ITeste unit=WSTeste operations=2"),
         "interface 'ITeste' declares 1 operations but its line expects 2"},
        {"unknown namespace setting", Replace(kBase, "setting DotNetDefaultService", "setting NoSuchNamespace"),
         "unknown namespace setting 'NoSuchNamespace'"},
        {"items on a member that is no list", Replace(kBase, "CEP string", "CEP string (items CEP)"),
         "(items CEP) on 'CEP', which is no list"},
        {"list member without its item name",
         kBase + "  Lista list of Registro\nlist ArrayOfRegistro ns=c of Registro\n",
         "list member 'Lista' needs (items Registro)"},
        {"fixed-order record with an optional member",
         Replace(kBase, "record Registro ns=c", "record Registro ns=c fixed-order"),
         "member 'CEP' of the fixed-order record Registro must be required"},
        {"member line outside a record", kBase + "interface IOutra unit=WSTeste operations=0 ns=svc encoding=none action=\"\" style=rpc\n  Solto string\n",
         "an indented member line must follow its record line"},
        {"unknown template", Replace(kBase, "record Registro ns=c", "record Registro ns=c of=RetornoOf<int>"),
         "teste.txt:7: unknown template 'RetornoOf'"},
        {"members on a template instance",
         Replace(kBase, "record Registro ns=c", "template Base\n  CEP string\nrecord Registro ns=c of=Base<int>"),
         "a record made from a template takes its members from the template"},
        {"interface of an unknown unit", Replace(kBase, "ITeste unit=WSTeste", "ITeste unit=WSOutro"),
         "interface 'ITeste' names the unknown unit 'WSOutro'"},
        {"upload body of another element", kBase + "list Corpo ns=c of string body\n",
         "'body' applies to a list of base64Binary only"},
        {"upload body as a member",
         Replace(kBase, "  CEP string", "  CEP Corpo") + "list Corpo ns=c of base64Binary body\n",
         "the upload body Corpo is a parameter type, not a member type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.text, c.message);
    }
}

TEST_F(ServicesGenerator, WindowsLineEndsAndAByteOrderMarkAreAccepted)
{
    // The three bytes are the UTF-8 byte order mark; the first keyword follows them directly, so a
    // reader that kept them would not recognise it.
    std::string text = "\xEF\xBB\xBF";
    for (char c : kBase) {
        // Each line feed gets a carriage return before it, so values at the end of a line, such as
        // the type string, would carry a stray character if it were not removed.
        if (c == '\n')
            text += '\r';
        text += c;
    }
    GenRun run = Generate(text);
    EXPECT_EQ(run.status, 0) << run.output;
}

// Damaged descriptions (lines cut short, characters dropped or doubled) either generate or fail with
// the generator's own message: never a crash or a sanitizer report.
TEST_F(ServicesGenerator, DamagedDescriptionsNeverCrashIt)
{
    // The fixed seed makes the 150 texts the same on each run, as the standard fixes the
    // generator's sequence. Plain remainders are used below; the results of the library's
    // distributions may differ between implementations.
    std::mt19937 random(20261217);
    for (int round = 0; round < 150; ++round) {
        std::string text = kBase;
        int edits = 1 + static_cast<int>(random() % 4);
        // Erasing can use up the text, and a remainder by a size of zero is undefined, so the loop
        // stops once it is empty.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 4) {
            // Cuts 1 to 12 characters; erase stops at the end of the text when fewer are left.
            case 0: text.erase(at, 1 + random() % 12); break;
            case 1: text.insert(at, 1, "()[]<>=,\"# \n"[random() % 11]); break;
            // Doubles up to 19 characters in place. substr returns a copy, so inserting into the
            // same string is well defined.
            case 2: text.insert(at, text.substr(at, random() % 20)); break;
            // Codes 32 to 126, the printable ASCII characters: a space plus 0 to 94.
            default: text[at] = static_cast<char>(' ' + random() % 95); break;
            }
        }
        GenRun run = Generate(text);
        // Prints the damaged text with a failure, which is enough to repeat the round by hand.
        SCOPED_TRACE(text);
        // Fatal, so the first bad round ends the test and its text is not buried under later
        // failures.
        ASSERT_TRUE(run.status == 0 || run.status == 1) << run.output;
        if (run.status == 1) {
            // Searching backwards from position 0 is a starts-with test: the message must open the
            // output, with nothing printed before it.
            EXPECT_TRUE(run.output.rfind("service description error: ", 0) == 0 ||
                        run.output.rfind("vornu_service_gen: ", 0) == 0)
                << run.output;
        }
        // Checked for successful runs as well, since an undefined-behaviour report, worded as
        // runtime error, need not change the exit status.
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    }
}

TEST_F(ServicesGenerator, FixedOrderRecordKeepsItsOwnOrder)
{
    std::string text = Replace(kBase, "record Registro ns=c", "record Registro ns=c fixed-order");
    // Cidade before CEP would be refused in an ordinary record, because E sorts before i; here the
    // written order stands. The members are all marked required, which a fixed-order record
    // demands.
    text = Replace(text, "  CEP string\n  CPFCNPJ string\n  Cidade string",
                   "  Cidade string (required, nillable)\n  CEP string (required, nillable)\n  Numero int (required)");
    GenRun run = Generate(text);
    EXPECT_EQ(run.status, 0) << run.output;
}

// Two records of one XML name in different namespaces are different types, and a list or enumeration may
// share its XML name with a record. Within a unit each registry name is unique: a list or enumeration
// beside an alias of its name gives way, a noted type gives way, and of the rest the first keeps the name.
const std::string kSameNames = R"(family data-contract
xmlns frota contract Dominio.Frota cpp=frota
xmlns rest contract Dominio.Rest cpp=rest
xmlns enums contract Dominio.Enumeradores cpp=enums
xmlns svc setting DotNetDefaultService
unit WSTeste operations=1 parameters=2 lists=2 enumerations=1 simple=0 records=3 aliases=3 items=2
interface ITeste unit=WSTeste operations=1 ns=svc encoding="utf-8" action=namespace+"ITeste/%operationName%" style=document
op Ler(veiculo Frota.Veiculo) -> Rest.Veiculo
enum Enumeradores.UnidadeMedida xml=UnidadeMedida ns=enums values KG TON
list Frota.ArrayOfVeiculo xml=ArrayOfVeiculo ns=frota of Frota.Veiculo
list Rest.ArrayOfVeiculo xml=ArrayOfVeiculo ns=rest of Rest.Veiculo
record Frota.Veiculo xml=Veiculo ns=frota
  Placa string
  Reboques list of Frota.Veiculo (items Veiculo)
  Unidade Enumeradores.UnidadeMedida
record Rest.Veiculo xml=Veiculo ns=rest
  Placa string
  Reboques list of Rest.Veiculo (items Veiculo)
  UnidadeMedida UnidadeMedida
record UnidadeMedida ns=rest
  Codigo int
)";

// Returns the rest of the line from the call's first argument on. The opening bracket and the full
// accessor keep a longer name from matching. A missing registration gives an empty string, in
// which the expected names are not found, so the caller's check fails.
std::string RegistrationOf(const std::string& cpp, const std::string& accessor)
{
    auto at = cpp.find("(" + accessor + "(), ");
    if (at == std::string::npos)
        return "";
    auto end = cpp.find('\n', at);
    return cpp.substr(at, end - at);
}

// Compares the same description with and without notes. The registration that gives way takes its
// qualified name plus a suffix for its role, such as #list or #enum, and passes the XML name as
// its external name; the one that keeps the XML name has an empty external name.
TEST_F(ServicesGenerator, RegistryNamesGiveWayByTheUnitRule)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, std::string>> registrations;   // accessor, registry and external name
    };
    // The same in both cases: the record UnidadeMedida has an element alias of that name, so the
    // enumeration gives way whatever the notes say about the vehicles.
    const std::string enumAlias = "\"Enumeradores.UnidadeMedida#enum\", \"UnidadeMedida\"";
    // Without notes the Frota list is registered first and keeps ArrayOfVeiculo. With own-name on
    // that list the two change places, and second-alias on the Frota record moves its element
    // alias in the same way.
    const Case cases[] = {
        {"no notes: the first registered keeps the XML name", kSameNames,
         {{"::vornu::services::frota::ArrayOfVeiculo_Type", "\"ArrayOfVeiculo\", \"\""},
          {"::vornu::services::rest::ArrayOfVeiculo_Type", "\"Rest.ArrayOfVeiculo#list\", \"ArrayOfVeiculo\""},
          {"::vornu::services::enums::UnidadeMedida_Type", enumAlias}}},
        {"noted types give way",
         Replace(Replace(kSameNames, "ns=frota of Frota.Veiculo", "ns=frota of Frota.Veiculo own-name=WSTeste"),
                 "record Frota.Veiculo xml=Veiculo ns=frota", "record Frota.Veiculo xml=Veiculo ns=frota second-alias=WSTeste"),
         {{"::vornu::services::frota::ArrayOfVeiculo_Type", "\"Frota.ArrayOfVeiculo#list\", \"ArrayOfVeiculo\""},
          {"::vornu::services::rest::ArrayOfVeiculo_Type", "\"ArrayOfVeiculo\", \"\""},
          {"::vornu::services::enums::UnidadeMedida_Type", enumAlias}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GenRun run = Generate(c.text);
        // Fatal, because teste.cpp could otherwise be the one left by the previous case.
        ASSERT_EQ(run.status, 0) << run.output;
        std::string cpp = Generated("teste.cpp");
        for (const auto& [accessor, names] : c.registrations)
            EXPECT_NE(RegistrationOf(cpp, accessor).find(names), std::string::npos) << RegistrationOf(cpp, accessor);
    }

    // The element aliases of the two vehicles, and of the record beside the enumeration.
    GenRun run = Generate(kSameNames);
    // Generated again from the text without notes, since the last pass of the loop left the noted
    // version in the directory.
    ASSERT_EQ(run.status, 0) << run.output;
    std::string cpp = Generated("teste.cpp");
    // The first vehicle alias keeps Veiculo and the second becomes Rest.Veiculo#element. The
    // complex type of the Frota vehicle has a #type name, so it does not compete with its own
    // alias for the XML name.
    for (const char* alias : {"\"Veiculo\", \"\", false, ObjectMode::Default, RecordRole::ElementAlias",
                              "\"Rest.Veiculo#element\", \"Veiculo\", false, ObjectMode::Default, RecordRole::ElementAlias",
                              "\"UnidadeMedida\", \"\", false, ObjectMode::Default, RecordRole::ElementAlias",
                              "\"Frota.Veiculo#type\", \"Veiculo\", false, ObjectMode::Default, RecordRole::ComplexType"})
        EXPECT_NE(cpp.find(alias), std::string::npos) << alias;
}

// A note has to settle a real clash within its unit. It is refused when all bearers of a name give
// way, when there is no second bearer, or when the unit does not register the type.
TEST_F(ServicesGenerator, RegistryNameNotesThatResolveNothingAreErrors)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // The third case adds the unit WSOutro with all counts zero, so that the note names a unit
    // that exists but registers nothing; an unknown unit would be a different mistake.
    const Case cases[] = {
        {"notes leave nobody under the XML name",
         Replace(Replace(kSameNames, "record Frota.Veiculo xml=Veiculo ns=frota", "record Frota.Veiculo xml=Veiculo ns=frota second-alias=WSTeste"),
                 "record Rest.Veiculo xml=Veiculo ns=rest", "record Rest.Veiculo xml=Veiculo ns=rest second-alias=WSTeste"),
         "the notes of unit WSTeste leave no registration under the XML name 'Veiculo'"},
        {"a note without a like-named registration",
         Replace(kBase, "record Registro ns=c", "record Registro ns=c second-alias=WSTeste"),
         "teste.txt:7: the type line notes a registry name of its own for Registro in unit WSTeste, but no other "
         "registration of that unit carries the XML name 'Registro'"},
        {"a note for a unit that does not register the type",
         Replace(Replace(kSameNames, "unit WSTeste", "unit WSOutro operations=0 parameters=0 lists=0 enumerations=0 simple=0 "
                                                    "records=0 aliases=0 items=0\nunit WSTeste"),
                 "ns=rest of Rest.Veiculo", "ns=rest of Rest.Veiculo own-name=WSOutro"),
         "the type line notes unit WSOutro, which does not register Rest.ArrayOfVeiculo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.text, c.message);
    }
}

TEST_F(ServicesGenerator, InterfaceIdentifierIsCheckedAndPassedWithTheInterface)
{
    // This text ends the interface line, so the identifier can be appended to it without
    // disturbing the other settings.
    const std::string line = "action=namespace+\"ITeste/%operationName%\" style=document";
    GenRun good = Generate(Replace(kBase, line, line + " guid={84AE44A1-D31A-3469-0250-07F89224BC94}"));
    ASSERT_EQ(good.status, 0) << good.output;
    EXPECT_NE(Generated("teste.cpp").find("operations, \"{84AE44A1-D31A-3469-0250-07F89224BC94}\"}"), std::string::npos);
    GenRun none = Generate(kBase);
    ASSERT_EQ(none.status, 0) << none.output;
    // Without guid= the generated table still has the field, as an empty string; leaving it out is
    // allowed, while an empty guid= is refused below.
    EXPECT_NE(Generated("teste.cpp").find("operations, \"\"}"), std::string::npos) << "no identifier: empty";

    // Each value breaks the form in one way: no braces, a last group of 11 digits, no closing
    // brace, a missing hyphen, a G among the hex digits, empty braces, nothing. The fourth has an
    // extra digit to make up for the hyphen, so checking the length alone would let it through.
    for (const char* bad : {"84AE44A1-D31A-3469-0250-07F89224BC94", "{84AE44A1-D31A-3469-0250-07F89224BC9}",
                            "{84AE44A1-D31A-3469-0250-07F89224BC94", "{84AE44A1D31A-3469-0250-07F89224BC940}",
                            "{84AE44A1-D31A-3469-0250-07F89224BCG4}", "{}", ""}) {
        SCOPED_TRACE(bad);
        GenRun run = Generate(Replace(kBase, line, line + " guid=" + bad));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("teste.txt:5: guid=" + std::string(bad) + " is no interface identifier"),
                  std::string::npos)
            << run.output;
    }
}

// Values run on over indented lines until a line that starts at the margin, and a comment line
// between them must not end the list.
TEST_F(ServicesGenerator, EnumerationValuesContinueOnIndentedLines)
{
    std::string text = kBase + "enum TipoIntegracao ns=c values\n  NaoInformada NaoPossuiIntegracao\n"
                               "  Avior FTP\n# a comment between the lines\n  Email LançamentoDeLinhas\n"
                               "record Outro ns=c\n  Tipo TipoIntegracao\n";
    // Links Registro to Outro, and through it to the enumeration, so that the unit registers both;
    // the unit line's counts are raised to match in the next step.
    text = Replace(text, "Cidade string\n", "Cidade string\n  Outro Outro\n");
    text = Replace(text, "records=1 aliases=1", "records=2 aliases=2 enumerations=1");
    // The new count was added at the end of the line, so the old zero is removed to leave the key
    // there once.
    text = Replace(text, "enumerations=0 ", "");
    GenRun run = Generate(text);
    ASSERT_EQ(run.status, 0) << run.output;
    // Identifiers lose their accents, so LançamentoDeLinhas becomes LancamentoDeLinhas in the
    // enumeration, while the value table checked next keeps the spelling of the description.
    EXPECT_NE(Generated("service_forward.h").find("    NaoInformada,\n    NaoPossuiIntegracao,\n    Avior,\n    FTP,\n"
                                                  "    Email,\n    LancamentoDeLinhas,\n};"),
              std::string::npos)
        << Generated("service_forward.h");
    EXPECT_NE(Generated("teste.cpp").find("\"Email\", \"LançamentoDeLinhas\"};"), std::string::npos);

    // Puts Avior on the third value line although it already stands on the second, so the search
    // for duplicates has to cover the whole list and not a single line.
    GenRun twice = Generate(Replace(text, "  Email Lanç", "  Avior Lanç"));
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.output.find("value 'Avior' appears twice in TipoIntegracao"), std::string::npos) << twice.output;

    GenRun none = Generate(kBase + "enum Vazia ns=c values\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("teste.txt:11: an enumeration needs 'values <v1> <v2> ...'"), std::string::npos)
        << none.output;
}

// The parameter-entry rules of the transport-management services, checked through the unit's counts:
// records, lists, strings and nillable values get an entry, plain values none, the result always one.
TEST_F(ServicesGenerator, ParameterEntriesFollowTheTypeRules)
{
    // The seven parameters are four for Buscar, namely protocolo, numero, completo and the result,
    // and three for Agrupar, namely ProtocoloCargas, situacao and the result. The plain int inicio
    // is not counted, but the enumeration situacao is.
    const std::string text = R"(family data-contract
xmlns c contract Dominio.Teste cpp=teste
xmlns arrays setting SerializationArrays cpp=arrays
xmlns svc setting DotNetDefaultService
unit WSTeste operations=2 parameters=7 lists=2 enumerations=1 simple=0 records=2 aliases=2 items=1
interface ITeste unit=WSTeste operations=2 ns=svc encoding="utf-8" action=namespace+"ITeste/%operationName%" style=document
op Buscar(protocolo Protocolos, numero string, inicio int, completo boolean nillable) -> RetornoOfProtocolos
op Agrupar(ProtocoloCargas list of int, situacao Situacao) -> RetornoOfProtocolos
enum Situacao ns=c values Todos Nova Poupança
list ArrayOfint ns=arrays of int
list ArrayOfProtocolos ns=c of Protocolos
record Protocolos ns=c
  CEP string
  Situacao Situacao (nullable)
  protocoloIntegracaoCarga int
record RetornoOfProtocolos ns=c
  CodigoMensagem int
  Lista list of Protocolos (items Protocolos)
  Objeto Protocolos
  Status boolean
)";
    GenRun run = Generate(text);
    ASSERT_EQ(run.status, 0) << run.output;
    std::string cpp = Generated("teste.cpp");
    EXPECT_NE(cpp.find("RegisterParameter(i0, \"Buscar\", \"completo\", \"\", std::string(), 4u)"), std::string::npos);
    // Looks for the form that an entry would have, the name followed by an option argument, so
    // other mentions of inicio in the source do not matter.
    EXPECT_EQ(cpp.find("\"inicio\", \"\""), std::string::npos) << "a plain int has no entry";
    EXPECT_NE(cpp.find("{\"ArrayItemName\", \"int\"}"), std::string::npos);
    EXPECT_NE(cpp.find("RegisterParameter(i0, \"Agrupar\", \"situacao\""), std::string::npos);
    std::string fwd = Generated("service_forward.h");
    EXPECT_NE(fwd.find("Poupanca,"), std::string::npos) << "accented value names get a C++ spelling";
    EXPECT_NE(cpp.find("\"Poupança\""), std::string::npos) << "the wire keeps the value's own name";

    // Changes the expected count and nothing else, which confirms that seven is the number the
    // generator worked out and not one it copied from the unit line.
    GenRun wrong = Generate(Replace(text, "parameters=7", "parameters=8"));
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.output.find("registers 7 parameters"), std::string::npos) << wrong.output;
}

} // namespace
