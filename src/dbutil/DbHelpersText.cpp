// Text helpers of the database unit: replacement, joining lines, switching optional SQL blocks, and the
// inline choice between two values.
#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"

namespace vornu::dbutil {

std::string SubstituiTexto(std::string_view Texto, std::string_view Procura, std::string_view Troca) {
    if (Procura.empty()) return std::string(Texto);
    std::string out;
    out.reserve(Texto.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t found = Texto.find(Procura, pos);
        if (found == std::string_view::npos) break;
        out.append(Texto.substr(pos, found - pos));
        out.append(Troca);
        pos = found + Procura.size();
    }
    out.append(Texto.substr(pos));
    return out;
}

std::string TextoEmUmaLinha(std::string_view Texto) {
    // Lines end at CR LF, at a lone CR or at a lone LF; a break at the very end opens no further line.
    std::string out;
    std::size_t start = 0;
    auto addLine = [&](std::size_t end) {
        out.append(utf8::Trim(Texto.substr(start, end - start)));
        out += ' ';
    };
    for (std::size_t i = 0; i < Texto.size(); ++i) {
        if (Texto[i] == '\r' || Texto[i] == '\n') {
            addLine(i);
            if (Texto[i] == '\r' && i + 1 < Texto.size() && Texto[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < Texto.size()) addLine(Texto.size());
    return utf8::TrimRight(out);
}

std::string AtivaBlocosSQLTexto(const std::string& SQL, const std::vector<std::string>& Blocos, bool Ativa) {
    std::string text = SQL;
    for (const std::string& n : Blocos) {
        const std::string enabledOpen = "/*" + n + "(I)*/";
        const std::string enabledClose = "/*" + n + "(F)*/";
        const std::string disabledOpen = "/*" + n + "(R)";
        const std::string disabledClose = n + "(R)*/";
        const std::string& openSought = Ativa ? disabledOpen : enabledOpen;
        const std::string& closeSought = Ativa ? disabledClose : enabledClose;
        const std::string& openNew = Ativa ? enabledOpen : disabledOpen;
        const std::string& closeNew = Ativa ? enabledClose : disabledClose;
        const std::string colonFrom = Ativa ? "::" : ":";
        const std::string colonTo = Ativa ? ":" : "::";
        while (true) {
            std::size_t open = text.find(openSought);
            if (open == std::string::npos) break;
            // The closing marker is sought after the opening one: a closing marker earlier in the text
            // (another block whose name ends with this one) is not this block's, and taking it would
            // rewrite the text around it again and again.
            std::size_t close = text.find(closeSought, open + openSought.size());
            if (close == std::string::npos) break;
            std::size_t end = close + closeSought.size();
            std::string block = text.substr(open, end - open);
            block = SubstituiTexto(block, openSought, openNew);
            block = SubstituiTexto(block, closeSought, closeNew);
            block = SubstituiTexto(block, colonFrom, colonTo);
            text = text.substr(0, open) + block + text.substr(end);
        }
    }
    return text;
}

Variant IIf(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso) {
    return Condicao.ToBool() ? SeVerdadeiro : SeFalso;
}

} // namespace vornu::dbutil
