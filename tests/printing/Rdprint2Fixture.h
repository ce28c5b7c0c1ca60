#pragma once
// What the tests of the guides on RDprint2 share: the regular form over a database in memory with
// RDprint2 open on a wide page, item rows built as literal SELECTs from a few values per row, and
// readers of what the component took.
#include "PrintFormFixture.h"

#include "platform/core/Utf8.h"

#include <map>
#include <string>
#include <vector>

namespace vornu::test {

class Rdprint2Test : public PrintFormTest {
protected:
    void SetUp() override {
        PrintFormTest::SetUp();
        form.RDprint1 = nullptr;
        form.RDprint2 = &rd;
        rd.TamanhoQteColunas = 140;
        form.Memo1.SetWrapWidth(72);
        OpenWith(form.Q_Empresa, "SELECT 'TOLEDO - PR' CIDADE FROM DUAL");
    }

    // Item row n: "ITEM n", PESO 10 x n, QUANTIDADE n, every header column the guides read; `values`
    // (SQL expressions) replace the defaults, a value "-" leaves the column out.
    static std::string Row(int n, const std::map<std::string, std::string>& values = {}) {
        const std::vector<std::pair<std::string, std::string>> defaults = {
            {"DESCRICAO", "'ITEM " + std::to_string(n) + "'"},
            {"PESO", std::to_string(10 * n)},
            {"QUANTIDADE", std::to_string(n)},
            {"NATUREZA_VOLUME", "'CX'"},
            {"NUMERO_VOLUMES", std::to_string(2 * n)},
            {"EMBALAGEM", "'CAIXA'"},
            {"NOTAS", "'5001'"},
            {"CONSIGNATARIO", "'CLIENTE A'"},
            {"DESTINO", "'CURITIBA - PR'"},
            {"PONTO_EMBARQUE", "'TOLEDO - PR'"},
            {"REMETENTE", "'FRIGORIFICO VALE'"},
            {"EMBARCADOR", "'FRIGORIFICO EMBARCADOR'"},
            {"ESTABELECIMENTO_ORIGEM", "'ORIGEM VALE'"},
            {"SIF", "'1234'"},
            {"SIF_EMPRESA", "'4321'"},
            {"NOME_FANTASIA", "'VALE'"},
            {"MEIO_TRANSPORTE", "'CAMINHAO PLACA: ABC1D23'"},
            {"PLACA_VEICULO", "'ABC1D23'"},
            {"NUMERO_LACRE", "'LC-1'"},
            {"CIDADE", "'TOLEDO'"},
            {"OBSERVACAO_CERTIFICADO", "NULL"},
            {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'dd/mm/yyyy')"},
            {"CODIGO_EMPRESA", "1"},
        };
        std::string sql = "SELECT ";
        bool first = true;
        for (const auto& [column, value] : defaults) {
            auto it = values.find(column);
            const std::string v = it != values.end() ? it->second : value;
            if (v == "-") continue;
            sql += (first ? "" : ", ") + v + " " + column;
            first = false;
        }
        return sql + " FROM DUAL";
    }
    // Rows 1..count, each with the same replaced values.
    void Items(int count, const std::map<std::string, std::string>& values = {}) {
        std::string sql;
        for (int n = 1; n <= count; ++n) sql += (n > 1 ? " UNION ALL " : "") + Row(n, values);
        if (count == 0) sql = Row(1, values) + " WHERE 1 = 0";
        Itens(sql);
    }

    // The texts that took effect on `page`, as "line:column text".
    std::vector<std::string> OnPage(int page) const {
        std::vector<std::string> out;
        for (const auto& c : rd.CallLog()) {
            if (c.kind == textprint::TPrintCall::Kind::Text && c.aceito && c.pagina == page)
                out.push_back(std::to_string(c.linha) + ":" + std::to_string(c.coluna) + " " + c.texto);
        }
        return out;
    }
    std::optional<std::string> At(int page, int line, int column) const {
        std::optional<std::string> found;
        for (const auto& c : rd.CallLog()) {
            if (c.kind == textprint::TPrintCall::Kind::Text && c.aceito && c.pagina == page && c.linha == line &&
                c.coluna == column)
                found = c.texto;
        }
        return found;
    }
    int Pages() const { return rd.PaginaAtual(); }
    int Refused() const {
        int n = 0;
        for (const auto& c : rd.CallLog()) n += c.aceito ? 0 : 1;
        return n;
    }
    // How many texts on `page` start with `prefix` at `column`.
    int Count(int page, int column, const std::string& prefix) const {
        int n = 0;
        for (const auto& c : rd.CallLog()) {
            if (c.kind == textprint::TPrintCall::Kind::Text && c.aceito && c.pagina == page && c.coluna == column &&
                c.texto.starts_with(prefix))
                ++n;
        }
        return n;
    }
};

} // namespace vornu::test
