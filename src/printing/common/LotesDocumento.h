#pragma once
// The two database steps many layouts run before they print: the edible-product check of the shipped
// orders and the stamp of the shipped entry lots (VORNU_PCP.LOTE_ENTRADA) with the document's kind and
// number. Each opens its own query on "Data_Base" and frees it before returning, also on failure; neither
// opens or commits a transaction (the stamp runs in the host's commit mode).
//
// Each layout's statements carry its program tag ("/*PRG# 8273*/"); an empty tag leaves it out.
#include "printing/common/IssuingForms.h"

#include <string>

namespace vornu::printing {

// Where a lot stamp's program tag stands: right after the SELECT of its loop, and in some layouts also
// right after its UPDATE.
struct TagLote {
    std::string tag;
    bool aposUpdate = false;
};

// The edible flag of the products of the order of the item query's current row (the row it stands on
// when called: an empty query asks for order 0). Without any product: the error box "Não há produtos para
// imprimir!" and then the silent abort. Otherwise the flag of the first row returned (1 = edible).
double VerificaComestivel(TF_CertificadoInspecao& Form, const std::string& Tag = {});
// The same over the orders of VORNU.CLAUSULA_IN key 0, read as an integer.
int VerificaComestivelPedidos(const std::string& Tag);

// "G" for a transit guide (item 0 of the document-kind choice), "C" for any other choice.
std::string TipoDocumento(const TRadioGroup& Escolha);

// Stamps the lots of the order and product of the item query's current row (the callers stand it on its
// first row, or on each item row in turn) with the kind and `NumeroDocumento`.
void EmitirLotesDocumento(TF_CertificadoInspecao& Form, const std::string& Tipo, const TagLote& Tag = {});
// Stamps the lots of every order of VORNU.CLAUSULA_IN key 0.
void EmitirLotesDocumentoPedidos(int NumeroDocumento, const std::string& Tipo, const TagLote& Tag = {});

} // namespace vornu::printing
