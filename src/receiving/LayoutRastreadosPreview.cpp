// The preview of the traced-rows layout; the only part of the spreadsheet import that opens a window.
#include "framework/Preview.h"
#include "receiving/LayoutPlanilhaRastreados.h"

#include <memory>

namespace vornu::receiving {

void VisualizaLayoutRastreados(QObject* Owner, report::Report& ppLayout)
{
    ppLayout.device = report::OutputDevice::Screen;
    std::unique_ptr<framework::TF_Preview> preview = std::make_unique<framework::TF_Preview>(Owner);
    preview->Execute(ppLayout);
}

} // namespace vornu::receiving
