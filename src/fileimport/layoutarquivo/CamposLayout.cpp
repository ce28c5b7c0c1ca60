/*
 * Moves fields between the available list and one layout's own list, and keeps their order and
 * masks. Inserts and deletes run as separate statements, after which the lists are reopened to
 * show them; order and mask changes are posts on the selected list, which AfterPost sends through
 * the update object. The caller sets Layout before the calls that need its id, and GravaLayout if
 * a layout is to be saved from here. Methods share the cursors of the two queries, so a step that
 * moves one affects what the next reads.
 */
#include "fileimport/layoutarquivo/CamposLayout.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"
#include "fileimport/layoutarquivo/TextosLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace vornu::fileimport::layoutarquivo {

namespace {

bool Editando(const db::TDataSet& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Freezes the controls of the two lists while they are reloaded, on every path.
class Congela {
public:
    // Both data sets must outlive this object, which holds only references to them.
    Congela(db::TDataSet& a, db::TDataSet& b) : a_(a), b_(b)
    {
        a_.DisableControls();
        b_.DisableControls();
    }
    ~Congela()
    {
        // Released in the reverse order of the constructor, also when an exception leaves the
        // scope.
        b_.EnableControls();
        a_.EnableControls();
    }
    Congela(const Congela&) = delete;
    Congela& operator=(const Congela&) = delete;

private:
    db::TDataSet& a_;
    db::TDataSet& b_;
};

} // namespace

CamposLayout::CamposLayout()
    : Q_CamposDisponiveis(std::make_unique<db::TQuery>("Q_CamposDisponiveis", "Data_Base")),
      Q_CamposSelecionados(std::make_unique<db::TQuery>("Q_CamposSelecionados", "Data_Base")),
      UPD_CamposSelecionados(std::make_unique<db::TUpdateSQL>("UPD_CamposSelecionados"))
{
    Q_CamposDisponiveis->SQL.Add(SqlCamposDisponiveis());
    Q_CamposSelecionados->SQL.Add(SqlCamposSelecionados());
    // Only a modify statement is set: rows are inserted and deleted by the separate queries below,
    // never through this data set.
    UPD_CamposSelecionados->ModifySQL.SetText(SqlAlteraCampoSelecionado());
    Q_CamposSelecionados->SetCachedUpdates(true);
    Q_CamposSelecionados->SetUpdateObject(UPD_CamposSelecionados.get());
    // The handler captures this, one reason why the class can be neither copied nor assigned.
    Q_CamposSelecionados->AfterPost = [this](db::TDataSet& d) { Q_CamposSelecionadosAfterPost(d); };
}

CamposLayout::~CamposLayout()
{
    // Members are destroyed in reverse order, so the update object goes before the query that
    // points to it. Unhooking both links first keeps the query from reaching a dead object or
    // calling back into this one.
    Q_CamposSelecionados->AfterPost = nullptr;
    Q_CamposSelecionados->SetUpdateObject(nullptr);
}

double CamposLayout::IdLayout() const
{
    // Layout is a plain pointer set from outside; a missing one becomes an error here instead of a
    // null access.
    if (!Layout) throw GeneralError("CamposLayout: no layout row");
    return Layout->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat();
}

void CamposLayout::CarregaCampos()
{
    Congela congela(*Q_CamposDisponiveis, *Q_CamposSelecionados);
    Q_CamposDisponiveis->Close();
    Q_CamposDisponiveis->Open();
    Q_CamposSelecionados->Close();
    // The id is read anew at each reload. If it throws, the selected list stays closed, but the
    // guard still gives both lists their controls back.
    Q_CamposSelecionados->ParamByName("ID_LAYOUT").SetAsFloat(IdLayout());
    Q_CamposSelecionados->Open();
}

bool CamposLayout::LayoutSemCampos() const
{
    // Asks the database rather than the selected list, so the answer does not depend on that list
    // being open or current.
    db::TQuery q("Q_QuantidadeCampos");
    q.SQL.Add(SqlQuantidadeCampos());
    q.ParamByName("ID_LAYOUT").SetAsFloat(IdLayout());
    q.Open();
    return q.FieldByName("QTDE").AsInteger() == 0;
}

int CamposLayout::ProximaOrdem(double IdLayout) const
{
    db::TQuery q("Q_ProximaOrdem");
    q.SQL.Add(SqlProximaOrdem());
    q.ParamByName("ID_LAYOUT").SetAsFloat(IdLayout);
    q.Open();
    const db::TField& f = q.FieldByName("PROXIMA");
    // A null PROXIMA comes back as 0, which MoveCampos turns into 1 for the first field.
    return f.IsNull() ? 0 : f.AsInteger();
}

void CamposLayout::InsereCampoLayout(const std::string& Campo, const Variant& Formato, double IdLayout, int Ordem)
{
    db::TQuery q("Q_InsereCampoLayout");
    q.SQL.Add(SqlInsereCampoLayout());
    // The new id is taken from the sequence before the insert runs.
    q.ParamByName("ID_LAYOUT_EXP_REC_CAMPOS").SetAsFloat(dbutil::ProximoSequencial("VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS"));
    q.ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(IdLayout);
    q.ParamByName("CAMPO").SetAsString(Campo);
    // An empty or null mask is stored as a database null, with the parameter still typed as a
    // string.
    if (Formato.IsEmptyOrNull()) q.ParamByName("FORMATO").SetNull(db::FieldType::String);
    else q.ParamByName("FORMATO").SetAsString(Formato.ToString());
    q.ParamByName("ORDEM").SetAsInteger(Ordem);
    q.ExecSQL();
}

void CamposLayout::ExcluiCampo(const Variant& Id)
{
    db::TQuery q("Q_ExcluiCampoLayout");
    q.SQL.Add(SqlExcluiCampoLayout());
    q.ParamByName("ID_LAYOUT_EXP_REC_CAMPOS").SetValue(Id);
    q.ExecSQL();
}

// Handles four cases: add the chosen rows, add all, remove the chosen rows, remove all. Any other
// pair of values changes no field, but the save of a new layout and the reload still happen.
void CamposLayout::MoveCampos(Grade Grid, const std::string& Quais, const std::string& Acao, std::vector<int> Selecionadas)
{
    if (!Layout) throw GeneralError("CamposLayout: no layout row");
    // A new layout is stored first (with the list's checks): its fields need its row.
    if (Layout->State() == db::DataSetState::Insert && GravaLayout) GravaLayout();

    // Only Quais is folded to upper case; Acao has to be exactly "A" or "D".
    const std::string quais = utf8::UpperAscii(Quais);
    const double layout = IdLayout();
    // Fields are handled from the top of the grid down and once each: {3, 1, 3} becomes {1, 3}.
    // Without this a repeated index would insert its field twice.
    std::sort(Selecionadas.begin(), Selecionadas.end());
    Selecionadas.erase(std::unique(Selecionadas.begin(), Selecionadas.end()), Selecionadas.end());

    if (Acao == "A" && (quais == "U" || quais == "T")) {
        db::TQuery& disponiveis = *Q_CamposDisponiveis;
        std::vector<int> linhas;
        if (quais == "T") {
            for (int i = 0; i < disponiveis.RecordCount(); ++i) linhas.push_back(i);
        } else {
            linhas = Selecionadas;
        }
        for (int i : linhas) {
            // Indexes count from 0 and record numbers from 1, so index 0 is record 1. An index
            // outside the list is skipped without an error.
            if (i < 0 || i >= disponiveis.RecordCount()) continue;
            disponiveis.SetRecNo(i + 1);
            // Asked again for each field because the insert before it raised the largest ORDEM:
            // with 4 as the largest, two added fields get 5 and 6.
            int ordem = ProximaOrdem(layout);
            if (ordem == 0) ordem = 1;
            InsereCampoLayout(disponiveis.FieldByName("CAMPO").AsString(),
                              disponiveis.FieldByName("FORMATO_PADRAO").Value(), layout, ordem);
        }
    } else if (Acao == "D" && quais == "U") {
        db::TQuery& selecionados = *Q_CamposSelecionados;
        // The ids are gathered before the first delete, so the indexes are resolved against the
        // list as the user saw it.
        std::vector<Variant> ids;
        for (int i : Selecionadas) {
            if (i < 0 || i >= selecionados.RecordCount()) continue;
            selecionados.SetRecNo(i + 1);
            ids.push_back(selecionados.FieldByName("ID_LAYOUT_EXP_REC_CAMPOS").Value());
        }
        for (const Variant& id : ids) ExcluiCampo(id);
        // The deletes ran outside this query, which still holds the removed rows. It is reopened
        // so that RenumeraOrdem sees only those left: after 2 is removed from 1, 2, 3, 4, the
        // remaining 1, 3, 4 become 1, 2, 3.
        selecionados.Close();
        selecionados.ParamByName("ID_LAYOUT").SetAsFloat(layout);
        selecionados.Open();
        RenumeraOrdem();
    } else if (Acao == "D" && quais == "T") {
        // One statement clears the layout, so there is nothing left to renumber.
        db::TQuery q("Q_ExcluiCamposLayout");
        q.SQL.Add(SqlExcluiCamposLayout());
        q.ParamByName("ID_LAYOUT").SetAsFloat(layout);
        q.ExecSQL();
    }

    const bool disponivel = Grid == Grade::Disponiveis && Q_CamposDisponiveis->Active() && !Q_CamposDisponiveis->IsEmpty();
    // Read before CarregaCampos closes the query and loses the position; the number is cut to the
    // new record count in case the list has become shorter.
    const int linha = disponivel ? Q_CamposDisponiveis->RecNo() : 0;
    CarregaCampos();
    if (disponivel && Q_CamposDisponiveis->RecordCount() > 1)
        Q_CamposDisponiveis->SetRecNo(std::min(linha, Q_CamposDisponiveis->RecordCount()));
}

void CamposLayout::RenumeraOrdem()
{
    db::TQuery& q = *Q_CamposSelecionados;
    int ordem = 1;
    // Walks the rows in the order they were loaded. Each Post fires AfterPost, so a row is written
    // before the next is edited.
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName("ORDEM").SetAsInteger(ordem++);
        q.Post();
    }
    q.ApplyUpdates();
    q.CommitUpdates();
}

// Swaps ORDEM with a neighbour by adding 1 to one and taking 1 from the other, which is a true
// swap only while the numbers are consecutive. Moving the field with 3 up turns the neighbour's 2
// into 3, then its own 3 into 2.
void CamposLayout::Move(bool Acima)
{
    db::TQuery& q = *Q_CamposSelecionados;
    if (!q.Active() || q.IsEmpty()) return;
    q.DisableControls();
    try {
        // The id is kept beside the bookmark because the bookmark serves only until the query is
        // closed; after the reopening the field is found by id in its new place.
        const Variant id = q.FieldByName("ID_LAYOUT_EXP_REC_CAMPOS").Value();
        const db::TBookmark atual = q.GetBookmark();
        // The neighbour takes the place the current field leaves; on the first row (up) or the last (down)
        // there is none, and the two steps land on the same row and cancel out.
        if (Acima) q.Prior();
        else q.Next();
        q.Edit();
        q.FieldByName("ORDEM").SetAsInteger(q.FieldByName("ORDEM").AsInteger() + (Acima ? 1 : -1));
        q.Post();
        q.GotoBookmark(atual);
        q.Edit();
        q.FieldByName("ORDEM").SetAsInteger(q.FieldByName("ORDEM").AsInteger() + (Acima ? -1 : 1));
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
        q.Close();
        q.ParamByName("ID_LAYOUT").SetAsFloat(IdLayout());
        q.Open();
        q.Locate("ID_LAYOUT_EXP_REC_CAMPOS", id);
    } catch (...) {
        // Controls must be enabled on this path too, or the grid would stay frozen after a failed
        // write.
        q.EnableControls();
        throw;
    }
    q.EnableControls();
}

void CamposLayout::MoveAcima() { Move(true); }

void CamposLayout::MoveAbaixo() { Move(false); }

void CamposLayout::acaoExcluirCamposSelecionados() { MoveCampos(Grade::Selecionados, "T", "D", {}); }

bool CamposLayout::PermiteEditarFormato() const
{
    if (!Layout || !Q_CamposSelecionados->Active() || Q_CamposSelecionados->IsEmpty()) return false;
    // The namespace is spelled out because the bare name would find this method instead of the
    // free function that holds the rule.
    return layoutarquivo::PermiteEditarFormato(Layout->FieldByName("USO_INTERNO").Value(),
                                               Q_CamposSelecionados->FieldByName("PERMITE_EDICAO").AsString(),
                                               Layout->FieldByName("FORMATO").AsString());
}

std::optional<std::string> CamposLayout::GravaFormato()
{
    db::TQuery& q = *Q_CamposSelecionados;
    // No value is returned both here and after a successful post; only a refusal carries text.
    if (!q.Active() || !Editando(q)) return std::nullopt;
    std::optional<std::string> recusa =
        RecusaFormatoEnchimento(q.FieldByName("CAMPO").AsString(), q.FieldByName("FORMATO").AsString());
    if (recusa) {
        // The row leaves edit mode with its old mask before the caller gets to show the refusal.
        q.Cancel();
        return recusa;
    }
    q.Post();
    return std::nullopt;
}

void CamposLayout::MudaFormato(int Posicao)
{
    if (!Layout) throw GeneralError("CamposLayout: no layout row");
    const std::string codigo = FormatoDaPosicao(Posicao);
    if (!codigo.empty()) {
        if (!Editando(*Layout)) Layout->Edit();
        Layout->FieldByName("FORMATO").SetAsString(codigo);
    }
    // A layout still being inserted is not saved here. An edited one is saved before the reload,
    // since the field query receives only the layout's id and can learn the new kind only from the
    // stored row. Edit then opens the row again for the user.
    if (Layout->State() == db::DataSetState::Edit) {
        if (GravaLayout) GravaLayout();
        Layout->Edit();
    }
    CarregaCampos();
}

void CamposLayout::Q_CamposSelecionadosAfterPost(db::TDataSet& DataSet)
{
    // ApplyUpdates sends the cached change to the database and CommitUpdates then clears it from
    // the cache, so it is not sent again with the next post.
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

} // namespace vornu::fileimport::layoutarquivo
