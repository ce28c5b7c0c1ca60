// The preview of the traced-rows layout; the only part of the spreadsheet import that opens a window.
#include "framework/Preview.h"
#include "receiving/LayoutPlanilhaRastreados.h"

namespace vornu::receiving {

void VisualizaLayoutRastreados(QObject* Owner, report::Report& ppLayout)
{
    ppLayout.device = report::OutputDevice::Screen;
    framework::TF_Preview* preview = ui::NewForm<framework::TF_Preview>(Owner);
    try {
        preview->Execute(ppLayout);
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}

} // namespace vornu::receiving
