#pragma once
// TF_OrdemRecebimentoImportarProdutoDetalhe, "Detalhe Importação de Produtos": the editor of one import on
// the base record editor, over the import list's current row. It shows the header the reception handed
// over, the items of every stored file, adds a file (the read of its layout's kind), removes one, shows
// the last read's inconsistencies, the layout report and a preview of the item grid, and runs the import
// into reading-consistency rows or its undo.
//
// Files: ...Detalhe.cpp (creation, header, control states, show, close), ...DetalheArquivos.cpp (add and
// remove a file, the read), ...DetalheRelatorios.cpp (inconsistency report, layout report, grid preview,
// the import button).
#include "fileimport/importacao/EstadoImportacao.h"
#include "framework/DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"
#include "receiving/ServicosImportacao.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFrame;
class QProgressBar;

namespace vornu::fileimport::forms {

class TF_OrdemRecebimentoImportarProdutoDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemRecebimentoImportarProdutoDetalhe(QObject* AOwner);
    ~TF_OrdemRecebimentoImportarProdutoDetalhe() override;

    receiving::TDadosArquivoHeader DadosArquivoHeader;
    bool gerouInconsistencia = false;
    // The inconsistency list of the last read (TInconsistenciaImportacao).
    std::vector<importacao::LinhaInconsistencia> Inconsistencias;

    std::unique_ptr<db::TQuery> Q_ItensImportados;
    ui::TDataSource* DS_ItensImportados;
    std::unique_ptr<db::TQuery> Q_Transacao;

    ui::TPanel* pnlCabecalho;
    ui::TLabel* lblEmpresa;
    ui::TLabel* lblLayout;
    ui::TLabel* lblFornecedor;
    ui::TLabel* lblDocumento;
    ui::TLabel* lblSerie;
    ui::TEdit* edtCaminhoArquivo;
    ui::TSpeedButton* btnAdicionaArquivo;
    ui::TSpeedButton* btnRemoveArquivo;
    ui::TSpeedButton* B_Layout;
    ui::TSpeedButton* B_Inconsistencia;
    ui::TSpeedButton* B_Importar;
    ui::TSpeedButton* btnImprimir;
    // The bar's separators: before "&Novo", after "&Grava" (the base editor's), and before "&Sair".
    QFrame* sepNovo;
    QFrame* sepGrava;
    QFrame* sepSair;
    ui::TGrid* cxGridItens;
    ui::TGridTableView* cxGridItensDBTableView;
    ui::TPanel* pnlProcessoImportacao;
    ui::TLabel* lblStatusImportacao;
    QProgressBar* ProgressBar;

    void montaCabecalhoArquivo();
    void habilitaControles(char status);
    bool ConfereLayoutFornecedor(double IdLayout, double CodigoFornecedor);
    void ImportaArquivo(const std::string& Caminho, int IdLayout);
    void AdicionaInconsistencia(long long IdArquivo, long long Linha, const std::string& Arquivo,
                                const std::string& Posicao, const std::string& Conteudo, const std::string& Erro);
    void AbreItens();

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, ui::TCloseAction& Action);
    void btnAdicionaArquivoClick(QObject* Sender);
    void btnRemoveArquivoClick(QObject* Sender);
    void B_InconsistenciaClick(QObject* Sender);
    void B_LayoutClick(QObject* Sender);
    void btnImprimirClick(QObject* Sender);
    void B_ImportarClick(QObject* Sender);
    void B_NovoClick(QObject* Sender);
    void Q_ItensImportadosAfterOpen(db::TDataSet& DataSet);

private:
    void OrdenaBarra();
    void AdicionaArquivo();
    void LeArquivoConfirmado(const std::string& Caminho, int IdLayout);
};

// The import step and its undo behind the import button, registered by the code that holds them; each
// works on the editor's current import and shows its own boxes.
struct PassosImportacao {
    std::function<void(TF_OrdemRecebimentoImportarProdutoDetalhe&)> GeraConsistenciaItemRecepcao;
    std::function<void(TF_OrdemRecebimentoImportarProdutoDetalhe&)> DesfazImportacao;
};
void RegistraPassosImportacao(PassosImportacao Passos);
// After every press of the import button: the reception editor's reading-consistency view, when a
// reception editor is open, is closed and opened again.
void RegistraAtualizaConsistencia(std::function<void()> Atualiza);

} // namespace vornu::fileimport::forms
