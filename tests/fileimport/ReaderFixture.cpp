/*
 * Feeds the file reader tests without a real database. Lookups are answered from in-memory tables
 * and counted or logged; helper functions build sample lines in three fixed-width layouts and a
 * delimited one. SetUp registers the codes those lines carry, so a test starts from data that is
 * found and removes or changes what it wants to miss. The typed accessors at the end read the
 * resulting items.
 */
#include "ReaderFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"

namespace vornu::fileimport::testing {

std::optional<std::string> FakeDatabase::StoredBoxFile(const std::string& box, BoxScope scope)
{
    // Logged before the search, so misses are recorded too, together with the scope that picks the
    // table.
    boxLookups.emplace_back(box, scope);
    const auto& table = scope == BoxScope::AllSuppliers ? storedBoxes : supplierBoxes;
    const auto it = table.find(box);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

std::optional<long long> FakeDatabase::ProductFor(const std::string& code)
{
    ++productLookups;
    // The code is matched as exact text: "00941" and "000000000941" are different keys with
    // different products.
    const auto it = products.find(code);
    if (it == products.end())
        return std::nullopt;
    return it->second;
}

bool FakeDatabase::SupplierIntegrated(const std::string& cnpj)
{
    ++supplierLookups;
    return integratedCnpjs.count(cnpj) > 0;
}

bool FakeDatabase::SpeciesMapped(const std::string& cnpj, double id)
{
    ++speciesLookups;
    return species.count({cnpj, id}) > 0;
}

bool FakeDatabase::AgeMapped(const std::string& cnpj, double id)
{
    ++ageLookups;
    return ages.count({cnpj, id}) > 0;
}

// Positions start at 1, so Put(4, "001") fills indexes 3 to 5; 0 is not valid. Existing text is
// overwritten, and a line that is too short first grows with blanks, whatever its original fill.
LineBuilder& LineBuilder::Put(std::size_t position, const std::string& text)
{
    if (line_.size() < position - 1 + text.size())
        line_.resize(position - 1 + text.size(), ' ');
    line_.replace(position - 1, text.size(), text);
    return *this;
}

// The line end follows the last line as well, whereas JoinFields puts its delimiter only between
// values.
std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd)
{
    std::string out;
    for (const auto& l : lines)
        out += l + lineEnd;
    return out;
}

// Values are not quoted, so one containing the delimiter would read as two fields.
std::string JoinFields(const std::vector<std::string>& values, char delimiter)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? std::string(1, delimiter) : std::string()) + values[i];
    return out;
}

// The box is padded with blanks to 25 characters and must not be longer, since the unsigned
// subtraction would wrap. The fields from 377 on exist only in the full layout, whose last one
// ends exactly at 447.
std::string Line447(const std::string& box, std::size_t length)
{
    LineBuilder b(length, '0');
    b.Put(4, "001").Put(7, "000012345").Put(19, "000007").Put(37, "000000000941").Put(53, "01022024")
        .Put(61, "01032024").Put(85, "012500").Put(91, "000300").Put(97, "000200").Put(150, "013000")
        .Put(175, "001000").Put(182, box + std::string(25 - box.size(), ' ')).Put(329, "1234");
    if (length >= 447)
        b.Put(377, "1").Put(378, "0042").Put(382, "31012024").Put(390, "000000005").Put(399, "M")
            .Put(400, "000000003").Put(409, "DIA0000000000001").Put(425, "000000077").Put(434, "12345678000199");
    // The fields up to 332 are always written and may have made a shorter line grow, so it is cut
    // back to the length asked for.
    return b.Str().substr(0, length);
}

// Filled with blanks. A box over 43 characters would be partly overwritten by the code at 48.
std::string Line218(const std::string& box)
{
    LineBuilder b(218, ' ');
    b.Put(5, box).Put(48, "00941").Put(158, "01200").Put(168, "01500").Put(173, "01022024").Put(181, "01032024");
    return b.Str();
}

// Filled with zeros and, unlike in Line447, the box gets no blanks after it, so zeros follow it
// directly.
std::string Line251(const std::string& box)
{
    LineBuilder b(251, '0');
    b.Put(4, "002").Put(7, "000321").Put(34, "000000000941").Put(50, "01022024").Put(58, "01032024")
        .Put(82, "012500").Put(88, "000300").Put(94, "000200").Put(138, "012").Put(179, box);
    return b.Str();
}

// The numbers use a decimal comma, which the semicolon keeps apart from the field separator.
std::string LineCsv(const std::string& box)
{
    return JoinFields({box, "00941", "01022024", "01032024", "12,5", "0,3", "0,2", "13", "1", "SIF1"}, ';');
}

void ReaderTest::SetUp()
{
    FormatSettings::ResetToDefaults();
    // Fixed later than the sample lines' dates, so results do not depend on the day of the run.
    Clock::SetSource([] { return DateTime::Encode(2024, 6, 15, 10, 0, 0); });
    // Both spellings of the code in the sample lines are known. The CNPJ, species 5 and age 3
    // equal the values Line447 writes at 434, 390 and 400.
    db.products["00941"] = 77;
    db.products["000000000941"] = 78;
    db.integratedCnpjs.insert("12345678000199");
    db.species.insert({"12345678000199", 5});
    db.ages.insert({"12345678000199", 3});
}

void ReaderTest::TearDown()
{
    // An empty source drops the fixed time, which would otherwise carry over into later tests.
    Clock::SetSource({});
    FormatSettings::ResetToDefaults();
}

const ItemValue* Column(const ItemRecord& item, const std::string& name)
{
    return item.Find(name);
}

// A missing column and one of another type are reported alike. ADD_FAILURE marks the test failed
// without leaving it, so a placeholder has to be returned.
double Number(const ItemRecord& item, const std::string& name)
{
    const ItemValue* v = item.Find(name);
    if (v == nullptr || !std::holds_alternative<double>(*v)) {
        ADD_FAILURE() << name << " is not a number";
        return -1;
    }
    return std::get<double>(*v);
}

std::string Text(const ItemRecord& item, const std::string& name)
{
    const ItemValue* v = item.Find(name);
    if (v == nullptr || !std::holds_alternative<std::string>(*v)) {
        ADD_FAILURE() << name << " is not a text";
        return "?";
    }
    return std::get<std::string>(*v);
}

std::string DateText(const ItemRecord& item, const std::string& name)
{
    const ItemValue* v = item.Find(name);
    if (v == nullptr || !std::holds_alternative<DateTime>(*v)) {
        ADD_FAILURE() << name << " is not a date";
        return "?";
    }
    return FormatDateTime("dd/mm/yyyy", std::get<DateTime>(*v));
}

} // namespace vornu::fileimport::testing
