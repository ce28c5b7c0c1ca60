/*
 * Builds item rows as SQL text, fills the database and the form's queries for one shipment, and
 * looks up what the recorder caught. A test calls Shipment, prints, then asks about the printed
 * calls, the statements sent or the state of the lots. Form, session and recorder are shared by
 * these steps, so a test that runs several cases calls ClearShipment before the next Shipment.
 */
#include "CertificateFixture.h"

namespace vornu::test {

// Values are SQL expressions pasted in as they are, so a string needs its own quotes: "'CX'" is
// text, "100" a number and "NULL" a null.
std::string CertRow(int n, const std::map<std::string, std::string>& values) {
    const std::string num = std::to_string(n);
    // A vector of pairs keeps the columns in the order written. UNION ALL matches columns by
    // position, so the joined rows depend on that order being the same.
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"DESCRICAO", "'ITEM " + num + "'"},
        {"PESO", "100"},
        {"QUANTIDADE", "2"},
        {"NATUREZA_VOLUME", "'CX'"},
        {"NOTAS", "'5001'"},
        {"CONSIGNATARIO", "'CLIENTE A'"},
        {"DESTINO", "'CURITIBA - PR'"},
        {"PONTO_EMBARQUE", "'TOLEDO - PR'"},
        {"REMETENTE", "'FRIGORIFICO VALE'"},
        {"EMBARCADOR", "'EMBARCADOR VALE'"},
        {"MARCA", "'VALE'"},
        {"ESTABELECIMENTO_ORIGEM", "'ORIGEM VALE'"},
        {"SIF", "'1234'"},
        {"SIF_EMPRESA", "'1234'"},
        {"NOME_FANTASIA", "'VALE'"},
        {"MEIO_TRANSPORTE", "'CAMINHAO'"},
        {"PLACA_VEICULO", "'ABC1D23'"},
        {"PLACAS", "'ABC1D23'"},
        {"NUMERO_LACRE", "'LC-1'"},
        {"CIDADE", "'TOLEDO'"},
        {"producao_validade_produto", "NULL"},
        {"OBSERVACAO_CERTIFICADO", "NULL"},
        {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'dd/mm/yyyy')"},
        {"SEQUENCIAL_PEDIDO", "10"},
        {"SEQUENCIAL_PRODUTO", "1"},
        {"CODIGO_EMPRESA", "1"},
    };
    return SelectRow(defaults, values);
}

// CertRows(2) gives the row of 'ITEM 1', " UNION ALL ", then the row of 'ITEM 2'. A count below 1
// gives an empty string, which is not a query.
std::string CertRows(int count, const std::map<std::string, std::string>& values) {
    std::string sql;
    for (int i = 1; i <= count; ++i) sql += (sql.empty() ? "" : " UNION ALL ") + CertRow(i, values);
    return sql;
}

// With produto 0 the order still has a line, for product 1, but the invoice gets no shipped item.
void CertificateTest::Shipment(int produto) {
    fx.Empresa({.codigo = 1, .extra = {{"SIF", "1234"}}})
        .Produto({.sequencialProduto = 1, .extra = {{"COMESTIVEL", 1}}})
        .Produto({.sequencialProduto = 2, .codigoProduto = "2", .extra = {{"COMESTIVEL", 0}}})
        .Produto({.sequencialProduto = 3, .codigoProduto = "3", .extra = {{"COMESTIVEL", 2}}});
    fx.Pedido({.sequencial = 10, .codigoEmpresa = 1});
    fx.NotaSaida({.sequencial = 10, .notaSaida = 5010, .sequencialPedido = 10});
    fx.ItemPedido({.sequencial = 1, .sequencialPedido = 10, .sequencialProduto = produto > 0 ? produto : 1});
    fx.ItemPedidoLote({.id = 1, .sequencialItemPedido = 1});
    fx.LoteEntrada({.id = 1, .idItemPedidoLote = 1, .codigoSif = "1234", .tipoDocumento = "X", .numeroDocumento = 1});
    // Both lots hang on the same item lot and differ only in id and plant, so Lots() can show
    // which plant's lot was changed.
    fx.LoteEntrada({.id = 2, .idItemPedidoLote = 1, .codigoSif = "9999", .tipoDocumento = "X", .numeroDocumento = 1});
    if (produto > 0) fx.ItemSaidaProduto({.sequencial = 1, .sequencialNotaSaida = 10, .sequencialProduto = produto});
    fx.ClausulaIn(0, 10);
    form.NumeroDocumento = 777;
    // The form's queries read literals from DUAL, so their results do not depend on the tables
    // filled above.
    form.Q_Empresa.SQL.SetText("SELECT 'TOLEDO - PR' CIDADE, 'FRIGORIFICO VALE' NOME_EMPRESA FROM DUAL");
    form.Q_Empresa.Open();
    form.Q_SIF.SQL.SetText("SELECT '1234' SIF FROM DUAL");
    form.Q_SIF.Open();
    form.Q_Verifica_Imprime_Dados.SQL.SetText("SELECT 0 IMPRIME_DADOS_CERTIFICADO FROM DUAL");
    form.Q_Verifica_Imprime_Dados.Open();
    form.Q_Pedidos.SQL.SetText("SELECT 10 SEQUENCIAL_PEDIDO, NULL OBSERVACAO_CERTIFICADO FROM DUAL");
    form.Q_Pedidos.Open();
    // Cleared last, so the log starts with what the test itself sends and not with this setup.
    session->Log().Clear();
}

void CertificateTest::ClearShipment() {
    // These are the tables Shipment writes to. One added there belongs here too, or the next
    // Shipment would meet rows with the same keys.
    for (const char* table : {"VORNU_FIS.EMPRESA", "VORNU_VEN.PRODUTO", "VORNU_VEN.PEDIDO", "VORNU_MAT.NOTA_SAIDA",
                              "VORNU_VEN.ITEM_PEDIDO", "VORNU_VEN.ITEM_PEDIDO_LOTE", "VORNU_PCP.LOTE_ENTRADA",
                              "VORNU_VEN.ITEM_SAIDA_PRODUTO", "VORNU.CLAUSULA_IN"}) {
        session->Execute(std::string("DELETE FROM ") + table);
    }
    form.Q_Empresa.Close();
    form.Q_SIF.Close();
    form.Q_Verifica_Imprime_Dados.Close();
    form.Q_Pedidos.Close();
    // The two flags live on the form and would carry one case's outcome into the next.
    form.Diversos = false;
    form.DiversosVerificado = false;
    target = printing::RecordingTarget();
}

// Right after Shipment this is {"X/1", "X/1"}; index 0 is lot 1, index 1 lot 2.
std::vector<std::string> CertificateTest::Lots() {
    std::vector<std::string> out;
    for (int id = 1; id <= 2; ++id) {
        out.push_back(fx.Scalar("SELECT TIPO_DOCUMENTO || '/' || NUMERO_DOCUMENTO FROM VORNU_PCP.LOTE_ENTRADA "
                                "WHERE ID_LOTE_ENTRADA = ?1",
                                {db::Value(Variant(id))})
                          .v.ToString());
    }
    return out;
}

// One statement containing the piece is enough; a piece split over two statements is not found.
bool CertificateTest::SentContains(const std::string& piece) const {
    auto sent = Sent();
    return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.find(piece) != std::string::npos; });
}

bool CertificateTest::Has(int page, int line, int column, const std::string& text) const {
    for (const auto& c : target.Calls()) {
        if (c.page == page && c.line == line && c.column == column && c.text == text) return true;
    }
    return false;
}

std::vector<std::string> CertificateTest::TextsAt(int page, int line) const {
    std::vector<std::string> out;
    for (const auto& c : target.Calls()) {
        if (c.page == page && c.line == line) out.push_back(c.text);
    }
    return out;
}

// Counts calls on any page whose whole text is equal; a longer text containing it does not count.
int CertificateTest::CountOf(const std::string& text) const {
    return static_cast<int>(std::count_if(target.Calls().begin(), target.Calls().end(),
                                          [&](const auto& c) { return c.text == text; }));
}

::testing::AssertionResult CertificateTest::HasAll(const std::vector<Expect>& expected) const {
    // Stops at the first missing entry and adds the dump, so the failure shows where the text went
    // instead.
    for (const Expect& e : expected) {
        if (!Has(e.page, e.line, e.column, e.text)) {
            return ::testing::AssertionFailure() << "missing p" << e.page << " " << e.line << ":" << e.column << " |"
                                                 << e.text << "|\nprinted:\n" << Dump();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace vornu::test
