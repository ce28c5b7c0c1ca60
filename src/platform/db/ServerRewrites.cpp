#include "platform/db/ServerRewrites_p.h"
#include "platform/db/DataSetTypes.h"
#include <string_view>
#include <unordered_map>

namespace vornu::db::bridge {

namespace {

bool IsChoice(const Token& t)
{
    return t.kind == TokKind::Word &&
           (t.upper == "DECODE" || t.upper == "NVL" || t.upper == "NVL2" || t.upper == "GREATEST" || t.upper == "LEAST");
}

// An argument written as NULL (or '', Oracle's empty text, which is NULL).
bool IsNullWord(const std::string& arg)
{
    const auto first = arg.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = arg.find_last_not_of(" \t\r\n");
    const std::string word = UpperName(arg.substr(first, last - first + 1));
    return word == "NULL" || word == "''";
}

// The text of the raw tokens [from, to), with the choices inside written as the server's constructs.
std::string Render(Cursor& c, long from, long to)
{
    std::string out;
    for (long i = from; i < to; ++i) {
        const Token& t = c.t[static_cast<std::size_t>(i)];
        const long open = IsChoice(t) && !c.IsOp(c.Prev(i), ".") ? c.Next(i) : -1;
        if (open < 0 || !c.IsOp(open, "(") || c.Match(open) < 0) {
            out += t.text;
            continue;
        }
        const long close = c.Match(open);
        std::vector<std::string> args;
        long start = open + 1;
        for (long k = c.Next(open); k >= 0 && k < close; k = c.Next(k)) {
            if ((c.IsOp(k, "(") || c.IsWord(k, "CASE")) && c.Match(k) > k) { k = c.Match(k); continue; }
            if (c.IsOp(k, ",")) {
                args.push_back(Render(c, start, k));
                start = k + 1;
            }
        }
        args.push_back(Render(c, start, close));
        const auto wrap = [](const std::string& a) { return "(" + a + ")"; };
        if (t.upper == "NVL") {
            out += "COALESCE(";
            for (std::size_t a = 0; a < args.size(); ++a) out += (a ? "," : "") + args[a];
            out += ")";
        } else if (t.upper == "NVL2" && args.size() == 3) {
            out += "(CASE WHEN " + wrap(args[0]) + " IS NOT NULL THEN " + wrap(args[1]) + " ELSE " + wrap(args[2]) + " END)";
        } else if (t.upper == "GREATEST" || t.upper == "LEAST") {
            // Oracle's answer is NULL when any argument is; the server's skips them.
            out += "(CASE WHEN ";
            for (std::size_t a = 0; a < args.size(); ++a) out += (a ? " OR " : "") + wrap(args[a]) + " IS NULL";
            out += " THEN NULL ELSE " + t.upper + "(";
            for (std::size_t a = 0; a < args.size(); ++a) out += (a ? ", " : "") + wrap(args[a]);
            out += ") END)";
        } else if (t.upper == "DECODE" && args.size() >= 3) {
            // DECODE finds NULL equal to NULL, which = does not. Its result has the type of its first result,
            // and a NULL there makes it text: a date among the others is written as Oracle writes it (in the
            // session's format), where the server would keep the date. Numbers stay numbers, as on the data
            // folder: DECODE(Q, 0, NULL, Q) is the library's divisor that is never zero, which Oracle turns
            // back into a number.
            const bool text = IsNullWord(args[2]);
            const auto result = [&](const std::string& r) {
                return text && !IsNullWord(r) ? "vornu_ora.decode_text(" + r + ")" : wrap(r);
            };
            out += "(CASE";
            std::size_t a = 1;
            for (; a + 1 < args.size(); a += 2)
                out += " WHEN " + wrap(args[0]) + " IS NOT DISTINCT FROM " + wrap(args[a]) + " THEN " + result(args[a + 1]);
            if (a < args.size()) out += " ELSE " + result(args[a]);
            out += " END)";
        } else {
            out += t.text;
            continue;
        }
        i = close;
    }
    return out;
}

// Oracle's built-ins whose results differ from the server's functions of the same name: the helpers.
const std::unordered_map<std::string_view, const char*>& Helpers()
{
    static const std::unordered_map<std::string_view, const char*> names = {
        {"TO_CHAR", "vornu_ora.to_char"},   {"TO_DATE", "vornu_ora.to_date"},     {"TO_NUMBER", "vornu_ora.to_number"},
        {"TRUNC", "vornu_ora.trunc"},       {"ROUND", "vornu_ora.round"},         {"SUBSTR", "vornu_ora.substr"},
        {"INSTR", "vornu_ora.instr"},       {"LPAD", "vornu_ora.lpad"},           {"RPAD", "vornu_ora.rpad"},
        {"ADD_MONTHS", "vornu_ora.add_months"}, {"LAST_DAY", "vornu_ora.last_day"}, {"MOD", "vornu_ora.mod"},
        {"REPLACE", "vornu_ora.replace"},   {"LENGTH", "vornu_ora.length"},
    };
    return names;
}

// Oracle's column types as the server names them.
const char* ServerType(const std::string& upper)
{
    if (upper == "NUMBER") return "numeric";
    if (upper == "VARCHAR2" || upper == "NVARCHAR2") return "varchar";
    if (upper == "DATE") return "timestamp(0)";
    if (upper == "CLOB" || upper == "NCLOB" || upper == "LONG") return "text";
    if (upper == "BLOB" || upper == "RAW") return "bytea";
    return nullptr;
}

bool DefinesTable(const Cursor& c)
{
    const long first = c.Next(-1);
    if (c.IsWord(first, "ALTER")) return c.IsWord(c.Next(first), "TABLE");
    if (!c.IsWord(first, "CREATE")) return false;
    long k = c.Next(first);
    if (c.IsWord(k, "GLOBAL") || c.IsWord(k, "LOCAL")) k = c.Next(k);
    if (c.IsWord(k, "TEMPORARY") || c.IsWord(k, "TEMP")) k = c.Next(k);
    return c.IsWord(k, "TABLE");
}

std::string LowerAscii(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// A subquery in a FROM list without a name gets one: Oracle lets it go without, the server does not.
void NameSubqueries(Cursor& c)
{
    int named = 0;
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsOp(i, "(") || c.Match(i) < 0 || !c.IsWord(c.Next(i), "SELECT")) continue;
        const long before = c.Prev(i);
        if (!(c.IsWord(before, "FROM") || c.IsWord(before, "JOIN") || c.IsOp(before, ","))) continue;
        if (c.IsOp(before, ",")) {
            // A comma of a FROM list, not of a select list or a call: the nearest clause word before it.
            long k = before;
            const long level = c.enclosing[static_cast<std::size_t>(i)];
            while (k >= 0 && !(c.enclosing[static_cast<std::size_t>(k)] == level && c.At(k)->kind == TokKind::Word &&
                               (c.At(k)->upper == "FROM" || c.At(k)->upper == "SELECT" || c.At(k)->upper == "WHERE")))
                k = c.Prev(k);
            if (!c.IsWord(k, "FROM")) continue;
        }
        const long close = c.Match(i);
        const Token* after = c.At(c.Next(close));
        const bool hasName = after && (after->IsWord("AS") || (after->kind == TokKind::Word && !IsKeyword(*after)) ||
                                       after->kind == TokKind::QuotedName);
        if (!hasName) c.Mut(close).suffix += " vornu_subquery_" + std::to_string(++named);
    }
}

// CREATE [UNIQUE] INDEX SCHEMA.NAME ON TABLE: the server's index takes its table's schema and no
// qualifier of its own; the table, named alone, is the index's schema's.
void IndexInItsTablesSchema(Cursor& c)
{
    long k = c.Next(-1);
    if (!c.IsWord(k, "CREATE")) return;
    k = c.Next(k);
    if (c.IsWord(k, "UNIQUE")) k = c.Next(k);
    if (!c.IsWord(k, "INDEX")) return;
    const long schema = c.Next(k), dot = c.Next(schema), name = c.Next(dot);
    if (!c.IsName(schema) || !c.IsOp(dot, ".") || !c.IsName(name) || !c.IsWord(c.Next(name), "ON")) return;
    const long table = c.Next(c.Next(name));
    if (c.IsName(table) && !c.IsOp(c.Next(table), ".")) c.Mut(table).prefix = c.At(schema)->text + "." + c.At(table)->prefix;
    c.Mut(schema).removed = true;
    c.Mut(dot).removed = true;
}

// A FROM list that mixes commas and joins: the comma becomes CROSS JOIN. Both mean the same rows, but
// an ON condition of a join after the comma may name a table before it (the outer joins the bridge
// writes do), which the server allows only when they are joined, not listed.
void CommasBeforeJoins(Cursor& c)
{
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        if (!c.IsWord(i, "FROM")) continue;
        const long level = c.enclosing[static_cast<std::size_t>(i)];
        std::vector<long> commas;
        bool join = false;
        long k = c.Next(i);
        for (; k >= 0; k = c.Next(k)) {
            if (c.enclosing[static_cast<std::size_t>(k)] != level) continue;   // inside a parenthesis
            const Token& t = *c.At(k);
            if (t.IsOp(")") || t.IsOp(";")) break;
            if (t.kind == TokKind::Word && (t.upper == "WHERE" || t.upper == "GROUP" || t.upper == "ORDER" || t.upper == "HAVING" ||
                                            t.upper == "UNION" || t.upper == "EXCEPT" || t.upper == "INTERSECT" ||
                                            t.upper == "MINUS" || t.upper == "FOR" || t.upper == "LIMIT" || t.upper == "CONNECT" ||
                                            t.upper == "START"))
                break;
            if (t.IsOp(",")) commas.push_back(k);
            if (t.IsWord("JOIN")) join = true;
        }
        if (join)
            for (long comma : commas) c.Mut(comma).text = " CROSS JOIN";
    }
}

// INSERT ... SELECT ... FROM DUAL UNION ALL SELECT ... FROM DUAL, the library's way of sending several rows
// in one statement, goes as INSERT ... VALUES (...), (...): in a union the server types a parameter by the
// union alone (text when every branch leaves it open), which a number or date column then refuses; in a
// VALUES list each value takes its column's type, as Oracle converts it.
void InsertedUnionAsValues(Cursor& c)
{
    long k = c.Next(-1);
    if (!c.IsWord(k, "INSERT") || !c.IsWord(c.Next(k), "INTO")) return;
    const auto top = [&c](long i) { return c.enclosing[static_cast<std::size_t>(i)] == -1; };
    long first = -1;
    for (k = c.Next(c.Next(k)); k >= 0 && first < 0; k = c.Next(k)) {
        if (!top(k)) continue;
        if (c.IsWord(k, "SELECT")) first = k;
        else if (c.At(k)->kind == TokKind::Word && !c.IsOp(c.Prev(k), ".") && IsKeyword(*c.At(k))) return;   // VALUES, RETURNING ...
    }
    if (first < 0) return;
    struct Branch { long select, from, dual, unionWord, all; };
    std::vector<Branch> branches{{first, -1, -1, -1, -1}};
    for (k = c.Next(first); k >= 0 && !c.IsOp(k, ";"); k = c.Next(k)) {
        if (!top(k)) continue;
        Branch& b = branches.back();
        if (b.from < 0) {
            if (!c.IsWord(k, "FROM")) continue;
            if (!c.IsWord(c.Next(k), "DUAL")) return;
            b.from = k;
            b.dual = k = c.Next(k);
            continue;
        }
        // After FROM DUAL only UNION ALL SELECT may follow.
        const long all = c.Next(k), select = c.Next(all);
        if (!c.IsWord(k, "UNION") || !c.IsWord(all, "ALL") || !c.IsWord(select, "SELECT")) return;
        b.unionWord = k;
        b.all = all;
        branches.push_back({select, -1, -1, -1, -1});
        k = select;
    }
    if (branches.size() < 2 || branches.back().from < 0) return;
    for (const Branch& b : branches) {
        c.Mut(b.select).text = b.select == first ? "VALUES (" : "(";
        c.Mut(b.from).text.clear();
        Token& dual = c.Mut(b.dual);
        dual.prefix.clear();
        dual.text = ")";
        dual.suffix.clear();
        if (b.unionWord >= 0) {
            c.Mut(b.unionWord).text = ",";
            c.Mut(b.all).text.clear();
        }
    }
}

} // namespace

std::optional<std::string> RewriteChoicesForServer(const std::vector<Token>& tokens)
{
    bool any = false;
    for (const auto& t : tokens)
        if (IsChoice(t)) { any = true; break; }
    if (!any) return std::nullopt;
    std::vector<Token> copy = tokens;
    Cursor c(copy);
    return Render(c, 0, static_cast<long>(copy.size()));
}

bool ChangesSchema(const Cursor& c)
{
    const long first = c.Next(-1);
    for (const char* w : {"CREATE", "ALTER", "DROP", "TRUNCATE", "COMMENT"})
        if (c.IsWord(first, w)) return true;
    return false;
}

std::string ServerRoutineName(const std::string& dotted)
{
    std::string lower = LowerAscii(dotted);
    const auto first = lower.find('.');
    const auto second = first == std::string::npos ? std::string::npos : lower.find('.', first + 1);
    if (second != std::string::npos) lower.replace(second, 1, "__");
    return lower;
}

void FinishForServer(Cursor& c, const Translation& tr)
{
    InsertedUnionAsValues(c);
    CommasBeforeJoins(c);
    NameSubqueries(c);
    IndexInItsTablesSchema(c);
    const bool table = DefinesTable(c);
    std::unordered_map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < tr.params.size(); ++i) place.emplace(tr.params[i], i + 1);
    for (long i = c.Next(-1); i >= 0; i = c.Next(i)) {
        Token& t = c.Mut(i);
        switch (t.kind) {
        case TokKind::Param: {
            auto it = place.find(t.upper);
            if (it != place.end()) t.text = "$" + std::to_string(it->second);
            break;
        }
        case TokKind::QuotedName: {
            // "DESCRICAO" names the column Oracle made of DESCRICAO, which the server keeps as descricao.
            bool lower = false, letter = false;
            for (char ch : t.text) {
                if (ch >= 'a' && ch <= 'z') lower = true;
                if (ch >= 'A' && ch <= 'Z') letter = true;
            }
            if (letter && !lower) t.text = LowerAscii(t.text);
            break;
        }
        case TokKind::Word: {
            // Oracle's ROWID, the address of a row, is the server's ctid, read and compared as its text (the
            // engine names that column ROWID again); a table's definition never names it.
            if (t.upper == "ROWID" && !table && !c.IsOp(c.Next(i), "(")) {
                t.text = "ctid::text";
                break;
            }
            if (c.IsOp(c.Prev(i), ".")) break;
            if (c.IsOp(c.Next(i), "(")) {
                // By the text: an earlier pass may have renamed the word (CAST ... AS NUMBER is TO_NUMBER).
                auto it = Helpers().find(UpperName(t.text));
                if (it != Helpers().end()) t.text = it->second;
                else if (table) {
                    if (const char* type = ServerType(t.upper)) t.text = type;
                }
            } else if (table) {
                if (const char* type = ServerType(t.upper)) t.text = type;
            }
            break;
        }
        default: break;
        }
    }
}

} // namespace vornu::db::bridge
