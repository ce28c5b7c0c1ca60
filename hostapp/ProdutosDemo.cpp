#include "hostapp/ProdutosDemo.h"

#include "framework/MarcadoresSql.h"
#include "hostapp/ProdutoDemo.h"

#include <QVBoxLayout>

namespace vornu::hostapp {

using namespace vornu::ui;

namespace {

// The editor lives for one action, as the firm's list forms use it.
template <class Fn> void ComEditor(TF_ProdutosDemo& janela, Fn&& acao)
{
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

TF_ProdutosDemo::TF_ProdutosDemo(QObject* AOwner) : TF_Single_Form5(AOwner)
{
    setObjectName(QStringLiteral("F_ProdutosDemo"));
    SetClassName(this, "TF_ProdutosDemo");
    SetCaption(QStringLiteral("Produtos"));
    resize(860, 520);

    MainTable = std::make_unique<db::TQuery>("MainTable", "Data_Base");
    MainTable->SQL.Add("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO");
    MainTable->SQL.Add("  FROM VORNU_VEN.PRODUTO");
    MainTable->SQL.Add(std::string(framework::MarcadorWhere));
    MainTable->SQL.Add(std::string(framework::MarcadorOrderBy));
    MainTable->SQL.Add("ORDER BY CODIGO_PRODUTO");
    UPD_MainTable = std::make_unique<db::TUpdateSQL>();
    UPD_MainTable->InsertSQL.SetText(
        "INSERT INTO VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
        "PESO_LIQUIDO) VALUES (:SEQUENCIAL_PRODUTO, :CODIGO_PRODUTO, :DESCRICAO, :CODIGO_UNIDADE_MEDIDA, :PESO_LIQUIDO)");
    UPD_MainTable->ModifySQL.SetText(
        "UPDATE VORNU_VEN.PRODUTO SET CODIGO_PRODUTO = :CODIGO_PRODUTO, DESCRICAO = :DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO = :PESO_LIQUIDO "
        "WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    UPD_MainTable->DeleteSQL.SetText("DELETE FROM VORNU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    MainTable->SetUpdateObject(UPD_MainTable.get());
    MainTable->SetCachedUpdates(true);
    MainTable->AfterInsert = [this](db::TDataSet& d) { MainTableAfterInsert(d); };
    DS_MainTable = MakeObject<TDataSource>(QStringLiteral("DS_MainTable"));
    DS_MainTable->SetDataSet(MainTable.get());

    auto botao = [this](const char* nome, const QString& legenda, const QString& dica) {
        return framework::CriaBotaoBarra(*this, ToolBar1, QString::fromLatin1(nome), legenda, dica, 85);
    };
    B_Novo = botao("B_Novo", QStringLiteral("&Novo"), QStringLiteral("Cria um novo produto"));
    B_Altera = botao("B_Altera", QStringLiteral("&Altera"), QStringLiteral("Altera o produto corrente"));
    B_Consulta = botao("B_Consulta", QStringLiteral("C&onsulta"), QStringLiteral("Mostra o produto corrente"));
    B_Exclui = botao("B_Exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui o produto corrente"));
    B_Filtro = botao("B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os produtos"));
    B_Contabilizar = botao("B_Contabilizar", QStringLiteral("Con&tabilizar"),
                           QString::fromUtf8("Lança um movimento cuja contabilização on-line falha"));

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

    F_FiltroGlobal2 = NewForm<framework::TF_FiltroGlobal2>(this);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Consulta->OnClick = [this](QObject* s) { B_ConsultaClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Contabilizar->OnClick = [this](QObject* s) { B_ContabilizarClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn& c) { DBGrid1TitleClick(c); };
}

TF_ProdutosDemo::~TF_ProdutosDemo()
{
    DS_MainTable->SetDataSet(nullptr);
}

void TF_ProdutosDemo::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    if (!MainTable->Active()) MainTable->Open();
}

void TF_ProdutosDemo::MainTableAfterInsert(db::TDataSet& DataSet)
{
    db::TQuery proximo("", "Data_Base");
    proximo.SQL.Add("SELECT NVL(MAX(SEQUENCIAL_PRODUTO), 0) + 1 PROXIMO FROM VORNU_VEN.PRODUTO");
    proximo.Open();
    DataSet.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(proximo.FieldByName("PROXIMO").AsFloat());
}

void TF_ProdutosDemo::B_NovoClick(QObject*)
{
    MainTable->Cancel();
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.NovoRegistro(*MainTable); });
}

void TF_ProdutosDemo::B_AlteraClick(QObject*)
{
    MainTable->Cancel();
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.AlteraRegistro(*MainTable); });
}

void TF_ProdutosDemo::B_ConsultaClick(QObject*)
{
    MainTable->Cancel();
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.ConsultaRegistro(*MainTable); });
}

void TF_ProdutosDemo::B_ExcluiClick(QObject*)
{
    MainTable->Cancel();
    if (MainTable->IsEmpty()) return;
    ComEditor(*this, [this](TF_ProdutoDemo& e) { e.ExcluiRegistro(*MainTable, true, mrNo); });
}

void TF_ProdutosDemo::B_FiltroClick(QObject*)
{
    F_FiltroGlobal2->Filtro(*MainTable);
}

void TF_ProdutosDemo::B_ContabilizarClick(QObject*)
{
    db::TQuery lancamento("", "Data_Base");
    lancamento.SQL.Add("BEGIN VORNU_FIS.PKG_DEMONSTRACAO.CONTABILIZA; END;");
    lancamento.ExecSQL();
}

void TF_ProdutosDemo::DBGrid1TitleClick(TColumn& Column)
{
    ComEditor(*this, [&](TF_ProdutoDemo& e) { e.CliqueTitulo(*DBGrid1, Column); });
}

} // namespace vornu::hostapp
