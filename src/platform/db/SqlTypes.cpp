/*
 * Works out the type of SQL expressions from a table of functions and a few fixed rules. A caller
 * looks a function up with RuleOf and passes the rule, with the types of the arguments, to
 * ResultType; ArithmeticType and CastType answer for operators and casts without the table.
 * Whatever the rules cannot settle comes back as Unknown or, for arithmetic and date-dependent
 * functions, as Number. Apart from the table, built once and then only read, nothing is shared
 * between calls.
 */
#include "platform/db/SqlTypes_p.h"
#include <unordered_map>

namespace vornu::db::bridge {

namespace {

using R = FunctionRule::Result;

const std::unordered_map<std::string, FunctionRule>& Rules()
{
    // Filled on the first call and constant afterwards; C++ guarantees that this first
    // initialisation runs once even with several threads. The values in each rule are, in order,
    // result, fixed, marksDate and passesDates.
    static const std::unordered_map<std::string, FunctionRule> rules = [] {
        std::unordered_map<std::string, FunctionRule> m;
        for (const char* f : {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "ORA_D", "ORA_TEXT_DATE", "ORA_SYSDATE"})
            m[f] = {R::Fixed, SqlType::Date, true, true};
        // The Number here is not read for this kind of result: ResultType itself chooses between
        // Date and Number.
        for (const char* f : {"TRUNC", "ROUND"}) m[f] = {R::DateIfFirstIsDate, SqlType::Number, true, true};
        for (const char* f : {"NVL", "GREATEST", "LEAST"}) m[f] = {R::FirstArg, SqlType::Unknown, true, true};
        m["NVL2"] = {R::SecondArg, SqlType::Unknown, true, true};
        m["DECODE"] = {R::DecodeResult, SqlType::Unknown, true, true};
        m["COALESCE"] = {R::FirstNotNull, SqlType::Unknown, false, true};
        for (const char* f : {"MAX", "MIN"}) m[f] = {R::FirstArg, SqlType::Unknown, false, false};
        for (const char* f : {"COUNT", "SUM", "AVG"}) m[f] = {R::Fixed, SqlType::Number, false, false};
        for (const char* f : {"TO_CHAR", "UPPER", "LOWER", "SUBSTR", "LPAD", "RPAD", "TRIM", "LTRIM", "RTRIM", "REPLACE",
                              "ORA_CONCAT", "INITCAP", "CHR", "CONCAT", "TRANSLATE", "ORA_USER"})
            m[f] = {R::Fixed, SqlType::Text, false, true};
        for (const char* f : {"TO_NUMBER", "LENGTH", "INSTR", "MOD", "SIGN", "CEIL", "FLOOR", "POWER", "ABS", "ORA_DIV",
                              "MONTHS_BETWEEN", "ROW_NUMBER", "RANK", "DENSE_RANK", "ORA_NEXTVAL", "ORA_CURRVAL"})
            m[f] = {R::Fixed, SqlType::Number, false, true};
        return m;
    }();
    return rules;
}

// Null does not count as known, since a NULL says nothing about the type and the search must go on
// to the next argument.
bool Known(SqlType t) { return t != SqlType::Null && t != SqlType::Unknown; }

} // namespace

FunctionRule RuleOf(const std::string& name)
{
    // Uses find because the table is const and a lookup must not add names. A name not in the
    // table gets the default rule: Unknown result, no mark on the result, date arguments marked.
    // The match is exact, so the name must be in capitals.
    auto it = Rules().find(name);
    return it == Rules().end() ? FunctionRule{} : it->second;
}

SqlType ResultType(const FunctionRule& rule, const std::vector<SqlType>& args)
{
    // A call with too few arguments reads as Unknown instead of running past the end of the
    // vector.
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : SqlType::Unknown; };
    switch (rule.result) {
    case R::Fixed: return rule.fixed;
    case R::FirstArg: return arg(0);
    case R::SecondArg: return arg(1);
    // Only a first argument known to be a Date gives a Date; an Unknown one counts as a Number.
    case R::DateIfFirstIsDate: return arg(0) == SqlType::Date ? SqlType::Date : SqlType::Number;
    case R::FirstNotNull:
        for (SqlType t : args)
            if (Known(t)) return t;
        return SqlType::Unknown;
    case R::DecodeResult: {
        // DECODE(expr, search, result, ..., default): the first result decides; when it is NULL the
        // server gives text.
        if (args.size() > 2 && args[2] == SqlType::Null) return SqlType::Text;
        // Results sit at indexes 2, 4, 6 and so on. DECODE(x, 1, a, 2, b, d) has six arguments: a
        // and b are tried at 2 and 4, and the even count shows that d, at 5, is a default, tried
        // last. With five arguments there is no default, and the last one has already been tried
        // as a result.
        for (std::size_t i = 2; i < args.size(); i += 2)
            if (Known(args[i])) return args[i];
        if (args.size() >= 4 && args.size() % 2 == 0 && Known(args.back())) return args.back();
        return SqlType::Unknown;
    }
    }
    return SqlType::Unknown;
}

SqlType ArithmeticType(char op, SqlType left, SqlType right)
{
    if (op == '+') return left == SqlType::Date || right == SqlType::Date ? SqlType::Date : SqlType::Number;
    // Only the left side can make a difference a Date: a Date less an Unknown is a Date, and a
    // Number less a Date is a Number.
    if (left == SqlType::Date) return right == SqlType::Date ? SqlType::Number : SqlType::Date;
    return SqlType::Number;
}

SqlType CastType(const std::string& typeName)
{
    // Compares whole names in capitals, so a length or precision must be cut off beforehand:
    // VARCHAR2(30) as a whole would give Unknown.
    if (typeName == "DATE" || typeName == "TIMESTAMP") return SqlType::Date;
    if (typeName == "VARCHAR2" || typeName == "VARCHAR" || typeName == "CHAR" || typeName == "NVARCHAR2" || typeName == "TEXT")
        return SqlType::Text;
    if (typeName == "NUMBER" || typeName == "INTEGER" || typeName == "INT" || typeName == "FLOAT" || typeName == "REAL" ||
        typeName == "NUMERIC" || typeName == "DECIMAL")
        return SqlType::Number;
    return SqlType::Unknown;
}

} // namespace vornu::db::bridge
