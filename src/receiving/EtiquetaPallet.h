#pragma once
// A pallet label: the layout's template with its placeholders filled from one row of the layout's own
// query, sent as text to a printer chosen by name.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vornu::receiving {

// One column of a row of the layout's query: its display name and its text (nullopt for null).
using ColunaEtiqueta = std::pair<std::string, std::optional<std::string>>;

// For each column in order, every "<<" + name + ">>" (the name compared without regard to case) becomes
// the column's text (empty for null), each replacement working on the result of the previous ones.
// Placeholders that name no column stay as written. A column's text is data, never printer commands: its
// command prefixes ("^", "~" and any the template sets with ^CC, ~CC, ^CT, ~CT) and its control
// characters (C0, DEL, C1) are filled in as blanks; the template's own text goes out as written.
std::string PreencheEtiqueta(std::string modelo, const std::vector<ColunaEtiqueta>& colunas);

// Makes `Impressora` the current printer when one has exactly that name (else the current one stays) and
// prints `Texto` followed by a line break on it as one job. Failures raise the printer texts: opening
// "Problemas ao abrir a porta da impressora !", writing "Problemas ao enviar dados para a impressora !",
// closing "Problemas ao fechar a conexão com a impressora !".
void EnviaImpressora(const std::string& Impressora, const std::string& Texto);

} // namespace vornu::receiving
