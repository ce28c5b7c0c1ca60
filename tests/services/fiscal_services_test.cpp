// The invoice (WSNFe), transport-document (WSCTe) and manifest (WSMDFe) units as the library's load runs
// them: the shape of their calls, the parameter entries their contracts mark, and the registry names
// that move between units.
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"
#include "services/generated/service_types.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vornu::services {
namespace {

using testing::ExpectEntries;
using testing::ExpectRegistryName;
using testing::RunUnit;

// The four URIs differ from one another, so an entry built from the wrong namespace setting fails
// its comparison. The trailing slashes matter: kService and kContracts get a name appended with no
// separator, while kArrays and kMessage are expected whole.
constexpr const char* kService = "http://svc.example/";
constexpr const char* kContracts = "http://dc.example/";
constexpr const char* kArrays = "http://arrays.example/";
constexpr const char* kMessage = "http://wcf.example/";

// Plain concatenation: the separator is the slash that ends kContracts, so path must not begin
// with one.
std::string Contract(const std::string& path) { return kContracts + path; }

// Runs the three units afresh for each test and keeps their journals, so the tests compare
// recorded calls and do no registration themselves, apart from WSCargas, which the registry-name
// test adds.
class ServicesFiscalUnits : public ::testing::Test {
protected:
    // The settings come before RunUnit because the expected interface, parameter and result
    // entries carry these URIs; a unit that ran first would have recorded other text.
    void SetUp() override
    {
        ServiceNamespaces::Set(ServiceNamespaces::DotNetDefaultService, kService);
        ServiceNamespaces::Set(ServiceNamespaces::DataContractBase, kContracts);
        ServiceNamespaces::Set(ServiceNamespaces::SerializationArrays, kArrays);
        ServiceNamespaces::Set(ServiceNamespaces::WcfMessage, kMessage);
        for (const char* unit : {"WSNFe", "WSCTe", "WSMDFe"})
            entries_[unit] = RunUnit(unit);
    }
    // The settings are reached through static calls and outlive the fixture, so they are put back
    // for the tests that follow in the same process.
    void TearDown() override { ServiceNamespaces::RestoreDefaults(); }

    // One journal per unit, in call order. Reading with operator[] creates an empty journal for a
    // unit that was not run, so a misspelt unit shows up as missing entries, not as an exception.
    std::map<std::string, std::vector<JournalEntry>> entries_;
};

// Walks each journal with a single cursor, so it checks order as well as content: three interface
// entries, then one block per operation, then types up to the end.
TEST_F(ServicesFiscalUnits, InterfaceThenEachOperationWithItsEntriesThenTheTypes)
{
    // The fields first and last pin the two ends of the operation table, and operations its
    // length; the names in between are taken from the table itself and compared with the journal.
    struct Case {
        std::string unit, intf, guid, first, last;
        std::size_t operations;
    };
    const Case cases[] = {
        {"WSNFe", "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", "BuscarNotasFiscaisVinculadas",
         "VincularNotaFiscal", 34},
        {"WSCTe", "ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", "BuscarAverbacaoCTes", "EnviarCTe", 42},
        {"WSMDFe", "IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", "BuscarMDFes",
         "AtualizarSituacaoMDFeAquaviario", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const auto& entries = entries_[c.unit];
        // Indexes 0 to 2 are read directly below and the operations start at 3, so a shorter
        // journal has to end the test here.
        ASSERT_GT(entries.size(), 3u);
        EXPECT_EQ(entries[0].call, RegistrationCall::Interface);
        EXPECT_EQ(entries[0].name, c.intf);
        EXPECT_EQ(entries[0].namespaceUri, kService);
        EXPECT_EQ(entries[0].encoding, "utf-8");
        EXPECT_EQ(entries[0].text, c.guid);
        EXPECT_EQ(entries[1].call, RegistrationCall::DefaultSoapAction);
        // The default action keeps its placeholder unexpanded in the journal; for WSNFe the
        // expected text ends in INFe/%operationName%.
        EXPECT_EQ(entries[1].text, kService + c.intf + "/%operationName%");
        EXPECT_EQ(entries[2].call, RegistrationCall::InvokeOption);
        EXPECT_EQ(entries[2].option, InvokeOption::Document);

        const RegisteredInterface* registered = GetInvocationRegistry().Find(c.intf);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->guid, c.guid);
        // The registry has to fill the placeholder when asked: for WSNFe the expected action ends
        // in INFe/VincularNotaFiscal.
        EXPECT_EQ(registered->SoapActionFor(c.last), kService + c.intf + "/" + c.last);

        const InterfaceInfo& intf = *entries[0].intf;
        // Fatal, because front() and back() need a table that is not empty and the walk below
        // follows its length.
        ASSERT_EQ(intf.operations.size(), c.operations);
        EXPECT_EQ(intf.operations.front().name, c.first);
        EXPECT_EQ(intf.operations.back().name, c.last);
        // Entry 3 is the first after the interface, the default action and the invoke option. The
        // cursor is not reset between operations: when one block ends it stands on the entry that
        // should open the next.
        std::size_t i = 3;
        for (const OperationInfo& op : intf.operations) {
            SCOPED_TRACE(op.name);
            ASSERT_LT(i, entries.size());
            EXPECT_EQ(entries[i].call, RegistrationCall::Operation);
            EXPECT_EQ(entries[i].name, op.name);
            EXPECT_EQ(entries[i].optionText, "[ReturnName=\"" + std::string(op.name) + "Result\"]");
            EXPECT_EQ(entries[i].marks, 5u);
            // The leading ++i steps over the operation entry; the loop then consumes the parameter
            // entries that follow and checks that each belongs to this operation.
            for (++i; i < entries.size() && entries[i].call == RegistrationCall::Parameter; ++i)
                EXPECT_EQ(entries[i].text, op.name);
            // The cursor is now one past the block, so i - 1 is its last entry. An operation
            // without parameter entries would leave i - 1 on the operation entry, whose name lacks
            // the Result suffix, and fail here too.
            EXPECT_EQ(entries[i - 1].name, std::string(op.name) + "Result") << "the result entry comes last";
            EXPECT_EQ(entries[i - 1].optionText, "[Namespace=\"" + Contract("SGT.WebService") + "\"]");
            EXPECT_EQ(entries[i - 1].marks, 4u);
        }
        // Continues from where the operations ended, so a surplus operation or a parameter entry
        // among the types fails.
        for (; i < entries.size(); ++i)
            EXPECT_TRUE(entries[i].call == RegistrationCall::Type || entries[i].call == RegistrationCall::Record ||
                        entries[i].call == RegistrationCall::MemberOption)
                << "only types after the last entry";
    }
}

TEST_F(ServicesFiscalUnits, ParameterEntriesAsTheContractsMarkThem)
{
    using Entry = testing::ExpectedEntry;
    struct Case {
        std::string unit, op;
        std::vector<Entry> entries;   // in order; the result entry follows
    };
    // Builds the option text of an entry that has a namespace and no item name; lists of strings
    // need the longer form below.
    auto ns = [](const std::string& uri) { return "[Namespace=\"" + uri + "\"]"; };
    const std::string carga = ns(Contract("Dominio.ObjetosDeValor.WebService.Carga"));
    const std::string tipoDocumento = ns(Contract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    const std::string strings = "[Namespace=\"" + std::string(kArrays) + "\", ArrayItemName=\"string\"]";
    const std::string body = ns(kMessage);
    // The marks follow the kind of parameter: 4 for strings, records and lists, 0 for enumerations
    // and for the upload bodies in the message namespace. A plain string has an empty option text.
    // An empty list, as for InformarCancelamentoNotaFiscal, expects the result entry alone.
    const std::vector<Case> cases{
        {"WSNFe", "EnviarImagemCanhoto",
         {{"latitude", "", 4},
          {"longitude", "", 4},
          {"tokenImagem", "", 4},
          {"dataEntregaNotaCliente", "", 4},
          {"chaveNFe", "", 4},
          {"cnpjCpfEmissor", "", 4}}},
        {"WSNFe", "EnvioNFeColeta",
         {{"numeroOS", "", 4}, {"numeroContainer", "", 4}, {"listaLacres", strings, 4}, {"listaChaves", strings, 4}}},
        {"WSNFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio",
         {{"protocolo", carga, 4},
          {"TokensXMLNotasFiscais",
           "[Namespace=\"" + Contract("Dominio.ObjetosDeValor.Embarcador.NFe") + "\", ArrayItemName=\"TokenNF\"]", 4},
          {"Averbacao", ns(Contract("Dominio.ObjetosDeValor.Embarcador.Carga")), 4},
          {"ValePedagio", ns(Contract("Dominio.ObjetosDeValor.MDFe")), 4}}},
        {"WSNFe", "RemoverNotaFiscal", {{"notaFiscal", carga, 4}}},
        {"WSNFe", "BuscarNotasPorNumeroCarga",
         {{"numerosCarga", strings, 4},
          {"dataCriacaoCargaInicial", "", 4},
          {"dataCriacaoCargaFinal", "", 4},
          {"codigoIntegracaoFilial", "", 4},
          {"destinatario", "", 4},
          {"codigoTipoOperacao", "", 4}}},
        {"WSNFe", "EnviarStreamImagemCanhoto", {{"imagem", body, 0}}},
        {"WSNFe", "EnviarArquivoXMLNFe", {{"arquivo", body, 0}}},
        {"WSNFe", "EnviarStreamImagemOcorrencia", {{"imagem", body, 0}}},
        {"WSNFe", "EnviarXMLNotaFiscal", {{"arquivo", body, 0}}},
        {"WSNFe", "InformarCancelamentoNotaFiscal", {}},
        {"WSCTe", "EnviarArquivoXMLCTe", {{"arquivo", body, 0}}},
        {"WSMDFe", "EnviarArquivoXMLMDFe", {{"arquivo", body, 0}}},
        {"WSCTe", "QuitarTituloCTe", {{"dataPagamento", "", 4}, {"observacao", "", 4}}},
        {"WSCTe", "AnularCTe",
         {{"dataEventoDesacordo", "", 4},
          {"cnpjTomador", "", 4},
          {"observacaoCTeAnulacao", "", 4},
          {"observacaoCTeSustituicao", "", 4}}},
        {"WSCTe", "IntegrarDadosCTesAnteriores",
         {{"protocolo", carga, 4},
          {"Ctes", "[Namespace=\"" + Contract("Dominio.ObjetosDeValor.Embarcador.CTe") + "\", ArrayItemName=\"CTe\"]", 4}}},
        {"WSCTe", "IntegrarDadosCTeAnteriores", {{"dadosCtes", ns(Contract("Dominio.ObjetosDeValor.WebService.CTe")), 4}}},
        {"WSCTe", "BuscarCTesTk",
         {{"protocolo", carga, 4}, {"tipoDocumentoRetorno", tipoDocumento, 0}, {"token", "", 4}}},
        {"WSCTe", "RetornarIntegracaoPagamento",
         {{"retornoIntegracaoPagamento", ns(Contract("Dominio.ObjetosDeValor.Embarcador.Escrituracao")), 4}}},
        {"WSMDFe", "AtualizarSituacaoMDFeAquaviario",
         {{"chaveMDFe", "", 4},
          {"statusMDFe", ns(Contract("Dominio.Enumeradores")), 0},
          {"protocolo", "", 4},
          {"mensagemRetornoSefaz", "", 4},
          {"motivo", "", 4}}},
        {"WSMDFe", "SolicitarEmissaoMDFe", {{"mdfeManual", ns(Contract("Dominio.ObjetosDeValor.WebService.MDFe")), 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit + " " + c.op);
        // A copy, since the table is const; the result entry is the same for all cases apart from
        // its name and is added here instead of being repeated in each row.
        auto want = c.entries;
        want.push_back({c.op + "Result", "[Namespace=\"" + Contract("SGT.WebService") + "\"]", 4});
        ExpectEntries(testing::EntriesOf(entries_[c.unit], c.op), want);
    }
}

// tipoDocumentoRetorno: the enumeration's namespace and no marks, in each operation that takes it.
TEST_F(ServicesFiscalUnits, TipoDocumentoRetornoInTwelveAndFiveOperations)
{
    const std::string option = "[Namespace=\"" + Contract("Dominio.ObjetosDeValor.Embarcador.Enumeradores") + "\"]";
    // The zero for WSNFe is a real expectation: a parameter of this name turning up in that unit
    // fails the count.
    for (const auto& [unit, expected] : {std::pair<std::string, int>{"WSCTe", 12}, {"WSMDFe", 5}, {"WSNFe", 0}}) {
        SCOPED_TRACE(unit);
        int found = 0;
        for (const auto& e : entries_[unit]) {
            // Matches by parameter name across all operations of the unit; e.text, the operation's
            // name, tells in a failure message which one is wrong.
            if (e.call != RegistrationCall::Parameter || e.name != "tipoDocumentoRetorno")
                continue;
            ++found;
            EXPECT_EQ(e.optionText, option) << e.text;
            EXPECT_EQ(e.marks, 0u) << e.text;
        }
        // Without the count, a unit whose journal lost these entries would pass, because the loop
        // would have compared nothing.
        EXPECT_EQ(found, expected);
    }
}

// The notes of the type lines, and the second alias that moves between units.
TEST_F(ServicesFiscalUnits, RegistryNamesFollowTheNotesAndTheUnitRule)
{
    // The type is held by reference, so a case refers to one descriptor, and like-named types of
    // different namespaces stay apart.
    struct Case {
        std::string unit;
        const TypeInfo& type;
        bool alias;      // the element alias, else the list, enumeration or complex type
        bool ownName;    // a registry name of its own, the XML name as external name
    };
    // Several rows come in pairs that share an XML name, where one side keeps it and the other
    // takes a name of its own. The sides can swap by unit: in WSNFe and WSCargas
    // objetosdevalor::Empresa gives way to embarcador_pessoas::Empresa, in WSMDFe it is the
    // reverse.
    const Case cases[] = {
        {"WSNFe", embarcador_nfe::NotaFiscal_Type(), true, true},
        {"WSNFe", embarcador_nfe::ArrayOfNotaFiscal_Type(), false, false},
        {"WSNFe", webservice_carga::ArrayOfNotaFiscal_Type(), false, true},
        {"WSNFe", objetosdevalor::Empresa_Type(), true, true},
        {"WSNFe", embarcador_pessoas::Empresa_Type(), true, false},
        {"WSCTe", cte::Observacao_Type(), true, true},
        {"WSCTe", embarcador_cte::Observacao_Type(), true, false},
        {"WSCTe", cte::ArrayOfObservacao_Type(), false, true},
        {"WSCTe", embarcador_cte::CTeComplementar_Type(), true, true},
        {"WSCTe", webservice_cte::CTeComplementar_Type(), true, false},
        {"WSCTe", embarcador_financeiro::CentroResultado_Type(), true, true},
        {"WSCTe", embarcador_carga::Motorista_Type(), true, true},
        {"WSCTe", embarcador_carga::ArrayOfMotorista_Type(), false, true},
        {"WSCTe", dominio_enumeradores::UnidadeMedida_Type(), false, true},
        {"WSCTe", embarcador_cte::UnidadeMedida_Type(), true, false},
        {"WSCTe", embarcador_cte::ArrayOfCTe_Type(), false, true},
        {"WSCTe", embarcador_cte::CTe_Type(), true, false},
        {"WSCTe", webservice_cte::CTe_Type(), true, true},
        {"WSCTe", embarcador_pessoas::Empresa_Type(), true, false},
        {"WSMDFe", embarcador_pessoas::Empresa_Type(), true, true},
        {"WSMDFe", objetosdevalor::Empresa_Type(), true, false},
        {"WSMDFe", mdfe::ValePedagio_Type(), true, false},
        {"WSMDFe", embarcador_carga::ArrayOfTerminalPorto_Type(), false, false},
        {"WSCargas", objetosdevalor::Empresa_Type(), true, true},
        {"WSCargas", embarcador_pessoas::Empresa_Type(), true, false},
        {"WSCargas", embarcador_financeiro::CentroResultado_Type(), true, false},
        {"WSCargas", embarcador_configuracaocontabil::CentroResultado_Type(), true, true},
    };
    // Run here because SetUp leaves this unit out; the namespaces set there still apply. It shows
    // the CentroResultado pair, where the financeiro type has its own name in WSCTe but keeps the
    // XML name here.
    entries_["WSCargas"] = RunUnit("WSCargas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit + " " + c.type.qualifiedName + (c.alias ? " (element)" : ""));
        ExpectRegistryName(testing::RegistrationOf(entries_[c.unit], c.type, c.alias), c.type, c.ownName);
    }
    EXPECT_EQ(testing::RegistrationOf(entries_["WSCTe"], objetosdevalor::Empresa_Type(), true), nullptr)
        << "the transport-document service declares only Pessoas.Empresa";
}

} // namespace
} // namespace vornu::services
