// Message records: defaults of a new record, presence flags, ownership, release order, the shared
// document member, and the member description the type registry reads.
#include "services/cargo/common/ReleaseTrace.h"
#include "services/generated/service_types.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::services {
namespace {

// Collects what is destroyed, by kind and address, while it lives.
class ReleaseLog {
public:
    // The callback captures this, so a log has to stay at its address for as long as it observes.
    ReleaseLog()
        : observer_([this](std::string_view what, const void* object) {
              // The kind is copied into a string because a view need not outlive the call. The
              // address serves only as an identity and must not be dereferenced, since the object
              // is being destroyed.
              events_.emplace_back(std::string(what), object);
          })
    {
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> out;
        for (const auto& e : events_)
            out.push_back(e.first);
        return out;
    }
    // Returns a reference to the live list, so later releases and Clear change what the caller
    // sees.
    const std::vector<std::pair<std::string, const void*>>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    // Declared before the observer on purpose: members are destroyed in reverse order, so the
    // observer goes first and the callback cannot reach a destroyed vector.
    std::vector<std::pair<std::string, const void*>> events_;
    ScopedReleaseObserver observer_;
};

// The text has to be a valid decimal, otherwise the constructor throws ConversionError.
std::unique_ptr<XsDecimal> Dec(const char* text) { return std::make_unique<XsDecimal>(text); }

TEST(ServicesRecords, NewRecordHoldsDefaultsAndNoPresence)
{
    ravex::Viagem v;
    EXPECT_EQ(v.Identificador(), "");
    // An empty value and an absent one are different states, so the flag is checked apart from the
    // text.
    EXPECT_FALSE(v.Identificador_Specified());
    EXPECT_FALSE(v.Entregas_Specified());
    EXPECT_EQ(v.IdCliente(), 0);
    EXPECT_FALSE(v.PossuiOrdemEspecial());
    EXPECT_EQ(v.Peso(), nullptr);
    EXPECT_EQ(v.EstimativaInicio(), nullptr);
    EXPECT_TRUE(v.Entregas().Empty());
    // No optional member of a new record is present.
    for (const auto& m : v.Type().members) {
        // A required member has no presence function, so this test must come before the call.
        if (m.specified) {
            EXPECT_FALSE(m.specified(v)) << m.name;
        }
    }
}

TEST(ServicesRecords, SettersMarkPresenceWhateverTheValue)
{
    ravex::Viagem v;
    v.Set_Identificador("");
    EXPECT_TRUE(v.Identificador_Specified()) << "an empty string is present";
    // Presence follows from calling the setter, not from what is passed, so even an empty list or
    // a null record counts as present.
    v.Set_Entregas(RecordList<ravex::Entrega>{});
    EXPECT_TRUE(v.Entregas_Specified()) << "an empty list is present";

    ravex::sgrAdicionarProgramacaoResult r;
    r.Set_ReturnDataset(nullptr);
    EXPECT_TRUE(r.ReturnDataset_Specified()) << "an absent record is present";
    EXPECT_EQ(r.ReturnDataset(), nullptr);

    // Required members are written directly and have no flag.
    v.Set_QtdCaixas(12);
    EXPECT_EQ(v.QtdCaixas(), 12);
    EXPECT_EQ(v.Type().FindMember("QtdCaixas")->specified, nullptr);

    // Flags never clear.
    v.Set_Identificador("X1");
    // Going back to the default text does not undo presence: the member stays marked as set.
    v.Set_Identificador("");
    EXPECT_TRUE(v.Identificador_Specified());
}

// Builds a nested record, destroys it and compares the kinds in the order they are reported. Each
// owner is reported after what it owns.
TEST(ServicesRecords, ReleaseOrderListsFirstThenOwnedMembersInMemberOrder)
{
    ReleaseLog log;
    {
        auto v = std::make_unique<ravex::Viagem>();
        RecordList<ravex::Entrega> entregas;
        for (int i = 0; i < 3; ++i) {
            auto& e = entregas.AddNew();
            // The cast is needed because i + 1 is an int and the member is set as a 16-bit value.
            // The deliveries get 1, 2 and 3.
            e.Set_Sequencia(static_cast<std::int16_t>(i + 1));
        }
        // The second delivery carries an invoice with one item, released depth first.
        RecordList<ravex::NotaFiscal> notas;
        RecordList<ravex::Item> itens;
        itens.AddNew().Set_Quantidade(Dec("2.5"));
        notas.AddNew().Set_Itens(std::move(itens));
        // Index 1 is the second delivery, as positions start at 0. Its invoice, item and decimal
        // should therefore appear between the first and the second Entrega in the log.
        entregas.At(1)->Set_NotasFiscais(std::move(notas));

        // These setters run in exactly the reverse of the expected release order, so a release
        // that merely followed the calls would fail the test.
        v->Set_InicioPreFrio(std::make_unique<XsDateTime>(DateTime(46000.5)));
        v->Set_Peso(Dec("1250.75"));
        v->Set_EstimativaInicio(std::make_unique<XsDateTime>(DateTime(46000.0)));
        v->Set_Entregas(std::move(entregas));
        // Drops anything reported while the record was being built, so the log holds only what the
        // reset below destroys.
        log.Clear();
        v.reset();
    }
    // Ten events: six from the list of deliveries with their contents, three from the separately
    // owned members, and the record itself last.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{
                               "Entrega",
                               "decimal", "Item", "Ravex.NotaFiscal", "Entrega",
                               "Entrega",
                               "dateTime",   // EstimativaInicio
                               "decimal",    // Peso
                               "dateTime",   // InicioPreFrio
                               "Ravex.Viagem"}));
}

TEST(ServicesRecords, SetterReplacingAnOwnedValueFreesTheOldOne)
{
    ReleaseLog log;
    ravex::Viagem v;
    v.Set_Peso(Dec("1"));
    // Kept only to compare addresses. The next setter frees the object, so the pointer must not be
    // followed after that.
    const void* first = v.Peso();
    v.Set_Peso(Dec("2"));
    // Stops the test if the count is wrong, because the next line reads the first event. The one
    // event is the old decimal, since the moved-from pointer has nothing left to free.
    ASSERT_EQ(log.Events().size(), 1u);
    EXPECT_EQ(log.Events()[0].second, first);
    EXPECT_EQ(v.Peso()->Text(), "2");

    RecordList<ravex::Entrega> a;
    a.AddNew();
    a.AddNew();
    v.Set_Entregas(std::move(a));
    log.Clear();
    RecordList<ravex::Entrega> b;
    b.AddNew();
    v.Set_Entregas(std::move(b));
    // Both old deliveries are released, and the new one is not reported because its ownership only
    // moved into the record.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"Entrega", "Entrega"}));
    EXPECT_EQ(v.Entregas().Size(), 1u);
}

TEST(ServicesRecords, DocumentMemberIsHeldBySharedReference)
{
    auto doc = std::make_shared<XmlDocument>("<xs:schema/>");
    // Observes the document without counting as a holder, so it shows when the document is really
    // destroyed.
    std::weak_ptr<XmlDocument> watch = doc;
    {
        ravex::sgrAdicionarProgramacaoResult result;
        auto dataset = std::make_unique<ravex::ReturnDataset>();
        dataset->Set_schema(doc);
        result.Set_ReturnDataset(std::move(dataset));
        // One reference is held by doc and one by the data set inside the result. Leaving the
        // block drops the second.
        EXPECT_EQ(doc.use_count(), 2);
        EXPECT_EQ(result.ReturnDataset()->schema()->Xml(), "<xs:schema/>");
    }
    EXPECT_EQ(doc.use_count(), 1) << "the record released its reference; the other holder keeps the document";
    doc.reset();
    EXPECT_TRUE(watch.expired()) << "the document goes with its last reference";

    auto only = std::make_shared<XmlDocument>("<xs:schema/>");
    std::weak_ptr<XmlDocument> watchOnly = only;
    {
        ravex::ReturnDataset dataset;
        // The move leaves only empty, so the data set becomes the sole holder and the document
        // must die with it at the end of the block.
        dataset.Set_schema(std::move(only));
    }
    EXPECT_TRUE(watchOnly.expired());
}

TEST(ServicesRecords, ReleaseStepOnlyWhereSomethingIsOwned)
{
    EXPECT_TRUE(ravex::Viagem::kHasReleaseStep);
    EXPECT_TRUE(ravex::sgrRetornaReservasCliente::kHasReleaseStep);   // a list of records
    EXPECT_TRUE(pamcard::requestTO::kHasReleaseStep);
    EXPECT_TRUE(ravex::Table1::kHasReleaseStep);                      // dateTime members
    // Members held by value, such as the number and text in this record, need no release step of
    // their own.
    EXPECT_FALSE(ravex::Retorno::kHasReleaseStep);
    EXPECT_TRUE(ravex::ReturnDataset::kHasReleaseStep);               // releases its reference to the document
    EXPECT_FALSE(pamcard::fieldTO::kHasReleaseStep);
    EXPECT_FALSE(actionws::CepStruct::kHasReleaseStep);
    EXPECT_FALSE(evo::NFeStruct::kHasReleaseStep);
}

TEST(ServicesRecords, PaymentCardRequestOwnsItsFields)
{
    ReleaseLog log;
    {
        pamcard::requestTO request;
        RecordList<pamcard::fieldTO> fields;
        for (const char* key : {"viagem.id", "viagem.cartao", "viagem.valor"}) {
            auto& f = fields.AddNew();
            f.Set_key(key);
        }
        request.Set_fields(std::move(fields));
        EXPECT_EQ(request.fields().Size(), 3u);
        EXPECT_EQ(request.fields().At(2)->key(), "viagem.valor");
        log.Clear();
    }
    // The local list is destroyed before the request but adds no events, as the move left it
    // empty. The three fields are reported once each, ahead of their owner.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"fieldTO", "fieldTO", "fieldTO", "requestTO"}));
}

TEST(ServicesRecords, MemberDescriptionInSequenceOrderWithValueAccess)
{
    ravex::Retorno r;
    const auto& t = r.Type();
    // Compares addresses: every use must get the one static description, because the registration
    // tests match types by pointer.
    EXPECT_EQ(&t, &ravex::Retorno::StaticType());
    ASSERT_EQ(t.members.size(), 3u);
    EXPECT_EQ(std::string(t.members[0].name), "Id");
    EXPECT_EQ(std::string(t.members[1].name), "Mensagem");
    EXPECT_EQ(std::string(t.members[2].name), "Identificador");
    EXPECT_EQ(std::string(t.xmlName), "Retorno");

    r.Set_Id(42);
    r.Set_Mensagem("ok");
    // std::get also checks the kind of value delivered, as it throws when the variant holds
    // another alternative. Integers arrive as 64-bit values and strings as pointers to the
    // member's own text.
    EXPECT_EQ(std::get<std::int64_t>(t.members[0].value(r)), 42);
    EXPECT_EQ(*std::get<const std::string*>(t.members[1].value(r)), "ok");
    EXPECT_TRUE(t.members[1].specified(r));
    EXPECT_FALSE(t.members[2].specified(r));

    ravex::Viagem v;
    RecordList<ravex::Entrega> e;
    e.AddNew();
    e.AddNew();
    v.Set_Entregas(std::move(e));
    // A list member yields the number of its entries through this access, not the entries
    // themselves.
    EXPECT_EQ(std::get<ListCount>(v.Type().FindMember("Entregas")->value(v)).entries, 2u);
    EXPECT_EQ(v.Type().FindMember("Entregas")->type().kind, TypeKind::List);
    EXPECT_EQ(v.Type().FindMember("Entregas")->type().element, &ravex::Entrega_Type);
    EXPECT_EQ(std::string(v.Type().FindMember("Entregas")->itemName), "") << "items under the item type's name";
    EXPECT_EQ(std::string(ravex::ViagemPlanejada::StaticType().FindMember("Entregas")->itemName), "EntregaPlanejada");
}

TEST(ServicesRecords, DecimalKeepsItsTextAndRefusesOtherText)
{
    // A sign is optional and digits may be missing on one side of the point, but not on both. The
    // long number shows that the text is kept as given, where a double would lose digits.
    for (const char* ok : {"0", "12.50", "-0.5", "+.5", "3.", "123456789012345678901234567890.123456789"}) {
        EXPECT_TRUE(XsDecimal::IsValid(ok)) << ok;
        EXPECT_EQ(XsDecimal(ok).Text(), ok);
    }
    for (const char* bad : {"", ".", "-", "1e3", "1,5", "--1", "1.2.3", " 1", "NaN"}) {
        EXPECT_FALSE(XsDecimal::IsValid(bad)) << bad;
        // The constructor has to refuse exactly what IsValid refuses, so both are tried on each
        // text.
        EXPECT_THROW(XsDecimal{bad}, ConversionError) << bad;
    }
}

} // namespace
} // namespace vornu::services
