#pragma once
// The fields every item dialog of a reception shares (entry form, warehouse, destination, weighing
// category, production order, programmed quantity, hook, label printing), with their lookups, exit checks,
// enabling rules and F3. The programmed-item, unprogrammed-item and item-generation dialogs each own one
// group, built into their own form and bound to their item query's data source; where they differ is
// said once by the group's differences (TDiferencasCamposItem), never by a copy of the code.
//
// The order is the current row of the reception list's MainTable (kept in edit state by the editor), the
// company the one chosen in the list. A routine that sets or clears a box or the entry form does it as a
// click would: the field takes the value and the control's click handler runs.
#include "platform/db/DataSet.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

#include <string>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalhe;

// How the entry form enables the other fields: the programmed items' rule, or the unprogrammed rows' rule
// with their own "Paletizar" box.
enum class TRegraFormaEntrada { ItemProgramado, ItemNaoProgramado };

struct TDiferencasCamposItem {
    // A reception of type "I" takes its destinations from the view of the destinations it may use.
    bool DestinoVisaoTipoI;
    // The focus goes to an edit (before a lookup, after a failed check) only when it can take it.
    bool FocoSomenteQuandoPossivel;
    // The category and production-order warnings end with " Por favor, verifique!".
    bool AvisosComVerifique;
    TRegraFormaEntrada Regra;
    // The entry-form click writes FORMA_ENTRADA (putting the row in edit); otherwise it writes
    // DESCRICAO_FORMA_ENTRADA, the chosen item's caption.
    bool CliqueGravaFormaEntrada;
    // F3 in the production-order edit opens its lookup.
    bool F3OrdemProducao;
    const char* LegendaImprimeEtiqueta;
};

// The three dialogs' differences.
const TDiferencasCamposItem& DiferencasItemProgramado();
const TDiferencasCamposItem& DiferencasItemNaoProgramado();
const TDiferencasCamposItem& DiferencasGeracaoItens();

class TCamposItemRecepcao {
public:
    // Builds the controls into Pai (objects of Form, named as the system names them) bound to Fonte, whose
    // dataset is the item query.
    TCamposItemRecepcao(ui::TForm& Form, QWidget* Pai, TF_OrdemRecebimentoDetalhe& Editor, ui::TDataSource* Fonte,
                        const TDiferencasCamposItem& Diferencas);
    TCamposItemRecepcao(const TCamposItemRecepcao&) = delete;
    TCamposItemRecepcao& operator=(const TCamposItemRecepcao&) = delete;

    const TDiferencasCamposItem& Diferencas;
    TF_OrdemRecebimentoDetalhe& Editor;

    ui::TPanel* Pn_CamposItem;
    ui::TDBRadioGroup* rgFormaEntrada;
    ui::TDBEdit* DBEdt_Almoxarifado;
    ui::TSpeedButton* Btn_Almoxarifado;
    ui::TDBText* DBText_NomeAlmoxarifado;
    ui::TDBEdit* DBEdt_Destino;
    ui::TSpeedButton* Btn_Destino;
    ui::TDBText* DBText_Destino;
    ui::TDBText* DBText_Camara;
    ui::TDBText* DBText_Endereco;
    ui::TDBEdit* DBEdt_CategoriaPesagem;
    ui::TSpeedButton* Btn_CategoriaPesagem;
    ui::TDBText* DBText_CategoriaPesagem;
    ui::TDBEdit* DBEdt_OrdemProducao;
    ui::TSpeedButton* Btn_OrdemProducao;
    ui::TDBText* DBText_OrdemProducao;
    ui::TDBCheckBox* DBCkBQuantidadeProgramada;
    ui::TDBEdit* DBEdt_QuantidadeProgramada;
    ui::TDBCheckBox* DBCkBGancheira;
    ui::TDBEdit* DBEdt_QuantidadeGancheira;
    ui::TDBCheckBox* DBCkBImprimeEtiqueta;
    // Only with the unprogrammed rows' rule.
    ui::TDBCheckBox* DBCkBPaletizar = nullptr;

    // The item row (the data source's dataset) and whether it is being inserted or edited.
    db::TDataSet& Linha() const;
    bool EmEdicao() const;
    // The order's type, trimmed, a null type read as "C".
    std::string TipoRecepcao() const;
    // The list's receiving parameter of that name (0 when there is none).
    double Parametro(const char* Nome) const;
    // Enables a control and gives an edit its colour (window when enabled, button face otherwise).
    static void Habilita(QWidget* Controle, bool Habilitado);
    // Focuses an edit as the dialog does (see FocoSomenteQuandoPossivel).
    void Foca(QWidget* Edit);

    // Routines.
    void HabilitaOrdemProducao(bool Habilita);
    void HabilitaCamposFormaEntrada(const std::string& FormaEntrada);
    void HabilitaQuantidadeProgramada(bool Habilita);
    void HabilitaQuantidadeGancheira(bool Habilita);

    // Handlers.
    void Btn_AlmoxarifadoClick(QObject* Sender);
    void Btn_DestinoClick(QObject* Sender);
    void Btn_CategoriaPesagemClick(QObject* Sender);
    void Btn_OrdemProducaoClick(QObject* Sender);
    void DBEdt_AlmoxarifadoExit(QObject* Sender);
    void DBEdt_DestinoExit(QObject* Sender);
    void DBEdt_CategoriaPesagemExit(QObject* Sender);
    void DBEdt_OrdemProducaoExit(QObject* Sender);
    void DBEdt_AlmoxarifadoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_DestinoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_CategoriaPesagemKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_OrdemProducaoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBCkBQuantidadeProgramadaClick(QObject* Sender);
    void DBCkBGancheiraClick(QObject* Sender);
    void rgFormaEntradaClick(QObject* Sender);

private:
    ui::TForm& form_;
    ui::TDataSource* fonte_;
    void Constroi(QWidget* Pai);
    void LigaEventos();
    // A lookup's choice written into the row's field, then the edit's exit with the button as sender.
    void Escolhe(const Variant& Escolha, const char* Campo, ui::TDBEdit* Edit, void (TCamposItemRecepcao::*Saida)(QObject*),
                 QObject* Sender);
    void Limpa(std::initializer_list<const char*> Campos);
    bool DestinoPelaVisao() const;
};

} // namespace vornu::receiving
