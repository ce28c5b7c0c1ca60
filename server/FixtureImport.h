#pragma once
// Typed rows of the item-import tables for tests: imports with their files and items, materials and the
// supplier's codes, the movement type and production parameters of the import, and the supplier
// integration. Each row names the columns a case usually sets; any other goes in `extra`; a value left
// Empty is not written, so the table's default applies.
//
//   server::FixtureImport fi(fx);
//   fi.Importacao({.id = 1, .status = "P"}).Arquivo({.id = 1, .importacao = 1}).Item({.id = 1, .arquivo = 1});
#include "server/Fixture.h"

namespace vornu::server {

struct ImportacaoRow {
    Variant id = 1;
    Variant codigoEmpresa = 1;
    Variant codigoFornecedor = 1;
    Variant status = "P";
    Variant layout = Variant();                // ID_LAYOUT_ARQUIVO_EXP_REC
    Variant sequencialRomaneio = Variant();
    Variant origem = "R";
    Columns extra{};
};

struct ImportacaoArquivoRow {
    Variant id = 1;
    Variant importacao = 1;
    Variant nomeArquivo = "FORNECEDOR.TXT";
    Variant layout = Variant();
    Variant arquivo = Variant();
    Columns extra{};
};

struct ImportacaoItemRow {
    Variant id = 1;
    Variant arquivo = 1;
    Variant numeroCaixa = "1";
    Variant codigoProdutoArquivo = Variant();
    Variant sequencialProduto = Variant();
    Variant pesoLiquido = Variant();
    Variant quantidade = Variant();
    Variant consistencia = Variant();          // ID_CONSISTENCIA_ITEM_RECEPCAO
    Columns extra{};
};

struct MaterialFornecedorRow {
    Variant codigoMaterial = 1;
    Variant codigoFornecedor = 1;
    Variant codigoMaterialFornecedor = "1";
};

struct ParametrosImportacaoRow {
    Variant codigoEmpresa = 1;
    Variant tipoMovimentacao = Variant();      // RECEPCAO_IMPORTACAO_PRODUTO
    Variant desmontarPallet = Variant();       // DESMONTAR_PALLET_LER_ETQ_EXP
};

struct FornecedorIntegracaoRow {
    Variant id = 1;
    Variant cnpj = Variant();
    std::vector<double> especiesOrigem{};      // the supplier's species ids it maps
    std::vector<double> idadesOrigem{};        // the supplier's age ids it maps
};

class FixtureImport {
public:
    explicit FixtureImport(Fixture& fixture) : fx_(fixture) {}
    Fixture& Base() { return fx_; }

    FixtureImport& Importacao(const ImportacaoRow& row);
    FixtureImport& Arquivo(const ImportacaoArquivoRow& row);
    FixtureImport& Item(const ImportacaoItemRow& row);
    // A material with its product (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO) and the supplier's code for it.
    FixtureImport& ProdutoFornecedor(double sequencialProduto, const MaterialFornecedorRow& row);
    FixtureImport& TipoMovimentacao(double codigo, const std::string& especieRelacionada);
    // The company's production parameters: created when missing, else these columns set.
    FixtureImport& Parametros(const ParametrosImportacaoRow& row);
    FixtureImport& FornecedorIntegracao(const FornecedorIntegracaoRow& row);

private:
    Fixture& fx_;
};

} // namespace vornu::server
