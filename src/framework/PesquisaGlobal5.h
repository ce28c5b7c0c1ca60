#pragma once
// The lookup dialog the features use: the caller's SELECT listed in a read-only grid, narrowed by the
// search panel and sorted by a title click, returning one column of the chosen row (null when cancelled).
// One shared instance, F_PesquisaGlobal5, lives from the library's start-up to LibExit; the search text,
// the operator and the case choice stay in it from one call to the next. TF_PesquisaGlobal2 and
// TF_PesquisaGlobalXE are the same dialog with the differences their classes keep.
#include "framework/BarraFerramentas.h"
#include "framework/PesquisaSql.h"
#include "framework/GradePesquisa.h"
#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

class QVBoxLayout;

#include <memory>
#include <string>

namespace vornu::framework {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public ui::TForm, public GradePesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QObject* AOwner);
    ~TF_PesquisaGlobal5() override;

    // Shows the lookup over the statement; returns column ResultField (from 1) of the chosen row, or null
    // when the dialog was cancelled. DefaultField (from 1, over the full field list) and DefaultOperator
    // (from 1) preset the search panel of the word-search style; an empty OrderField sorts nothing. A
    // statement that does not open raises before the dialog shows.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField = {});

    std::unique_ptr<db::TQuery> Query;
    ui::TDataSource* DataSource1;
    ui::TSpeedButton* B_Tabela;
    ui::TPanel* Panel1;
    ui::TEdit* Word_Search;
    ui::TComboBox* ComboBox1;
    ui::TComboBox* ComboBox2;
    ui::TRadioButton* RadioMaiuscula;
    ui::TRadioButton* RadioMinuscula;
    ui::TRadioButton* RadioIdentico;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Localizar1;

    void FormShow(QObject* Sender);
    void QueryAfterOpen(db::TDataSet& DataSet);
    void Word_SearchChange(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Localizar1Click(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void DBGrid1TitleClick(ui::TColumn& Column);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);

protected:
    // What tells the classes apart.
    struct Diferencas {
        bool hideRowid = true;      // ROWID columns hidden and not offered for the search
        bool resultRules = true;    // one row found closes as OK; several make the first current
        bool buscaNaBarra = true;   // the search button is the tool bar's B_Localiza
    };
    TF_PesquisaGlobal5(QObject* AOwner, const QString& nome, const char* classe, const QStringList& operadores,
                       Diferencas diferencas);
    // Runs the search of the panel's field, text, operator and case choice.
    void Pesquisa();
    CasoPesquisa Caso() const;

    QVBoxLayout* Corpo;
    Diferencas diferencas_;
    bool painelBusca_ = false;
};

// The older form of the lookup: no sort field, the search button "&Pesquisar" in the panel and always
// enabled, "Contendo" first among the operators, ROWID kept, no result rules, Enter in the grid is OK.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QObject* AOwner);
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    ui::TButton* B_Pesquisa;

    void FormShow(QObject* Sender);
    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
};

// The same dialog as TF_PesquisaGlobal5. The original read its rows through a connection and a client copy
// of its own; here every lookup reads on "Data_Base".
class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QObject* AOwner);
};

// The shared instances, made at start-up and freed by LibExit.
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern QPointer<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

} // namespace vornu::framework
