#pragma once
// TF_OrdemRecebimentoDetalhePallet, "Detalhe Ordem Recebimento - Gerar Pallets": for the programmed
// products the user ticks, makes the number of pallets asked from a pallet model and prints one label per
// row of the label layout's query for each new pallet, on the printer chosen by name.
//
// The editor creates it per click of "G&erar Pallets" as its owner, hands it the reception dataset it
// edits (Recepcao) and releases it after the modal show. Each pallet is committed on its own before its
// label is printed; a later failure undoes nothing.
#include "framework/Single_Form5.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalhePallet : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemRecebimentoDetalhePallet(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalhePallet() override;

    // The reception being edited (ID_RECEPCAO_PRODUTO, CHAVE_ACESSO_NFE, PALETIZAR, ID_MODELO_PALLET).
    db::TDataSet* Recepcao = nullptr;

    ui::TSpeedButton* btnGerar;
    ui::TComboBox* cmbImpressora;
    ui::TDBLookupComboBox* cmbModeloPallet;
    ui::TGrid* grdProdutosPallet;
    ui::TGridTableView* grdProdutosPalletView;
    ui::TButton* b_SelecionarTodos;
    ui::TButton* b_DesmarcarTodos;

    std::unique_ptr<db::TQuery> Q_Modelo;
    ui::TDataSource* DS_Modelo;
    std::unique_ptr<db::TQuery> Q_ProdutosPallet;
    std::unique_ptr<db::TUpdateSQL> Upd_ProdutosPallet;
    ui::TDataSource* DS_ProdutosPallet;
    std::unique_ptr<db::TQuery> Q_LayoutExp;
    std::unique_ptr<db::TQuery> Q_EtiquetaZPL;

    void FormShow(QObject* Sender);
    void cmbModeloPalletCloseUp(QObject* Sender);
    void cmbModeloPalletExit(QObject* Sender);
    void Q_ProdutosPalletAfterOpen(db::TDataSet& DataSet);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void btnGerarClick(QObject* Sender);

    void AbreProdutosPallet();
    void MarcaProdutosPallet(int Marca);
    double GeraPallet(int DesmontarAutomatico, const std::string& NomeTerminal, double Produto, double Cliente,
                      double IdDestinoAbate, double TaraPallet, double TaraRack, double TaraStretch,
                      double TaraCantoneira, double QuantidadeMinima, double QuantidadeMaxima,
                      double QuantidadePadrao, double IdLayoutPallet, double IdLayoutCaixa,
                      double CodigoAlmoxarifado);
    void ImprimeEtiquetaPallet(const std::string& IdPallet, const std::string& IdLayout, const std::string& Impressora);

private:
    // The model list's row follows the combo's choice.
    void SeguirModeloEscolhido();
    void GeraPalletsSelecionados();
    void HabilitaLista(bool habilita);
};

} // namespace vornu::receiving
