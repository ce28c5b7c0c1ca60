// The reception editor's header exits: entity (with its sanitary data and supplier rule), access key (the
// entry-note and exit-note checks), transport company, warehouse and slaughter authorisation.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/ChaveAcesso.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/SqlOrdemRecebimentoDetalhe.h"

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// Strips spaces only; tabs and line breaks stay. Text that is empty or all spaces gives an empty
// string. For "  12 " the first kept position is 2 and the last is 3, so 3 - 2 + 1 = 2 characters
// are copied: "12".
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A null field counts as 0, so the tests below treat "not filled in" and 0 alike.
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The entity whose tax number, reduced to digits, is the key's CNPJ; Null when none.
Variant BuscaEntidadePorDocumento(const std::string& documento) {
    // Only the first row is read, so when several entities share the document the query's order
    // decides which one is taken.
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(SqlEntidadePorDocumento());
    q.ParamByName("documento").SetAsString(documento);
    q.Open();
    return q.Eof() ? Variant() : q.FieldByName("CODIGO_ENTIDADE").Value();
}

} // namespace

// Also called directly by both access key checks after they write CODIGO_ENTIDADE. Outside edit
// state the name is not looked up again, and the active check relies on the name already in the
// row. An inactive entity aborts before the sanitary data and the supplier rule are refreshed, and
// the abort also ends a calling key check.
void TF_OrdemRecebimentoDetalhe::DBEdt_EntidadeExit(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    const Variant codigo = t.FieldByName("CODIGO_ENTIDADE").Value();
    // 1.
    if (EmEdicao())
        t.FieldByName("NOME_ENTIDADE").SetValue(dbutil::BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
    // 2.
    if (!Trim(t.FieldByName("NOME_ENTIDADE").AsString()).empty()) {
        // The name lookup above doubles as the existence test: a code without a name skips this
        // check. An entity without an id is asked about as id 0.
        const Variant id = dbutil::BuscaCampo("VORNU_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", codigo);
        if (dbutil::EntidadeAtiva(id.IsEmptyOrNull() ? 0 : id.ToDouble()) == 0) {
            ShowError(QString::fromUtf8("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
            vornu::Abort();
        }
    }
    // 3.
    AtualizaDadosSanitarios(codigo);
    VerificaFormaRecepcaoFornecedor();
}

// Copies the entity's sanitary fields into the reception, writing only those that differ. An
// entity without a row, or a reception not in edit state, leaves the present values alone.
void TF_OrdemRecebimentoDetalhe::AtualizaDadosSanitarios(const Variant& Codigo) {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(SqlDadosSanitarios());
    q.ParamByName("CODIGO_ENTIDADE").SetValue(Codigo);
    q.Open();
    if (q.Eof() || !EmEdicao()) return;
    db::TQuery& t = *Lista->MainTable;
    const db::TField& sif = q.FieldByName("SIF");
    db::TField& sifRecepcao = t.FieldByName("SIF");
    // Nullness is compared before the numbers, so a null SIF and a SIF of 0 count as different,
    // while two nulls cause no write. With null in the entity and 12 in the reception, the first
    // test is true and the null is copied.
    if (sif.IsNull() != sifRecepcao.IsNull() || (!sif.IsNull() && sif.AsInteger() != sifRecepcao.AsInteger()))
        sifRecepcao.SetValue(sif.Value());
    for (const char* campo : {"ORGAO_SANITARIO", "CNPJ"}) {
        if (q.FieldByName(campo).AsString() != t.FieldByName(campo).AsString()) t.FieldByName(campo).SetValue(q.FieldByName(campo).Value());
    }
}

void TF_OrdemRecebimentoDetalhe::DBEdt_ChaveAcessoNFeExit(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    const std::string chave = Trim(t.FieldByName("CHAVE_ACESSO_NFE").AsString());
    if (chave.empty()) {
        // Emptying the key drops the number and series but keeps the entity.
        if (EmEdicao()) {
            t.FieldByName("NUMERO_NOTA_ENTRADA").Clear();
            t.FieldByName("SERIE").Clear();
        }
    } else {
        // The list's check comes before either routine splits the key into its parts. It also runs
        // outside edit state, where both routines return at once.
        Lista->ValidaChaveAcessoNFe(chave);
        // Only a cancellation is matched against exit notes; every other type, a blank one
        // included, goes to the entry notes.
        if (Trim(t.FieldByName("TIPO_RECEPCAO").AsString()) != TipoRecepcao::CancelamentoNFe) ValidaChaveNotaEntrada(chave);
        else ValidaChaveNotaSaida(chave);
    }
    // Reached for an empty key too, but not when one of the checks aborts.
    HabilitaChaveAcessoEntidade();
}

void TF_OrdemRecebimentoDetalhe::ValidaChaveNotaEntrada(const std::string& Chave) {
    if (!EmEdicao()) return;
    db::TQuery& t = *Lista->MainTable;
    const TDadosChaveAcesso dados = LeChaveAcesso(Chave);
    // Undoes what is derived from the key, for both refusals below; the key itself stays in the
    // row.
    auto limpa = [&t] {
        t.FieldByName("NUMERO_NOTA_ENTRADA").Clear();
        t.FieldByName("SERIE").Clear();
        t.FieldByName("CODIGO_ENTIDADE").Clear();
    };
    // 1.
    const Variant entidade = BuscaEntidadePorDocumento(dados.Cnpj);
    if (entidade.IsEmptyOrNull()) {
        std::string cnpj = dados.Cnpj;
        ShowError(Q("Atenção! Não localizado uma entidade para o CNPJ/CPF da Chave de Acesso NFe (" + dbutil::FormataCNPJ(cnpj) +
                    "). Por favor, verifique!"));
        limpa();
        vornu::Abort();
    }
    // 2.
    t.FieldByName("NUMERO_NOTA_ENTRADA").SetAsString(dados.Numero);
    t.FieldByName("SERIE").SetAsString(dados.Serie);
    t.FieldByName("CODIGO_ENTIDADE").SetValue(entidade);
    // Setting the field does not leave the edit, so its exit is run by hand to bring the name,
    // sanitary data and supplier rule in line with the new code.
    DBEdt_EntidadeExit(DBEdt_Entidade);
    // 3.
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(SqlNotasEntradaDaChave());
    q.ParamByName("NUMERO_NOTA_ENTRADA").SetValue(t.FieldByName("NUMERO_NOTA_ENTRADA").Value());
    q.ParamByName("CODIGO_ENTIDADE").SetValue(entidade);
    q.Open();
    // No entry note with this number for the entity is accepted; the values read from the key then
    // stand.
    if (q.Eof()) return;
    // All three conditions must hold for a refusal, and a null POSSUI_RECEPCAO_FISICA counts as 0,
    // which lets the note through.
    if (q.FieldByName("SITUACAO").AsString() == "F" && q.FieldByName("RECEPCAO_FISICA").AsString() == "O" &&
        Numero(q.FieldByName("POSSUI_RECEPCAO_FISICA")) == 1) {
        ShowWarning(QString::fromUtf8("Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!"));
        limpa();
        // Run again after the code is cleared, so the name and supplier rule do not stay those of
        // the refused entity. It must precede the abort, which leaves the routine.
        DBEdt_EntidadeExit(DBEdt_Entidade);
        vornu::Abort();
    }
    // The recorded series replaces the one from the key: if the key gives 1 and the note is stored
    // with 001, the row ends with 001.
    t.FieldByName("SERIE").SetValue(q.FieldByName("SERIE").Value());
}

void TF_OrdemRecebimentoDetalhe::ValidaChaveNotaSaida(const std::string& Chave) {
    if (!EmEdicao()) return;
    db::TQuery& t = *Lista->MainTable;
    const TDadosChaveAcesso dados = LeChaveAcesso(Chave);
    // 1.
    const Variant entidade = BuscaEntidadePorDocumento(dados.Cnpj);
    if (entidade.IsEmptyOrNull()) {
        std::string cnpj = dados.Cnpj;
        ShowError(Q("Atenção! Não localizado uma entidade para o CNPJ/CPF da Chave de Acesso NFe (" + dbutil::FormataCNPJ(cnpj) +
                    "). Por favor, verifique!"));
        t.FieldByName("NUMERO_NOTA_ENTRADA").Clear();
        t.FieldByName("SERIE").Clear();
        t.FieldByName("CODIGO_ENTIDADE").Clear();
        vornu::Abort();
    }
    // 2.
    t.FieldByName("NOTA_SAIDA").SetAsString(dados.Numero);
    t.FieldByName("SERIE").SetAsString(dados.Serie);
    t.FieldByName("CODIGO_ENTIDADE").SetValue(entidade);
    DBEdt_EntidadeExit(DBEdt_Entidade);
    // 3.
    if (Trim(t.FieldByName("NOTA_SAIDA").AsString()).empty()) return;
    // A parameter of 1 looks for an authorised or denied document; any other value, including the
    // 0 given without a parameter row, looks for a cancelled one. The same flag picks the error
    // text below.
    const bool exigeAutorizada = Parametro("EXIGE_RECEPCAO_CANCELAMENTO") == 1;
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(SqlNotaSaidaCancelada());
    q.ParamByName("NOTA_SAIDA").SetValue(t.FieldByName("NOTA_SAIDA").Value());
    q.ParamByName("SERIE").SetValue(t.FieldByName("SERIE").Value());
    q.ParamByName("CODIGO_ENTIDADE").SetValue(entidade);
    q.ParamByName("exige_autorizada").SetAsInteger(exigeAutorizada ? 1 : 0);
    q.Open();
    // 4.
    if (q.Eof()) {
        const std::string numero = t.FieldByName("NOTA_SAIDA").AsString();
        ShowError(Q("Documento Fiscal " + numero +
                    (exigeAutorizada ? ", não localizado. O Documento deverá estar Autorizado ou Denegado."
                                     : ", não localizado. O Documento deverá estar Cancelado.")));
        vornu::Abort();
    }
    // 5.
    t.FieldByName("SERIE_NOTA_SAIDA").SetValue(q.FieldByName("SERIE").Value());
    t.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    // The exit note found also becomes the reception's entry note number and document, which the
    // entry note check does not do for DOCUMENTO.
    t.FieldByName("NUMERO_NOTA_ENTRADA").SetValue(q.FieldByName("NOTA_SAIDA").Value());
    t.FieldByName("DOCUMENTO").SetValue(q.FieldByName("NOTA_SAIDA").Value());
    t.FieldByName("SERIE").SetValue(q.FieldByName("SERIE").Value());
}

void TF_OrdemRecebimentoDetalhe::DBEdt_TransportadoraExit(QObject*) {
    if (!EmEdicao()) return;
    db::TQuery& t = *Lista->MainTable;
    const Variant codigo = t.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value();
    const Variant nome = dbutil::BuscaCampo("VORNU_VEN.Transportadora", "Razao_Social", "SEQUENCIAL_TRANSPORTADORA", "", codigo);
    t.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetValue(nome);
    // A code without a company name leaves the name blank and ends here without a message.
    if (nome.IsEmptyOrNull() || Trim(nome.ToString()).empty()) return;
    const Variant id = dbutil::BuscaCampo("VORNU_VEN.Transportadora", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA", "", codigo);
    if (dbutil::EntidadeAtiva(id.IsEmptyOrNull() ? 0 : id.ToDouble()) == 0) {
        ShowError(QString::fromUtf8("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
        vornu::Abort();
    }
}

void TF_OrdemRecebimentoDetalhe::DBEdt_AlmoxarifadoPadraoExit(QObject*) {
    if (!EmEdicao()) return;
    db::TQuery& t = *Lista->MainTable;
    db::TField& codigo = t.FieldByName("CODIGO_ALMOXARIFADO");
    // An empty warehouse is allowed; only its name is cleared.
    if (Trim(codigo.AsString()).empty()) {
        t.FieldByName("NOME_ALMOXARIFADO").Clear();
        return;
    }
    const Variant empresa = Lista->EmpresaSelecionada();
    // The search is limited to the selected company. Format "0" writes the number without
    // decimals, so company 12 gives "CODIGO_EMPRESA = 12"; with no company selected the condition
    // uses 0.
    const Variant nome = dbutil::BuscaCampo("VORNU_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO",
                                            "CODIGO_EMPRESA = " + FormatFloat("0", empresa.IsEmptyOrNull() ? 0 : empresa.ToDouble()),
                                            codigo.Value());
    if (nome.IsEmptyOrNull() || Trim(nome.ToString()).empty()) {
        ShowError(QString::fromUtf8("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        // Code and name are cleared together before the abort, so a refused code does not remain
        // in the row.
        codigo.Clear();
        t.FieldByName("NOME_ALMOXARIFADO").Clear();
        vornu::Abort();
    }
    t.FieldByName("NOME_ALMOXARIFADO").SetValue(nome);
}

void TF_OrdemRecebimentoDetalhe::DBEdt_HabilitacaoExit(QObject*) {
    if (!EmEdicao()) return;
    db::TQuery& t = *Lista->MainTable;
    db::TField& id = t.FieldByName("ID_DESTINO_ABATE");
    // Null and 0 both mean no authorisation, and 0 is stored as null.
    if (Numero(id) == 0) {
        id.Clear();
        t.FieldByName("PROCEDENCIA").Clear();
        return;
    }
    // NVL makes a null ATIVO count as active. Inactive rows are filtered out by the search, so a
    // missing and an inactive authorisation give the same empty result and share one message.
    const Variant descricao = dbutil::BuscaCampo("VORNU_PEC.DESTINO_ABATE", "DESCRICAO", "ID_DESTINO_ABATE", "NVL(ATIVO, 1) = 1", id.Value());
    if (descricao.IsEmptyOrNull()) {
        ShowError(QString::fromUtf8("Habilitação não cadastrada ou inativa. Por favor, verifique!"));
        t.FieldByName("PROCEDENCIA").Clear();
        id.Clear();
        // Focus returns to the edit only if it can take it at that moment.
        if (CanFocus(DBEdt_Habilitacao)) DBEdt_Habilitacao->setFocus();
        vornu::Abort();
    }
    t.FieldByName("PROCEDENCIA").SetValue(descricao);
}

} // namespace vornu::receiving
