#pragma once
// Small builders shared by the files that make the reception editor's pages: captions, columns of
// controls, titled groups, page buttons and the two item groups that the reception and returns pages both
// hold.
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vornu::receiving::detalhe {

using namespace vornu::ui;

inline QLabel* Rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

inline QVBoxLayout* Coluna(QWidget* w) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    return l;
}


// A titled group of controls: a caption over a column.
inline TPanel* Grupo(TForm& form, QWidget* pai, const char* nome, const char* titulo) {
    auto* p = form.Make<TPanel>(pai, QString::fromUtf8(nome));
    p->setFrameShape(QFrame::StyledPanel);
    auto* c = p->Column();
    auto* t = new QLabel(QString::fromUtf8(titulo), p);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    c->addWidget(t);
    return p;
}

inline TSpeedButton* BotaoPagina(TForm& form, QWidget* pai, const char* nome, const char* legenda, const char* dica = nullptr) {
    auto* b = form.Make<TSpeedButton>(pai, QString::fromUtf8(nome), QString::fromUtf8(legenda));
    if (dica) b->SetHint(QString::fromUtf8(dica));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

struct Coluna_ {
    const char* campo;
    const char* titulo;
    int largura;
};

// The programmed-items group (the reception and returns pages share its layout); sufixo ends the names.
TPanel* GrupoProgramados(TForm& form, QWidget* pai, const QString& sufixo, TSpeedButton*& adiciona, TSpeedButton*& modifica,
                         TSpeedButton*& exclui, TGrid*& grade, TGridTableView*& view);
// The unprogrammed-items group with its "Permitir receber produtos não programados" box bound to ds.
TPanel* GrupoNaoProgramados(TForm& form, QWidget* pai, const QString& sufixo, TDataSource* ds, TDBCheckBox*& permite,
                            TSpeedButton*& adiciona, TSpeedButton*& modifica, TSpeedButton*& exclui, TGrid*& grade,
                            TGridTableView*& view);

} // namespace vornu::receiving::detalhe
