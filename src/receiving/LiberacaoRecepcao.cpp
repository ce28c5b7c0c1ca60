/*
 * Decides whether a reception may be released or deactivated, and refuses by throwing. A check
 * that needs the database opens a short query of its own on Data_Base and reads a count, a status
 * or a key from it, so its answer rests on stored rows. A check that returns has passed; the one
 * for purchase receptions also hands back the key of the item it found. Nothing is kept between
 * calls, so the order of the checks is the caller's.
 */
#include "receiving/LiberacaoRecepcao.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/RecusaRecepcao.h"
#include "receiving/SqlEncerramentoRecepcao.h"

#include <cmath>

namespace vornu::receiving {

namespace {

using Caixa = TRecusaRecepcao::TCaixa;

// Opens a one-row check query on the reception.
void AbreConsulta(db::TQuery& q, const std::string& sql, double idRecepcao) {
    // The query is not opened here: the caller first binds whatever other parameters the statement
    // has and then calls Open itself.
    q.SQL.Add(sql);
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(idRecepcao);
}

} // namespace

std::string TextoCodigo(const Variant& codigo) {
    if (codigo.IsEmptyOrNull()) return "";
    if (codigo.IsNumeric()) {
        const double v = codigo.ToDouble();
        // The limit of 1e15 keeps the cast inside long long and inside the range where a double
        // holds whole numbers exactly.
        if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    }
    return codigo.ToString();
}

void VerificaDadosLiberacao(const TRecepcaoLiberacao& recepcao) {
    if (recepcao.CodigoEntidade.IsEmptyOrNull() || recepcao.CodigoEntidade.ToDouble() == 0)
        throw GeneralError("É Necessário preencher o fornecedor para poder liberar o recebimento");
    db::TQuery q({}, "Data_Base");
    AbreConsulta(q, SqlContaItensRecepcao(), recepcao.IdRecepcaoProduto);
    q.Open();
    // One kind of item is enough: 0 programmed and 2 unprogrammed pass, 0 and 0 are refused.
    if (q.FieldByName("ITENS_PROGRAMADOS").AsInteger() == 0 && q.FieldByName("ITENS_NAO_PROGRAMADOS").AsInteger() == 0)
        throw GeneralError("OPERAÇÃO NÃO PERMITIDA! É obrigatório informar ao menos um item programado ou um item "
                           "não programado.");
}

void VerificaRastreadoProgramado(double IdRecepcao, const Variant& SequencialProduto, const std::string& DescricaoProduto) {
    db::TQuery q({}, "Data_Base");
    AbreConsulta(q, SqlItemProgramadoProduto(), IdRecepcao);
    q.ParamByName("SEQUENCIAL_PRODUTO").SetValue(SequencialProduto);
    q.Open();
    if (q.FieldByName("QTDE").AsInteger() > 0) return;
    throw GeneralError("OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o produto ( " + DescricaoProduto +
                       " ) nos itens programados.Pois o mesmo se encontra nos produtos rastreados!");
}

void VerificaImportacaoArquivo(double IdRecepcao, double CodigoFornecedor) {
    db::TQuery q({}, "Data_Base");
    AbreConsulta(q, SqlStatusImportacaoRecepcao(), IdRecepcao);
    q.Open();
    // A reception without an import row counts as "P", so it is refused like any other status that
    // is not "I".
    const std::string status = q.IsEmpty() ? "P" : q.FieldByName("STATUS").AsString();
    if (status == "I") return;
    throw TRecusaRecepcao("O fornecedor " + TextoCodigo(CodigoFornecedor) +
                              " está configurado para Recepcionar Materiais/Produtos pela Etiqueta " +
                              " do Fornecedor usando dados do arquivo, e o arquivo não foi importado! Para "
                              "prosseguir, realize a importação do arquivo",
                          Caixa::Erro);
}

// The programmed items are searched first and the unprogrammed ones only when that gives no key,
// so at most one key of the result is set. The supplier's rule then picks one of the two label
// checks.
TItemLeitor ValidarConsistenciaEntradaCompra(const TRecepcaoLiberacao& recepcao) {
    TItemLeitor leitor;
    if (recepcao.TipoRecepcao != "C") return leitor;
    {
        db::TQuery q({}, "Data_Base");
        AbreConsulta(q, SqlItemProgramadoLeitor(), recepcao.IdRecepcaoProduto);
        q.Open();
        leitor.IdRecepcaoItemProgramado = q.FieldByName("ID_RECEPCAO_ITEM_PROGRAMADO").Value();
    }
    if (leitor.IdRecepcaoItemProgramado.IsEmptyOrNull()) {
        db::TQuery q({}, "Data_Base");
        AbreConsulta(q, SqlItemNaoProgramadoLeitor(), recepcao.IdRecepcaoProduto);
        q.Open();
        leitor.IdRecepcaoFormaEntrada = q.FieldByName("ID_RECEPCAO_FORMA_ENTRADA").Value();
    }
    // Without an item entered by reader there is no label file to ask for, so the empty result
    // goes back as a pass.
    if (!leitor.Encontrado()) return leitor;

    db::TQuery q({}, "Data_Base");
    // The default rule -1 takes this branch too, so a supplier without a known rule still needs
    // the imported labels.
    if (recepcao.formaRecepcaoFornecedor != 1) {
        AbreConsulta(q, SqlConsistenciaNaoRecebida(), recepcao.IdRecepcaoProduto);
        // A Variant that was never assigned is turned into an explicit null, so both optional
        // search values reach the statement as null.
        q.ParamByName("NUMERO_NOTA_ENTRADA").SetValue(recepcao.NumeroNotaEntrada.IsEmpty() ? Variant::Null()
                                                                                         : recepcao.NumeroNotaEntrada);
        q.ParamByName("SERIE").SetValue(recepcao.Serie.IsEmpty() ? Variant::Null() : recepcao.Serie);
        q.Open();
        if (q.FieldByName("QTDE").AsInteger() == 0)
            throw TRecusaRecepcao("OPERAÇÃO NÃO PERMITIDA! Para Ordem de Recebimento de Compra de Produtos e que "
                                  "possuem itens com forma de entrada leitor, é obrigatório a importação do arquivo "
                                  "de etiquetas. Por favor, verifique!",
                                  Caixa::Aviso);
    } else {
        // This statement is keyed by the label layout and not by the reception, so AbreConsulta,
        // which binds ID_RECEPCAO_PRODUTO, does not fit.
        q.SQL.Add(SqlLayoutEtiquetaNumeroCaixa());
        q.ParamByName("ID_LAYOUT_ETIQUETA_TERCEIROS").SetAsFloat(recepcao.idLayoutEtiqueta);
        q.Open();
        if (q.FieldByName("QTDE").AsInteger() == 0)
            throw TRecusaRecepcao("O Fornecedor " + TextoCodigo(recepcao.CodigoEntidade) +
                                      " está configurado para \"Recepcionar pela etiqueta do fornecedor usando "
                                      "dados do codbar\", e o Layout da etiqueta não possui o campo Número Caixa "
                                      "parametrizado. Por favor, verifique o Cadastro de Layout de Etiqueta de "
                                      "Terceiro!",
                                  Caixa::Aviso);
    }
    return leitor;
}

void VerificaDesativacao(const Variant& DataEncerramento) {
    if (!DataEncerramento.IsEmptyOrNull())
        throw TRecusaRecepcao("Atenção! Recepção encontra-se Encerrada, não é permitido Desativar Recepção. Por "
                              "favor, verifique!",
                              Caixa::Erro);
}

} // namespace vornu::receiving
