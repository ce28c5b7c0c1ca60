/*
 * Builds the product browse window and wires its buttons to the editor, the lookup and a demo
 * posting. The grid and the editor share MainTable, so a handler first cancels any open edit and
 * then runs a short-lived editor on the current row. UPD_MainTable holds the statements that write
 * the changes, and a new row gets its key in the after-insert event. The base form's own click
 * handlers run first where this window extends them.
 */
#include "hostapp/ProdutosDemo.h"

#include "framework/MarcadoresSql.h"
#include "framework/PesquisaGlobal5.h"
#include "hostapp/ProdutoDemo.h"

#include <QVBoxLayout>

namespace vornu::hostapp {

using namespace vornu::ui;

namespace {

// The editor lives for one action, as the firm's list forms use it.
template <class Fn> void ComEditor(TF_ProdutosDemo& janela, Fn&& acao)
{
    // Creates the editor over the window's data source and frees it whether the action returns or
    // throws; the exception then goes on to the caller. The action must not keep the editor
    // reference, which is dead once this returns.
    auto* editor = NewForm<TF_ProdutoDemo>(&janela, janela.DS_MainTable);
    try {
        acao(*editor);
    } catch (...) {
        editor->Free();
        throw;
    }
    editor->Free();
}

} // namespace

TF_ProdutosDemo::TF_ProdutosDemo(QObject* AOwner) : TF_EntryGrid5(AOwner)
{
    setObjectName(QStringLiteral("F_ProdutosDemo"));
    SetClassName(this, "TF_ProdutosDemo");
    SetCaption(QStringLiteral("Produtos"));
    resize(900, 520);
    KeyPreview = true;

    MainTable->SQL.Add("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO");
    MainTable->SQL.Add("  FROM VORNU_VEN.PRODUTO");
    // The framework's marker lines stand between FROM and ORDER BY, the one place where a WHERE
    // clause is valid here. Keep them in this order when changing the statement.
    MainTable->SQL.Add(std::string(framework::MarcadorWhere));
    MainTable->SQL.Add(std::string(framework::MarcadorOrderBy));
    MainTable->SQL.Add("ORDER BY CODIGO_PRODUTO");
    UPD_MainTable->InsertSQL.SetText(
        "INSERT INTO VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
        "PESO_LIQUIDO) VALUES (:SEQUENCIAL_PRODUTO, :CODIGO_PRODUTO, :DESCRICAO, :CODIGO_UNIDADE_MEDIDA, :PESO_LIQUIDO)");
    // The row is found by the key's OLD_ value, and the key itself is not among the columns set.
    // Parameter names follow the column names of the select, so a column added there must be added
    // here and in the insert to be saved.
    UPD_MainTable->ModifySQL.SetText(
        "UPDATE VORNU_VEN.PRODUTO SET CODIGO_PRODUTO = :CODIGO_PRODUTO, DESCRICAO = :DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO = :PESO_LIQUIDO "
        "WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    UPD_MainTable->DeleteSQL.SetText("DELETE FROM VORNU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    // Numbering hangs on the query's event, not on the New button, so an insert started anywhere
    // on MainTable gets a key.
    MainTable->AfterInsert = [this](db::TDataSet& d) { MainTableAfterInsert(d); };

    // The demo's own actions join the end of the bar.
    B_Consulta = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Consulta"), QStringLiteral("C&onsulta"),
                                           QStringLiteral("Mostra o produto corrente"), 85);
    B_Contabilizar = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Contabilizar"),
                                               QStringLiteral("Con&tabilizar"),
                                               QString::fromUtf8("Lança um movimento cuja contabilização on-line falha"), 85);

    DBGrid1 = Make<TDBGrid>(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn("SEQUENCIAL_PRODUTO", "Sequencial", 80);
    DBGrid1->AddColumn("CODIGO_PRODUTO", QString::fromUtf8("Código"), 90);
    DBGrid1->AddColumn("DESCRICAO", QString::fromUtf8("Descrição"), 380);
    DBGrid1->AddColumn("CODIGO_UNIDADE_MEDIDA", "Unidade", 70);
    DBGrid1->AddColumn("PESO_LIQUIDO", QString::fromUtf8("Peso líquido"), 100);
    Corpo->addWidget(DBGrid1, 1);
    SetActiveControl(DBGrid1);
    // The list print reproduces this grid.
    Grid = DBGrid1;

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Consulta->OnClick = [this](QObject* s) { B_ConsultaClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Contabilizar->OnClick = [this](QObject* s) { B_ContabilizarClick(s); };
    // A double click goes through the same handler as the Altera button, so the base form's step
    // is not bypassed.
    DBGrid1->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn& c) { DBGrid1TitleClick(c); };
}

// Gives the new row the highest key plus one: 42 when the highest is 41. On an empty table MAX
// yields null, which NVL turns into 0, so the first product gets 1. An aggregate without GROUP BY
// returns one row, so the result is read without testing for empty.
void TF_ProdutosDemo::MainTableAfterInsert(db::TDataSet& DataSet)
{
    db::TQuery proximo("", "Data_Base");
    proximo.SQL.Add("SELECT NVL(MAX(SEQUENCIAL_PRODUTO), 0) + 1 PROXIMO FROM VORNU_VEN.PRODUTO");
    proximo.Open();
    DataSet.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(proximo.FieldByName("PROXIMO").AsFloat());
}

void TF_ProdutosDemo::B_NovoClick(QObject*)
{
    // Drops an edit or insert left open on the shared query, so the new record does not start on
    // top of it.
    MainTable->Cancel();
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.NovoRegistro(*MainTable); });
}

void TF_ProdutosDemo::B_AlteraClick(QObject* Sender)
{
    // The base handler comes first; if it throws, neither the cancel nor the editor is reached.
    TF_EntryGrid5::B_AlteraClick(Sender);
    MainTable->Cancel();
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.AlteraRegistro(*MainTable); });
}

void TF_ProdutosDemo::B_ConsultaClick(QObject*)
{
    MainTable->Cancel();
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.ConsultaRegistro(*MainTable); });
}

void TF_ProdutosDemo::B_ExcluiClick(QObject* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    MainTable->Cancel();
    // Tested after Cancel, because a cancelled insert may have been the only row; with no row
    // there is nothing to delete and no editor is made.
    if (MainTable->IsEmpty()) return;
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.ExcluiRegistro(*MainTable, true, mrNo); });
}

void TF_ProdutosDemo::B_LocalizaClick(QObject* Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The lookup dialog is a shared global that may not exist; the button then does nothing beyond
    // the base form's step.
    if (!framework::F_PesquisaGlobal5) return;
    const Variant sequencial = framework::F_PesquisaGlobal5->Open(
        "SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Código\", SEQUENCIAL_PRODUTO \"Sequencial\" "
        "FROM VORNU_VEN.PRODUTO",
        3, 1, 3, framework::pgWordSearch, "Descrição");
    // A null result leaves the current row alone. Otherwise the value is matched against the key,
    // so the lookup must return SEQUENCIAL_PRODUTO, not the code or description.
    if (!sequencial.IsNull()) MainTable->Locate("SEQUENCIAL_PRODUTO", sequencial);
}

// Runs the stored procedure in an anonymous block. Nothing is caught here, so an error raised by
// the database leaves the handler as an exception.
void TF_ProdutosDemo::B_ContabilizarClick(QObject*)
{
    db::TQuery lancamento("", "Data_Base");
    lancamento.SQL.Add("BEGIN VORNU_FIS.PKG_DEMONSTRACAO.CONTABILIZA; END;");
    lancamento.ExecSQL();
}

// Passes the clicked column to the base form, which does the work for it.
void TF_ProdutosDemo::DBGrid1TitleClick(TColumn& Column)
{
    CliqueTitulo(Column);
}

} // namespace vornu::hostapp
