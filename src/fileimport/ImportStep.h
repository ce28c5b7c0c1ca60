#pragma once
// The import of an import's stored items into reading-consistency rows, its undo, and the company's
// pallet-dismantling flag. No windows here: the import editor hands in its import row (the record it
// edits, with its save) and shows the "Erro" box the routines ask for.
#include "fileimport/ReaderSeam.h"
#include "platform/core/Variant.h"
#include "platform/db/Session.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vornu::db {
class TDataSet;
}

namespace vornu::fileimport {

namespace texts {
inline constexpr const char* kSemItens = "Não Existem itens a serem importados!";
inline constexpr const char* kSituacaoInvalida =
    "ATENÇÃO! Para Gerar Consistencia Item Recepção a importação de produtos\r\n"
    "deverá estar com a situação Pendente ou Divergente. Por favor verifique.";
inline constexpr const char* kSemTipoMovimentacao =
    "ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação para Recepção de Importação de Produtos\r\n"
    "Parâmetros Produção, aba Estoque, sub aba Recepção. Por favor verifique.";
inline constexpr const char* kFalhaDesfazer = "Falha ao desfazer importação dos produtos. Erro: ";
} // namespace texts

// The import row the editor edits (its MainTable on the current import) and what the routines ask of the
// editor around it.
class ImportacaoEditada {
public:
    virtual ~ImportacaoEditada() = default;
    // A column of the row as it stands (edits included).
    virtual Variant Valor(const std::string& coluna) const = 0;
    // Puts the row in edit mode (unless it is being edited or inserted) and sets the columns.
    virtual void Altera(const std::vector<std::pair<std::string, Variant>>& valores) = 0;
    // Saves the row; commits the transaction open on the session, also one the caller opened. On failure
    // it rolls back, leaves the row in edit mode and raises again.
    virtual void Grava() = 0;
    // The message box captioned "Erro" with the error icon.
    virtual void MostraErro(const std::string& texto) = 0;
};

// The editor's side over its dataset: `mainTable` on the import's record, `grava` the record editor's
// save, `mostraErro` its "Erro" box.
class ImportacaoNoDataSet : public ImportacaoEditada {
public:
    ImportacaoNoDataSet(db::TDataSet& mainTable, std::function<void()> grava,
                        std::function<void(const std::string&)> mostraErro);
    Variant Valor(const std::string& coluna) const override;
    void Altera(const std::vector<std::pair<std::string, Variant>>& valores) override;
    void Grava() override { grava_(); }
    void MostraErro(const std::string& texto) override { mostraErro_(texto); }

private:
    db::TDataSet& mainTable_;
    std::function<void()> grava_;
    std::function<void(const std::string&)> mostraErro_;
};

// desmontar_pallet_ler_etq_exp of the company's production parameters; 0 without a row or value.
double ParametroDesmontarPallet(db::Session& session, double codigoEmpresa);

// The import step: in one transaction the packing list (when the import has none), one consistency row
// per stored item in ID_IMPORTACAO_PRODUTO_ITEM order with the item's link to it, and the import row
// (STATUS "I", DATA_IMPORTACAO, USUARIO_PROCESSAMENTO, SEQUENCIAL_ROMANEIO) saved through Grava, which
// commits. Any failure rolls all of it back, shows the error and saves the row as it was with STATUS "D"
// (a status other than "P" or "D" only shows its error). `header`: the reception's document and series;
// `empresaAtual`: the session's current company (its pallet flag). True when imported.
bool GeraConsistenciaItemRecepcao(db::Session& session, ImportacaoEditada& importacao, const HeaderDocument& header,
                                  double empresaAtual);

// The undo: refused while a reception names the import's packing list; else the items' links cleared, the
// packing list's consistency rows deleted and the row saved as "P" without import date and user, in one
// transaction. The packing list stays for the next import. True when undone; on failure the error box and
// nothing changed.
bool DesfazImportacao(db::Session& session, ImportacaoEditada& importacao);

// The undo's refusal text for a reception that uses the packing list.
std::string TextoRomaneioEmUso(const std::string& romaneio, const std::string& recepcao, const std::string& data);

} // namespace vornu::fileimport
