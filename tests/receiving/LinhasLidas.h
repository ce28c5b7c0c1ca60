#pragma once
// Rows read back through the session as the library reads them, written as one text a test compares: the
// same on both engines, where a raw statement of either engine's dialect would not be.
#include "platform/core/Variant.h"
#include "platform/db/Session.h"

#include <cstdio>
#include <string>

namespace vornu::test {

// The rows of a query of the library's SQL: columns joined by '|', rows by `entreLinhas`; a null is `nulo`,
// a number as C writes it (%.15g), a date its days counted from `diaBase`.
inline std::string LinhasLidas(db::Session& session, const std::string& sql, const std::string& entreLinhas = "\n",
                               const std::string& nulo = "", double diaBase = 0)
{
    auto st = session.Prepare(sql);
    std::string out;
    for (int linha = 0; st->Step(); ++linha) {
        if (linha) out += entreLinhas;
        for (int i = 0; i < st->ColumnCount(); ++i) {
            if (i) out += '|';
            const Variant v = st->Column(i).v;
            if (v.IsEmptyOrNull()) {
                out += nulo;
                continue;
            }
            double numero = 0;
            switch (v.Type()) {
            case VarType::Date: numero = v.ToDateTime().value - diaBase; break;
            case VarType::SmallInt:
            case VarType::Integer:
            case VarType::Int64:
            case VarType::Single:
            case VarType::Double:
            case VarType::Currency: numero = v.ToDouble(); break;
            default: out += v.ToString(); continue;
            }
            char b[40];
            std::snprintf(b, sizeof b, "%.15g", numero);
            out += b;
        }
    }
    return out;
}

} // namespace vornu::test
