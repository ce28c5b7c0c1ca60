#pragma once
// The cell rules the guide frames share, as sources for the layouts' tables: typed or column, the
// consignee and destination rules, the origin, the temperature, the firm's calculation method, and the
// SIF list reopened without printing.
#include "printing/common/FrameCells.h"

#include <string>

namespace vornu::printing::regras {

// The typed edit of the transfer tab when CheckBox2 is checked (even when empty), else the row's column.
Src TypedOrColumn(const char* edit, const char* column);
// The typed edit of the transfer tab when CheckBox2 is checked, else `otherwise`.
Src TypedOr(const char* edit, Src otherwise);
// edit_notas when its text is not empty (blanks count), else NOTAS.
Src Notas();
// edGrau1, one blank, edGrau2.
Src Temperatura();
// edit_consignatario when not empty (blanks count), else "DIVERSOS" when the form's Diversos is set,
// else `first` (the layout's first consignee).
Src Consignatario(Src first);
// edit_destino when not empty (blanks count), else "DIVERSOS" when Diversos is set, else DESTINO.
Src Destino();
// The typed origin when CheckBox2 is checked, else ESTABELECIMENTO_ORIGEM when not empty, else MARCA,
// " - S.I.F ", SIF.
Src Origem();
// "METODO_C" is the firm's calculation method, asked at every test.
Cond CondMetodoC();
// Closes and reopens Q_SIF and prints nothing from it.
void ReabreSif(PrintContext& ctx);
// Closes and reopens Q_SIF and prints each SIF after `separador` on `linha`, the first at `coluna`, each
// next one 5 columns further.
void ListaSif(PrintContext& ctx, int linha, int coluna, const std::string& separador);
// The row's OBSERVACAO_CERTIFICADO in two slices of 82 characters, each trimmed and without line breaks;
// a slice with nothing but blanks is not printed, the rest of the text is not printed at all.
void ObservacaoDuasLinhas(PrintContext& ctx, int linha1, int linha2, int coluna);

} // namespace vornu::printing::regras
