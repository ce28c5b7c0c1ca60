// A host that loads the add-on without creating its Qt application first gets an error it can show,
// not a crash.
#include "LoadedAddon.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>

using vornu::testing::LoadedAddon;

TEST(AddonWithoutQtApplication, LoadsButRefusesTheHandOverWithAClearError)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    LoadedAddon addon;
    ASSERT_TRUE(addon.Loaded());
    try {
        addon.DBSync(reinterpret_cast<void*>(0x1));   // never reached: the library did not start
        ADD_FAILURE() << "DBSync ran without a Qt application";
    } catch (const vornu::GeneralError& e) {
        EXPECT_NE(std::string(e.what()).find("QApplication"), std::string::npos) << e.what();
    }
    addon.LibExit();   // nothing to free; no crash
}
