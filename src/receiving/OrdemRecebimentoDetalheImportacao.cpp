// The reception editor's "Importar" and "Layout" buttons on the "Consistência Leitura" page, and the query
// of the reception's import. The hand-over itself is the shared routine of ImportacaoRecepcao.h.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "platform/db/Field.h"
#include "receiving/ImportacaoRecepcao.h"

namespace vornu::receiving {

// Creates the import query and wires both buttons, so it has to run before ReabreDadosImportacao
// or a click makes use of them.
void TF_OrdemRecebimentoDetalhe::CriaImportacao()
{
    Q_DadosImportacao = std::make_unique<db::TQuery>("Q_DadosImportacao", "Data_Base");
    // The inner join yields no row as long as the reception has no ID_IMPORTACAO_PRODUTO.
    Q_DadosImportacao->SQL.Add(R"sql(SELECT IP.ID_IMPORTACAO_PRODUTO, IP.STATUS, IP.USUARIO_CRIACAO, IP.DATA_CRIACAO,
       IP.DATA_IMPORTACAO
  FROM VORNU_VEN.RECEPCAO_PRODUTO R
 INNER JOIN VORNU_VEN.IMPORTACAO_PRODUTO IP ON IP.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO
 WHERE R.ID_RECEPCAO_PRODUTO = :id_recepcao_produto)sql");
    Q_DadosImportacao->BeforeOpen = [this](db::TDataSet& d) { Q_DadosImportacaoBeforeOpen(d); };
    btn_importar->OnClick = [this](QObject* s) { btn_importarClick(s); };
    btn_layoutExp->OnClick = [this](QObject* s) { btn_layoutExpClick(s); };
}

void TF_OrdemRecebimentoDetalhe::Q_DadosImportacaoBeforeOpen(db::TDataSet&)
{
    // The ID is taken from the current MainTable row at each opening, so the query follows the
    // reception being edited.
    Q_DadosImportacao->ParamByName("id_recepcao_produto").SetValue(MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
}

void TF_OrdemRecebimentoDetalhe::ReabreDadosImportacao()
{
    // Closing first makes Open run the query again instead of keeping the rows already read.
    Q_DadosImportacao->Close();
    Q_DadosImportacao->Open();
}

void TF_OrdemRecebimentoDetalhe::btn_importarClick(QObject*)
{
    PassosEntregaImportacao passos;
    // The supplier check runs first and its result is dropped; idLayoutArquivo is read only
    // afterwards, the same order as in btn_layoutExpClick.
    passos.LayoutArquivo = [this] {
        VerificaFormaRecepcaoFornecedor();
        return idLayoutArquivo;
    };
    passos.FocaChaveAcesso = [this] {
        if (DBEdt_ChaveAcessoNFe->isEnabled()) DBEdt_ChaveAcessoNFe->setFocus();
    };
    passos.ReabreDadosImportacao = [this] { ReabreDadosImportacao(); };
    EntregaImportacao(*MainTable, passos);
}

void TF_OrdemRecebimentoDetalhe::btn_layoutExpClick(QObject*)
{
    VerificaFormaRecepcaoFornecedor();
    VisualizaLayoutArquivo(idLayoutArquivo);
}

} // namespace vornu::receiving
