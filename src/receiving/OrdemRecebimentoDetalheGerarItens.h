#pragma once
// TF_OrdemRecebimentoDetalheGerarItens, "Detalhe Ordem Recebimento - Gerar Itens": the user fills one
// template item in the shared item fields, and "&Gerar" makes every line of the reception's fiscal document
// (the editor's Q_BuscaItens) one programmed item with the template's values and the line's product, each
// posted through the programmed items' own check, all in one transaction: every line or none.
//
// The editor creates it per click of "&Importar Itens" as its owner, after the document's lines were read
// and the order saved, and releases it after the modal show; the editor then reads its items again, which
// also drops a template left unposted.
#include "framework/Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "receiving/CamposItemRecepcao.h"

#include <memory>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalhe;

class TF_OrdemRecebimentoDetalheGerarItens : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    // AOwner must be the reception editor whose programmed items are generated.
    explicit TF_OrdemRecebimentoDetalheGerarItens(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalheGerarItens() override;

    TF_OrdemRecebimentoDetalhe* Editor;

    ui::TSpeedButton* btnGerar;
    // The shared item fields, bound to the editor's DS_RecepcaoItemProgramado.
    std::unique_ptr<TCamposItemRecepcao> Campos;
    // "select 1 from dual": its database holds the generation's transaction.
    std::unique_ptr<db::TQuery> Q_Transacao;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void btnGerarClick(QObject* Sender);
};

} // namespace vornu::receiving
