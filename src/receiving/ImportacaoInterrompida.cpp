/*
 * Keeps one row for each import in progress, tying it to its reception, and takes back what an
 * interrupted import had stored. VinculaImportacaoAberta writes that row, ImportacaoAberta looks
 * for it and FechaImportacaoAberta removes it. EsvaziaImportacaoInterrompida deletes the import's
 * contents but leaves the row, so closing the import remains a separate call. Only the emptying
 * starts a transaction of its own; the other functions leave that to their caller.
 */
#include "receiving/ImportacaoInterrompida.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <initializer_list>
#include <string>

namespace vornu::receiving {

namespace {

// The reading-consistency rows made from the import's items.
const char* const kConsistenciasDaImportacao = R"sql(SELECT I.ID_CONSISTENCIA_ITEM_RECEPCAO
  FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A
 WHERE A.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO
   AND I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO)sql";

void Executa(const std::string& sql, std::initializer_list<std::pair<const char*, double>> parametros)
{
    db::TQuery q("Q_ImportacaoAberta");
    q.SQL.Add(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetAsFloat(valor);
    q.ExecSQL();
}

// The statement passed in must name its count QTDE and take the import's key as its only
// parameter.
long long Conta(const std::string& sql, double IdImportacao)
{
    db::TQuery q("Q_ImportacaoAberta");
    q.SQL.Add(sql);
    q.ParamByName("ID_IMPORTACAO_PRODUTO").SetAsFloat(IdImportacao);
    q.Open();
    return q.FieldByName("QTDE").AsLargeInt();
}

// The connection is looked up by name at each call and is not owned here; a missing one raises an
// error before anything is dereferenced.
db::TDatabase& Banco()
{
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    if (!banco) throw GeneralError("database 'Data_Base' not found");
    return *banco;
}

} // namespace

void VinculaImportacaoAberta(double IdRecepcao, bool RecepcaoGravada, double IdImportacao, double IdLayout)
{
    // A reception not stored yet is stored with its link by the hand-over itself.
    if (RecepcaoGravada)
        Executa("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO, "
                "ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
                {{"ID_IMPORTACAO_PRODUTO", IdImportacao}, {"ID_LAYOUT_ARQUIVO_EXP_REC", IdLayout},
                 {"ID_RECEPCAO_PRODUTO", IdRecepcao}});
    // Deleting first lets the same import be linked again: a second call replaces the row, and the
    // import points to the latest reception.
    Executa("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
            {{"ID_IMPORTACAO_PRODUTO", IdImportacao}});
    Executa("INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA (ID_IMPORTACAO_PRODUTO, ID_RECEPCAO_PRODUTO) "
            "VALUES (:ID_IMPORTACAO_PRODUTO, :ID_RECEPCAO_PRODUTO)",
            {{"ID_IMPORTACAO_PRODUTO", IdImportacao}, {"ID_RECEPCAO_PRODUTO", IdRecepcao}});
}

bool ImportacaoAberta(double IdImportacao)
{
    return Conta("SELECT COUNT(*) QTDE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA "
                 " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
                 IdImportacao) > 0;
}

// Returns true when the import was emptied, even if it had no items, and false when it was left
// untouched because something of it is in use. Database errors are raised, not reported as false.
bool EsvaziaImportacaoInterrompida(double IdImportacao)
{
    db::TDatabase& banco = Banco();
    // An open transaction belongs to the caller, who then commits or rolls back; this function
    // ends only one it started itself.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        // A received box or a packing list in use belongs to a reception already: nothing is taken back.
        const long long recebidas = Conta(std::string("SELECT COUNT(*) QTDE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                                      " WHERE ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL "
                                                      "   AND ID_CONSISTENCIA_ITEM_RECEPCAO IN (") +
                                              kConsistenciasDaImportacao + ")",
                                          IdImportacao);
        // An import whose SEQUENCIAL_ROMANEIO is null matches no reception, since SQL's equality
        // never holds for null, so it counts 0 here.
        const long long emUso = Conta("SELECT COUNT(*) QTDE FROM VORNU_VEN.RECEPCAO_PRODUTO R, VORNU_VEN.IMPORTACAO_PRODUTO P "
                                      " WHERE P.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO "
                                      "   AND R.NUMERO_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                                      IdImportacao);
        const bool esvazia = recebidas == 0 && emUso == 0;
        if (esvazia) {
            const std::pair<const char*, double> id{"ID_IMPORTACAO_PRODUTO", IdImportacao};
            // The deletes go from the consistency rows to the items to the files because each is
            // found through the next. With the items gone first, the subquery would return no keys
            // and the consistency rows would stay behind.
            Executa(std::string("DELETE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_CONSISTENCIA_ITEM_RECEPCAO IN (") +
                        kConsistenciasDaImportacao + ")",
                    {id});
            // Items carry only their file's key, so the file rows must still exist here to lead
            // from the import to its items.
            Executa("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN "
                    "(SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                    "  WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO)",
                    {id});
            Executa("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
                    {id});
            // The packing list stays with the import, as after an undo: the next import step reuses it.
            Executa("UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = 'P', DATA_IMPORTACAO = NULL, "
                    "USUARIO_PROCESSAMENTO = NULL WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
                    {id});
        }
        // Commits also when nothing was deleted, so the transaction started above does not stay
        // open after a false result.
        if (propria) banco.Commit();
        return esvazia;
    } catch (...) {
        // InTransaction is asked again because the error may come from the commit itself, when
        // there may be nothing left to roll back.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// Removes only the mark: the import's items and the reception's link to it stay. Without a
// matching row the statement deletes nothing.
void FechaImportacaoAberta(double IdImportacao)
{
    Executa("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
            {{"ID_IMPORTACAO_PRODUTO", IdImportacao}});
}

} // namespace vornu::receiving
