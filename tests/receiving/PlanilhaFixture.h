/*
 * Feeds in-memory text rows to the spreadsheet import and reads back the database rows it stored,
 * so a case can compare input and result as plain strings. SetUp attaches one session under the
 * name Data_Base and stores the reference rows; a case then builds an importer with Importacao,
 * optionally puts earlier rows in with Existente, and checks Rastreados, Contagem or Caixas. The
 * row helper writes straight to the session, while the queries find the same session by the
 * database name, so they work only after the attach. Formats, the message log and the reader's
 * availability are shared beyond one case and are set again in SetUp.
 */
#pragma once
// The traced-rows spreadsheet import on a database of the system on the case's engine: reception 10 (SIF 1234, Seq/Banda on),
// the products, species, age classes, breeds and disqualification reasons the lines name, a sheet of
// texts standing in for a workbook, and the stored traced rows read back in a fixed order.
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/ImportacaoPlanilhaRastreados.h"
#include "receiving/LayoutPlanilhaRastreados.h"
#include "server/Fixture.h"
#include "server/TempFolder.h"
#include "EngineSuite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::test {

using Linhas = std::vector<std::vector<std::string>>;

// A sheet of texts: row 1 is the first line given; the last used row is the last line given.
class PlanilhaTextos : public spreadsheet::Sheet {
public:
    explicit PlanilhaTextos(Linhas linhas) : linhas_(std::move(linhas)) {}
    int lastRow() const override { return static_cast<int>(linhas_.size()); }
    std::string cellText(int row, int col) const override
    {
        // Rows and columns count from 1, and a cell outside the sheet or past the end of a short
        // line reads as empty text. With the lines {A, B} and {C}, cell (2, 1) is C, while (2, 2)
        // and (3, 1) are empty.
        if (row < 1 || row > lastRow())
            return {};
        const auto& linha = linhas_[static_cast<std::size_t>(row - 1)];
        return col >= 1 && col <= static_cast<int>(linha.size()) ? linha[static_cast<std::size_t>(col - 1)] : std::string();
    }

private:
    Linhas linhas_;
};

inline std::vector<std::string> Titulos()
{
    return {receiving::kTitulosRastreados.begin(), receiving::kTitulosRastreados.end()};
}

// One stored traced row, as text, in the order of the import's columns.
struct Rastreado {
    // Rastreados fills these by position, so their order must match its SELECT list; as all are
    // strings, a swap would still compile.
    std::string sequencia, banda, produto, sif, dataAbate, especie, idade, ph, raca, sexo, dia, maturacao, motivo, origem;
    bool operator==(const Rastreado&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rastreado& r)
    {
        return os << "{" << r.sequencia << "|" << r.banda << "|" << r.produto << "|" << r.sif << "|" << r.dataAbate << "|"
                  << r.especie << "|" << r.idade << "|" << r.ph << "|" << r.raca << "|" << r.sexo << "|" << r.dia << "|"
                  << r.maturacao << "|" << r.motivo << "|" << r.origem << "}";
    }
};

class PlanilhaBase : public ::testing::Test {
protected:
    explicit PlanilhaBase(Engine engine) : session(NewDatabase(engine)) {}

    static constexpr double kRecepcao = 10;
    // Declared before fx, which dereferences it during construction, and destroyed after the
    // members that use it.
    std::unique_ptr<db::Session> session;
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    ui::TScriptedUser user;
    TempFolder folder;
    // The id and the first 1 agree with the row SetUp stores; the 1234 is given only here, not in
    // that row.
    receiving::RecepcaoRastreados recepcao{kRecepcao, Variant(1), Variant(1234)};

    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        ui::Messages().ClearLog();
        receiving::DefineLeitorPlanilhaDisponivel(true);
        // The reasons differ in ATIVO, HEM being active and ANT not, so a case can name either
        // kind.
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", kRecepcao}, {"CODIGO_EMPRESA", 1},
                                              {"UTILIZA_SEQUENCIA_PECA_BANDA", 1}, {"TIPO_RASTREABILIDADE", "A"}})
            .Row("VORNU_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_PRODUTO", "CX01"}, {"TIPO_CLASSIFICACAO", "CCO"}})
            .Row("VORNU_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 502}, {"CODIGO_PRODUTO", "MT02"}, {"TIPO_CLASSIFICACAO", "MPR"}})
            .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 1}, {"DESCRICAO", "BOVINO"}, {"SEXO", "M"}})
            .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 2}, {"DESCRICAO", "VACA"}, {"SEXO", "F"}})
            .Row("VORNU_PEC.IDADE", {{"ID_IDADE", 1}, {"CODIGO_IDADE", 1}, {"DESCRICAO", "ATÉ 24 MESES"}})
            .Row("VORNU_PEC.RACA", {{"ID_RACA", 1}, {"CODIGO_RACA", 1}, {"DESCRICAO", "NELORE"}})
            .Row("VORNU_PEC.MOTIVO_DESCLASSIFICACAO", {{"SIGLA", "HEM"}, {"DESCRICAO", "HEMATOMA"}, {"ATIVO", 1}})
            .Row("VORNU_PEC.MOTIVO_DESCLASSIFICACAO", {{"SIGLA", "ANT"}, {"DESCRICAO", "ANTIGO"}, {"ATIVO", 0}});
    }
    void TearDown() override
    {
        // These are expectations, not assertions, so the resets below run even when one fails.
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        EXPECT_FALSE(database.InTransaction());
        receiving::DefineLeitorPlanilhaDisponivel(true);
        FormatSettings::ResetToDefaults();
    }

    // An import whose reader gives these lines for any file name.
    receiving::ImportacaoPlanilhaRastreados Importacao(Linhas linhas)
    {
        // The lines are captured by value, so the reader stays valid after this call returns, and
        // each opening gets a new sheet with its own copy.
        return receiving::ImportacaoPlanilhaRastreados([linhas](const std::string&) {
            return std::make_unique<PlanilhaTextos>(linhas);
        });
    }

    // A traced row stored before the import (origin "M" typed, "I" of an earlier import).
    void Existente(double id, double sequencia, const char* origem)
    {
        fx.Row("VORNU_PCP.RECEPCAO_ITEM_RASTREADO", {{"ID_RECEPCAO_ITEM_RASTREADO", id}, {"ID_RECEPCAO_PRODUTO", kRecepcao},
                                                     {"SEQUENCIA_ABATE", sequencia}, {"ORIGEM", origem}});
    }

    std::vector<Rastreado> Rastreados()
    {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add("SELECT SEQUENCIA_ABATE, BANDA, SEQUENCIAL_PRODUTO, SIF, DATA_ABATE,"
                  " ID_ESPECIE, ID_IDADE, VALOR_PH, ID_RACA, SEXO, DIA, MATURACAO_SANITARIA, MOTIVO_DESCLASSIFICACAO, ORIGEM"
                  " FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_PRODUTO = 10 ORDER BY ORIGEM, SEQUENCIA_ABATE");
        q.Open();
        std::vector<Rastreado> out;
        for (; !q.Eof(); q.Next()) {
            auto t = [&](int i) { return q.Fields(i).AsString(); };
            out.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12), t(13)});
        }
        return out;
    }

    void Executa(const std::string& sql)
    {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(sql);
        q.ExecSQL();
    }

    int Contagem(const std::string& sql)
    {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(sql);
        q.Open();
        // Reads the first row without testing for the end, so the query must return one, as a
        // COUNT does.
        return q.Fields(0).AsInteger();
    }

    std::vector<std::string> Caixas() const
    {
        std::vector<std::string> out;
        for (const auto& box : ui::Messages().Log())
            out.push_back(box.text.toStdString());
        return out;
    }
};

using PlanilhaTest = OnEngine<PlanilhaBase>;

} // namespace vornu::test
