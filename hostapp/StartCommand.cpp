// vornu-host [options]: the host's start. Opens the data folder, hands the session to the add-on, shows
// what the add-on took over (its language and the session's company, read through the add-on's own
// database component), and shuts the add-on down.
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "hostapp/HostRun.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Translation.h"

#include <ostream>

namespace vornu::hostapp {

namespace {

void ShowAttachedSession(HostRun& run)
{
    std::ostream& out = run.Out();
    db::TDatabase* database = db::TDatabase::Find("Data_Base");
    if (!database || !database->Attached()) {
        out << "Add-on: its database component is not attached to the host's session\n";
        return;
    }
    out << "Add-on: Data_Base attached to the host's connection"
        << (database->GetSession().NativeHandle() == run.Session().NativeHandle() ? "" : " (another connection!)") << "\n";
    out << "Add-on: parameters taken over:";
    for (int i = 0; i < database->Params.Count(); ++i) out << (i ? ", " : " ") << database->Params.Names(i);
    out << "\n";

    const int language = ui::ActiveLanguage();
    out << "Add-on: language " << language << " (" << ui::TsiLangDispatcher::LanguageName(language).toStdString() << ")\n";

    // The company the session works for, asked through the add-on's component, as its forms ask.
    db::TQuery query("", "Data_Base");
    query.SQL.Add("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA E");
    query.SQL.Add("WHERE E.CODIGO_EMPRESA = VORNU.PKG_VORNU.GET_EMPRESA");
    query.Open();
    if (query.Eof()) {
        out << "Add-on: current company " << database->ParamValue("DEFAULT COMPANY") << " (not registered)\n";
    } else {
        out << "Add-on: current company " << query.FieldByName("CODIGO_EMPRESA").AsString() << " - "
            << query.FieldByName("RAZAO_SOCIAL").AsString() << "\n";
    }
    query.Close();
}

} // namespace

int StartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const HostOptions options = ParseOptions(args, {"--data", "--language", "--company", "--library"});
    if (!options.positional.empty()) {
        err << "vornu-host: unexpected argument '" << options.positional.front() << "'\n";
        return 2;
    }
    HostRun run(options, out);
    run.HandOver();
    ShowAttachedSession(run);
    run.Finish();
    return 0;
}

} // namespace vornu::hostapp
