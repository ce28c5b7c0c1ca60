/*
 * Runs the browse window for file layouts: the list query is read with one parameter that picks
 * active or inactive rows, and after an edit, a copy or a removal the list is closed and opened
 * again with the radio group's current choice. Editing is handed to a single detail editor that
 * lives as long as the list, while copying uses a dialog made for each call. The table's events
 * give a new row its key and defaults, refuse a bad row before it is posted, and clear a layout's
 * fields before the layout is deleted. The report has a query of its own, opened for one layout
 * and closed after each run.
 */
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcao.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcaoCopiar.h"
#include "fileimport/layoutarquivo/RelatorioLayout.h"
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"
#include "fileimport/layoutarquivo/TextosLayout.h"
#include "framework/Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QVBoxLayout>

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::layoutarquivo;

// Builds the window in dependency order: the SQL before its parameter, the report query before the
// report, the grid view before its columns and data source. The event hooks come last, when every
// control they touch exists.
TF_LayoutArquivoExpedicaoRecepcao::TF_LayoutArquivoExpedicaoRecepcao(QObject* AOwner) : TF_EntryGrid5(AOwner)
{
    setObjectName(QStringLiteral("F_LayoutArquivoExpedicaoRecepcao"));
    SetClassName(this, "TF_LayoutArquivoExpedicaoRecepcao");
    SetCaption(QString::fromUtf8("Layout Arquivo Expedição/Recepção"));
    resize(860, 520);

    MainTable->SQL.Add(SqlListaLayouts());
    UPD_MainTable->InsertSQL.SetText(SqlInsereLayout());
    UPD_MainTable->ModifySQL.SetText(SqlAlteraLayout());
    UPD_MainTable->DeleteSQL.SetText(SqlExcluiLayout());
    // The value 1 asks for active layouts and matches item 0, "Ativos", which the radio group is
    // given below, so query and control agree from the start.
    MainTable->ParamByName("PARAMETRO").SetAsInteger(1);

    // The members carry the same names as the functions that make them, so the namespace must be
    // written out; inside the class the bare name would find the member. The query comes first
    // because the report is built on a reference to it.
    Q_ReatorioLayoutEtiqExpedRecp = layoutarquivo::Q_ReatorioLayoutEtiqExpedRecp();
    RelLayoutEtiqExpedRecp = layoutarquivo::RelLayoutEtiqExpedRecp(*Q_ReatorioLayoutEtiqExpedRecp);

    RDG_Controle = Make<TRadioGroup>(this, QStringLiteral("RDG_Controle"));
    RDG_Controle->SetItems({QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    RDG_Controle->SetColumns(2);
    RDG_Controle->SetItemIndex(0);
    Corpo->addWidget(RDG_Controle);

    cxGrid1 = Make<TGrid>(this, QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = Make<TGridTableView>(cxGrid1, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->SetView(cxGrid1DBTableView1);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"ID_LAYOUT_ARQUIVO_EXP_REC", "ID", 60},
                   {"DESCRICAO", "Descrição", 280},
                   {"DESC_TIPO", "Tipo", 140},
                   {"DESC_FORMATO", "Formato", 220},
                   {"DESC_USO_INTERNO", "Uso Interno", 80}};
    for (const auto& c : colunas)
        cxGrid1DBTableView1->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // The grid only shows rows. Changes go through the detail editor, which a double click opens
    // just as the change button does.
    cxGrid1DBTableView1->SetReadOnly(true);
    cxGrid1DBTableView1->SetRowSelect(true);
    cxGrid1DBTableView1->SetDataSource(DS_MainTable);
    Corpo->addWidget(cxGrid1, 1);

    // The search is not used here; the principal search button copies a layout.
    B_Localiza->setVisible(false);
    B_Pesquisa_Principal->SetCaption(QStringLiteral("&Copiar"));
    B_Pesquisa_Principal->SetHint(QStringLiteral("Botão para Copiar Layout Arquivo Origem/Destino"));
    B_Pesquisa_Principal->setVisible(true);

    // The hooks capture this and lead to the methods of this class, so FormCreate, FormShow and
    // FormDestroy call the base form's version themselves; dropping one of those calls would lose
    // the base's work.
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    RDG_Controle->OnClick = [this](QObject* s) { RDG_ControleClick(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Pesquisa_Principal->OnClick = [this](QObject* s) { B_Pesquisa_PrincipalClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    cxGrid1DBTableView1->OnDblClick = [this](QObject* s) { cxGrid1DBTableView1DblClick(s); };
    MainTable->AfterInsert = [this](db::TDataSet& d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](db::TDataSet& d) { MainTableBeforePost(d); };
    MainTable->BeforeDelete = [this](db::TDataSet& d) { MainTableBeforeDelete(d); };
}

// MainTable belongs to the base form and is still there after this destructor has run. Clearing
// its events keeps a late table action from calling into a part of the object that no longer
// exists.
TF_LayoutArquivoExpedicaoRecepcao::~TF_LayoutArquivoExpedicaoRecepcao()
{
    MainTable->AfterInsert = nullptr;
    MainTable->BeforePost = nullptr;
    MainTable->BeforeDelete = nullptr;
    // The report reads the query; it goes first.
    RelLayoutEtiqExpedRecp.reset();
}

// The editor is given the list's data source, so its bound controls show and change the list's
// current row directly. It must exist before a row can be added, changed or deleted, since those
// handlers use it without a check.
void TF_LayoutArquivoExpedicaoRecepcao::FormCreate(QObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    F_LayoutArquivoExpedicaoRecepcaoDetalhe = NewForm<TF_LayoutArquivoExpedicaoRecepcaoDetalhe>(this, DS_MainTable);
}

// Opening the window goes through the same path as a click on the radio group, so the first load
// already respects the chosen item.
void TF_LayoutArquivoExpedicaoRecepcao::FormShow(QObject* Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    RDG_ControleClick(RDG_Controle);
}

// The pointer is cleared after the release, so a second run finds nothing left to free.
void TF_LayoutArquivoExpedicaoRecepcao::FormDestroy(QObject* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_LayoutArquivoExpedicaoRecepcaoDetalhe) {
        F_LayoutArquivoExpedicaoRecepcaoDetalhe->Free();
        F_LayoutArquivoExpedicaoRecepcaoDetalhe = nullptr;
    }
}

void TF_LayoutArquivoExpedicaoRecepcao::RDG_ControleClick(QObject*)
{
    AtualizaListaLayouts(RDG_Controle->ItemIndex());
}

void TF_LayoutArquivoExpedicaoRecepcao::AtualizaListaLayouts(int Indice)
{
    // A new parameter value takes effect only when the query is opened again, hence close, set,
    // open in that order.
    MainTable->Close();
    // Index 0 gives PARAMETRO 1 and index 1 gives 0. With another index, such as -1 for no choice,
    // the parameter keeps its last value and the list is simply read again.
    if (Indice == 0) MainTable->ParamByName("PARAMETRO").SetAsInteger(1);
    else if (Indice == 1) MainTable->ParamByName("PARAMETRO").SetAsInteger(0);
    MainTable->Open();
}

void TF_LayoutArquivoExpedicaoRecepcao::B_NovoClick(QObject*)
{
    F_LayoutArquivoExpedicaoRecepcaoDetalhe->NovoRegistro(*MainTable);
    // The reload follows the filter: a layout saved as inactive while "Ativos" is chosen drops out
    // of the list here.
    AtualizaListaLayouts(RDG_Controle->ItemIndex());
}

void TF_LayoutArquivoExpedicaoRecepcao::B_AlteraClick(QObject* Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_LayoutArquivoExpedicaoRecepcaoDetalhe->AlteraRegistro(*MainTable);
    AtualizaListaLayouts(RDG_Controle->ItemIndex());
}

void TF_LayoutArquivoExpedicaoRecepcao::cxGrid1DBTableView1DblClick(QObject* Sender)
{
    B_AlteraClick(Sender);
}

void TF_LayoutArquivoExpedicaoRecepcao::B_ExcluiClick(QObject* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    F_LayoutArquivoExpedicaoRecepcaoDetalhe->ExcluiRegistro(*MainTable, true, 0);
    AtualizaListaLayouts(RDG_Controle->ItemIndex());
}

// The dialog is made for this one call and starts from the current row. It is freed and the list
// read again on both paths, so a new copy shows up at once and an error still reaches the caller.
void TF_LayoutArquivoExpedicaoRecepcao::B_Pesquisa_PrincipalClick(QObject*)
{
    auto* copia = NewForm<TF_LayoutArquivoExpedicaoRecepcaoCopiar>(this);
    try {
        copia->Preenche(*MainTable);
        copia->ShowModal();
    } catch (...) {
        copia->Free();
        AtualizaListaLayouts(RDG_Controle->ItemIndex());
        throw;
    }
    copia->Free();
    AtualizaListaLayouts(RDG_Controle->ItemIndex());
}

void TF_LayoutArquivoExpedicaoRecepcao::ImprimeRelatorio(double IdLayout, bool Preview)
{
    // Opening the query is inside the try as well, so a failure there also ends with the query
    // closed. The device is set on every run because the same report object serves preview and
    // printer, and would otherwise keep the previous choice.
    try {
        AbreRelatorioLayout(*Q_ReatorioLayoutEtiqExpedRecp, IdLayout);
        if (Preview) {
            RelLayoutEtiqExpedRecp->device = report::OutputDevice::Screen;
            RelLayoutEtiqExpedRecp->allowPrintToFile = true;
            auto* preview = NewForm<framework::TF_Preview>(this);
            try {
                preview->Execute(*RelLayoutEtiqExpedRecp);
            } catch (...) {
                preview->Free();
                throw;
            }
            preview->Free();
        } else {
            RelLayoutEtiqExpedRecp->device = report::OutputDevice::Printer;
            RelLayoutEtiqExpedRecp->Print();
        }
    } catch (...) {
        Q_ReatorioLayoutEtiqExpedRecp->Close();
        throw;
    }
    Q_ReatorioLayoutEtiqExpedRecp->Close();
}

void TF_LayoutArquivoExpedicaoRecepcao::B_PrintClick(QObject* Sender)
{
    TF_EntryGrid5::B_PrintClick(Sender);
    // With the table closed or without rows there is no current layout, and the id passed on is 0;
    // otherwise it is the key of the current row.
    const double id = MainTable->Active() && !MainTable->IsEmpty()
                          ? static_cast<double>(MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger())
                          : 0;
    // The button previews; a call from anywhere else prints at once.
    ImprimeRelatorio(id, Sender == B_Print);
}

// Gives a new row its key from the sequence and a full set of flags: neither expedition nor
// reception, active, not for internal use, format "T". The editor's check boxes map 1 and 0, so
// each starts in a defined state.
void TF_LayoutArquivoExpedicaoRecepcao::MainTableAfterInsert(db::TDataSet& DataSet)
{
    DataSet.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(dbutil::ProximoSequencial("VORNU_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC"));
    DataSet.FieldByName("EXPEDICAO").SetAsInteger(0);
    DataSet.FieldByName("RECEPCAO").SetAsInteger(0);
    DataSet.FieldByName("FORMATO").SetAsString("T");
    DataSet.FieldByName("ATIVO").SetAsInteger(1);
    DataSet.FieldByName("USO_INTERNO").SetAsInteger(0);
}

// A returned text means the row is refused: the user sees it and Abort stops the post. An empty
// result lets the post go on. As this hangs on the table, saves made through the editor pass here
// too.
void TF_LayoutArquivoExpedicaoRecepcao::MainTableBeforePost(db::TDataSet& DataSet)
{
    const std::optional<std::string> recusa = RecusaLayout(DataSet.FieldByName("EXPEDICAO").Value(),
                                                           DataSet.FieldByName("RECEPCAO").Value(),
                                                           DataSet.FieldByName("DESCRICAO").Value());
    if (recusa) {
        ShowInformation(QString::fromStdString(*recusa));
        Abort();
    }
}

void TF_LayoutArquivoExpedicaoRecepcao::MainTableBeforeDelete(db::TDataSet&)
{
    // The fields go first, in the delete's transaction.
    F_LayoutArquivoExpedicaoRecepcaoDetalhe->MainTable = MainTable.get();
    F_LayoutArquivoExpedicaoRecepcaoDetalhe->acaoExcluirCamposSelecionados();
}

// Makes a list only to reach its report and does not show it. It has no owner, so the Free calls
// here are what release it.
void VisualizaRelatorioLayout(double IdLayout)
{
    auto* lista = NewForm<TF_LayoutArquivoExpedicaoRecepcao>(nullptr);
    try {
        lista->ImprimeRelatorio(IdLayout, true);
    } catch (...) {
        lista->Free();
        throw;
    }
    lista->Free();
}

} // namespace vornu::fileimport::forms
