// The import editor's files: adding one (the layout check, the typed or chosen path, the read of the
// layout's kind) and removing one.
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/importacao/LeituraArquivo.h"
#include "fileimport/importacao/SqlImportacaoProduto.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"

#include <QProgressBar>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::importacao;

namespace {

// Callers test this before Grava, so that only pending changes are saved, and before Edit(), so
// that a record already in Edit or Insert is not put into edit again.
bool Editando(const db::TQuery& q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

std::string Apara(const QString& s) { return s.trimmed().toStdString(); }

// The error_code overload turns a path that cannot be queried into false instead of an exception.
// A directory also gives false, since only a regular file counts.
bool Existe(const std::string& caminho)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(caminho, ec);
}

// A null or empty status becomes a blank, for which ControlesPorStatus has no control set.
char PrimeiroStatus(const db::TQuery& q)
{
    const std::string s = q.FieldByName("STATUS").AsString();
    return s.empty() ? ' ' : s[0];
}

// The read's view of this editor.
class LeituraNoEditor : public EditorLeitura {
public:
    // The adapter keeps only a reference, so it must not outlive the editor. ImportaArquivo holds
    // it on the stack for the length of one read.
    explicit LeituraNoEditor(TF_OrdemRecebimentoImportarProdutoDetalhe& f) : f_(f) {}
    void Status(const std::string& t) override
    {
        f_.lblStatusImportacao->SetCaption(QString::fromStdString(t));
        // repaint() draws at once, while update() would wait for the next pass of the event loop
        // and could leave an old status on screen during the read.
        f_.lblStatusImportacao->repaint();
    }
    void Progresso(long long p, long long m) override
    {
        // The maximum is raised before the value is set, because QProgressBar ignores a value
        // outside its range. With a maximum of 100, p = 120 and m = 0 give a new maximum of 120;
        // with m = 0 and p = 80 the maximum stays at 100.
        if (m > 0 || p > f_.ProgressBar->maximum()) f_.ProgressBar->setMaximum(static_cast<int>(std::max(m, p)));
        f_.ProgressBar->setValue(static_cast<int>(p));
    }
    void MostraPainel() override
    {
        // A second call keeps the guard already held. CursorNormal drops it, and if the read
        // throws it goes with the adapter when ImportaArquivo unwinds.
        if (!cursor_) cursor_.emplace(TCursor::crHourGlass);
        f_.pnlProcessoImportacao->setVisible(true);
    }
    void CaixaMensagem(const std::string& t) override { MessageDlg(QString::fromStdString(t), TMsgDlgType::mtError, TMsgButtons::OK); }
    void CaixaErro(const std::string& t) override
    {
        Messages().MessageBox(QString::fromStdString(t), QStringLiteral("Erro"), TMsgButtons::OK, TMsgDlgType::mtError);
    }
    void AdicionaInconsistencia(const LinhaInconsistencia& l) override
    {
        f_.AdicionaInconsistencia(l.idArquivo, l.linha, l.arquivo, l.posicao, l.conteudo, l.erro);
    }
    void SelecionaCaminho() override { f_.edtCaminhoArquivo->SelectAll(); }
    void HabilitaInconsistencias() override { f_.B_Inconsistencia->SetEnabled(true); }
    // The handler is called directly and returns without a report while its button is disabled, so
    // HabilitaInconsistencias has to come first.
    void ClicaInconsistencias() override { f_.B_InconsistenciaClick(f_.B_Inconsistencia); }
    void GravaDivergente() override
    {
        db::TQuery& t = *f_.MainTable;
        // The record must be in an edit state before STATUS is assigned, and Grava then saves the
        // 'D' together with whatever else was pending.
        if (!Editando(t)) t.Edit();
        t.FieldByName("STATUS").SetAsString("D");
        f_.Grava();
    }
    void CursorNormal() override { cursor_.reset(); }

private:
    TF_OrdemRecebimentoImportarProdutoDetalhe& f_;
    std::optional<TCursorGuard> cursor_;
};

} // namespace

void TF_OrdemRecebimentoImportarProdutoDetalhe::btnAdicionaArquivoClick(QObject*)
{
    AdicionaArquivo();
}

// Checks the layout, takes the path from the field or, when that is blank, from the dialog, and
// hands a confirmed file to LeArquivoConfirmado. Past the checks, the normal end and the failure
// both leave the record in an edit state with the controls set again from its status.
void TF_OrdemRecebimentoImportarProdutoDetalhe::AdicionaArquivo()
{
    const Variant idLayout = dbutil::BuscaCampo("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "ID_LAYOUT_ARQUIVO_EXP_REC",
                                                "ID_LAYOUT_ARQUIVO_EXP_REC", "",
                                                Variant(DadosArquivoHeader.id_layout_arquivo_exp_rec));
    // When the lookup finds no layout, the id becomes 0, and that 0 goes through the supplier
    // check and on to the read.
    const int layout = idLayout.IsEmptyOrNull() ? 0 : static_cast<int>(idLayout.ToDouble());
    // This check stands before the try, so a refusal neither clears the path nor gets the "Falha
    // ao importar" prefix. With no items stored, the editor is closed as well.
    if (!ConfereLayoutFornecedor(layout, DadosArquivoHeader.fornecedor)) {
        ShowWarning(QString::fromUtf8(
            "Para importar um arquivo com layout diferente do que ja foi importado nesta Ordem de Recebimento, é "
            "necessário fazer a exclusão de todos os itens importados e realizar o processo novamente, utilizando "
            "sempre arquivos de mesmo layout!.\rPor favor verifique."));
        if (Q_ItensImportados->IsEmpty()) Close();
        Abort();
    }
    if (!btnAdicionaArquivo->Enabled()) return;
    try {
        // Pending changes are saved first, because the read takes the import's id, company and
        // supplier from MainTable.
        if (Editando(*MainTable)) Grava();
        // Trimmed only to tell whether a path was typed: the file is the one the field names, blanks and
        // bytes that are no UTF-8 included.
        if (!Apara(edtCaminhoArquivo->Text()).empty()) {
            const std::string caminho = FileNameFromText(edtCaminhoArquivo->Text());
            if (!Existe(caminho)) throw GeneralError("Arquivo informado não localizado. Por favor verifique.");
            if (Confirm(QStringLiteral("Deseja importar o arquivo?"))) LeArquivoConfirmado(caminho, layout);
        } else {
            std::string escolhido;
            TOpenDialog dlg;
            dlg.Filter = QStringLiteral("*.*");
            if (dlg.Execute()) escolhido = FileNameFromText(dlg.FileName);
            // A cancelled dialog leaves the path empty and the field untouched. A chosen path is
            // written to the field before the question, so after a "no" it stays there and the
            // next click takes the typed-path branch.
            if (!escolhido.empty()) {
                edtCaminhoArquivo->SetText(FileNameToText(escolhido));
                if (Existe(escolhido) && Confirm(QStringLiteral("Deseja importar o arquivo?")))
                    LeArquivoConfirmado(escolhido, layout);
            }
        }
    } catch (const std::exception& e) {
        // Clearing the field makes the next click open the dialog instead of retrying the same
        // path. The error goes on with a prefix, so a missing company reads "Falha ao importar o
        // arquivo." followed by the text thrown in ImportaArquivo.
        edtCaminhoArquivo->SetText({});
        if (!Editando(*MainTable)) MainTable->Edit();
        habilitaControles(PrimeiroStatus(*MainTable));
        throw GeneralError(std::string("Falha ao importar o arquivo.\r") + e.what());
    }
    if (!Editando(*MainTable)) MainTable->Edit();
    habilitaControles(PrimeiroStatus(*MainTable));
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::LeArquivoConfirmado(const std::string& Caminho, int IdLayout)
{
    // The list is emptied before the read so that the inconsistency report covers this file alone.
    // The items are reopened only after a read that did not throw.
    Inconsistencias.clear();
    ImportaArquivo(Caminho, IdLayout);
    AbreItens();
}

// Checks the import row, works out which reader the layout needs, and runs the read between
// opening and closing Q_Transacao. Errors go to the caller as exceptions, and AdicionaArquivo adds
// the prefix and resets the screen.
void TF_OrdemRecebimentoImportarProdutoDetalhe::ImportaArquivo(const std::string& Caminho, int IdLayout)
{
    const db::TField& empresa = MainTable->FieldByName("CODIGO_EMPRESA");
    // Null and zero both count as not informed, here and for the supplier below.
    if (empresa.IsNull() || empresa.AsFloat() == 0)
        throw GeneralError("ATENÇÃO! É necessário informar a empresa. Por favor verifique.");
    const db::TField& fornecedor = MainTable->FieldByName("CODIGO_FORNECEDOR");
    if (fornecedor.IsNull() || fornecedor.AsFloat() == 0)
        throw GeneralError("ATENÇÃO! É necessário informar o fornecedor. Por favor verifique.");
    if (!Existe(Caminho)) throw GeneralError("ATENÇÃO! Aquivo informado não existe. Por favor verifique.");

    // Stays empty when the layout id has no row, which TipoLayout reads as reader 0. The query
    // lives in its own block, so it is gone before the read starts.
    std::optional<LinhaLayout> linha;
    {
        db::TQuery q("Q_TipoLayout");
        q.SQL.Add(SqlTipoLayout());
        q.ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(IdLayout);
        q.Open();
        if (!q.IsEmpty()) {
            const db::TField& uso = q.FieldByName("USO_INTERNO");
            // A null USO_INTERNO is kept as nullopt, so TipoLayout treats the layout as not
            // internal and goes by FORMATO.
            linha = LinhaLayout{q.FieldByName("DESCRICAO").AsString(),
                                uso.IsNull() ? std::nullopt : std::optional<double>(uso.AsFloat()),
                                q.FieldByName("FORMATO").AsString()};
        }
    }
    PedidoLeitura pedido;
    pedido.caminho = Caminho;
    pedido.idLayout = IdLayout;
    pedido.tipo = TipoLayout(linha);
    pedido.idImportacao = MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsFloat();
    // This is the layout stored on the import row, while idLayout above is the one this file is
    // read with. The reader receives both.
    pedido.idLayoutImportacao = MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat();
    pedido.documento = {static_cast<long long>(DadosArquivoHeader.documento), static_cast<long long>(DadosArquivoHeader.serie)};

    pedido.codigoFornecedor = fornecedor.AsFloat();
    gerouInconsistencia = false;
    // Closing first makes Open run the query anew even if it was left open. The catch closes it
    // again before rethrowing, so a failed read does not leave it open.
    Q_Transacao->Close();
    Q_Transacao->Open();
    LeituraNoEditor editor(*this);
    try {
        LeArquivo(pedido, editor);
    } catch (...) {
        Q_Transacao->Close();
        throw;
    }
    Q_Transacao->Close();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::btnRemoveArquivoClick(QObject*)
{
    if (!btnRemoveArquivo->Enabled()) return;
    edtCaminhoArquivo->setFocus();
    // Runs on both the normal and the throwing path. The file name put in the path field during
    // the removal is therefore cleared again, whatever the outcome.
    auto fim = [this] {
        edtCaminhoArquivo->SetText({});
        habilitaControles(PrimeiroStatus(*MainTable));
    };
    try {
        const long long idImportacao = MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsLargeInt();
        const Variant escolhido = framework::F_PesquisaGlobal5->Open(SqlArquivosImportacao(idImportacao), 1, 2, 3,
                                                                     framework::pgWordSearch, "");
        // Leaving the search without a choice gives an empty value, and nothing is removed.
        if (!escolhido.IsEmptyOrNull() && Confirm(QStringLiteral("Deseja remover o arquivo selecionado?"))) {
            const Variant nome = dbutil::BuscaCampo("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "NOME_ARQUIVO",
                                                    "ID_IMPORTACAO_PRODUTO_ARQUIVO", "", escolhido);
            edtCaminhoArquivo->SetText(QString::fromStdString(nome.IsEmptyOrNull() ? std::string() : nome.ToString()));
            const char status = PrimeiroStatus(*MainTable);
            // The same two statuses for which ControlesPorStatus enables the file buttons; the
            // record's status is tested again here before anything is deleted.
            if (status == 'D' || status == 'P') {
                // The file's items and its row go together or not at all, as one block does.
                db::TDatabase* banco = MainTable->Database();
                // A transaction is started only when none is open. Inside an outer one the removal
                // joins it, and commit or rollback is left to whoever started it.
                const bool propria = banco && !banco->InTransaction();
                try {
                    if (propria) banco->StartTransaction();
                    db::TQuery q("Q_RemoveArquivo");
                    q.SQL.Add(SqlRemoveArquivo());
                    q.ParamByName("ID_IMPORTACAO_PRODUTO_ARQUIVO").SetValue(escolhido);
                    q.ExecSQL();
                    if (propria) banco->Commit();
                    AbreItens();
                } catch (const std::exception& e) {
                    // The failure may come from AbreItens, after Commit has already ended the
                    // transaction, so Rollback runs only while one is still open. The error is
                    // shown here and not rethrown, so the handler goes on to its normal end.
                    if (propria && banco->InTransaction()) banco->Rollback();
                    Messages().MessageBox(QString::fromUtf8("Falha ao remover o arquivo selecionado. ") + QString::fromUtf8(e.what()),
                                          QStringLiteral("Erro"), TMsgButtons::OK, TMsgDlgType::mtError);
                }
            } else {
                ShowWarning(QString::fromUtf8("ATENÇÃO! A remoção de arquivos poderá ser feita somente para registros "
                                              "\"Pendentes\" e \"Divergentes\". Por favor verifique."));
            }
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

} // namespace vornu::fileimport::forms
