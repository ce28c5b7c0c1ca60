#include "receiving/EncerramentoRecepcao.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/db/Session.h"
#include "receiving/LiberacaoRecepcao.h"
#include "receiving/RecusaRecepcao.h"
#include "receiving/SqlEncerramentoRecepcao.h"

#include <unordered_map>
#include <unordered_set>

namespace vornu::receiving {

namespace {

std::unique_ptr<db::TQuery> NovaConsulta(const char* nome, const std::string& sql) {
    auto q = std::make_unique<db::TQuery>(nome, "Data_Base");
    q->SQL.Add(sql);
    return q;
}

Variant OuNulo(const Variant& v) { return v.IsEmpty() ? Variant::Null() : v; }

// The two blocks of a received item's reversal, prepared once for a whole undo.
class TEstorno {
public:
    TEstorno()
        : consumo_(NovaConsulta("Q_EstornaConsumo", SqlEstornaConsumoItem())),
          exclusao_(NovaConsulta("Q_ExcluiItem", SqlExcluiItemRecepcao())) {}

    void Executa(double IdItem, double Empresa) {
        consumo_->ParamByName("IdItem").SetAsFloat(IdItem);
        consumo_->ExecSQL();
        exclusao_->ParamByName("Empresa").SetAsFloat(Empresa);
        exclusao_->ParamByName("IdItem").SetAsFloat(IdItem);
        exclusao_->ExecSQL();
    }

private:
    std::unique_ptr<db::TQuery> consumo_;
    std::unique_ptr<db::TQuery> exclusao_;
};

// The error a failed closing or undo raises: the same text again; a database error keeps its code and a
// silent abort (a save check that showed its own box) stays silent.
[[noreturn]] void RelancaErro(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const SilentAbort&) {
        throw;
    } catch (const DatabaseError& e) {
        throw DatabaseError(e.what(), e.code());
    } catch (const std::exception& e) {
        throw GeneralError(e.what());
    }
}

} // namespace

struct TEncerramentoRecepcao::Impl {
    std::unordered_map<double, Variant> destinos;   // by product, within one closing
};

TEncerramentoRecepcao::TEncerramentoRecepcao(const TRecepcaoEncerramento& recepcao)
    : Q_Item_Recepcao(NovaConsulta("Q_Item_Recepcao", SqlItensEncerramento())),
      Q_DestinoRecepcao(NovaConsulta("Q_DestinoRecepcao", SqlDestinoRecepcao())),
      Q_Transacao(NovaConsulta("Q_Transacao", SqlTransacao())),
      d(std::make_unique<Impl>()),
      recepcao_(recepcao) {}

TEncerramentoRecepcao::~TEncerramentoRecepcao() = default;

void TEncerramentoRecepcao::AbreItens() {
    Q_Item_Recepcao->Close();
    Q_Item_Recepcao->ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(recepcao_.IdRecepcaoProduto);
    Q_Item_Recepcao->ParamByName("numero_documento").SetValue(OuNulo(recepcao_.NumeroNotaEntrada));
    Q_Item_Recepcao->ParamByName("serie").SetValue(OuNulo(recepcao_.Serie));
    Q_Item_Recepcao->Open();
}

void TEncerramentoRecepcao::VerificaArquivoImportado() {
    AbreItens();
    if (Q_Item_Recepcao->IsEmpty())
        throw TRecusaRecepcao("Não foi importado um arquivo!", TRecusaRecepcao::TCaixa::Aviso);
}

Variant TEncerramentoRecepcao::Destino(const Variant& produto) {
    // The destinations depend only on the product within one closing: one question per product.
    const double chave = produto.IsEmptyOrNull() ? -1 : produto.ToDouble();
    if (auto it = d->destinos.find(chave); it != d->destinos.end()) return it->second;
    db::TQuery& q = *Q_DestinoRecepcao;
    q.Close();
    q.ParamByName("id_recepcao_produto").SetAsFloat(recepcao_.IdRecepcaoProduto);
    q.ParamByName("forma_entrada").SetAsString(recepcao_.FormaEntrada);
    q.ParamByName("data_recepcao").SetValue(OuNulo(recepcao_.DataRecepcao));
    q.ParamByName("sequencial_produto").SetValue(OuNulo(produto));
    q.Open();
    // A box whose product has no destination is received with destination 0.
    Variant destino = q.IsEmpty() ? Variant(0) : q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").Value();
    if (destino.IsNull()) destino = 0;
    d->destinos.emplace(chave, destino);
    return destino;
}

TResultadoEncerramento TEncerramentoRecepcao::Encerra(const TGravaSituacaoRecepcao& grava) {
    if (!Q_Item_Recepcao->Active()) AbreItens();
    TResultadoEncerramento resultado;
    std::vector<std::string> caixasLog;
    d->destinos.clear();

    Q_Transacao->Open();
    db::TDatabase& database = *Q_Transacao->Database();
    if (!database.InTransaction()) database.StartTransaction();
    std::exception_ptr erro;
    try {
        const std::string terminal = dbutil::NomeEstacao();
        const std::string usuario = dbutil::UsuarioBanco();
        // One prepared statement for every box, its parameters bound by position: the reception's once,
        // the row's columns and the destination per box.
        std::unique_ptr<db::Statement> ins = database.GetSession().Prepare(SqlInsereItemRecepcao());
        auto posicao = [&](const char* nome) {
            const std::vector<std::string>& nomes = ins->ParamNames();
            for (std::size_t i = 0; i < nomes.size(); ++i)
                if (nomes[i] == nome) return i;
            throw GeneralError(std::string("Parâmetro não encontrado: ") + nome);
        };
        ins->BindAt(posicao("ID_RECEPCAO_PRODUTO"), Variant(recepcao_.IdRecepcaoProduto));
        ins->BindAt(posicao("CODIGO_ALMOXARIFADO"), OuNulo(recepcao_.CodigoAlmoxarifado));
        ins->BindAt(posicao("FORMA_ENTRADA"), Variant(recepcao_.FormaEntrada));
        ins->BindAt(posicao("USUARIO"), Variant(usuario));
        ins->BindAt(posicao("NUMERO_NOTA_ENTRADA"), OuNulo(recepcao_.NumeroNotaEntrada));
        ins->BindAt(posicao("NOME_TERMINAL"), Variant(terminal));
        ins->BindAt(posicao("DATA_RECEPCIONADA"), OuNulo(recepcao_.DataRecepcao));

        static const char* const kColunas[][2] = {
            {"SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO"}, {"NUMERO_CAIXA", "NUMERO_CAIXA"},
            {"QUANTIDADE", "QUANTIDADE"},                 {"PESO", "PESO"},
            {"DATA_PRODUCAO", "DATA_PRODUCAO"},           {"TARA_TOTAL", "TARA_TOTAL"},
            {"TARA_EMBALAGEM", "TARA_EMBALAGEM"},         {"TARA_CAIXA", "TARA_CAIXA"},
            {"DATA_ABATE", "DATA_ABATE"},                 {"DATA_VALIDADE", "DATA_VALIDADE"},
            {"CODIGO_SIF", "SIF"}};
        std::vector<std::pair<db::TField*, std::size_t>> pares;
        for (const auto& par : kColunas) pares.emplace_back(&Q_Item_Recepcao->FieldByName(par[0]), posicao(par[1]));
        db::TField& produto = Q_Item_Recepcao->FieldByName("SEQUENCIAL_PRODUTO");
        db::TField& caixa = Q_Item_Recepcao->FieldByName("NUMERO_CAIXA");
        db::TField& recebida = Q_Item_Recepcao->FieldByName("RECEBIDA");
        const std::size_t destino = posicao("ID_DESTINO_RECEPCAO_PRODUTO");

        for (Q_Item_Recepcao->First(); !Q_Item_Recepcao->Eof(); Q_Item_Recepcao->Next()) {
            if (recebida.AsInteger() == 1) {
                ++resultado.JaRecebidas;
                continue;
            }
            if (recepcao_.AtivaControleLogEtiqueta) caixasLog.push_back(caixa.AsString());
            ins->BindAt(destino, Destino(produto.Value()));
            for (auto& [campo, parametro] : pares) ins->BindAt(parametro, campo->Value());
            ins->Step();
            ins->Reset();
            ++resultado.Recebidas;
        }
        grava(TCamposSituacaoRecepcao::Encerramento(dbutil::DataHoraServidor(), usuario));
        if (database.InTransaction()) database.Commit();
    } catch (...) {
        erro = std::current_exception();
        if (database.InTransaction()) database.Rollback();
    }
    Q_Transacao->Close();
    // The log rows of the boxes reached, whatever the closing's outcome; a failed closing reports its own
    // error first, so a failing log does not hide it.
    if (erro) {
        try {
            GravaLogs(caixasLog, resultado);
        } catch (...) {
        }
        RelancaErro(erro);
    }
    GravaLogs(caixasLog, resultado);
    return resultado;
}

void TEncerramentoRecepcao::GravaLogs(const std::vector<std::string>& caixas, TResultadoEncerramento& resultado) {
    if (caixas.empty()) return;
    db::TDatabase& database = *Q_Transacao->Database();
    database.StartTransaction();
    try {
        std::unique_ptr<db::Statement> log = database.GetSession().Prepare(SqlGravaLogLeituraEtiqueta());
        log->Bind("CHAVE", db::Value(Variant(TextoCodigo(recepcao_.IdRecepcaoProduto))));
        log->Bind("TERMINAL", db::Value(Variant(dbutil::NomeEstacao())));
        log->Bind("PROCESSO", db::Value(Variant("RECEPCAO")));
        for (const std::string& caixa : caixas) {
            log->Bind("CODBAR", db::Value(Variant(caixa)));
            log->Step();
            log->Reset();
            ++resultado.LogsGravados;
        }
        database.Commit();
    } catch (...) {
        resultado.LogsGravados = 0;
        if (database.InTransaction()) database.Rollback();
        throw;
    }
}

TResultadoEncerramento TEncerramentoRecepcao::DesfazEncerramento(const TGravaSituacaoRecepcao& grava) {
    if (!Q_Item_Recepcao->Active()) AbreItens();
    TResultadoEncerramento resultado;
    Q_Transacao->Open();
    db::TDatabase& database = *Q_Transacao->Database();
    if (!database.InTransaction()) database.StartTransaction();
    std::exception_ptr erro;
    try {
        TEstorno estorno;
        std::unordered_set<double> estornados;
        db::TField& item = Q_Item_Recepcao->FieldByName("ID_ITEM_RECEBIDO");
        for (Q_Item_Recepcao->First(); !Q_Item_Recepcao->Eof(); Q_Item_Recepcao->Next()) {
            // A row whose box was never received has nothing to reverse.
            if (item.IsNull()) continue;
            const double id = item.AsFloat();
            if (!estornados.insert(id).second) continue;
            estorno.Executa(id, recepcao_.CodigoEmpresa);
            ++resultado.Recebidas;
        }
        grava(TCamposSituacaoRecepcao::DesfazEncerramento());
        if (database.InTransaction()) database.Commit();
    } catch (...) {
        erro = std::current_exception();
        if (database.InTransaction()) database.Rollback();
    }
    Q_Transacao->Close();
    if (erro) RelancaErro(erro);
    return resultado;
}

void GravaLogLeituraEtiqueta(const std::string& Chave, const std::string& Codbar, const std::string& Terminal,
                             const std::string& Processo) {
    db::TQuery q("Q_GravaLog", "Data_Base");
    q.SQL.Add(SqlGravaLogLeituraEtiqueta());
    q.ParamByName("CHAVE").SetAsString(Chave);
    q.ParamByName("CODBAR").SetAsString(Codbar);
    q.ParamByName("TERMINAL").SetAsString(Terminal);
    q.ParamByName("PROCESSO").SetAsString(Processo);
    db::TQuery holder("Q_Transacao", "Data_Base");
    holder.SQL.Add(SqlTransacao());
    holder.Open();
    db::TDatabase& database = *holder.Database();
    holder.Close();
    if (database.InTransaction()) {
        q.ExecSQL();
        return;
    }
    database.StartTransaction();
    try {
        q.ExecSQL();
        database.Commit();
    } catch (...) {
        if (database.InTransaction()) database.Rollback();
        throw;
    }
}

void EstornaItemRecepcao(const std::string& TipoRecepcao, double IdItem, double Empresa) {
    (void)TipoRecepcao;   // every type deletes the received item by its own key
    TEstorno().Executa(IdItem, Empresa);
}

} // namespace vornu::receiving
