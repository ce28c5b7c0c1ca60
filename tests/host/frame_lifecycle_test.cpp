// Order of the add-on's load, start-up, shut-down and unload, with units and objects that record what
// happens to them.
#include "host/LibraryLifecycle.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vornu::host::LibraryLifecycle;
using vornu::host::LibraryUnit;
using vornu::host::StartupObject;
using vornu::host::UnitTable;

namespace {

// Records every step of units and objects in one list, the order the tests compare.
struct Recorder {
    // The closures made below append here through a captured this, so a Recorder must stay in
    // place and outlive the lifecycle that runs them; the tests declare it first for that reason.
    std::vector<std::string> steps;

    LibraryUnit Unit(const std::string& name, bool failInit = false)
    {
        return {name,
                [this, name, failInit] {
                    // Throws before recording, so the list holds completed initializations only.
                    if (failInit) throw std::runtime_error("unit " + name + " failed");
                    steps.push_back("init " + name);
                },
                [this, name] { steps.push_back("fini " + name); }};
    }

    // Each object's global: set on creation, nil before its object is freed.
    std::vector<std::unique_ptr<int>> globals;

    // With exists false, create and release stay empty, which is how an object whose class is
    // absent is represented. With failCreate, creation throws before the global is set or a step
    // is recorded.
    StartupObject Object(const std::string& name, bool exists = true, bool failCreate = false)
    {
        // Each global has its own heap cell, so the pointer held by the closures stays valid when
        // the vector grows.
        globals.push_back(std::make_unique<int>(0));
        int* global = globals.back().get();
        StartupObject object;
        object.variable = name;
        if (exists) {
            object.create = [this, name, global, failCreate] {
                if (failCreate) throw std::runtime_error("cannot create " + name);
                *global = 1;
                steps.push_back("create " + name);
            };
            object.release = [this, name, global] {
                // The old value is read before the global is cleared. A second release would find
                // 0 and record "(global already nil)", so a double free shows up in the compared
                // steps.
                const int was = *global;
                *global = 0;
                steps.push_back("free " + name + (was ? "" : " (global already nil)"));
            };
        }
        return object;
    }
};

// Builds the start-up objects in creation order. withForms false makes the five forms absent,
// while the data module exists in both variants.
std::vector<StartupObject> SixObjects(Recorder& r, bool withForms)
{
    std::vector<StartupObject> objects;
    for (const char* form : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE"})
        objects.push_back(r.Object(form, withForms));
    objects.push_back(r.Object("F_Erro", withForms));
    // Applies to the object pushed last, so it must directly follow the push of F_Erro. It is set
    // even when the form is absent; the hook must then not run.
    objects.back().beforeRelease = [&r] { r.steps.push_back("unhook F_Erro"); };
    objects.push_back(r.Object("DataModule_Library"));
    return objects;
}

} // namespace

TEST(LibraryLifecycle, LoadExitUnloadRunInTheFixedOrder)
{
    Recorder r;
    LibraryLifecycle life({r.Unit("WSIntegracaoRavex"), r.Unit("WS_CEP"), r.Unit("WSCargas")}, SixObjects(r, true));
    // A foreign format, so that the check after Load can tell that Load set its own.
    vornu::FormatSettings::Current().ShortDateFormat = "yyyy-mm-dd";

    life.Load();
    EXPECT_TRUE(life.Started());
    EXPECT_EQ(vornu::FormatSettings::Current().ShortDateFormat, "dd/mm/yyyy");
    life.LibExit();
    life.Unload();

    // Objects are freed in the order of their creation, but units are finalized in reverse. F_Erro
    // is unhooked just before it is freed, and the units outlast all the objects.
    const std::vector<std::string> expected{
        "init WSIntegracaoRavex", "init WS_CEP", "init WSCargas",
        "create F_PesquisaGlobal", "create F_PesquisaGlobal2", "create F_PesquisaGlobal5",
        "create F_PesquisaGlobalXE", "create F_Erro", "create DataModule_Library",
        "free F_PesquisaGlobal", "free F_PesquisaGlobal2", "free F_PesquisaGlobal5",
        "free F_PesquisaGlobalXE", "unhook F_Erro", "free F_Erro", "free DataModule_Library",
        "fini WSCargas", "fini WS_CEP", "fini WSIntegracaoRavex"};
    EXPECT_EQ(r.steps, expected);
    EXPECT_EQ(life.Journal().front(), "initialization WSIntegracaoRavex");
    EXPECT_EQ(life.Journal().back(), "finalization WSIntegracaoRavex");
    for (const auto& g : r.globals) EXPECT_EQ(*g, 0);
    // The format settings are shared by the process, so the change must not reach later tests.
    vornu::FormatSettings::ResetToDefaults();
}

TEST(LibraryLifecycle, ObjectsWhoseClassIsAbsentKeepTheirPlaceAndAreSkipped)
{
    Recorder r;
    LibraryLifecycle life({}, SixObjects(r, false));
    life.Load();
    life.LibExit();
    life.LibExit();   // a second call finds nothing left to free
    life.Unload();
    // No "unhook F_Erro" either: a skipped object is skipped with its hook.
    EXPECT_EQ(r.steps, (std::vector<std::string>{"create DataModule_Library", "free DataModule_Library"}));
}

TEST(LibraryLifecycle, UnloadWithoutLibExitStillFreesTheObjectsBeforeTheUnits)
{
    Recorder r;
    LibraryLifecycle life({r.Unit("A")}, {r.Object("DataModule_Library")});
    life.Load();
    // Unload has to do the work of LibExit itself here, and before the finalizations.
    life.Unload();
    EXPECT_EQ(r.steps, (std::vector<std::string>{"init A", "create DataModule_Library",
                                                 "free DataModule_Library", "fini A"}));
}

TEST(LibraryLifecycle, FailedStartUpUndoesWhatWasDoneAndPropagates)
{
    struct Case {
        const char* what;
        bool unitFails;
        bool objectFails;
        std::vector<std::string> expected;
    };
    // If unit B fails, only A is finalized and no object is created. If Second fails, First is
    // freed, then B and A are finalized; Third is not reached, and Second is not freed because it
    // was not created.
    const std::vector<Case> cases{
        {"second unit fails", true, false, {"init A", "fini A"}},
        {"second object fails", false, true,
         {"init A", "init B", "create First", "free First", "fini B", "fini A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        std::vector<StartupObject> objects{r.Object("First"), r.Object("Second", true, c.objectFails),
                                           r.Object("Third")};
        LibraryLifecycle life({r.Unit("A"), r.Unit("B", c.unitFails)}, std::move(objects));
        EXPECT_THROW(life.Load(), std::runtime_error);
        EXPECT_FALSE(life.Started());
        EXPECT_EQ(r.steps, c.expected);
        life.Unload();   // nothing left to undo
        EXPECT_EQ(r.steps, c.expected);
    }
}

TEST(UnitTable, AFailingFinalizationDoesNotStopTheOthers)
{
    std::vector<std::string> steps;
    // The units have no initializer, yet each counts as initialized, so all three are due for
    // finalization.
    UnitTable table({{"A", nullptr, [&] { steps.push_back("fini A"); }},
                     {"B", nullptr, [&] { throw std::runtime_error("B"); }},
                     {"C", nullptr, [&] { steps.push_back("fini C"); }}});
    table.Initialize();
    EXPECT_EQ(table.InitializedCount(), 3u);
    // Runs C, B, A. The error of B is held until A has run and only then reaches the caller, which
    // gives the steps C, A.
    EXPECT_THROW(table.Finalize(), std::runtime_error);
    EXPECT_EQ(steps, (std::vector<std::string>{"fini C", "fini A"}));
    // The count reaches 0 despite the error, so a later call would not finalize a unit twice.
    EXPECT_EQ(table.InitializedCount(), 0u);
}
