#pragma once
// TF_OrdemRecebimentoDetalheItemProgramado, "Detalhe Ordem de Recebimento Itens Programados": the dialog of
// one programmed item, a record editor over the reception editor's Q_RecepcaoItemProgramado (the defaults
// and the full check before post are that query's events). Besides the shared item fields it holds the
// product with its lookup by the order's type, the item's date and "Ignorar Peso Padrão do Produto"; each
// activation applies the product's reception form to the dialog's and the order's entry form.
#include "framework/DetailGrid5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "receiving/CamposItemRecepcao.h"

#include <QPointer>

#include <memory>
#include <string>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalhe;

class TF_OrdemRecebimentoDetalheItemProgramado : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // AOwner must be the reception editor.
    explicit TF_OrdemRecebimentoDetalheItemProgramado(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalheItemProgramado() override;

    TF_OrdemRecebimentoDetalhe* Editor;

    ui::TPanel* Pn_Produto;
    ui::TDBEdit* DBEdt_CodigoProduto;
    ui::TSpeedButton* Btn_Produto;
    ui::TDBText* DBText_Produto;
    ui::TDBDateEdit* DBEdt_DataRecepcao;
    ui::TDBCheckBox* chkIgnorarPesoPadrao;
    // The shared item fields (entry form, warehouse, destination, category, production order, quantities,
    // label box).
    std::unique_ptr<TCamposItemRecepcao> Campos;

    void AplicaFormaRecebimentoProduto(const std::string& CodigoProduto);

    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void Btn_ProdutoClick(QObject* Sender);
    void DBEdt_CodigoProdutoExit(QObject* Sender);
    void DBEdt_CodigoProdutoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBCkBImprimeEtiquetaClick(QObject* Sender);

    // The product code last accepted by the product field's exit.
    const std::string& CodigoProdutoAceito() const { return vCodigoProdutoOLD; }

private:
    db::TDataSet& Linha() const;
    bool EmEdicao() const;
    // Clears the product fields: IGNORAR_PESO_PADRAO to 0, the others to null.
    void LimpaCamposProduto();
    // The product's values found by the exit written into the row, and the standard-weight box enabled.
    void GravaProduto(const Variant& Descricao, const Variant& Sequencial, const Variant& PermitePesoPadrao, const Variant& Movimentacao,
                      const Variant& FormaMovimentacao, const Variant& FormaRecebimento);
    void FocaProduto();

    std::string vCodigoProdutoOLD;
};

// The open programmed-item dialog: set while it is open, null once it is freed.
extern QPointer<TF_OrdemRecebimentoDetalheItemProgramado> F_OrdemRecebimentoDetalheItemProgramado;

} // namespace vornu::receiving
