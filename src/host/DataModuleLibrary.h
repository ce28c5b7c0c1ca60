#pragma once
// The shared data module: the database component every query of the library names ("Data_Base"), the
// translation dispatcher the base forms' translators link to, and the grid texts' localizer.
#include "platform/ui/Component.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vornu::db {
class TDatabase;
}
namespace vornu::ui {
class TsiLangDispatcher;
class TGridLocalizer;
}

namespace vornu::host {

inline constexpr const char* GridTranslationFile = "traducaodevexpress.ini";

class TDataModule_Library : public QObject, public ui::TComponentOwner {
public:
    // Owned by the application object. `programFolder` is where the grid translation file is looked
    // for: the host program's folder unless a test says otherwise. Runs DataModuleCreate.
    explicit TDataModule_Library(QString programFolder = {});
    ~TDataModule_Library() override;

    std::unique_ptr<db::TDatabase> Database1;
    ui::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    ui::TGridLocalizer& cxLocalizer;

    // Loads the grid translation file when the host program's folder holds one; a file that exists but
    // cannot be read stops the creation with an error.
    void DataModuleCreate(QObject* Sender);
    // Runs when Database1 opens a connection of its own (never when it borrows the host's): enables the
    // role, sets the server's language settings and the default company.
    void Database1AfterConnect(db::TDatabase& Sender);
    // Makes the given company the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The design-time parameters of Database1, used only when it connects by itself.
    static std::vector<std::string> DesignParams();

private:
    QString programFolder_;
};

// The start-up object, named after its global.
extern TDataModule_Library* DataModule_Library;

} // namespace vornu::host
