#include "receiving/GravaSituacaoRecepcao.h"

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace vornu::receiving {

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::Liberacao(DateTime agora, const std::string& usuario) {
    TCamposSituacaoRecepcao c;
    c.LiberadaRecepcao = 1;
    c.DataLiberacaoRecepcao = agora;
    c.UsuarioLiberacaoRecepcao = usuario;
    return c;
}

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::Desativacao() {
    TCamposSituacaoRecepcao c;
    c.LiberadaRecepcao = 0;
    c.DataLiberacaoRecepcao = Variant::Null();
    c.UsuarioLiberacaoRecepcao = Variant::Null();
    return c;
}

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::Encerramento(DateTime agora, const std::string& usuario) {
    TCamposSituacaoRecepcao c = Liberacao(agora, usuario);
    c.GravaEncerramento = true;
    c.DataEncerramento = agora;
    c.UsuarioEncerramento = usuario;
    return c;
}

TCamposSituacaoRecepcao TCamposSituacaoRecepcao::DesfazEncerramento() {
    TCamposSituacaoRecepcao c = Desativacao();
    c.GravaEncerramento = true;
    c.DataEncerramento = Variant::Null();
    c.UsuarioEncerramento = Variant::Null();
    return c;
}

namespace {

void Escreve(db::TQuery& MainTable, const char* campo, const Variant& valor) {
    db::TField& f = MainTable.FieldByName(campo);
    // The list reads the closing date as its dd/mm/yyyy text, which its update object turns back into a
    // date: a date written there is written as that text.
    if (valor.Type() == VarType::Date && f.DataType() == db::FieldType::String)
        f.SetAsString(FormatDateTime("dd/mm/yyyy", valor.ToDateTime()));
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

} // namespace vornu::receiving
