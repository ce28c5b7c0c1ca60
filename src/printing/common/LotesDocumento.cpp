/*
 * Reads the COMESTIVEL flag of ordered products and writes a document's kind and number onto entry
 * lots. Both steps assemble their SQL line by line on a local query, bind its parameters and run
 * it. The orders come either from the current row of Form.Q_Itens or from the VORNU.CLAUSULA_IN
 * rows with CHAVE 0, which must be in place before the call. A check that finds no row ends in
 * Abort(), so the rest of the caller does not run; a stamp that finds no lot simply changes
 * nothing.
 */
#include "printing/common/LotesDocumento.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageBox.h"

#include <initializer_list>

namespace vornu::printing {

namespace {

const char* const kSemProdutos = "Não há produtos para imprimir!";

// The trailing space keeps the tag apart from the SQL word that follows it.
std::string Tagged(const std::string& tag) { return tag.empty() ? std::string() : tag + " "; }

void AddLines(db::TQuery& q, std::initializer_list<std::string> lines) {
    // Change notices are held back until EndUpdate, so the statement is taken as a whole and not
    // after each added line.
    q.SQL.BeginUpdate();
    for (const std::string& line : lines) q.SQL.Add(line);
    q.SQL.EndUpdate();
}

// Opens the check; without a row the user is told and the print call ends silently.
void OpenOrAbort(db::TQuery& q) {
    // When there are rows, the query stays open on the first one for the caller to read.
    q.Open();
    if (!q.IsEmpty()) return;
    // Closed before the box appears, so the result is not held open while the user reads the
    // message.
    q.Close();
    ui::MessageDlg(QString::fromUtf8(kSemProdutos), ui::TMsgDlgType::mtError, ui::TMsgButtons::OK);
    Abort();
}

// The loop of the stamp over the lots the filter selects, of the order company's own plant only.
void StampBlock(db::TQuery& q, const TagLote& tag, std::initializer_list<std::string> filter) {
    q.SQL.BeginUpdate();
    q.SQL.Add("BEGIN");
    // The parenthesis opened here is closed by the caller's last filter line, so every filter must
    // end with ")".
    q.SQL.Add("FOR REG IN (SELECT " + Tagged(tag.tag) + "LE.ID_LOTE_ENTRADA");
    q.SQL.Add("              FROM VORNU_FIS.EMPRESA E,");
    q.SQL.Add("                   VORNU_VEN.PEDIDO P,");
    q.SQL.Add("                   VORNU_VEN.ITEM_PEDIDO IP,");
    q.SQL.Add("                   VORNU_VEN.ITEM_PEDIDO_LOTE IPL,");
    q.SQL.Add("                   VORNU_PCP.LOTE_ENTRADA LE");
    q.SQL.Add("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    q.SQL.Add("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
    q.SQL.Add("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
    q.SQL.Add("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
    q.SQL.Add("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF");
    // These lines continue the WHERE clause, so each has to begin with AND.
    for (const std::string& line : filter) q.SQL.Add(line);
    q.SQL.Add(" LOOP");
    q.SQL.Add("   UPDATE " + (tag.aposUpdate ? Tagged(tag.tag) : std::string()) + "VORNU_PCP.LOTE_ENTRADA");
    // The caller binds both values once the text is complete, together with the parameters of its
    // own filter. Nothing tests for an earlier stamp: a selected lot that already carries a
    // document takes the new kind and number.
    q.SQL.Add("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,");
    q.SQL.Add("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
    q.SQL.Add("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;");
    q.SQL.Add(" END LOOP;");
    q.SQL.Add("END;");
    q.SQL.EndUpdate();
}

} // namespace

double VerificaComestivel(TF_CertificadoInspecao& Form, const std::string& Tag) {
    // The order of the row the item query stands on now, before the layout moves it.
    const int pedido = Form.Q_Itens.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
    db::TQuery q({}, "Data_Base");
    // NVL turns a missing flag into 0, so a product without one counts as not edible.
    AddLines(q, {"SELECT " + Tagged(Tag) + "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
                 "  FROM VORNU_MAT.NOTA_SAIDA NOTA ",
                 "     , VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM ",
                 "     , VORNU_VEN.PRODUTO PROD",
                 " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                 "   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ",
                 "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"});
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(pedido);
    OpenOrAbort(q);
    return q.FieldByName("COMESTIVEL").AsFloat();
}

// Without any CHAVE 0 row the subquery is empty, so the check ends in the same box and abort as an
// order without products.
int VerificaComestivelPedidos(const std::string& Tag) {
    db::TQuery q({}, "Data_Base");
    AddLines(q, {"SELECT " + Tagged(Tag) + "DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ",
                 "  FROM VORNU_MAT.NOTA_SAIDA         NOTA,",
                 "       VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM,",
                 "       VORNU_VEN.PRODUTO            PROD",
                 " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                 "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
                 "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE=0)"});
    OpenOrAbort(q);
    return q.FieldByName("COMESTIVEL").AsInteger();
}

// A radio group with nothing chosen has ItemIndex -1 and so gives "C" too.
std::string TipoDocumento(const TRadioGroup& Escolha) { return Escolha.ItemIndex == kGuiaDeTransito ? "G" : "C"; }

// Covers one order and product pair: with order 50 and product 7 on the current row, the lots of
// product 8 in that order stay as they are until a call is made on its row.
void EmitirLotesDocumento(TF_CertificadoInspecao& Form, const std::string& Tipo, const TagLote& Tag) {
    db::TQuery q({}, "Data_Base");
    StampBlock(q, Tag,
               {"               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"});
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(Form.Q_Itens.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
    q.ParamByName("SEQUENCIAL_PRODUTO").SetAsInteger(Form.Q_Itens.FieldByName("SEQUENCIAL_PRODUTO").AsInteger());
    q.ParamByName("TIPO_DOCUMENTO").SetAsString(Tipo);
    q.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(Form.NumeroDocumento);
    q.ExecSQL();
}

// Selects by order alone, so the lots of all products in the listed orders get the same number,
// and no item row is needed.
void EmitirLotesDocumentoPedidos(int NumeroDocumento, const std::string& Tipo, const TagLote& Tag) {
    db::TQuery q({}, "Data_Base");
    StampBlock(q, Tag,
               {"               AND IP.SEQUENCIAL_PEDIDO IN (select numero from vornu.clausula_in where chave = 0))"});
    q.ParamByName("TIPO_DOCUMENTO").SetAsString(Tipo);
    q.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(NumeroDocumento);
    q.ExecSQL();
}

} // namespace vornu::printing
