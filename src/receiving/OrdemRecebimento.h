#pragma once
// TF_OrdemRecebimento, "Ordem de Recebimento": the receptions of one company in a period and situation, on
// the base browse form. It owns the reception query and its update object, the parameter queries the
// editor and its dialogs read, the defaults of a new reception and every check a save runs, whichever
// editor button caused it.
//
// The editor (TF_OrdemRecebimentoDetalhe) is created per action ("&Novo", "&Altera", "&Exclui", the grid's
// double click) and kept in Editor while it lives; the checks reach its controls by their names through it
// (FocaEditor, PaginaEditor), and do nothing to controls while no editor is open.
#include "framework/EntryGrid5.h"
#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

#include <memory>
#include <string>

namespace vornu::receiving {

class TF_OrdemRecebimento : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemRecebimento(QObject* AOwner);
    ~TF_OrdemRecebimento() override;

    // CODIGO_PAIS_EMPRESA of the configuration, read when the form is shown.
    Variant codigoPaisEmpresa;
    // The state of MainTable at the last before-post (insert or edit), for the after-post steps.
    db::DataSetState StatusQuery = db::DataSetState::Browse;
    // The open editor, while one action lasts.
    QPointer<QWidget> Editor;

    ui::TPanel* Pn_Empresa;
    ui::TDBLookupComboBox* cbEmpresas;
    ui::TDateEdit* EdtDataInicio;
    ui::TDateEdit* EdtDataFinal;
    ui::TCheckBox* CbAbertos;
    ui::TCheckBox* cbLiberadas;
    ui::TCheckBox* CbEncerrada;
    ui::TCheckBox* CbFinalizada;
    ui::TGrid* Grd_OrdemRecebimento;
    ui::TGridBandedTableView* View_OrdemRecebimento;

    std::unique_ptr<db::TQuery> Q_Empresa;
    ui::TDataSource* DS_Empresa;
    std::unique_ptr<db::TQuery> Q_Parametros;
    ui::TDataSource* DS_Parametros;
    std::unique_ptr<db::TQuery> Q_ParametroMateriais;
    std::unique_ptr<db::TQuery> Q_NotaEntradaParametro;

    // The header colours of the bands, which the editor's situation label reuses.
    static QColor CorBandaOrdemRecebimento();
    static QColor CorBandaEncerramento();
    static QColor CorBandaFinalizacao();

    // The company chosen in the combo (Null when none).
    Variant EmpresaSelecionada() const;

    // Checks used by the before-post handler and by the editor.
    void ValidaChaveAcessoNFe(const std::string& ChaveAcesso);
    void ValidarNotaEntrada();
    void ValidarConsistenciaEntrada();
    void ValidarOrdemProducao();

    // Handlers.
    void FormShow(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void View_OrdemRecebimentoDblClick(QObject* Sender);
    void AtualizaSituacao(QObject* Sender);
    void cbEmpresasCloseUp(QObject* Sender);
    void MainTableBeforeOpen(db::TDataSet& DataSet);
    void MainTableAfterOpen(db::TDataSet& DataSet);
    void MainTableBeforeClose(db::TDataSet& DataSet);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void MainTableBeforePost(db::TDataSet& DataSet);
    void Q_ParametrosBeforeOpen(db::TDataSet& DataSet);

    // The physical return batch of a "D" reception (OrdemRecebimentoDevolucao.cpp). The editor's returns
    // panel edits it through DS_DevolucaoFisica; it is saved and deleted together with the reception row.
    std::unique_ptr<db::TQuery> Q_DevolucaoFisica;
    std::unique_ptr<db::TUpdateSQL> UPD_DevolucaoFisica;
    ui::TDataSource* DS_DevolucaoFisica;
    // Reopens the batch query for the current reception (the editor's returns panel).
    void ReabreDevolucaoFisica();
    void Q_DevolucaoFisicaAfterOpen(db::TDataSet& DataSet);
    void Q_DevolucaoFisicaAfterInsert(db::TDataSet& DataSet);
    void Q_DevolucaoFisicaAfterPost(db::TDataSet& DataSet);
    void Q_DevolucaoFisicaBeforeDelete(db::TDataSet& DataSet);
    void Q_DevolucaoFisicaAfterDelete(db::TDataSet& DataSet);
    void MainTableAfterPost(db::TDataSet& DataSet);
    void MainTableBeforeDelete(db::TDataSet& DataSet);

private:
    enum class AcaoEditor { Novo, Altera, Exclui };
    // Creates the editor owned by this form for one action, runs the action on MainTable, then frees the
    // editor and reopens the list (locating the edited reception again after "edit"), also when the
    // action failed.
    void ExecutaEditor(AcaoEditor acao);
    void CriaDevolucaoFisica();
    // A return takes its date, entity, transport company and plate from its batch before it is saved.
    void CopiaDevolucaoFisica();

    // The editor's control of that name takes the focus (when it can); the editor's PageControl1 shows the
    // page of that name. Both do nothing while no editor is open.
    void FocaEditor(const char* controle, bool quandoPossivel = false);
    void PaginaEditor(const char* pagina);
    // A failed check: its box, the editor's page and focus, then the silent abort.
    [[noreturn]] void Recusa(const QString& texto, bool aviso, const char* controle = nullptr, const char* pagina = nullptr,
                             bool focoQuandoPossivel = false);
    void ReabreLista();
    // Opens a check's query on the reception's document: number, series and entity code.
    void AbreConsultaDocumento(db::TQuery& q, const std::string& sql);
};

// The form variable of the list the export opens: null once the form is freed.
extern QPointer<TF_OrdemRecebimento> F_OrdemRecebimento;

} // namespace vornu::receiving
