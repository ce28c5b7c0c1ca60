/*
 * Checks that the exception types can be caught through their common base, and that they keep
 * their message and database code.
 */
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace vornu {
namespace {

TEST(ExceptionsTest, OneFamilyWithTheSystemsMessages)
{
    // Caught by the base type, then identified by dynamic_cast. FAIL only returns from the test,
    // so it cannot land in the catch below.
    try {
        Abort();
        FAIL() << "Abort returned";
    } catch (const VornuError& e) {
        EXPECT_NE(dynamic_cast<const SilentAbort*>(&e), nullptr);
        EXPECT_STREQ(e.what(), "Operation aborted");
    }

    const DatabaseError db("ORA-20001: VALOR INVALIDO", 20001);
    EXPECT_STREQ(db.what(), "ORA-20001: VALOR INVALIDO");
    EXPECT_EQ(db.code(), 20001);
    // Without an explicit code, code() gives 0.
    EXPECT_EQ(DatabaseError("x").code(), 0);

    EXPECT_THROW(throw GeneralError("Não há produtos para imprimir!"), VornuError);
    EXPECT_THROW(throw ConversionError("'a' is not a valid integer value"), VornuError);
    EXPECT_THROW(throw ConversionError("x"), std::runtime_error);
}

} // namespace
} // namespace vornu
