// vornu-host import [options] --reception ID [FILE] [--import | --undo] [--report FILE.pdf]: the item import
// of one reception without a window, for scripts and benchmarks. It runs the frame in this process as
// "vornu-host forms" does, and then what a person does from the reception editor's "Importar" button: the
// hand-over (its refusals, the layout the supplier's settings pick, a new import or the reception's own,
// the write-back), the import editor on the list's row, the file typed into the path field and added,
// every question answered Yes, the import button when asked, and the editor's close. The list and the
// editor are made but never shown: the scripted user drives them, and every box they show is printed.
#include "hostapp/FrameRun.h"
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "hostapp/ResultTable.h"

#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "fileimport/importacao/LeituraArquivo.h"
#include "fileimport/importacao/RelatorioInconsistencias.h"
#include "framework/Erro.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/ImportacaoRecepcao.h"
#include "receiving/RecepcaoImportacao.h"

#include <charconv>
#include <functional>
#include <optional>
#include <ostream>

namespace vornu::hostapp {

namespace {

using fileimport::forms::TF_OrdemRecebimentoImportarProdutoDetalhe;

// ImportCommand prints this after the message of a UsageError, on the error stream. --server needs
// no entry of its own in the parser: ParseOptions takes it wherever --data is accepted.
const char* const kUsage = "vornu-host import [--data DIR | --server CONNINFO] [--company N] [--user NAME] --reception ID [FILE] "
                           "[--import | --undo] [--report FILE.pdf]";

// After ParseImportOptions, reception is above zero and import and undo are not both set. An empty
// file means the editor opens without adding one; an empty report means no PDF.
struct ImportOptions {
    HostOptions host;
    long long reception = 0;
    std::string file;
    bool import = false;
    bool undo = false;
    std::string report;
};

// Sets a mistyped command line apart from a GeneralError raised during the run: ImportCommand
// catches this type alone, adds the usage text and returns 2, while other errors pass through to
// its caller.
struct UsageError : GeneralError {
    using GeneralError::GeneralError;
};

// Takes the whole text as a positive decimal number or throws UsageError.
long long ReceptionId(const std::string& text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and reports overflow in ec, so both
    // are checked: "12x" leaves ptr before the end, "+5" and " 5" do not parse at all, and "0" and
    // "-5" parse but are refused by the last test.
    if (text.empty() || ec != std::errc() || ptr != end || value <= 0)
        throw UsageError("--reception takes a reception number, not '" + text + "'");
    return value;
}

// Picks out the command's own options first and leaves the rest, in order, to ParseOptions.
// Whatever is wrong with either part comes out as a UsageError.
ImportOptions ParseImportOptions(const std::vector<std::string>& args)
{
    ImportOptions o;
    std::vector<std::string> rest;
    bool receptionGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--import" || a == "--undo") {
            (a == "--import" ? o.import : o.undo) = true;
        } else if (a == "--reception" || a == "--report") {
            // Tested before ++i below, which would otherwise read past the end of args when the
            // option comes last.
            if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
            if (a == "--report") o.report = args[++i];
            else o.reception = ReceptionId(args[++i]);
            receptionGiven = receptionGiven || a == "--reception";
        } else {
            // Unknown options land here too and are refused by ParseOptions. The order is kept so
            // that "--company 5" stays a pair.
            rest.push_back(a);
        }
    }
    try {
        // --language is not accepted here, so host.language keeps its default.
        o.host = ParseOptions(rest, {"--data", "--company", "--user"});
    } catch (const GeneralError& e) {
        // Rethrown under the type ImportCommand catches; as a plain GeneralError it would leave
        // the command without the usage text and the exit code 2.
        throw UsageError(e.what());
    }
    if (!receptionGiven) throw UsageError("import needs the reception: --reception ID");
    if (o.import && o.undo) throw UsageError("--import and --undo press the same button: give one of them");
    if (o.host.positional.size() > 1) throw UsageError("import reads one file at a time");
    if (!o.host.positional.empty()) o.file = o.host.positional.front();
    return o;
}

// One takes the singular and all else the plural, zero included: "1 file", "0 files".
std::string Plural(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A text of the system on the terminal: its CR LF and CR line breaks as new lines, indented under the
// first.
std::string Lines(const QString& text)
{
    std::string s = text.toStdString();
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            // Skips the LF of a CR LF pair, so "A\r\nB" gives one line break and not two. Two
            // separate LFs still give two.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            r += "\n    ";
        } else {
            r += s[i];
        }
    }
    return r;
}

// One hand-over of one reception, and what it printed and met.
class ImportRun {
public:
    // Keeps references to both arguments, so the options and the stream must outlive the run.
    ImportRun(const ImportOptions& options, std::ostream& out) : o_(options), out_(out) {}

    // Wraps the registered file read for the length of one hand-over, then puts the original back
    // and composes the closing line. The wrapper holds this object's address, so it must not stay
    // registered once the run is over.
    void Run(db::Session& session)
    {
        fileimport::forms::RegistraFormulariosImportacao();
        // The read prints the status line of each pass as the editor shows it.
        const fileimport::importacao::LeituraImportacao leitura = fileimport::importacao::LeituraRegistrada();
        // The original read is captured by value: the wrapper calls that copy, whereas asking for
        // the registered read again inside it would return the wrapper itself.
        fileimport::importacao::RegistraLeituraImportacao([this, leitura](const fileimport::importacao::PedidoLeitura& p) {
            fileimport::importacao::PedidoLeitura pedido = p;
            // The caller's own status callback is kept and still called after printing, so the
            // editor's status line goes on working. It may be empty, and calling an empty
            // std::function throws.
            pedido.onStatus = [this, mostra = p.onStatus](const std::string& t) {
                Status(t);
                if (mostra) mostra(t);
            };
            // Set before the read starts, so a read that throws still counts as having run;
            // readOk_ then keeps the false that Editor gave it.
            readRan_ = true;
            const fileimport::ReadResult r = leitura(pedido);
            readOk_ = r.Ok();
            return r;
        });
        try {
            HandOver();
        } catch (...) {
            // The same restore as on the normal path; without it an exception would leave a
            // registered function pointing at a dead ImportRun.
            fileimport::importacao::RegistraLeituraImportacao(leitura);
            throw;
        }
        fileimport::importacao::RegistraLeituraImportacao(leitura);
        // Asked for while the session is still at hand, and kept because ImportCommand prints it
        // after the frame has ended. Refused hand-overs get a summary too; one that throws leaves
        // the line empty.
        lastLine_ = Summary(session);
    }

    // Both flags are needed: the hand-over can return normally although a window inside it showed
    // an error or the button was not pressed.
    bool Done() const { return done_ && !failed_; }
    const std::string& LastLine() const { return lastLine_; }

private:
    void Say(const std::string& line)
    {
        // Boxes shown since the last line come out first, which keeps the output in the order
        // things happened.
        Flush();
        out_ << line << "\n";
    }

    // A status line set again to the text it shows changes nothing on the screen.
    void Status(const std::string& text)
    {
        if (text == lastStatus_) return;
        lastStatus_ = text;
        Say("Status: " + text);
    }

    // The boxes shown since the last look, in their order.
    void Flush()
    {
        const auto& log = ui::Messages().Log();
        // The log is shorter than what was already printed, so it was emptied in the meantime:
        // begin again at its first entry.
        if (printed_ > log.size()) printed_ = 0;
        for (; printed_ < log.size(); ++printed_) {
            const ui::TMessageLogEntry& box = log[printed_];
            // A box with just an OK button has no answer worth printing; any other set of buttons
            // is shown with the one chosen, without the "&" that marks its shortcut key.
            const bool question = box.buttons != ui::TMsgButtons::OK;
            out_ << (question ? "Question \"" : "Box \"") << box.caption.toStdString() << "\": " << Lines(box.text);
            if (question) out_ << " -> " << ui::TMessageService::ButtonText(box.result).remove('&').toStdString();
            out_ << "\n";
        }
    }

    // Opens the reception, sets up the scripted user and the layout step, and runs the hand-over.
    // The windows it opens come back through Window while EntregaImportacao is still running.
    // SilentAbort is reported as a refusal; other exceptions go on to Run, which restores the read
    // and rethrows.
    void HandOver()
    {
        receiving::TRecepcaoImportacao rec;
        if (!rec.Abre(static_cast<double>(o_.reception))) {
            Say("Reception " + std::to_string(o_.reception) + " not found");
            failed_ = true;
            return;
        }
        const db::TQuery& q = rec.Q_Recepcao;
        // Read before the hand-over can change it: Summary falls back on this number when the
        // reception has no import afterwards.
        importAntes_ = q.FieldByName("ID_IMPORTACAO_PRODUTO").Value();
        Say("Reception " + std::to_string(o_.reception) + ": company " + q.FieldByName("CODIGO_EMPRESA").AsString() +
            ", supplier " + q.FieldByName("CODIGO_ENTIDADE").AsString() + ", document " +
            q.FieldByName("NUMERO_NOTA_ENTRADA").AsString() + ", series " + q.FieldByName("SERIE").AsString() + ", " +
            (importAntes_.IsEmptyOrNull() ? std::string("no import yet") : "import " + importAntes_.ToString()));

        ui::TScriptedUser user;
        user.AnswerOtherQuestions(ui::mrYes);
        user.OnOtherModal([this](ui::TForm& form) { Window(form); });
        receiving::PassosEntregaImportacao passos;
        // This one step is replaced so that the chosen layout gets printed; the lookup itself is
        // still LayoutArquivoFornecedor. The lambda refers to q, which belongs to rec, so rec must
        // outlive passos.
        passos.LayoutArquivo = [this, &q] {
            const double layout = receiving::LayoutArquivoFornecedor(q.FieldByName("CODIGO_ENTIDADE").AsFloat(),
                                                                     q.FieldByName("ID_IMPORTACAO_PRODUTO").Value(),
                                                                     q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").Value());
            Say("Layout: " + Variant(layout).ToString());
            return layout;
        };
        try {
            receiving::EntregaImportacao(rec.Q_Recepcao, passos);
            // Reached when EntregaImportacao returns; a refusal jumps past it.
            done_ = true;
        } catch (const SilentAbort&) {
            Say("Refused: the hand-over stopped");
            failed_ = true;
        }
        // The faults below are written straight to out_, so boxes still waiting must be printed
        // first.
        Flush();
        for (const std::string& fault : user.Faults()) {
            out_ << "Host: " << fault << "\n";
            failed_ = true;
        }
        // Opens the reception again so that the import number is the one it holds after the
        // hand-over, not the one read at the start.
        rec.Abre(static_cast<double>(o_.reception));
        importDepois_ = rec.Q_Recepcao.FieldByName("ID_IMPORTACAO_PRODUTO").Value();
    }

    // Every window the hand-over opens modally: the import editor is driven, the error dialog and the
    // report previews are read and closed.
    void Window(ui::TForm& form)
    {
        // The editor is handled apart and returns early because it is left through its own exit
        // button, not by the Close below.
        if (auto* editor = dynamic_cast<TF_OrdemRecebimentoImportarProdutoDetalhe*>(&form)) {
            Editor(*editor);
            return;
        }
        if (auto* erro = dynamic_cast<framework::TF_Erro*>(&form)) {
            Say("Error: " + Lines(erro->Memo1->Text()));
            // An error dialog makes the exit code 1 even when the hand-over afterwards returns
            // normally.
            failed_ = true;
        } else {
            Say("Window \"" + form.Caption().toStdString() + "\" shown and closed");
        }
        form.Close();
    }

    // Plays the person at the editor: add the file, list its inconsistencies, press the import
    // button if asked, leave. A file that was not read cleanly stops the sequence before the
    // button, so --import does not act on it.
    void Editor(TF_OrdemRecebimentoImportarProdutoDetalhe& e)
    {
        // Reads the field at each call, so the text follows the changes the clicks make.
        auto status = [&e] { return e.MainTable->FieldByName("STATUS").AsString(); };
        Say("Editor: import " + e.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsString() + " (" + status() + "), " +
            e.lblEmpresa->Caption().toStdString() + ", layout " + e.lblLayout->Caption().toStdString() +
            ", supplier " + e.lblFornecedor->Caption().toStdString() + ", document " +
            e.lblDocumento->Caption().toStdString() + ", series " + e.lblSerie->Caption().toStdString() + ", " +
            Plural(e.Q_ItensImportados->RecordCount(), "item", "items"));
        // A modal result other than mrNone means the editor is already closing, and no further
        // button may be clicked on it.
        auto open = [&e] { return e.Modal() && e.ModalResult() == ui::mrNone; };
        bool seguir = true;
        if (!o_.file.empty()) {
            Say("File: " + o_.file);
            // The read flags and the last status are reset so that what follows speaks of this add
            // alone. With lastStatus_ cleared, a status equal to an earlier one is printed again.
            readOk_ = false;
            lastStatus_.clear();
            // Taken before the click, since adding a file may itself change the button's state.
            const bool habilitado = e.btnAdicionaArquivo->Enabled();
            readRan_ = false;
            e.edtCaminhoArquivo->SetText(ui::FileNameToText(o_.file));
            e.btnAdicionaArquivo->Click();
            // The add stops without a word while its button is disabled (an imported or cancelled import).
            if (!habilitado && !readRan_) Say("Not added: the add button is disabled (status " + status() + ")");
            const std::string fim = e.lblStatusImportacao->Caption().toStdString();
            // The caption may have been set outside the read's status callback; it is printed here
            // unless it was the last status already shown.
            if (!fim.empty() && fim != lastStatus_) Status(fim);
            Inconsistencies(e);
            // failed_ counts as well: an error dialog during the click stops the sequence even if
            // the read reported success.
            seguir = readOk_ && !failed_;
            if (!seguir) failed_ = true;
            if (!open()) return;
            Say("Editor: " + Plural(e.Q_ItensImportados->RecordCount(), "item", "items") + ", status " + status());
        }
        if (seguir && (o_.import || o_.undo)) Button(e, status);
        if (!open()) return;
        e.B_Sair->Click();
        Flush();
    }

    // Prints the editor's rejected lines as a table and, with --report, writes them to a PDF. With
    // an empty list it returns at once, so no report file is made.
    void Inconsistencies(TF_OrdemRecebimentoImportarProdutoDetalhe& e)
    {
        const auto& lista = e.Inconsistencias;
        if (lista.empty()) return;
        ResultTable table({"Linha", "Posição", "Conteúdo", "Erro"});
        for (const auto& l : lista)
            table.AddRow({db::Value(Variant(static_cast<std::int64_t>(l.linha))), db::Value(Variant(l.posicao)),
                          db::Value(Variant(l.conteudo)), db::Value(Variant(l.erro))});
        Say("Inconsistencies of " + lista.front().arquivo + ": " + std::to_string(lista.size()));
        out_ << table.Text();
        if (o_.report.empty()) return;
        fileimport::importacao::RelatorioInconsistencias(lista)->PrintToPdf(o_.report);
        Say("Report: written to " + o_.report);
    }

    // Presses the import button if it is enabled and its caption matches the option given, then
    // judges the outcome by the status the import has afterwards.
    void Button(TF_OrdemRecebimentoImportarProdutoDetalhe& e, const std::function<std::string()>& status)
    {
        const std::string id = e.MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").AsString();
        const QString quer = QString::fromUtf8(o_.import ? fileimport::importacao::kCaptionImportar
                                                         : fileimport::importacao::kCaptionDesfaz);
        // The one button imports or undoes by its caption: pressing it for the other would do the opposite.
        if (!e.B_Importar->Enabled() || e.B_Importar->Caption() != quer) {
            Say("Not pressed: the import button of import " + id + " reads \"" + e.B_Importar->Caption().toStdString() +
                "\"" + (e.B_Importar->Enabled() ? "" : " and is disabled") + " (status " + status() + ")");
            failed_ = true;
            return;
        }
        Say("Button: " + quer.toStdString());
        e.B_Importar->Click();
        const std::string agora = status();
        Say("Editor: status " + agora);
        // The status must read "I" after --import and "P" after --undo. Anything else fails the
        // run: --import that leaves "P" ends with exit code 1.
        if (agora != (o_.import ? "I" : "P")) failed_ = true;
    }

    // Describes the import as the database holds it at the end. It does not touch failed_, so the
    // exit code does not depend on it.
    std::string Summary(db::Session& session)
    {
        const Variant id = importDepois_.IsEmptyOrNull() ? importAntes_ : importDepois_;
        if (id.IsEmptyOrNull()) return "Import: none for reception " + std::to_string(o_.reception);
        // Each count is a subquery of its own: joining files, items and consistency rows in one
        // query would multiply the rows. The last count goes through the items, so two items
        // pointing at the same consistency row count twice and an item without one adds nothing.
        auto st = session.Prepare(
            "SELECT IP.STATUS, "
            "       (SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A "
            "         WHERE A.ID_IMPORTACAO_PRODUTO = IP.ID_IMPORTACAO_PRODUTO) ARQUIVOS, "
            "       (SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A, VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I "
            "         WHERE A.ID_IMPORTACAO_PRODUTO = IP.ID_IMPORTACAO_PRODUTO "
            "           AND I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO) ITENS, "
            "       (SELECT COUNT(*) FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A, VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, "
            "               VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C "
            "         WHERE A.ID_IMPORTACAO_PRODUTO = IP.ID_IMPORTACAO_PRODUTO "
            "           AND I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO "
            "           AND C.ID_CONSISTENCIA_ITEM_RECEPCAO = I.ID_CONSISTENCIA_ITEM_RECEPCAO) CONSISTENCIAS "
            "  FROM VORNU_VEN.IMPORTACAO_PRODUTO IP WHERE IP.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO");
        st->Bind("ID_IMPORTACAO_PRODUTO", db::Value(id));
        // No row means the number is known from the reception but the import itself is not in the
        // table.
        if (!st->Step()) return "Import " + id.ToString() + ": not stored";
        return "Import " + id.ToString() + ": status " + st->Column(0).v.ToString() + ", " +
               Plural(st->Column(1).v.ToInt64(), "file", "files") + ", " +
               Plural(st->Column(2).v.ToInt64(), "item", "items") + ", " +
               Plural(st->Column(3).v.ToInt64(), "consistency row", "consistency rows");
    }

    const ImportOptions& o_;
    std::ostream& out_;
    // How many entries of the message log are already printed; the next Flush starts there.
    std::size_t printed_ = 0;
    std::string lastStatus_;
    bool readOk_ = false;
    bool readRan_ = false;
    bool done_ = false;
    bool failed_ = false;
    Variant importAntes_;
    Variant importDepois_;
    std::string lastLine_;
};

// The offscreen platform says this at every window the editor opens; a script reading the output has no
// use for it. Every other message passes.
QtMessageHandler g_previousHandler = nullptr;

// Compares the whole text, so a message that differs in any way still reaches the previous
// handler. Qt takes a plain function here, which is why that handler sits in a global.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

} // namespace

// Returns 0 when the run is done without a failure, 1 when it was refused or something in it
// failed, and 2 for a wrong command line. Other exceptions are left to the caller.
int ImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ImportOptions options;
    try {
        options = ParseImportOptions(args);
    } catch (const UsageError& e) {
        err << "vornu-host: " << e.what() << "\nUsage: " << kUsage << "\n";
        return 2;
    }
    const std::unique_ptr<QApplication> app = NewFrameApplication(true);
    g_previousHandler = qInstallMessageHandler(QuietOffscreen);
    // A scope guard: the deleter puts the old handler back on return and on exceptions alike. It
    // ignores its pointer, which just has to be non-null, as unique_ptr skips the deleter for
    // null. Declared after app, it runs before the application is destroyed.
    const std::unique_ptr<void, void (*)(void*)> restore(&g_previousHandler,
                                                         [](void*) { qInstallMessageHandler(g_previousHandler); });
    ImportRun run(options, out);
    RunFrameInProcess(options.host, out, {}, [&](db::Session& session) { run.Run(session); });
    out << run.LastLine() << "\n";
    return run.Done() ? 0 : 1;
}

} // namespace vornu::hostapp
