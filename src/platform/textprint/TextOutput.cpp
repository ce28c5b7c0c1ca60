/*
 * Renders each page through a TTextGrid into lines of text, joins the pages with a separator and
 * hands the whole string to WriteOutputFile.
 */
#include "platform/textprint/TextOutput.h"

#include "platform/core/Exceptions.h"
#include "platform/textprint/OutputFile.h"
#include "platform/textprint/TextGrid.h"

#include <system_error>

namespace vornu::textprint {

std::vector<std::string> TextPages(const TTextDocument& doc)
{
    std::vector<std::string> pages;
    pages.reserve(doc.pages.size());
    for (const TTextPage& page : doc.pages) {
        const TTextGrid grid(page, doc.settings.TamanhoQteLinhas);
        std::string text;
        for (int line = 1; line <= grid.LineCount(); ++line) {
            text += grid.LineText(line);
            text += '\n';
        }
        pages.push_back(std::move(text));
    }
    return pages;
}

std::string TextOfDocument(const TTextDocument& doc, std::string_view separator)
{
    std::string out;
    bool first = true;
    for (const std::string& page : TextPages(doc)) {
        // Put before each page but the first: pages "a\n" and "b\n" give "a\n\f\nb\n" by default.
        // A flag decides, since a first page without lines would leave out empty.
        if (!first)
            out += separator;
        first = false;
        out += page;
    }
    return out;
}

void WriteTextFile(const TTextDocument& doc, const std::string& path, std::string_view separator)
{
    try {
        WriteOutputFile(path, TextOfDocument(doc, separator));
    } catch (const std::system_error&) {
        // Callers see the failed write as GeneralError with the path; other exceptions pass
        // unchanged.
        throw GeneralError("Não foi possível gravar o arquivo " + path + ".");
    }
}

} // namespace vornu::textprint
