#pragma once
// The closing of a reception whose supplier's file generates the labels (rule 4) and its undo, without
// windows. The closing turns every consistency row of the reception (VORNU_VEN.V_CONSISTENCIA_RECEPCAO:
// its document, its company, an import of its supplier) into one received item and writes the release and
// closing columns, all in one transaction: a failure at any box leaves no received item, entry batch or
// stamp and the reception's columns as they were. A box already received (its row's stamp names an
// existing received item, or the reception holds an item of its box and product) is skipped, so a second
// closing receives nothing twice.
//
// The label-reading log (when the company keeps it) is written after the closing's transaction has ended,
// committed or rolled back, in a transaction of its own: one row per box the closing reached, whatever
// its outcome. The undo reverses and deletes exactly the received items the closing made: for each row,
// this reception's item that its stamp names, else this reception's item of its box and product.
//
// Both take the reception's row lock first thing in their transaction (SqlTravaRecepcao) and decide there,
// from the rows as they are then, whether the reception is closed (SituacaoEncerramento): a closing of a
// closed reception, or an undo of one that is not, is refused (TRecusaRecepcao, kRecepcaoJaEncerrada or
// kRecepcaoNaoEncerrada) with nothing written, so two workstations closing or undoing one reception at
// once leave it closed with every box once, or open with none.
//
// A transaction the caller had open is used and committed. Errors are raised again with their text
// (a silent abort stays silent, a refusal stays a refusal).
#include "platform/core/Variant.h"
#include "receiving/GravaSituacaoRecepcao.h"

#include <memory>
#include <string>
#include <vector>

namespace vornu::db {
class TQuery;
}

namespace vornu::receiving {

// What the closing reads of the reception and of the list's parameters.
struct TRecepcaoEncerramento {
    double IdRecepcaoProduto = 0;
    double CodigoEmpresa = 0;
    std::string TipoRecepcao;
    std::string FormaEntrada;
    Variant DataRecepcao;
    Variant CodigoAlmoxarifado;
    Variant NumeroNotaEntrada;
    Variant Serie;
    bool AtivaControleLogEtiqueta = false;   // ATIVA_CONTROLE_LOG_ETIQUETA = 1
};

// The refusals of a closing whose reception another workstation closed, and of an undo whose reception
// is no longer closed.
extern const char* const kRecepcaoJaEncerrada;
extern const char* const kRecepcaoNaoEncerrada;
// The warning of a reception whose supplier's file has no row for it.
extern const char* const kArquivoNaoImportado;
// The warning of a closing or undo that waited its whole time (EsperaTravaRecepcao) for another
// workstation's hold on the reception; it wrote nothing.
extern const char* const kRecepcaoEmUso;

// How long the closing, the undo and the label log wait for the reception's lock while another workstation
// closes or undoes it, in milliseconds; 60 s unless set. Longer than a statement's usual wait (5 s), since
// the other closing may well run longer than that and the clerk is to be told what it did, as Oracle's
// FOR UPDATE waits for it.
void DefineEsperaTravaRecepcao(int milissegundos);
int EsperaTravaRecepcao();

struct TResultadoEncerramento {
    int Recebidas = 0;       // received items inserted (closing) or reversed and deleted (undo)
    int JaRecebidas = 0;     // boxes the closing skipped
    int LogsGravados = 0;    // label-log rows written
};

class TEncerramentoRecepcao {
public:
    explicit TEncerramentoRecepcao(const TRecepcaoEncerramento& recepcao);
    ~TEncerramentoRecepcao();
    TEncerramentoRecepcao(const TEncerramentoRecepcao&) = delete;
    TEncerramentoRecepcao& operator=(const TEncerramentoRecepcao&) = delete;

    // The reception's consistency rows, the destinations of a product and the transaction holder.
    std::unique_ptr<db::TQuery> Q_Item_Recepcao;
    std::unique_ptr<db::TQuery> Q_DestinoRecepcao;
    std::unique_ptr<db::TQuery> Q_Transacao;

    // Step 1 of the closing and of the undo: without a consistency row of the reception, the warning
    // "Não foi importado um arquivo!" (TRecusaRecepcao). It reads no box: Q_Item_Recepcao is opened once,
    // under the reception's lock, where the closing and the undo refuse the same way when the rows have
    // gone since.
    void VerificaArquivoImportado();

    // The closing (after the confirmation): one received item per box not yet received, then the columns
    // through `grava` (TCamposSituacaoRecepcao::Encerramento), then the commit and the label log.
    TResultadoEncerramento Encerra(const TGravaSituacaoRecepcao& grava);
    // The undo (after the confirmation): reversal and deletion of the closing's items, then the columns
    // through `grava` (TCamposSituacaoRecepcao::DesfazEncerramento), then the commit.
    TResultadoEncerramento DesfazEncerramento(const TGravaSituacaoRecepcao& grava);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    TRecepcaoEncerramento recepcao_;

    void AbreItens();
    // Locks the reception, refuses a closing of a closed one (`encerrando`) or an undo of an open one, then
    // reads its consistency rows (none: kArquivoNaoImportado).
    void TravaRecepcao(bool encerrando);
    // The reception's row lock alone (SqlTravaRecepcao), for the transaction open on Data_Base.
    void Trava();
    Variant Destino(const Variant& produto);
    void GravaLogs(const std::vector<std::string>& caixas, TResultadoEncerramento& resultado);
};

// One label-reading log row (the trimmed database user, the server's clock); committed at once when no
// transaction is open, else left to the open transaction's commit.
void GravaLogLeituraEtiqueta(const std::string& Chave, const std::string& Codbar, const std::string& Terminal,
                             const std::string& Processo);

// Reverses a received item's consumption and deletes it under the company. A return reception ("D")
// deletes the received item by its own key too: a returned item is never deleted by a received item's key.
void EstornaItemRecepcao(const std::string& TipoRecepcao, double IdItem, double Empresa);

} // namespace vornu::receiving
