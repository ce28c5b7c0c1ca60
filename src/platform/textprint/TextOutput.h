#pragma once
// The document as text: per page its lines 1 to max(TamanhoQteLinhas, last line printed), trailing blanks
// cut, texts past the page width kept, overlaps as on paper (TextGrid.h). UTF-8.
#include "platform/core/Api.h"
#include "platform/textprint/TextPrint.h"
#include <string>
#include <string_view>
#include <vector>

namespace vornu::textprint {

// One string per page, each line ended by "\n".
VORNU_API std::vector<std::string> TextPages(const TTextDocument& doc);
// All pages, the separator between two pages (a form feed and a line break by default).
VORNU_API std::string TextOfDocument(const TTextDocument& doc, std::string_view separator = "\f\n");
// Writes TextOfDocument to a file beside the target, then renames it over it; GeneralError on failure
// (the target is then untouched).
VORNU_API void WriteTextFile(const TTextDocument& doc, const std::string& path, std::string_view separator = "\f\n");

} // namespace vornu::textprint
