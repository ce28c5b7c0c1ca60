// The records and enumerations of the invoice, transport-document and manifest services: the members
// whose names, kinds and marks a careless reading gets wrong, and the release of a paged CT-e answer.
#include "services/cargo/common/ReleaseTrace.h"
#include "services/cargo/common/XsValues.h"
#include "services/generated/service_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornu::services {
namespace {

// Keeps the descriptor's order, which the ordering test below depends on.
std::vector<std::string> MemberNames(const TypeInfo& t)
{
    std::vector<std::string> names;
    for (const auto& m : t.members)
        names.push_back(m.name);
    return names;
}

// Position of a member for order comparisons. A missing member records a failure and returns the
// size, one past the last index, so the caller can go on comparing without reading out of range.
std::size_t IndexOf(const TypeInfo& t, const std::string& member)
{
    auto names = MemberNames(t);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == member)
            return i;
    ADD_FAILURE() << t.qualifiedName << " has no member " << member;
    return names.size();
}

TEST(ServicesFiscalTypes, MembersAsThePeerDeclaresThem)
{
    // The expected marks are a sum of bits: 1 alone for a value member that cannot be nil, 5 when
    // the nillable bit 4 is added. The string, record and list members listed here are all 5.
    struct Case {
        const TypeInfo& record;
        const char* member;
        MemberKind kind;
        const TypeInfo* type;   // the member's type where it matters, else null
        Marks marks;
        std::string items;
    };
    // Names do not settle the kind: DataEmissao is a dateTime in CCe but a string in CTeFatura and
    // MDFe, and TransportadoraEmitente is a different Empresa in MDFe and MDFeAquaviario. Each
    // such difference has its own row, so copying a row from a like-named member is a mistake.
    const Case cases[] = {
        // Two members of one name, of two enumerations in two namespaces.
        {embarcador_cte::DadosAverbacao_Type(), "SeguradoraAverbacao", MemberKind::Enumeration,
         &dominio_enumeradores::IntegradoraAverbacao_Type(), 1, ""},
        {embarcador_cte::ApoliceSeguro_Type(), "SeguradoraAverbacao", MemberKind::Enumeration,
         &embarcador_enumeradores::SeguradoraAverbacao_Type(), 1, ""},
        // Nillable value members, and dateTime members without the mark.
        {embarcador_cte::DadosAverbacao_Type(), "DataRetorno", MemberKind::DateTime, nullptr, 5, ""},
        {embarcador_cte::DadosAverbacao_Type(), "Percentual", MemberKind::Decimal, nullptr, 5, ""},
        {embarcador_cte::DadosAverbacao_Type(), "Adicional", MemberKind::Decimal, nullptr, 1, ""},
        {embarcador_cte::ApoliceSeguro_Type(), "DataUltimoAlerta", MemberKind::DateTime, nullptr, 5, ""},
        {embarcador_cte::ApoliceSeguro_Type(), "FimVigencia", MemberKind::DateTime, nullptr, 1, ""},
        {embarcador_cte::ApoliceSeguro_Type(), "InicioVigencia", MemberKind::DateTime, nullptr, 1, ""},
        {webservice_cte::CCe_Type(), "DataEmissao", MemberKind::DateTime, nullptr, 5, ""},
        {webservice_cte::CCe_Type(), "DataRetornoSefaz", MemberKind::DateTime, nullptr, 5, ""},
        {webservice_cte::CTeFatura_Type(), "DataEmissaoFatura", MemberKind::DateTime, nullptr, 5, ""},
        {webservice_cte::CTeFatura_Type(), "SituacaoFatura", MemberKind::Enumeration, nullptr, 5, ""},
        {webservice_cte::CTeFatura_Type(), "DataEmissao", MemberKind::String, nullptr, 5, ""},
        {webservice_cte::Faturas_Type(), "DataEmissaoFatura", MemberKind::DateTime, nullptr, 5, ""},
        {webservice_cte::Faturas_Type(), "SituacaoFatura", MemberKind::Enumeration, nullptr, 5, ""},
        {mdfe::ValePedagio_Type(), "TipoCompra", MemberKind::Enumeration, &dominio_enumeradores::TipoCompraValePedagio_Type(), 5, ""},
        // The peer's spellings.
        {embarcador_cte::DadosAverbacao_Type(), "NummeroBooking", MemberKind::String, nullptr, 5, ""},
        {embarcador_escrituracao::RetornoIntegracaoPagamento_Type(), "ProtolocoIntegracao", MemberKind::Int, nullptr, 1, ""},
        {webservice_cte::DadosDoMercante_Type(), "ChaveCte", MemberKind::String, nullptr, 5, ""},
        {webservice_cte::DadosCTes_Type(), "ListaCte", MemberKind::RecordList, nullptr, 5, "CTe"},
        {webservice_cte::CCe_Type(), "CampoCCe", MemberKind::RecordList, &webservice_cte::ArrayOfCampoCCe_Type(), 5, "CampoCCe"},
        {webservice_cte::CamposCCe_Type(), "CampoCCe", MemberKind::RecordList, &webservice_cte::ArrayOfCampoCCe_Type(), 5, "CampoCCe"},
        {webservice_ocorrencia::Ocorrencia_Type(), "Pedidos", MemberKind::RecordList, &webservice_ocorrencia::ArrayOfPedido_Type(), 5, "Pedido"},
        // The manifest's kinds.
        {webservice_mdfe::MDFe_Type(), "Serie", MemberKind::Int, nullptr, 1, ""},
        {webservice_mdfe::MDFe_Type(), "DataEmissao", MemberKind::String, nullptr, 5, ""},
        {webservice_mdfe::MDFe_Type(), "DataAutorizacao", MemberKind::DateTime, nullptr, 1, ""},
        {webservice_mdfe::MDFe_Type(), "ChavesDeCTe", MemberKind::ValueList, &arrays::ArrayOfstring_Type(), 5, "string"},
        {webservice_mdfe::MDFe_Type(), "ProtocolosDeCTe", MemberKind::ValueList, &arrays::ArrayOfint_Type(), 5, "int"},
        {webservice_mdfe::MDFe_Type(), "TransportadoraEmitente", MemberKind::Record, &embarcador_pessoas::Empresa_Type(), 5, ""},
        {webservice_mdfe::MDFeAquaviario_Type(), "TransportadoraEmitente", MemberKind::Record, &objetosdevalor::Empresa_Type(), 5, ""},
        {webservice_mdfe::MDFeAquaviario_Type(), "TerminaisOrigem", MemberKind::RecordList, &embarcador_carga::ArrayOfTerminalPorto_Type(), 5, "TerminalPorto"},
        {webservice_mdfe::MDFeManual_Type(), "ListaValePedagio", MemberKind::RecordList, &mdfe::ArrayOfValePedagio_Type(), 5, "ValePedagio"},
        {webservice_mdfe::ProtocoloMDFeManual_Type(), "protocoloMDFeManual", MemberKind::Int, nullptr, 1, ""},
        {embarcador_nfe::TokenNF_Type(), "AverbacaoNF", MemberKind::Record, &embarcador_carga::Averbacao_Type(), 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record.qualifiedName) + "." + c.member);
        // FindMember gives null for a name the record lacks, hence the fatal check before the
        // member is read.
        const MemberInfo* m = c.record.FindMember(c.member);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->kind, c.kind);
        // Rows with a null type check the kind alone. Where a type is given, the addresses are
        // compared, so a type of the same XML name from another namespace does not pass.
        if (c.type) {
            EXPECT_EQ(&m->type(), c.type);
        }
        EXPECT_EQ(m->marks, c.marks);
        // Compared as text, not as pointers; members that are no list must have an empty item
        // name.
        EXPECT_EQ(std::string(m->itemName), c.items);
    }

    // Index 2 tells the two enumerations behind the like-named SeguradoraAverbacao members apart,
    // which shows that the rows above did not compare two copies of one list.
    EXPECT_EQ(std::string(dominio_enumeradores::IntegradoraAverbacao_Type().values[2]), "Quorum");
    EXPECT_EQ(std::string(embarcador_enumeradores::SeguradoraAverbacao_Type().values[2]), "Bradesco");
    // The odd spellings here and in the next check are the expected ones; tidying them in the
    // description would change the value names and fail these checks.
    EXPECT_EQ(std::string(embarcador_enumeradores::SituacaoFatura_Type().values[0]), "EmAntamento");
    EXPECT_EQ(std::string(embarcador_enumeradores::StatusTitulo_Type().values[2]), "Atrazada");
    EXPECT_EQ(embarcador_enumeradores::TipoDocumentoRetorno_Type().values.size(), 4u);
}

// Members are ordered by character code, not alphabetically without regard to case. An order
// changed to look more natural fails here.
TEST(ServicesFiscalTypes, OrdinalMemberOrder)
{
    const TypeInfo& dados = embarcador_cte::DadosAverbacao_Type();
    ASSERT_EQ(dados.members.size(), 23u);
    // The second characters decide: T is 0x54 and h is 0x68, so CTe comes before ChaveCTe.
    EXPECT_LT(IndexOf(dados, "CTe"), IndexOf(dados, "ChaveCTe")) << "capitals sort before small letters";
    // A small t is 0x74, above all the capitals, so this name goes to the end of the 23.
    EXPECT_EQ(MemberNames(dados).back(), "tentativasIntegracao");
    const TypeInfo& ocorrencia = webservice_ocorrencia::Ocorrencia_Type();
    // The same rule with P, 0x50, against o, 0x6F.
    EXPECT_LT(IndexOf(ocorrencia, "CPFResponsavel"), IndexOf(ocorrencia, "CodigoIntegracao"));
    EXPECT_EQ(MemberNames(webservice_mdfe::ProtocoloMDFeManual_Type()),
              (std::vector<std::string>{"protocoloMDFeManual"}));
}

// Compares descriptor addresses for identity and xmlName for the shared spelling: two types may
// have the same XML name and still be separate descriptors.
TEST(ServicesFiscalTypes, LikeNamedTypesAreDifferentTypes)
{
    EXPECT_NE(&webservice_ocorrencia::Pedido_Type(), &webservice_carga::Pedido_Type());
    EXPECT_STREQ(webservice_ocorrencia::Pedido_Type().xmlName, "Pedido");
    EXPECT_NE(&webservice_cte::CTeComplementar_Type(), &embarcador_cte::CTeComplementar_Type());
    EXPECT_NE(&mdfe::ValePedagio_Type(), &webservice_carga::ValePedagio_Type());
    EXPECT_STREQ(mdfe::ValePedagio_Type().xmlName, "ValePedagio");
}

TEST(ServicesFiscalTypes, ReleasingAPagedCTeAnswerReleasesThePageAndItsItems)
{
    // Declared before the observer, whose callback holds a reference to it: locals are destroyed
    // in reverse order, so the vector outlives the last call.
    std::vector<std::string> released;
    ScopedReleaseObserver observer([&](std::string_view what, const void*) { released.emplace_back(what); });
    {
        // The inner scope ends the answer's life before the comparison. The answer owns the page,
        // the page its items, and each item the one object set on it.
        auto answer = std::make_unique<sgt_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>();
        auto page = std::make_unique<sgt_webservice::PaginacaoOfCTepIzbOyUQ>();
        RecordList<webservice_cte::CTe> items;
        // The two items own different things, a decimal and a Pessoa, so the released names show
        // which item is being taken down.
        items.AddNew().Set_AliquotaISS(std::make_unique<XsDecimal>("5.00"));
        items.AddNew().Set_Destinatario(std::make_unique<embarcador_pessoas::Pessoa>());
        page->Set_Itens(std::move(items));
        page->Set_NumeroTotalDeRegistro(2);
        answer->Set_Objeto(std::move(page));
        answer->Set_Status(true);
        // Drops whatever was reported while the objects were built and moved, leaving the releases
        // caused by the end of the scope.
        released.clear();
    }
    // What is owned goes before its owner, and the items go in list order: the decimal and the
    // first CTe, the Pessoa and the second CTe, then the page, then the answer. The emptied locals
    // page and items must add nothing.
    EXPECT_EQ(released, (std::vector<std::string>{"decimal", "WebService.CTe.CTe", "Pessoas.Pessoa", "WebService.CTe.CTe",
                                                  "PaginacaoOfCTepIzbOyUQ", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"}));
    // The flag belongs to the class, not to an object, so it can be checked without building one.
    EXPECT_TRUE(sgt_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU::kHasReleaseStep);
    EXPECT_TRUE(sgt_webservice::RetornoOfFaturasCTepIzbOyUQ::kHasReleaseStep);
    EXPECT_FALSE(webservice_cte::CTeAverbacao::kHasReleaseStep);
    EXPECT_FALSE(embarcador_nfe::NotaFiscalChave::kHasReleaseStep);
    EXPECT_TRUE(mdfe::ValePedagio::kHasReleaseStep) << "owns its decimal";
}

} // namespace
} // namespace vornu::services
