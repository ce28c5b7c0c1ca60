/*
 * Runs the registered read on a file and turns its ReadResult into calls on the editor. The read
 * is a std::function in one static slot, so a program registers it before the first LeArquivo;
 * with an empty slot the call ends as a failed read. A std::exception thrown by the read also
 * becomes a failed result, so both ways meet in the same display code: boxes and list rows first,
 * then the final status or the failure steps.
 */
#include "fileimport/importacao/LeituraArquivo.h"

#include "fileimport/ImportTexts.h"
#include "platform/core/Exceptions.h"

namespace vornu::fileimport::importacao {

namespace {

LeituraImportacao& Leitura()
{
    // Built on the first call, so a registration made while other static objects are being built
    // finds it ready.
    static LeituraImportacao leitura;
    return leitura;
}

} // namespace

void RegistraLeituraImportacao(LeituraImportacao L) { Leitura() = std::move(L); }

LeituraImportacao LeituraRegistrada() { return Leitura(); }

bool LeArquivo(const PedidoLeitura& Pedido, EditorLeitura& Editor)
{
    ReadResult r;
    Editor.MostraPainel();
    try {
        if (!Leitura()) throw GeneralError("The import tables' read is not installed in this program");
        // Works on a copy because both callbacks are replaced; any that the caller set are not
        // called.
        PedidoLeitura pedido = Pedido;
        long long passo = 0;
        pedido.onStatus = [&](const std::string& t) {
            Editor.Status(t);
            // Each status text starts a new count: after three steps and a new text, the next step
            // reports 1 again.
            passo = 0;
            Editor.Progresso(0, 0);
        };
        pedido.onStep = [&] { Editor.Progresso(++passo, 0); };
        r = Leitura()(pedido);
    } catch (const std::exception& e) {
        // The assignment to r did not happen, so r holds its defaults apart from these two fields.
        r.outcome = ReadOutcome::Failed;
        r.error = e.what();
    }
    for (const std::string& m : r.messageBoxes) Editor.CaixaMensagem(m);
    for (const Inconsistency& i : r.rows)
        Editor.AdicionaInconsistencia(NovaInconsistencia(0, i.line, i.fileName, i.position, i.content, i.message));
    if (r.unlistedRows > 0)
        Editor.AdicionaInconsistencia(NovaInconsistencia(0, r.firstUnlistedLine, r.fileName, {}, {},
                                                         texts::kUnlistedPrefix + std::to_string(r.unlistedRows) +
                                                             texts::kUnlistedSuffix));
    if (r.inconsistencyStop) {
        Editor.SelecionaCaminho();
        Editor.Status("");
        Editor.Progresso(0, r.lineCount);
        Editor.HabilitaInconsistencias();
    }
    if (r.Ok()) {
        Editor.Progresso(0, r.lineCount);
        Editor.Status(texts::kStatusDone);
        Editor.CursorNormal();
        return true;
    }
    // A silent cancel showed its own box already.
    if (r.outcome == ReadOutcome::Failed) Editor.CaixaErro(r.error);
    try {
        // The row is saved before the report is opened, and the busy cursor is taken off even when
        // the save throws.
        Editor.GravaDivergente();
    } catch (...) {
        Editor.CursorNormal();
        throw;
    }
    Editor.CursorNormal();
    Editor.ClicaInconsistencias();
    return false;
}

} // namespace vornu::fileimport::importacao
