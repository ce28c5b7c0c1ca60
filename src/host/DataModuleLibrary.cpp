#include "host/DataModuleLibrary.h"

#include "host/LibrarySettings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Translation.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vornu::host {

TDataModule_Library* DataModule_Library = nullptr;

std::vector<std::string> TDataModule_Library::DesignParams()
{
    // Driver tuning values kept from the original component; the server, user and password are the
    // installation's (the data folder the component opens when it connects by itself), never values of
    // the library.
    return {"NET PROTOCOL=TNS",       "OPEN MODE=READ/WRITE",
            "SCHEMA CACHE SIZE=8",    "LANGDRIVER=BLLT1PT0",
            "SQLQRYMODE=SERVER",      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
            "SCHEMA CACHE TIME=-1",   "MAX ROWS=-1",
            "BATCH COUNT=200",        "ENABLE SCHEMA CACHE=FALSE",
            "SCHEMA CACHE DIR=",      "ENABLE BCD=FALSE",
            "ENABLE INTEGERS=FALSE",  "LIST SYNONYMS=NONE",
            "ROWSET SIZE=20",         "BLOBS TO CACHE=6144",
            "BLOB SIZE=8192",         "DEFAULT COMPANY=1"};
}

TDataModule_Library::TDataModule_Library(QString programFolder)
    : cxLocalizer(ui::TGridLocalizer::Instance()),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(programFolder))
{
    setObjectName(QStringLiteral("DataModule_Library"));

    Database1 = std::make_unique<db::TDatabase>("Data_Base");
    for (const std::string& line : DesignParams()) Database1->Params.Add(line);
    Database1->AfterConnect = [this](db::TDatabase& sender) { Database1AfterConnect(sender); };

    siLangDispatcher_Main = new ui::TsiLangDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    InsertComponent(siLangDispatcher_Main);

    // The creation handler may fail (an unreadable translation file); nothing refers to this module yet.
    DataModuleCreate(this);

    ui::TsiLangDispatcher::SetDefault(siLangDispatcher_Main);
    ui::Application().InsertComponent(this);
}

TDataModule_Library::~TDataModule_Library()
{
    if (DataModule_Library == this) DataModule_Library = nullptr;
    if (ui::TsiLangDispatcher::Default() == siLangDispatcher_Main) ui::TsiLangDispatcher::SetDefault(nullptr);
    // Freeing the component detaches it from the host's session; the host's connection stays open.
    Database1.reset();
}

void TDataModule_Library::DataModuleCreate(QObject*)
{
    const QString file = programFolder_ + QStringLiteral("/") + QString::fromUtf8(GridTranslationFile);
    if (!QFileInfo::exists(file)) return;   // the grids keep their built-in texts
    if (!cxLocalizer.LoadFromFile(file)) {
        throw GeneralError("Não foi possível ler o arquivo de tradução " + file.toStdString());
    }
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase& Sender)
{
    const std::string password = RolePassword();
    // The password goes to the server inside the statement; the session's log and its error texts show
    // it masked.
    Sender.GetSession().Log().AddSecret(password);

    db::TQuery query("", "Data_Base");
    query.SQL.Add("SET ROLE VORNU_USER IDENTIFIED BY " + password);
    query.ExecSQL();

    query.SQL.Clear();
    query.SQL.Add("BEGIN VORNU.SET_NLS_PARAMETERS; END;");
    query.ExecSQL();

    const auto empresa = TryStrToFloat(Sender.ParamValue("DEFAULT COMPANY"));
    query.SQL.Clear();
    query.SQL.Add("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;");
    query.ParamByName("empresa").SetAsFloat(empresa.value_or(1.0));
    query.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::TQuery query("", "Data_Base");
    query.SQL.Add("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;");
    query.ParamByName("empresa").SetAsFloat(codigo_empresa);
    query.ExecSQL();
}

} // namespace vornu::host
