#pragma once
// The criteria of the filter dialog turned into lines of a WHERE clause. User text never changes the shape
// of the statement: the field name is the filtered query's own, quoted; texts become literals with their
// quotes doubled; dates are read and written again; numbers and the elements of an "DENTRO" list are
// checked, and anything else is refused, which the dialog reports like a failed test.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::framework {

// What decides how a value is written: the kind of the field in the filtered query.
enum class TipoValorCriterio { Texto, Data, Numero };

// One criteria row, its texts as typed (blank-padded columns are trimmed here).
struct Criterio {
    std::string conector;   // "E" or "OU"
    std::string campo;      // the filtered query's own name of the field
    std::string operador;   // one of the twelve operator words
    std::string valor1;
    std::string valor2;
};

struct LinhaCriterio {
    enum class Resultado {
        Ok,
        DataInvalida,   // a date that cannot be read: its own box, then a silent abort
        Recusado,       // a value that cannot be written safely: reported as a failed test
    };
    Resultado resultado = Resultado::Ok;
    std::string linha;
};

// The SQL operator of an operator word ("IGUAL" -> "="); empty for a word that is none of the twelve.
std::string OperadorSql(std::string_view palavra);

// A number as the filter accepts it: optional sign, digits, optional decimal point with digits.
bool NumeroValido(std::string_view texto);

// The elements of a "DENTRO" list, each a number or a quoted text with inner quotes doubled, written
// again; nothing when any element is something else. On a date field every quoted element must read as
// a date.
std::optional<std::string> ListaDentro(std::string_view lista, TipoValorCriterio tipo);

// One line of the clause: the connector ("AND"/"OR"; nothing on the first row; any other connector is
// written "E", which the test then refuses), two blanks, the quoted field name, one blank, the SQL
// operator, one blank and the value.
LinhaCriterio MontaLinhaCriterio(const Criterio& criterio, bool primeira, TipoValorCriterio tipo);

} // namespace vornu::framework
