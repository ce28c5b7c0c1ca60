/*
 * Builds the product editor: four labelled edits laid out in the body of the base record editor.
 * The edits are bound to the data source handed in by the caller, so they show and change the
 * current row of the caller's query, and the editor opens no query of its own.
 */
#include "hostapp/ProdutoDemo.h"

#include "platform/ui/StdCtrls.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace vornu::hostapp {

using namespace vornu::ui;

TF_ProdutoDemo::TF_ProdutoDemo(QObject* AOwner, TDataSource* DS_MainTable) : TF_DetailGrid5(AOwner)
{
    setObjectName(QStringLiteral("F_ProdutoDemo"));
    SetClassName(this, "TF_ProdutoDemo");
    SetCaption(QStringLiteral("Produto"));
    auto* campos = new QFormLayout();
    campos->setContentsMargins(12, 12, 12, 12);
    // Makes one form row. The field name must be a column of the caller's query; it also names the
    // label, so using a field twice would repeat a label name.
    auto edit = [&](const QString& nome, const QString& rotulo, const QString& campo, int largura) {
        TDBEdit* e = Make<TDBEdit>(this, nome);
        e->SetDataSource(DS_MainTable);
        e->SetDataField(campo);
        e->setMinimumWidth(largura);
        campos->addRow(Make<TLabel>(this, QStringLiteral("Lbl_") + campo, rotulo), e);
        return e;
    };
    DBEdt_Codigo = edit(QStringLiteral("DBEdt_Codigo"), QString::fromUtf8("Código"), QStringLiteral("CODIGO_PRODUTO"), 120);
    DBEdt_Descricao = edit(QStringLiteral("DBEdt_Descricao"), QString::fromUtf8("Descrição"), QStringLiteral("DESCRICAO"), 320);
    DBEdt_Unidade = edit(QStringLiteral("DBEdt_Unidade"), QStringLiteral("Unidade"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), 60);
    DBEdt_Peso = edit(QStringLiteral("DBEdt_Peso"), QString::fromUtf8("Peso líquido"), QStringLiteral("PESO_LIQUIDO"), 100);
    Corpo->addLayout(campos);
    Corpo->addStretch();
    SetActiveControl(DBEdt_Codigo);
}

} // namespace vornu::hostapp
