#include "fileimport/forms/RegistraImportacao.h"

#include "fileimport/forms/OrdemRecebimentoImportarProduto.h"
#include "receiving/ServicosImportacao.h"

namespace vornu::fileimport::forms {

void RegistraFormulariosImportacao()
{
    receiving::RegistraListaImportacao([] { return CriaListaImportacao(); });
}

} // namespace vornu::fileimport::forms
