/*
 * Prints one certificate per invoice for the orders selected in the form's grid. The layout's
 * prepare step writes the selected orders into the clause list of key 0, then gives Q_Itens a
 * query that reads that list, and then keeps the consignee of its first row. The invoice-split
 * driver walks the rows and starts a new certificate where NOTAS changes. Item line, separator,
 * observation and most frame rows come from the NixoPard certificate.
 */
#include "printing/certificates/CertificadoNixoPardNorte.h"

#include "dbutil/DbHelpers.h"
#include "platform/db/Query.h"
#include "printing/certificates/CertificadoNixoPard.h"
#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

namespace {
// NixoPardSeparator and NixoPardObservation bring their own limit of 12 from
// CertificadoNixoPard.cpp, so a change here has to be made there as well.
constexpr int kLinhasPorPagina = 12;

Cell Nome(int column) { return At(Line(28), Col(column), Src::QueryColumn("Q_Empresa", "NOME_EMPRESA")); }
} // namespace

// The GrivaPlume certificate edits a copy of these lines by exact text, leading spaces included:
// the outer ENDERECO_DESTINO line, both PED.SEQUENCIAL_PEDIDO lines and the grouped company
// address. Its insert helper appends at the very end when it finds no match, so rewording one of
// those lines breaks that query. The final ORDER BY NOTAS keeps an invoice's rows together, which
// the split on that column relies on.
const std::vector<std::string>& NixoPardNorteItemQuery() {
    // The outer join on C keeps products without a composition. With C.QUANTIDADE 3, a summed
    // quantity of 10 becomes 30; null or 0 leaves 10. With C.PERCENTUAL 25, a summed weight of 200
    // becomes 50; null or 0 leaves 200. For consignee, destination and address, the inner query
    // takes the lowest and highest value of the group, and the outer one shows the value when both
    // agree, else 'DIVERSOS'.
    static const std::vector<std::string> lines = {
        " SELECT TMP.*",
        "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
        "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
        "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
        " FROM (",
        "       SELECT",
        "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
        "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
        "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
        "            , EMPRESA.CIDADE",
        "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
        "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
        "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
        "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
        "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
        "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
        "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
        "            , SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
        "            , ROMANEIO.PLACA_VEICULO",
        "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
        "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
        "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
        "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
        "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
        "            , ROMANEIO.NUMERO_LACRE",
        "            , NOTA.NOTA_SAIDA NOTAS",
        "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
        "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
        "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
        "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
        "            , NOTA.DATA_EMISSAO",
        "            , PROD.SIF",
        "            , PROD.CODIGO_PRODUTO",
        "            , PED.SEQUENCIAL_PEDIDO",
        "         FROM VORNU_MAT.NOTA_SAIDA NOTA",
        "            , VORNU_FIN.CLIENTE",
        "            , VORNU_FIS.EMPRESA",
        "            , VORNU_VEN.ROMANEIO",
        "            , VORNU_VEN.ITEM_SAIDA_PRODUTO ITEM",
        "            , VORNU_VEN.PRODUTO PROD",
        "            , VORNU_VEN.PEDIDO PED",
        "            , VORNU_VEN.COMPOSICAO_CERTIFICADO C",
        "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
        "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
        "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
        "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
        "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
        "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
        "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
        "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
        "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE=0)",
        "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
        "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
        "               , PROD.DESCRICAO_FATURAMENTO",
        "               , PROD.ESPECIE_VOLUME",
        "               , PROD.CODIGO_PRODUTO",
        "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
        "               , EMPRESA.CIDADE",
        "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
        "               , EMPRESA.RAZAO_SOCIAL",
        "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
        "               , EMPRESA.RAZAO_SOCIAL",
        "               , ROMANEIO.NUMERO_LACRE",
        "               , ROMANEIO.DATA_SAIDA",
        "               , ROMANEIO.CODIGO_VEICULO",
        "               , ROMANEIO.PLACA_VEICULO",
        "               , NOTA.DATA_EMISSAO",
        "               , NOTA.NOTA_SAIDA",
        "               , PED.SEQUENCIAL_PEDIDO",
        "               , PROD.SIF",
        "               , C.QUANTIDADE",
        "               , C.PERCENTUAL",
        "               , C.DESCRICAO",
        "       ) TMP",
        " ORDER BY NOTAS, CODIGO_PRODUTO",
    };
    return lines;
}

// The query runs at Open, so the clause list it reads must be filled before this call. The cursor
// ends on the first row, ready for columns to be read, and the new text stays in the form's
// dataset after the print.
void SubstituiConsultaItens(TF_CertificadoInspecao& Form, const std::vector<std::string>& lines) {
    Form.Q_Itens.Close();
    Form.Q_Itens.SQL.BeginUpdate();
    Form.Q_Itens.SQL.Clear();
    for (const std::string& line : lines) Form.Q_Itens.SQL.Add(line);
    Form.Q_Itens.SQL.EndUpdate();
    Form.Q_Itens.Open();
    Form.Q_Itens.First();
}

void PreencheClausulaPedidosSelecionados(TF_CertificadoInspecao& Form) {
    // The list is cleared before the selection is looked at, so an empty selection does not go on
    // with the orders of an earlier run.
    dbutil::LimpaClausulaIn(0);
    if (Form.DBGrid2.SelectedCount() == 0) return;
    // The memo of the order's certificate observation follows Q_Pedidos' row: it goes back where it stood.
    const db::TBookmark atual = Form.Q_Pedidos.GetBookmark();
    // The order number is read from Q_Pedidos' current row, so the cursor has to visit each
    // selected row in turn.
    for (int i = 0; i < Form.DBGrid2.SelectedCount(); ++i) {
        Form.Q_Pedidos.GotoBookmark(Form.DBGrid2.SelectedRow(i));
        dbutil::InsereClausulaIn(0, Variant(Form.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    }
    // If the saved position is no longer valid, the cursor stays on the last selected row.
    if (Form.Q_Pedidos.BookmarkValid(atual)) Form.Q_Pedidos.GotoBookmark(atual);
}

InvoiceSplitLayout NixoPardNorteLayout(TextCleaner clean) {
    InvoiceSplitLayout l;
    l.item.cells = NixoPardItemCells();
    l.itemLimit = kLinhasPorPagina;
    l.splitColumn = "NOTAS";
    // An invoice's certificate shows that invoice's own destination, transport, sender and seal: the
    // frame that closes it reads its last row, not the next invoice's first.
    l.invoiceFrameReadsLastRow = true;

    // The shipper's second copy stands only in the frame of the break the separator makes when the items
    // filled the page: the page's last line is still the last item's.
    Cell segundaCopia = Nome(30);
    segundaCopia.when = Cond::Custom("the items filled the page", [](const PrintContext& ctx) {
        return ctx.Page.Usadas() >= kLinhasPorPagina && ctx.Page.UltimaLinhaItem == ctx.Page.LinhaAtual - 1;
    });
    // These three kinds get an entry of their own because a page full of items can meet the
    // condition above in their frames too.
    for (BlockKind kind : {BlockKind::LoopBreak, BlockKind::Closing, BlockKind::InvoiceClose}) {
        segundaCopia.On(kind, {kind, Cond::Always(), std::nullopt, std::nullopt, true});
    }
    // Both frames share these rows and differ only in where the invoice number comes from. Each
    // call copies segundaCopia, so its condition and entries must be complete before the first
    // call. The quantity total stands at column 96 here, not at 97 as on the NixoPard sheet.
    const auto frameCells = [&](Src nota) {
        std::vector<Cell> cells = {
            At(Line(24), Col(22), std::move(nota)),
            At(Line(24), Col(96), Src::PageTotal(Total::Quantity, ",0.00", 10)),
            At(Line(26), Col(86), Src::Column("REMETENTE")),
            segundaCopia,
            Nome(86),
        };
        for (Cell& c : NixoPardCommonFrameCells()) cells.push_back(std::move(c));
        return cells;
    };
    l.frame.name = "page frame (lines 24 to 34)";
    l.frame.cells = frameCells(Src::Column("NOTAS"));
    l.invoiceFrame.name = "invoice frame (lines 24 to 34)";
    // The number comes from the kept value because, when an invoice is closed, the NOTAS column
    // may already belong to the next one.
    l.invoiceFrame.cells = frameCells(Src::Kept("NotaAnterior"));
    l.mark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, Col(124)};
    l.separator = NixoPardSeparator();
    l.observation = NixoPardObservation(std::move(clean));
    l.hooks.afterItem = VerificaDiversosHook;
    // The order matters: the query reads the clause list when it opens, and the consignee must
    // come from the new rows, not from what Q_Itens held before.
    l.prepare = [](PrintContext& ctx) {
        TF_CertificadoInspecao& Form = ctx.RegularForm();
        PreencheClausulaPedidosSelecionados(Form);
        SubstituiConsultaItens(Form, NixoPardNorteItemQuery());
        ctx.Kept["consignatario"] = ctx.Column("CONSIGNATARIO");
    };
    return l;
}

void ImprimeCertificadoNixoPardNorte(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    // Q_Itens is bound here before it holds this certificate's rows; the layout's prepare step
    // loads them and moves to the first, which is why no First() is called here.
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(11, kLinhasPorPagina);
    RunInvoiceSplit(ctx, NixoPardNorteLayout(RemoveQuebraLinhaDe(Form)));
}

// Form is dereferenced at once, so it must point to a live form. The target wraps that form's
// RDprint2 and lasts only for this call.
void ImpressaoCertificadoSanitarioNixoPardNorte(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint2, "RDprint2");
    ImprimeCertificadoNixoPardNorte(*Form, target);
}

} // namespace vornu::certificates
