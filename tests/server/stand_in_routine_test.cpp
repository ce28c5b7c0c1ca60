// A stand-in for a server routine behaves alike on both engines: what it returns, what it raises (code and
// text) and what it writes, whichever of the routine's argument forms the library calls.
#include "EngineFixture.h"
#include "platform/core/Exceptions.h"
#include "server/FixtureRoutines.h"

#include <gtest/gtest.h>

namespace vornu::server {
namespace {

class StandInRoutineTest : public ::testing::TestWithParam<Engine> {
protected:
    EngineDatabase db{GetParam()};
    Fixture& fx = db.fx();

    // Maps a null or empty result to "null" and a DatabaseError to its code and text. Other
    // exceptions pass through and fail the test instead of turning into an outcome.
    std::string Outcome(const std::string& routine, const std::vector<db::Value>& args) {
        try {
            const Variant v = db.Call(routine, args).v;
            return v.IsEmptyOrNull() ? "null" : v.ToString();
        } catch (const DatabaseError& e) {
            return "error " + std::to_string(e.code()) + ": " + e.what();
        }
    }
};

TEST_P(StandInRoutineTest, ItReturnsOrRaisesInPlaceOfTheRoutineForEveryArgumentForm) {
    fx.Equipamento({.codigo = 3, .descricao = "CAMINHAO BAU"});
    const std::string routine = "VORNU_FRO.DESCRICAO_EQUIPAMENTO";
    struct Case {
        const char* name;
        StandIn behaviour;
        const char* outcome;
    };
    const Case cases[] = {
        {"a text", {.returns = "CARRETA"}, "CARRETA"},
        {"null", {}, "null"},
        {"an application error", {.raises = 20010, .message = "Veículo bloqueado"},
         "error 20010: ORA-20010: Veículo bloqueado"},
        {"a quote in the text", {.raises = 20001, .message = "d'água"}, "error 20001: ORA-20001: d'água"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInRoutine(fx, routine, c.behaviour);
        EXPECT_EQ(Outcome(routine, {db::Value(Variant(3))}), c.outcome);
        EXPECT_EQ(Outcome(routine, {db::Value(Variant("3"))}), c.outcome);   // the text form too
    }
}

TEST_P(StandInRoutineTest, ItRunsItsStatementsBeforeItAnswersAndTheyGoBackWithAFailedCall) {
    StandInRoutine(fx, "VORNU.PKG_VORNU.GET_EMPRESA",
                   {.runs = {"INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'NOVA')"}, .returns = 9});
    EXPECT_EQ(Outcome("VORNU.PKG_VORNU.GET_EMPRESA", {}), "9");
    EXPECT_EQ(fx.Count("VORNU_FIS.EMPRESA", "CODIGO_EMPRESA = 9"), 1);

    // Inside the caller's transaction, which goes on after the failed call.
    StandInRoutine(fx, "VORNU.PKG_VORNU.GET_EMPRESA",
                   {.runs = {"DELETE FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9"}, .raises = 20002, .message = "sem empresa"});
    // Row 10 is written before the failing call and committed after it. The final count of 2 needs
    // both halves: the routine's delete of row 9 undone, and the caller's own insert kept.
    db.Begin();
    db.Execute("INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (10, 'OUTRA')");
    EXPECT_EQ(Outcome("VORNU.PKG_VORNU.GET_EMPRESA", {}), "error 20002: ORA-20002: sem empresa");
    db.Session().Commit();
    EXPECT_EQ(fx.Count("VORNU_FIS.EMPRESA", "CODIGO_EMPRESA IN (9, 10)"), 2);
    // And on its own.
    EXPECT_EQ(Outcome("VORNU.PKG_VORNU.GET_EMPRESA", {}), "error 20002: ORA-20002: sem empresa");
    EXPECT_EQ(fx.Count("VORNU_FIS.EMPRESA", "CODIGO_EMPRESA = 9"), 1);
}

TEST_P(StandInRoutineTest, ARoutineTheDatabaseDoesNotHaveOrACodeThatIsNoApplicationErrorIsRefused) {
    EXPECT_THROW(StandInRoutine(fx, "VORNU.PKG_NADA.FAZ", {}), GeneralError);
    // Oracle reserves 20000 to 20999 for application errors, so 1400 is refused. The refusal must
    // come before the routine is touched, because the next call still expects its real answer.
    EXPECT_THROW(StandInRoutine(fx, "VORNU.SO_NUMERO", {.raises = 1400, .message = "x"}), GeneralError);
    EXPECT_EQ(Outcome("VORNU.SO_NUMERO", {db::Value(Variant("a1"))}), "1");   // left as it was
}

INSTANTIATE_TEST_SUITE_P(Engines, StandInRoutineTest, test::BothEngines(), EngineName);

} // namespace
} // namespace vornu::server
