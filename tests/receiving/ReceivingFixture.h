#pragma once
// A database of the system on the case's engine (the folder in memory, or a scratch database on the shared
// server) attached to "Data_Base", one company with its production parameters and one supplier entity, and
// a reception row builder that names only what a case changes. Suites over it are TEST_P, instantiated on
// BothEngines().
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vornu::test {

// The base columns with `extra` added, or replacing the base column of the same name.
inline server::Columns ComColunas(server::Columns cols, const server::Columns& extra) {
    for (const auto& [name, value] : extra) {
        bool replaced = false;
        for (auto& c : cols)
            if (c.first == name) c.second = value, replaced = true;
        if (!replaced) cols.emplace_back(name, value);
    }
    return cols;
}

class ReceivingTest : public ::testing::TestWithParam<Engine> {
protected:
    static constexpr double kDia = 46000; // a fixed reception day
    std::unique_ptr<db::Session> session = NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};

    void SetUp() override {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        fx.Empresa({.codigo = 1})
            .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"RECEPCAO_ENTRADA", 10}, {"RECEPCAO_COMPRA_PRODUTOS", 14}})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700, .nome = "FORNECEDOR SETE"})
            .Fornecedor({.codigoFornecedor = 700, .cgc = "12.345.678/0001-90"});
    }
    void TearDown() override { FormatSettings::ResetToDefaults(); }

    // An open reception of company 1, type "C", entry form "L", entity 7 on kDia; `extra` adds or replaces.
    void Recepcao(double id, const server::Columns& extra = {}) {
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", ComColunas({{"ID_RECEPCAO_PRODUTO", id},       {"CODIGO_EMPRESA", 1},
                                                         {"ID_ENTIDADE", 7},                {"DATA_RECEPCAO", Variant(DateTime(kDia))},
                                                         {"TIPO_RECEPCAO", "C"},            {"FORMA_ENTRADA", "L"},
                                                         {"LIBERADA_RECEPCAO", 0},          {"IMPRESSO", 0},
                                                         {"ORIGEM", "M"}},
                                                        extra));
    }
};

} // namespace vornu::test
