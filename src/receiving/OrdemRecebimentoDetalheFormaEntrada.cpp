/*
 * Lets the user edit or view one unprogrammed item through the shared item fields, bound to a data
 * source that belongs to the reception editor. The constructor takes the editor from its owner and
 * builds the fields on it. On show, the state of the row decides: a row being edited gets its
 * fields enabled by stock type and entry form, and a row only browsed gets them disabled.
 */
#include "receiving/OrdemRecebimentoDetalheFormaEntrada.h"

#include "platform/core/Exceptions.h"
#include "receiving/OrdemRecebimentoDetalhe.h"

#include <QVBoxLayout>

namespace vornu::receiving {

using namespace vornu::ui;

TF_OrdemRecebimentoDetalheFormaEntrada::TF_OrdemRecebimentoDetalheFormaEntrada(QObject* AOwner)
    : TF_DetailGrid5(AOwner), Editor(qobject_cast<TF_OrdemRecebimentoDetalhe*>(AOwner)) {
    // The cast gives null for any other owner. The check must come before Campos is built, since
    // that dereferences Editor.
    if (Editor == nullptr) throw GeneralError("O detalhe do item não programado precisa do editor da recepção.");
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalheFormaEntrada"));
    SetClassName(this, "TF_OrdemRecebimentoDetalheFormaEntrada");
    SetCaption(QStringLiteral("Detalhe Ordem de Recebimento Itens não programados"));
    resize(600, 440);
    Campos = std::make_unique<TCamposItemRecepcao>(*this, this, *Editor, Editor->DS_RecepcaoFormaEntrada, DiferencasItemNaoProgramado());
    Corpo->addWidget(Campos->Pn_CamposItem);
    Corpo->addStretch(1);
    FirstTabField = Campos->DBEdt_Almoxarifado;
    OnShow = [this](QObject* s) { FormShow(s); };
}

TF_OrdemRecebimentoDetalheFormaEntrada::~TF_OrdemRecebimentoDetalheFormaEntrada() = default;

// The warehouse rule runs first in both modes; in view mode the loop at the end then disables the
// warehouse field whatever the parameter says.
void TF_OrdemRecebimentoDetalheFormaEntrada::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TCamposItemRecepcao& c = *Campos;
    const db::TDataSet& r = c.Linha();
    // 1.
    const bool almoxarifadoPadrao = c.Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
    TCamposItemRecepcao::Habilita(c.DBEdt_Almoxarifado, !almoxarifadoPadrao);
    c.Btn_Almoxarifado->SetEnabled(!almoxarifadoPadrao);
    if (r.State() != db::dsBrowse) {
        // 2.
        c.HabilitaOrdemProducao(r.FieldByName("TIPO_ESTOQUE").AsString() == "P");
        c.HabilitaCamposFormaEntrada(r.FieldByName("FORMA_ENTRADA").AsString());
        // Returning here keeps a row in edit or insert from reaching the loop that locks
        // everything.
        return;
    }
    // 3. View mode.
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.rgFormaEntrada, c.DBEdt_Almoxarifado, c.Btn_Almoxarifado, c.DBEdt_Destino, c.Btn_Destino, c.DBEdt_CategoriaPesagem,
             c.Btn_CategoriaPesagem, c.DBEdt_OrdemProducao, c.Btn_OrdemProducao, c.DBCkBQuantidadeProgramada, c.DBEdt_QuantidadeProgramada,
             c.DBCkBPaletizar, c.DBCkBImprimeEtiqueta, c.DBCkBGancheira, c.DBEdt_QuantidadeGancheira})
        TCamposItemRecepcao::Habilita(w, false);
}

} // namespace vornu::receiving
