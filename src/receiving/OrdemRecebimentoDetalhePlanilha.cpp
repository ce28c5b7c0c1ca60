// The page "Rastreabilidade": the import of traced rows from a spreadsheet and the report of its layout.
// The import's steps and reading live in ImportacaoPlanilhaRastreados; the editor saves itself first,
// hands over the reception, asks for the file and reopens its traced rows afterwards.
#include "receiving/ImportacaoPlanilhaRastreados.h"
#include "receiving/LayoutPlanilhaRastreados.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"

#include <QStringList>

namespace vornu::receiving {

namespace {

// "Description|*.ext|Description|*.ext" as the file dialog's "Description (*.ext);;..." list.
QString FiltroDoDialogo(const char* filtro)
{
    const QStringList partes = QString::fromUtf8(filtro).split(QLatin1Char('|'));
    QStringList entradas;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        entradas << partes[i] + QStringLiteral(" (") + partes[i + 1] + QLatin1Char(')');
    return entradas.join(QStringLiteral(";;"));
}

} // namespace

void TF_OrdemRecebimentoDetalhe::CriaImportacaoPlanilha()
{
    Dlg_ImportaExcel.Filter = FiltroDoDialogo(kFiltroImportaExcel);
    ppLayout = CriaLayoutRastreados();
    Btn_ImportaExcel->OnClick = [this](QObject* s) { Btn_ImportaExcelClick(s); };
    Btn_Layout->OnClick = [this](QObject* s) { Btn_LayoutClick(s); };
}

void TF_OrdemRecebimentoDetalhe::Btn_ImportaExcelClick(QObject*)
{
    db::TQuery& t = *Lista->MainTable;
    if (EmEdicao()) {
        Grava();
        t.Edit();
    }
    const RecepcaoRastreados recepcao{t.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat(),
                                      t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA").Value(), t.FieldByName("SIF").Value()};
    ImportacaoPlanilhaRastreados importacao({}, Q_ImportaItens.get());
    importacao.Btn_ImportaExcelClick(
        recepcao,
        [this]() -> std::optional<std::string> {
            if (!Dlg_ImportaExcel.Execute())
                return std::nullopt;
            return Dlg_ImportaExcel.FileName.toStdString();
        },
        [this] { AbreRastreabilidade(); });
}

void TF_OrdemRecebimentoDetalhe::Btn_LayoutClick(QObject*)
{
    VisualizaLayoutRastreados(this, *ppLayout);
}

} // namespace vornu::receiving
