// The typed item-import rows of the fixture builder.
#include "server/FixtureImport.h"

namespace vornu::server {

namespace {
Columns Build(std::initializer_list<std::pair<const char*, const Variant*>> named, const Columns& extra = {}) {
    Columns c;
    for (const auto& [name, value] : named)
        if (!value->IsEmpty()) c.emplace_back(name, *value);
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}
} // namespace

FixtureImport& FixtureImport::Importacao(const ImportacaoRow& r) {
    fx_.Row("VORNU_VEN.IMPORTACAO_PRODUTO", Build({{"ID_IMPORTACAO_PRODUTO", &r.id},
                                                   {"CODIGO_EMPRESA", &r.codigoEmpresa},
                                                   {"CODIGO_FORNECEDOR", &r.codigoFornecedor},
                                                   {"STATUS", &r.status},
                                                   {"ID_LAYOUT_ARQUIVO_EXP_REC", &r.layout},
                                                   {"SEQUENCIAL_ROMANEIO", &r.sequencialRomaneio},
                                                   {"ORIGEM", &r.origem}},
                                                  r.extra));
    return *this;
}

FixtureImport& FixtureImport::Arquivo(const ImportacaoArquivoRow& r) {
    fx_.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", Build({{"ID_IMPORTACAO_PRODUTO_ARQUIVO", &r.id},
                                                           {"ID_IMPORTACAO_PRODUTO", &r.importacao},
                                                           {"NOME_ARQUIVO", &r.nomeArquivo},
                                                           {"ID_LAYOUT_ARQUIVO_EXP_REC", &r.layout},
                                                           {"ARQUIVO", &r.arquivo}},
                                                          r.extra));
    return *this;
}

FixtureImport& FixtureImport::Item(const ImportacaoItemRow& r) {
    fx_.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", Build({{"ID_IMPORTACAO_PRODUTO_ITEM", &r.id},
                                                        {"ID_IMPORTACAO_PRODUTO_ARQUIVO", &r.arquivo},
                                                        {"NUMERO_CAIXA", &r.numeroCaixa},
                                                        {"CODIGO_PRODUTO_ARQUIVO", &r.codigoProdutoArquivo},
                                                        {"SEQUENCIAL_PRODUTO", &r.sequencialProduto},
                                                        {"PESO_LIQUIDO", &r.pesoLiquido},
                                                        {"QUANTIDADE", &r.quantidade},
                                                        {"ID_CONSISTENCIA_ITEM_RECEPCAO", &r.consistencia}},
                                                       r.extra));
    return *this;
}

FixtureImport& FixtureImport::ProdutoFornecedor(double sequencialProduto, const MaterialFornecedorRow& r) {
    if (fx_.Count("VORNU_MAT.MATERIAL", "CODIGO_MATERIAL = " + r.codigoMaterial.ToString()) == 0)
        fx_.Row("VORNU_MAT.MATERIAL", {{"CODIGO_MATERIAL", r.codigoMaterial}, {"DESCRICAO", "MATERIAL " + r.codigoMaterial.ToString()}});
    if (fx_.Count("VORNU_VEN.PRODUTO", "SEQUENCIAL_PRODUTO = " + std::to_string(static_cast<long long>(sequencialProduto))) == 0)
        fx_.Produto({.sequencialProduto = sequencialProduto,
                     .codigoProduto = std::to_string(static_cast<long long>(sequencialProduto)),
                     .descricao = "PRODUTO " + std::to_string(static_cast<long long>(sequencialProduto)),
                     .extra = {{"CODIGO_MATERIAL", r.codigoMaterial}}});
    fx_.Row("VORNU_MAT.MATERIAL_FORNECEDOR", {{"CODIGO_MATERIAL", r.codigoMaterial},
                                              {"CODIGO_FORNECEDOR", r.codigoFornecedor},
                                              {"CODIGO_MATERIAL_FORNECEDOR", r.codigoMaterialFornecedor}});
    return *this;
}

FixtureImport& FixtureImport::TipoMovimentacao(double codigo, const std::string& especieRelacionada) {
    fx_.Row("VORNU_MAT.TIPO_MOVIMENTACAO", {{"CODIGO_TIPO_MOVIMENTACAO", codigo},
                                            {"DESCRICAO", "RECEPCAO IMPORTACAO"},
                                            {"ESPECIE_RELACIONADA", especieRelacionada}});
    return *this;
}

FixtureImport& FixtureImport::Parametros(const ParametrosImportacaoRow& r) {
    const std::string where = "CODIGO_EMPRESA = " + r.codigoEmpresa.ToString();
    if (fx_.Count("VORNU_PCP.PARAMETROS", where) == 0)
        fx_.Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", r.codigoEmpresa}});
    if (!r.tipoMovimentacao.IsEmpty())
        fx_.Scalar("UPDATE VORNU_PCP.PARAMETROS SET RECEPCAO_IMPORTACAO_PRODUTO = ?1 WHERE " + where,
                   {db::Value(r.tipoMovimentacao)});
    if (!r.desmontarPallet.IsEmpty())
        fx_.Scalar("UPDATE VORNU_PCP.PARAMETROS SET DESMONTAR_PALLET_LER_ETQ_EXP = ?1 WHERE " + where,
                   {db::Value(r.desmontarPallet)});
    return *this;
}

FixtureImport& FixtureImport::FornecedorIntegracao(const FornecedorIntegracaoRow& r) {
    fx_.Row("VORNU_VEN.FORNECEDOR_INTEGRACAO", Build({{"ID_FORNECEDOR_INTEGRACAO", &r.id}, {"CNPJ", &r.cnpj}}));
    const long long base = static_cast<long long>(r.id.ToDouble()) * 1000;
    long long n = 0;
    for (const double e : r.especiesOrigem)
        fx_.Row("VORNU_PEC.ESPECIE_GADO_INTEGRA", {{"ID_ESPECIE_GADO_INTEGRA", base + ++n},
                                                   {"ID_FORNECEDOR_INTEGRACAO", r.id},
                                                   {"ID_ESPECIE_GADO_ORIGEM", e},
                                                   {"ID_ESPECIE_GADO", e}});
    for (const double a : r.idadesOrigem)
        fx_.Row("VORNU_PEC.IDADE_INTEGRA", {{"ID_IDADE_INTEGRA", base + ++n},
                                            {"ID_FORNECEDOR_INTEGRACAO", r.id},
                                            {"ID_IDADE_ORIGEM", a},
                                            {"ID_IDADE", a}});
    return *this;
}

} // namespace vornu::server
