// The first worksheet of an Office Open XML workbook (.xlsx, .xlsm): the package's relations lead to the
// workbook, the workbook's to its sheets, shared strings and styles. A number cell whose style has a date
// format is a date; the workbook may count its dates from 1904.
#include "platform/core/Utf8.h"
#include "platform/spreadsheet/WorkbookParts_p.h"
#include "platform/spreadsheet/Xml_p.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace vornu::spreadsheet::detail {

namespace {

// The type is a URI of which only the tail is compared; target has been through Resolve, so it
// goes to zip.Read as it stands.
struct Relation {
    std::string type;
    std::string target;   // the part's name inside the archive
};

// The slash stays on the folder so callers can simply append: "xl/workbook.xml" gives "xl/", and a
// name without a folder gives "".
std::string FolderOf(const std::string& part)
{
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relation's target is relative to the folder of the part that holds the relation, unless it starts
// with "/"; "." and ".." steps are resolved.
std::string Resolve(const std::string& folder, const std::string& target)
{
    // With folder "xl/", "styles.xml" becomes "xl/styles.xml"; "/xl/styles.xml" loses its slash
    // and ignores the folder.
    const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> steps;
    std::size_t start = 0;
    // A start equal to the size yields one last empty step, after a trailing slash or for an empty
    // name, and empty steps are dropped below.
    while (start <= joined.size()) {
        const auto slash = joined.find('/', start);
        const std::string step = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A ".." at the root has nothing to remove and is ignored, so "xl/../../a.xml" resolves to
        // "a.xml".
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string out;
    for (const auto& s : steps)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The relations of a part, by id; none when the part has no relations file.
std::map<std::string, Relation> Relations(ZipArchive& zip, const std::string& name, const std::string& part)
{
    const std::string folder = FolderOf(part);
    // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels"; the empty part name leads to
    // "_rels/.rels", the relations of the package itself.
    const std::string relsPart = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    std::map<std::string, Relation> out;
    std::optional<std::string> bytes = zip.Read(relsPart);
    if (!bytes)
        return out;
    pugi::xml_document doc;
    LoadXml(doc, *bytes, name, relsPart);
    for (pugi::xml_node r = Child(doc, "Relationships").first_child(); r; r = r.next_sibling()) {
        // External targets lie outside the archive and cannot be resolved to a part name.
        if (!Is(r, "Relationship") || std::string_view(Attr(r, "TargetMode").value()) == "External")
            continue;
        // The strings are copied into the map, so it outlives the local document and its buffer. A
        // repeated id keeps the last relation.
        out[Attr(r, "Id").value()] = {Attr(r, "Type").value(), Resolve(folder, Attr(r, "Target").value())};
    }
    return out;
}

// The result points into rels, which must outlive it. Among several matches the smallest id in
// string order wins, not the first in the file. Comparing only the tail accepts the differing URI
// prefixes of transitional and strict files.
const Relation* FirstOfType(const std::map<std::string, Relation>& rels, std::string_view typeTail)
{
    for (const auto& [id, rel] : rels)
        if (EndsWith(rel.type, typeTail))
            return &rel;
    return nullptr;
}

// Strings may carry characters XML cannot hold as "_xHHHH_".
std::string DecodeEscapes(const std::string& text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // An escape takes seven bytes, which the length test guarantees before the fixed positions
        // are read. "_x000D_" becomes a carriage return. Output is not scanned again, so
        // "_x005F_x000D_" yields the literal text "_x000D_".
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' &&
            std::all_of(text.begin() + static_cast<long>(i) + 2, text.begin() + static_cast<long>(i) + 6,
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
            out += utf8::Encode(static_cast<char32_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16)));
            i += 7;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The text of a string item: its own <t> and the <t> of its rich-text runs, never the phonetic runs.
std::string StringItem(const pugi::xml_node& si)
{
    std::string out;
    for (pugi::xml_node child = si.first_child(); child; child = child.next_sibling()) {
        if (Is(child, "t"))
            out += Text(child);
        else if (Is(child, "r"))
            out += Text(Child(child, "t"));
    }
    return DecodeEscapes(out);
}

// The related part as XML; false when there is no such relation or part (a workbook without shared
// strings or styles is whole).
bool LoadRelated(ZipArchive& zip, const std::string& name, const Relation* rel, std::string& bytes, pugi::xml_document& doc)
{
    // A null rel counts as a missing part, so callers can pass the result of FirstOfType
    // unchecked.
    std::optional<std::string> read = rel ? zip.Read(rel->target) : std::nullopt;
    if (!read)
        return false;
    // The document is parsed inside the caller's bytes and keeps pointing there; callers declare
    // bytes before doc so that it is destroyed after it.
    bytes = std::move(*read);
    LoadXml(doc, bytes, name, rel->target);
    return true;
}

std::vector<std::string> SharedStrings(ZipArchive& zip, const std::string& name, const Relation* rel)
{
    std::vector<std::string> out;
    std::string bytes;
    pugi::xml_document doc;
    if (!LoadRelated(zip, name, rel, bytes, doc))
        return out;
    // Cells refer to a string by its position here, so an item without text still takes its place
    // in the list.
    for (pugi::xml_node si = Child(doc, "sst").first_child(); si; si = si.next_sibling())
        if (Is(si, "si"))
            out.push_back(StringItem(si));
    return out;
}

// Per cell style (index into cellXfs): whether it shows a date.
std::vector<bool> DateStyles(ZipArchive& zip, const std::string& name, const Relation* rel)
{
    std::vector<bool> out;
    std::string bytes;
    pugi::xml_document doc;
    if (!LoadRelated(zip, name, rel, bytes, doc))
        return out;
    const pugi::xml_node styleSheet = Child(doc, "styleSheet");
    // The file's own formats are gathered first, since a style's number is looked up here before
    // the built-in formats are asked.
    std::map<long, bool> custom;
    for (pugi::xml_node f = Child(styleSheet, "numFmts").first_child(); f; f = f.next_sibling())
        if (Is(f, "numFmt"))
            custom[Attr(f, "numFmtId").as_int()] = DateFormatCode(Attr(f, "formatCode").value());
    // Each xf adds exactly one entry, which keeps the vector index equal to the style index in a
    // cell's "s" attribute.
    for (pugi::xml_node xf = Child(styleSheet, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (!Is(xf, "xf"))
            continue;
        // A missing numFmtId reads as 0.
        const long id = Attr(xf, "numFmtId").as_int();
        const auto it = custom.find(id);
        out.push_back(it != custom.end() ? it->second : BuiltInDateFormat(id));
    }
    return out;
}

// The column of a reference such as "AB12" (1-based); 0 when it has no letters.
std::int64_t ColumnOf(std::string_view ref)
{
    std::int64_t col = 0;
    for (char c : ref) {
        // Letters are digits of base 26 running from 1 to 26: in "AB12", A gives 1, B gives 1 * 26
        // + 2 = 28, and the "1" ends the loop.
        if (c >= 'A' && c <= 'Z')
            col = col * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            col = col * 26 + (c - 'a' + 1);
        else
            break;
        // Stopping just past the limit keeps a long run of letters from overflowing; Worksheet
        // drops a cell at that column.
        if (col > Worksheet::kMaxCols)
            return Worksheet::kMaxCols + 1;
    }
    return col;
}

// What every cell of one sheet needs. All but the date flag are references, so the objects in
// ReadXlsx must outlive it; the one budget is shared by all the cells.
struct Context {
    const std::string& name;
    const std::vector<std::string>& strings;
    const std::vector<bool>& dateStyles;
    bool date1904 = false;
    TextBudget& budget;
};

double NumberOrDamaged(const Context& ctx, const std::string& text)
{
    const std::optional<double> value = ParseXmlNumber(text);
    // The message quotes at most 40 bytes of the text, so a huge value does not end up in it
    // whole.
    if (!value)
        Damaged(ctx.name, "número inválido \"" + text.substr(0, 40) + "\"");
    return *value;
}

Cell ReadCell(Context& ctx, const pugi::xml_node& c)
{
    const std::string_view type = Attr(c, "t").value();
    const pugi::xml_node v = Child(c, "v");
    // An inline string keeps its text in <is> and has no <v>, so it must be handled before the
    // test for a missing value.
    if (type == "inlineStr")
        return ctx.budget.Text(StringItem(Child(c, "is")));
    // A cell that carries only a style becomes an Empty cell, which Worksheet does not keep.
    if (!v)
        return {};
    const std::string value = Text(v);
    if (type == "s") {
        const std::optional<double> index = ParseXmlNumber(value);
        // The range is tested on the double, before the cast to an index: with three strings, 2 is
        // the last one accepted.
        if (!index || *index < 0 || *index >= static_cast<double>(ctx.strings.size()))
            Damaged(ctx.name, "texto compartilhado inexistente");
        return ctx.budget.Text(ctx.strings[static_cast<std::size_t>(*index)]);
    }
    // The cached text of a formula stands in <v> and bypasses StringItem, so its escapes are
    // decoded here.
    if (type == "str")
        return ctx.budget.Text(DecodeEscapes(value));
    if (type == "b")
        return Cell::Bool(value == "1" || value == "true");
    if (type == "e")
        return ctx.budget.Error(std::string(value));
    if (type == "d") {
        const std::optional<double> day = ParseIsoDateTime(value);
        if (!day)
            Damaged(ctx.name, "data inválida \"" + value.substr(0, 40) + "\"");
        // An ISO date names its calendar day outright, so the 1904 setting plays no part, unlike
        // for the serial numbers below.
        return Cell::DateValue(*day);
    }
    const double number = NumberOrDamaged(ctx, value);
    // Cells of any other type, or with none, reach this point as numbers. A missing "s" reads as
    // style 0, and a style beyond the table leaves a plain number.
    const auto style = static_cast<std::size_t>(Attr(c, "s").as_uint());
    if (style < ctx.dateStyles.size() && ctx.dateStyles[style])
        return Cell::DateValue(SerialToDay(number, ctx.date1904));
    return Cell::Num(number);
}

void ReadSheet(Context& ctx, const pugi::xml_node& sheetData, Worksheet& sheet)
{
    std::int64_t rowNumber = 0;
    for (pugi::xml_node row = sheetData.first_child(); row; row = row.next_sibling()) {
        if (!Is(row, "row"))
            continue;
        const pugi::xml_attribute r = Attr(row, "r");
        // A row without a number follows the previous one: after row 3 it is row 4.
        const std::int64_t number = r ? r.as_llong() : rowNumber + 1;
        // BeginRows needs ascending rows. As rowNumber starts at 0, this refuses repeated and
        // backward numbers as well as zero and negative ones.
        if (number <= rowNumber)
            Damaged(ctx.name, "linhas fora de ordem");
        rowNumber = number;
        // Rows only ascend, so all that follow are past the limit too.
        if (rowNumber > Worksheet::kMaxRows)
            break;
        sheet.BeginRows(rowNumber, 1);
        std::int64_t col = 0;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!Is(c, "c"))
                continue;
            const pugi::xml_attribute ref = Attr(c, "r");
            const std::int64_t at = ref ? ColumnOf(ref.value()) : col + 1;
            // Put needs ascending columns, so a reference that does not move forward, or has no
            // letters, takes the next column: after C (3), a cell marked B (2) lands in column 4.
            col = at > col ? at : col + 1;
            sheet.Put(col, 1, ReadCell(ctx, c));
        }
    }
}

} // namespace

std::unique_ptr<Worksheet> ReadXlsx(ZipArchive& zip, const std::string& name)
{
    // The maps, documents and buffers below stay in scope to the end because first, the relation
    // pointers and date1904 point into them.
    const auto package = Relations(zip, name, "");
    const Relation* office = FirstOfType(package, "/officeDocument");
    if (!office)
        NotWorkbook(name);
    std::optional<std::string> workbookBytes = zip.Read(office->target);
    if (!workbookBytes)
        Damaged(name, "pasta de trabalho ausente");
    pugi::xml_document workbookDoc;
    LoadXml(workbookDoc, *workbookBytes, name, office->target);
    // A .docx also has an officeDocument relation, so it is the root element that tells a
    // workbook.
    const pugi::xml_node workbook = Child(workbookDoc, "workbook");
    if (!workbook)
        NotWorkbook(name);
    const std::string_view date1904 = Attr(Child(workbook, "workbookPr"), "date1904").value();
    const auto rels = Relations(zip, name, office->target);

    // The first sheet in the workbook's order that is a worksheet (chart sheets are not).
    const Relation* first = nullptr;
    for (pugi::xml_node s = Child(workbook, "sheets").first_child(); s && !first; s = s.next_sibling()) {
        if (!Is(s, "sheet"))
            continue;
        // Attr matches local names, so "id" finds the prefixed relation id ("r:id") and not
        // sheetId.
        const auto it = rels.find(Attr(s, "id").value());
        if (it != rels.end() && EndsWith(it->second.type, "/worksheet"))
            first = &it->second;
    }
    if (!first)
        Damaged(name, "nenhuma planilha na pasta de trabalho");

    // Strings and styles are read before the sheet because its cells hold only indexes into them.
    const std::vector<std::string> strings = SharedStrings(zip, name, FirstOfType(rels, "/sharedStrings"));
    const std::vector<bool> dateStyles = DateStyles(zip, name, FirstOfType(rels, "/styles"));
    std::optional<std::string> sheetBytes = zip.Read(first->target);
    if (!sheetBytes)
        Damaged(name, "planilha " + first->target + " ausente");
    pugi::xml_document sheetDoc;
    LoadXml(sheetDoc, *sheetBytes, name, first->target);

    auto sheet = std::make_unique<Worksheet>();
    TextBudget budget(name);
    // "1" and "true" are the two XML spellings of a true Boolean; a missing attribute counts as
    // false.
    Context ctx{name, strings, dateStyles, date1904 == "1" || date1904 == "true", budget};
    // Without a sheetData element the node is null, the loop does not run and the sheet stays
    // empty.
    ReadSheet(ctx, Child(Child(sheetDoc, "worksheet"), "sheetData"), *sheet);
    return sheet;
}

} // namespace vornu::spreadsheet::detail
