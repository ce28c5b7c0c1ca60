/*
 * Turns the values of a configured layout into checked text cells and then into typed item rows.
 * SetUpTable has to run before the first BeginRow, because it fixes how many cells a row has;
 * BeginRow then opens a row and Take converts, stores and checks one value at a time in the newest
 * row. Problems in the data are collected in the shared frame through Add, while a layout or a row
 * that cannot be used ends the read by throwing Stop. Store comes last and reads the cells that
 * Take left.
 */
#include "fileimport/ConfiguredRead.h"
#include "fileimport/ImportTexts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Utf8.h"
#include <algorithm>
#include <charconv>
#include <functional>

namespace vornu::fileimport {

namespace {

// One column whose content is checked. The column name is matched against campoTabela, zeros goes
// to Missing together with the value, and position and message are what the report shows. amount
// marks a number, which also may not be zero nor longer than a cell.
struct CheckedColumn {
    const char* column;
    const char* zeros;
    const char* position;
    const char* message;
    bool amount;
};

// A row's place here is the number that CheckedIndex returns and fieldChecked_ keeps. Consiste
// also matches the box and product columns by name, so renaming one of them means changing both
// places.
const CheckedColumn kChecked[] = {
    {"NUMERO_CAIXA", "0000000000", "Número Caixa", texts::kBoxMissing, false},
    {"CODIGO_PRODUTO_ARQUIVO", "000000000000", "Cód. Produto", texts::kProductMissing, false},
    {"DATA_PRODUCAO", "00000000", "Data Produção", texts::kProductionMissing, false},
    {"DATA_VALIDADE", "00000000", "Data Validade", texts::kExpiryMissing, false},
    {"PESO_LIQUIDO", "000000", "Peso Líquido", texts::kNetMissing, true},
    {"PESO_BRUTO", "000000", "Peso Bruto", texts::kGrossMissing, true},
    {"QUANTIDADE", "000000", "Quantidade Peças", texts::kQuantityMissing, true},
};

int CheckedIndex(const std::string& column)
{
    for (std::size_t i = 0; i < std::size(kChecked); ++i)
        if (column == kChecked[i].column)
            return static_cast<int>(i);
    return -1;
}

const CheckedColumn* Checked(int index)
{
    // The index must come from CheckedIndex: -1 becomes null, and no upper bound is tested.
    return index < 0 ? nullptr : &kChecked[index];
}

// A held number: decimal text with "." as the mark.
std::optional<double> HeldNumber(const std::string& text)
{
    const std::string t = TrimText(text);
    // Skips one leading sign, so a sign anywhere later fails the loop below.
    std::size_t i = t.empty() || (t[0] != '-' && t[0] != '+') ? 0 : 1;
    bool digits = false, dot = false;
    // The whole text is tested first because from_chars stops quietly at the first character it
    // cannot use: "12kg" would read as 12. A comma, an exponent or a second dot is refused here.
    for (std::size_t k = i; k < t.size(); ++k) {
        if (t[k] >= '0' && t[k] <= '9') digits = true;
        else if (t[k] == '.' && !dot) dot = true;
        else return std::nullopt;
    }
    // Refuses empty text, a lone sign and a lone dot; from here on t has at least one character,
    // so t[0] may be read.
    if (!digits)
        return std::nullopt;
    double v = 0;
    // from_chars accepts a minus but no plus, so the plus is stepped over: "+2.50" is read from
    // the "2".
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    std::from_chars(b, t.data() + t.size(), v);
    return v;
}

// A held date: the text the conversion wrote, read with the core's StrToDate.
DateTime HeldDate(const std::string& held)
{
    const char sep = FormatSettings::Current().DateSeparator;
    // The size test comes first and makes places 2 and 5 valid. With "/" as separator,
    // "05/03/2024" splits into "05", "03" and "2024"; any other shape, or parts that form no date,
    // goes on to StrToDate.
    if (held.size() == 10 && held[2] == sep && held[5] == sep)
        if (const auto date = DigitsDate(std::string_view(held).substr(0, 2), std::string_view(held).substr(3, 2),
                                         std::string_view(held).substr(6, 4)))
            return *date;
    return StrToDate(held);
}

} // namespace

bool IsCheckedColumn(const std::string& column)
{
    return CheckedIndex(column) >= 0;
}

// The frame is kept by reference and must outlive this object. fields_ is the object's own list,
// and Take recognises a field by its address in it.
ConfiguredRead::ConfiguredRead(ReadFrame& frame, const ConfiguredLayout& layout, std::size_t width)
    : f_(frame), fields_(CamposLayout(layout.fields, layout.formato)), width_(width)
{
}

void ConfiguredRead::RequireKeyFields()
{
    // These names are looked for in campoLayout, the layout's own name for the field, not in
    // campoTabela, which names the table column. The first one absent ends the read.
    for (const char* name : {"NUMERO_CAIXA", "CODIGO_PRODUTO"}) {
        const bool present = std::any_of(fields_.begin(), fields_.end(), [&](const LayoutField& l) { return l.campoLayout == name; });
        if (!present)
            throw Stop{ReadOutcome::Failed, std::string("Campo ") + name
                                                + " não encontrado no Layout de Importação! Verifique o Layout de Importação!"};
    }
}

void ConfiguredRead::SetUpTable()
{
    // Fields A, ignored, B give the columns {A, B} and the places {0, 2, 1}: an ignored field gets
    // columns_.size(), which is no valid cell. The column list must therefore be complete before
    // the second loop starts.
    columns_.clear();
    for (const auto& field : fields_) {
        if (field.Ignored())
            continue;
        // Each column has one field at most; otherwise the later value of a row would overwrite
        // the earlier one in the same cell.
        if (std::find(columns_.begin(), columns_.end(), field.campoTabela) != columns_.end())
            throw Stop{ReadOutcome::Failed, "Campo " + field.campoTabela + " está duplicado! Verifique o Layout de Importação!"};
        columns_.push_back(field.campoTabela);
    }
    fieldColumn_.clear();
    fieldChecked_.clear();
    for (const auto& field : fields_) {
        fieldColumn_.push_back(field.Ignored() ? columns_.size() : ColumnIndex(field.campoTabela));
        fieldChecked_.push_back(field.Ignored() ? -1 : CheckedIndex(field.campoTabela));
    }
}

std::size_t ConfiguredRead::ColumnIndex(const std::string& column) const
{
    // Gives columns_.size() when the column is absent; Store tests for exactly that.
    return static_cast<std::size_t>(std::find(columns_.begin(), columns_.end(), column) - columns_.begin());
}

std::size_t ConfiguredRead::FieldOf(const char* column) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (!fields_[i].Ignored() && fields_[i].campoTabela == column)
            return i;
    return fields_.size();
}

// Converts, cuts and trims in the same order as Take and Consiste, so the hint equals the text
// that is later looked up.
std::string ConfiguredRead::CellAhead(std::size_t field, const std::string& text) const
{
    if (field >= fields_.size())
        return {};
    // Only a hint: a value that does not convert is reported by its line's own check.
    try {
        return TrimText(utf8::Left(ConverteValor(text, fields_[field].tipo, fields_[field].formato), width_));
    } catch (const std::exception&) {
        return {};
    }
}

void ConfiguredRead::BeginRow(long long line)
{
    // The row starts with empty cells, and a cell stays empty when Take returns early. Both lists
    // grow together, so a row's index also finds its source line.
    rows_.emplace_back(columns_.size());
    rowLines_.push_back(line);
}

void ConfiguredRead::Take(long long line, const LayoutField& field, Value value, bool emptyReadsZero)
{
    if (field.Ignored())
        return;
    // The field's place in the layout: every reader passes the layout's own fields.
    const LayoutField* const first = fields_.data();
    // True when SetUpTable has filled the places and the field is an element of fields_, so that
    // its offset is its index. std::less is used because a plain comparison of unrelated pointers
    // has no defined order. Any other field is looked up by column name.
    const bool known = fieldColumn_.size() == fields_.size() && std::less_equal<>()(first, &field) &&
                       std::less<>()(&field, first + fields_.size());
    const std::size_t at = known ? static_cast<std::size_t>(&field - first) : 0;
    const int checked = known ? fieldChecked_[at] : CheckedIndex(field.campoTabela);
    std::string& cell = rows_.back()[known ? fieldColumn_[at] : ColumnIndex(field.campoTabela)];
    // The fixed-width and JSON readers leave control characters in their values; in a box number they make
    // a key no scanned label matches.
    if (value.control < 0 && field.campoTabela == "NUMERO_CAIXA")
        value.control = FirstControl(value.text);
    if (value.control >= 0) {
        // A control character inside a value: reported, neither converted nor checked.
        f_.Add(line, texts::kPadrao, ControlsAsBlanks(value.text),
               "Caractere de controle (código " + std::to_string(value.control) + ") no campo " + field.campoLayout);
        return;
    }
    // An empty checked column is reported at once and emptyReadsZero has no effect on it. For the
    // others the "0" is set before the conversion, so it is converted like a value that was read.
    if (value.empty) {
        if (const CheckedColumn* c = Checked(checked)) {
            f_.Add(line, c->position, {}, c->message);
            return;
        }
        if (emptyReadsZero)
            value.text = "0";
    }
    const std::string held = value.preconverted ? value.text : ConverteValor(value.text, field.tipo, field.formato);
    // A weight or a quantity longer than the reading table holds would be cut into another number.
    if (const CheckedColumn* c = Checked(checked); c && c->amount && utf8::Length(held) > width_) {
        f_.Add(line, c->position, TrimText(held), c->message);
        return;
    }
    // Columns that are not amounts are cut here without a report, and both Consiste and Store work
    // on the cut text.
    cell = utf8::Left(held, width_);
    Consiste(line, checked, cell);
}

void ConfiguredRead::Consiste(long long line, int checked, const std::string& held)
{
    const CheckedColumn* c = Checked(checked);
    if (c == nullptr)
        return;
    const std::string_view column = c->column;
    const std::string v = TrimText(held);
    bool missing = Missing(v, c->zeros);
    if (!missing && c->amount) {
        // Tries the "." form first and then the form of the current settings. This catches zeros
        // written in other ways, such as "0.000"; when neither form reads, only OddAmount decides.
        auto number = HeldNumber(v);
        if (!number)
            number = TryStrToFloat(v);
        missing = (number && *number == 0) || OddAmount(v);
    }
    if (missing) {
        // A missing value gets this one report and skips the box and product lookups below.
        f_.Add(line, c->position, v, c->message);
        return;
    }
    if (column == "NUMERO_CAIXA") {
        f_.CheckBox(line, "Número Caixa", v, v, BoxScope::ImportSupplier);
    } else if (column == "CODIGO_PRODUTO_ARQUIVO") {
        if (!f_.db.ProductFor(v))
            f_.Add(line, "Cód. Produto", v, ReadFrame::ProductMessage(v, line));
    }
}

void ConfiguredRead::Store()
{
    f_.db.Status(texts::kStatusStoring);
    // Equals columns_.size() when no field fills this column, and the rows then get no product
    // lookup.
    const std::size_t product = ColumnIndex("CODIGO_PRODUTO_ARQUIVO");
    // Each reading-table column's item column and store type, found once for every row.
    std::vector<std::optional<ItemColumn>> itemColumns;
    std::vector<StoreType> types;
    for (const std::string& column : columns_) {
        itemColumns.push_back(ItemColumn::Named(column));
        types.push_back(StoreTypeOf(column));
    }
    for (const auto& row : rows_) {
        ItemRecord item;
        item.columns.reserve(columns_.size());
        if (product < columns_.size()) {
            // An unknown product is reported but the row is still built, so one run gathers the
            // reports of all rows. The row's address minus the start of rows_ is its index into
            // rowLines_.
            const std::string code = TrimText(row[product]);
            if (const auto found = f_.db.ProductFor(code))
                item.product = *found;
            else
                f_.Add(rowLines_[static_cast<std::size_t>(&row - rows_.data())], "Cód. Produto", code,
                       ReadFrame::ProductMessage(code, rowLines_[static_cast<std::size_t>(&row - rows_.data())]));
        }
        // The first cell that cannot be stored ends the whole read, not just its row. An unknown
        // column also surfaces here, at the first row, although it was looked up before the loop.
        try {
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const std::string& held = row[i];
                if (!itemColumns[i])
                    throw GeneralError("Coluna desconhecida no item: " + columns_[i]);
                const ItemColumn column = *itemColumns[i];
                switch (types[i]) {
                case StoreType::Text: item.Add(column, held); break;
                case StoreType::Number:
                    // Only the "." form is accepted at this point; an empty cell is no number
                    // either and raises the error below.
                    if (const auto v = HeldNumber(held))
                        item.Add(column, *v);
                    else
                        throw ConversionError("'" + held + "' is not a valid floating point value");
                    break;
                case StoreType::Date: item.Add(column, HeldDate(held)); break;
                }
            }
        } catch (const std::exception& e) {
            throw Stop{ReadOutcome::Failed, std::string(texts::kStoreItemsFailed) + "\rErro: " + e.what() + "\r" + texts::kCancelled};
        }
        f_.result.items.push_back(std::move(item));
    }
    // Placed after the loop so that the product reports of every row are judged together.
    f_.StopOnInconsistencies(texts::kInconsistenciesConfigured);
}

} // namespace vornu::fileimport
