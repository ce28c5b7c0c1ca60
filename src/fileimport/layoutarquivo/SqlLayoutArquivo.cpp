/*
 * Supplies the SQL statements behind the layout list, editor, copy and report, on two tables:
 * layout rows, and field rows that point to them by ID_LAYOUT_ARQUIVO_EXP_REC. Each function
 * builds its text once, on the first call, in a local static and returns a reference to that one
 * string. Values travel as named binds, so renaming one here means changing the code that fills
 * it. Where codes or flags become words, the CASE expressions come from the helpers in
 * TextosLayout, which keeps the wording of queries and program alike.
 */
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"

#include "fileimport/layoutarquivo/TextosLayout.h"

namespace vornu::fileimport::layoutarquivo {

// The inner query computes the DESC_ columns and the outer SELECT * turns them into ordinary
// columns, so a condition placed at the marker can name DESC_TIPO as freely as DESCRICAO. In a
// single-level query Oracle would not accept those aliases in WHERE.
const std::string& SqlListaLayouts()
{
    static const std::string sql = "SELECT * FROM (\n"
                                   "SELECT L.ID_LAYOUT_ARQUIVO_EXP_REC, L.DESCRICAO, L.EXPEDICAO, L.RECEPCAO, L.FORMATO,\n"
                                   "       L.ATIVO, L.USO_INTERNO,\n"
                                   "       " + SqlTextoTipo("L.EXPEDICAO", "L.RECEPCAO") + " DESC_TIPO,\n"
                                   "       " + SqlTextoFormato("L.FORMATO") + " DESC_FORMATO,\n"
                                   "       " + SqlTextoSimNao("L.USO_INTERNO") + " DESC_USO_INTERNO\n"
                                   "  FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC L\n"
                                   " WHERE L.ATIVO = :PARAMETRO\n"
                                   ")\n"
                                   "/* Clausula WHERE */\n"
                                   "/* Clausula ORDER BY */\n"
                                   "ORDER BY ID_LAYOUT_ARQUIVO_EXP_REC";
    return sql;
}

// The key is bound rather than generated here, so the caller must have an id before the row is
// posted.
const std::string& SqlInsereLayout()
{
    static const std::string sql = R"sql(INSERT INTO VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC
  (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, FORMATO, ATIVO, USO_INTERNO)
VALUES
  (:ID_LAYOUT_ARQUIVO_EXP_REC, :DESCRICAO, :EXPEDICAO, :RECEPCAO, :FORMATO, :ATIVO, 0))sql";
    return sql;
}

// The old id only locates the row and is not among the columns set, so this statement cannot
// renumber a layout.
const std::string& SqlAlteraLayout()
{
    static const std::string sql = R"sql(UPDATE VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC
   SET DESCRICAO = :DESCRICAO, EXPEDICAO = :EXPEDICAO, RECEPCAO = :RECEPCAO, FORMATO = :FORMATO, ATIVO = :ATIVO
 WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :OLD_ID_LAYOUT_ARQUIVO_EXP_REC)sql";
    return sql;
}

// Removes the layout row alone; its field rows are the business of SqlExcluiCamposLayout.
const std::string& SqlExcluiLayout()
{
    static const std::string sql =
        "DELETE FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :OLD_ID_LAYOUT_ARQUIVO_EXP_REC";
    return sql;
}

// Layout columns and USUARIO repeat on every row, so the first row is enough for a heading.
// Because the joins are inner, a layout without fields returns no row at all, not even its
// description, and a field whose CAMPO is absent from the view is left out.
const std::string& SqlRelatorioLayout()
{
    static const std::string sql = "SELECT L.DESCRICAO DESCRICAO_LAYOUT, L.EXPEDICAO TIPO_EXPEDICAO, L.RECEPCAO TIPO_RECPCAO,\n"
                                   "       " + SqlTextoFormato("L.FORMATO", false) + " DESC_FORMATO,\n"
                                   "       V.DESCRICAO DESCRICAO_CAMPO, C.FORMATO FORMATACAO_CAMPO, TRIM(USER) USUARIO\n"
                                   "  FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS C\n"
                                   " INNER JOIN VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP V ON V.CAMPO = C.CAMPO\n"
                                   " INNER JOIN VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC L\n"
                                   "    ON L.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC\n"
                                   " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT\n"
                                   " ORDER BY C.ORDEM";
    return sql;
}

// Takes no bind, so the result does not depend on the layout being edited. CAMPO is the value
// stored in a field row and the key by which the other queries find the description again.
const std::string& SqlCamposDisponiveis()
{
    static const std::string sql = R"sql(SELECT DESCRICAO, CAMPO, FORMATO_PADRAO, PERMITE_EDICAO
  FROM VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP
 ORDER BY DESCRICAO)sql";
    return sql;
}

// The condition stands twice, for FORMATO and for MOSTRA_FORMATO, and both must stay equal to each
// other and to MostraFormato. For example, PERMITE_EDICAO 'N' on a 'T' layout with USO_INTERNO 0
// gives a null FORMATO and 'N'; the same field on an 'F' layout gives its mask and 'S'.
const std::string& SqlCamposSelecionados()
{
    // The mask is shown for the fields that allow editing it, on fixed-width layouts and on internal
    // layouts; elsewhere the list shows it empty, and the modify leaves the stored one alone.
    static const std::string sql = R"sql(SELECT C.ID_LAYOUT_EXP_REC_CAMPOS, C.CAMPO,
       CASE WHEN V.PERMITE_EDICAO = 'S' OR L.FORMATO = 'F' OR L.USO_INTERNO = 1 THEN C.FORMATO END FORMATO,
       C.ORDEM, V.DESCRICAO, V.PERMITE_EDICAO,
       CASE WHEN V.PERMITE_EDICAO = 'S' OR L.FORMATO = 'F' OR L.USO_INTERNO = 1 THEN 'S' ELSE 'N' END MOSTRA_FORMATO
  FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS C
 INNER JOIN VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP V ON V.CAMPO = C.CAMPO
 INNER JOIN VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC L ON L.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC
 WHERE C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT
 ORDER BY C.ORDEM)sql";
    return sql;
}

// MOSTRA_FORMATO must be bound from the row as it was read. With 'N' the row's FORMATO is empty
// merely because it was hidden, and writing it would erase the stored mask, so the ELSE assigns
// the column to itself. ORDEM is written in either case.
const std::string& SqlAlteraCampoSelecionado()
{
    static const std::string sql = R"sql(UPDATE VORNU_VEN.LAYOUT_EXP_REC_CAMPOS
   SET FORMATO = CASE WHEN :MOSTRA_FORMATO = 'S' THEN :FORMATO ELSE FORMATO END, ORDEM = :ORDEM
 WHERE ID_LAYOUT_EXP_REC_CAMPOS = :OLD_ID_LAYOUT_EXP_REC_CAMPOS)sql";
    return sql;
}

const std::string& SqlInsereCampoLayout()
{
    static const std::string sql = R"sql(INSERT INTO VORNU_VEN.LAYOUT_EXP_REC_CAMPOS
  (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM)
VALUES
  (:ID_LAYOUT_EXP_REC_CAMPOS, :ID_LAYOUT_ARQUIVO_EXP_REC, :CAMPO, :FORMATO, :ORDEM))sql";
    return sql;
}

// Works on the field row's own id, whereas SqlExcluiCamposLayout takes the layout's id under
// another bind name; the two are not interchangeable.
const std::string& SqlExcluiCampoLayout()
{
    static const std::string sql =
        "DELETE FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_EXP_REC_CAMPOS = :ID_LAYOUT_EXP_REC_CAMPOS";
    return sql;
}

const std::string& SqlExcluiCamposLayout()
{
    static const std::string sql = "DELETE FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT";
    return sql;
}

// Gaps are not filled: orders 1, 2 and 5 give 6. MAX over no rows is null and null plus 1 stays
// null, so the caller has to choose the first order itself.
const std::string& SqlProximaOrdem()
{
    static const std::string sql =
        "SELECT MAX(ORDEM) + 1 PROXIMA FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT";
    return sql;
}

// COUNT returns 0, not null, for a layout without fields. It cannot replace SqlProximaOrdem:
// orders 1, 2 and 5 count as 3.
const std::string& SqlQuantidadeCampos()
{
    static const std::string sql =
        "SELECT COUNT(*) QTDE FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT";
    return sql;
}

// The quoted aliases keep their accents, capitals and the space in "Uso Interno". There is no
// filter on ATIVO, so inactive layouts can be found too.
const std::string& SqlPesquisaLayouts()
{
    static const std::string sql = "SELECT L.ID_LAYOUT_ARQUIVO_EXP_REC \"ID\", L.DESCRICAO \"Descrição\",\n"
                                   "       " + SqlTextoTipo("L.EXPEDICAO", "L.RECEPCAO") + " \"Tipo\",\n"
                                   "       " + SqlTextoFormato("L.FORMATO") + " \"Formato\",\n"
                                   "       " + SqlTextoSimNao("L.ATIVO") + " \"Ativo\",\n"
                                   "       " + SqlTextoSimNao("L.USO_INTERNO") + " \"Uso Interno\"\n"
                                   "  FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC L";
    return sql;
}

// An anonymous PL/SQL block, in which the semicolon after END belongs to the statement and must
// stay. The block itself holds no COMMIT.
const std::string& SqlCopiaLayout()
{
    static const std::string sql = R"sql(BEGIN
  vornu_ven.pkg_layout_arquivo_exp_rec.copiarlayoutarquivo(:p_id_layout_arquivo_exp_rec,
                                                           :p_descricao_layout_destino,
                                                           :p_formato);
END;)sql";
    return sql;
}

} // namespace vornu::fileimport::layoutarquivo
