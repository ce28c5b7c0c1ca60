#pragma once
// TF_OrdemRecebimentoDetalheRastreabilidadeAbate, "Detalhe Ordem de Recebimento Rastreabilidade de Abate":
// the dialog of one traced row, a record editor over the reception editor's traced rows. Its owner is the
// reception editor, whose traced-rows query it edits (the defaults and the checks are that query's events);
// a save may add copies of the saved row with consecutive sequences.
#include "framework/DetailGrid5.h"
#include "framework/NumEdit.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalhe;

class TF_OrdemRecebimentoDetalheRastreabilidadeAbate : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // AOwner must be the reception editor.
    explicit TF_OrdemRecebimentoDetalheRastreabilidadeAbate(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalheRastreabilidadeAbate() override;

    TF_OrdemRecebimentoDetalhe* Editor;

    ui::TPanel* pnlTop;
    ui::TDBEdit* DBEdt_Sequencial;
    ui::TDBEdit* DBEdt_Banda;
    ui::TDBEdit* DBEdt_CodigoProduto;
    ui::TSpeedButton* Btn_Produto;
    ui::TDBText* DBText_Produto;
    ui::TDBEdit* DBEdt_TipoOrgaoSanitario;
    ui::TDBEdit* DBEdt_OrgaoSanitario;
    ui::TPanel* pnlRastreabAbate;
    ui::TLabel* lblDataAbate;
    ui::TDBDateEdit* DBEdt_DataRecepcao;
    ui::TDBEdit* DBEdt_Especie;
    ui::TSpeedButton* Btn_Especie;
    ui::TDBText* DBText_Especie;
    ui::TDBText* DBText_Sexo;
    ui::TDBEdit* DBEdt_Idade;
    ui::TSpeedButton* Btn_Idade;
    ui::TDBText* DBText_Idade;
    ui::TDBEdit* DBEdt_Raca;
    ui::TSpeedButton* Btn_Raca;
    ui::TDBText* DBText_Raca;
    ui::TDBEdit* DBEdt_Dia;
    ui::TDBEdit* DBEdt_PH;
    ui::TDBEdit* DBEdt_Maturacao;
    ui::TPanel* pnlRastreabProduto;
    ui::TDBComboBox* cmbTipoCertificado;
    ui::TDBEdit* edtDocumento;
    ui::TDBEdit* edtSif;
    ui::TDBDateEdit* edtDataProducao;
    ui::TDBDateEdit* edtDataValidade;
    ui::TDBEdit* edtLote;
    ui::TDBEdit* edtQuantidade;
    ui::TDBEdit* edtPeso;
    ui::TDBText* DBText_Unidade;
    ui::TPanel* Pnl_GeraCopias;
    framework::TNumEdit* DBEdt_GerarCopia;

    // The copies asked in "Gerar ... cópias deste registro" (0 when cleared).
    int CopiasPedidas() const;
    void GeraCopias(int Quantidade);

    void FormShow(QObject* Sender);
    void B_GravaClick(QObject* Sender);
    void DBEdt_CodigoProdutoExit(QObject* Sender);
    void DBEdt_EspecieExit(QObject* Sender);
    void DBEdt_IdadeExit(QObject* Sender);
    void DBEdt_RacaExit(QObject* Sender);
    void Btn_ProdutoClick(QObject* Sender);
    void Btn_EspecieClick(QObject* Sender);
    void Btn_IdadeClick(QObject* Sender);
    void Btn_RacaClick(QObject* Sender);

private:
    db::TDataSet& Linha() const;
    // A lookup's choice written into the row's field, then the edit's exit, as if it had been typed.
    void Escolhe(const Variant& escolha, const char* campo, ui::TDBEdit* edit,
                 void (TF_OrdemRecebimentoDetalheRastreabilidadeAbate::*saida)(QObject*));
    // The exit of a code edit: an empty text clears `limpaVazio`; a code the table knows fills `destinos`
    // from its columns in order (null entries skipped) and the found row is returned; an unknown one gives
    // the warning, clears `limpaAusente` and puts the focus back in the edit.
    struct TConferencia {
        ui::TDBEdit* edit;
        const char* campo;
        const char* tabela;
        const char* colunas;
        const char* chaveTabela;
        const char* condicao;
        std::vector<const char*> limpaVazio;
        std::vector<const char*> limpaAusente;
        std::vector<const char*> destinos;
        const char* mensagem;
    };
    std::unique_ptr<db::TParams> ConfereCodigo(const TConferencia& c);
};

extern QPointer<TF_OrdemRecebimentoDetalheRastreabilidadeAbate> F_OrdemRecebimentoDetalheRastreabilidadeAbate;

} // namespace vornu::receiving
