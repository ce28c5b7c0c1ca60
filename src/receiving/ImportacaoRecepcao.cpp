#include "receiving/ImportacaoRecepcao.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageBox.h"
#include "receiving/ImportacaoInterrompida.h"
#include "receiving/ServicosImportacao.h"
#include "receiving/SqlOrdemRecebimentoDetalhe.h"

namespace vornu::receiving {

namespace {

bool Vazio(const db::TField& f)
{
    if (f.IsNull()) return true;
    const std::string s = f.AsString();
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

[[noreturn]] void Recusa(const char* texto)
{
    ui::ShowError(QString::fromUtf8(texto));
    Abort();
}

const char* const kSemLayout = "É Necessário configurar um layout de arquivo no cadastro do fornecedor!";

bool Editando(const db::TDataSet& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Post and apply the reception's cached update, as the reception's own save would.
void GravaRecepcao(db::TDataSet& Recepcao)
{
    Recepcao.Post();
    Recepcao.ApplyUpdates();
    Recepcao.CommitUpdates();
}

void Entrega(db::TDataSet& Recepcao, ListaImportacao& lista, double idLayoutArquivo)
{
    TDadosImportacao& dados = lista.DadosImportacao();
    dados.empresa = Recepcao.FieldByName("CODIGO_EMPRESA").AsFloat();
    dados.fornecedor = Recepcao.FieldByName("CODIGO_ENTIDADE").AsFloat();
    dados.id_entidade = Recepcao.FieldByName("ID_ENTIDADE").AsFloat();
    dados.documento = Recepcao.FieldByName("NUMERO_NOTA_ENTRADA").AsFloat();
    // A series that is no number ends the hand-over here with the conversion error.
    dados.serie = Recepcao.FieldByName("SERIE").AsFloat();
    dados.id_layout_arquivo_exp_rec = idLayoutArquivo;

    TDadosArquivoHeader& header = lista.DadosArquivoHeader();
    header.empresa = dados.empresa;
    header.fornecedor = dados.fornecedor;
    header.documento = dados.documento;
    header.serie = dados.serie;
    header.id_layout_arquivo_exp_rec = dados.id_layout_arquivo_exp_rec;
    lista.montaCabecalhoArquivo();

    if (idLayoutArquivo <= 0) Recusa(kSemLayout);

    db::TField& importacao = Recepcao.FieldByName("ID_IMPORTACAO_PRODUTO");
    if (importacao.IsNull()) {
        dados.origem = "R";
        dados.id_importacao_produto = 0;
        // From the first save of the new import on, a stored reception names it (the same transaction), so
        // a kill, a crash or a "No" to the reception's own save never leaves its boxes in an import no
        // reception names; the open mark tells the next hand-over when this one never came back.
        const double idRecepcao = Recepcao.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat();
        const bool recepcaoGravada = Recepcao.State() != db::DataSetState::Insert;
        dados.vinculaRecepcao = [&dados, idRecepcao, recepcaoGravada, idLayoutArquivo] {
            VinculaImportacaoAberta(idRecepcao, recepcaoGravada, dados.id_importacao_produto, idLayoutArquivo);
        };
        auto volta = [&dados] {
            dados.vinculaRecepcao = nullptr;
            if (dados.id_importacao_produto > 0) FechaImportacaoAberta(dados.id_importacao_produto);
        };
        lista.B_LocalizaClick();
        try {
            lista.Novo1Click();
            dados.vinculaRecepcao = nullptr;
            // An editor closed without saving leaves no import row: its id must not reach the reception, or
            // the reception could never open its import again.
            if (dados.id_importacao_produto > 0 && ImportacaoGravada(dados.id_importacao_produto)) {
                const bool gravar = !Editando(Recepcao) || Recepcao.State() == db::DataSetState::Insert;
                if (!Editando(Recepcao)) Recepcao.Edit();
                Recepcao.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(idLayoutArquivo);
                Recepcao.FieldByName("ID_IMPORTACAO_PRODUTO").SetAsFloat(dados.id_importacao_produto);
                // A row being edited stays so and is saved with the reception.
                if (gravar) GravaRecepcao(Recepcao);
            }
        } catch (...) {
            volta();
            throw;
        }
        volta();
        return;
    }
    dados.id_importacao_produto = importacao.AsFloat();
    const double idImportacao = dados.id_importacao_produto;
    // The import's last hand-over never came back: what that attempt stored goes before the editor opens.
    const bool interrompida = ImportacaoAberta(idImportacao);
    if (interrompida) EsvaziaImportacaoInterrompida(idImportacao);
    lista.B_LocalizaClick();
    try {
        lista.Altera1Click();
    } catch (...) {
        if (interrompida) FechaImportacaoAberta(idImportacao);
        throw;
    }
    if (interrompida) FechaImportacaoAberta(idImportacao);
    if (!Editando(Recepcao)) Recepcao.Edit();
    Recepcao.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(idLayoutArquivo);
    GravaRecepcao(Recepcao);
}

} // namespace

void EntregaImportacao(db::TDataSet& Recepcao, const PassosEntregaImportacao& Passos)
{
    if (Vazio(Recepcao.FieldByName("CHAVE_ACESSO_NFE"))) {
        ui::ShowError(QString::fromUtf8("Para Prosseguir a importação é necessário informar a Chave de Acesso NFe"));
        if (Passos.FocaChaveAcesso) Passos.FocaChaveAcesso();
        Abort();
    }
    if (Vazio(Recepcao.FieldByName("CODIGO_ALMOXARIFADO")))
        Recusa("Não é permitido acessar a importação porque o Almoxarifado Padrão não foi informado! Por favor, "
               "verifique a aba \"Itens a Receber\".");
    const double idLayoutArquivo = Passos.LayoutArquivo ? Passos.LayoutArquivo() : 0;

    std::unique_ptr<ListaImportacao> lista = CriaListaImportacao();
    try {
        Entrega(Recepcao, *lista, idLayoutArquivo);
    } catch (...) {
        try {
            if (Passos.ReabreDadosImportacao) Passos.ReabreDadosImportacao();
        } catch (...) {
            // The hand-over's own error is the one the user sees.
        }
        lista.reset();
        throw;
    }
    try {
        if (Passos.ReabreDadosImportacao) Passos.ReabreDadosImportacao();
    } catch (...) {
        lista.reset();
        throw;
    }
    lista.reset();
}

void VisualizaLayoutArquivo(double idLayoutArquivo)
{
    if (idLayoutArquivo <= 0) Recusa(kSemLayout);
    VisualizaRelatorioLayout(idLayoutArquivo);
}

double LayoutArquivoFornecedor(double CodigoEntidade, const Variant& IdImportacaoProduto,
                               const Variant& IdLayoutRecepcao)
{
    double layout = 0;
    {
        db::TQuery q("Q_FormaRecepcaoFornecedor");
        q.SQL.Add(SqlFormaRecepcaoFornecedor());
        q.ParamByName("CODIGO_ENTIDADE").SetAsFloat(CodigoEntidade);
        q.Open();
        if (!q.IsEmpty()) layout = q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat();
    }
    if (IdImportacaoProduto.IsEmptyOrNull()) return layout;
    db::TQuery q("Q_ArquivosImportacao");
    q.SQL.Add(SqlArquivosImportacao());
    q.ParamByName("ID_IMPORTACAO_PRODUTO").SetValue(IdImportacaoProduto);
    q.Open();
    if (q.FieldByName("QTDE").AsInteger() == 1) layout = IdLayoutRecepcao.IsEmptyOrNull() ? 0 : IdLayoutRecepcao.ToDouble();
    return layout;
}

bool ImportacaoGravada(double IdImportacaoProduto)
{
    db::TQuery q("Q_ImportacaoGravada");
    q.SQL.Add("SELECT COUNT(*) QTDE FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO");
    q.ParamByName("ID_IMPORTACAO_PRODUTO").SetAsFloat(IdImportacaoProduto);
    q.Open();
    return q.FieldByName("QTDE").AsInteger() > 0;
}

} // namespace vornu::receiving
