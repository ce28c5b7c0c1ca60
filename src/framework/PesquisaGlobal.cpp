/*
 * Runs a modal search dialog over a query and returns a field of the record chosen. Open needs the
 * query's text, WordSearch and ResultField set beforehand; it fills the WordSearch parameter,
 * shows the list and keeps the chosen record's values for GetResults. While the dialog is up, the
 * search button repeats the query with the typed word and a title click reorders it.
 */
#include "framework/PesquisaGlobal.h"

#include "framework/GradePesquisa.h"
#include "framework/PesquisaSql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"

#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject* AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    SetClassName(this, "TF_PesquisaGlobal");
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(TPosition::poScreenCenter);
    resize(600, 400);

    Query = std::make_unique<db::TQuery>("Query", "Data_Base");
    DataSource1 = MakeObject<TDataSource>(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query.get());

    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(2);
    // Assigns only the GradePesquisa part of this form. It has to run before DBGrid1 and the
    // buttons are used below.
    static_cast<GradePesquisa&>(*this) = CriaGradePesquisa(*this, corpo, DataSource1);

    Panel1 = Make<TPanel>(this, QStringLiteral("Panel1"));
    Word_Search = Make<TEdit>(Panel1, QStringLiteral("Word_Search"));
    Word_Search->SetText(QStringLiteral("%"));
    RadioButton1 = Make<TRadioButton>(Panel1, QStringLiteral("RadioButton1"), QString::fromUtf8("Conteúdo"));
    RadioButton2 = Make<TRadioButton>(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"));
    RadioButton3 = Make<TRadioButton>(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"));
    RadioButton1->SetChecked(true);
    Panel1->Row()->addWidget(Word_Search, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3}) Panel1->Row()->addWidget(w);
    // Inserted at the grid's own index, so the search panel stands directly above the grid.
    corpo->insertWidget(corpo->indexOf(DBGrid1), Panel1);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    OK1->OnClick = [this](QObject* s) { B_OKClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    Cancela1->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn& c) { DBGridTitleSort(*DBGrid1, c); };
}

// Builds the pattern in upper case from the trimmed word: "ana" becomes "%ANA%", "ANA%" or "%ANA",
// depending on the radio button. An empty word leaves only percent signs.
void TF_PesquisaGlobal::PoeParametro()
{
    const std::string texto = utf8::UpperFull(Word_Search->Text().trimmed().toStdString());
    std::string valor = "%" + texto + "%";
    if (RadioButton2->Checked()) valor = texto + "%";
    else if (RadioButton3->Checked()) valor = "%" + texto;
    Query->ParamByName("WordSearch").SetAsString(valor);
}

Variant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out, exceptions included. The return value is built before
    // this destructor runs, so the field is still read from an open query.
    struct Fecha {
        db::TQuery& q;
        ~Fecha() { q.Close(); }
    } fecha{*Query};
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText(QString());
    Panel1->setVisible(WordSearch);
    B_Localiza->setVisible(WordSearch);
    // Word_Search has just been emptied, so the first list is not narrowed by a word left from an
    // earlier call.
    PoeParametro();
    Query->Close();
    Query->Open();
    // Cleared before the dialog is shown, so after a cancel GetResults gives null instead of the
    // previous choice.
    Results.clear();
    // The query can be closed here even after OK, since a search closes it first and its opening
    // may fail.
    if (ShowModal() != mrOk || !Query->Active() || Query->IsEmpty()) return Variant::Null();
    for (int i = 0; i < Query->FieldCount(); ++i) Results.push_back(Query->Fields(i).Value());
    // ResultField counts from 1 and Fields from 0: ResultField 1 returns Fields(0).
    return Query->Fields(ResultField - 1).Value();
}

Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 is the first field; 0, or an index past the last field, gives null.
    if (index < 1 || index > static_cast<int>(Results.size())) return Variant::Null();
    return Results[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // Word_Search is visible only when WordSearch is set, so only then does it take the focus.
    if (WordSearch) SetActiveControl(Word_Search);
}

void TF_PesquisaGlobal::B_LocalizaClick(QObject*)
{
    TCursorGuard ocupado(TCursor::crSQLWait);
    PoeParametro();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(QObject*)
{
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(QObject*)
{
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal::DBGridTitleSort(TDBGrid& Grid, const TColumn& Column)
{
    auto* query = dynamic_cast<db::TQuery*>(Grid.DataSet());
    if (!query) return;
    TCursorGuard ocupado(TCursor::crSQLWait);
    // Taken before the text changes and put back by position afterwards, which relies on both
    // texts having their parameters in the same order.
    const std::vector<Variant> parametros = query->Params().Values();
    const std::string antigo = query->SQL.Text();
    auto poeTexto = [&](const std::string& texto) {
        query->Close();
        query->SQL.SetText(texto);
        query->Params().SetValuesByPosition(parametros);
        query->Open();
    };
    try {
        // Opening the query is what tests the new text; an error in it surfaces here, inside the
        // try.
        poeTexto(TextoOrdenadoPorTitulo(antigo, Column.FieldName.toStdString()));
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception&) {
        ShowError(QStringLiteral("Erro no filtro!"));
        // Brings back the old text with its parameter values and reopens it before Abort(), so the
        // dialog still has its list.
        poeTexto(antigo);
        Abort();
    }
}

} // namespace vornu::framework
