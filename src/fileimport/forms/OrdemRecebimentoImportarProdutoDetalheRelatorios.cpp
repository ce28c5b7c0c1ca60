// The import editor's reports and its import button: the inconsistency report, the layout report, the
// preview of the item grid, and the import step or its undo.
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"

#include "fileimport/importacao/RelatorioInconsistencias.h"
#include "framework/Listagem.h"
#include "framework/Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::importacao;

namespace {

// A static inside the function is built on first use, so registration at start-up does not depend
// on the initialisation order of source files. Until then both steps are empty functions.
PassosImportacao& Passos()
{
    static PassosImportacao passos;
    return passos;
}

std::function<void()>& AtualizaConsistencia()
{
    static std::function<void()> atualiza;
    return atualiza;
}

// The report is used by reference, so the caller must keep it alive until Execute returns. The
// preview form is a raw pointer and is freed on both paths, the throwing one included.
void MostraNoPreview(QObject* dono, report::Report& r)
{
    r.device = report::OutputDevice::Screen;
    r.allowPrintToFile = true;
    auto* preview = NewForm<framework::TF_Preview>(dono);
    try {
        preview->Execute(r);
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}

} // namespace

// Replaces both steps at once: a set registered with one of them empty also drops the earlier one.
void RegistraPassosImportacao(PassosImportacao P) { Passos() = std::move(P); }

void RegistraAtualizaConsistencia(std::function<void()> Atualiza) { AtualizaConsistencia() = std::move(Atualiza); }

void TF_OrdemRecebimentoImportarProdutoDetalhe::B_InconsistenciaClick(QObject*)
{
    // The read also calls this handler through LeituraNoEditor, so the test on the button applies
    // to that route as well as to a click.
    if (!B_Inconsistencia->Enabled()) return;
    std::unique_ptr<report::Report> r = RelatorioInconsistencias(Inconsistencias);
    MostraNoPreview(this, *r);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::B_LayoutClick(QObject*)
{
    // Reaches the viewer that RegistraFormulariosImportacao registers, with the layout id from the
    // header and not the one on the import row.
    receiving::VisualizaRelatorioLayout(DadosArquivoHeader.id_layout_arquivo_exp_rec);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::btnImprimirClick(QObject*)
{
    framework::TF_Listagem5 listagem;
    listagem.QuickRep.page.orientation = report::Orientation::Landscape;
    listagem.QuickRep.page.paper = report::Paper::Letter;
    // Half an inch on each side: landscape Letter is 279.4 mm wide, which leaves 254 mm for the
    // bands.
    listagem.QuickRep.page.leftMarginMm = listagem.QuickRep.page.rightMarginMm = 12.7;
    listagem.QuickRep.page.topMarginMm = listagem.QuickRep.page.bottomMarginMm = 12.7;
    listagem.QRLabel1.caption = Caption().toStdString();
    listagem.CriaRelatorio(cxGridItensDBTableView);
    // The base footer is laid out for A4 portrait: its right-hand controls move to the wider page's edge.
    const double desvio = listagem.QuickRep.BandWidth() - (listagem.QRSysData2.left + listagem.QRSysData2.width);
    // One shift for all four controls keeps the gaps between them. With a band width of 1000 and
    // QRSysData2 at left 650, width 50, the shift is 300 and its right edge lands on 1000.
    for (report::ReportControl* c : {static_cast<report::ReportControl*>(&listagem.QRLabel5),
                                     static_cast<report::ReportControl*>(&listagem.QRSysData1),
                                     static_cast<report::ReportControl*>(&listagem.QRLabel6),
                                     static_cast<report::ReportControl*>(&listagem.QRSysData2)})
        c->left += desvio;
    MostraNoPreview(this, listagem.QuickRep);
}

// Runs the import or its undo, then refreshes the reading-consistency view. The refresh comes
// after every outcome: a disabled button, an empty item list, a finished step, or an exception,
// which is rethrown afterwards.
void TF_OrdemRecebimentoImportarProdutoDetalhe::B_ImportarClick(QObject*)
{
    auto atualiza = [] {
        if (AtualizaConsistencia()) AtualizaConsistencia()();
    };
    try {
        if (B_Importar->Enabled()) {
            if (Q_ItensImportados->IsEmpty()) {
                ShowError(QString::fromUtf8("Não Existem itens a serem importados!"));
            } else {
                // The caption decides the action: any text other than kCaptionImportar means undo.
                // ControlesPorStatus gives kCaptionDesfaz for status 'I', so a caption changed
                // elsewhere would also change what the button does.
                const bool desfaz = B_Importar->Caption() != QString::fromUtf8(kCaptionImportar);
                const auto& passo = desfaz ? Passos().DesfazImportacao : Passos().GeraConsistenciaItemRecepcao;
                if (!passo) throw GeneralError("The import step is not installed in this program");
                passo(*this);
                // The status is read again after the step, which may have changed it, so that the
                // caption and the enabled buttons match the new state.
                const std::string status = MainTable->FieldByName("STATUS").AsString();
                habilitaControles(status.empty() ? ' ' : status[0]);
            }
        }
    } catch (...) {
        atualiza();
        throw;
    }
    atualiza();
}

} // namespace vornu::fileimport::forms
