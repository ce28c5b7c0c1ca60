// The reception editor's lookups (entity, purchase order, transport company, warehouse, authorisation) and
// F3 in their edits. A result is written into the field and the edit's exit runs, as if it had been typed.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/QueryParams.h"
#include "receiving/OrdemRecebimento.h"

namespace vornu::receiving {

using namespace vornu::ui;
using framework::F_PesquisaGlobal5;
using framework::pgWordSearch;

namespace {

// A numeric key pasted into a lookup's text: digits only, "NULL" when there is none.
std::string NumeroSql(const Variant& v) {
    // A comparison with NULL is not true in SQL, so an order search without an entity, or a
    // warehouse search without a company, is still valid text and lists no row.
    if (v.IsEmptyOrNull()) return "NULL";
    // The mask "0" writes the key without decimals or separators, 1234 as "1234", so that a local
    // decimal comma cannot split the statement.
    return FormatFloat("0", v.ToDouble());
}

// The argument resultado is the position, counted from 1, of the column whose value comes back: 2
// takes the code in the entity search and 5 takes the ROWID in the order search. Changing a
// SELECT's column order means changing this number with it.
Variant Pesquisa(const std::string& sql, int resultado, int campo, int operador) {
    if (!F_PesquisaGlobal5) throw GeneralError("A pesquisa não está disponível.");
    return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch);
}

// EXISTS, not a join, keeps an entity that has both relationship types on a single row of the
// list.
std::string SqlPesquisaEntidade() {
    // "CPF/CNPJ" without ".", "-" and "/", so a search by the digits finds the entity.
    return "SELECT REPLACE(REPLACE(REPLACE(E.CPF_CNPJ, '.', ''), '-', ''), '/', '') \"CPF/CNPJ\", "
           "E.CODIGO_ENTIDADE \"Código\", E.RAZAO_SOCIAL \"Razão Social\", E.NOME_FANTASIA \"Fantasia\" "
           "FROM VORNU_VEN.V_ENTIDADE E "
           "WHERE EXISTS (SELECT 1 FROM VORNU_VEN.RELACIONAMENTO_ENTIDADE R "
           "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND R.CODIGO_TIPO_ENTIDADE IN (1, 3))";
}

// Lists approved orders without DATA_BAIXA, for the supplier whose code is the entity's code and
// for suppliers whose CGC_MATRIZ is that supplier's CGC. A head office therefore also brings the
// orders of its branches. The code is pasted in twice, so both places must go through NumeroSql.
std::string SqlPesquisaOrdemCompra(const Variant& codigoEntidade) {
    const std::string codigo = NumeroSql(codigoEntidade);
    return "SELECT OC.NUMERO_ORDEM \"Ordem Compra\", OC.ANO_ORDEM_COMPRA \"Ano\", OC.NUMERO_ORDEM_COMPRA \"Número\", "
           "OC.DATA_EMISSAO \"Data Emissão\", OC.ROWID \"ROWID\" "
           "FROM VORNU_MAT.ORDEM_COMPRA OC "
           "WHERE OC.APROVADO = 'S' AND OC.DATA_BAIXA IS NULL "
           "AND (OC.CODIGO_FORNECEDOR = " +
           codigo +
           " OR OC.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM VORNU_MAT.FORNECEDOR F "
           "WHERE F.CGC_MATRIZ = (SELECT M.CGC FROM VORNU_MAT.FORNECEDOR M WHERE M.CODIGO_FORNECEDOR = " +
           codigo + ")))";
}

} // namespace

// The order of steps matters: the field is written, the edit's link is reset, and then the exit
// handler runs and finds the new value in place. A null result means that nothing was chosen, and
// it leaves the reception out of edit state if it was not being edited.
void TF_OrdemRecebimentoDetalhe::GravaResultado(const Variant& resultado, const char* campo, TDBEdit* edit,
                                                void (TF_OrdemRecebimentoDetalhe::*saida)(QObject*), QObject* Sender) {
    if (resultado.IsNull()) return;
    db::TQuery& t = *Lista->MainTable;
    if (!EmEdicao()) t.Edit();
    t.FieldByName(campo).SetValue(resultado);
    if (edit) edit->DataLink().Reset();
    (this->*saida)(Sender);
}

void TF_OrdemRecebimentoDetalhe::Btn_EntidadeClick(QObject* Sender) {
    if (CanFocus(DBEdt_Entidade)) DBEdt_Entidade->setFocus();
    GravaResultado(Pesquisa(SqlPesquisaEntidade(), 2, 1, 3), "CODIGO_ENTIDADE", DBEdt_Entidade,
                   &TF_OrdemRecebimentoDetalhe::DBEdt_EntidadeExit, Sender);
}

// An order is identified by year and number together, while the search returns one value. The
// search therefore returns the ROWID, and a second query reads both parts from it. This is why
// GravaResultado, which writes a single field, is not used here.
void TF_OrdemRecebimentoDetalhe::Btn_OrdemCompraClick(QObject*) {
    if (CanFocus(DBEdt_OrdemCompra)) DBEdt_OrdemCompra->setFocus();
    db::TQuery& t = *Lista->MainTable;
    const Variant linha = Pesquisa(SqlPesquisaOrdemCompra(t.FieldByName("CODIGO_ENTIDADE").Value()), 5, 1, 1);
    if (linha.IsNull() || linha.ToString().empty()) return;
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM VORNU_MAT.ORDEM_COMPRA WHERE ROWID = :LINHA");
    q.ParamByName("LINHA").SetValue(linha);
    q.Open();
    // The order can be gone by the time it is read again; both fields then keep their values and
    // the reception is not put into edit state.
    if (q.Eof()) return;
    if (!EmEdicao()) t.Edit();
    t.FieldByName("ANO_ORDEM_COMPRA").SetValue(q.FieldByName("ANO_ORDEM_COMPRA").Value());
    t.FieldByName("NUMERO_ORDEM_COMPRA").SetValue(q.FieldByName("NUMERO_ORDEM_COMPRA").Value());
}

void TF_OrdemRecebimentoDetalhe::Btn_TransportadoraClick(QObject* Sender) {
    if (CanFocus(DBEdt_Transportadora)) DBEdt_Transportadora->setFocus();
    const std::string sql = "SELECT E.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\" "
                            "FROM VORNU_VEN.Transportadora T INNER JOIN VORNU_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE";
    GravaResultado(Pesquisa(sql, 2, 1, 1), "SEQUENCIAL_TRANSPORTADORA", DBEdt_Transportadora,
                   &TF_OrdemRecebimentoDetalhe::DBEdt_TransportadoraExit, Sender);
}

void TF_OrdemRecebimentoDetalhe::Btn_AlmoxarifadoPadraoClick(QObject* Sender) {
    // Also the returns page's button: the focus goes to the reception page's edit.
    if (CanFocus(DBEdt_AlmoxarifadoPadrao)) DBEdt_AlmoxarifadoPadrao->setFocus();
    // The warehouses are limited to the company selected in the list form, not to a field of the
    // reception.
    const std::string sql = "SELECT NOME \"Nome\", CODIGO_ALMOXARIFADO \"Código\" FROM VORNU_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = " +
                            NumeroSql(Lista->EmpresaSelecionada());
    GravaResultado(Pesquisa(sql, 2, 1, 1), "CODIGO_ALMOXARIFADO", DBEdt_AlmoxarifadoPadrao,
                   &TF_OrdemRecebimentoDetalhe::DBEdt_AlmoxarifadoPadraoExit, Sender);
}

void TF_OrdemRecebimentoDetalhe::Btn_HabilitacaoClick(QObject* Sender) {
    if (CanFocus(DBEdt_Habilitacao)) DBEdt_Habilitacao->setFocus();
    // A null ATIVO counts as 1, so destinations where the flag was not filled in are still
    // offered.
    const std::string sql = "SELECT DESCRICAO \"Descrição\", ID_DESTINO_ABATE \"Código\" FROM VORNU_PEC.DESTINO_ABATE "
                            "WHERE TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1";
    GravaResultado(Pesquisa(sql, 2, 1, 1), "ID_DESTINO_ABATE", DBEdt_Habilitacao, &TF_OrdemRecebimentoDetalhe::DBEdt_HabilitacaoExit,
                   Sender);
}

// F3 goes through the button's own click, so a disabled button also blocks the key. Key arrives by
// value, so the handlers below leave the caller's key unchanged.
void TF_OrdemRecebimentoDetalhe::TeclaPesquisa(int Key, TSpeedButton* botao) {
    if (Key == Qt::Key_F3 && botao->isEnabled()) botao->Click();
}

void TF_OrdemRecebimentoDetalhe::DBEdt_EntidadeKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) { TeclaPesquisa(Key, Btn_Entidade); }
// The year edit and the number edit open the same search, because one chosen order fills both
// fields.
void TF_OrdemRecebimentoDetalhe::DBEdt_OrdemCompraAnoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, Btn_OrdemCompra);
}
void TF_OrdemRecebimentoDetalhe::DBEdt_OrdemCompraKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, Btn_OrdemCompra);
}
void TF_OrdemRecebimentoDetalhe::DBEdt_TransportadoraKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, Btn_Transportadora);
}
void TF_OrdemRecebimentoDetalhe::DBEdt_AlmoxarifadoPadraoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, Btn_AlmoxarifadoPadrao);
}
void TF_OrdemRecebimentoDetalhe::DBEdt_HabilitacaoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, Btn_Habilitacao);
}

} // namespace vornu::receiving
