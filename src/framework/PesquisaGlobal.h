#pragma once
// The oldest lookup: the caller puts its statement, with a parameter WordSearch, into Query and sets
// ResultField and WordSearch (whether the search panel shows) before Open. The panel's text goes into the
// parameter by the chosen mode (containing, starting with, ending with, in upper case); on OK every column
// of the chosen row is kept for GetResults. A title click sorts through DBGridTitleSort.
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

#include <memory>
#include <vector>

namespace vornu::framework {

class TF_PesquisaGlobal : public ui::TForm, public GradePesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QObject* AOwner);

    // Shows the lookup over Query's statement; the value of column ResultField (from 1) of the chosen row,
    // or null when cancelled. A statement that does not open raises before the dialog shows.
    Variant Open();
    // Column `index` (from 1) of the row chosen by the last OK; null out of range.
    Variant GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;

    std::unique_ptr<db::TQuery> Query;
    ui::TDataSource* DataSource1;
    ui::TPanel* Panel1;
    ui::TEdit* Word_Search;
    ui::TRadioButton* RadioButton1;
    ui::TRadioButton* RadioButton2;
    ui::TRadioButton* RadioButton3;

    void FormShow(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    // Sorts a grid's query by the clicked column; a text that does not open shows "Erro no filtro!" and
    // puts the old text back.
    void DBGridTitleSort(ui::TDBGrid& Grid, const ui::TColumn& Column);

private:
    // The parameter WordSearch from the panel's text and mode.
    void PoeParametro();

    std::vector<Variant> Results;
};

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

} // namespace vornu::framework
