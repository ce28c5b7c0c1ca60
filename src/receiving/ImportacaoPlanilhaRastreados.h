#pragma once
// The import of a reception's traced slaughter rows from a spreadsheet: one line per carcass piece under a
// row of 13 fixed titles, read through our own workbook reader (.xls, .xlsx, .xlsm, .ods), written with
// origin "I" in one transaction whose first statement removes the rows of the earlier import, and the file
// itself stored in the reception afterwards. No window code: the boxes go through the message service and
// the editor hands in the chosen file and what to do when the traced rows must be reopened.
//
// Every format is read by the same rule: the first worksheet, rows 2 to its last used row; a blank row
// among them fails as a missing sequence. The first data row inherits nothing: a column that keeps the
// previous row's value is null on it, whatever an earlier import or a copy left behind.
#include "platform/core/Variant.h"
#include "platform/spreadsheet/Worksheet.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vornu::db {
class TQuery;
}

namespace vornu::receiving {

// The open dialog's filter: the two kinds the editor always offered, then the kinds our reader adds.
extern const char* const kFiltroImportaExcel;

// "Excel" while the workbook reader is available, "NENHUM" when the setting has turned it off.
std::string SoftwarePlanilha();
// The setting: on by default; the environment variable VORNU_LEITOR_PLANILHA=NENHUM turns it off at start.
void DefineLeitorPlanilhaDisponivel(bool disponivel);

// What the editor knows of the reception when its import button is pressed (after its save).
struct RecepcaoRastreados {
    double IdRecepcao = 0;
    Variant UtilizaSequenciaPecaBanda;   // null reads 0
    Variant Sif;                         // the reception's SIF, the default of an empty SIF cell
};

class ImportacaoPlanilhaRastreados {
public:
    using AbrePlanilha = std::function<std::unique_ptr<spreadsheet::Sheet>(const std::string& NomeArquivo)>;

    // Reads workbook files with our reader unless a test gives its own; inserts through the editor's
    // Q_ImportaItens when one is given, else through a query of its own with the same statement.
    explicit ImportacaoPlanilhaRastreados(AbrePlanilha abre = {}, db::TQuery* ImportaItens = nullptr);
    ~ImportacaoPlanilhaRastreados();

    // The import button's steps after the editor's save: the Seq/Banda check, the question, the file
    // (`EscolheArquivo` gives the chosen path or nullopt when the dialog is cancelled), the reading, the
    // file stored. `ReabreRastreados` runs at the end whatever happened. A failed validation shows its box
    // and raises the silent abort; a failed reading raises its error.
    void Btn_ImportaExcelClick(const RecepcaoRastreados& Recepcao,
                               const std::function<std::optional<std::string>()>& EscolheArquivo,
                               const std::function<void()>& ReabreRastreados);

    // Reads the file and inserts its rows (the question on earlier imported rows included).
    void ImportaPlanilha(const std::string& NomeArquivo, const RecepcaoRastreados& Recepcao);
    // Stores the file's bytes, the database user and the server's date and time in the reception, and
    // commits.
    void GravaArquivoRastreados(const std::string& NomeArquivo, double IdRecepcao);

    bool ExistemImportados(double IdRecepcao);
    void ExcluiImportados(double IdRecepcao);
    bool SequenciaImportada(double SequenciaAbate, double IdRecepcao);
    double BuscaSequencialProduto(const std::string& Codigo);
    double BuscaIdEspecie(const std::string& Descricao);
    double BuscaIdIdade(const std::string& Descricao);
    double BuscaIdRaca(const std::string& Descricao);
    std::string BuscaSiglaDesclassificacao(const std::string& Descricao);

    // The insert of one traced row; its parameters keep their values from one row to the next.
    db::TQuery& Q_ImportaItens() { return *Q_ImportaItens_; }

private:
    void ImportaLinha(const spreadsheet::Sheet& Planilha, int Linha, const RecepcaoRastreados& Recepcao);

    AbrePlanilha abre_;
    db::TQuery* Q_ImportaItens_ = nullptr;
    std::unique_ptr<db::TQuery> proprioImportaItens_;
    std::unique_ptr<db::TQuery> Q_Transacao_;
};

} // namespace vornu::receiving
