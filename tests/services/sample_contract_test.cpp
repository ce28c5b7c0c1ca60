// The generated code of a data-contract sample: operation and parameter entries with their options,
// record and alias registrations, default marks, fixed-order records, enumerations and value lists.
#include "sample/service_types.h"
#include "sample/service_units.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::services {
namespace {

// Runs the sample's registration afresh for each test, under four made-up base URIs, and keeps the
// journal entries of that run for the tests to compare.
class ServicesSampleContract : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceNamespaces::Set(ServiceNamespaces::DotNetDefaultService, "http://svc.example/");
        ServiceNamespaces::Set(ServiceNamespaces::DataContractBase, "http://dc.example/");
        ServiceNamespaces::Set(ServiceNamespaces::SerializationArrays, "http://arrays.example/");
        ServiceNamespaces::Set(ServiceNamespaces::WcfMessage, "http://wcf.example/");
        // The journal keeps growing across runs. Its size before the registration marks where this
        // run's entries start.
        auto mark = GetRegistrationJournal().Size();
        {
            // The inner block closes the unit's scope before the journal is read.
            UnitScope scope("WSSample");
            generated::RegisterUnit_WSSample();
        }
        entries_ = GetRegistrationJournal().Since(mark);
    }
    // The four settings are static and would carry over into later tests.
    void TearDown() override { ServiceNamespaces::RestoreDefaults(); }

    // Copies the matching entries in journal order. The record test depends on that order when it
    // reads a type and its alias as neighbours.
    std::vector<JournalEntry> Calls(RegistrationCall call) const
    {
        std::vector<JournalEntry> out;
        for (const auto& e : entries_)
            if (e.call == call)
                out.push_back(e);
        return out;
    }

    // Entries of this test's own run, starting with the interface at index 0.
    std::vector<JournalEntry> entries_;
};

TEST_F(ServicesSampleContract, OperationEntriesThenParameterEntriesWithResultLast)
{
    // Guards the fixed indexes 0 to 2 used right below.
    ASSERT_GE(entries_.size(), 3u);
    EXPECT_EQ(entries_[0].call, RegistrationCall::Interface);
    EXPECT_EQ(entries_[0].namespaceUri, "http://svc.example/");
    // The action is stored with its placeholder unexpanded; the operation name is filled in when
    // an action is asked for.
    EXPECT_EQ(entries_[1].text, "http://svc.example/ISample/%operationName%");
    EXPECT_EQ(entries_[2].call, RegistrationCall::InvokeOption);

    // The four columns compared for an operation or parameter entry. They are copied out as plain
    // values so that the table below can be written by hand.
    struct Entry {
        RegistrationCall call;
        std::string name;
        std::string option;
        Marks marks;
    };
    // Data-contract base plus path, the same joining that ServiceNamespaces::Resolve does.
    const std::string carga = "http://dc.example/Dominio.ObjetosDeValor.WebService.Carga";
    const std::string sgt = "http://dc.example/SGT.WebService";
    // Order matters. An operation is followed by its parameters and then by its result, whose name
    // equals the operation's ReturnName option: Enviar has four parameters and closes with
    // EnviarResult. Paginar and Listar take no parameters, so their result follows at once.
    // Parameters that need no namespace, such as numero, have an empty option text.
    const std::vector<Entry> expected{
        {RegistrationCall::Operation, "Enviar", "[ReturnName=\"EnviarResult\"]", 5},
        {RegistrationCall::Parameter, "protocolo", "[Namespace=\"" + carga + "\"]", 4},
        {RegistrationCall::Parameter, "postagens", "[Namespace=\"" + carga + "\", ArrayItemName=\"PostagemCorreios\"]", 4},
        {RegistrationCall::Parameter, "numero", "", 4},
        {RegistrationCall::Parameter, "completo", "", 4},
        {RegistrationCall::Parameter, "EnviarResult", "[Namespace=\"" + sgt + "\"]", 4},
        {RegistrationCall::Operation, "Agrupar", "[ReturnName=\"AgruparResult\"]", 5},
        {RegistrationCall::Parameter, "ProtocoloCargas", "[Namespace=\"http://arrays.example/\", ArrayItemName=\"int\"]", 4},
        {RegistrationCall::Parameter, "forma",
         "[Namespace=\"http://dc.example/Dominio.ObjetosDeValor.Embarcador.Enumeradores\"]", 0},
        {RegistrationCall::Parameter, "AgruparResult", "[Namespace=\"" + sgt + "\"]", 4},
        {RegistrationCall::Operation, "Subir", "[ReturnName=\"SubirResult\"]", 5},
        {RegistrationCall::Parameter, "arquivo", "[Namespace=\"http://wcf.example/\"]", 0},
        {RegistrationCall::Parameter, "booking", "[Namespace=\"" + carga + "\"]", 4},
        {RegistrationCall::Parameter, "SubirResult", "[Namespace=\"" + sgt + "\"]", 4},
        {RegistrationCall::Operation, "Paginar", "[ReturnName=\"PaginarResult\"]", 5},
        {RegistrationCall::Parameter, "PaginarResult", "[Namespace=\"" + sgt + "\"]", 4},
        {RegistrationCall::Operation, "Listar", "[ReturnName=\"ListarResult\"]", 5},
        {RegistrationCall::Parameter, "ListarResult", "[Namespace=\"" + sgt + "\"]", 4},
    };
    ASSERT_GE(entries_.size(), 3 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The three interface entries come first, so expected[0] is compared with entries_[3].
        const auto& got = entries_[3 + i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(got.call, expected[i].call);
        EXPECT_EQ(got.name, expected[i].name);
        EXPECT_EQ(got.optionText, expected[i].option);
        EXPECT_EQ(got.marks, expected[i].marks);
    }
    // With 18 expected rows this is entry 21, the first one after ListarResult.
    EXPECT_EQ(entries_[3 + expected.size()].call, RegistrationCall::Type) << "types follow the operations";
}

TEST_F(ServicesSampleContract, RecordsUnderOwnNamesWithTheirAliasesAfterThem)
{
    auto records = Calls(RegistrationCall::Record);
    // Ten record types with two entries apiece. The exact even count also keeps records[i + 1] in
    // range in the loop.
    ASSERT_EQ(records.size(), 20u);
    // Steps by two because a type's own registration is directly followed by its alias.
    for (std::size_t i = 0; i < records.size(); i += 2) {
        const auto& type = records[i];
        const auto& alias = records[i + 1];
        SCOPED_TRACE(type.type->qualifiedName);
        EXPECT_EQ(alias.type, type.type);
        EXPECT_FALSE(type.elementAlias);
        EXPECT_TRUE(alias.elementAlias);
        // The plain XML name is left for the alias. The type's own entry therefore needs a
        // different registry name and carries the XML name as its external name.
        EXPECT_NE(type.name, type.type->xmlName) << "the complex type takes a registry name of its own";
        EXPECT_EQ(type.externalName, type.type->xmlName);
        // Two types share the XML name Veiculo, and a registry name can be held once in a unit.
        // The alias of Rest.Veiculo has it, so this one takes another name and must state
        // "Veiculo" as its external name. The other aliases are registered under the XML name
        // itself and leave the external name empty.
        if (std::string(type.type->qualifiedName) == "Frota.Veiculo") {
            EXPECT_NE(alias.name, "Veiculo") << "second alias beside Rest.Veiculo";
            EXPECT_EQ(alias.externalName, "Veiculo");
        } else {
            EXPECT_EQ(alias.name, type.type->xmlName);
            EXPECT_EQ(alias.externalName, "");
        }
    }
    auto types = Calls(RegistrationCall::Type);
    EXPECT_EQ(types.size(), 5u + 2u) << "five lists (the upload body among them) and two enumerations";
    const TypeInfo& body = sample_wcf::StreamBody_Type();
    EXPECT_EQ(body.kind, TypeKind::List) << "the upload body registers and counts as a list type";
    EXPECT_TRUE(body.body);
    // element is called through on the next line, so a null must stop the test here.
    ASSERT_NE(body.element, nullptr);
    EXPECT_EQ(&body.element(), &builtin::Base64Binary()) << "written as base64Binary";
    EXPECT_EQ(Calls(RegistrationCall::MemberOption).size(), 4u);
    // Both Veiculo types are found under their own namespaces.
    const auto& registry = GetTypeRegistry();
    // One XML name in two namespaces must lead to two types; the namespace alone tells them apart.
    EXPECT_EQ(registry.Find("http://dc.example/Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"),
              &sample_frota::Veiculo::StaticType());
    EXPECT_EQ(registry.Find("http://dc.example/Dominio.ObjetosDeValor.WebService.Rest", "Veiculo"),
              &sample_rest::Veiculo::StaticType());
    EXPECT_EQ(registry.ItemName(sample_carga::Protocolos::StaticType(), "CNPJs"), "string");
}

// A writer emits the members without a presence flag always and the others once set, in sequence order.
TEST_F(ServicesSampleContract, MembersToWriteFollowThePresenceFlags)
{
    // Reduces the chosen members to their names, so that both the selection and its order can be
    // compared.
    auto names = [](const RemotableRecord& r) {
        std::vector<std::string> out;
        for (const MemberInfo* m : MembersToWrite(r))
            out.push_back(m->name);
        return out;
    };
    sample_carga::Protocolos protocolos;
    EXPECT_TRUE(names(protocolos).empty()) << "a new record writes none of its optional members";
    // Zero and the empty string still count as set, because the setter raises the flag whatever
    // the value. The calls are made in the reverse of the expected order, to show that the output
    // follows the record's sequence and not the order of the calls.
    protocolos.Set_protocoloIntegracaoCarga(0);
    protocolos.Set_Remetente("");
    EXPECT_EQ(names(protocolos), (std::vector<std::string>{"Remetente", "protocoloIntegracaoCarga"}));

    // Nothing is set on this record, not even Status, and all three members are still listed.
    sample_carga::Booking booking;
    EXPECT_EQ(names(booking), (std::vector<std::string>{"Reference", "ModeOfTransport", "Status"}))
        << "required members are always written, in the fixed order";
}

TEST_F(ServicesSampleContract, DefaultMarksAndFixedOrderRecords)
{
    const auto& p = sample_carga::Protocolos::StaticType();
    // Remetente, Veiculo and Dias share one value, while protocoloIntegracaoCarga below has 1. A
    // change in how marks are derived shows up here first.
    EXPECT_EQ(p.FindMember("Remetente")->marks, 5u);
    EXPECT_EQ(p.FindMember("Veiculo")->marks, 5u);
    EXPECT_EQ(p.FindMember("Dias")->marks, 5u);
    EXPECT_EQ(p.FindMember("protocoloIntegracaoCarga")->marks, 1u);
    const auto& v = sample_frota::Veiculo::StaticType();
    EXPECT_EQ(v.FindMember("Conta")->marks, 1u);
    // PossuiTag has 5 where its neighbours Conta and Tara have 1; being nullable is what sets it
    // apart.
    EXPECT_EQ(v.FindMember("PossuiTag")->marks, 5u) << "nullable";
    EXPECT_EQ(v.FindMember("Tara")->marks, 1u);

    const auto& b = sample_carga::Booking::StaticType();
    std::vector<std::string> names;
    for (const auto& m : b.members) {
        names.push_back(m.name);
        // A null specified accessor is how a member says that it has no presence flag, and
        // MembersToWrite lists such members unconditionally.
        EXPECT_EQ(m.specified, nullptr) << m.name << ": fixed-order records have no presence flags";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Reference", "ModeOfTransport", "Status"}));
    // Reference and ModeOfTransport differ by 4, the same step as between 5 and 1 in the records
    // above, but without the 1 that the flagged members there have.
    EXPECT_EQ(b.FindMember("Reference")->marks, 4u);
    EXPECT_EQ(b.FindMember("ModeOfTransport")->marks, 0u);
}

TEST_F(ServicesSampleContract, WrapperInstancesTakeTheirTemplatesMembers)
{
    // Collected in declaration order, so the comparison fails on a moved member as well as on a
    // missing one.
    std::vector<std::string> names;
    for (const auto& m : sample_sgt::RetornoOfboolean::StaticType().members)
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"}));

    // The type is held by reference, so the table points at the registered descriptions and the
    // registry look-up below gets the same object.
    struct Case {
        const TypeInfo& type;
        const char* member;
        Marks marks;
        std::string items;
    };
    const auto& registry = GetTypeRegistry();
    // The payload decides the row. A boolean or int Objeto has marks 1; a list or a nested record
    // has 5. Item names appear just for lists: "string" for the array and "int" for the page's
    // Itens. The result holding a page has none on Objeto, since the page is a record.
    for (const auto& c : {Case{sample_sgt::RetornoOfboolean::StaticType(), "Objeto", 1, ""},
                          Case{sample_sgt::RetornoOfint::StaticType(), "Objeto", 1, ""},
                          Case{sample_sgt::RetornoOfArrayOfstringuHEDJ7Dj::StaticType(), "Objeto", 5, "string"},
                          Case{sample_sgt::PaginacaoOfint::StaticType(), "Itens", 5, "int"},
                          Case{sample_sgt::RetornoOfPaginacaoOfint51p1vPsU::StaticType(), "Objeto", 5, ""},
                          Case{sample_sgt::RetornoOfPaginacaoOfint51p1vPsU::StaticType(), "DataRetorno", 5, ""}}) {
        SCOPED_TRACE(std::string(c.type.xmlName) + "." + c.member);
        EXPECT_EQ(c.type.FindMember(c.member)->marks, c.marks);
        EXPECT_EQ(c.type.FindMember(c.member)->itemName, c.items);
        // The item name is kept on the member and is also reachable through the registry; the two
        // must agree.
        EXPECT_EQ(registry.ItemName(c.type, c.member), c.items);
    }

    // A paged result owns its page, which owns nothing.
    EXPECT_TRUE(sample_sgt::RetornoOfPaginacaoOfint51p1vPsU::kHasReleaseStep);
    // Holding a list of plain values does not call for a release step; holding another record
    // does, as with the paged result above.
    EXPECT_FALSE(sample_sgt::PaginacaoOfint::kHasReleaseStep);
    EXPECT_FALSE(sample_sgt::RetornoOfArrayOfstringuHEDJ7Dj::kHasReleaseStep);
    sample_sgt::RetornoOfboolean r;
    // False is also what an unset flag might suggest, so this proves that the setter records
    // presence separately from the value.
    r.Set_Status(false);
    EXPECT_TRUE(r.Status_Specified()) << "present and false differs from absent";
    EXPECT_FALSE(r.Objeto_Specified());
}

TEST_F(ServicesSampleContract, EnumerationsAndValueLists)
{
    const auto& e = sample_enums::TipoContaBanco_Type();
    // The size is settled before the next line indexes into the values.
    ASSERT_EQ(e.values.size(), 4u);
    // The enumerator's number is its index into the texts. The text has a cedilla that the C++
    // name lacks, so it cannot be rebuilt from the enumerator and has to come from this table.
    EXPECT_EQ(std::string(e.values[static_cast<int>(sample_enums::TipoContaBanco::Poupanca)]), "Poupança");

    sample_frota::Veiculo veiculo;
    EXPECT_EQ(veiculo.Conta(), sample_enums::TipoContaBanco::Nenhum) << "a new record holds the first value";
    veiculo.Set_Conta(sample_enums::TipoContaBanco::Salario);
    EXPECT_TRUE(veiculo.Conta_Specified());
    // Through the member description an enumeration reads as a 64-bit integer. Salario gives 3,
    // the last index of the four values.
    EXPECT_EQ(std::get<std::int64_t>(veiculo.Type().FindMember("Conta")->value(veiculo)), 3);

    sample_carga::Protocolos p;
    p.Set_Dias({sample_enums::DiaSemana::Segunda, sample_enums::DiaSemana::Terca});
    p.Set_CNPJs({"00.000.000/0001-91"});
    EXPECT_EQ(p.Dias().size(), 2u);
    // A list reads as its number of entries, not its contents: one CNPJ gives 1.
    EXPECT_EQ(std::get<ListCount>(p.Type().FindMember("CNPJs")->value(p)).entries, 1u);

    sample_carga::Booking booking;
    booking.Set_ModeOfTransport(2);
    // The record takes over the unique_ptr. Owning another record in this way goes with the
    // release step checked below.
    booking.Set_Status(std::make_unique<sample_carga::Protocolos>());
    EXPECT_NE(booking.Status(), nullptr);
    EXPECT_TRUE(sample_carga::Booking::kHasReleaseStep);
}

} // namespace
} // namespace vornu::services
