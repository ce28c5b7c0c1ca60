// The registries themselves: created on first use with the built-in types, look-ups by namespace and
// XML name, interface state, option texts.
#include "UnitRun.h"

#include "services/cargo/common/Registries.h"
#include "services/cargo/common/ServiceNamespaces.h"
#include "services/generated/service_types.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vornu::services {
namespace {

// No unit is run here, so the names must resolve from what the registry sets up by itself when it
// is first asked for.
TEST(ServicesRegistries, BuiltInTypesAreThereFromTheFirstUse)
{
    const auto& types = GetTypeRegistry();
    for (const char* name : {"string", "int", "short", "unsignedByte", "long", "double", "boolean", "dateTime",
                             "decimal", "anyType", "base64Binary"}) {
        const auto* t = types.Find(builtin::XmlSchemaNamespace, name);
        // A hard assertion, because the next line dereferences the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->kind, TypeKind::Builtin);
    }
    EXPECT_EQ(types.Find(builtin::XmlSchemaNamespace, "String"), nullptr) << "XML names compare exactly";
    // Compares addresses: two calls must hand back one object, or registrations made through one
    // reference would be missing from the other.
    EXPECT_EQ(&GetInvocationRegistry(), &GetInvocationRegistry());
}

TEST(ServicesRegistries, LookUpTypesByNamespaceAndXmlName)
{
    // Set before the units run and kept until the last look-up, because the trips look-ups below
    // name this URI.
    ServiceNamespaces::Set(ServiceNamespaces::TripMonitoring, "urn:test:trips");
    testing::RunUnit("WSIntegracaoRavex");
    testing::RunUnit("WS_CEP");
    const auto& types = GetTypeRegistry();
    EXPECT_EQ(types.Find("urn:test:trips", "Viagem"), &ravex::Viagem::StaticType());
    EXPECT_EQ(types.Find("urn:test:trips", "NotaFiscal"), &ravex::NotaFiscal::StaticType());
    EXPECT_EQ(types.Find("urn:ActionWebService", "CepStruct"), &actionws::CepStruct::StaticType());
    EXPECT_EQ(types.Find("urn:V_EVO", "CepStruct"), nullptr) << "the namespace is part of the identity";
    EXPECT_EQ(types.Find("urn:test:trips", "Ravex.Viagem"), nullptr) << "qualified names never reach the wire";
    // Item names belong to a pair of type and member. Both types have a member called Entregas,
    // but the one in Viagem has no item name, and that is reported as an empty string.
    EXPECT_EQ(types.ItemName(ravex::ViagemPlanejada::StaticType(), "Entregas"), "EntregaPlanejada");
    EXPECT_EQ(types.ItemName(ravex::Viagem::StaticType(), "Entregas"), "");

    // Both registrations of an aliased record lead to the one type.
    auto all = types.FindAll("urn:test:trips", "Retorno");
    // Without this floor an empty result would let the loop below pass without checking anything.
    ASSERT_GE(all.size(), 2u);
    for (const auto* r : all) {
        EXPECT_EQ(r->type, &ravex::Retorno::StaticType());
        EXPECT_EQ(r->XmlName(), "Retorno");
    }
    // The settings are static and outlive the test, so the defaults go back for whatever runs
    // next.
    ServiceNamespaces::RestoreDefaults();
}

TEST(ServicesRegistries, InterfaceCallsNeedTheInterfaceFirst)
{
    // Never handed to the registry as an interface of its own, so both calls below must refuse it
    // with a logic_error.
    static const InterfaceInfo lonely{"NeverRegistered", NamespaceRef{NamespaceSource::Literal, "urn:x"}, {}};
    EXPECT_THROW(GetInvocationRegistry().RegisterDefaultSoapAction(lonely, "x"), std::logic_error);
    EXPECT_THROW(GetInvocationRegistry().RegisterOperation(lonely, "op", "", "", 0), std::logic_error);
}

TEST(ServicesRegistries, SoapActionReplacesEveryPlaceholder)
{
    RegisteredInterface i;
    // Two placeholders on purpose: replacing just the first would give "urn:a#Op/%operationName%".
    i.defaultSoapAction = "urn:a#%operationName%/%operationName%";
    EXPECT_EQ(i.SoapActionFor("Op"), "urn:a#Op/Op");
    // An empty template stays empty; the operation name is not used in its place.
    i.defaultSoapAction = "";
    EXPECT_EQ(i.SoapActionFor("Op"), "");
}

TEST(ServicesRegistries, OptionTexts)
{
    // No options give an empty text, not an empty pair of brackets.
    EXPECT_EQ(MakeOptionText({}), "");
    EXPECT_EQ(MakeOptionText({{"ReturnName", "GerarEncaixeRetiraResult"}}), "[ReturnName=\"GerarEncaixeRetiraResult\"]");
    std::string both = MakeOptionText({{"Namespace", "urn:ns"}, {"ArrayItemName", "PostagemCorreios"}});
    EXPECT_EQ(both, "[Namespace=\"urn:ns\", ArrayItemName=\"PostagemCorreios\"]");
    EXPECT_EQ(OptionValue(both, "Namespace"), "urn:ns");
    EXPECT_EQ(OptionValue(both, "ArrayItemName"), "PostagemCorreios");
    // "Name" begins "Namespace" and ends "ArrayItemName". A plain search for Name=" would hit the
    // second option and return PostagemCorreios.
    EXPECT_EQ(OptionValue(both, "Name"), "") << "option names match whole";
    EXPECT_EQ(OptionValue("", "Namespace"), "");
}

TEST(ServicesNamespaceSettings, DefaultsSettingsAndDataContractPaths)
{
    ServiceNamespaces::RestoreDefaults();
    EXPECT_EQ(ServiceNamespaces::Get(ServiceNamespaces::DotNetDefaultService), "http://tempuri.org/");
    ServiceNamespaces::Set(ServiceNamespaces::DataContractBase, "http://contracts.example/");
    // The path is appended to the base as it stands, so the slash between them has to come from
    // the setting.
    EXPECT_EQ(ServiceNamespaces::Resolve({NamespaceSource::DataContract, "SGT.WebService"}),
              "http://contracts.example/SGT.WebService");
    EXPECT_EQ(ServiceNamespaces::Resolve({NamespaceSource::Literal, "urn:V_EVO"}), "urn:V_EVO");
    // Unknown names fail in both directions, so a mistyped name in Set cannot quietly create a new
    // setting.
    EXPECT_THROW(ServiceNamespaces::Get("NoSuchSetting"), std::out_of_range);
    EXPECT_THROW(ServiceNamespaces::Set("NoSuchSetting", "x"), std::out_of_range);
    ServiceNamespaces::RestoreDefaults();
    EXPECT_EQ(ServiceNamespaces::Get(ServiceNamespaces::DataContractBase), "http://schemas.datacontract.org/2004/07/");
}

TEST(ServicesNamespaceSettings, EnvironmentSuppliesADeploymentsValueAndSetWins)
{
    ServiceNamespaces::RestoreDefaults();
    // Checked first because the rest of the test sets and clears the variable by this literal
    // name.
    ASSERT_EQ(ServiceNamespaces::EnvironmentVariable(ServiceNamespaces::TripMonitoring), "VORNU_NS_TRIPMONITORING");
    ::setenv("VORNU_NS_TRIPMONITORING", "http://trips.example/ws", 1);
    EXPECT_EQ(ServiceNamespaces::Get(ServiceNamespaces::TripMonitoring), "http://trips.example/ws");
    // Set while the variable still has its value, which proves the precedence: a value from Set,
    // then a non-empty variable, then the default.
    ServiceNamespaces::Set(ServiceNamespaces::TripMonitoring, "urn:set");
    EXPECT_EQ(ServiceNamespaces::Get(ServiceNamespaces::TripMonitoring), "urn:set");
    // Drops "urn:set", which would otherwise still win and hide what the empty variable does.
    ServiceNamespaces::RestoreDefaults();
    ::setenv("VORNU_NS_TRIPMONITORING", "", 1);
    EXPECT_EQ(ServiceNamespaces::Get(ServiceNamespaces::TripMonitoring), "urn:vornu:trip-monitoring")
        << "an empty variable leaves the default";
    ::unsetenv("VORNU_NS_TRIPMONITORING");
}

} // namespace
} // namespace vornu::services
