// The bank-slip field mapping lists: contents, key rules, kinds, order, and their release at unload.
#include "services/ServiceUnits.h"
#include "services/cargo/common/ReleaseTrace.h"
#include "services/cargo/partners/DeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::services::partners {
namespace {

// Checks the five lists that map dataset columns to the JSON fields of a bank slip. The lists are
// shared state reached through Mapeamentos(), so the fixture releases and rebuilds them around
// each test and measures entries against a live count taken in between. Tests read the lists by
// key or by position, then release them under an observer to see the order of destruction. The
// last test leaves the fixture aside and drives the same build and release through the service
// unit's counter.
std::vector<std::string> Keys(const ListaMapeamento& l)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < l.Count(); ++i)
        keys.push_back(l.Key(i));
    return keys;
}

class ServicesBankSlip : public ::testing::Test {
protected:
    // The order matters: lists left from an earlier load are released first, then the live count
    // is taken, then the lists are built. If the count came first, leftovers would be part of the
    // baseline and the difference after the build would fall short of 95.
    void SetUp() override
    {
        LiberarMapeamentosBoleto();
        before_ = TDeDadosParaJSON::LiveCount();
        CriarMapeamentosBoleto();
    }
    void TearDown() override { LiberarMapeamentosBoleto(); }

    // Live entries that do not belong to the five lists; the tests compare against it rather than
    // against zero.
    std::size_t before_ = 0;
};

TEST_F(ServicesBankSlip, ListSizesAndTheEntriesTheyHold)
{
    auto& m = Mapeamentos();
    EXPECT_EQ(m.MapeamentoTitulo->Count(), 58u);
    EXPECT_EQ(m.MapeamentoTipoImpressao->Count(), 1u);
    EXPECT_EQ(m.MapeamentoCedente->Count(), 11u);
    EXPECT_EQ(m.MapeamentoConta->Count(), 10u);
    EXPECT_EQ(m.MapeamentoConvenio->Count(), 15u);
    // The sum of the five sizes above: 58 + 1 + 11 + 10 + 15 = 95. An entry created but not held
    // by a list would raise the live count without changing the sizes.
    EXPECT_EQ(TDeDadosParaJSON::LiveCount() - before_, 95u);

    const auto* valor = m.MapeamentoTitulo->Find("VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->NomeColunaAPI(), "TituloValor");
    EXPECT_EQ(valor->TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);

    const auto* tipo = m.MapeamentoTipoImpressao->Find("TIPO_IMPRESSAO_PLUGBOLETO");
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->NomeColunaDataSet(), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(tipo->NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(tipo->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);

    EXPECT_EQ(m.MapeamentoTitulo->Find("COMPLEMENTO_CEDENTE")->NomeColunaAPI(), "SacadoEnderecoComplemento");
    EXPECT_EQ(m.MapeamentoTitulo->Find("ENDERECO_NUMERO_PLUGBOLETO")->NomeColunaAPI(), "SacadoEnderecoNumero");
    EXPECT_EQ(m.MapeamentoConvenio->Find("Conta")->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    EXPECT_EQ(m.MapeamentoTitulo->Find("valor"), nullptr) << "keys match exactly";
}

TEST_F(ServicesBankSlip, TitleKeysAreTheDatasetColumns)
{
    const auto& t = *Mapeamentos().MapeamentoTitulo;
    int empty = 0, sameAsApi = 0, money = 0;
    for (std::size_t i = 0; i < t.Count(); ++i) {
        const auto* e = t.Entry(i);
        EXPECT_EQ(t.Key(i), e->NomeColunaDataSet());
        EXPECT_FALSE(e->NomeColunaAPI().empty());
        // The comparisons yield 0 or 1, so each of these lines counts the entries for which it
        // holds.
        empty += t.Key(i).empty();
        sameAsApi += e->NomeColunaDataSet() == e->NomeColunaAPI();
        money += e->TipoDoCampoJSON() == TJSONTipoCampo::tpMoney;
        // Together with the count of one money entry below, this makes the other 57 title fields
        // strings.
        if (e->TipoDoCampoJSON() != TJSONTipoCampo::tpMoney) {
            EXPECT_EQ(e->TipoDoCampoJSON(), TJSONTipoCampo::tpString) << e->NomeColunaAPI();
        }
    }
    // 26 of the 58 entries have no dataset column and so share the empty key, which leaves 32 with
    // a column. Keys in this list are therefore not unique, and entries without a column can be
    // told apart by position or API name but not by Find.
    EXPECT_EQ(empty, 26);
    EXPECT_EQ(sameAsApi, 7);
    EXPECT_EQ(money, 1);
    EXPECT_EQ(t.Key(0), "LOCAL_PAGAMENTO");
    EXPECT_EQ(t.Entry(0)->NomeColunaAPI(), "TituloLocalPagamento");
    EXPECT_EQ(t.Entry(25)->NomeColunaAPI(), "TituloCodDesconto");
    // Positions count from zero, so 57 is the last of the 58 entries; with 0 and 25 it pins the
    // start, the middle and the end of the order.
    EXPECT_EQ(t.Entry(57)->NomeColunaAPI(), "TituloTipoCobranca");
}

TEST_F(ServicesBankSlip, RecordListsAreKeyedByApiFieldWithEmptyEntries)
{
    auto& m = Mapeamentos();
    EXPECT_EQ(Keys(*m.MapeamentoCedente),
              (std::vector<std::string>{"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ",
                                        "CedenteEnderecoLogradouro", "CedenteEnderecoNumero",
                                        "CedenteEnderecoComplemento", "CedenteEnderecoBairro", "CedenteEnderecoCEP",
                                        "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"}));
    EXPECT_EQ(Keys(*m.MapeamentoConta),
              (std::vector<std::string>{"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero",
                                        "ContaNumeroDV", "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa",
                                        "ContaValidacaoAtiva", "ContaImpressaoAtualizada"}));
    EXPECT_EQ(Keys(*m.MapeamentoConvenio),
              (std::vector<std::string>{"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie",
                                        "ConvenioPadraoCNAB", "ConvenioReiniciarDiariamente", "ConvenioNumeroRemessa",
                                        "ConvenioUtilizaVan", "Conta", "ConvenioDensidaDeRemessa", "ConvenioApiId",
                                        "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao",
                                        "ConvenioNossoNumeroBanco"}));
    using K = TJSONTipoCampo;
    // The list pointer is borrowed from the unique_ptr in Mapeamentos() and is valid until the
    // lists are released or rebuilt.
    struct Kind {
        const ListaMapeamento* list;
        const char* key;
        K kind;
    };
    for (const auto& k : {Kind{m.MapeamentoConta.get(), "ContaNumero", K::tpString},
                          Kind{m.MapeamentoConta.get(), "ContaValidacaoAtiva", K::tpBoolean},
                          Kind{m.MapeamentoConta.get(), "ContaImpressaoAtualizada", K::tpBoolean},
                          Kind{m.MapeamentoConvenio.get(), "ConvenioReiniciarDiariamente", K::tpBoolean},
                          Kind{m.MapeamentoConvenio.get(), "ConvenioUtilizaVan", K::tpBoolean},
                          Kind{m.MapeamentoConvenio.get(), "ConvenioDensidaDeRemessa", K::tpInteger},
                          Kind{m.MapeamentoConvenio.get(), "ConvenioNossoNumeroBanco", K::tpBoolean},
                          Kind{m.MapeamentoConvenio.get(), "ConvenioApiSecret", K::tpString},
                          Kind{m.MapeamentoCedente.get(), "CedenteEmail", K::tpString}})
        EXPECT_EQ(k.list->Find(k.key)->TipoDoCampoJSON(), k.kind) << k.key;
    // In these three lists both names inside the entry are empty and the API field name stands in
    // the key alone. Code that walks them has to read Key(i), whereas in the title list the key
    // repeats the entry's dataset column.
    for (const auto* list : {m.MapeamentoCedente.get(), m.MapeamentoConta.get(), m.MapeamentoConvenio.get()})
        for (std::size_t i = 0; i < list->Count(); ++i) {
            EXPECT_EQ(list->Entry(i)->NomeColunaDataSet(), "");
            EXPECT_EQ(list->Entry(i)->NomeColunaAPI(), "");
        }
}

TEST_F(ServicesBankSlip, ReleaseDestroysEveryEntryInOrderAndEmptiesTheVariables)
{
    auto& m = Mapeamentos();
    // The addresses are noted while the entries still live. They are kept as plain pointers for
    // comparison and are not dereferenced after the release.
    std::vector<const void*> expected;
    for (const auto* list : {m.MapeamentoTitulo.get(), m.MapeamentoTipoImpressao.get(), m.MapeamentoCedente.get(),
                             m.MapeamentoConta.get(), m.MapeamentoConvenio.get()})
        for (std::size_t i = 0; i < list->Count(); ++i)
            expected.push_back(list->Entry(i));

    std::vector<const void*> destroyed;
    {
        // Filters by class name, so that objects of other classes reported during the release do
        // not enter the comparison. The inner block ends the observation right after the release.
        ScopedReleaseObserver observer([&](std::string_view what, const void* object) {
            if (what == "TDeDadosParaJSON")
                destroyed.push_back(object);
        });
        LiberarMapeamentosBoleto();
    }
    // Comparing whole vectors proves two things at once: each entry is destroyed exactly once, and
    // the order is title, print type, assignor, account, agreement, each list from front to back.
    EXPECT_EQ(destroyed, expected);
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), before_);
    EXPECT_EQ(m.MapeamentoTitulo, nullptr);
    EXPECT_EQ(m.MapeamentoTipoImpressao, nullptr);
    EXPECT_EQ(m.MapeamentoCedente, nullptr);
    EXPECT_EQ(m.MapeamentoConta, nullptr);
    EXPECT_EQ(m.MapeamentoConvenio, nullptr);

    // An empty variable is skipped.
    std::unique_ptr<ListaMapeamento> none;
    LiberarListaMapeamento(none);
    // A second release finds null pointers and must do nothing. TearDown depends on this too, as
    // it releases again after this test.
    LiberarMapeamentosBoleto();
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), before_);
}

TEST_F(ServicesBankSlip, RebuildingReplacesTheListsWithoutLeaking)
{
    // SetUp has already built the lists once. The second build must drop the first 95 entries,
    // otherwise the difference would be 190.
    CriarMapeamentosBoleto();
    EXPECT_EQ(TDeDadosParaJSON::LiveCount() - before_, 95u);
}

TEST(ServicesBankSlipUnit, LoadBuildsAndUnloadReleases)
{
    // Without the fixture, the test makes its own clean start. Lists built by a direct call are
    // not tied to the unit's counter, so they are released here, and the counter is then run down
    // to zero separately.
    LiberarMapeamentosBoleto();
    while (ServiceUnitCounter("UDeDadosParaJSON") != 0)
        FinalizeServiceUnit("UDeDadosParaJSON");
    auto before = TDeDadosParaJSON::LiveCount();
    InitializeServiceUnit("UDeDadosParaJSON");
    InitializeServiceUnit("UDeDadosParaJSON");
    // Two loads bring the counter to 2 but build the lists once. The first unload lowers it to 1
    // and must leave the lists in place; the second reaches 0 and releases them.
    EXPECT_EQ(TDeDadosParaJSON::LiveCount() - before, 95u) << "built once";
    FinalizeServiceUnit("UDeDadosParaJSON");
    EXPECT_NE(Mapeamentos().MapeamentoTitulo, nullptr) << "still initialized once more";
    FinalizeServiceUnit("UDeDadosParaJSON");
    EXPECT_EQ(Mapeamentos().MapeamentoTitulo, nullptr);
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), before);
}

} // namespace
} // namespace vornu::services::partners
