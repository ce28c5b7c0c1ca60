#pragma once
// A regular issuing form over the system's database on the case's engine (the folder engine in memory,
// or a scratch database on the test run's server): its queries on "Data_Base", RDprint1 open on a wide
// page, a scripted user that answers the boxes, the local clock and the number settings fixed. Cases
// give Q_Itens and Q_SIF their rows as literal SELECTs and read what was printed from the call log.
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/textprint/TextPrint.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "printing/common/IssuingForms.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vornu::test {

class PrintFormTest : public ::testing::TestWithParam<Engine> {
protected:
    std::unique_ptr<db::Session> session = NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    textprint::TRDprint rd;
    printing::TF_CertificadoInspecao form;
    std::unique_ptr<ui::TScriptedUser> user;
    const DateTime today = DateTime::EncodeDate(2024, 3, 7);

    void SetUp() override {
        FormatSettings::ResetToDefaults();
        Clock::SetSource([this] { return today; });
        database.Attach(*session);
        rd.TamanhoQteColunas = 200;
        rd.TamanhoQteLinhas = 66;
        rd.Abrir();
        form.RDprint1 = &rd;
        user = std::make_unique<ui::TScriptedUser>();
        ui::Messages().ClearLog();
        session->Log().Clear();
    }
    void TearDown() override {
        user.reset();
        Clock::SetSource({});
        FormatSettings::ResetToDefaults();
    }

    void Method(const char* metodo) { fx.Config({{"CALCULO_FATURAMENTO", metodo}}); }

    static void OpenWith(db::TQuery& q, const std::string& sql) {
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(sql);
        q.Open();
    }
    void Itens(const std::string& sql) { OpenWith(form.Q_Itens, sql); }
    void Sifs(const std::vector<std::string>& sifs) {
        std::string sql;
        for (const std::string& s : sifs) sql += (sql.empty() ? "" : " UNION ALL ") + ("SELECT '" + s + "' SIF FROM DUAL");
        if (sql.empty()) sql = "SELECT 'X' SIF FROM DUAL WHERE 1 = 0";
        form.Q_SIF.SQL.Clear();
        form.Q_SIF.SQL.Add(sql);
    }

    // The text that took effect at (line, column), if any; the last one when several did.
    std::optional<std::string> At(int linha, int coluna) const {
        std::optional<std::string> found;
        for (const auto& c : rd.CallLog()) {
            if (c.kind == textprint::TPrintCall::Kind::Text && c.aceito && c.linha == linha && c.coluna == coluna)
                found = c.texto;
        }
        return found;
    }
    std::optional<int> StyleAt(int linha, int coluna) const {
        for (const auto& c : rd.CallLog()) {
            if (c.aceito && c.linha == linha && c.coluna == coluna && c.estiloPassado) return *c.estiloPassado;
        }
        return std::nullopt;
    }
    int Printed() const { return static_cast<int>(rd.CallLog().size()); }
    std::vector<std::string> Sent() const { return session->Log().Texts(); }
};

} // namespace vornu::test

namespace vornu::test {

// A literal SELECT of one row: each column with its default, or with its value in `values` (SQL).
inline std::string SelectRow(const std::vector<std::pair<std::string, std::string>>& defaults,
                             const std::map<std::string, std::string>& values) {
    std::string sql = "SELECT ";
    bool first = true;
    for (const auto& [column, value] : defaults) {
        auto it = values.find(column);
        sql += (first ? "" : ", ") + (it != values.end() ? it->second : value) + " " + column;
        first = false;
    }
    return sql + " FROM DUAL";
}

// One item row as a literal SELECT: every column the shared routines read, with the given ones (SQL
// expressions) in place of the defaults. Rows join with " UNION ALL ".
inline std::string ItemRow(const std::map<std::string, std::string>& values = {}) {
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {"NOTAS", "'5001'"},
        {"CONSIGNATARIO", "'CLIENTE A'"},
        {"DESTINO", "'CURITIBA - PR'"},
        {"PONTO_EMBARQUE", "'TOLEDO - PR'"},
        {"REMETENTE", "'FRIGORIFICO VALE'"},
        {"EMBARCADOR", "'FRIGORIFICO EMBARCADOR'"},
        {"MARCA", "'VALE'"},
        {"ESTABELECIMENTO_ORIGEM", "'ORIGEM VALE'"},
        {"SIF", "'1234'"},
        {"MEIO_TRANSPORTE", "'CAMINHAO PLACA: ABC1D23'"},
        {"NUMERO_LACRE", "'LC-1'"},
        {"HORA_LACRE", "'07:30'"},
        {"CIDADE", "'TOLEDO'"},
        {"OBSERVACAO_CERTIFICADO", "NULL"},
        {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'dd/mm/yyyy')"},
        {"SEQUENCIAL_PEDIDO", "10"},
        {"SEQUENCIAL_PRODUTO", "1"},
    };
    return SelectRow(defaults, values);
}

} // namespace vornu::test
