/*
 * Turns a change in a reception's state into a set of column values and saves that set through the
 * list's cached-update query. The four factories only fill a struct; GravaSituacaoRecepcao writes
 * it to the current row and sends it. VerificaRecepcaoAtual is not called by that save: it reads
 * the stored state again and compares it with the row's old values, so it has to run while those
 * still hold what was first read.
 */
#include "receiving/GravaSituacaoRecepcao.h"

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SqlOrdemRecebimento.h"

namespace vornu::receiving {

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::Liberacao(DateTime agora, const std::string& usuario) {
    TCamposSituacaoRecepcao c;
    c.LiberadaRecepcao = 1;
    c.DataLiberacaoRecepcao = agora;
    c.UsuarioLiberacaoRecepcao = usuario;
    return c;
}

// GravaEncerramento stays false, so a deactivation leaves the closing columns as they are.
TCamposSituacaoRecepcao TCamposSituacaoRecepcao::Desativacao() {
    TCamposSituacaoRecepcao c;
    c.LiberadaRecepcao = 0;
    c.DataLiberacaoRecepcao = Variant::Null();
    c.UsuarioLiberacaoRecepcao = Variant::Null();
    return c;
}

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::Encerramento(DateTime agora, const std::string& usuario) {
    // Closing also releases: the same moment and user go into both the release and the closing
    // columns, replacing those of an earlier release.
    TCamposSituacaoRecepcao c = Liberacao(agora, usuario);
    c.GravaEncerramento = true;
    c.DataEncerramento = agora;
    c.UsuarioEncerramento = usuario;
    return c;
}

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::DesfazEncerramento() {
    // Undoing a closing takes the release back as well: the row ends with the flag at 0 and all
    // four date and user columns null, not as released.
    TCamposSituacaoRecepcao c = Desativacao();
    c.GravaEncerramento = true;
    c.DataEncerramento = Variant::Null();
    c.UsuarioEncerramento = Variant::Null();
    return c;
}

namespace {

// A null takes the plain path whatever the field's type, so clearing a date writes null and no
// text. In a text field, 5 March 2024 at 14:30 becomes "05/03/2024 14:30:00".
void Escreve(db::TQuery& MainTable, const char* campo, const Variant& valor) {
    db::TField& f = MainTable.FieldByName(campo);
    // The list reads the closing date as its dd/mm/yyyy text, which its update object turns back into a
    // date: a date written there is written with its time, or the closing would be stored at midnight.
    if (valor.Type() == VarType::Date && f.DataType() == db::FieldType::String)
        f.SetAsString(FormatDateTime("dd/mm/yyyy hh:nn:ss", valor.ToDateTime()));
    else
        f.SetValue(valor);
}

} // namespace

void GravaSituacaoRecepcao(db::TQuery& MainTable, const TCamposSituacaoRecepcao& campos) {
    MainTable.Edit();
    Escreve(MainTable, "DATA_LIBERACAO_RECEPCAO", campos.DataLiberacaoRecepcao);
    Escreve(MainTable, "USUARIO_LIBERACAO_RECEPCAO", campos.UsuarioLiberacaoRecepcao);
    Escreve(MainTable, "LIBERADA_RECEPCAO", campos.LiberadaRecepcao);
    if (campos.GravaEncerramento) {
        Escreve(MainTable, "DATA_ENCERRAMENTO", campos.DataEncerramento);
        Escreve(MainTable, "USUARIO_ENCERRAMENTO", campos.UsuarioEncerramento);
    }
    MainTable.Post();
    try {
        MainTable.ApplyUpdates();
    } catch (...) {
        MainTable.CancelUpdates();
        throw;
    }
    MainTable.CommitUpdates();
    MainTable.Edit();
}

const char* const kRecepcaoAlterada =
    "Atenção! Esta Recepção foi alterada por outro usuário depois de aberta e foi recarregada. Por favor, verifique!";

void VerificaRecepcaoAtual(db::TQuery& MainTable) {
    db::TQuery q("Q_SituacaoGravada", "Data_Base");
    q.SQL.Add(SqlSituacaoGravadaRecepcao());
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetValue(MainTable.FieldByName("ID_RECEPCAO_PRODUTO").OldValue());
    q.Open();
    // A row deleted meanwhile is left to the update, which finds nothing and fails.
    if (q.IsEmpty()) return;
    // A null flag counts as 0, so a row without a flag matches one set to 0.
    const auto flag = [](const Variant& v) { return v.IsEmptyOrNull() ? 0.0 : v.ToDouble(); };
    const auto mesmo = [](const Variant& a, const Variant& b) {
        if (a.IsEmptyOrNull() || b.IsEmptyOrNull()) return a.IsEmptyOrNull() == b.IsEmptyOrNull();
        return a.ToDouble() == b.ToDouble();
    };
    // The list's closing date is its day's text; the closing's own save left the time after it.
    const auto dia = [](const Variant& v) { return v.IsEmptyOrNull() ? std::string() : v.ToString().substr(0, 10); };
    // A closing redone on the same day has the same day text; the release date, which Encerramento
    // rewrites with its time, still tells the two apart.
    const bool igual = flag(q.FieldByName("LIBERADA_RECEPCAO").Value()) == flag(MainTable.FieldByName("LIBERADA_RECEPCAO").OldValue()) &&
                       mesmo(q.FieldByName("DATA_LIBERACAO_RECEPCAO").Value(),
                             MainTable.FieldByName("DATA_LIBERACAO_RECEPCAO").OldValue()) &&
                       dia(q.FieldByName("DATA_ENCERRAMENTO").Value()) == dia(MainTable.FieldByName("DATA_ENCERRAMENTO").OldValue());
    if (!igual) throw TRecepcaoAlterada();
}

} // namespace vornu::receiving
