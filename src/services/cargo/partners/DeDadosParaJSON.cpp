/*
 * Turns static tables of field names into five process-wide lists of mapping entries and takes
 * them down again. CriarMapeamentosBoleto fills the struct behind Mapeamentos() through two
 * templates, one keying the entries by dataset column and the other by API field name, and
 * LiberarMapeamentosBoleto empties it. Each entry counts itself in one shared counter and
 * announces its destruction to ReleaseTrace, which makes the order of release visible. Counter and
 * lists are plain objects without locks, so building, reading and releasing must not overlap
 * between threads.
 */
#include "services/cargo/partners/DeDadosParaJSON.h"

#include "services/cargo/common/ReleaseTrace.h"

namespace vornu::services::partners {

namespace {

// The function-local static is ready on first use, so entries can be built during static
// initialisation of another source file.
std::size_t& Live()
{
    static std::size_t live = 0;
    return live;
}

struct Linha {
    const char* coluna;
    const char* api;
    TJSONTipoCampo tipo;
};

using T = TJSONTipoCampo;

// The slip's fields: the key is the dataset column, empty where the ERP supplies no value.
const Linha kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", T::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", T::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", T::tpString},
    {"CEP", "SacadoEnderecoCep", T::tpString},
    {"CIDADE", "SacadoEnderecoCidade", T::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"UF", "SacadoEnderecoUf", T::tpString},
    {"NOME_CLIENTE", "SacadoNome", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", T::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", T::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", T::tpString},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"", "TituloCodDesconto", T::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", T::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", T::tpString},
    {"", "TituloCodDesconto2", T::tpString},
    {"", "TituloDataDesconto2", T::tpString},
    {"", "TituloValorDescontoTaxa2", T::tpString},
    {"", "TituloCodigoJuros", T::tpString},
    {"", "TituloDataJuros", T::tpString},
    {"", "TituloValorJuros", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"MULTA", "TituloValorMultaTaxa", T::tpString},
    {"TituloCodProtesto", "TituloCodProtesto", T::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
    {"", "TituloCodBaixaDevolucao", T::tpString},
    {"", "TituloPrazoBaixa", T::tpString},
    {"", "TituloSacadorAvalista", T::tpString},
    {"", "TituloSacadorAvalistaEndereco", T::tpString},
    {"", "TituloSacadorAvalistaCidade", T::tpString},
    {"", "TituloSacadorAvalistaCEP", T::tpString},
    {"", "TituloSacadorAvalistaUF", T::tpString},
    {"", "TituloInscricaoSacadorAvalista", T::tpString},
    {"", "TituloEmissaoBoleto", T::tpString},
    {"", "TituloCategoria", T::tpString},
    {"", "TituloPostagemBoleto", T::tpString},
    {"", "TituloCodEmissaoBloqueto", T::tpString},
    {"", "TituloOutrosAcrescimos", T::tpString},
    {"", "TituloInformacoesAdicionais", T::tpString},
    {"", "TituloInstrucoes", T::tpString},
    {"", "TituloParcela", T::tpString},
    {"", "TituloVariacaoCarteira", T::tpString},
    {"", "TituloCodigoReferencia", T::tpString},
    {"", "TituloTipoCobranca", T::tpString},
};

const Linha kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
};

// The payee, account and agreement records: the key is the API's field name, the entry names nothing.
struct Campo {
    const char* api;
    TJSONTipoCampo tipo;
};

const Campo kCedente[] = {
    {"CedenteRazaoSocial", T::tpString}, {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString}, {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString}, {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString}, {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString}, {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

const Campo kConta[] = {
    {"ContaCodigoBanco", T::tpString}, {"ContaAgencia", T::tpString}, {"ContaAgenciaDV", T::tpString},
    {"ContaNumero", T::tpString}, {"ContaNumeroDV", T::tpString}, {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString}, {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean}, {"ContaImpressaoAtualizada", T::tpBoolean},
};

const Campo kConvenio[] = {
    {"ConvenioNumero", T::tpString}, {"ConvenioDescricao", T::tpString}, {"ConvenioCarteira", T::tpString},
    {"ConvenioEspecie", T::tpString}, {"ConvenioPadraoCNAB", T::tpString},
    {"ConvenioReiniciarDiariamente", T::tpBoolean}, {"ConvenioNumeroRemessa", T::tpString},
    {"ConvenioUtilizaVan", T::tpBoolean}, {"Conta", T::tpInteger}, {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString}, {"ConvenioApiKey", T::tpString}, {"ConvenioApiSecret", T::tpString},
    {"ConvenioEstacao", T::tpString}, {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// Taking the array by reference lets N be deduced, so a new table row needs no count kept in step.
// Rows keep their table order. Rows with the same column text share a key; Find reaches the first
// of them and the others are reached by index.
template <std::size_t N>
std::unique_ptr<ListaMapeamento> PorColuna(const Linha (&linhas)[N])
{
    auto lista = std::make_unique<ListaMapeamento>();
    for (const auto& l : linhas)
        lista->Add(l.coluna, std::make_unique<TDeDadosParaJSON>(l.coluna, l.api, l.tipo));
    return lista;
}

// Only the pair's key carries the API field name here; NomeColunaAPI() of these entries is empty,
// so a reader must take the name from Key(i). What the entry adds is the JSON kind:
// Find("ContaValidacaoAtiva") yields one of tpBoolean.
template <std::size_t N>
std::unique_ptr<ListaMapeamento> PorCampo(const Campo (&campos)[N])
{
    auto lista = std::make_unique<ListaMapeamento>();
    for (const auto& c : campos)
        lista->Add(c.api, std::make_unique<TDeDadosParaJSON>("", "", c.tipo));
    return lista;
}

} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : nomeColunaDataSet_(std::move(ANomeColunaDataSet)), nomeColunaAPI_(std::move(ANomeColunaAPI)),
      tipoDoCampoJSON_(ATipoDoCampoJSon)
{
    ++Live();
}

// The count drops before the notice, so code run by the notice no longer finds this entry in
// LiveCount(). The names are still intact then, as members are destroyed after the body.
TDeDadosParaJSON::~TDeDadosParaJSON()
{
    --Live();
    ReleaseTrace::Notify("TDeDadosParaJSON", this);
}

std::size_t TDeDadosParaJSON::LiveCount() { return Live(); }

// The explicit call fixes the order, first to last; the standard leaves the order in which a
// vector destroys its elements open.
ListaMapeamento::~ListaMapeamento() { DestroyEntries(); }

// Growth of the vector moves the pairs but not the entries on the heap, so pointers from Find and
// Entry stay valid until the entry is destroyed. References from Key do not survive an Add that
// reallocates.
void ListaMapeamento::Add(std::string key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    pairs_.push_back(Pair{std::move(key), std::move(entry)});
}

// A null result does not prove that the key is absent: after DestroyEntries the keys remain and a
// match returns its empty slot.
const TDeDadosParaJSON* ListaMapeamento::Find(std::string_view key) const
{
    for (const auto& p : pairs_)
        if (p.key == key)
            return p.entry.get();
    return nullptr;
}

// Count() and Key() answer as before, since only the pointers are reset. A second call does
// nothing, which lets LiberarListaMapeamento and the destructor both make it.
void ListaMapeamento::DestroyEntries() noexcept
{
    // An entry's destructor cannot fail, so the loop always reaches the last pair.
    for (auto& p : pairs_)
        p.entry.reset();
}

MapeamentosBoleto& Mapeamentos()
{
    static MapeamentosBoleto mapeamentos;
    return mapeamentos;
}

// Each new list is complete before the assignment frees the old one. A rebuild therefore counts
// both in LiveCount() for a moment, an exception while building keeps that member's old list, and
// pointers into a replaced list dangle.
void CriarMapeamentosBoleto()
{
    auto& m = Mapeamentos();
    m.MapeamentoTitulo = PorColuna(kTitulo);
    m.MapeamentoTipoImpressao = PorColuna(kTipoImpressao);
    m.MapeamentoCedente = PorCampo(kCedente);
    m.MapeamentoConta = PorCampo(kConta);
    m.MapeamentoConvenio = PorCampo(kConvenio);
}

void LiberarListaMapeamento(std::unique_ptr<ListaMapeamento>& lista)
{
    if (!lista)
        return;
    // Entries go while the caller's variable still holds the list; the variable is then emptied
    // before the list object itself is destroyed.
    lista->DestroyEntries();
    std::unique_ptr<ListaMapeamento> taken = std::move(lista);
    taken.reset();
}

// Can be repeated, or called before anything was built, because null lists are skipped. Pointers
// obtained earlier from Find or Entry are invalid afterwards.
void LiberarMapeamentosBoleto()
{
    auto& m = Mapeamentos();
    LiberarListaMapeamento(m.MapeamentoTitulo);
    LiberarListaMapeamento(m.MapeamentoTipoImpressao);
    LiberarListaMapeamento(m.MapeamentoCedente);
    LiberarListaMapeamento(m.MapeamentoConta);
    LiberarListaMapeamento(m.MapeamentoConvenio);
}

} // namespace vornu::services::partners
