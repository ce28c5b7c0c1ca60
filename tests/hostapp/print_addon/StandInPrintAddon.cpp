// A stand-in for the add-on in the print command's tests: the session hand-over and three print
// exports under real names, built on the shared print routines, so the host's whole road of a print
// (compose, size, call, write, commit or roll back) runs before the layouts exist.
//   ex_ImpressaoGuiaTransitoTesVand: edible check and stamp over key 0, one line per item, the Vastro
//     frame, one text past the page width (refused by the component), and edVias - 1 pages of filler;
//   ex_impressao_guia_transito_nixopard: stamps, prints a line, then fails with a server error;
//   ex_impressao_guia_transito_avulso_grivaplume: the stand-alone form's lines.
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/textprint/TextPrint.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/PageFrames.h"
#include "printing/common/PrintExport.h"
#include "printing/common/SharedRoutines.h"

#include <memory>
#include <string>


namespace {

std::unique_ptr<vornu::db::TDatabase> database;

using namespace vornu::printing;

void GuiaTeste(TF_CertificadoInspecao*& F) {
    TF_CertificadoInspecao& f = *F;
    vornu::printing::VerificaComestivelPedidos("/*PRG#8637*/");
    f.Q_Itens.First();
    if (!f.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(f.NumeroDocumento, TipoDocumento(f.AdrockRadioGroup1));
    int linha = 12;
    while (!f.Q_Itens.Eof()) {
        f.RDprint1->ImpF(linha++, 5, f.Q_Itens.FieldByName("DESCRICAO").AsString(), 64);
        f.Q_Itens.Next();
        VerificaDiversos(f);
    }
    f.RDprint1->ImpF(40, 999, "FORA DA PAGINA", 64);
    ImprimeCabecalhoGuiaVastro(f);
    // edVias above 1 adds as many pages of filler, less one: a print as large as a test needs.
    for (int via = 1; via < static_cast<int>(f.edVias.Value()); ++via) {
        f.RDprint1->NovaPagina();
        for (int l = 1; l <= 40; ++l) f.RDprint1->ImpF(l, 1, std::to_string(via * 100 + l) + std::string(120, 'X'), 64);
    }
}

void GuiaQueFalha(TF_CertificadoInspecao*& F) {
    EmitirLotesDocumentoPedidos(F->NumeroDocumento, "G");
    F->RDprint2->ImpF(1, 1, "PRIMEIRA LINHA", 64);
    throw vornu::DatabaseError("ORA-20001: falha no meio da impressao", 20001);
}

void GuiaAvulsa(TF_CertificadoInspecaoAvulsa*& F) {
    int linha = 10;
    for (F->Q_Certificado_Avulsa.First(); !F->Q_Certificado_Avulsa.Eof(); F->Q_Certificado_Avulsa.Next()) {
        F->RDprint1->ImpF(linha++, 5,
                          F->Q_Certificado_Avulsa.FieldByName("DESCRICAO").AsString() + " / " +
                              F->Q_Certificado_Avulsa.FieldByName("PESO").AsString() + " / " +
                              F->Q_Certificado_Avulsa.FieldByName("NATUREZA").AsString(),
                          64);
    }
    F->RDprint1->ImpF(linha, 5, F->Edit2.Text + " - " + F->Q_Empresa.FieldByName("DESCRICAO_CIDADE").AsString(), 64);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void DBSync(void*, void* handle, void*) {
    database = std::make_unique<vornu::db::TDatabase>("Data_Base");
    database->AttachOpen(handle);
}

extern "C" __attribute__((visibility("default"))) void LibExit() { database.reset(); }

VORNU_PRINT_EXPORT(ex_ImpressaoGuiaTransitoTesVand, vornu::printing::TF_CertificadoInspecao, GuiaTeste)
VORNU_PRINT_EXPORT(ex_impressao_guia_transito_nixopard, vornu::printing::TF_CertificadoInspecao, GuiaQueFalha)
VORNU_PRINT_EXPORT(ex_impressao_guia_transito_avulso_grivaplume, vornu::printing::TF_CertificadoInspecaoAvulsa, GuiaAvulsa)
