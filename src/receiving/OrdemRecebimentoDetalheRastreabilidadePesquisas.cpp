// The lookups of the slaughter grid's columns: the chosen product, species, age class, breed or
// disqualification reason is written into the current traced row with its description.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/SqlRastreabilidade.h"

namespace vornu::receiving {

namespace {

// The search window is a shared form that may not exist yet, so its absence raises an error here,
// before the callers touch the traced row.
Variant Pesquisa(const std::string& sql) {
    if (!framework::F_PesquisaGlobal5) throw GeneralError("A pesquisa não está disponível.");
    return framework::F_PesquisaGlobal5->Open(sql, 2, 1, 1, framework::pgWordSearch);
}

} // namespace

// Turns a search result into a writable row. An empty choice gives null and leaves the row and its
// state as they were, so callers must test the pointer before writing. A row already in edit or
// insert is used as it stands. Nothing here posts: the row stays in edit with the new values.
db::TDataSet* TF_OrdemRecebimentoDetalhe::RastreadoParaPesquisa(const Variant& escolha) {
    if (escolha.IsEmptyOrNull()) return nullptr;
    db::TQuery& q = *Q_RastreabilidadeAbate;
    if (q.State() != db::dsEdit && q.State() != db::dsInsert) q.Edit();
    return &q;
}

void TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeCODIGO_PRODUTOPropertiesButtonClick(QObject*) {
    // The reception's traceability type picks the search: "A" asks for the slaughter products, any
    // other value for the other list.
    const bool abate = Lista->MainTable->FieldByName("TIPO_RASTREABILIDADE").AsString() == "A";
    const Variant codigo = Pesquisa(SqlPesquisaProdutoRastreabilidade(abate));
    db::TDataSet* r = RastreadoParaPesquisa(codigo);
    if (!r) return;
    r->FieldByName("CODIGO_PRODUTO").SetValue(codigo);
    auto produto = dbutil::BuscaRegistro("VORNU_VEN.PRODUTO", "DESCRICAO, SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", codigo);
    // The indexes follow the order of the column list given to the lookup. When no product is
    // found both fields are set to null, so the previous product's description and sequence do not
    // stay beside the new code.
    r->FieldByName("DESCRICAO_PRODUTO").SetValue(produto ? (*produto)[0].Value() : Variant());
    r->FieldByName("SEQUENCIAL_PRODUTO").SetValue(produto ? (*produto)[1].Value() : Variant());
}

void TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeESPECIE_GADO_DESCRICAOPropertiesButtonClick(QObject*) {
    const Variant id = Pesquisa(SqlPesquisaEspecie());
    db::TDataSet* r = RastreadoParaPesquisa(id);
    if (!r) return;
    // This search returns the id itself, so the row is looked up by ID_ESPECIE_GADO. Product, age
    // and breed are chosen by code instead, and their lookup also brings the internal key.
    auto especie = dbutil::BuscaRegistro("VORNU_PEC.ESPECIE_GADO", "DESCRICAO, SEXO", "ID_ESPECIE_GADO", "", id);
    const std::string sexo = especie && !(*especie)[1].IsNull() ? (*especie)[1].AsString() : std::string();
    r->FieldByName("ID_ESPECIE").SetValue(id);
    r->FieldByName("ESPECIE_GADO_DESCRICAO").SetValue(especie ? (*especie)[0].Value() : Variant());
    r->FieldByName("SEXO").SetValue(especie ? (*especie)[1].Value() : Variant());
    r->FieldByName("SEXO_DESCRICAO").SetAsString(sexo == "F" ? "FEMEA" : "MACHO");
}

void TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeIDADE_DESCRICAOPropertiesButtonClick(QObject*) {
    const Variant codigo = Pesquisa(SqlPesquisaIdade());
    db::TDataSet* r = RastreadoParaPesquisa(codigo);
    if (!r) return;
    // The user picks a code, but the row keeps ID_IDADE as well, so both are written together and
    // cannot point to different ages.
    auto idade = dbutil::BuscaRegistro("VORNU_PEC.IDADE", "DESCRICAO, ID_IDADE", "CODIGO_IDADE", "", codigo);
    r->FieldByName("CODIGO_IDADE").SetValue(codigo);
    r->FieldByName("IDADE_DESCRICAO").SetValue(idade ? (*idade)[0].Value() : Variant());
    r->FieldByName("ID_IDADE").SetValue(idade ? (*idade)[1].Value() : Variant());
}

void TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeDESCRICAO_RACAPropertiesButtonClick(QObject*) {
    // An imported row keeps its breed: the column's editor is read-only there.
    if (!ViewRastreabilidade->ColumnByFieldName("DESCRICAO_RACA")->Editing() || ViewRastreabilidade->ReadOnly()) return;
    // Reached only past the read-only test, so no search opens for a choice the row could not
    // take.
    const Variant codigo = Pesquisa(SqlPesquisaRaca());
    db::TDataSet* r = RastreadoParaPesquisa(codigo);
    if (!r) return;
    auto raca = dbutil::BuscaRegistro("VORNU_PEC.RACA", "DESCRICAO, ID_RACA", "CODIGO_RACA", "", codigo);
    r->FieldByName("CODIGO_RACA").SetValue(codigo);
    r->FieldByName("DESCRICAO_RACA").SetValue(raca ? (*raca)[0].Value() : Variant());
    r->FieldByName("ID_RACA").SetValue(raca ? (*raca)[1].Value() : Variant());
}

void TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeDESCLASSIFICACAO_DESCRICAOPropertiesButtonClick(QObject*) {
    const Variant sigla = Pesquisa(SqlPesquisaDesclassificacao());
    db::TDataSet* r = RastreadoParaPesquisa(sigla);
    if (!r) return;
    // The chosen abbreviation is itself the stored value, so there is no id to fetch and a
    // single-column lookup is enough for the description.
    r->FieldByName("MOTIVO_DESCLASSIFICACAO").SetValue(sigla);
    r->FieldByName("DESCLASSIFICACAO_DESCRICAO")
        .SetValue(dbutil::BuscaCampo("VORNU_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA", "", sigla));
}

} // namespace vornu::receiving
