#include "receiving/GeracaoItens.h"

#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SqlGeracaoItens.h"

#include <exception>

namespace vornu::receiving {

namespace {

bool EmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// A number from the field's text; an empty text (or one that is no number) as 0.
double NumeroDoTexto(const db::TField& f) {
    const std::string texto = f.AsString();
    if (texto.empty()) return 0;
    return TryStrToFloat(texto).value_or(0);
}

void Executa(const std::function<void()>& verificacao) {
    if (verificacao) verificacao();
}

// The product's columns that the item row shows and the programmed-item check reads (code, description,
// standard weight, movement, reception rule, label, mandatory palletising), by the row's field names.
const struct {
    const char* produto;
    const char* item;
} kCamposProduto[] = {{"CODIGO_PRODUTO", "CODIGO_PRODUTO"},
                      {"DESCRICAO", "DESCRICAO_PRODUTO"},
                      {"PERMITE_PESO_PADRAO", "PERMITE_PESO_PADRAO"},
                      {"MOVIMENTACAO_PRODUCAO", "MOVIMENTACAO_PRODUCAO"},
                      {"FORMA_MOVIMENTACAO", "FORMA_MOVIMENTACAO"},
                      {"FORMA_RECEBIMENTO", "FORMA_RECEBIMENTO"},
                      {"IMPRIMIR_ETIQUETA_PRODUTO", "IMPRIMIR_ETIQUETA_PRODUTO"},
                      {"PALETIZACAO_OBRIGATORIA", "PALETIZACAO_OBRIGATORIA"}};

// Writes the line's product into the item row: its key and, as the product field's exit would, the
// columns its check reads. Without them a generated item would be checked with the template's (empty)
// product rules, and a product the rules refuse would be stored.
void EscreveProduto(db::TDataSet& Itens, db::TQuery& Produto, const Variant& SequencialProduto) {
    Itens.FieldByName("SEQUENCIAL_PRODUTO").SetValue(SequencialProduto);
    Produto.Close();
    Produto.ParamByName("SEQUENCIAL_PRODUTO").SetValue(SequencialProduto);
    Produto.Open();
    for (const auto& c : kCamposProduto) {
        db::TField* destino = Itens.FindField(c.item);
        const db::TField* origem = Produto.FindField(c.produto);
        if (destino && origem) destino->SetValue(Produto.IsEmpty() ? Variant::Null() : origem->Value());
    }
}

} // namespace

TModeloItemGerado TModeloItemGerado::De(const db::TDataSet& Item, const db::TDataSet& Ordem) {
    TModeloItemGerado m;
    m.FormaEntrada = Item.FieldByName("FORMA_ENTRADA").AsString();
    m.CodigoAlmoxarifado = NumeroDoTexto(Item.FieldByName("CODIGO_ALMOXARIFADO"));
    m.CodigoDestino = NumeroDoTexto(Item.FieldByName("CODIGO_DESTINO"));
    m.CodigoCategoria = NumeroDoTexto(Item.FieldByName("CODIGO_CATEGORIA"));
    m.IdTabelaPcp = NumeroDoTexto(Item.FieldByName("ID_TABELA_PCP"));
    m.QuantidadeProgramada = NumeroDoTexto(Item.FieldByName("QUANTIDADE_PROGRAMADA"));
    m.ProgramaQuantidade = NumeroDoTexto(Item.FieldByName("PROGRAMA_QUANTIDADE"));
    m.ImprimirEtiqueta = NumeroDoTexto(Item.FieldByName("IMPRIMIR_ETIQUETA"));
    m.Gancheira = NumeroDoTexto(Item.FieldByName("GANCHEIRA"));
    m.QuantidadeGancheira = NumeroDoTexto(Item.FieldByName("QUANTIDADE_GANCHEIRA"));
    m.Paletizar = Ordem.FieldByName("PALETIZAR").Value();
    m.TipoPallet = Ordem.FieldByName("TIPO_PALLET").Value();
    m.IdModeloPallet = Ordem.FieldByName("ID_MODELO_PALLET").Value();
    return m;
}

int TGeracaoItens::Gera(db::TDataSet& Itens, db::TDataSet& Linhas, const db::TDataSet& Ordem, db::TDatabase& Banco) {
    TModeloItemGerado modelo;
    db::TQuery produto("Q_ProdutoGerado", "Data_Base");
    produto.SQL.Add(SqlProdutoGerado());
    int gerados = 0;
    bool primeira = true;
    try {
        for (Linhas.First(); !Linhas.Eof(); Linhas.Next()) {
            if (!Banco.InTransaction()) Banco.StartTransaction();
            if (!EmEdicao(Itens)) Itens.Insert();
            if (primeira) {
                modelo = TModeloItemGerado::De(Itens, Ordem);
            } else {
                Itens.FieldByName("FORMA_ENTRADA").SetAsString(modelo.FormaEntrada);
                Itens.FieldByName("CODIGO_ALMOXARIFADO").SetAsFloat(modelo.CodigoAlmoxarifado);
                Executa(VerificaAlmoxarifado);
                if (modelo.CodigoDestino != 0) {
                    Itens.FieldByName("CODIGO_DESTINO").SetAsFloat(modelo.CodigoDestino);
                    Executa(VerificaDestino);
                }
                if (modelo.CodigoCategoria != 0) {
                    Itens.FieldByName("CODIGO_CATEGORIA").SetAsFloat(modelo.CodigoCategoria);
                    Executa(VerificaCategoria);
                }
                if (modelo.IdTabelaPcp != 0) {
                    Itens.FieldByName("ID_TABELA_PCP").SetAsFloat(modelo.IdTabelaPcp);
                    Executa(VerificaOrdemProducao);
                }
                if (modelo.QuantidadeProgramada != 0)
                    Itens.FieldByName("QUANTIDADE_PROGRAMADA").SetAsFloat(modelo.QuantidadeProgramada);
                if (modelo.ProgramaQuantidade != 0)
                    Itens.FieldByName("PROGRAMA_QUANTIDADE").SetAsFloat(modelo.ProgramaQuantidade);
                Itens.FieldByName("PALETIZAR").SetValue(modelo.Paletizar);
                Itens.FieldByName("TIPO_PALLET").SetValue(modelo.TipoPallet);
                Itens.FieldByName("ID_MODELO_PALLET").SetValue(modelo.IdModeloPallet);
                Itens.FieldByName("IMPRIMIR_ETIQUETA").SetAsFloat(modelo.ImprimirEtiqueta);
                Itens.FieldByName("GANCHEIRA").SetAsFloat(modelo.Gancheira);
                if (modelo.QuantidadeGancheira != 0)
                    Itens.FieldByName("QUANTIDADE_GANCHEIRA").SetAsFloat(modelo.QuantidadeGancheira);
            }
            EscreveProduto(Itens, produto, Linhas.FieldByName("SEQUENCIAL_PRODUTO").Value());
            Itens.Post();
            // The item query's own after-post applies and reopens it; what it left pending goes now. A
            // rollback below is followed by the caller's reopening of the query.
            if (Itens.Active() && Itens.CachedUpdates()) {
                Itens.ApplyUpdates();
                Itens.CommitUpdates();
            }
            primeira = false;
            ++gerados;
        }
    } catch (const std::exception& e) {
        if (MostraErro) MostraErro(std::string("Erro: ") + e.what());
        if (Banco.InTransaction()) Banco.Rollback();
        gerados = -1;
    }
    if (Banco.InTransaction()) Banco.Commit();
    return gerados;
}

} // namespace vornu::receiving
