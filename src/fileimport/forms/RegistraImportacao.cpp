/*
 * Connects the import forms to the code that does the work, by registering callbacks. The
 * reception gets the import list and the layout preview, the file read gets LeNasTabelas, and the
 * editor's import button gets the import step and its undo. Each callback translates the form's
 * data into the structures of the called code and finds the database session when it runs.
 * Registration has to come before the first use: without it, the import button throws.
 */
#include "fileimport/forms/RegistraImportacao.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/ImportFileRead.h"
#include "fileimport/ImportStep.h"
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcao.h"
#include "fileimport/forms/OrdemRecebimentoImportarProduto.h"
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/importacao/LeituraArquivo.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "receiving/ServicosImportacao.h"

#include <fstream>
#include <sstream>

namespace vornu::fileimport::forms {

namespace {

// Looked up on each call, so registration can run before the database exists. A missing database
// shows up as an exception at the first read or step.
db::Session& Sessao()
{
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    if (!banco) throw GeneralError("database 'Data_Base' not found");
    return banco->GetSession();
}

std::string LeBytes(const std::string& caminho)
{
    // Binary mode keeps line ends and bytes as they are in the file, with no translation on
    // Windows. The whole file is held in memory, and an empty file gives an empty string, not an
    // error.
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw GeneralError("Arquivo informado não localizado. Por favor verifique.");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ReadResult LeNasTabelas(const importacao::PedidoLeitura& p)
{
    ArquivoImportacao imp;
    imp.idImportacaoProduto = p.idImportacao;
    imp.codigoFornecedor = p.codigoFornecedor;
    imp.idLayoutArquivoExpRec = p.idLayoutImportacao;
    LeituraArquivo l;
    l.path = p.caminho;
    // The file is loaded before the session is looked up, so one that cannot be opened fails
    // before the database is touched.
    l.bytes = LeBytes(p.caminho);
    // A plain cast: the numbers 0 to 7 returned by TipoLayout must keep the same meaning as the
    // values of ReaderKind.
    l.kind = static_cast<ReaderKind>(p.tipo);
    l.layout = static_cast<double>(p.idLayout);
    l.header = p.documento;
    l.onStatus = p.onStatus;
    l.onStep = p.onStep;
    return LeArquivoImportacao(Sessao(), imp, l);
}

// The result refers to the editor and its MainTable, so it must not outlive them. Each press of
// the button builds a new one.
ImportacaoNoDataSet ImportacaoDo(TF_OrdemRecebimentoImportarProdutoDetalhe& f)
{
    return ImportacaoNoDataSet(
        *f.MainTable, [&f] { f.Grava(); },
        [](const std::string& texto) {
            ui::Messages().MessageBox(QString::fromStdString(texto), QStringLiteral("Erro"), ui::TMsgButtons::OK,
                                      ui::TMsgDlgType::mtError);
        });
}

} // namespace

void RegistraFormulariosImportacao()
{
    receiving::RegistraListaImportacao([] { return CriaListaImportacao(); });
    receiving::RegistraVisualizadorLayout([](double IdLayout) { VisualizaRelatorioLayout(IdLayout); });
    importacao::RegistraLeituraImportacao(&LeNasTabelas);
    PassosImportacao passos;
    // The steps capture nothing and receive the editor as an argument, so they can stay registered
    // while editors come and go.
    passos.GeraConsistenciaItemRecepcao = [](TF_OrdemRecebimentoImportarProdutoDetalhe& f) {
        ImportacaoNoDataSet imp = ImportacaoDo(f);
        const HeaderDocument doc{static_cast<long long>(f.DadosArquivoHeader.documento),
                                 static_cast<long long>(f.DadosArquivoHeader.serie)};
        const Variant empresa = dbutil::EmpresaAtual();
        // With no current company the step receives 0.
        GeraConsistenciaItemRecepcao(Sessao(), imp, doc, empresa.IsEmptyOrNull() ? 0 : empresa.ToDouble());
    };
    passos.DesfazImportacao = [](TF_OrdemRecebimentoImportarProdutoDetalhe& f) {
        ImportacaoNoDataSet imp = ImportacaoDo(f);
        DesfazImportacao(Sessao(), imp);
    };
    RegistraPassosImportacao(std::move(passos));
}

} // namespace vornu::fileimport::forms
