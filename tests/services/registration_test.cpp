// What the partner units register, call by call: interfaces, actions, options, operation and parameter
// entries with their option texts and marks, and the types with their item names and aliases.
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"
#include "services/generated/service_types.h"
#include "services/generated/service_units.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vornu::services {
namespace {

using testing::RunUnit;

// Turns a journal entry into a short line, so that a whole run can be compared as a list of
// strings. Types, records and items are described by the XML name of their type and not by their
// registry name, so two registrations under one XML name give the same line.
std::string Describe(const JournalEntry& e)
{
    switch (e.call) {
    case RegistrationCall::Interface: return "interface " + e.name;
    case RegistrationCall::DefaultSoapAction: return "action " + e.name;
    case RegistrationCall::InvokeOption: return "option " + e.name;
    case RegistrationCall::Operation: return "operation " + e.name;
    // For a parameter the entry's text holds the operation and its name the parameter, as in
    // "parameter execute.arg0". For a member option the text holds the member.
    case RegistrationCall::Parameter: return "parameter " + e.text + "." + e.name;
    case RegistrationCall::Type: return std::string("type ") + e.type->xmlName;
    case RegistrationCall::Record: return std::string("record ") + e.type->xmlName;
    case RegistrationCall::MemberOption: return std::string("item ") + e.type->xmlName + "." + e.text;
    }
    // Reached only for a value outside the cases above. With no default in the switch, compilers
    // can warn when a new call kind is added without a line here.
    return "?";
}

std::vector<std::string> Describe(const std::vector<JournalEntry>& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(Describe(e));
    return out;
}

class ServicesPartnerRegistration : public ::testing::Test {
protected:
    // The namespaces are shared by the whole process, so each test's override is undone here.
    // TearDown also runs after a failed ASSERT has left the test body early.
    void TearDown() override { ServiceNamespaces::RestoreDefaults(); }
};

TEST_F(ServicesPartnerRegistration, PaymentCardCallsInOrderWithOptionTextsAndMarks)
{
    // Must come before the unit runs: the registrations carry the namespace that is set when they
    // are made.
    ServiceNamespaces::Set(ServiceNamespaces::PaymentCard, "urn:test:pamcard");
    auto entries = RunUnit("WS_PamCard");
    // An ASSERT, because the checks below index entries up to position 9 and rely on there being
    // ten in this order.
    ASSERT_EQ(Describe(entries),
              (std::vector<std::string>{"interface WSTransacional", "action WSTransacional", "option WSTransacional",
                                        "operation execute", "parameter execute.arg0", "parameter execute.return",
                                        "type responseTO", "record requestTO", "item requestTO.fields",
                                        "record fieldTO"}));
    EXPECT_EQ(entries[0].namespaceUri, "urn:test:pamcard");
    EXPECT_EQ(entries[0].encoding, "") << "no encoding: the run time's default applies";
    EXPECT_EQ(entries[1].text, "");
    EXPECT_EQ(entries[2].option, InvokeOption::Document);

    struct Entry {
        std::size_t index;
        std::string option;
        Marks marks;
    };
    // Checks the operation and its two parameters by their journal position: 3 is execute, 4 is
    // arg0 and 5 is return. Only the operation names a return element, and only the return value
    // names its array items.
    for (const auto& want : {Entry{3, "[ReturnName=\"return\"]", 9}, Entry{4, "", 8},
                             Entry{5, "[ArrayItemName=\"fields\"]", 8}}) {
        SCOPED_TRACE(Describe(entries[want.index]));
        EXPECT_EQ(entries[want.index].optionText, want.option);
        EXPECT_EQ(entries[want.index].marks, want.marks);
        EXPECT_EQ(entries[want.index].externalName, "");
    }
    EXPECT_EQ(entries[8].optionText, "[ArrayItemName=\"fields\"]");
    // Positions 6, 7 and 9 are the three type registrations. Position 8 between them is the item
    // name of requestTO and is checked above.
    for (std::size_t i : {6u, 7u, 9u}) {
        EXPECT_EQ(entries[i].namespaceUri, "urn:test:pamcard");
        EXPECT_EQ(entries[i].name, entries[i].type->xmlName) << "registry name is the XML name";
        EXPECT_EQ(entries[i].externalName, "");
    }

    const auto& request = pamcard::requestTO::StaticType();
    EXPECT_EQ(request.FindMember("context")->marks, 9u) << "optional and unqualified";
    // The marks are single bits added up: optional 1, unbounded 2, nillable 4 and unqualified 8
    // make 15, while optional and unqualified alone make 9.
    EXPECT_EQ(request.FindMember("fields")->marks, 15u) << "optional, unbounded, nillable and unqualified";
    // The list type behind this member is registered as responseTO, so the request's field list
    // and the operation's result are described by the same list type name.
    EXPECT_EQ(request.FindMember("fields")->type().xmlName, std::string("responseTO"));
    EXPECT_EQ(pamcard::fieldTO::StaticType().FindMember("value")->marks, 9u);

    const auto* intf = GetInvocationRegistry().Find("urn:test:pamcard", "WSTransacional");
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(intf->SoapActionFor("execute"), "");
    // The option text must arrive in the registry as well as in the journal, so it is read back
    // through the lookup.
    EXPECT_EQ(intf->FindOperation("execute")->FindParameter("return")->optionText, "[ArrayItemName=\"fields\"]");
}

TEST_F(ServicesPartnerRegistration, TripMonitoringInterfacesThenTypesWithItemsAfterRecordAndAliasAfterIt)
{
    ServiceNamespaces::Set(ServiceNamespaces::TripMonitoring, "http://trip.example/ws");
    auto entries = RunUnit("WSIntegracaoRavex");
    auto text = Describe(entries);
    // Guards the begin() + 8 below, which would run past the end of a shorter list.
    ASSERT_GE(text.size(), 8u);
    // Only the Soap interface gets an invoke option. The HttpGet and HttpPost interfaces register
    // a name and an action each, which gives 3 + 2 + 2 calls before the first record.
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 8),
              (std::vector<std::string>{"interface SiviraFullWebServiceSoap", "action SiviraFullWebServiceSoap",
                                        "option SiviraFullWebServiceSoap", "interface SiviraFullWebServiceHttpGet",
                                        "action SiviraFullWebServiceHttpGet", "interface SiviraFullWebServiceHttpPost",
                                        "action SiviraFullWebServiceHttpPost", "record programacao"}))
        << "all interface registrations come first, and no operation entries";
    // The action is journalled with its placeholder, so the operation name has not been filled in
    // at this point.
    EXPECT_EQ(entries[1].text, "http://trip.example/ws/%operationName%");
    EXPECT_EQ(entries[4].text, "");
    for (std::size_t i : {0u, 3u, 5u}) {
        EXPECT_EQ(entries[i].namespaceUri, "http://trip.example/ws");
        EXPECT_EQ(entries[i].encoding, "utf-8");
    }

    // Every item name directly follows the registration of its record.
    std::map<std::string, std::string> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.call != RegistrationCall::MemberOption)
            continue;
        // Walks back to the start of the run of item names that holds entry i, so that j - 1 is
        // the entry just before the run. With a record at 20 and its items at 21 and 22, starting
        // from 22 ends with j = 21 and looks at 20. The interface calls at the front keep j above
        // 0.
        std::size_t j = i;
        while (entries[j - 1].call == RegistrationCall::MemberOption)
            --j;
        EXPECT_EQ(entries[j - 1].call, RegistrationCall::Record);
        EXPECT_EQ(entries[j - 1].type, e.type);
        // Keyed by record and member, so the comparison below does not depend on the order in
        // which the records were registered.
        items[std::string(e.type->xmlName) + "." + e.text] = e.optionText;
    }
    EXPECT_EQ(items, (std::map<std::string, std::string>{
                         {"sgrRetornaReservasCliente.Table", "[ArrayItemName=\"Table1\"]"},
                         {"programacao.destinatarios", "[ArrayItemName=\"DestinatarioProgramacao\"]"},
                         {"Anomalia.ItensDevolvidos", "[ArrayItemName=\"ItemAnomalia\"]"},
                         {"RoteiroViagem.Coordenadas", "[ArrayItemName=\"CoordenadaRoteiro\"]"},
                         {"ViagemPlanejada.Entregas", "[ArrayItemName=\"EntregaPlanejada\"]"},
                         {"RetornoDevolucao.ItensDevolvidos", "[ArrayItemName=\"ItemDevolucao\"]"}}));

    // Registered twice under one XML name: the four results of both bindings, the data set declared
    // twice, and three result lists; once the XML name itself, once a registry name of its own.
    std::map<std::string, std::vector<const JournalEntry*>> byXml;
    // The map keeps pointers into entries, so that vector must not be changed or go out of scope
    // while byXml is in use. Within one name the pointers stay in journal order.
    for (const auto& e : entries)
        if (e.call == RegistrationCall::Record || e.call == RegistrationCall::Type)
            byXml[e.type->xmlName].push_back(&e);
    std::set<std::string> twice;
    for (const auto& [xml, regs] : byXml) {
        for (const auto* r : regs) {
            EXPECT_EQ(r->namespaceUri, "http://trip.example/ws");
            // The external name is filled only when the registry name differs from the XML name.
            // It then carries the XML name, so the type can still be written under it.
            EXPECT_EQ(r->externalName, r->name == xml ? "" : xml) << xml;
        }
        // A second registration of an XML name needs another registry name, as two types cannot
        // share one within the unit. Types with a single registration keep their XML name.
        if (regs.size() == 2) {
            twice.insert(xml);
            EXPECT_NE(regs[0]->name, regs[1]->name) << "registry names differ within a unit";
        } else {
            EXPECT_EQ(regs.size(), 1u) << xml;
            EXPECT_EQ(regs[0]->name, xml) << "other types use their XML name";
        }
    }
    // The element alias of a record follows the record's own registration directly.
    for (const char* aliased : {"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult", "sgrRetornaReservasClienteResult"}) {
        SCOPED_TRACE(aliased);
        const auto& regs = byXml[aliased];
        ASSERT_EQ(regs.size(), 2u);
        EXPECT_EQ(regs[0]->externalName, aliased) << "the complex type, under a registry name of its own";
        EXPECT_EQ(regs[1]->name, aliased) << "the element, under the XML name";
        // Both pointers lie in the same vector, so being one apart means that the alias is the
        // very next journal entry, with no item name or other type in between.
        EXPECT_EQ(regs[1], regs[0] + 1);
    }
    // Eight names: four records paired with an element alias, the data set declared twice, and
    // three lists.
    EXPECT_EQ(twice, (std::set<std::string>{"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult",
                                            "sgrRetornaReservasClienteResult", "ReturnDataset", "ArrayOfAnomalia",
                                            "ArrayOfNotaEntregue", "ArrayOfRetornoDevolucao"}));
    // These 43 names, eight of them registered twice, make 51 registrations. That agrees with the
    // 16 lists, 31 records and 4 aliases counted for this unit in the load sequence test.
    EXPECT_EQ(byXml.size(), 30u + 13u) << "thirty record types and thirteen list types";
}

TEST_F(ServicesPartnerRegistration, TripMonitoringMemberMarks)
{
    struct Case {
        // A reference is enough because StaticType hands out a description that lives for the
        // whole program.
        const TypeInfo& type;
        const char* member;
        Marks marks;
    };
    const Case cases[] = {
        {ravex::Viagem::StaticType(), "Identificador", 1},     // string: optional
        {ravex::Viagem::StaticType(), "Entregas", 1},          // list: optional
        {ravex::Viagem::StaticType(), "EstimativaInicio", 0},  // dateTime: required
        {ravex::Viagem::StaticType(), "IdCliente", 4},         // required, nillable
        {ravex::Viagem::StaticType(), "Peso", 4},
        {ravex::Viagem::StaticType(), "PossuiOrdemEspecial", 0},
        {ravex::Item::StaticType(), "Sequencia", 0},
        {ravex::Item::StaticType(), "Quantidade", 0},
        {ravex::sgrAdicionarProgramacaoResult::StaticType(), "ReturnDataset", 1},  // record: optional
        {ravex::ReturnDataset::StaticType(), "schema", 128},                       // reference
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type.qualifiedName) + "." + c.member);
        const auto* m = c.type.FindMember(c.member);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->marks, c.marks);
        // Tests the optional bit alone, so other marks do not matter. Marks of 4 or 128 must come
        // without a presence function, and marks of 1 must come with one.
        EXPECT_EQ(m->specified != nullptr, (c.marks & mark::Optional) != 0) << "a flag exactly for optional members";
    }
}

TEST_F(ServicesPartnerRegistration, ActionsEncodingsAndStyles)
{
    // Applies to the rows whose action starts with this namespace. The other units' actions are
    // fixed or empty and must not change with it.
    ServiceNamespaces::Set(ServiceNamespaces::DotNetDefaultService, "http://tempuri.example/");
    struct Case {
        const char* unit;
        const char* intf;
        const char* operation;
        const char* action;
        const char* encoding;
        bool document;
    };
    // The action is looked up per operation name, even for interfaces that register no operation
    // entries. An empty action or encoding is a valid expectation, as WS_PamCard shows.
    const Case cases[] = {
        {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", "getRotas", "http://tempuri.example/getRotas", "utf-8", true},
        {"InvoiceCareServices1", "InvoiceCareServicesSoap", "ObterDadosNFe", "http://tempuri.example/ObterDadosNFe", "utf-8", true},
        {"WS_MDE", "ISDM", "XmlArmazenado", "urn:V_EVO-ISDM#XmlArmazenado", "utf-8", false},
        {"WS_CEP", "ISDMCep", "ConsultaCep", "urn:V_EVO-ISDMCep#ConsultaCep", "utf-8", false},
        {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", "averbaATM", "urn:ATMWebSvr#averbaATM", "ISO-8859-1", false},
        {"WSIntegracaoSafeTrace", "LeitorCarnesWS", "xml", "", "UTF-8", true},
        {"WS_PamCard", "WSTransacional", "execute", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intf);
        // Run only for its effect on the registry, so the returned entries are ignored.
        RunUnit(c.unit);
        const auto* intf = GetInvocationRegistry().Find(c.intf);
        ASSERT_NE(intf, nullptr);
        EXPECT_EQ(intf->SoapActionFor(c.operation), c.action);
        EXPECT_EQ(intf->encoding, c.encoding);
        EXPECT_EQ(intf->HasOption(InvokeOption::Document), c.document);
        // An interface without operation entries passes by the first half of the condition, and
        // the second half lets through the one interface that has them.
        EXPECT_TRUE(intf->operations.empty() || std::string(c.intf) == "WSTransacional")
            << "only the payment card registers operation entries";
    }
}

// Sets no namespace of its own, so the expected values hold under the defaults that TearDown
// restores after each test of this fixture.
TEST_F(ServicesPartnerRegistration, TypesOfThePartnerUnitsInTheirOrderAndNamespaces)
{
    struct Case {
        const char* unit;
        std::vector<std::string> types;
        const char* ns;
    };
    const Case cases[] = {
        {"WS_CEP", {"record CepStruct", "type CepStructArray"}, "urn:ActionWebService"},
        {"WS_MDE", {"record NFeStruct", "type NFeStructArray"}, "urn:V_EVO"},
        {"InvoiceCareServices1", {"type ObterDadosNFeResult", "type ObterListagemNFeResult"}, "http://tempuri.org/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        std::vector<std::string> types;
        for (const auto& e : RunUnit(c.unit)) {
            // Leaves out interface, action, option and item calls, so the list compared below
            // contains only types, in the order they were registered.
            if (e.call != RegistrationCall::Record && e.call != RegistrationCall::Type)
                continue;
            types.push_back(Describe(e));
            EXPECT_EQ(e.namespaceUri, c.ns);
        }
        EXPECT_EQ(types, c.types);
    }
    EXPECT_EQ(actionws::CepStruct::StaticType().FindMember("cep")->marks, 0u);
    // With no presence function the member cannot be told apart as absent, in contrast to optional
    // members.
    EXPECT_EQ(evo::NFeStruct::StaticType().FindMember("nnf")->specified, nullptr) << "every member always written";
    EXPECT_EQ(invoicecare::ObterDadosNFeResult_Type().kind, TypeKind::Simple);
    // The base is stored as the function that returns the description, not as the description
    // itself, so it is compared with the function's address.
    EXPECT_EQ(invoicecare::ObterDadosNFeResult_Type().base, &builtin::String);
}

// Needs no fixture: it reads the generated interface descriptions directly, without running a unit
// or changing a namespace.
TEST(ServicesInterfaces, OperationsParametersAndResultsAsDeclared)
{
    const auto& soap = generated::SiviraFullWebServiceSoap_Interface();
    // Has to stop the test on a wrong count, since front and back below are undefined on an empty
    // list.
    ASSERT_EQ(soap.operations.size(), 27u);
    EXPECT_EQ(std::string(soap.operations.front().name), "sgrImportarProgramacao");
    EXPECT_EQ(std::string(soap.operations.back().name), "CancelarViagemPlanejada");
    // An operation without a result has a null accessor here, so code using it must test for null
    // before calling it, as the next lines do only for operations known to return something.
    EXPECT_EQ(soap.FindOperation("GravarLog")->result, nullptr);
    std::vector<std::string> params;
    for (const auto& p : soap.FindOperation("RetornarNFsEntregues")->parameters)
        params.push_back(p.name);
    EXPECT_EQ(params, (std::vector<std::string>{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}));
    // Calls the accessor and compares addresses, so it is the same description object and not
    // merely one with the same name.
    EXPECT_EQ(&soap.FindOperation("RetornarAnomalias")->result(), &ravex::ArrayOfAnomalia_Type());

    const auto& get = generated::SiviraFullWebServiceHttpGet_Interface();
    ASSERT_EQ(get.operations.size(), 11u);
    EXPECT_EQ(generated::SiviraFullWebServiceHttpPost_Interface().operations.size(), 11u);
    // In this binding each parameter of the operation must be a plain string, whatever type the
    // Soap binding gives it.
    for (const auto& p : get.FindOperation("RetornarAnomalias")->parameters)
        EXPECT_EQ(&p.type(), &builtin::String()) << p.name << " travels as text";

    const auto& atm = generated::ATMWebSvrPortType_Interface();
    const auto* averba = atm.FindOperation("averbaATM");
    // Guards the access to index 48, the last of the 49 parameters.
    ASSERT_EQ(averba->parameters.size(), 49u);
    EXPECT_EQ(std::string(averba->parameters[48].name), "TipoDeViagem");

    const auto& isdm = generated::ISDM_Interface();
    ASSERT_EQ(isdm.operations.size(), 9u);
    EXPECT_EQ(std::string(isdm.operations[0].name), "AS_ApplyUpdates");
    EXPECT_EQ(&isdm.FindOperation("XmlArmazenado")->result(), &builtin::UnsignedByte());
    const auto* records = isdm.FindOperation("AS_GetRecords");
    // Position 4 is the fifth parameter. Direction matters to callers: an InOut value is sent and
    // read back, an Out value is only read back.
    EXPECT_EQ(records->parameters[4].direction, ParamDirection::InOut);   // Params
    EXPECT_EQ(records->parameters[6].direction, ParamDirection::Out);     // RecsOut
    EXPECT_EQ(isdm.FindOperation("AS_Execute")->result, nullptr);
    EXPECT_EQ(generated::ISDMCep_Interface().operations.size(), 9u);

    const auto* execute = generated::WSTransacional_Interface().FindOperation("execute");
    // This is the same element name that the unit's registration passes in the ReturnName option
    // of the execute operation, so the two must change together.
    EXPECT_EQ(std::string(execute->resultElement), "return");
}

} // namespace
} // namespace vornu::services
