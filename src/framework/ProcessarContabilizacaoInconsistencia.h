#pragma once
// The list of the inconsistencies that the server's on-line accounting check recorded, with a printed
// report of them. Made for one accounting error by the error dialog and released afterwards.
#include "framework/Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"

#include <QPointer>

#include <memory>

namespace vornu::framework {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QObject* AOwner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    ui::TSpeedButton* B_Imprime;
    std::unique_ptr<db::TQuery> Q_Inconsistencia;
    ui::TDataSource* DS_Inconsistencia;
    ui::TGrid* cxGrid1;
    ui::TGridTableView* cxGrid1DBTableView1;
    report::Report Relatorio;

    // Printed in the report's header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(report::Report& Sender, bool& PrintReport);

private:
    void MontaRelatorio();
};

extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace vornu::framework
