#pragma once
// A fixture that takes the engine in its constructor, made the suite of its cases on both engines:
//
//     using ReceptionEditor = test::OnEngine<ReceptionEditorBase>;
//     TEST_P(ReceptionEditor, ...) { ... }
//     INSTANTIATE_TEST_SUITE_P(Engines, ReceptionEditor, test::BothEngines(), test::EngineName);
//
// A suite whose cases carry more than the engine derives from the fixture itself, with a parameter of
// (engine, case), and hands the fixture the engine.
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace vornu::test {

template <class Fixture>
class OnEngine : public ::testing::WithParamInterface<Engine>, public Fixture {
public:
    OnEngine() : Fixture(GetParam()) {}
};

// The name of a case of (engine, case): the case's own name, then the engine's.
inline std::string WithEngine(const std::string& caseName, Engine engine)
{
    return caseName + "_" + (engine == Engine::Folder ? "Folder" : "Server");
}

} // namespace vornu::test
