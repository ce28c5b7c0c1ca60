/*
 * Lets the user build a WHERE clause row by row and applies it to a query handed in by the caller.
 * Filtro drives it all: it loads the field names and parameter values, shows the dialog, cuts the
 * old clause out of a copy of the SQL lines, and has MontaLinhaCriterio turn each row into a line.
 * The new text is tried on QryTeste first and reaches the caller's query after that has opened.
 * The rows sit in Q_Criterio, which stays open between calls, and the event handlers keep the two
 * value fields in step with the chosen operator.
 */
#include "framework/FiltroGlobal2.h"

#include "framework/CriterioFiltro.h"
#include "framework/MarcadoresSql.h"
#include "framework/TextoQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QCursor>
#include <QGridLayout>
#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

namespace {

// Tells MontaLinhaCriterio how to treat the values of a row. Types not listed here count as
// numbers, so a new text or date type needs its own case.
TipoValorCriterio TipoDoCampo(const db::TField& campo)
{
    switch (campo.DataType()) {
    case db::FieldType::String:
    case db::FieldType::FixedChar:
    case db::FieldType::Memo:
        return TipoValorCriterio::Texto;
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime:
        return TipoValorCriterio::Data;
    default:
        return TipoValorCriterio::Numero;
    }
}

// Pairs values with parameters by position and stops at the shorter of the two lists: with three
// parameters and two values, the third parameter is left as it was.
void PoeParametros(db::TQuery& query, const std::vector<db::TParam>& valores)
{
    const int n = std::min(query.ParamCount(), static_cast<int>(valores.size()));
    for (int i = 0; i < n; ++i) query.Params()[i].AssignValue(valores[static_cast<std::size_t>(i)]);
}

} // namespace

void PreparaQueryCriterios(db::TQuery& query, db::TUpdateSQL& update)
{
    query.SQL.Add("SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, "
                  "RPAD(' ', 40) VALOR1, RPAD(' ', 40) VALOR2 FROM DUAL WHERE 1 = 0");
    // The sizes repeat the RPAD widths of the statement above, so a width has to change in both
    // places. The longest operator offered by the dialog, "MAIOR IGUAL", takes 11 of its 15
    // characters.
    for (const auto& [nome, tamanho] : {std::pair{"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40},
                                        {"VALOR2", 40}})
    {
        db::TFieldDef def;
        def.name = nome;
        def.type = db::FieldType::String;
        def.size = tamanho;
        query.AddFieldDef(def);
    }
    // The rows live in the cache only: the update statements are comments.
    update.InsertSQL.SetText("/* linhas de critério ficam em memória */");
    update.ModifySQL.SetText("/* linhas de critério ficam em memória */");
    update.DeleteSQL.SetText("/* linhas de critério ficam em memória */");
    query.SetUpdateObject(&update);
    query.SetCachedUpdates(true);
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QObject* AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    SetClassName(this, "TF_FiltroGlobal2");
    SetCaption(QStringLiteral("Filtro"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);

    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(4);
    const BarraFerramentas barra = CriaBarraFerramentas(*this, corpo);
    Panel_ToolBar = barra.Panel_ToolBar;
    ToolBar1 = barra.ToolBar1;
    B_OK = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());

    Q_Criterio = std::make_unique<db::TQuery>("Q_Criterio", "Data_Base");
    Upd_Criterio = std::make_unique<db::TUpdateSQL>();
    PreparaQueryCriterios(*Q_Criterio, *Upd_Criterio);
    // Set before the query is first opened, so the first inserted row already gets its defaults.
    Q_Criterio->AfterInsert = [this](db::TDataSet& d) { Q_CriterioAfterInsert(d); };
    QryTeste = std::make_unique<db::TQuery>("QryTeste", "Data_Base");

    DS_Criterio = MakeObject<TDataSource>(QStringLiteral("DS_Criterio"));
    DS_Criterio->SetDataSet(Q_Criterio.get());

    auto* cabecalho = new QGridLayout();
    cabecalho->setContentsMargins(8, 0, 8, 0);
    Label_Criterio = Make<TLabel>(this, QStringLiteral("Label_Criterio"), QString::fromUtf8("Critério de Seleção"));
    Label_Campo = Make<TLabel>(this, QStringLiteral("Label_Campo"), QStringLiteral("Campo"));
    Label_Operador = Make<TLabel>(this, QStringLiteral("Label_Operador"), QStringLiteral("Operador"));
    Label_Valor = Make<TLabel>(this, QStringLiteral("Label_Valor"), QStringLiteral("Valor"));
    DBNavigator1 = Make<TDBNavigator>(this, QStringLiteral("DBNavigator1"));
    DBNavigator1->SetDataSource(DS_Criterio);
    cabecalho->addWidget(Label_Criterio, 0, 0, 1, 3);
    cabecalho->addWidget(DBNavigator1, 0, 3);
    cabecalho->addWidget(Label_Campo, 1, 1);
    cabecalho->addWidget(Label_Operador, 1, 2);
    cabecalho->addWidget(Label_Valor, 1, 3);
    corpo->addLayout(cabecalho);

    DBCtrlGrid1 = Make<TDBCtrlGrid>(this, QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->SetRowCount(8);
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    QWidget* painel = DBCtrlGrid1->Panel();
    // Builds one drop-down bound to a column of the criteria row. The controls share top 4 and
    // height 22, so a caller gives just the left edge and the width.
    auto combo = [&](const QString& nome, const QString& campo, const QStringList& itens, int x, int largura) {
        TDBComboBox* c = Make<TDBComboBox>(painel, nome);
        c->SetStyle(TComboBoxStyle::csDropDownList);
        c->SetItems(itens);
        c->SetDataSource(DS_Criterio);
        c->SetDataField(campo);
        c->setGeometry(x, 4, largura, 22);
        return c;
    };
    DBComboBox3 = combo(QStringLiteral("DBComboBox3"), QStringLiteral("CONECTOR"), {QStringLiteral("E"), QStringLiteral("OU")}, 4, 45);
    // The item list starts empty because the field names depend on the query; Filtro fills it on
    // each call.
    DBComboBox1 = combo(QStringLiteral("DBComboBox1"), QStringLiteral("CAMPO"), {}, 52, 170);
    DBComboBox2 = combo(QStringLiteral("DBComboBox2"), QStringLiteral("OPERADOR"),
                        {QStringLiteral("IGUAL"), QStringLiteral("DIFERENTE"), QStringLiteral("MAIOR"),
                         QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"),
                         QStringLiteral("INICIADO"), QStringLiteral("FINALIZADO"), QStringLiteral("CONTENDO"),
                         QStringLiteral("ENTRE"), QStringLiteral("NULO"), QStringLiteral("DENTRO")},
                        226, 110);
    DBComboBox2->SetSorted(true);
    DBEdit1 = Make<TDBEdit>(painel, QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(DS_Criterio);
    DBEdit1->SetDataField(QStringLiteral("VALOR1"));
    DBEdit1->setGeometry(340, 4, 150, 22);
    DBEdit2 = Make<TDBEdit>(painel, QStringLiteral("DBEdit2"));
    DBEdit2->SetDataSource(DS_Criterio);
    DBEdit2->SetDataField(QStringLiteral("VALOR2"));
    DBEdit2->setGeometry(494, 4, 150, 22);
    DBCtrlGrid1->RefreshControls();
    corpo->addWidget(DBCtrlGrid1, 1);
    // The height comes to 37 + 50 + 240 + 10 = 337. The factor 8 matches SetRowCount(8) above, so
    // the two change together.
    resize(660, 37 + 50 + 8 * 30 + 10);

    B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };
    DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };
    DBEdit1->OnClick = [this](QObject* s) { DBEdit1Click(s); };
    DBEdit2->OnClick = [this](QObject* s) { DBEdit2Click(s); };
    DBEdit2->OnDblClick = [this](QObject* s) { DBEdit2Click(s); };
    // Entering the field is handled like a click, so a user who arrives by keyboard also finds it
    // locked or open to suit the operator.
    DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };
}

// The unique_ptr members are destroyed after this body and before the TForm part, so the data
// source must have dropped its pointer to Q_Criterio by then.
TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The controls let go of the rows before the rows go.
    DS_Criterio->SetDataSet(nullptr);
}

// Leaves an open query alone, so the rows typed for an earlier call are still there when the
// dialog is shown again.
void TF_FiltroGlobal2::AbreCriterios()
{
    if (!Q_Criterio->Active()) Q_Criterio->Open();
}

// Trimmed because the columns are declared blank-padded, and the handlers compare with the bare
// words. With no row the result is empty, which leaves the first value editable and the second
// locked.
QString TF_FiltroGlobal2::Operador() const
{
    if (!Q_Criterio->Active() || Q_Criterio->IsEmpty()) return {};
    return QString::fromStdString(Q_Criterio->FieldByName("OPERADOR").AsString()).trimmed();
}

void TF_FiltroGlobal2::B_OK1Click(QObject*)
{
    SetActiveControl(nullptr);   // the value being typed goes into its row first
    SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject*)
{
    SetModalResult(mrCancel);
}

// Gives a new row its starting values: "E", "IGUAL" and, when the field drop-down shows nothing,
// the first field of the filtered query. The connector is filled on the first row too; Filtro
// tells MontaLinhaCriterio separately which row comes first.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::TDataSet& DataSet)
{
    DataSet.FieldByName("CONECTOR").SetAsString("E");
    DataSet.FieldByName("OPERADOR").SetAsString("IGUAL");
    if (DBComboBox1->Text().isEmpty()) DataSet.FieldByName("CAMPO").SetAsString(CampoDefault.toStdString());
}

// Drops values that the new operator has no use for. "ENTRE" keeps both, "NULO" clears both, and
// the others clear the second one and keep the first.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*)
{
    const QString op = Operador();
    if (op == QLatin1String("ENTRE")) return;
    Q_Criterio->Edit();
    if (op == QLatin1String("NULO")) Q_Criterio->FieldByName("VALOR1").Clear();
    Q_Criterio->FieldByName("VALOR2").Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(QObject*)
{
    const bool nulo = Operador() == QLatin1String("NULO");
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// The second value is open for typing under "ENTRE" alone, the one operator for which
// DBComboBox2Change keeps it.
void TF_FiltroGlobal2::DBEdit2Click(QObject*)
{
    const bool entre = Operador() == QLatin1String("ENTRE");
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Works on QryTeste, so a text that does not open leaves the caller's query as it was. The lines
// go in before the values, since PoeParametros counts the parameters the query has at that moment.
bool TF_FiltroGlobal2::TestaCriterio(const std::vector<std::string>& linhas)
{
    bool abriu = false;
    try {
        PoeLinhas(*QryTeste, linhas);
        PoeParametros(*QryTeste, ParametersValues);
        QryTeste->Open();
        abriu = true;
    } catch (...) {
        abriu = false;
    }
    // Closing has its own try block so that an error here neither escapes nor changes the result
    // already found.
    try {
        QryTeste->Close();
    } catch (...) {
    }
    return abriu;
}

// MTable is only read until the test open has succeeded. Each way out before that leaves OK false
// and the text of MTable unchanged.
void TF_FiltroGlobal2::Filtro(db::TQuery& MTable)
{
    AbreCriterios();
    QStringList campos;
    for (const std::string& nome : MTable.FieldNames()) campos << QString::fromStdString(nome);
    DBComboBox1->SetItems(campos);
    CampoDefault = campos.isEmpty() ? QString() : campos.front();
    ParametersValues.clear();
    // Copied before any text is replaced; the test query and MTable both get their values back
    // from this list.
    for (int i = 0; i < MTable.ParamCount(); ++i) ParametersValues.push_back(MTable.Params()[i]);
    // Empties the kept values on each way out, exceptions included. It lives until the end of the
    // function, after the last PoeParametros.
    struct Limpa {
        std::vector<db::TParam>& valores;
        ~Limpa() { valores.clear(); }
    } limpa{ParametersValues};

    LinhasSql trabalho = LinhasDe(MTable);
    LinhasSql cauda;

    Q_Criterio->First();
    // Reset before the dialog opens, so a cancelled call does not report the success of an earlier
    // one.
    OK = false;
    if (ShowModal() != mrOk) return;
    Q_Criterio->CheckBrowseMode();

    // A position of 0 is taken as no marker. With 10 entries, w = 4 and o = 7, entries 7 to 9 move
    // to cauda, and the second cut then leaves entries 0 to 3.
    const int w = LinhaMarcador(trabalho, MarcadorWhere);
    const int o = LinhaMarcador(trabalho, MarcadorOrderBy);
    if (o != 0) {
        cauda.assign(trabalho.begin() + o, trabalho.end());
        trabalho.erase(trabalho.begin() + o, trabalho.end());
    }
    // Comes after the ORDER BY cut, which may have shortened the list below w; the size test keeps
    // the iterator in range.
    if (w != 0 && w < static_cast<int>(trabalho.size())) trabalho.erase(trabalho.begin() + w, trabalho.end());

    bool recusado = false;
    int linhas = 0;
    Q_Criterio->DisableControls();
    // Pairs with DisableControls above, so the grid is switched on again on an early return or an
    // exception as well.
    struct Reativa {
        db::TQuery& q;
        ~Reativa() { q.EnableControls(); }
    } reativa{*Q_Criterio};
    for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next()) {
        Criterio c;
        c.conector = Q_Criterio->FieldByName("CONECTOR").AsString();
        // Only the filtered query's own fields: an unknown name raises its field-not-found error.
        const db::TField& campo = MTable.FieldByName(QString::fromStdString(Q_Criterio->FieldByName("CAMPO").AsString())
                                                         .trimmed()
                                                         .toStdString());
        c.campo = campo.FieldName();
        c.operador = Q_Criterio->FieldByName("OPERADOR").AsString();
        c.valor1 = Q_Criterio->FieldByName("VALOR1").AsString();
        c.valor2 = Q_Criterio->FieldByName("VALOR2").AsString();
        // The count is still 0 for the first row, which marks the line that opens the clause.
        const LinhaCriterio linha = MontaLinhaCriterio(c, linhas == 0, TipoDoCampo(campo));
        if (linha.resultado == LinhaCriterio::Resultado::DataInvalida) {
            // Nothing has been written to MTable at this point, so leaving here keeps its text.
            ShowError(QString::fromUtf8("Data Inválida!") + "\n\r" + QString::fromUtf8("Formato válido : DD/MM/AAAA"));
            Abort();
        }
        if (linha.resultado == LinhaCriterio::Resultado::Recusado) {
            recusado = true;
            break;
        }
        // The marker goes back in with the clause, so the next call can find and replace it. With
        // no rows neither is added, and the query is reopened without a clause from this dialog.
        if (linhas == 0) {
            trabalho.emplace_back(MarcadorWhere);
            trabalho.emplace_back("WHERE ");
        }
        trabalho.push_back(linha.linha);
        ++linhas;
    }

    LinhasSql teste = trabalho;
    // Goes into a copy, so the extra condition never reaches MTable. Without rows it has to bring
    // its own WHERE, which means that the text kept above must not end in an outer WHERE clause.
    teste.emplace_back(linhas > 0 ? "AND 1 = 0" : "WHERE 1 = 0");
    // A refused row skips the test open and ends in the same message as a text that does not open.
    if (recusado || !TestaCriterio(teste)) {
        ShowError(QString::fromUtf8("Erro no Critério de Seleção!"));
        return;
    }
    // The ORDER BY part set aside earlier returns after the new clause, where SQL expects it.
    trabalho.insert(trabalho.end(), cauda.begin(), cauda.end());
    PoeLinhas(MTable, trabalho);
    PoeParametros(MTable, ParametersValues);
    MTable.Open();
    // Set after Open has returned, so an exception from it leaves OK false.
    OK = true;
}

} // namespace vornu::framework
