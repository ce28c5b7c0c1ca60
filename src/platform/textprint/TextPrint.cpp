#include "platform/textprint/TextPrint.h"


#include <algorithm>
#include <iostream>
#include <utility>

namespace vornu::textprint {

namespace {

ErrorBoxHandler& BoxHandler()
{
    static ErrorBoxHandler handler;
    return handler;
}

void ShowErrorBox(const std::string& message)
{
    if (const ErrorBoxHandler& handler = BoxHandler())
        handler(message);
    else
        std::cerr << message << '\n';
}

// A CR, LF, FF or ESC inside a text would move the paper or command the printer on its own, and so would
// the C1 controls (U+0080 to U+009F: 0x9B is a control sequence introducer in an 8-bit job); on the page
// each is a blank, which inks nothing. A C1 control is two bytes of UTF-8 and one column, so one blank.
bool IsC1(const std::string& text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size()
           && static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

std::string Printable(const std::string& text)
{
    bool clean = true;
    for (std::size_t i = 0; i < text.size() && clean; ++i)
        clean = !IsControl(text[i]) && !IsC1(text, i);
    if (clean)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsC1(text, i)) {
            out += ' ';
            ++i;
        } else {
            out += IsControl(text[i]) ? ' ' : text[i];
        }
    }
    return out;
}

} // namespace

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler)
{
    return std::exchange(BoxHandler(), std::move(handler));
}

int TTextPage::LastLine() const
{
    int last = 0;
    for (const TPlacedText& t : textos)
        last = std::max(last, t.linha);
    return last;
}

TRDprint::TRDprint() = default;
TRDprint::~TRDprint() = default;

std::string TRDprint::PositionError(int linha, int coluna)
{
    return "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(linha) + ", Coluna " + std::to_string(coluna);
}

const std::string& TRDprint::NotOpenError()
{
    static const std::string text = "Erro #06 - (IMP/IMPF) Relatório não foi aberto...";
    return text;
}

void TRDprint::Abrir()
{
    pages_.assign(1, TTextPage{});
    log_.clear();
    aberto_ = true;
}

void TRDprint::Fechar()
{
    aberto_ = false;
}

int TRDprint::PaginaAtual() const
{
    return static_cast<int>(pages_.size());
}

TTextSettings TRDprint::Settings() const
{
    return {TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao};
}

TTextDocument TRDprint::Documento() const
{
    return {Settings(), pages_};
}

void TRDprint::Refuse(TPrintCall& call, const std::string& message, bool boxWithoutEvent)
{
    call.aceito = false;
    call.erro = message;
    log_.push_back(call);
    if (OnError)
        OnError(message);
    else if (boxWithoutEvent)
        ShowErrorBox(message);
}

void TRDprint::NovaPagina()
{
    TPrintCall call;
    call.kind = TPrintCall::Kind::NewPage;
    call.ordem = static_cast<int>(log_.size()) + 1;
    if (!aberto_) {
        call.pagina = 0;
        Refuse(call, NotOpenError(), true);
        return;
    }
    pages_.emplace_back();
    call.pagina = PaginaAtual();
    call.aceito = true;
    log_.push_back(call);
    if (OnNewPage)
        OnNewPage(call.pagina);
}

void TRDprint::ImpF(int linha, int coluna, const std::string& texto, TStyleSet estilo, TColor cor)
{
    Print(linha, coluna, texto, estilo, cor);
}

void TRDprint::Imp(int linha, int coluna, const std::string& texto, TColor cor)
{
    Print(linha, coluna, texto, std::nullopt, cor);
}

void TRDprint::Print(int linha, int coluna, const std::string& texto, std::optional<TStyleSet> estilo, TColor cor)
{
    TPrintCall call;
    call.kind = TPrintCall::Kind::Text;
    call.ordem = static_cast<int>(log_.size()) + 1;
    call.pagina = aberto_ ? PaginaAtual() : 0;
    call.linha = linha;
    call.coluna = coluna;
    call.texto = texto;
    call.estiloPassado = estilo;
    call.estiloEfetivo = EffectiveStyleSet(estilo.value_or(0), FonteTamanhoPadrao);
    call.cor = cor;
    if (!aberto_) {
        Refuse(call, NotOpenError(), true);
        return;
    }
    // Only the start is checked: a text may run past the last column, as it may on paper.
    if (linha < 1 || linha > kMaxLine || coluna < 1 || coluna > TamanhoQteColunas) {
        Refuse(call, PositionError(linha, coluna), false);
        return;
    }
    call.aceito = true;
    log_.push_back(call);
    pages_.back().textos.push_back({linha, coluna, Printable(texto), call.estiloEfetivo, cor, call.ordem});
}

} // namespace vornu::textprint
