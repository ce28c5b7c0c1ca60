/*
 * Lets pugixml build its tree directly over the caller's buffer, which must therefore stay alive
 * and unchanged for as long as the document is used.
 */
#include "platform/spreadsheet/Xml_p.h"

#include "platform/spreadsheet/WorkbookParts_p.h"

namespace vornu::spreadsheet::detail {

void LoadXml(pugi::xml_document& doc, std::string& bytes, const std::string& name, const std::string& part)
{
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result)
        Damaged(name, "parte " + part + " com XML inválido");
}

} // namespace vornu::spreadsheet::detail
