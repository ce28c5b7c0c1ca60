// The reception editor's release ("&Liberar Recepção" / "&Desativar Recepção") and closing ("&Encerrar
// Recepção" / "&Desfazer Encerramento") buttons: each decides by its caption which of its two actions to
// run. The checks and the closing itself live without windows in LiberacaoRecepcao and
// EncerramentoRecepcao; here they meet the editor's row, boxes and captions.
#include "dbutil/DbHelpers.h"
#include "dbutil/TextRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/EncerramentoRecepcao.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "receiving/LiberacaoRecepcao.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/RecusaRecepcao.h"
#include "receiving/SituacaoEncerramento.h"

#include <array>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

const QString kLiberar = QString::fromUtf8("&Liberar Recepção");
const QString kDesativar = QString::fromUtf8("&Desativar Recepção");
const QString kEncerrar = QString::fromUtf8("&Encerrar Recepção");
const QString kDesfazer = QString::fromUtf8("&Desfazer Encerramento");

// A check that refuses with its own box: the box, then the silent abort.
template <class F> auto ComCaixa(F&& verificacao) {
    try {
        return verificacao();
    } catch (const TRecusaRecepcao& r) {
        if (r.Caixa == TRecusaRecepcao::TCaixa::Erro)
            ShowError(QString::fromUtf8(r.what()));
        else
            ShowWarning(QString::fromUtf8(r.what()));
        Abort();
    }
}

// The release and closing columns of the row as they were, to put back after a failed closing or undo.
const std::array<const char*, 5> kColunasSituacao = {"LIBERADA_RECEPCAO", "DATA_LIBERACAO_RECEPCAO", "USUARIO_LIBERACAO_RECEPCAO",
                                                     "DATA_ENCERRAMENTO", "USUARIO_ENCERRAMENTO"};

} // namespace

void TF_OrdemRecebimentoDetalhe::B_LiberarRecepcaoClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    // 1. A row being edited is saved first, through the list's checks.
    if (EmEdicao()) Grava();
    if (B_LiberarRecepcao->Caption() == kLiberar) {
        TRecepcaoLiberacao r;
        r.IdRecepcaoProduto = t.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat();
        r.CodigoEntidade = t.FieldByName("CODIGO_ENTIDADE").Value();
        r.TipoRecepcao = dbutil::TiraBrancos(t.FieldByName("TIPO_RECEPCAO").AsString());
        r.NumeroNotaEntrada = t.FieldByName("NUMERO_NOTA_ENTRADA").Value();
        r.Serie = t.FieldByName("SERIE").Value();
        // 2.1, 2.2: the error dialog shows them.
        VerificaDadosLiberacao(r);
        // 2.3.
        if (Confirm(QString::fromUtf8("Confirma a Liberação para a Recepção?"))) {
            // 2.4.
            if (VerificaFormaRecepcaoFornecedor() && formaRecepcaoFornecedor() == 0)
                ComCaixa([&] { VerificaImportacaoArquivo(r.IdRecepcaoProduto, r.CodigoEntidade.ToDouble()); });
            // 2.5: the grid of the items read by label moves to the one found.
            r.formaRecepcaoFornecedor = formaRecepcaoFornecedor();
            r.idLayoutEtiqueta = idLayoutEtiqueta;
            const TItemLeitor leitor = ComCaixa([&] { return ValidarConsistenciaEntradaCompra(r); });
            if (!leitor.IdRecepcaoItemProgramado.IsEmptyOrNull()) {
                if (db::TDataSet* itens = View_ItensProgramados->DataSet(); itens && itens->Active())
                    itens->Locate("ID_RECEPCAO_ITEM_PROGRAMADO", leitor.IdRecepcaoItemProgramado);
            }
            // 2.6.
            ConfereRastreadosLiberacao();
            // 2.7.
            try {
                GravaSituacaoRecepcao(t, TCamposSituacaoRecepcao::Liberacao(dbutil::DataHoraServidor(), dbutil::UsuarioBanco()));
            } catch (const SilentAbort&) {
                throw;
            } catch (const std::exception& e) {
                ShowError(QString::fromUtf8(e.what()));
                throw;
            }
            // 2.8.
            B_LiberarRecepcao->SetCaption(kDesativar);
            DBCkBPaletizar->setEnabled(false);
        }
    } else if (Confirm(QString::fromUtf8("Confirma o cancelamento da Liberação para Recepção?"))) {
        // 3.
        ComCaixa([&] { VerificaDesativacao(t.FieldByName("DATA_ENCERRAMENTO").Value()); });
        try {
            GravaSituacaoRecepcao(t, TCamposSituacaoRecepcao::Desativacao());
        } catch (const SilentAbort&) {
            throw;
        } catch (const std::exception& e) {
            ShowError(QString::fromUtf8(e.what()));
            throw;
        }
        B_LiberarRecepcao->SetCaption(kLiberar);
        DBCkBPaletizar->setEnabled(true);
    }
    // 4.
    const db::TField& liberada = t.FieldByName("LIBERADA_RECEPCAO");
    HabilitaControles(liberada.IsNull() || liberada.AsFloat() == 0);
    AtualizaCorSituacao();
    if (dbutil::TiraBrancos(t.FieldByName("TIPO_RECEPCAO").AsString()) == TipoRecepcao::Compra) AtualizaBotoesRastreados();
}

void TF_OrdemRecebimentoDetalhe::B_EncerrarRecepcaoClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    const bool encerrar = B_EncerrarRecepcao->Caption() == kEncerrar;
    TRecepcaoEncerramento r;
    r.IdRecepcaoProduto = t.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat();
    r.CodigoEmpresa = t.FieldByName("CODIGO_EMPRESA").AsFloat();
    r.TipoRecepcao = dbutil::TiraBrancos(t.FieldByName("TIPO_RECEPCAO").AsString());
    r.FormaEntrada = t.FieldByName("FORMA_ENTRADA").AsString();
    r.DataRecepcao = t.FieldByName("DATA_RECEPCAO").Value();
    r.CodigoAlmoxarifado = t.FieldByName("CODIGO_ALMOXARIFADO").Value();
    r.NumeroNotaEntrada = t.FieldByName("NUMERO_NOTA_ENTRADA").Value();
    r.Serie = t.FieldByName("SERIE").Value();
    r.AtivaControleLogEtiqueta = Parametro("ATIVA_CONTROLE_LOG_ETIQUETA") == 1;
    TEncerramentoRecepcao encerramento(r);
    // 1. (also for the undo)
    ComCaixa([&] { encerramento.VerificaArquivoImportado(); });
    // 2.
    if (!Confirm(encerrar ? QString::fromUtf8("Confirma o Encerramento para da Recepção?")
                          : QString::fromUtf8("Deseja \"desfazer\" o Encerramento da Recepção?")))
        return;
    std::array<Variant, kColunasSituacao.size()> antes;
    for (std::size_t i = 0; i < antes.size(); ++i) antes[i] = t.FieldByName(kColunasSituacao[i]).Value();
    const auto grava = [&t](const TCamposSituacaoRecepcao& campos) { GravaSituacaoRecepcao(t, campos); };
    try {
        // 3 to 6. Another workstation may have closed or undone the reception meanwhile: the refusal shows
        // its warning and the caption below follows the reception as it now is.
        ComCaixa([&] {
            if (encerrar)
                encerramento.Encerra(grava);
            else
                encerramento.DesfazEncerramento(grava);
        });
    } catch (...) {
        // The row shows its columns as they were; the caption follows the reception's closing state,
        // which a rolled-back closing or undo left as it was.
        if (t.Active()) {
            for (std::size_t i = 0; i < antes.size(); ++i) {
                db::TField& campo = t.FieldByName(kColunasSituacao[i]);
                if (campo.Value() == antes[i] || (campo.IsNull() && antes[i].IsEmptyOrNull())) continue;
                t.Edit();
                campo.SetValue(antes[i]);
            }
        }
        B_EncerrarRecepcao->SetCaption(SituacaoEncerramento(r.IdRecepcaoProduto) == "D" ? kDesfazer : kEncerrar);
        throw;
    }
    B_LiberarRecepcao->SetCaption(encerrar ? kDesativar : kLiberar);
    B_EncerrarRecepcao->SetCaption(encerrar ? kDesfazer : kEncerrar);
    AtualizaRecepcao();
}

void TF_OrdemRecebimentoDetalhe::AtualizaRecepcao() {
    Lista->Q_NotaEntradaParametro->Close();
    Lista->Q_NotaEntradaParametro->Open();
    db::TQuery& t = *Lista->MainTable;
    t.DisableControls();
    try {
        const Variant id = t.FieldByName("ID_RECEPCAO_PRODUTO").Value();
        t.Close();
        t.Open();
        t.Locate("ID_RECEPCAO_PRODUTO", id);
    } catch (...) {
        t.EnableControls();
        throw;
    }
    t.EnableControls();
    AbreConsistenciaLeitura();
}

} // namespace vornu::receiving
