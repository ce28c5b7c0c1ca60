// The first sheet of an OpenDocument spreadsheet (.ods): content.xml, the first table of the body. Rows and
// cells written once with a repeat count (as the suites write the empty and formatted area around the
// data, a million rows at a time) are kept as one run, never expanded.
#include "platform/spreadsheet/WorkbookParts_p.h"
#include "platform/spreadsheet/Xml_p.h"

#include <algorithm>
#include <vector>

namespace vornu::spreadsheet::detail {

namespace {

// Rows and AppendText each count their own depth from 0, and whatever is nested more than 32
// levels below the start is left out of the sheet.
constexpr int kMaxDepth = 32;   // nesting of row groups and of text spans

// Reads a repeat count for rows or columns. A missing attribute means the element stands once, and
// zero, negative or non-numeric text is also taken as 1, so a position always moves forward.
std::int64_t Repeat(const pugi::xml_node& node, const char* attribute)
{
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a)
        return 1;
    const long long n = a.as_llong();
    // The cap is one past the last row: a count that large carries any row or column number it is
    // added to beyond the sheet and ends the reading, while the sums stay far from overflow.
    return n < 1 ? 1 : std::min<std::int64_t>(n, Worksheet::kMaxRows + 1);
}

// Each piece is counted before it is added: one cell of blanks written as counts can expand a few
// kilobytes to gigabytes.
void AppendText(const pugi::xml_node& node, std::string& out, int depth, TextBudget& budget)
{
    if (depth > kMaxDepth)
        return;
    // Charge throws once the sheet's text limit is passed, so it has to run before the string
    // grows.
    auto append = [&](std::size_t count, char c) {
        budget.Charge(count);
        out.append(count, c);
    };
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            const std::string_view value = child.value();
            budget.Charge(value.size());
            out += value;
        } else if (child.type() == pugi::node_element) {
            // Blanks, tabs and line breaks are elements, not characters, in OpenDocument text.
            // Notes and annotations belong to the cell but are not its value, so their text is
            // skipped; other elements, such as spans and links, are entered for the text inside
            // them.
            const std::string_view local = LocalName(child.name());
            if (local == "s") {
                const long long c = child.attribute("text:c").as_llong(1);
                // Without a count the element is one blank. The clamp also turns a negative count
                // into 1 before the cast to an unsigned size, where it would become enormous.
                append(static_cast<std::size_t>(std::clamp<long long>(c, 1, 65536)), ' ');
            } else if (local == "tab") {
                append(1, '\t');
            } else if (local == "line-break") {
                append(1, '\n');
            } else if (local != "note" && local != "annotation") {
                AppendText(child, out, depth + 1, budget);
            }
        }
    }
}

// Joins the cell's paragraphs and headings with line feeds, so two paragraphs "a" and "b" give
// "a\nb". An empty paragraph still adds its separator. All the text is charged to the budget here,
// and callers must not charge the result again.
std::string CellParagraphs(const pugi::xml_node& cell, TextBudget& budget)
{
    std::string out;
    bool first = true;
    for (pugi::xml_node p = cell.first_child(); p; p = p.next_sibling()) {
        if (!Is(p, "p") && !Is(p, "h"))
            continue;
        if (!first) {
            budget.Charge(1);
            out += '\n';
        }
        first = false;
        AppendText(p, out, 0, budget);
    }
    return out;
}

// "PT14H30M00S", "P1DT2H", "PT0.5S": a duration as days.
std::optional<double> ParseDuration(std::string_view text)
{
    // Adds up seconds and divides once at the end: "PT14H30M00S" is 50400 + 1800 = 52200 seconds,
    // or about 0.604 of a day, and "P1DT2H" is 93600 seconds, or about 1.083 days.
    bool negative = false;
    if (!text.empty() && text.front() == '-')
        negative = true, text.remove_prefix(1);
    if (text.empty() || text.front() != 'P')
        return std::nullopt;
    text.remove_prefix(1);
    double seconds = 0.0;
    bool inTime = false;
    bool any = false;
    while (!text.empty()) {
        // The T separates days from clock units. Before it only D is accepted and after it only H,
        // M and S, so "P1M", a month, is refused rather than read as a minute.
        if (text.front() == 'T') {
            inTime = true;
            text.remove_prefix(1);
            continue;
        }
        std::size_t n = 0;
        while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.'))
            ++n;
        // Each unit letter needs a number in front of it and each number a unit behind it; "PTH"
        // and "PT5" both fail here.
        if (n == 0 || n == text.size())
            return std::nullopt;
        const std::optional<double> value = ParseXmlNumber(text.substr(0, n));
        if (!value)
            return std::nullopt;
        const char unit = text[n];
        if (unit == 'D' && !inTime)
            seconds += *value * 86400.0;
        else if (unit == 'H' && inTime)
            seconds += *value * 3600.0;
        else if (unit == 'M' && inTime)
            seconds += *value * 60.0;
        else if (unit == 'S' && inTime)
            seconds += *value;
        else
            return std::nullopt;
        any = true;
        text.remove_prefix(n + 1);
    }
    // "P" and "PT" name no amount at all and are not a zero duration.
    if (!any)
        return std::nullopt;
    return (negative ? -seconds : seconds) / 86400.0;
}

// Turns one cell element into a Cell from its typed attributes rather than its displayed text,
// which is used only for errors and for strings without a stored value. A value that its type
// promises but that cannot be parsed raises Damaged; a cell without a known type comes back empty.
Cell ReadCell(const std::string& name, const pugi::xml_node& cell, TextBudget& budget)
{
    std::string_view type;
    bool error = false;
    // Two attributes can share the local name value-type: the office one gives the type, and the
    // calcext one can mark the cell as an error. All attributes are visited because either may
    // come first.
    for (pugi::xml_attribute a = cell.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view qualified = a.name();
        if (LocalName(qualified) != "value-type")
            continue;
        if (qualified.rfind("calcext:", 0) == 0)
            error = std::string_view(a.value()) == "error";
        else
            type = a.value();
    }
    // Tested before the type, since an error cell may also carry an ordinary office type.
    if (error)
        return Cell::Err(CellParagraphs(cell, budget));
    auto number = [&](const char* attribute) {
        // A missing attribute reads as empty text, which does not parse, so it is reported like a
        // malformed number.
        const std::optional<double> v = ParseXmlNumber(cell.attribute(attribute).value());
        if (!v)
            Damaged(name, std::string("valor inválido em ") + attribute);
        return *v;
    };
    if (type == "float" || type == "percentage" || type == "currency")
        return Cell::Num(number("office:value"));
    if (type == "date") {
        const std::string text = cell.attribute("office:date-value").value();
        const std::optional<double> day = ParseIsoDateTime(text);
        if (!day)
            Damaged(name, "data inválida \"" + text.substr(0, 40) + "\"");
        return Cell::DateValue(*day);
    }
    if (type == "time") {
        const std::string text = cell.attribute("office:time-value").value();
        const std::optional<double> day = ParseDuration(text);
        if (!day)
            Damaged(name, "hora inválida \"" + text.substr(0, 40) + "\"");
        // A time is kept as a date value holding a fraction of a day, so 14:30 is about 0.604;
        // durations over 24 hours go past 1.
        return Cell::DateValue(*day);
    }
    if (type == "boolean") {
        const std::string_view v = cell.attribute("office:boolean-value").value();
        return Cell::Bool(v == "true" || v == "1");
    }
    if (type == "string") {
        const pugi::xml_attribute stored = cell.attribute("office:string-value");
        // The stored string is charged by budget.Text, while the paragraphs were charged as they
        // were built, so either way the text is counted once.
        return stored ? budget.Text(std::string(stored.value())) : Cell::Txt(CellParagraphs(cell, budget));
    }
    return {};
}

// Walks the rows of one table and keeps the next row number across nested groups. The budget is
// built from name, so name must stay declared before it, and both references must outlive the
// reader.
struct TableReader {
    const std::string& name;
    Worksheet& sheet;
    TextBudget budget{name};
    std::int64_t row = 1;   // the next row's number

    // Places one row element, with its repeats, on the sheet. Returns false once the next row
    // would lie beyond the sheet, which tells Rows to stop.
    bool Row(const pugi::xml_node& node)
    {
        const std::int64_t count = Repeat(node, "table:number-rows-repeated");
        if (row > Worksheet::kMaxRows)
            return false;
        // BeginRows must come before the Put calls, which add to the row run it opened. A run in
        // which no cell holds a value stores nothing.
        sheet.BeginRows(row, count);
        std::int64_t col = 1;
        for (pugi::xml_node c = node.first_child(); c && col <= Worksheet::kMaxCols; c = c.next_sibling()) {
            // Covered cells lie under a merged neighbour but still take up their columns; skipping
            // them would shift the cells that follow to the left.
            if (!Is(c, "table-cell") && !Is(c, "covered-table-cell"))
                continue;
            const std::int64_t span = Repeat(c, "table:number-columns-repeated");
            // The cell is read once for its whole span, so its text is charged once however often
            // it repeats.
            sheet.Put(col, span, ReadCell(name, c, budget));
            col += span;
        }
        row += count;
        return true;
    }

    // Rows sit in the table or in row groups, header rows and row sets nested inside it.
    void Rows(const pugi::xml_node& parent, int depth)
    {
        if (depth > kMaxDepth)
            return;
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (Is(child, "table-row")) {
                if (!Row(child))
                    return;
            } else if (Is(child, "table-row-group") || Is(child, "table-header-rows") || Is(child, "table-rows")) {
                Rows(child, depth + 1);
            }
        }
    }
};

} // namespace

std::unique_ptr<Worksheet> ReadOds(ZipArchive& zip, const std::string& name)
{
    // An encrypted OpenDocument file is still an ordinary zip whose manifest describes the
    // encryption. This check comes before content.xml is parsed, because the encrypted bytes would
    // otherwise be reported as damage.
    if (const std::optional<std::string> manifest = zip.Read("META-INF/manifest.xml");
        manifest && manifest->find("encryption-data") != std::string::npos)
        Encrypted(name);
    std::optional<std::string> content = zip.Read("content.xml");
    if (!content)
        Damaged(name, "conteúdo ausente");
    pugi::xml_document doc;
    LoadXml(doc, *content, name, "content.xml");
    const pugi::xml_node spreadsheet = Child(Child(Child(doc, "document-content"), "body"), "spreadsheet");
    if (!spreadsheet)
        NotWorkbook(name);
    auto sheet = std::make_unique<Worksheet>();
    // A spreadsheet without a table gives an empty worksheet, not an error.
    if (const pugi::xml_node table = Child(spreadsheet, "table")) {
        TableReader reader{name, *sheet};
        reader.Rows(table, 0);
    }
    return sheet;
}

} // namespace vornu::spreadsheet::detail
