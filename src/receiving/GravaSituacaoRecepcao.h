#pragma once
// The columns of the reception row that the release, the deactivation, the closing and the undo write,
// and their save through the list's MainTable (edit, post, apply, commit the cached updates, edit again),
// so the list's save checks run for these saves as for every other.
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <functional>
#include <string>

namespace vornu::db {
class TQuery;
}

namespace vornu::receiving {

struct TCamposSituacaoRecepcao {
    Variant LiberadaRecepcao;
    Variant DataLiberacaoRecepcao;
    Variant UsuarioLiberacaoRecepcao;
    bool GravaEncerramento = false;     // DATA_ENCERRAMENTO and USUARIO_ENCERRAMENTO are written too
    Variant DataEncerramento;
    Variant UsuarioEncerramento;

    static TCamposSituacaoRecepcao Liberacao(DateTime agora, const std::string& usuario);
    static TCamposSituacaoRecepcao Desativacao();
    static TCamposSituacaoRecepcao Encerramento(DateTime agora, const std::string& usuario);
    static TCamposSituacaoRecepcao DesfazEncerramento();
};

// Who saves the columns: the editor's MainTable, or a test's statement.
using TGravaSituacaoRecepcao = std::function<void(const TCamposSituacaoRecepcao&)>;

// Puts MainTable in edit, writes the columns (DATA_ENCERRAMENTO as the list delivers it: a date, or, when
// the list reads it as text, the text dd/mm/yyyy hh:nn:ss, so the stored closing keeps its time), posts, applies and commits the cached updates and puts
// the row back in edit; opens no transaction. A failed apply cancels the pending update, so the row shows
// its former values, and raises the error again; a refused post leaves the row in edit with the new values.
void GravaSituacaoRecepcao(db::TQuery& MainTable, const TCamposSituacaoRecepcao& campos);

// A save of a reception row that another workstation released, closed or undid after the row was read.
extern const char* const kRecepcaoAlterada;
class TRecepcaoAlterada : public VornuError {
public:
    TRecepcaoAlterada() : VornuError(kRecepcaoAlterada) {}
};

// Before a modified row is saved: compares the release and closing state stored now with the row's old
// values and raises TRecepcaoAlterada when they differ. The list's update object refuses the same save
// (no row found) when the state changes between this check and the update.
void VerificaRecepcaoAtual(db::TQuery& MainTable);

} // namespace vornu::receiving
