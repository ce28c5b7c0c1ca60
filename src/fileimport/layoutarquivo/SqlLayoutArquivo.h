#pragma once
// The SQL texts of the layout list, the layout editor, the copy dialog and the layout report, one place
// for each statement.
#include <string>

namespace vornu::fileimport::layoutarquivo {

// The layout list: the layouts whose ATIVO is :PARAMETRO, by id, with the row's columns and DESC_TIPO,
// DESC_FORMATO and DESC_USO_INTERNO; with the criteria dialog's marker lines.
const std::string& SqlListaLayouts();
// The list's insert (USO_INTERNO written as 0), modify (USO_INTERNO left alone) and delete, by the old id.
const std::string& SqlInsereLayout();
const std::string& SqlAlteraLayout();
const std::string& SqlExcluiLayout();

// The layout report (Q_ReatorioLayoutEtiqExpedRecp): one row per field of the layout :ID_LAYOUT in ORDEM
// order with DESCRICAO_LAYOUT, TIPO_EXPEDICAO, TIPO_RECPCAO, DESC_FORMATO (none for the pipe kind),
// DESCRICAO_CAMPO, FORMATACAO_CAMPO and USUARIO.
const std::string& SqlRelatorioLayout();

// The editor's available fields: every row of V_EXP_EXPEDICAO_CAMPOS_DISP by DESCRICAO.
const std::string& SqlCamposDisponiveis();
// The editor's selected fields of :ID_LAYOUT by ORDEM: ID_LAYOUT_EXP_REC_CAMPOS, CAMPO, FORMATO (empty
// where the list hides the mask), ORDEM, DESCRICAO, PERMITE_EDICAO and MOSTRA_FORMATO ('S' where shown).
const std::string& SqlCamposSelecionados();
// The selected list's one modify: FORMATO (only where it is shown) and ORDEM by the old id.
const std::string& SqlAlteraCampoSelecionado();
// One field row (:ID_LAYOUT_EXP_REC_CAMPOS, :ID_LAYOUT_ARQUIVO_EXP_REC, :CAMPO, :FORMATO, :ORDEM).
const std::string& SqlInsereCampoLayout();
// Deletes one field row (:ID_LAYOUT_EXP_REC_CAMPOS), or every field row of a layout (:ID_LAYOUT).
const std::string& SqlExcluiCampoLayout();
const std::string& SqlExcluiCamposLayout();
// The layout's largest ORDEM plus 1 (PROXIMA; null when it has no field) and its number of field rows
// (QTDE), each for :ID_LAYOUT.
const std::string& SqlProximaOrdem();
const std::string& SqlQuantidadeCampos();

// The copy's lookup of the origin over every layout: "ID", "Descrição", "Tipo", "Formato", "Ativo",
// "Uso Interno".
const std::string& SqlPesquisaLayouts();
// The copy: the server routine with :p_id_layout_arquivo_exp_rec, :p_descricao_layout_destino, :p_formato.
const std::string& SqlCopiaLayout();

} // namespace vornu::fileimport::layoutarquivo
