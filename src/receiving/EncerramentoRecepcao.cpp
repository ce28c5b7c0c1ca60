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
#include "receiving/SituacaoEncerramento.h"
#include "receiving/SqlEncerramentoRecepcao.h"

#include <algorithm>
#include <atomic>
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

// Boxes received by one statement: one statement per box cost more than the box's rows themselves.
constexpr int kCaixasPorInsercao = 32;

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
    } catch (const TRecusaRecepcao&) {
        throw;
    } catch (const TRecepcaoAlterada&) {
        throw;
    } catch (const DatabaseError& e) {
        throw DatabaseError(e.what(), e.code());
    } catch (const std::exception& e) {
        throw GeneralError(e.what());
    }
}

} // namespace

const char* const kRecepcaoJaEncerrada = "Atenção! Recepção já se encontra Encerrada. Por favor, verifique!";
const char* const kRecepcaoNaoEncerrada =
    "Atenção! Recepção não se encontra Encerrada, não é permitido Desfazer o Encerramento. Por favor, verifique!";
const char* const kArquivoNaoImportado = "Não foi importado um arquivo!";
const char* const kRecepcaoEmUso =
    "Atenção! Recepção em uso por outra estação. Aguarde o término e tente novamente.";

namespace {
// A closing of 10,000 boxes takes a second or two on the server: a minute lets a large one finish on a
// busy server, and still frees the clerk when the other workstation hangs with the reception held.
std::atomic<int> esperaTrava{60000};
} // namespace

void DefineEsperaTravaRecepcao(int milissegundos) { esperaTrava = std::max(0, milissegundos); }
int EsperaTravaRecepcao() { return esperaTrava; }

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

void TEncerramentoRecepcao::Trava() {
    db::TQuery trava("Q_TravaRecepcao", "Data_Base");
    trava.SQL.Add(SqlTravaRecepcao());
    trava.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(recepcao_.IdRecepcaoProduto);
    // Only this statement waits the longer time; the connection's own wait comes back for the rest.
    db::Session& sessao = Q_Transacao->Database()->GetSession();
    const int habitual = sessao.BusyTimeout();
    sessao.SetBusyTimeout(EsperaTravaRecepcao());
    try {
        trava.Open();
    } catch (...) {
        try {
            sessao.SetBusyTimeout(habitual);
        } catch (...) {
        }
        throw;
    }
    sessao.SetBusyTimeout(habitual);
    trava.Close();
}

void TEncerramentoRecepcao::TravaRecepcao(bool encerrando) {
    // Another workstation may have closed or undone the reception since this one read it: the decision is
    // taken here, holding the reception's lock, from the rows as they are now.
    try {
        Trava();
    } catch (const DatabaseError& e) {
        // ORA-00054: the lock was not had in the whole wait.
        if (e.code() == 54) throw TRecusaRecepcao(kRecepcaoEmUso, TRecusaRecepcao::TCaixa::Aviso);
        throw;
    }
    const bool encerrada = SituacaoEncerramento(recepcao_.IdRecepcaoProduto) == "D";
    if (encerrando && encerrada) throw TRecusaRecepcao(kRecepcaoJaEncerrada, TRecusaRecepcao::TCaixa::Aviso);
    if (!encerrando && !encerrada) throw TRecusaRecepcao(kRecepcaoNaoEncerrada, TRecusaRecepcao::TCaixa::Aviso);
    // The file's rows are read once, here: the editor's check only asked whether there were any, and
    // another workstation may have taken the file away since.
    AbreItens();
    if (Q_Item_Recepcao->IsEmpty()) throw TRecusaRecepcao(kArquivoNaoImportado, TRecusaRecepcao::TCaixa::Aviso);
}

void TEncerramentoRecepcao::VerificaArquivoImportado() {
    // Whether the file has a row at all: its boxes are read under the reception's lock, and reading them
    // here too cost the server as much again as the closing's own writes.
    db::TQuery q("Q_ExisteItemRecepcao", "Data_Base");
    q.SQL.Add(SqlExisteItemEncerramento());
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(recepcao_.IdRecepcaoProduto);
    q.ParamByName("numero_documento").SetValue(OuNulo(recepcao_.NumeroNotaEntrada));
    q.ParamByName("serie").SetValue(OuNulo(recepcao_.Serie));
    q.Open();
    if (q.FieldByName("EXISTE").AsInteger() != 1) throw TRecusaRecepcao(kArquivoNaoImportado, TRecusaRecepcao::TCaixa::Aviso);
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
    TResultadoEncerramento resultado;
    std::vector<std::string> caixasLog;
    d->destinos.clear();

    Q_Transacao->Open();
    db::TDatabase& database = *Q_Transacao->Database();
    if (!database.InTransaction()) database.StartTransaction();
    std::exception_ptr erro;
    try {
        TravaRecepcao(true);
        const std::string terminal = dbutil::NomeEstacao();
        const std::string usuario = dbutil::UsuarioBanco();
        // Two statements prepared once, their parameters bound by position: one box, and a group of
        // kCaixasPorInsercao boxes. The reception's values are bound once, each box's per box.
        db::Session& sessao = database.GetSession();
        std::unique_ptr<db::Statement> ins = sessao.Prepare(SqlInsereItemRecepcao());
        std::unique_ptr<db::Statement> grupo;
        const auto posicao = [](const db::Statement& st, const std::string& nome) {
            const std::vector<std::string>& nomes = st.ParamNames();
            for (std::size_t i = 0; i < nomes.size(); ++i)
                if (nomes[i] == nome) return i;
            throw GeneralError("Parâmetro não encontrado: " + nome);
        };
        const auto ligaRecepcao = [&](db::Statement& st) {
            st.BindAt(posicao(st, "ID_RECEPCAO_PRODUTO"), Variant(recepcao_.IdRecepcaoProduto));
            st.BindAt(posicao(st, "CODIGO_ALMOXARIFADO"), OuNulo(recepcao_.CodigoAlmoxarifado));
            st.BindAt(posicao(st, "FORMA_ENTRADA"), Variant(recepcao_.FormaEntrada));
            st.BindAt(posicao(st, "USUARIO"), Variant(usuario));
            st.BindAt(posicao(st, "NUMERO_NOTA_ENTRADA"), OuNulo(recepcao_.NumeroNotaEntrada));
            st.BindAt(posicao(st, "NOME_TERMINAL"), Variant(terminal));
            st.BindAt(posicao(st, "DATA_RECEPCIONADA"), OuNulo(recepcao_.DataRecepcao));
        };
        ligaRecepcao(*ins);

        // Each box's values, in the order of ColunasCaixaRecepcao; the destination is not a column of the
        // consistency row (nullptr) but the first destination of the box's product.
        const std::vector<std::string>& colunas = ColunasCaixaRecepcao();
        std::vector<db::TField*> campos;
        std::vector<std::size_t> posicoesUma;
        std::size_t destino = 0;
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            const std::string& coluna = colunas[c];
            if (coluna == "ID_DESTINO_RECEPCAO_PRODUTO") destino = c;
            campos.push_back(coluna == "ID_DESTINO_RECEPCAO_PRODUTO" ? nullptr
                                                                     : &Q_Item_Recepcao->FieldByName(coluna == "SIF" ? "CODIGO_SIF" : coluna));
            posicoesUma.push_back(posicao(*ins, coluna));
        }
        std::vector<std::vector<std::size_t>> posicoesGrupo;
        db::TField& produto = Q_Item_Recepcao->FieldByName("SEQUENCIAL_PRODUTO");
        db::TField& caixa = Q_Item_Recepcao->FieldByName("NUMERO_CAIXA");
        db::TField& recebida = Q_Item_Recepcao->FieldByName("RECEBIDA");

        struct TCaixa {
            std::vector<Variant> valores;
            std::string numero;
        };
        std::vector<TCaixa> pendentes;
        pendentes.reserve(kCaixasPorInsercao);
        const bool comLog = recepcao_.AtivaControleLogEtiqueta;
        // One box by itself, as the single statement: its log row first, so a box that fails is logged.
        const auto insereUma = [&](const TCaixa& cx) {
            if (comLog) caixasLog.push_back(cx.numero);
            for (std::size_t c = 0; c < cx.valores.size(); ++c) ins->BindAt(posicoesUma[c], cx.valores[c]);
            ins->Step();
            ins->Reset();
            ++resultado.Recebidas;
        };
        // The boxes waiting, in one statement. When it fails, nothing of it stays (the statement is undone
        // as a whole) and its boxes go again one by one: the box that fails raises its own error with the
        // boxes before it received and logged, as if they had always gone one by one.
        const auto enviaPendentes = [&] {
            if (pendentes.empty()) return;
            if (pendentes.size() < static_cast<std::size_t>(kCaixasPorInsercao)) {
                for (const TCaixa& cx : pendentes) insereUma(cx);
                pendentes.clear();
                return;
            }
            if (!grupo) {
                grupo = sessao.Prepare(SqlInsereItensRecepcao(kCaixasPorInsercao));
                ligaRecepcao(*grupo);
                for (int n = 1; n <= kCaixasPorInsercao; ++n) {
                    posicoesGrupo.emplace_back();
                    for (const std::string& coluna : colunas)
                        posicoesGrupo.back().push_back(posicao(*grupo, coluna + "_" + std::to_string(n)));
                }
            }
            for (std::size_t n = 0; n < pendentes.size(); ++n)
                for (std::size_t c = 0; c < colunas.size(); ++c) grupo->BindAt(posicoesGrupo[n][c], pendentes[n].valores[c]);
            try {
                grupo->Step();
                grupo->Reset();
            } catch (...) {
                grupo->Reset();
                // A failure that ended the transaction leaves nothing to go on with: the whole group was sent.
                if (!database.InTransaction()) {
                    if (comLog)
                        for (const TCaixa& cx : pendentes) caixasLog.push_back(cx.numero);
                    throw;
                }
                for (const TCaixa& cx : pendentes) insereUma(cx);
                pendentes.clear();
                return;
            }
            for (const TCaixa& cx : pendentes)
                if (comLog) caixasLog.push_back(cx.numero);
            resultado.Recebidas += static_cast<int>(pendentes.size());
            pendentes.clear();
        };

        for (Q_Item_Recepcao->First(); !Q_Item_Recepcao->Eof(); Q_Item_Recepcao->Next()) {
            if (recebida.AsInteger() == 1) {
                ++resultado.JaRecebidas;
                continue;
            }
            TCaixa cx;
            cx.numero = comLog ? caixa.AsString() : std::string();
            Variant destinoCaixa;
            try {
                destinoCaixa = Destino(produto.Value());
            } catch (...) {
                // The boxes before this one went first, then this one was logged; its error is raised.
                enviaPendentes();
                if (comLog) caixasLog.push_back(cx.numero);
                throw;
            }
            cx.valores.reserve(colunas.size());
            for (std::size_t c = 0; c < colunas.size(); ++c) cx.valores.push_back(c == destino ? destinoCaixa : campos[c]->Value());
            pendentes.push_back(std::move(cx));
            if (pendentes.size() == static_cast<std::size_t>(kCaixasPorInsercao)) enviaPendentes();
        }
        enviaPendentes();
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
        // The log too waits for the writer of the reception, rather than take some files and be refused
        // the others by a closing that holds them.
        Trava();
        // The rows go in groups of kCaixasPorInsercao, the rest one by one; all of them or none.
        db::Session& sessao = database.GetSession();
        std::unique_ptr<db::Statement> log = sessao.Prepare(SqlGravaLogLeituraEtiqueta());
        std::unique_ptr<db::Statement> grupo;
        const auto ligaComuns = [&](db::Statement& st) {
            st.Bind("CHAVE", db::Value(Variant(TextoCodigo(recepcao_.IdRecepcaoProduto))));
            st.Bind("TERMINAL", db::Value(Variant(dbutil::NomeEstacao())));
            st.Bind("PROCESSO", db::Value(Variant("RECEPCAO")));
        };
        ligaComuns(*log);
        const std::size_t porGrupo = static_cast<std::size_t>(kCaixasPorInsercao);
        std::size_t i = 0;
        for (; caixas.size() - i >= porGrupo; i += porGrupo) {
            if (!grupo) {
                grupo = sessao.Prepare(SqlGravaLogsLeituraEtiqueta(kCaixasPorInsercao));
                ligaComuns(*grupo);
            }
            for (std::size_t n = 0; n < porGrupo; ++n)
                grupo->Bind("CODBAR_" + std::to_string(n + 1), db::Value(Variant(caixas[i + n])));
            grupo->Step();
            grupo->Reset();
            resultado.LogsGravados += kCaixasPorInsercao;
        }
        for (; i < caixas.size(); ++i) {
            log->Bind("CODBAR", db::Value(Variant(caixas[i])));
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
    TResultadoEncerramento resultado;
    Q_Transacao->Open();
    db::TDatabase& database = *Q_Transacao->Database();
    if (!database.InTransaction()) database.StartTransaction();
    std::exception_ptr erro;
    try {
        TravaRecepcao(false);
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
