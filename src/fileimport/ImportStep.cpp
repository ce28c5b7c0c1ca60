/*
 * Turns the stored items of an import into a packing list and consistency rows, and undoes that
 * step. GeraConsistenciaItemRecepcao and DesfazImportacao each start a transaction, lock the
 * import's row through TravaImportacao, write the related tables, and then change the edited row
 * with Altera and save it with Grava. Neither commits by itself: the transaction they started is
 * still open when Grava is called. On an error both roll back, put the row's former values back
 * into the editor and show the message.
 */
#include "fileimport/ImportStep.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Sequences.h"
#include <cmath>

namespace vornu::fileimport {

using Params = std::vector<std::pair<std::string, db::Value>>;

ImportacaoNoDataSet::ImportacaoNoDataSet(db::TDataSet& mainTable, std::function<void()> grava,
                                         std::function<void(const std::string&)> mostraErro)
    : mainTable_(mainTable), grava_(std::move(grava)), mostraErro_(std::move(mostraErro))
{
}

Variant ImportacaoNoDataSet::Valor(const std::string& coluna) const
{
    return mainTable_.FieldByName(coluna).Value();
}

void ImportacaoNoDataSet::Altera(const std::vector<std::pair<std::string, Variant>>& valores)
{
    // A row already being edited or inserted keeps its state and its other pending changes. The
    // values are only set here; saving them is left to Grava.
    if (mainTable_.State() != db::DataSetState::Edit && mainTable_.State() != db::DataSetState::Insert)
        mainTable_.Edit();
    for (const auto& [coluna, valor] : valores)
        mainTable_.FieldByName(coluna).SetValue(valor);
}

double ParametroDesmontarPallet(db::Session& session, double codigoEmpresa)
{
    const Variant v = session.QueryValue("SELECT DESMONTAR_PALLET_LER_ETQ_EXP FROM VORNU_PCP.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                         {{"CODIGO_EMPRESA", db::Value(Variant(codigoEmpresa))}}).v;
    // A null or empty parameter counts as 0, so the pallet column fed from it receives a number
    // rather than a null.
    return v.IsEmptyOrNull() ? 0.0 : v.ToDouble();
}

std::string TextoRomaneioEmUso(const std::string& romaneio, const std::string& recepcao, const std::string& data)
{
    return "Não será possivel desfazer a importação, pois o romaneio \"" + romaneio +
           "\" já está sendo utilizado na recepção de produtos \"" + recepcao + "\" - Data \"" + data +
           "\".\r\n Processo Cancelado!";
}

namespace {

// The packing list of an import: written once, on its first import.
const char* const kInsertRomaneio =
    "INSERT INTO VORNU_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE, KM_FINAL, "
    " KM_INICIAL, VALE, EXPEDIDO, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, "
    " NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM) "
    "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, TRUNC(SYSDATE), TRUNC(SYSDATE), 'D', 0, "
    " 0, 0, 1, 0, 0, 0, 0, 0, "
    " 0, 1, 0, 0, 0, 0, 0)";

// One consistency row from one stored item: the item's values go over as they are stored, so a null stays
// null; the pallet columns only for an item with a pallet.
const char* const kInsertConsistencia =
    "INSERT INTO VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, "
    " CODIGO_EMPRESA_DESTINO, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO, "
    " PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ESTORNO, SEGUNDA_VIA, REPROCESSAMENTO, REIMPRESSAO, QUANTIDADE, "
    " TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, DATA_VALIDADE, NUMERO_DOCUMENTO, NUMERO_NOTA_SAIDA, SERIE, BANDA, "
    " SEQUENCIA_ABATE, DATA_ABATE, ID_ESPECIE, SEXO, ID_IDADE, DIA, ID_REGISTRO_ABATE, CNPJ_FORNECEDOR, ID_PALLET, "
    " SEQUENCIAL_PRODUTO_PALLET, DESTINO_PALLET, DESMONTAR_AUTOMATICO_PALLET, TIPO_PALLET, TARA_PALLET, "
    " TARA_RACK_PALLET, TARA_STRECH_PALLET, TARA_CANTONEIRA_PALLET, CODIGO_SIF) "
    "SELECT :ID_CONSISTENCIA_ITEM_RECEPCAO, :CODIGO_EMPRESA, :CODIGO_EMPRESA, :SEQUENCIAL_ROMANEIO, I.NUMERO_CAIXA, "
    " I.DATA_PRODUCAO, I.DATA_PRODUCAO, I.SEQUENCIAL_PRODUTO, I.PESO_LIQUIDO, :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, "
    " 0, 0, 0, 0, I.QUANTIDADE, I.TARA_TOTAL, I.TARA_INTERNA, I.TARA_EXTERNA, I.DATA_VALIDADE, :DOCUMENTO, "
    " :DOCUMENTO, :SERIE, I.BANDA, I.SEQUENCIA_ABATE, I.DATA_ABATE, I.ID_ESPECIE, I.SEXO, I.ID_IDADE, I.DIA, "
    " I.ID_REGISTRO_ABATE, I.CNPJ_FORNECEDOR, "
    " CASE WHEN I.ID_PALLET > 0 THEN I.ID_PALLET END, "
    " CASE WHEN I.ID_PALLET > 0 THEN I.SEQUENCIAL_PRODUTO END, "
    " CASE WHEN I.ID_PALLET > 0 THEN 'PRD' END, "
    " CASE WHEN I.ID_PALLET > 0 THEN :DESMONTAR END, "
    " CASE WHEN I.ID_PALLET > 0 THEN 'N' END, "
    " CASE WHEN I.ID_PALLET > 0 THEN I.TARA_PALLET END, "
    " CASE WHEN I.ID_PALLET > 0 THEN I.TARA_RACK END, "
    " CASE WHEN I.ID_PALLET > 0 THEN I.TARA_STRECH END, "
    " CASE WHEN I.ID_PALLET > 0 THEN I.TARA_CANTONEIRA END, "
    " I.CODIGO_SIF "
    "  FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I "
    " WHERE I.ID_IMPORTACAO_PRODUTO_ITEM = :ID_IMPORTACAO_PRODUTO_ITEM";

std::string WholeText(double v)
{
    // Going through a whole number keeps decimals out of the text: 12.0 gives "12", where
    // converting the double directly would give "12.000000". Halves round away from zero.
    return std::to_string(std::llround(v));
}

// The stored items of the import, in the order they were stored.
std::vector<long long> ItensDaImportacao(db::Session& session, const Variant& importacao)
{
    std::vector<long long> ids;
    // The join goes through the file rows, so the items of every file stored under the import are
    // included, not just those of one file.
    auto st = session.Prepare(
        "SELECT I.ID_IMPORTACAO_PRODUTO_ITEM FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A "
        " WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
        "   AND A.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM");
    st->Bind("ID_IMPORTACAO_PRODUTO", db::Value(importacao));
    while (st->Step())
        ids.push_back(st->Column(0).v.ToInt64());
    return ids;
}

// Writes one consistency row per stored item and then links the item to it. The n-th item takes
// the n-th id, so both lists must keep their order and length. An import without items leaves the
// loop unentered and writes nothing.
void GravaConsistencias(db::Session& session, const Variant& importacao, const Variant& empresa, const Variant& romaneio,
                        const Variant& tipo, const Variant& especie, const HeaderDocument& header, double desmontar)
{
    const std::vector<long long> itens = ItensDaImportacao(session, importacao);
    // One id of the consistency sequence per item, taken at once.
    const std::vector<long long> ids =
        db::Sequences::NextValues(session, "VORNU_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", static_cast<long long>(itens.size()));
    auto insere = session.Prepare(kInsertConsistencia);
    auto liga = session.Prepare("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = :ID_CONSISTENCIA "
                                " WHERE ID_IMPORTACAO_PRODUTO_ITEM = :ID_IMPORTACAO_PRODUTO_ITEM");
    // These values are the same for every item and are bound once, before the loop. The loop binds
    // only the two ids again, so it relies on Reset keeping the other bindings. CODIGO_EMPRESA and
    // DOCUMENTO each stand twice in the statement and are bound once by name.
    insere->Bind("CODIGO_EMPRESA", db::Value(empresa));
    insere->Bind("SEQUENCIAL_ROMANEIO", db::Value(romaneio));
    insere->Bind("TIPO_MOVIMENTO", db::Value(tipo));
    insere->Bind("ESPECIE_MOVIMENTO", db::Value(especie));
    insere->Bind("DOCUMENTO", db::Value(Variant(static_cast<std::int64_t>(header.documento))));
    // The consistency row's series is text, as the reception's is.
    insere->Bind("SERIE", db::Value(Variant(WholeText(static_cast<double>(header.serie)))));
    insere->Bind("DESMONTAR", db::Value(Variant(desmontar)));
    for (std::size_t n = 0; n < itens.size(); ++n) {
        const long long item = itens[n];
        const Variant id(ids[n]);
        insere->Bind("ID_CONSISTENCIA_ITEM_RECEPCAO", db::Value(id));
        insere->Bind("ID_IMPORTACAO_PRODUTO_ITEM", db::Value(Variant(item)));
        // The consistency row is sent before the update that points the item at it, so the link
        // never precedes its target.
        insere->Send();
        insere->Reset();
        liga->Bind("ID_CONSISTENCIA", db::Value(id));
        liga->Bind("ID_IMPORTACAO_PRODUTO_ITEM", db::Value(Variant(item)));
        liga->Send();
        liga->Reset();
    }
    // Two writes per item: on the shared server they go without waiting for each answer, and the first
    // refusal among them is raised here, inside the step's transaction, which then rolls back whole.
    session.FinishSent();
}

// Another workstation may have imported or undone the import since this editor read it: its row is locked
// first thing in the transaction (the next one waits here for this one's end) and its status read again.
std::string TravaImportacao(db::Session& session, const Variant& importacao)
{
    return session
        .QueryValue("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO "
                    "FOR UPDATE",
                    {{"ID_IMPORTACAO_PRODUTO", db::Value(importacao)}})
        .v.ToString();
}

} // namespace

// Returns true only once the row has been saved with STATUS "I". A false result has two forms: a
// status other than "P" or "D" is refused and the row stays untouched, while an error during the
// step saves the row with STATUS "D" and its former date, user and packing list.
bool GeraConsistenciaItemRecepcao(db::Session& session, ImportacaoEditada& importacao, const HeaderDocument& header,
                                  double empresaAtual)
{
    const std::string status = importacao.Valor("STATUS").ToString();
    if (status != "P" && status != "D") {
        importacao.MostraErro(texts::kSituacaoInvalida);
        return false;
    }
    // What the row held before, so that a failed step saves it as it was, with STATUS "D" only.
    const Variant dataAntes = importacao.Valor("DATA_IMPORTACAO");
    const Variant usuarioAntes = importacao.Valor("USUARIO_PROCESSAMENTO");
    const Variant romaneioAntes = importacao.Valor("SEQUENCIAL_ROMANEIO");
    try {
        session.StartTransaction();
        const Variant id = importacao.Valor("ID_IMPORTACAO_PRODUTO");
        // The status checked above is the editor's copy and may be stale. If the editor still
        // holds "P" while another workstation has already saved "I", the locked read returns "I"
        // and the import is refused instead of being written twice.
        const std::string atual = TravaImportacao(session, id);
        if (atual != "P" && atual != "D") {
            // Imported by another workstation meanwhile: refused as the editor's own check refuses, and
            // the row is left as that workstation saved it.
            session.Rollback();
            // The rollback comes before the message, so the row lock is not held while the message
            // is shown.
            importacao.MostraErro(texts::kSituacaoInvalida);
            return false;
        }
        const Variant empresa = importacao.Valor("CODIGO_EMPRESA");
        auto tipo = session.Prepare(
            "SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.ESPECIE_RELACIONADA "
            "  FROM VORNU_PCP.PARAMETROS P, VORNU_MAT.TIPO_MOVIMENTACAO T "
            " WHERE T.CODIGO_TIPO_MOVIMENTACAO = P.RECEPCAO_IMPORTACAO_PRODUTO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        tipo->Bind("CODIGO_EMPRESA", db::Value(empresa));
        // Without a movement type set for the company no consistency row can be built, so the step
        // fails here, before a packing list number is drawn.
        if (!tipo->Step())
            throw GeneralError(texts::kSemTipoMovimentacao);
        const Variant codigoTipo = tipo->Column(0).v;
        const Variant especie = tipo->Column(1).v;
        // Both values were copied into their own Variants, so the query can be released before the
        // next statements run.
        tipo.reset();

        Variant romaneio = romaneioAntes;
        // An import that already has a packing list keeps it, and no second ROMANEIO row is
        // inserted. This happens after an undo, because DesfazImportacao clears the date and the
        // user but leaves SEQUENCIAL_ROMANEIO in place.
        if (romaneio.IsEmptyOrNull()) {
            romaneio = session.QueryValue("SELECT VORNU_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL").v;
            session.Execute(kInsertRomaneio, {{"SEQUENCIAL_ROMANEIO", db::Value(romaneio)},
                                              {"CODIGO_EMPRESA", db::Value(empresa)}});
        }
        // The pallet parameter is read for the current company, while the rows themselves carry
        // the import's own company; the two can differ.
        GravaConsistencias(session, id, empresa, romaneio, codigoTipo, especie, header,
                           ParametroDesmontarPallet(session, empresaAtual));
        // The date and the user come from the database, so they do not depend on the workstation's
        // clock or local login.
        const Variant agora = session.QueryValue("SELECT SYSDATE FROM DUAL").v;
        const Variant usuario = session.QueryValue("SELECT USER FROM DUAL").v;
        importacao.Altera({{"STATUS", Variant("I")},
                           {"DATA_IMPORTACAO", agora},
                           {"USUARIO_PROCESSAMENTO", usuario},
                           {"SEQUENCIAL_ROMANEIO", romaneio}});
        importacao.Grava();
        return true;
    } catch (const std::exception& e) {
        // The transaction may not be open at this point, for instance when starting it was what
        // failed, so it is tested before the rollback.
        if (session.InTransaction())
            session.Rollback();
        importacao.MostraErro(e.what());
    }
    // The rollback undoes the tables but not the values already set in the editor. If a first
    // import drew number 500 and then failed, its ROMANEIO row is gone, and restoring the former
    // empty value keeps the import from pointing at it. This save happens after the rollback, so
    // the "D" is not undone with the rest.
    importacao.Altera({{"STATUS", Variant("D")},
                       {"DATA_IMPORTACAO", dataAntes},
                       {"USUARIO_PROCESSAMENTO", usuarioAntes},
                       {"SEQUENCIAL_ROMANEIO", romaneioAntes}});
    importacao.Grava();
    return false;
}

bool DesfazImportacao(db::Session& session, ImportacaoEditada& importacao)
{
    // Only the three columns the undo changes are remembered; the packing list number is not
    // altered here and needs no copy.
    const Variant statusAntes = importacao.Valor("STATUS");
    const Variant dataAntes = importacao.Valor("DATA_IMPORTACAO");
    const Variant usuarioAntes = importacao.Valor("USUARIO_PROCESSAMENTO");
    try {
        session.StartTransaction();
        TravaImportacao(session, importacao.Valor("ID_IMPORTACAO_PRODUTO"));
        const Variant romaneio = importacao.Valor("SEQUENCIAL_ROMANEIO");
        auto uso = session.Prepare("SELECT ID_RECEPCAO_PRODUTO, DATA_RECEPCAO, NUMERO_ROMANEIO FROM VORNU_VEN.RECEPCAO_PRODUTO "
                                   " WHERE NUMERO_ROMANEIO = :NUMERO_ROMANEIO ORDER BY ID_RECEPCAO_PRODUTO");
        uso->Bind("NUMERO_ROMANEIO", db::Value(romaneio));
        // One reception using the packing list is enough to refuse, and the ordering makes the
        // message name the one with the lowest id. The error is raised outside the inner try, so
        // it reaches the user without the undo failure prefix.
        if (uso->Step())
            throw GeneralError(TextoRomaneioEmUso(romaneio.ToString(), uso->Column(0).v.ToString(),
                                                  uso->Column(1).v.ToString()));
        uso.reset();
        try {
            // The items drop their links before the linked rows are deleted, so no item refers to
            // a missing consistency row in between.
            session.Execute("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = NULL "
                            " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO "
                            "   FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO)",
                            {{"ID_IMPORTACAO_PRODUTO", db::Value(importacao.Valor("ID_IMPORTACAO_PRODUTO"))}});
            // The rows are found by packing list number, not by item, so everything recorded under
            // that number goes. A null number matches no row, since an SQL comparison with null is
            // never true.
            session.Execute("DELETE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                            {{"SEQUENCIAL_ROMANEIO", db::Value(romaneio)}});
            // With STATUS back at "P" the import is accepted again by
            // GeraConsistenciaItemRecepcao.
            importacao.Altera({{"STATUS", Variant("P")},
                               {"DATA_IMPORTACAO", Variant::Null()},
                               {"USUARIO_PROCESSAMENTO", Variant::Null()}});
            importacao.Grava();
        } catch (const std::exception& e) {
            // Errors from the writes and from the save are wrapped with the undo text and thrown
            // again, so the outer handler does the rollback and the message in one place.
            throw GeneralError(texts::kFalhaDesfazer + std::string(e.what()));
        }
        return true;
    } catch (const std::exception& e) {
        if (session.InTransaction())
            session.Rollback();
        // The former values go back into the edited row without a call to Grava, unlike a failed
        // import, which saves its "D" status.
        importacao.Altera({{"STATUS", statusAntes}, {"DATA_IMPORTACAO", dataAntes}, {"USUARIO_PROCESSAMENTO", usuarioAntes}});
        importacao.MostraErro(e.what());
        return false;
    }
}

} // namespace vornu::fileimport
