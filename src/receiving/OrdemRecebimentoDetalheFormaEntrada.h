#pragma once
// TF_OrdemRecebimentoDetalheFormaEntrada, "Detalhe Ordem de Recebimento Itens não programados": the dialog of
// one unprogrammed row (where goods arriving by an entry form go), a record editor over the reception
// editor's Q_RecepcaoFormaEntrada. It holds the shared item fields with the unprogrammed rule and its own
// "Paletizar" box; the defaults and the check before post are that query's events.
#include "framework/DetailGrid5.h"
#include "receiving/CamposItemRecepcao.h"

#include <QPointer>

#include <memory>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalhe;

class TF_OrdemRecebimentoDetalheFormaEntrada : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // AOwner must be the reception editor.
    explicit TF_OrdemRecebimentoDetalheFormaEntrada(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalheFormaEntrada() override;

    TF_OrdemRecebimentoDetalhe* Editor;
    std::unique_ptr<TCamposItemRecepcao> Campos;

    void FormShow(QObject* Sender);
};

} // namespace vornu::receiving
