#pragma once
// The issuing form's members by name, as the host's command line sets and shows them: the value controls
// of either form class and the plain members of the regular form. A name the form does not have, or a
// value its member cannot take, is an error naming both.
#include "printing/common/IssuingForms.h"

#include <iosfwd>
#include <string>

namespace vornu::hostapp {

// Value rules: texts as given; a memo's "\n" starts a line; a check box takes 1/0, S/N, true/false;
// a radio group its item index; a date edit a date dd/mm/yyyy or 0; a time edit hh:mm[:ss] or 0; the
// numeric edit and the plain numbers a number written with "," or ".".
void SetFormMember(printing::TFormularioEmissao& form, const std::string& member, const std::string& value);

// The form as composed: its class, every member with its value, each query with its rows.
void ShowForm(printing::TFormularioEmissao& form, std::ostream& out);

} // namespace vornu::hostapp
