// The transport-management peer's message types as generated from their descriptions: member order,
// kinds, marks and item names where the contract sets traps, enumerations, the defaults of a new record,
// the members a writer emits, and the order in which records release what they own.
#include "services/cargo/common/ReleaseTrace.h"
#include "services/generated/service_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vornu::services {
namespace {

// Checks the generated message types from two sides: their descriptors, and the behaviour of live
// records. The first tests look up members and enumeration values by position, with MemberAt
// returning a member together with its index. A further test creates records and asks
// MembersToWrite what a writer would emit before and after a setter is called. The last ones build
// small ownership trees, let them go out of scope while a ReleaseLog listens, and compare the
// sequence of destruction.
const MemberInfo* MemberAt(const TypeInfo& type, const std::string& name, std::size_t& position)
{
    for (std::size_t i = 0; i < type.members.size(); ++i)
        if (type.members[i].name == name) {
            position = i;
            return &type.members[i];
        }
    // The position is left as it was when the name is not found, so the caller has to test the
    // pointer before it uses the index.
    return nullptr;
}

TEST(ServicesCargoTypes, MembersStandInTheContractsOrderWithTheirKindsAndMarks)
{
    struct Case {
        const TypeInfo& type;
        std::string member;
        // Zero-based index in the descriptor's member list.
        std::size_t position;
        MemberKind kind;
        // The lowest bit marks an optional member, as the check on the presence flag below uses
        // it.
        Marks marks;
        // The element name of each item for list members, empty for the others.
        std::string items;
        TypeAccessor memberType;   // null where the kind says enough
    };
    // Positions follow from comparing character codes. CodigoIRIN comes before CodigoIntegracao
    // because "R" sorts before "n" at the first difference, and RNTC, Reboques, Renavam follow one
    // another for the same reason. Names with a small first letter go to the end, as tipoMotorista
    // does after Transportador.
    const Case cases[] = {
        // Ordinal order: capitals before small letters.
        {embarcador_carga::Navio_Type(), "CodigoIRIN", 5, MemberKind::String, 5, "", nullptr},
        {embarcador_carga::Navio_Type(), "CodigoIntegracao", 6, MemberKind::Int, 1, "", nullptr},
        {embarcador_frota::Veiculo_Type(), "RNTC", 36, MemberKind::String, 5, "", nullptr},
        {embarcador_frota::Veiculo_Type(), "Reboques", 37, MemberKind::RecordList, 5, "Veiculo",
         &embarcador_frota::ArrayOfVeiculo_Type},
        {embarcador_frota::Veiculo_Type(), "Renavam", 38, MemberKind::String, 5, "", nullptr},
        {embarcador_frota::Veiculo_Type(), "PossuiTagValePedagio", 34, MemberKind::Boolean, 5, "", nullptr},
        {embarcador_frota::Veiculo_Type(), "PossuiRastreador", 33, MemberKind::Boolean, 1, "", nullptr},
        {embarcador_carga::Motorista_Type(), "Transportador", 28, MemberKind::Record, 5, "",
         &embarcador_pessoas::Empresa_Type},
        {embarcador_carga::Motorista_Type(), "tipoMotorista", 29, MemberKind::Enumeration, 1, "",
         &embarcador_enumeradores::TipoMotorista_Type},
        {embarcador_carga::Motorista_Type(), "OrgaoEmissorRG", 26, MemberKind::Enumeration, 5, "",
         &enumerador::OrgaoEmissorRG_Type},
        {embarcador_frete::FreteRota_Type(), "ValorPedagio", 12, MemberKind::Decimal, 1, "", nullptr},
        {embarcador_frete::FreteRota_Type(), "rotaSemFrete", 13, MemberKind::AnyType, 5, "", nullptr},
        {embarcador_frete::FreteRota_Type(), "situacao", 14, MemberKind::Enumeration, 1, "",
         &embarcador_enumeradores::SituacaoRetornoFreteRota_Type},
        {embarcador_frete::FreteRota_Type(), "tabelas", 15, MemberKind::AnyType, 5, "", nullptr},
        {webservice_carga::Protocolos_Type(), "protocoloIntegracaoCarga", 4, MemberKind::Int, 1, "", nullptr},
        // The cargo integration record and the order record: like-named members of different types.
        {webservice_carga::CargaIntegracao_Type(), "ProtocoloCotacao", 200, MemberKind::Long, 1, "", nullptr},
        {webservice_carga::CargaIntegracao_Type(), "ExecaoCab", 83, MemberKind::Boolean, 5, "", nullptr},
        {webservice_carga::CargaIntegracao_Type(), "CTes", 13, MemberKind::RecordList, 5, "CTe",
         &embarcador_cte::ArrayOfCTe_Type},
        {webservice_carga::CargaIntegracao_Type(), "DiasRestricaoEntrega", 71, MemberKind::ValueList, 5, "DiaSemana",
         &embarcador_enumeradores::ArrayOfDiaSemana_Type},
        {webservice_carga::CargaIntegracao_Type(), "EmpresaResponsavel", 80, MemberKind::Record, 5, "",
         &embarcador_carga::EmpresaResponsavel_Type},
        {webservice_carga::CargaIntegracao_Type(), "FormaAverbacaoCTE", 89, MemberKind::Enumeration, 5, "", nullptr},
        {webservice_carga::CargaIntegracao_Type(), "NotasFiscais", 123, MemberKind::RecordList, 5, "NotaFiscal",
         &embarcador_nfe::ArrayOfNotaFiscal_Type},
        {webservice_carga::Pedido_Type(), "ExecaoCap", 19, MemberKind::Boolean, 5, "", nullptr},
        {webservice_carga::Pedido_Type(), "EmpresaResponsavel", 18, MemberKind::Record, 5, "",
         &objetosdevalor::Empresa_Type},
        {webservice_carga::Pedido_Type(), "FormaAverbacaoCTE", 21, MemberKind::Enumeration, 1, "", nullptr},
        {webservice_carga::Pedido_Type(), "NotasFiscais", 23, MemberKind::RecordList, 5, "NotaFiscal",
         &webservice_carga::ArrayOfNotaFiscal_Type},
        {webservice_carga::Pedido_Type(), "Produtos", 46, MemberKind::RecordList, 5, "CargaPedidoProduto",
         &embarcador_carga::ArrayOfCargaPedidoProduto_Type},
        // The booking family: the peer's order, required members, no presence flags.
        {webservice_carga::Booking_Type(), "ProtocolReferenceIntegration", 0, MemberKind::String, 4, "", nullptr},
        {webservice_carga::Booking_Type(), "ModeOfTransport", 3, MemberKind::Int, 0, "", nullptr},
        {webservice_carga::Booking_Type(), "Container", 7, MemberKind::Record, 4, "",
         &webservice_carga::BookingContainer_Type},
        {webservice_carga::BookingPortageRoutingInformation_Type(), "VoyageNo", 1, MemberKind::Int, 0, "", nullptr},
        {webservice_carga::BookingPortageRoutingInformation_Type(), "PortOfoadingLocation", 3, MemberKind::String, 4,
         "", nullptr},
        {webservice_carga::BookingPortageFreight_Type(), "VoyageNo", 13, MemberKind::String, 4, "", nullptr},
        {webservice_carga::BookingPortageFreight_Type(), "DraftDeadline", 17, MemberKind::DateTime, 0, "", nullptr},
        // Nullable values, anyType lists and 64-bit integers elsewhere.
        {embarcador_carga::DivisaoCapacidadeModeloVeicular_Type(), "Coluna", 2, MemberKind::Int, 5, "", nullptr},
        {objetosdevalor::Cliente_Type(), "Cidades", 5, MemberKind::ValueList, 5, "anyType", &arrays::ArrayOfanyType_Type},
        {objetosdevalor::Cliente_Type(), "Codigo", 7, MemberKind::Double, 1, "", nullptr},
        {embarcador_documentos::Protocolos_Type(), "Protocolo", 0, MemberKind::Long, 1, "", nullptr},
        {embarcador_cte::QuantidadeCarga_Type(), "Unidade", 2, MemberKind::Enumeration, 1, "",
         &dominio_enumeradores::UnidadeMedida_Type},
        {embarcador_cte::QuantidadeCarga_Type(), "UnidadeMedida", 3, MemberKind::Record, 5, "",
         &embarcador_cte::UnidadeMedida_Type},
        {webservice_cte::CTe_Type(), "CentroResultado", 9, MemberKind::Record, 5, "",
         &embarcador_configuracaocontabil::CentroResultado_Type},
        {webservice_cte::CTe_Type(), "ObservacoesContribuinte", 76, MemberKind::RecordList, 5, "Observacao",
         &cte::ArrayOfObservacao_Type},
        {embarcador_cte::CTe_Type(), "ObservacoesContribuinte", 41, MemberKind::RecordList, 5, "Observacao",
         &embarcador_cte::ArrayOfObservacao_Type},
        {webservice_rest::Veiculo_Type(), "Reboques", 1, MemberKind::RecordList, 5, "Veiculo",
         &webservice_rest::ArrayOfVeiculo_Type},
        {sgt_webservice::RetornoOfArrayOfCargaVQbIXuKl_Type(), "Objeto", 3, MemberKind::RecordList, 5, "Carga",
         &webservice_carga::ArrayOfCarga_Type},
        {sgt_webservice::PaginacaoOfProtocolosoGuvdyq5_Type(), "Itens", 0, MemberKind::RecordList, 5, "Protocolos",
         &embarcador_documentos::ArrayOfProtocolos_Type},
        {sgt_webservice::RetornoOfint_Type(), "Objeto", 3, MemberKind::Int, 1, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type.qualifiedName) + "." + c.member);
        std::size_t position = 0;
        const MemberInfo* m = MemberAt(c.type, c.member, position);
        // The descriptor is dereferenced from here on, so a missing member ends the test instead
        // of being checked further.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(m->kind, c.kind);
        EXPECT_EQ(m->marks, c.marks);
        EXPECT_EQ(std::string(m->itemName), c.items);
        // Marks 5 and 1 have the lowest bit set and require a presence flag; marks 4 and 0 do not
        // and require that there is none. The check works both ways, so a flag on a required
        // member fails too.
        EXPECT_EQ(m->specified != nullptr, (c.marks & 1) != 0) << "a presence flag exactly where optional";
        // Compares descriptors by address, since names would not do: EmpresaResponsavel is an
        // EmpresaResponsavel record in CargaIntegracao but an objetosdevalor::Empresa in Pedido.
        if (c.memberType) {
            EXPECT_EQ(&m->type(), &c.memberType());
        }
    }
    // The positions above fix what comes before a checked member but not what comes after it. The
    // totals close that gap: tipoMotorista at 29, for instance, is the last of Motorista's 30
    // members.
    EXPECT_EQ(webservice_carga::CargaIntegracao_Type().members.size(), 269u);
    EXPECT_EQ(webservice_carga::Pedido_Type().members.size(), 88u);
    EXPECT_EQ(embarcador_cte::CTe_Type().members.size(), 67u);
    EXPECT_EQ(webservice_cte::CTe_Type().members.size(), 127u);
    EXPECT_EQ(embarcador_carga::Motorista_Type().members.size(), 30u);
}

TEST(ServicesCargoTypes, EnumerationsKeepTheirValuesInOrder)
{
    struct Case {
        const TypeInfo& type;
        std::size_t size;
        // Zero-based index in values, so the last value of a type stands at size - 1, as Deca does
        // at 116 of 117.
        std::size_t position;
        std::string value;
    };
    const Case cases[] = {
        {embarcador_enumeradores::TipoIntegracao_Type(), 117, 0, "NaoInformada"},
        {embarcador_enumeradores::TipoIntegracao_Type(), 117, 116, "Deca"},
        {embarcador_enumeradores::TipoIntegracao_Type(), 117, 20, "RoredUrezazovudCIOT"},
        {embarcador_enumeradores::TipoEmbarcacao_Type(), 56, 50, "LançamentoDeLinhas"},
        {embarcador_enumeradores::TipoContaBanco_Type(), 4, 2, "Poupança"},
        {embarcador_enumeradores::ParametroRateioFormula_Type(), 12, 0, "todos"},
        {embarcador_enumeradores::ParametroRateioFormula_Type(), 12, 4, "ValorMercadoria"},
        {embarcador_enumeradores::TipoComponenteFrete_Type(), 13, 0, "TODOS"},
        {embarcador_enumeradores::TipoComponenteFrete_Type(), 13, 8, "ValorKM"},
        {dominio_enumeradores::UnidadeMedida_Type(), 7, 6, "M3_ST"},
        {dominio_enumeradores::TipoSeguro_Type(), 6, 5, "Tomador_Servico"},
        {dominio_enumeradores::TipoPagamento_Type(), 3, 1, "A_Pagar"},
        {dominio_enumeradores::TipoCTE_Type(), 5, 0, "Todos"},
        {dominio_enumeradores::StatusMDFe_Type(), 13, 0, "Todos"},
        {enumerador::OrgaoEmissorRG_Type(), 17, 16, "SEJUSP"},
        {embarcador_enumeradores::DiaSemana_Type(), 7, 0, "Domingo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type.qualifiedName) + " " + c.value);
        // Guards the indexing on the next line: with a shorter list the position could lie outside
        // it.
        ASSERT_EQ(c.type.values.size(), c.size);
        EXPECT_EQ(std::string(c.type.values[c.position]), c.value);
    }
    EXPECT_NE(&dominio_enumeradores::TipoCTE_Type(), &dominio_enumeradores::StatusMDFe_Type());
    // The C++ enumerators are spelled without accents while the texts in values keep them. The
    // number of an enumerator equals the index of its text: 50 for "LançamentoDeLinhas" and 2 for
    // "Poupança", the positions checked above.
    EXPECT_EQ(static_cast<int>(embarcador_enumeradores::TipoEmbarcacao::LancamentoDeLinhas), 50);
    EXPECT_EQ(static_cast<int>(embarcador_enumeradores::TipoContaBanco::Poupanca), 2);
}

TEST(ServicesCargoTypes, NewRecordsHoldTheFirstValuesAndWriteOnlyWhatWasSet)
{
    // Getters answer for members nobody has set: an enumeration value, 0, an empty list or a null
    // pointer. These defaults must not reach the writer, so the list of members to write is still
    // empty after all the reads.
    webservice_carga::CargaIntegracao carga;
    EXPECT_EQ(carga.AcondicionamentoCarga(), embarcador_enumeradores::AcondicionamentoCarga::NaoDefinido);
    EXPECT_EQ(carga.SituacaoCarga(), embarcador_enumeradores::SituacaoCarga::NaLogistica);
    EXPECT_EQ(carga.ProtocoloCotacao(), 0);
    EXPECT_TRUE(carga.DiasRestricaoEntrega().empty());
    EXPECT_EQ(carga.ValorFrete(), nullptr);
    EXPECT_TRUE(MembersToWrite(carga).empty());
    // Setting a value is what makes an optional member present. Presence is kept apart from the
    // value, because a default such as 0 could not tell an unset number from one set to 0.
    carga.Set_NumeroCarga("4711");
    auto written = MembersToWrite(carga);
    ASSERT_EQ(written.size(), 1u) << "only NumeroCarga of the 269";
    EXPECT_EQ(std::string(written[0]->name), "NumeroCarga");

    EXPECT_EQ(webservice_carga::ValePedagio().TipoIntegradora(), embarcador_enumeradores::TipoIntegracao::NaoInformada);
    EXPECT_EQ(embarcador_carga::Navio().TipoEmbarcacao(), embarcador_enumeradores::TipoEmbarcacao::Nenhum);

    // The booking records write every member, always, in the peer's order.
    webservice_carga::Booking booking;
    // Booking members have no presence flag to consult, such as ProtocolReferenceIntegration with
    // marks 4 and ModeOfTransport with marks 0, so they are emitted although nothing was set.
    // Container at position 7 is the last of the eight.
    std::vector<std::string> names;
    for (const MemberInfo* m : MembersToWrite(booking))
        names.push_back(m->name);
    EXPECT_EQ(names, (std::vector<std::string>{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                                "ModeOfTransport", "TypeOfTransport", "Status", "Portage",
                                                "Container"}));
}

// Collects what is destroyed, by kind and address, while it lives.
class ReleaseLog {
public:
    // The callback captures this, so the log has to stay where it was created while it listens.
    // The name is copied into a string, as a view need not outlast the call that passes it.
    ReleaseLog()
        : observer_([this](std::string_view what, const void* object) { events_.emplace_back(std::string(what), object); })
    {
    }
    // The names in order of destruction, without addresses, so that a whole sequence can be
    // compared at once.
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> out;
        for (const auto& e : events_)
            out.push_back(e.first);
        return out;
    }
    // An address that was not reported gives the number of events, one past the last index. It
    // thus counts as later than everything recorded, and a check that it came first fails.
    std::size_t IndexOf(const void* object) const
    {
        for (std::size_t i = 0; i < events_.size(); ++i)
            if (events_[i].second == object)
                return i;
        return events_.size();
    }

private:
    // Declared before the observer on purpose: members are destroyed in reverse order, so the
    // observer goes first and cannot call into a vector that no longer exists.
    std::vector<std::pair<std::string, const void*>> events_;
    ScopedReleaseObserver observer_;
};

// Puts the decimal on the heap because the setters take ownership through a unique_ptr. Each one
// therefore appears as a "decimal" of its own in the log.
std::unique_ptr<XsDecimal> Dec(const char* text) { return std::make_unique<XsDecimal>(text); }

TEST(ServicesCargoTypes, ProductReleasesItsListsThenDecimalsAndRecordsInMemberOrder)
{
    // Stands outside the block so that it outlives the product, whose destruction at the closing
    // brace is what the test records.
    ReleaseLog log;
    {
        auto produto = std::make_unique<embarcador_pedido::Produto>();
        RecordList<webservice_pedido::Filiais> filiais;
        filiais.AddNew();
        // The list is moved into the product, so its items have one owner. The emptied local is
        // destroyed at the end of the block as well and must add no event.
        produto->Set_Filiais(std::move(filiais));
        RecordList<webservice_pedido::Organizacao> organizacao;
        organizacao.AddNew();
        produto->Set_Organizacao(std::move(organizacao));
        RecordList<embarcador_nfe::Lote> lotes;
        lotes.AddNew().Set_QuantidadeLote(Dec("3"));
        produto->Set_ProdutoLotes(std::move(lotes));
        produto->Set_Altura(Dec("1.5"));
        produto->Set_EnderecoProduto(std::make_unique<embarcador_produtos::EnderecoProduto>());
        produto->Set_TipoEmbalagem(std::make_unique<embarcador_pedido::TipoEmbalagem>());
        produto->Set_ValorUnitario(Dec("9.90"));
    }
    // What is owned is reported before its owner: the first decimal is the lot's quantity,
    // followed by the Lote itself. The three lists come before Altura although that name sorts
    // ahead of Filiais; then the other members follow in order, and the last decimal is
    // ValorUnitario. The product closes the sequence.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"Filiais", "Organizacao", "decimal", "Lote", "decimal",
                                                      "EnderecoProduto", "TipoEmbalagem", "decimal", "Pedido.Produto"}));
}

TEST(ServicesCargoTypes, BorderChainFreightValueAndTractorReleaseDepthFirst)
{
    {
        ReleaseLog log;
        auto near = std::make_unique<embarcador_logistica::Fronteira>();
        auto far = std::make_unique<embarcador_logistica::Fronteira>();
        auto farTown = std::make_unique<objetosdevalor::Localidade>();
        auto nearTown = std::make_unique<objetosdevalor::Localidade>();
        // Addresses are taken before the moves below leave the unique_ptrs empty. Later they serve
        // as keys for IndexOf and are not dereferenced.
        const void* farP = far.get();
        const void* farTownP = farTown.get();
        const void* nearTownP = nearTown.get();
        const void* nearP = near.get();
        far->Set_Localidade(std::move(farTown));
        // From here near owns far and, through it, the far town, so that one reset brings down the
        // whole chain.
        near->Set_FronteiraOutroLado(std::move(far));
        near->Set_Localidade(std::move(nearTown));
        // Destroys the chain while the log is still listening; leaving it to the end of the block
        // would destroy the log first, as it was declared last before these objects' release could
        // be seen.
        near.reset();
        // The kinds alone cannot tell the two borders or the two towns apart, so the index checks
        // below settle it: far town 0, far border 1, near town 2, near border 3.
        EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"Localidade", "Fronteira", "Localidade", "Fronteira"}));
        EXPECT_LT(log.IndexOf(farTownP), log.IndexOf(farP));
        EXPECT_LT(log.IndexOf(farP), log.IndexOf(nearTownP));
        EXPECT_LT(log.IndexOf(nearTownP), log.IndexOf(nearP));
    }
    {
        ReleaseLog log;
        {
            // Lives in the inner block, so its destructor runs at that brace and the log can be
            // read afterwards.
            embarcador_frete::FreteValor frete;
            RecordList<embarcador_frete::ComponenteAdicional> componentes;
            for (int k = 0; k < 2; ++k) {
                // The reference is used up before the next AddNew, so nothing here relies on it
                // staying valid while the list grows.
                auto& c = componentes.AddNew();
                c.Set_Componente(std::make_unique<embarcador_frete::Componente>());
                c.Set_ValorComponente(Dec("10"));
            }
            frete.Set_ComponentesAdicionais(std::move(componentes));
            auto icms = std::make_unique<embarcador_icms::ICMS>();
            icms->Set_Aliquota(Dec("12"));
            frete.Set_ICMS(std::move(icms));
            frete.Set_ISS(std::make_unique<embarcador_iss::ISS>());
            frete.Set_ValorTotalAReceber(Dec("100"));
        }
        // Each list item is released completely before the next one, which gives Componente,
        // decimal, ComponenteAdicional twice. The next decimal is the rate inside ICMS and so
        // precedes it, ISS owns nothing that was set, and the last decimal is the total of the
        // freight value itself: 6 + 2 + 1 + 1 + 1 = 11 events.
        EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"Componente", "decimal", "ComponenteAdicional", "Componente",
                                                          "decimal", "ComponenteAdicional", "decimal", "ICMS", "ISS",
                                                          "decimal", "FreteValor"}));
    }
    {
        ReleaseLog log;
        {
            embarcador_frota::Veiculo tractor;
            RecordList<embarcador_carga::Anexo> anexos;
            anexos.AddNew();
            tractor.Set_Anexos(std::move(anexos));
            // The trailers are of the same type as the tractor, so releasing this list runs the
            // same release code one level deeper.
            RecordList<embarcador_frota::Veiculo> trailers;
            for (int k = 0; k < 2; ++k) {
                auto& trailer = trailers.AddNew();
                RecordList<embarcador_frota::Equipamento> equipamentos;
                equipamentos.AddNew();
                trailer.Set_Equipamentos(std::move(equipamentos));
                trailer.Set_Proprietario(std::make_unique<embarcador_frota::Proprietario>());
            }
            tractor.Set_Reboques(std::move(trailers));
            tractor.Set_CapacidadeMaximaTanque(Dec("600"));
            tractor.Set_ValorContainerAverbacao(Dec("1"));
        }
        // Each trailer follows its own equipment and owner, again list before record. The
        // tractor's two lists, Anexos and Reboques, are finished before its two decimals, and the
        // last Frota.Veiculo is the tractor: 1 + 3 + 3 + 2 + 1 = 10 events.
        EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"Anexo", "Equipamento", "Proprietario", "Frota.Veiculo",
                                                          "Equipamento", "Proprietario", "Frota.Veiculo", "decimal",
                                                          "decimal", "Frota.Veiculo"}));
    }
}

} // namespace
} // namespace vornu::services
