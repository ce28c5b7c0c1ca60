/*
 * Builds the two item groups that the reception and returns pages share: each is a titled panel
 * with a row of three buttons above a read-only grid. The controls are handed back through
 * reference parameters, so the page keeps its own pointers to them. No click handler is attached
 * and no data source is given to the grids here; the caller has to do both. The suffix ends the
 * control names, which keeps the two pages' copies apart.
 */
#include "receiving/OrdemRecebimentoDetalheControles.h"

namespace vornu::receiving::detalhe {

// The programmed-items group (reception and returns pages share its layout).
TPanel* GrupoProgramados(TForm& form, QWidget* pai, const QString& sufixo, TSpeedButton*& adiciona, TSpeedButton*& modifica,
                         TSpeedButton*& exclui, TGrid*& grade, TGridTableView*& view) {
    // The UTF-8 buffer is a temporary that lives until the end of this statement, long enough
    // because Grupo turns the name into a QString during the call.
    TPanel* g = Grupo(form, pai, ("GB_ItensProgramados" + sufixo).toUtf8().constData(), "Itens Programados");
    auto* botoes = new QHBoxLayout;
    // The three buttons are written to the caller's variables, so whatever those held before is
    // replaced.
    adiciona = BotaoPagina(form, g, ("Btn_AdicionaItensProgramados" + sufixo).toUtf8().constData(), "&Adicionar");
    modifica = BotaoPagina(form, g, ("Btn_ModificaItensProgramados" + sufixo).toUtf8().constData(), "&Modificar");
    // The ampersand marks the x as the shortcut letter.
    exclui = BotaoPagina(form, g, ("Btn_ExcluirItensProgramados" + sufixo).toUtf8().constData(), "E&xcluir");
    botoes->addWidget(adiciona);
    botoes->addWidget(modifica);
    botoes->addWidget(exclui);
    // The stretch takes the spare width, which keeps the buttons together at the left.
    botoes->addStretch(1);
    g->Column()->addLayout(botoes);
    grade = form.Make<TGrid>(g, (sufixo.isEmpty() ? QStringLiteral("Grd_ItensProgramados") : "Grd_ItensProgramados" + sufixo));
    view = form.Make<TGridTableView>(grade, "View_ItensProgramados" + sufixo);
    grade->SetView(view);
    // The order of this list is the order of the columns. Texts pass through fromUtf8 because the
    // titles carry accents.
    for (const Coluna_& c : {Coluna_{"DATA_RECEPCAO", "Data Recepção", 80}, Coluna_{"CODIGO_PRODUTO", "Produto", 70},
                             Coluna_{"DESCRICAO_PRODUTO", "Descrição", 200}, Coluna_{"DESCRICAO_FORMA_ENTRADA", "Forma", 70},
                             Coluna_{"DESCRICAO_DESTINO", "Destino", 120}, Coluna_{"DESCRICAO_CAMARA_ENDERECO", "Endereço", 120},
                             Coluna_{"DESCRICAO_CATEGORIA", "Categoria Pesagem", 110},
                             Coluna_{"QUANTIDADE_PROGRAMADA", "Qtde Programada", 90}})
        view->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // Cells cannot be typed in and a click selects the whole row.
    view->SetReadOnly(true);
    view->SetRowSelect(true);
    // With stretch 1 the grid takes the height that the caption and the buttons leave free.
    g->Column()->addWidget(grade, 1);
    return g;
}

// Same build as GrupoProgramados, plus a check box between the caption and the buttons. The check
// box is the one control here that gets a data source; ds is not used for the grid.
TPanel* GrupoNaoProgramados(TForm& form, QWidget* pai, const QString& sufixo, TDataSource* ds, TDBCheckBox*& permite,
                            TSpeedButton*& adiciona, TSpeedButton*& modifica, TSpeedButton*& exclui, TGrid*& grade,
                            TGridTableView*& view) {
    TPanel* g = Grupo(form, pai, ("GB_ItensNaoProgramados" + sufixo).toUtf8().constData(), "Itens Não Programados");
    permite = form.Make<TDBCheckBox>(g, "ChkRecepcaoFormaEntrada" + sufixo, QString::fromUtf8("Permitir receber produtos não programados"));
    permite->SetDataSource(ds);
    // Ties the box to a field of ds, so ticking it changes the record behind ds and not a setting
    // of the screen.
    permite->SetDataField(QStringLiteral("UTILIZA_RECEPCAO_FORMA_ENTRADA"));
    g->Column()->addWidget(permite);
    auto* botoes = new QHBoxLayout;
    adiciona = BotaoPagina(form, g, ("Btn_AdicionaItensNaoProgramados" + sufixo).toUtf8().constData(), "&Adicionar");
    modifica = BotaoPagina(form, g, ("Btn_ModificaItensNaoProgramados" + sufixo).toUtf8().constData(), "&Modificar");
    exclui = BotaoPagina(form, g, ("Btn_ExcluirItensNaoProgramados" + sufixo).toUtf8().constData(), "E&xcluir");
    botoes->addWidget(adiciona);
    botoes->addWidget(modifica);
    botoes->addWidget(exclui);
    botoes->addStretch(1);
    g->Column()->addLayout(botoes);
    grade = form.Make<TGrid>(g, "Grd_ItensNaoProgramados" + sufixo);
    view = form.Make<TGridTableView>(grade, "View_ItensNaoProgramados" + sufixo);
    grade->SetView(view);
    // There is no product, date or quantity column, unlike the programmed items: a row is
    // described by form of entry, warehouse, destination, address and weighing category.
    for (const Coluna_& c : {Coluna_{"DESCRICAO_FORMA_ENTRADA", "Forma Entrada", 90}, Coluna_{"NOME_ALMOXARIFADO", "Almoxarifado", 140},
                             Coluna_{"DESCRICAO_DESTINO", "Destino", 120}, Coluna_{"DESCRICAO_CAMARA_ENDERECO", "Endereço", 120},
                             Coluna_{"DESCRICAO_CATEGORIA", "Categoria Pesagem", 110}})
        view->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    view->SetReadOnly(true);
    view->SetRowSelect(true);
    g->Column()->addWidget(grade, 1);
    return g;
}


} // namespace vornu::receiving::detalhe
