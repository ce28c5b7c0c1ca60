#pragma once
// The layout of the traced-rows spreadsheet: its 13 column titles with the rule that matches a title, and
// the help report `ppLayout` that shows the layout to the user.
#include "platform/report/Report.h"

#include <array>
#include <memory>
#include <string>

class QObject;

namespace vornu::receiving {

inline constexpr int kColunasRastreados = 13;
extern const std::array<const char*, kColunasRastreados> kTitulosRastreados;

// A title matches when both texts are equal once the letters a to z are capitals; accented letters are
// compared as they are ("ESPÉCIE" matches no title, "espécie" and "Espécie" match "Espécie").
bool TituloConfere(const std::string& Celula, const std::string& Titulo);

// The help report: A4 portrait, margins 6.35 mm, printing to a file allowed (PDF by default), a header
// band with the company's logo and one page of fixed texts with the table of the columns.
std::unique_ptr<report::Report> CriaLayoutRastreados();

// The editor's layout button: the report on the screen device in a preview window owned by `Owner`,
// released after it closes, also after a failure.
void VisualizaLayoutRastreados(QObject* Owner, report::Report& ppLayout);

} // namespace vornu::receiving
