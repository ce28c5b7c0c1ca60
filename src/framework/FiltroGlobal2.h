#pragma once
// The criteria dialog: rows of (connector, field, operator, value, second value) that become the WHERE
// clause of the caller's query. Filtro shows it, rewrites the query's text between the marker lines after
// a test open of the new text, and reopens the query; the query is left untouched when the user cancels,
// a date cannot be read, a value is refused or the test does not open.
#include "framework/BarraFerramentas.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <vector>

namespace vornu::framework {

class TF_FiltroGlobal2 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QObject* AOwner);
    ~TF_FiltroGlobal2() override;

    // Shows the dialog and, when the user confirms and the new text opens, rewrites MTable's text and
    // reopens it; OK tells whether that happened.
    void Filtro(db::TQuery& MTable);

    // The filtered query's parameter values, by position, kept while its text is rewritten.
    std::vector<db::TParam> ParametersValues;
    QString CampoDefault;
    bool OK = false;

    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TLabel* Label_Criterio;
    ui::TLabel* Label_Campo;
    ui::TLabel* Label_Operador;
    ui::TLabel* Label_Valor;
    ui::TDBNavigator* DBNavigator1;
    ui::TDBCtrlGrid* DBCtrlGrid1;
    ui::TDBComboBox* DBComboBox3;
    ui::TDBComboBox* DBComboBox1;
    ui::TDBComboBox* DBComboBox2;
    ui::TDBEdit* DBEdit1;
    ui::TDBEdit* DBEdit2;
    ui::TDataSource* DS_Criterio;
    std::unique_ptr<db::TQuery> Q_Criterio;
    std::unique_ptr<db::TUpdateSQL> Upd_Criterio;
    std::unique_ptr<db::TQuery> QryTeste;

    void B_OK1Click(QObject* Sender);
    void B_Cancela1Click(QObject* Sender);
    void Q_CriterioAfterInsert(db::TDataSet& DataSet);
    void DBComboBox2Change(QObject* Sender);
    void DBEdit1Click(QObject* Sender);
    void DBEdit2Click(QObject* Sender);
    // Whether the text opens with the kept parameter values (any error counts as no).
    bool TestaCriterio(const std::vector<std::string>& linhas);

private:
    void AbreCriterios();
    QString Operador() const;
};

// Makes the query the holder of criteria rows: the five blank-padded columns from a statement that selects
// no row, cached updates through comment-only statements, so rows never reach the server.
void PreparaQueryCriterios(db::TQuery& query, db::TUpdateSQL& update);

} // namespace vornu::framework
