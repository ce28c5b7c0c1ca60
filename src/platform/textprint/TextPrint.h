#pragma once
// The text-print component of the issuing forms (`RDprint1`, `RDprint2`): pages of fixed lines x
// columns on a pre-printed form, text placed at (line, column), both counted from 1.
//
// Who does what:
//  - the host sizes it (the four settings below), opens the report (`Abrir`), hands the form to a print
//    export, then closes it (`Fechar`) and writes the pages out: `Documento()` with TextOutput.h (text
//    pages), TextPdf.h (PDF) or RawJob.h (raw bytes, a printer job through PrinterService.h);
//  - the print routines only call `NovaPagina`, `ImpF`/`Imp`, and some write the four settings first.
//
// Checks: only the start of a text is checked. Without an open report a print or new page is not done
// and reports "Erro #06 - (IMP/IMPF) Relatório não foi aberto..." through `OnError`, else through the
// message box (the error-box handler the window layer installs, SetErrorBoxHandler below). A text whose
// line is outside 1..999 or whose column is outside 1..TamanhoQteColunas is not placed and reports
// "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d" through `OnError` only (dropped without one). The
// caller always goes on: nothing here throws for a refused print.
//
// Texts past the page width are kept whole (the outputs show them). Control characters inside a text
// print as blanks, so a text can never move the paper or send printer commands of its own.
#include "platform/core/Api.h"
#include "platform/textprint/TextPrintStyle.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornu::textprint {

// A colour as the window library writes it (0x00BBGGRR); clNone makes the component use its own colour.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;

inline constexpr int kMaxLine = 999;

// One text that took effect on a page.
struct VORNU_API TPlacedText {
    int linha = 0;
    int coluna = 0;
    std::string texto;        // UTF-8, control characters already blanks
    TStyleSet estilo = 0;     // the effective style set
    TColor cor = clNone;
    int ordem = 0;            // the call's place in the call log (1-based)
};

struct VORNU_API TTextPage {
    std::vector<TPlacedText> textos;   // in call order
    int LastLine() const;              // 0 when empty
};

// The settings a document was made with: the four published values as written, never corrected.
struct VORNU_API TTextSettings {
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    int TamanhoQteLPP = 0;        // code, TextPrintStyle.h
    int FonteTamanhoPadrao = 0;   // code, TextPrintStyle.h
    friend bool operator==(const TTextSettings&, const TTextSettings&) = default;
};

// What the outputs read: the settings when it was taken and the pages.
struct VORNU_API TTextDocument {
    TTextSettings settings;
    std::vector<TTextPage> pages;
};

// One call as the caller made it and what came of it.
struct VORNU_API TPrintCall {
    enum class Kind { Text, NewPage };
    Kind kind = Kind::Text;
    int ordem = 0;                          // 1-based, in call order
    int pagina = 0;                         // page in progress (after a new page: the new one); 0 when not open
    int linha = 0, coluna = 0;              // Text
    std::string texto;                      // Text, as passed
    std::optional<TStyleSet> estiloPassado; // Text: none for Imp (no style set)
    TStyleSet estiloEfetivo = 0;            // Text: the set it printed with
    TColor cor = clNone;                    // Text
    bool aceito = false;                    // it took effect
    std::string erro;                       // the error text when it did not
};

class VORNU_API TRDprint {
public:
    TRDprint();
    ~TRDprint();
    TRDprint(const TRDprint&) = delete;
    TRDprint& operator=(const TRDprint&) = delete;

    // Published settings, integers passed through: what a layout writes stays, whatever the value.
    int TamanhoQteLinhas = 66;    // lines per page
    int TamanhoQteColunas = 80;   // columns per line; the column check uses it at each print
    int TamanhoQteLPP = 0;        // line-spacing code
    int FonteTamanhoPadrao = 0;   // default-pitch code; its pitch flag is the default style set

    // Raised after a new page has started, with its number (2, 3, ...); the host handles it.
    std::function<void(int pagina)> OnNewPage;
    // Raised with the text of a refused print or new page.
    std::function<void(const std::string& mensagem)> OnError;

    // Starts a document on page 1 (a document already open is dropped); clears the call log.
    void Abrir();
    // Ends the document; its pages stay for the outputs until the next Abrir.
    void Fechar();
    bool Aberto() const { return aberto_; }

    // Ends the current page and starts the next one, then raises OnNewPage.
    void NovaPagina();
    // Print text with a style set and a colour (the routines pass clNone).
    void ImpF(int linha, int coluna, const std::string& texto, TStyleSet estilo, TColor cor = clNone);
    // Print text without a style set: the default set (the pitch of FonteTamanhoPadrao).
    void Imp(int linha, int coluna, const std::string& texto, TColor cor = clNone);

    int PaginaAtual() const;          // 0 when nothing was opened yet
    TTextDocument Documento() const;  // the pages so far with the settings as they stand now
    TTextSettings Settings() const;
    const std::vector<TPrintCall>& CallLog() const { return log_; }

    // The two error texts, formatted as the component reports them.
    static std::string PositionError(int linha, int coluna);
    static const std::string& NotOpenError();

private:
    void Print(int linha, int coluna, const std::string& texto, std::optional<TStyleSet> estilo, TColor cor);
    void Refuse(TPrintCall& call, const std::string& message, bool boxWithoutEvent);

    bool aberto_ = false;
    std::vector<TTextPage> pages_;
    std::vector<TPrintCall> log_;
};

// The message box the component falls back to for "Erro #06" when no OnError is assigned. The window
// layer installs one that shows an error box; a program without windows may install its own (stderr).
// Without any handler the text goes to stderr. Returns the handler it replaces.
using ErrorBoxHandler = std::function<void(const std::string& mensagem)>;
VORNU_API ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

} // namespace vornu::textprint
