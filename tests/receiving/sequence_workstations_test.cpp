// Eight workstations taking numbers of one sequence at once, on either engine, the two ways the system
// takes them: one NEXTVAL statement at a time (each its own transaction), and blocks taken inside a
// transaction of the caller (what the import's bulk insert does). No number is given twice.
#include "platform/db/Sequences.h"
#include "platform/db/Session.h"
#include "receiving/WorkstationRace.h"
#include "support/EngineDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace vornu::test {
namespace {

namespace fs = std::filesystem;

// Checks that a database sequence hands out distinct numbers under load. The test body gives each
// worker a session and a file of its own, the workers share nothing in this code but the database,
// and the body then reads the files back, counts the numbers and puts them in one set. A worker
// returns just a status, so the file is the only way its numbers reach the test.
constexpr int kEstacoes = 8;
constexpr int kNumeros = 1000;
// Must divide kNumeros: 1000 / 50 makes 20 blocks, while 60 would make 17 blocks and 1020 numbers,
// failing the counts below.
constexpr int kBloco = 50;

class SequenceWorkstationsTest : public ::testing::TestWithParam<Engine> {};

TEST_P(SequenceWorkstationsTest, EightWorkstationsTakingAThousandNumbersEachGetEightThousandDifferentOnes) {
    SharedDatabase banco(GetParam());
    std::string modelo = (fs::temp_directory_path() / "vornu-sequencia-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the path is copied only after it.
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    const fs::path pasta = modelo;

    const std::vector<int> d = CorridaDeEstacoes(kEstacoes, 0, [&](int i) -> std::function<int()> {
        // Shared because std::function needs a copyable callable, which a unique_ptr capture would
        // prevent.
        std::shared_ptr<db::Session> sessao(banco.Open());
        const fs::path saida = pasta / ("estacao-" + std::to_string(i));
        return [sessao, saida, i]() -> int {
            std::vector<long long> numeros;
            if (i % 2 == 0) {
                for (int n = 0; n < kNumeros; ++n)
                    numeros.push_back(sessao->QueryValue("SELECT VORNU_VEN.SQ_ITEM_RECEPCAO_PRODUTO.NEXTVAL FROM DUAL").v.ToInt64());
            } else {
                for (int n = 0; n < kNumeros; n += kBloco) {
                    sessao->StartTransaction();
                    const std::vector<long long> bloco =
                        db::Sequences::NextValues(*sessao, "VORNU_VEN.SQ_ITEM_RECEPCAO_PRODUTO", kBloco);
                    sessao->Commit();
                    numeros.insert(numeros.end(), bloco.begin(), bloco.end());
                }
            }
            std::ofstream out(saida);
            for (long long v : numeros) out << v << '\n';
            return out.good() ? 0 : kOutroErro;
        };
    });

    std::set<long long> todos;
    std::size_t lidos = 0;
    for (int i = 0; i < kEstacoes; ++i) {
        EXPECT_EQ(d[i], 0) << "workstation " << i;
        std::ifstream in(pasta / ("estacao-" + std::to_string(i)));
        std::size_t destes = 0;
        for (long long v; in >> v; ++destes) todos.insert(v);
        EXPECT_EQ(destes, static_cast<std::size_t>(kNumeros)) << "workstation " << i;
        lidos += destes;
    }
    EXPECT_EQ(lidos, static_cast<std::size_t>(kEstacoes * kNumeros));
    // Equal to the count of lines read only if no value came twice, within or across workstations:
    // one repeat would leave 7999.
    EXPECT_EQ(todos.size(), static_cast<std::size_t>(kEstacoes * kNumeros));
    std::error_code ec;
    fs::remove_all(pasta, ec);
}

INSTANTIATE_TEST_SUITE_P(Engines, SequenceWorkstationsTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
