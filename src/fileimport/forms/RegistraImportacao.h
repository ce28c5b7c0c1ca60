#pragma once
// Puts the import list (with its editor) and the layout report's preview behind the reception's import
// services. The add-on's unit table and the host commands that link the import forms call it once at
// start-up.
namespace vornu::fileimport::forms {

void RegistraFormulariosImportacao();

} // namespace vornu::fileimport::forms
