/*
 * Registers one printer chooser for the report viewers, which sets up a QPrinter from the scripted
 * user's answer when there is such a user and from the print dialog otherwise.
 */
#include "framework/PreviewPrint.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"

#include <QPrintDialog>
#include <QPrinter>

namespace vornu::framework {

namespace {

bool ChoosePrinter(QPrinter& printer, const report::Report* report, QWidget* parent)
{
    // Without a report to ask, printing to a file is allowed.
    const bool toFile = report == nullptr || report->allowPrintToFile;
    if (ui::TScriptedUser* user = ui::Application().ScriptedUser()) {
        const QString chosen = user->ChoosePrinter();
        // An empty answer counts as a cancel, like a rejected dialog.
        if (chosen.isEmpty())
            return false;
        // Upper or lower case makes no difference: "lista.PDF" becomes an output file, while
        // "lista" is taken as a printer name.
        if (chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            if (!toFile) {
                user->Fault("print to file chosen where the report does not allow it");
                return false;
            }
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosen);
        } else {
            printer.setPrinterName(chosen);
        }
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, toFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void InstallPreviewPrintSetup()
{
    report::ReportViewer::SetPrintSetup(ChoosePrinter);
}

} // namespace vornu::framework
