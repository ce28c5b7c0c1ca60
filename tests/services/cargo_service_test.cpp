// The cargo unit WSCargas as the library's load runs it: its registration counts, the shape of its calls
// (interface, action, document option, each operation with its entries, then the types), the parameter
// entries of the cargo contract, the registry names within the unit and the namespaces of its types. Its
// run-once guard is tested with the unit table.
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"
#include "services/generated/service_types.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vornu::services {
namespace {

using testing::ExpectEntries;
using testing::ExpectRegistryName;
using testing::RunUnit;

// Replays the registration of the cargo unit and checks the journal of calls it leaves behind. The
// fixture first sets the three base namespaces to the values below, then runs the unit and keeps a
// copy of its entries in call order; the tests count them, walk them in sequence or look up single
// types. Type descriptors are compared by address, which keeps like-named types of different
// contracts apart. Some checks also ask the invocation and type registries, which must still
// answer although the unit has been finalized by then.
constexpr const char* kService = "http://svc.example/";
constexpr const char* kContracts = "http://dc.example/";
constexpr const char* kArrays = "http://arrays.example/";

class ServicesCargoUnit : public ::testing::Test {
protected:
    // The namespaces must be set before the unit runs, since the entries are recorded during the
    // run and the tests expect these addresses in them.
    void SetUp() override
    {
        ServiceNamespaces::Set(ServiceNamespaces::DotNetDefaultService, kService);
        ServiceNamespaces::Set(ServiceNamespaces::DataContractBase, kContracts);
        ServiceNamespaces::Set(ServiceNamespaces::SerializationArrays, kArrays);
        entries_ = RunUnit("WSCargas");
    }
    // The namespaces are shared settings, so they go back to their defaults for whatever test runs
    // next.
    void TearDown() override { ServiceNamespaces::RestoreDefaults(); }

    static std::string Contract(const std::string& path) { return kContracts + path; }

    std::vector<JournalEntry> entries_;
};

TEST_F(ServicesCargoUnit, RegistersItsRowOfTheUnitTable)
{
    // A kind of call that did not occur reads as 0 here, because the map creates missing counters
    // on access.
    std::map<RegistrationCall, int> calls;
    int lists = 0, enumerations = 0, simple = 0, records = 0, aliases = 0;
    for (const auto& e : entries_) {
        EXPECT_EQ(e.unit, "WSCargas");
        ++calls[e.call];
        if (e.call == RegistrationCall::Type) {
            lists += e.type->kind == TypeKind::List;
            enumerations += e.type->kind == TypeKind::Enumeration;
            simple += e.type->kind == TypeKind::Simple;
        }
        // A record type is registered in two roles, as complex type and as element alias, and both
        // arrive as Record calls; the alias flag separates them. That is why both totals are 234.
        if (e.call == RegistrationCall::Record)
            ++(e.elementAlias ? aliases : records);
    }
    EXPECT_EQ(calls[RegistrationCall::Interface], 1);
    EXPECT_EQ(calls[RegistrationCall::Operation], 101);
    EXPECT_EQ(calls[RegistrationCall::Parameter], 187);
    EXPECT_EQ(lists, 89);
    EXPECT_EQ(enumerations, 91);
    EXPECT_EQ(simple, 0);
    EXPECT_EQ(records, 234);
    EXPECT_EQ(aliases, 234);
    EXPECT_EQ(calls[RegistrationCall::MemberOption], 117);
    // Cross-checks the parts: 89 lists + 91 enumerations + 2 x 234 record calls + 117 member
    // options = 765. A Type call of a kind not counted above would show up here.
    EXPECT_EQ(calls[RegistrationCall::Type] + calls[RegistrationCall::Record] + calls[RegistrationCall::MemberOption],
              765);
}

TEST_F(ServicesCargoUnit, InterfaceThenEachOperationWithItsEntriesThenTheTypes)
{
    // Entries 0 to 2 are read by fixed index below and the operations start at index 3, so a
    // shorter journal ends the test here.
    ASSERT_GT(entries_.size(), 3u);
    EXPECT_EQ(entries_[0].call, RegistrationCall::Interface);
    EXPECT_EQ(entries_[0].name, "ICargas");
    EXPECT_EQ(entries_[0].namespaceUri, kService);
    EXPECT_EQ(entries_[0].encoding, "utf-8");
    EXPECT_EQ(entries_[0].text, "{84AE44A1-D31A-3469-0250-07F89224BC94}") << "the interface identifier";
    EXPECT_EQ(entries_[1].call, RegistrationCall::DefaultSoapAction);
    // The placeholder stays in the registered text and is filled per operation. SoapActionFor
    // below shows the result for BuscaTiposDeOperacao.
    EXPECT_EQ(entries_[1].text, std::string(kService) + "ICargas/%operationName%");
    EXPECT_EQ(entries_[2].call, RegistrationCall::InvokeOption);
    EXPECT_EQ(entries_[2].option, InvokeOption::Document);

    const RegisteredInterface* cargas = GetInvocationRegistry().Find("ICargas");
    ASSERT_NE(cargas, nullptr);
    EXPECT_EQ(cargas->guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(cargas->SoapActionFor("BuscaTiposDeOperacao"), std::string(kService) + "ICargas/BuscaTiposDeOperacao");

    // Each operation entry, its parameter entries in parameter order, its result entry last.
    const InterfaceInfo& intf = *entries_[0].intf;
    ASSERT_EQ(intf.operations.size(), 101u);
    // One cursor runs through the whole journal. It starts behind the interface, action and
    // document option, and each operation moves it past its own entries, so a surplus or missing
    // entry throws off the operations that follow.
    std::size_t i = 3;
    for (const OperationInfo& op : intf.operations) {
        SCOPED_TRACE(op.name);
        ASSERT_LT(i, entries_.size());
        EXPECT_EQ(entries_[i].call, RegistrationCall::Operation);
        EXPECT_EQ(entries_[i].name, op.name);
        // For AverbarCarga the text is [ReturnName="AverbarCargaResult"]; the same name must then
        // appear on the operation's last entry.
        EXPECT_EQ(entries_[i].optionText, "[ReturnName=\"" + std::string(op.name) + "Result\"]");
        EXPECT_EQ(entries_[i].marks, 5u);
        // Moves forward only within one operation. Parameters without an entry are stepped over:
        // with parameters a, b, c the entries a, c pass, while c, a fail, because the search for a
        // starts at c and runs off the end.
        std::size_t parameter = 0;
        for (++i; i < entries_.size() && entries_[i].call == RegistrationCall::Parameter; ++i) {
            EXPECT_EQ(entries_[i].text, op.name);
            // The result is not among op.parameters, so it is left out of the order check; its
            // place is checked after the loop.
            if (entries_[i].name == std::string(op.name) + "Result")
                continue;
            while (parameter < op.parameters.size() && op.parameters[parameter].name != entries_[i].name)
                ++parameter;
            EXPECT_LT(parameter, op.parameters.size()) << entries_[i].name << " out of parameter order";
        }
        // If an operation had no entries at all, i - 1 would be the operation entry itself, whose
        // name lacks the "Result" ending, and the check would fail as it should.
        EXPECT_EQ(entries_[i - 1].name, std::string(op.name) + "Result") << "the result entry comes last";
        EXPECT_EQ(entries_[i - 1].optionText, "[Namespace=\"" + Contract("SGT.WebService") + "\"]");
        EXPECT_EQ(entries_[i - 1].marks, 4u);
    }
    EXPECT_EQ(intf.operations.front().name, std::string("GerarEncaixeRetira"));
    EXPECT_EQ(intf.operations.back().name, std::string("AtualizarPrevisaoEntrega"));
    // The cursor now stands behind the last operation's entries, so whatever remains must belong
    // to the types.
    for (; i < entries_.size(); ++i) {
        auto call = entries_[i].call;
        EXPECT_TRUE(call == RegistrationCall::Type || call == RegistrationCall::Record ||
                    call == RegistrationCall::MemberOption)
            << "only types after the last entry";
    }
}

TEST_F(ServicesCargoUnit, ParameterEntriesAsTheContractMarksThem)
{
    const std::string carga = Contract("Dominio.ObjetosDeValor.WebService.Carga");
    using Entry = testing::ExpectedEntry;
    struct Case {
        std::string op;
        std::vector<Entry> entries;   // in order, the result entry last
    };
    // Builds the entry that closes each expected list. The address is written out and has to agree
    // with kContracts.
    auto result = [](const std::string& op) { return Entry{op + "Result", "[Namespace=\"http://dc.example/SGT.WebService\"]", 4}; };
    // Just the parameters that register an entry are listed. Where a list holds the result alone,
    // as for InformarSeparacaoMercadoria, an entry for any other parameter would be an error. List
    // parameters add an ArrayItemName, the element name of each item.
    const std::vector<Case> cases{
        {"GerarEncaixeRetira",
         {{"carregamentoIntegracao",
           "[Namespace=\"" + Contract("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira") + "\"]", 4},
          result("GerarEncaixeRetira")}},
        {"AtualizarPLPeObejtoPostalCorreios",
         {{"postagensCorreios", "[Namespace=\"" + carga + "\", ArrayItemName=\"PostagemCorreios\"]", 4},
          result("AtualizarPLPeObejtoPostalCorreios")}},
        {"AverbarCarga",
         {{"numeroBooking", "", 4},
          {"numeroOrgemServico", "", 4},
          {"forma", "[Namespace=\"" + Contract("Dominio.Enumeradores") + "\"]", 0},
          result("AverbarCarga")}},
        {"CriarFaixaTemperatura", {{"codigoIntegracao", "", 4}, {"descricao", "", 4}, result("CriarFaixaTemperatura")}},
        {"AtualizarFaixaTemperatura",
         {{"codigoIntegracao", "", 4},
          {"descricao", "", 4},
          {"faixaInicial", "", 4},
          {"faixaFinal", "", 4},
          result("AtualizarFaixaTemperatura")}},
        {"InformarSeparacaoMercadoria", {result("InformarSeparacaoMercadoria")}},
        {"BuscarCargasPorTransportador", {result("BuscarCargasPorTransportador")}},
        {"BuscarCargasPorTransportadorV2",
         {{"naoRetornarCargasComplementares", "", 4}, result("BuscarCargasPorTransportadorV2")}},
        {"AgruparCargas",
         {{"ProtocoloCargas", std::string("[Namespace=\"") + kArrays + "\", ArrayItemName=\"int\"]", 4},
          result("AgruparCargas")}},
        {"AtualizarStatusPreCarga",
         {{"protocolo", "[Namespace=\"" + carga + "\"]", 4},
          {"etapas",
           "[Namespace=\"" + Contract("Dominio.ObjetosDeValor.WebService.GestaoPatio") +
               "\", ArrayItemName=\"AtualizacaoStatusEtapa\"]",
           4},
          result("AtualizarStatusPreCarga")}},
        {"VincularCargas",
         {{"protocolos", "[Namespace=\"" + carga + "\", ArrayItemName=\"Protocolos\"]", 4}, result("VincularCargas")}},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao",
         {{"pedidos", "[Namespace=\"" + carga + "\", ArrayItemName=\"Pedido\"]", 4},
          result("DisponibilizarCargaPedidosDestinadoParaSeparacao")}},
        {"AtualizarValorFrete",
         {{"protocolo", "[Namespace=\"" + carga + "\"]", 4},
          {"valorFrete", "[Namespace=\"" + Contract("Dominio.ObjetosDeValor.Embarcador.Frete") + "\"]", 4},
          result("AtualizarValorFrete")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // A wrong number of entries ends ExpectEntries but not this loop, so the remaining
        // operations are still checked.
        ExpectEntries(testing::EntriesOf(entries_, c.op), c.entries);
    }
}

// Types whose lines note a registry name of their own in the cargo unit, and like-named types that keep
// the XML name there.
TEST_F(ServicesCargoUnit, RegistryNamesFollowTheNotesAndTheUnitRule)
{
    struct Case {
        const TypeInfo& type;
        bool alias;      // the element alias, else the list, enumeration or complex type
        bool ownName;    // a registry name of its own, the XML name as external name
    };
    // Like-named types stand together so that both sides of a clash are seen. For CTe, the
    // embarcador_cte alias must have a registry name other than "CTe" with "CTe" as external name,
    // while the webservice_cte alias is registered as "CTe" with no external name.
    const Case cases[] = {
        {dominio_enumeradores::UnidadeMedida_Type(), false, true},
        {embarcador_cte::UnidadeMedida_Type(), true, false},
        {embarcador_carga::BlocoCarregamento_Type(), true, true},
        {embarcador_carga::ArrayOfBlocoCarregamento_Type(), false, true},
        {embarcador_carga_montagemcarga::BlocoCarregamento_Type(), true, false},
        {embarcador_carga_montagemcarga::ArrayOfBlocoCarregamento_Type(), false, false},
        {embarcador_carga::Carregamento_Type(), true, true},
        {webservice_carregamento_encaixeretira::Carregamento_Type(), true, false},
        {webservice_carga_resumo::Pedido_Type(), true, true},
        {webservice_carregamento_encaixeretira::Pedido_Type(), true, true},
        {webservice_carregamento_encaixeretira::Produto_Type(), true, true},
        {embarcador_pedido::Produto_Type(), true, false},
        {webservice_carga_resumo::ArrayOfPedido_Type(), false, true},
        {webservice_carregamento_encaixeretira::ArrayOfPedido_Type(), false, true},
        {webservice_carregamento_encaixeretira::ArrayOfProduto_Type(), false, true},
        {webservice_rest_unilever::ArrayOfPedido_Type(), false, true},
        {embarcador_pedido::ArrayOfProduto_Type(), false, false},
        {embarcador_cte::CTe_Type(), true, true},
        {webservice_cte::CTe_Type(), true, false},
        {embarcador_cte::Observacao_Type(), true, true},
        {cte::Observacao_Type(), true, false},
        {embarcador_cte::NotaFiscal_Type(), true, true},
        {embarcador_cte::ArrayOfNotaFiscal_Type(), false, true},
        {cte::ArrayOfObservacao_Type(), false, true},
        {embarcador_cte::ArrayOfObservacao_Type(), false, false},
        {embarcador_configuracaocontabil::CentroResultado_Type(), true, true},
        {embarcador_financeiro::CentroResultado_Type(), true, false},
        {embarcador_frota::Veiculo_Type(), true, true},
        {webservice_rest::Veiculo_Type(), true, false},
        {embarcador_frota::ArrayOfVeiculo_Type(), false, true},
        {webservice_rest::ArrayOfVeiculo_Type(), false, false},
        {embarcador_filial::Filial_Type(), true, true},
        {objetosdevalor::Filial_Type(), true, false},
        {embarcador_nfe::NotaFiscal_Type(), true, true},
        {embarcador_nfe::ArrayOfNotaFiscal_Type(), false, true},
        {objetosdevalor::Empresa_Type(), true, true},
        {embarcador_pessoas::Empresa_Type(), true, false},
        {embarcador_carga::Motorista_Type(), true, true},
        {embarcador_carga::ArrayOfMotorista_Type(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type.qualifiedName) + (c.alias ? " (element)" : ""));
        ExpectRegistryName(testing::RegistrationOf(entries_, c.type, c.alias), c.type, c.ownName);
    }

    // Each XML name is held by exactly one alias, list or enumeration registration; no registry name twice.
    std::map<std::string, int> holders;
    // Covers both roles of a record, so a complex type and its alias must differ in registry name
    // as well.
    std::set<std::string> registryNames;
    int secondAliases = 0;
    for (const auto& e : entries_) {
        // Operations, parameters and member options have names of another sort and would disturb
        // the uniqueness check.
        if (e.call != RegistrationCall::Type && e.call != RegistrationCall::Record)
            continue;
        EXPECT_TRUE(registryNames.insert(e.name).second) << "registry name twice: " << e.name;
        // The name on the wire is the external name where one is given, else the registry name.
        // Either way it must come out as the type's XML name.
        EXPECT_EQ(e.externalName.empty() ? e.name : e.externalName, e.type->xmlName) << "the wire keeps the XML name";
        // The complex type shares its XML name with its alias, so the alias alone stands for the
        // record in the count of holders.
        if (e.call == RegistrationCall::Record && !e.elementAlias)
            continue;
        // Adds 1 for a registration under the plain XML name and 0 for one under a name of its
        // own. The 0 still creates the map entry, so an XML name that no registration holds ends
        // at 0 and fails below. The two CTe aliases give 0 + 1 = 1.
        holders[e.type->xmlName] += e.name == e.type->xmlName;
        secondAliases += e.elementAlias && !e.externalName.empty();
    }
    for (const auto& [xml, count] : holders)
        EXPECT_EQ(count, 1) << xml;
    // Counts aliases alone: lists and enumerations with registry names of their own, such as
    // dominio_enumeradores::UnidadeMedida, are not part of the 19.
    EXPECT_EQ(secondAliases, 14 + 5) << "the noted ones and the five the rule decides";
}

TEST_F(ServicesCargoUnit, TypesStandInTheNamespacesOfTheirContracts)
{
    struct Case {
        const TypeInfo& type;
        std::string uri;
    };
    const Case cases[] = {
        {enumerador::OrgaoEmissorRG_Type(), Contract("Dominio.ObjetosDeValor.Enumerador")},
        {dominio_enumeradores::TipoPessoa_Type(), Contract("Dominio.Enumeradores")},
        {embarcador_enumeradores::TipoIntegracao_Type(), Contract("Dominio.ObjetosDeValor.Embarcador.Enumeradores")},
        {objetosdevalor::Localidade_Type(), Contract("Dominio.ObjetosDeValor")},
        {embarcador_localidade::Endereco_Type(), Contract("Dominio.ObjetosDeValor.Embarcador.Localidade")},
        {embarcador_icms::ICMS_Type(), Contract("Dominio.ObjetosDeValor.Embarcador.ICMS")},
        {embarcador_iss::ISS_Type(), Contract("Dominio.ObjetosDeValor.Embarcador.ISS")},
        {embarcador_frete::FreteValor_Type(), Contract("Dominio.ObjetosDeValor.Embarcador.Frete")},
        {sgt_webservice::RetornoOfboolean_Type(), Contract("SGT.WebService")},
        {sgt_webservice::PaginacaoOfint_Type(), Contract("SGT.WebService")},
        {arrays::ArrayOfint_Type(), kArrays},
        {webservice_carga::CargaIntegracao_Type(), Contract("Dominio.ObjetosDeValor.WebService.Carga")},
        {webservice_cargacancelamento::CargaCancelamento_Type(),
         Contract("Dominio.ObjetosDeValor.WebService.CargaCancelamento")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.qualifiedName);
        for (bool alias : {false, true}) {
            const JournalEntry* reg = testing::RegistrationOf(entries_, c.type, alias);
            // Records need both registrations, and both must carry the same namespace. Lists and
            // enumerations have no alias, so for them a null result in the second round is
            // accepted.
            if (!alias || c.type.kind == TypeKind::Record) {
                ASSERT_NE(reg, nullptr);
                EXPECT_EQ(reg->namespaceUri, c.uri);
            }
        }
        // The registry is keyed by namespace and XML name together, which is what lets like-named
        // types coexist. The lookup must give back the very same descriptor, not an equal one.
        EXPECT_EQ(GetTypeRegistry().Find(c.uri, c.type.xmlName), &c.type);
    }
}

} // namespace
} // namespace vornu::services
