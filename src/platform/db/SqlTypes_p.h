#pragma once
// The server's type rules as the bridge applies them: the type of a function's result, of arithmetic and
// of a CAST, and which functions must see a date's mark on their arguments.
#include <string>
#include <vector>

namespace vornu::db::bridge {

// Null: the NULL literal or '', which takes the type of what it meets.
enum class SqlType : unsigned char { Unknown, Null, Number, Text, Date };

// An expression read by the typing: its type and its significant tokens [first, last].
struct Expr {
    SqlType type = SqlType::Unknown;
    long first = -1, last = -1;
    bool keepsMark = false;   // its value carries the date mark already (a date function's result)
    std::string column;       // a bare column reference: the column's name, as a result column is named
};

struct FunctionRule {
    enum class Result { Fixed, FirstArg, SecondArg, FirstNotNull, DecodeResult, DateIfFirstIsDate };
    Result result = Result::Fixed;
    SqlType fixed = SqlType::Unknown;
    bool marksDate = false;     // a date result carries the mark (the function is one of the bridge's own)
    bool passesDates = true;    // date arguments are marked (false for SQLite's aggregates, which keep indexes usable)
};

// The rule of a function by name (capitals; a routine's dotted name gives an unknown result).
FunctionRule RuleOf(const std::string& name);
SqlType ResultType(const FunctionRule& rule, const std::vector<SqlType>& args);
// date + number and number + date are dates, date - number a date, date - date a number of days.
SqlType ArithmeticType(char op, SqlType left, SqlType right);
// CAST(x AS <type>), by the type's first word.
SqlType CastType(const std::string& typeName);

} // namespace vornu::db::bridge
