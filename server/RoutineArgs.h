#pragma once
// Argument checks shared by the server routines: a call with the wrong number of arguments fails as the
// server's compiler would reject it.
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"

#include <string>
#include <vector>

namespace vornu::server {

inline void ExpectArgs(const std::string& routine, const std::vector<db::Value>& args, std::size_t count) {
    if (args.size() != count) {
        throw DatabaseError("PLS-00306: wrong number or types of arguments in call to '" + routine + "'",
                            306);
    }
}

// A number as the server hands it back: whole numbers as integers, others as floats.
inline db::Value NumberValue(double value) {
    auto whole = static_cast<std::int64_t>(value);
    if (static_cast<double>(whole) == value) return db::Value(Variant(whole));
    return db::Value(Variant(value));
}

// A key argument as the server's PL/SQL converts it: null stays null, a text that is no number fails.
inline db::Value NumericKey(const db::Value& arg) {
    if (arg.v.IsEmptyOrNull()) return db::Value();
    if (arg.isBlob) throw DatabaseError("ORA-06502: PL/SQL: numeric or value error", 6502);
    try {
        return NumberValue(arg.v.ToDouble());
    } catch (const ConversionError&) {
        throw DatabaseError("ORA-06502: PL/SQL: numeric or value error: character to number conversion error",
                            6502);
    }
}

} // namespace vornu::server
