// The export wiring: the routine gets the host's own variable; a wrong address is refused by name.
#include "printing/common/PrintExport.h"

#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::printing;

namespace {

// Holds the address of the pointer variable a routine received, not of the form. It is at file
// level because the routine's fixed signature leaves no other way to report it.
TF_CertificadoInspecao** seenVariable = nullptr;

void RotinaRegular(TF_CertificadoInspecao*& F) {
    seenVariable = &F;
    F->NumeroDocumento += 1;
}

void RotinaQueFalha(TF_CertificadoInspecaoAvulsa*& F) {
    throw DatabaseError("ORA-00942 em " + std::string(F->ClassName()));
}

} // namespace

// Each use defines a function that takes a void pointer and hands the variable behind it to the
// routine. The compiler cannot check the form type through that pointer, so a wrong one has to be
// refused at run time.
VORNU_PRINT_EXPORT(ex_teste_regular, vornu::printing::TF_CertificadoInspecao, RotinaRegular)
VORNU_PRINT_EXPORT(ex_teste_avulso, vornu::printing::TF_CertificadoInspecaoAvulsa, RotinaQueFalha)

namespace {

// Returns the text of the refusal, or a fixed text when the call succeeds, so that a print that
// wrongly goes through shows up as a plain mismatch.
std::string ErrorOf(void (*exportFn)(void*), void* address) {
    try {
        exportFn(address);
    } catch (const GeneralError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(PrintExport, HandsTheRoutineTheHostsOwnVariable) {
    TF_CertificadoInspecao form;
    TF_CertificadoInspecao* F_CertificadoInspecao = &form;
    ex_teste_regular(&F_CertificadoInspecao);
    // Equal addresses prove that the routine works on the caller's own variable and not on a copy
    // of the pointer.
    EXPECT_EQ(seenVariable, &F_CertificadoInspecao);
    EXPECT_EQ(form.NumeroDocumento, 1);
}

TEST(PrintExport, LetsTheRoutinesErrorReachTheHost) {
    TF_CertificadoInspecaoAvulsa form;
    TF_CertificadoInspecaoAvulsa* F = &form;
    // The error must arrive with its own type and text, without the export's name in front.
    try {
        ex_teste_avulso(&F);
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-00942 em TF_CertificadoInspecaoAvulsa");
    }
}

TEST(PrintExport, RefusesAWrongAddressNamingTheExport) {
    TF_CertificadoInspecao regular;
    TF_CertificadoInspecaoAvulsa avulsa;
    // A valid address whose variable holds null; it gets a different message from a null address.
    TF_CertificadoInspecao* empty = nullptr;
    TF_CertificadoInspecaoAvulsa* avulsaVariable = &avulsa;
    TF_CertificadoInspecao* regularVariable = &regular;

    EXPECT_EQ(ErrorOf(ex_teste_regular, nullptr),
              "ex_teste_regular: o endereço da variável do formulário é nulo.");
    EXPECT_EQ(ErrorOf(ex_teste_regular, &empty), "ex_teste_regular: a variável do formulário está vazia.");
    EXPECT_EQ(ErrorOf(ex_teste_regular, &avulsaVariable),
              "ex_teste_regular: o formulário recebido é TF_CertificadoInspecaoAvulsa, esperado "
              "TF_CertificadoInspecao.");
    EXPECT_EQ(ErrorOf(ex_teste_avulso, &regularVariable),
              "ex_teste_avulso: o formulário recebido é TF_CertificadoInspecao, esperado "
              "TF_CertificadoInspecaoAvulsa.");
    EXPECT_EQ(regular.NumeroDocumento, 0);   // the routine never ran
}

} // namespace
