/*
 * Prepares three orders with their lots and the form's queries, builds item rows on request, and
 * reads back what was printed. SetUp writes the database rows once; a test then calls Items,
 * prints, and checks with Text, Count or Lot. Reset returns the form and the recorder to their
 * starting state between cases, but leaves the database alone, so changes to the lots carry over.
 */
#include "printing/GuideFixture.h"

#include "platform/core/Utf8.h"

namespace vornu::test {

void GuideTest::SetUp() {
    PrintFormTest::SetUp();
    // Company 1 is plant 1234. Order 11 ships product 1 (edible) from lots of plants 1234 and 9999;
    // order 13 ships product 2 (no flag) from plant 1234; order 12's invoice holds nothing.
    fx.Empresa({.codigo = 1, .extra = {{"SIF", "1234"}}})
        .Produto({.sequencialProduto = 1, .extra = {{"COMESTIVEL", 1}}})
        .Produto({.sequencialProduto = 2, .codigoProduto = "2"});
    // Order and invoice share one key, and the invoice number is 5000 plus it: order 11 has
    // invoice 5011, the number Items puts in NOTAS.
    for (int pedido : {kPedidoComestivel, kPedidoSemProdutos, kPedidoNaoComestivel}) {
        fx.Pedido({.sequencial = pedido, .codigoEmpresa = 1});
        fx.NotaSaida({.sequencial = pedido, .notaSaida = 5000 + pedido, .sequencialPedido = pedido});
    }
    // Captured by reference, so lot ids run on from one line to the next; these are the ids Lot()
    // takes.
    int lote = 0;
    // Writes the whole chain for one item: order line, item lot, one entry lot per plant, and the
    // shipped item on the invoice.
    auto line = [&](int item, int pedido, int produto, std::vector<const char*> sifs) {
        fx.ItemPedido({.sequencial = item, .sequencialPedido = pedido, .sequencialProduto = produto});
        fx.ItemPedidoLote({.id = item, .sequencialItemPedido = item});
        for (const char* sif : sifs) {
            fx.LoteEntrada({.id = ++lote, .idItemPedidoLote = item, .codigoSif = sif, .tipoDocumento = "X",
                            .numeroDocumento = 1});
        }
        fx.ItemSaidaProduto({.sequencial = item, .sequencialNotaSaida = pedido, .sequencialProduto = produto});
    };
    line(1, kPedidoComestivel, 1, {"1234", "9999"});   // lots 1, 2
    line(2, kPedidoNaoComestivel, 2, {"1234"});         // lot 3
    form.NumeroDocumento = 777;
    OpenWith(form.Q_Empresa, "SELECT 'TOLEDO - PR' CIDADE, 'FRIGORIFICO VALE' NOME_EMPRESA FROM DUAL");
    ImprimeDados(0);
    Sifs({"1234"});
    form.Q_SIF.Open();
    // Last step, so the statements of this setup are not taken for those of the print.
    session->Log().Clear();
}

void GuideTest::ImprimeDados(int imprime, int somaFrete) {
    OpenWith(form.Q_Verifica_Imprime_Dados, "SELECT " + std::to_string(imprime) + " IMPRIME_DADOS_CERTIFICADO, " +
                                                std::to_string(somaFrete) + " SOMA_FRETE_NOTA FROM DUAL");
}

void GuideTest::Items(int count, int pedido, const std::function<void(int, RowValues&)>& each) {
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {"NOTAS", "'5011'"},
        {"CONSIGNATARIO", "'CLIENTE A'"},
        {"DESTINO", "'CURITIBA - PR'"},
        {"PONTO_EMBARQUE", "'TOLEDO - PR'"},
        {"REMETENTE", "'FRIGORIFICO VALE'"},
        {"EMBARCADOR", "'TRANSPORTES SUL'"},
        {"MARCA", "'VALE'"},
        {"ESTABELECIMENTO_ORIGEM", "'ORIGEM VALE'"},
        {"SIF", "'1234'"},
        {"MEIO_TRANSPORTE", "'CAMINHAO'"},
        {"PLACAS", "'ABC1D23'"},
        {"PLACA_VEICULO", "'ABC1D23'"},
        {"NUMERO_LACRE", "'LC-1'"},
        {"HORA_LACRE", "'07:30'"},
        {"CIDADE", "'TOLEDO'"},
        {"OBSERVACAO_CERTIFICADO", "NULL"},
        {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'dd/mm/yyyy')"},
        {"PRODUCAO_VALIDADE_PRODUTO", "NULL"},
    };
    std::string sql;
    // No rows: one row's columns, none of its values.
    for (int n = count == 0 ? 0 : 1; n <= count; ++n) {
        // Weights and quantities grow with n, so totals tell which rows were added up: three items
        // weigh 10 + 20 + 30 = 60 and count 1 + 2 + 3 = 6.
        RowValues v = {{"DESCRICAO", "'ITEM " + std::to_string(n) + "'"},
                       {"PESO", std::to_string(10 * n)},
                       {"QUANTIDADE", std::to_string(n)},
                       {"NATUREZA_VOLUME", "'CX'"},
                       {"SEQUENCIAL_PEDIDO", std::to_string(pedido)},
                       {"SEQUENCIAL_PRODUTO", pedido == kPedidoNaoComestivel ? "2" : "1"}};
        for (const auto& [column, value] : defaults) v[column] = value;
        // Runs after the defaults, so it can replace any value. A column it adds has to be added
        // to each row, because UNION ALL needs the same columns throughout.
        if (each) each(n, v);
        std::string row;
        for (const auto& [column, value] : v) row += (row.empty() ? "" : ", ") + value + " " + column;
        sql += (sql.empty() ? "" : " UNION ALL ") + ("SELECT " + row + " FROM DUAL");
    }
    // With count 0 the loop ran once, for n = 0; this condition removes that row and keeps its
    // columns, so the query opens empty.
    if (count == 0) sql += " WHERE 1 = 0";
    Itens(sql);
    // As the host composes the form: the document's references are the first row's.
    form.QuantidadeItens = count;
    // Fixed to the default values and not read back from the rows, so a row whose consignee is
    // changed by the callback differs from the reference.
    form.ConsignatarioReferencia = "CLIENTE A";
    form.DestinoReferencia = "CURITIBA - PR";
}

std::string GuideTest::Lot(int id) {
    return fx.Scalar("SELECT TIPO_DOCUMENTO || '/' || NUMERO_DOCUMENTO FROM VORNU_PCP.LOTE_ENTRADA "
                     "WHERE ID_LOTE_ENTRADA = ?1",
                     {db::Value(Variant(id))})
        .v.ToString();
}

// If several calls hit the same position the last one wins; with none the result is empty, the
// same as for an empty text printed there.
std::string GuideTest::Text(int page, int line, int column) const {
    std::string found;
    for (const auto& c : target.Calls()) {
        if (c.page == page && c.line == line && c.column == column) found = c.text;
    }
    return found;
}

int GuideTest::Count(int page, int column, const std::string& text) const {
    int n = 0;
    for (const auto& c : target.Calls()) n += c.page == page && c.column == column && c.text == text;
    return n;
}

// Closes the item query as well, so Items has to be called again before the next print.
void GuideTest::Reset() {
    target = printing::RecordingTarget();
    form.Q_Itens.Close();
    for (printing::TEdit* e : {&form.edit_notas, &form.edit_consignatario, &form.edit_destino, &form.edit_remetente,
                               &form.edit_embarcador, &form.edtPontoEmbarque, &form.edtMarca,
                               &form.edtEstabelecimentoOrigem, &form.edtRemetente, &form.edtEmbarcador, &form.EdtSIF,
                               &form.edObsGeral}) {
        e->Text.clear();
    }
    // These fields do not start out blank like those above; the guide expects the values given
    // here as its starting point.
    form.edSerie.Text = "1";
    form.edGrau1.Text = "0";
    form.edVias.SetValue(0);
    form.CheckBox1.Checked = true;
    form.CheckBox2.Checked = false;
    form.AdrockDateTimeEdit3.Time = DateTime();
    form.edit_data_emissao.Date = DateTime();
    form.AdrockRadioGroup1.ItemIndex = printing::kGuiaDeTransito;
    form.Memo1.SetText("");
    form.ObsComplementar.SetText("");
    // Cleared together, so a check made in one case is not taken over by the next.
    form.Diversos = false;
    form.DiversosVerificado = false;
    form.LayoutAlternativo = 0;
    ImprimeDados(0);
}

std::string From(const std::vector<std::string>& page, int line, int column) {
    if (line < 1 || line > static_cast<int>(page.size())) return {};
    return utf8::TrimRight(utf8::Substr(page[line - 1], static_cast<std::size_t>(column - 1)));
}

} // namespace vornu::test
