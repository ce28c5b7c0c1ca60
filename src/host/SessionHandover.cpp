#include "host/SessionHandover.h"

#include "host/DataModuleLibrary.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Translation.h"

namespace vornu::host {

namespace {

inline constexpr std::string_view Prefix = "*BDE*";

std::string WithoutPrefix(std::string name)
{
    for (auto at = name.find(Prefix); at != std::string::npos; at = name.find(Prefix, at)) name.erase(at, Prefix.size());
    return name;
}

} // namespace

std::string LeParametrosSessao()
{
    db::TQuery query("", "data_base");
    query.SQL.Add("select * from vornu.vornu_session where name like '*BDE*%' order by n_value");
    query.Open();
    std::string text;
    for (; !query.Eof(); query.Next()) {
        text += WithoutPrefix(query.FieldByName("name").AsString()) + "=" + query.FieldByName("c_value").AsString() + "\n";
    }
    query.Close();
    query.SQL.Clear();
    query.SQL.Add("delete vornu.vornu_session where name like '*BDE*%'");
    query.ExecSQL();
    return text;
}

int LanguageFromParameter(const std::string& value)
{
    const auto language = TryStrToInt(value);
    if (!language || *language < 1 || *language > ui::TsiLangDispatcher::LanguageCount) return 1;
    return static_cast<int>(*language);
}

void DBSync(TDataModule_Library& dataModule, void* handle, const std::function<void()>& installErrorDialog)
{
    if (!handle) throw GeneralError("DBSync: o host não entregou a conexão com o banco de dados.");
    db::TDatabase& database = *dataModule.Database1;

    // 1. The application object exists from here on; Qt windows need no handle of their own.
    ui::Application();
    // 2. From now on exceptions that reach the application are shown by the error dialog.
    if (installErrorDialog) installErrorDialog();
    // 3. A connection of the component's own (made before the hand-over) ends here.
    database.CloseDataSets();
    database.Close();
    // 4. Connected to the host's session without connecting: nothing is sent, no after-connect.
    database.AttachOpen(handle);
    // 5.
    const std::string parameters = LeParametrosSessao();
    // 6. The borrowed handle stays open.
    database.Detach();
    // 7. The host's lines replace the whole list. Password-like values are masked wherever the session
    //    would show a text.
    database.Params.SetText(parameters);
    // 8.
    database.AttachOpen(handle);
    if (db::Session* session = database.SessionIfConnected()) {
        for (int i = 0; i < database.Params.Count(); ++i) {
            const std::string name = database.Params.Names(i);
            if (db::IsSecretName(name)) {
                const std::string value = database.Params.Values(name);
                if (!value.empty()) session->Log().AddSecret(value);
            }
        }
    }
    // 9.
    dataModule.siLangDispatcher_Main->SetActiveLanguage(LanguageFromParameter(database.ParamValue("LANGUAGE")));
}

} // namespace vornu::host
