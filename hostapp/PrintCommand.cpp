// vornu-host print EXPORT ...: composes an issuing form for a demo load, sizes and opens the component the
// export prints on, calls the export inside a transaction of its own, writes the pages out and commits
// only then. Everything the command line says is checked before the export runs; a failed or cancelled
// export, or an output that cannot be written, rolls back and leaves no file and no job.
#include "hostapp/HostCommands.h"
#include "hostapp/HostRun.h"
#include "hostapp/PrintExportTable.h"
#include "hostapp/PrintFormComposer.h"
#include "hostapp/PrintFormMembers.h"
#include "hostapp/PrintOptions.h"
#include "hostapp/PrintOutput.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/textprint/TextPrint.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <QApplication>

#include <memory>
#include <ostream>

namespace vornu::hostapp {

namespace {

using PrintExportFunction = void (*)(void*);

// The component as the host's form is designed, then sized for the export that prints on it.
void Size(textprint::TRDprint& rd, int component, const PrintExportEntry* entry) {
    rd.TamanhoQteLinhas = component == 1 ? 44 : 50;
    rd.TamanhoQteColunas = component == 1 ? 136 : 92;
    rd.TamanhoQteLPP = 0;
    rd.FonteTamanhoPadrao = component == 1 ? 3 : 0;
    if (entry && entry->component == component) {
        rd.TamanhoQteLinhas = entry->lines;
        rd.TamanhoQteColunas = entry->columns;
        rd.TamanhoQteLPP = entry->lpp;
        rd.FonteTamanhoPadrao = entry->pitch;
    }
}

// The local date the print sees, given back when the command ends.
struct TodayScope {
    explicit TodayScope(const std::optional<DateTime>& today) {
        if (today) Clock::SetSource([day = *today] { return day; });
    }
    ~TodayScope() { Clock::SetSource({}); }
};

int ListExports(const PrintOptions& options, std::ostream& out, std::ostream& err) {
    HostRun run(options.host, err);
    run.HandOver();
    int found = 0;
    for (const PrintExportEntry& e : PrintExportTable()) {
        if (!run.Addon().Exports(e.name)) continue;
        out << e.name << "  (" << (e.avulsa ? "TF_CertificadoInspecaoAvulsa" : "TF_CertificadoInspecao") << ", RDprint"
            << e.component << ", " << e.lines << " x " << e.columns << ")\n";
        ++found;
    }
    if (found == 0) out << "(the add-on " << run.Addon().File().string() << " exports no print routine)\n";
    run.Finish();
    return 0;
}

int Ruler(const PrintOptions& options, const PrintExportEntry* entry, std::ostream& out, std::ostream& err) {
    ChooseQtPlatform();
    static int argc = 1;
    static char name[] = "vornu-host";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    textprint::TRDprint rd;
    Size(rd, entry ? entry->component : 1, entry);
    rd.Abrir();
    PrintRuler(rd);
    rd.Fechar();
    WriteOutput(rd.Documento(), options, out, err);
    return 0;
}

void ReportBoxes(std::ostream& err) {
    for (const ui::TMessageLogEntry& box : ui::Messages().Log()) {
        err << "vornu-host: box \"" << box.caption.toStdString() << "\": " << box.text.toStdString() << " (answered OK)\n";
    }
}

} // namespace

int PrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const PrintOptions options = ParsePrintOptions(args);
    if (options.list) return ListExports(options, out, err);
    const PrintExportEntry* entry = options.exportName.empty() ? nullptr : FindPrintExport(options.exportName);
    if (!options.exportName.empty() && !entry) throw GeneralError("unknown print export " + options.exportName + " (see --list)");
    CheckOutput(options);
    TodayScope today(options.today);
    if (options.ruler) return Ruler(options, entry, out, err);
    if (entry->avulsa != options.avulso) {
        throw GeneralError(options.exportName + (entry->avulsa ? " takes the stand-alone form: give --avulso and --item lines"
                                                               : " takes the regular form: give --orders, not --avulso"));
    }
    std::vector<AvulsaItem> items;
    for (const std::string& item : options.items) items.push_back(ParseAvulsaItem(item));

    HostRun run(options.host, err);
    // Showing the composed form needs no export; a print does, and is refused before anything is written.
    if (!options.showForm && !run.Addon().Exports(options.exportName)) {
        throw GeneralError("the add-on " + run.Addon().File().string() + " does not export " + options.exportName);
    }
    db::Session& session = run.Session();
    // The day given is the database's day too: a layout that asks the database for its date (a shared
    // server's own clock) prints that day, as one that reads the local date does.
    if (options.today) session.SetServerClock([day = *options.today] { return day; });
    const long long company = options.avulso ? std::stoll(options.host.company) : CheckOrders(session, options.orders);
    run.HandOver();

    db::TDatabase hostDatabase(kHostDatabase);
    hostDatabase.AttachOpen(session.NativeHandle());
    textprint::TRDprint rd1, rd2;
    Size(rd1, 1, entry);
    Size(rd2, 2, entry);
    std::unique_ptr<printing::TFormularioEmissao> form;
    printing::TF_CertificadoInspecao* regular = nullptr;
    printing::TF_CertificadoInspecaoAvulsa* avulsa = nullptr;
    if (options.avulso) {
        form = std::make_unique<printing::TF_CertificadoInspecaoAvulsa>();
        avulsa = static_cast<printing::TF_CertificadoInspecaoAvulsa*>(form.get());
        avulsa->RDprint1 = &rd1;
    } else {
        form = std::make_unique<printing::TF_CertificadoInspecao>();
        regular = static_cast<printing::TF_CertificadoInspecao*>(form.get());
        regular->RDprint1 = &rd1;
        regular->RDprint2 = &rd2;
    }
    for (db::TQuery* q : form->Queries()) q->SetDatabaseName(kHostDatabase);

    session.StartTransaction();
    int status = 0;
    try {
        if (regular) ComposeRegularForm(session, *regular, options, company);
        else ComposeAvulsaForm(session, *avulsa, items, company);
        for (const auto& [member, value] : options.sets) SetFormMember(*form, member, value);

        if (options.showForm) {
            ShowForm(*form, out);
        } else {
            textprint::TRDprint& rd = entry->component == 1 ? rd1 : rd2;
            rd.OnError = [&err, &rd](const std::string& message) {
                err << "vornu-host: page " << rd.PaginaAtual() << ": " << message << "\n";
            };
            rd.Abrir();
            ui::TScriptedUser user;   // the add-on's boxes are answered OK and reported
            ui::Messages().ClearLog();
            void* variable = form.get();
            try {
                run.Addon().Call<PrintExportFunction>(options.exportName, &variable);
            } catch (const SilentAbort&) {
                ReportBoxes(err);
                err << "vornu-host: " << options.exportName << " was cancelled; nothing was printed or kept\n";
                status = 3;
            }
            if (status == 0) {
                ReportBoxes(err);
                rd.Fechar();
                WriteOutput(rd.Documento(), options, out, err);
            }
        }
        if (avulsa) ClearAvulsaLines(session);
    } catch (...) {
        session.Rollback();
        ReportBoxes(err);
        throw;
    }
    // Composing and --show-form keep nothing; a print keeps its stamps once its output exists.
    if (options.showForm || status != 0) session.Rollback();
    else session.Commit();
    form.reset();
    hostDatabase.Detach();
    run.Finish();
    return status;
}

} // namespace vornu::hostapp
