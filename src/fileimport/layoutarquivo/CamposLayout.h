#pragma once
// The field map of one layout as the layout editor works on it, without windows: the available fields
// and the layout's selected fields as two queries, the moves between them (the selected rows or all rows,
// added or removed), the next order, the renumbering, a field up or down, the masks (which may be edited,
// the filler fields' rule, the post that writes a mask) and the kind lock (a layout with fields keeps its
// kind).
//
// The layout row is the list's data set, being inserted or edited: it is posted through GravaLayout (the
// editor's save, with the list's checks) before the first move of a new layout and after a kind change
// of a stored one. Field rows are written at once, one statement each, in whatever transaction the
// database holds (the list's delete runs the removal of all fields inside its own).
#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornu::fileimport::layoutarquivo {

class CamposLayout {
public:
    enum class Grade { Disponiveis, Selecionados };

    CamposLayout();
    ~CamposLayout();
    CamposLayout(const CamposLayout&) = delete;
    CamposLayout& operator=(const CamposLayout&) = delete;

    // Every available field by description (DESCRICAO, CAMPO, FORMATO_PADRAO, PERMITE_EDICAO).
    std::unique_ptr<db::TQuery> Q_CamposDisponiveis;
    // The layout's fields by ORDEM; cached updates, each post written at once through UPD_CamposSelecionados.
    std::unique_ptr<db::TQuery> Q_CamposSelecionados;
    std::unique_ptr<db::TUpdateSQL> UPD_CamposSelecionados;

    // The layout row (the list's data set) and how it is saved.
    db::TDataSet* Layout = nullptr;
    std::function<void()> GravaLayout;

    double IdLayout() const;

    // Reopens both lists for the layout, with their controls frozen meanwhile.
    void CarregaCampos();
    // True when the layout has no field row: only then may its kind be chosen.
    bool LayoutSemCampos() const;
    // The move `Quais` ("U" the rows Selecionadas, "T" all; any case) `Acao` ("A" add, "D" remove) from the
    // grid. Selecionadas are record indexes (from 0) of that grid's query. Reloads both lists afterwards;
    // from the available list its current row stays where it was.
    void MoveCampos(Grade Grid, const std::string& Quais, const std::string& Acao, std::vector<int> Selecionadas);
    // One field row with a new id from VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS.
    void InsereCampoLayout(const std::string& Campo, const Variant& Formato, double Layout, int Ordem);
    // The layout's largest ORDEM plus 1; 0 when it has no field.
    int ProximaOrdem(double Layout) const;
    // ORDEM 1, 2, 3 ... in the selected list's order, each row written.
    void RenumeraOrdem();
    // The current selected field one place up or down; the first (up) and the last (down) stay. The moved
    // field is current again afterwards.
    void MoveAcima();
    void MoveAbaixo();
    // Removes every field row of the layout (the list's delete).
    void acaoExcluirCamposSelecionados();

    // Whether the current selected field's mask may be edited.
    bool PermiteEditarFormato() const;
    // After a new mask was typed into the current selected row: a filler field's mask that breaks its rule
    // is refused (the row goes back to its mask and the refusal's text is returned); else the row is posted
    // and written. Nothing happens when the row is not being edited.
    std::optional<std::string> GravaFormato();

    // A kind chosen at a position of the kind choice (no choice leaves FORMATO): a stored layout is saved
    // and put back in edit mode, then the lists are reloaded (the masks shown depend on the kind).
    void MudaFormato(int Posicao);

private:
    void Move(bool Acima);
    void ExcluiCampo(const Variant& Id);
    void Q_CamposSelecionadosAfterPost(db::TDataSet& DataSet);
};

} // namespace vornu::fileimport::layoutarquivo
