// An error raised inside an export outlives the call: the host shows it, often after the add-on is gone.
#include "hostapp/AddonLibrary.h"

#include "host/HostInterface.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace vornu::test {
namespace {

TEST(AddonLibrary, AnExportsErrorKeepsItsKindAndTextAfterTheLibraryIsUnloaded) {
    std::exception_ptr raised;
    {
        hostapp::AddonLibrary addon(VORNU_PRINT_ADDON);
        try {
            // No form variable: the stand-in's print routine refuses the call with an error of its own.
            addon.Call<host::PrintFunction>("ex_impressao_guia_transito_nixopard", nullptr);
        } catch (...) {
            raised = std::current_exception();
        }
        addon.Unload();
    }
    ASSERT_TRUE(raised);
    try {
        std::rethrow_exception(raised);
    } catch (const GeneralError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ex_impressao_guia_transito_nixopard: o endereço da variável do formulário é nulo.");
    } catch (...) {
        ADD_FAILURE() << "not a GeneralError";
    }
    raised = nullptr;   // the last reference: the error is destroyed here, with the library long gone
}

} // namespace
} // namespace vornu::test
