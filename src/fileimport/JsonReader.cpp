// The JSON reader of configured layouts: an array of objects, each object's members taken by position.
#include "fileimport/ConfiguredRead.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/JsonText.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include <charconv>
#include <functional>
#include <simdjson.h>

namespace vornu::fileimport {

namespace {

namespace od = simdjson::ondemand;

// Deeper documents are refused as invalid: the walk recurses once per level.
constexpr int kMaxDepth = 256;

// One member's value as text. The flag tells a JSON "" from a nested array or object, which also
// yields empty text.
struct Member {
    std::string text;
    bool emptyString = false;
};

// Every syntax or depth error ends here, so the user gets one message whatever the parser
// reported.
[[noreturn]] void Invalid()
{
    throw Stop{ReadOutcome::Failed, texts::kInvalidJson};
}

std::string NumberMemberText(std::string_view token)
{
    if (token.find_first_of(".eE") == std::string_view::npos)
        return std::string(token);   // a whole number: its digits as written, however long
    // Without an exponent only the point is exchanged, so the digits stay as written: with a comma
    // as separator, 1.50 becomes 1,50 and keeps its last zero.
    if (token.find_first_of("eE") == std::string_view::npos) {
        std::string t(token);
        for (char& c : t)
            if (c == '.')
                c = FormatSettings::Current().DecimalSeparator;
        return t;
    }
    // An exponent has to be worked out: 1.5e3 becomes 1500.
    double v = 0;
    std::from_chars(token.data(), token.data() + token.size(), v);
    return FloatToStr(v);
}

// The raw token of a number can carry the white space that follows it, which IsJsonNumber would
// refuse.
std::string_view TrimToken(std::string_view t)
{
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// Walks a value whole (so every nested value is checked) and gives its text as a member.
Member Walk(od::value value, int depth)
{
    // The root counts as level 1, and scalars count as well: a value on level 257 is refused.
    if (depth > kMaxDepth)
        Invalid();
    od::json_type type;
    if (value.type().get(type))
        Invalid();
    switch (type) {
    case od::json_type::array: {
        od::array a;
        if (value.get_array().get(a))
            Invalid();
        // The texts of nested elements are dropped. The walk is there to check them, since the
        // on-demand parser validates a value only when it is read.
        for (auto element : a) {
            od::value v;
            if (element.get(v))
                Invalid();
            Walk(v, depth + 1);
        }
        return {};
    }
    case od::json_type::object: {
        od::object o;
        if (value.get_object().get(o))
            Invalid();
        for (auto field : o) {
            std::string_view key;
            od::value v;
            if (field.unescaped_key().get(key) || field.value().get(v))
                Invalid();
            Walk(v, depth + 1);
        }
        return {};
    }
    case od::json_type::number: {
        // The number is taken as raw text, not as a double, so long codes keep all their digits.
        // The raw token is not validated by the parser, hence the check with IsJsonNumber.
        const std::string_view token = TrimToken(value.raw_json_token());
        if (!IsJsonNumber(token))
            Invalid();
        return {NumberMemberText(token), false};
    }
    case od::json_type::string: {
        std::string_view s;
        if (value.get_string().get(s))
            Invalid();
        // Copied because the view points into the parser's buffer, which ends with EachObject.
        return {std::string(s), s.empty()};
    }
    case od::json_type::boolean: {
        bool b = false;
        if (value.get_bool().get(b))
            Invalid();
        return {b ? "true" : "false", false};
    }
    case od::json_type::null:
        // The type is told from the first character alone; this confirms that the whole word is
        // null.
        if (!value.is_null())
            Invalid();
        return {"null", false};
    }
    Invalid();
}

// The document's objects in order, numbered from 1, each with its members' texts.
void EachObject(const simdjson::padded_string& text, const std::function<void(long long, std::vector<Member>&)>& each)
{
    // The parser must outlive the document and every value taken from it. Each call parses the
    // text afresh, so EachObject can run twice over the same text.
    od::parser parser;
    od::document doc;
    if (parser.iterate(text).get(doc))
        Invalid();
    od::json_type type;
    if (doc.type().get(type))
        Invalid();
    // The whole document is walked first, so a text that is not valid JSON (too deep included) is told as
    // such whatever its shape.
    if (type == od::json_type::array || type == od::json_type::object) {
        od::value root;
        if (doc.get_value().get(root))
            Invalid();
        Walk(root, 1);
        // On-demand values can be read only once, front to back. Without the rewind the loop below
        // would start at the end of the document.
        doc.rewind();
    }
    if (type != od::json_type::array)
        throw Stop{ReadOutcome::Failed, texts::kJsonNotArray};
    od::array array;
    if (doc.get_array().get(array))
        Invalid();
    long long n = 0;
    // One vector is reused for all objects. The callback may move the texts out, because it is
    // cleared before the next object is read.
    std::vector<Member> members;
    for (auto element : array) {
        ++n;
        od::value v;
        if (element.get(v))
            Invalid();
        od::json_type elementType;
        if (v.type().get(elementType))
            Invalid();
        if (elementType != od::json_type::object)
            throw Stop{ReadOutcome::Failed, texts::kJsonNotObject + std::to_string(n) + " não é um objeto."};
        od::object o;
        if (v.get_object().get(o))
            Invalid();
        members.clear();
        for (auto field : o) {
            // The key is decoded only to check it. Members count by position, so a repeated key
            // takes a place of its own.
            std::string_view key;
            od::value mv;
            if (field.unescaped_key().get(key) || field.value().get(mv))
                Invalid();
            // Starting at 2 cannot let a deeper document through: the walk from the root has
            // already applied the limit.
            members.push_back(Walk(mv, 2));
        }
        each(n, members);
    }
    // Anything after the array (a second value, stray text) makes the document invalid.
    const char* rest = nullptr;
    // Success here means that there is still text to read after the array; at the true end the
    // parser returns an error instead.
    if (doc.current_location().get(rest) == simdjson::SUCCESS)
        Invalid();
}

} // namespace

// Goes over the document twice: first to compare each object's member count with the layout, then
// to take the values. Layout problems therefore show before the first row is begun.
ReadResult LeArquivoJSON(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db)
{
    return ReadFrame::Run(db, path, [&](ReadFrame& f) {
        ConfiguredRead read(f, layout, 70);
        read.RequireKeyFields();
        const std::size_t fieldCount = read.Fields().size();
        f.CheckExtension({".JSON"});
        const TextFile file(JsonFileText(bytes), true);
        f.Count(file);
        // The document is the file's text with every line break made CR LF.
        const simdjson::padded_string text(file.ArquivoText());
        // The second pass indexes members up to fieldCount, so it relies on this check having gone
        // over every object.
        EachObject(text, [&](long long n, std::vector<Member>& members) {
            if (members.size() != fieldCount)
                f.CancelWith(n, texts::kPadrao, texts::kFieldsOutOfLayoutRow, texts::kFieldsOutOfLayoutBox);
        });
        db.Step();
        // A repeated field cancels the read unless it is ignored. The box text is queued here
        // because the Stop itself carries no message.
        for (const auto& field : read.Fields())
            if (!field.Ignored() && field.qtdCampo > 1) {
                f.result.messageBoxes.push_back("Campo " + field.campoTabela + " está duplicado! Verifique o Layout de Importação!");
                throw Stop{ReadOutcome::SilentCancel, {}};
            }
        read.SetUpTable();
        db.Status(texts::kStatusContent);
        EachObject(text, [&](long long n, std::vector<Member>& members) {
            read.BeginRow(n);
            // The layout's field k gets the object's member k; the member's name plays no part.
            for (std::size_t k = 0; k < fieldCount; ++k) {
                Member& m = members[k];
                read.Take(n, read.Fields()[k], {std::move(m.text), m.emptyString, -1, false}, false);
            }
            db.Step();
        });
        // Must come before Store, so that rows with listed problems are not written.
        f.StopOnInconsistencies(texts::kInconsistenciesConfigured);
        read.Store();
        // Set last, so the text is handed back only when Store has returned without raising.
        f.result.arquivo = file.ArquivoText();
    });
}

} // namespace vornu::fileimport
