// TF_OrdemRecebimento: the physical return batch of a "D" reception. The batch query belongs to the list
// form so that the batch is saved and deleted with the reception row, whichever editor button saves it.
#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/SqlDevolucaoFisica.h"

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

bool EmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

std::string TipoDe(const db::TDataSet& t) {
    std::string tipo = t.FieldByName("TIPO_RECEPCAO").AsString();
    const auto fim = tipo.find_last_not_of(' ');
    tipo.erase(fim == std::string::npos ? 0 : fim + 1);
    return tipo;
}

} // namespace

void TF_OrdemRecebimento::CriaDevolucaoFisica() {
    Q_DevolucaoFisica = std::make_unique<db::TQuery>("Q_DevolucaoFisica", "Data_Base");
    Q_DevolucaoFisica->SQL.Add(SqlDevolucaoFisica());
    Q_DevolucaoFisica->SetCachedUpdates(true);
    UPD_DevolucaoFisica = std::make_unique<db::TUpdateSQL>("UPD_DevolucaoFisica");
    UPD_DevolucaoFisica->InsertSQL.SetText(SqlInsereDevolucaoFisica());
    UPD_DevolucaoFisica->ModifySQL.SetText(SqlAlteraDevolucaoFisica());
    UPD_DevolucaoFisica->DeleteSQL.SetText(SqlExcluiDevolucaoFisica());
    Q_DevolucaoFisica->SetUpdateObject(UPD_DevolucaoFisica.get());
    DS_DevolucaoFisica = MakeObject<TDataSource>(QStringLiteral("DS_DevolucaoFisica"));
    DS_DevolucaoFisica->SetDataSet(Q_DevolucaoFisica.get());

    Q_DevolucaoFisica->AfterOpen = [this](db::TDataSet& d) { Q_DevolucaoFisicaAfterOpen(d); };
    Q_DevolucaoFisica->AfterInsert = [this](db::TDataSet& d) { Q_DevolucaoFisicaAfterInsert(d); };
    Q_DevolucaoFisica->AfterPost = [this](db::TDataSet& d) { Q_DevolucaoFisicaAfterPost(d); };
    Q_DevolucaoFisica->BeforeDelete = [this](db::TDataSet& d) { Q_DevolucaoFisicaBeforeDelete(d); };
    Q_DevolucaoFisica->AfterDelete = [this](db::TDataSet& d) { Q_DevolucaoFisicaAfterDelete(d); };
    MainTable->AfterPost = [this](db::TDataSet& d) { MainTableAfterPost(d); };
    MainTable->BeforeDelete = [this](db::TDataSet& d) { MainTableBeforeDelete(d); };
}

void TF_OrdemRecebimento::ReabreDevolucaoFisica() {
    Q_DevolucaoFisica->Close();
    Q_DevolucaoFisica->ParamByName("id_recepcao_produto").SetValue(MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
    Q_DevolucaoFisica->Open();
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterOpen(db::TDataSet&) {
    // The batch follows the reception: an edited reception edits its batch (or starts one when it has
    // none yet), a new reception starts one.
    if (MainTable->State() == db::dsEdit) Q_DevolucaoFisica->Edit();
    else if (MainTable->State() == db::dsInsert) Q_DevolucaoFisica->Insert();
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterInsert(db::TDataSet&) {
    auto& q = *Q_DevolucaoFisica;
    q.FieldByName("ID_LOTE_DEVOLUCAO").SetAsFloat(dbutil::ProximoSequencial("VORNU_VEN.SQ_LOTE_DEVOLUCAO"));
    q.FieldByName("DATA").SetAsDateTime(DateTime(static_cast<double>(static_cast<long long>(dbutil::DataHoraServidor().value))));
    q.FieldByName("ID_RECEPCAO_PRODUTO").SetValue(MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterPost(db::TDataSet&) {
    // Applied at once, inside the reception's save. The row is written as it stands, inserted when the
    // server has no row of its key: a save that failed after the batch was applied rolled the batch back
    // while the cache took it for saved, and the next save must write it again.
    auto& q = *Q_DevolucaoFisica;
    db::TQuery existe({}, "Data_Base");
    existe.SQL.Add(SqlExisteDevolucaoFisica());
    existe.ParamByName("ID_LOTE_DEVOLUCAO").SetValue(q.FieldByName("ID_LOTE_DEVOLUCAO").Value());
    existe.Open();
    const bool noServidor = existe.FieldByName("QTDE").AsFloat() > 0;
    UPD_DevolucaoFisica->Apply(noServidor ? db::UpdateKind::Modify : db::UpdateKind::Insert);
    q.CommitUpdates();
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaBeforeDelete(db::TDataSet&) {
    if (Q_DevolucaoFisica->FieldByName("DATA_ENCERRAMENTO").OldValue().IsNull()) return;
    ShowError(QString::fromUtf8("Não é permitido excluir uma Entrada Física de Devolução já encerrada!"));
    vornu::Abort();
}

void TF_OrdemRecebimento::Q_DevolucaoFisicaAfterDelete(db::TDataSet&) {
    Q_DevolucaoFisica->ApplyUpdates();
    Q_DevolucaoFisica->CommitUpdates();
}

void TF_OrdemRecebimento::CopiaDevolucaoFisica() {
    auto& q = *Q_DevolucaoFisica;
    if (!q.Active() || (q.IsEmpty() && !EmEdicao(q))) return;
    auto& t = *MainTable;
    t.FieldByName("DATA_RECEPCAO").SetValue(q.FieldByName("DATA").Value());
    t.FieldByName("CODIGO_ENTIDADE").SetValue(q.FieldByName("CODIGO_CLIENTE").Value());
    if (Editor) {
        if (auto* entidade = Editor->findChild<TDBEdit*>(QStringLiteral("DBEdt_Entidade")); entidade && entidade->OnExit)
            entidade->OnExit(entidade);
    }
    t.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(q.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    t.FieldByName("PLACA_VEICULO").SetValue(q.FieldByName("PLACA_VEICULO").Value());
}

void TF_OrdemRecebimento::MainTableAfterPost(db::TDataSet& DataSet) {
    // The reception's own changes are applied by the editor's save, in the same transaction, right after
    // this post.
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    auto& q = *Q_DevolucaoFisica;
    if (TipoDe(*MainTable) == TipoRecepcao::Devolucao) {
        if (!q.Active()) return;
        try {
            q.Post();
        } catch (...) {
            // The batch could not be written: the save rolls back, and the batch stays in edit like the
            // reception, so the next save posts and writes it again instead of saving the reception alone.
            if (q.Active()) q.Edit();
            throw;
        }
        q.Edit();
        return;
    }
    // Any other type has no batch: one left from a change of type goes now.
    ReabreDevolucaoFisica();
    if (!q.IsEmpty()) q.Delete();
}

void TF_OrdemRecebimento::MainTableBeforeDelete(db::TDataSet&) {
    auto& q = *Q_DevolucaoFisica;
    ReabreDevolucaoFisica();
    q.Cancel();
    if (!q.IsEmpty()) q.Delete();
}

} // namespace vornu::receiving
