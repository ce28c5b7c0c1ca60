// The helpers that ask the database: each opens its own query on "Data_Base" and frees it on every path
// (the query lives on the stack of the call).
#include "dbutil/DbHelpers.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"

#include <cctype>

namespace vornu::dbutil {

namespace {

[[noreturn]] void RefuseName(const std::string& what, const std::string& name) {
    throw GeneralError("Nome de " + what + " inválido: \"" + name +
                       "\". Somente nomes de tabela, campo e sequence escritos pelo programa podem ser usados.");
}

// Runs before the name is joined into a statement, so a refused name raises before any SQL is
// built from it.
void CheckIdentifier(const std::string& what, const std::string& name) {
    if (!IsSqlIdentifier(name)) RefuseName(what, name);
}

// The field name a column of "SELECT <name> ..." gets: the last part of a dotted name, without quotes.
std::string ResultName(const std::string& name) {
    std::string n = utf8::Trim(name);
    std::size_t dot = n.rfind('.');
    // A dot counts as a separator only when the name does not end in a quote: VORNU.CAMPO gives
    // CAMPO, while "A.B" in quotes is one name containing a dot and goes to the branch below.
    if (dot != std::string::npos && n.back() != '"') n = n.substr(dot + 1);
    else if (n.size() >= 2 && n.back() == '"') {
        // The search starts just before the closing quote and finds the one that opens the last
        // part. For "A.B" with its quotes (5 characters) open is 0, and the 3 characters from
        // position 1 are A.B.
        std::size_t open = n.rfind('"', n.size() - 2);
        n = n.substr(open + 1, n.size() - open - 2);
    }
    return n;
}

// Bytes from 0x80 up are parts of UTF-8 letters; counting them as word characters keeps an
// accented word whole, so its tail is not read as a keyword.
bool IsWordStart(unsigned char ch) { return std::isalpha(ch) || ch == '_' || ch >= 0x80; }
bool IsWordChar(unsigned char ch) { return IsWordStart(ch) || std::isdigit(ch) || ch == '$' || ch == '#'; }

// Whether a text can only be a select list: any expressions, but nothing that ends the statement, starts
// a comment or adds a clause of its own (FROM, UNION, ...) outside quotes and parentheses. Such a text
// can only come from a caller's mistake.
bool IsSelectList(const std::string& text) {
    int depth = 0;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Quoted text is skipped whole, so a semicolon, parenthesis or FROM inside it is harmless.
        // A doubled quote is an escaped one: in 'a''b' the quote at 2 is followed by another, the
        // search resumes at 4 and the text closes at 5. A quote that never closes refuses the
        // list.
        if (ch == '\'' || ch == '"') {
            std::size_t close = i + 1;
            while (true) {
                close = text.find(ch, close);
                if (close == std::string::npos) return false;
                if (close + 1 < text.size() && text[close + 1] == ch) { close += 2; continue; }
                break;
            }
            i = close;
            any = true;
            continue;
        }
        if (ch == ';' || (ch == '-' && next == '-') || (ch == '/' && next == '*')) return false;
        // The depth may not fall below zero, so "A) + (B" is refused although its parentheses
        // balance in number.
        if (ch == '(') ++depth;
        else if (ch == ')' && --depth < 0) return false;
        // Whole words are compared, so DATA_FROM or FROM_X passes. The depth matters too:
        // EXTRACT(YEAR FROM DATA) is accepted because its FROM stands at depth 1, while "A FROM B"
        // is refused.
        if (IsWordStart(static_cast<unsigned char>(ch))) {
            std::size_t end = i;
            std::string word;
            while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end])))
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[end++])));
            if (depth == 0 && (word == "FROM" || word == "UNION" || word == "INTERSECT" || word == "MINUS" || word == "EXCEPT"))
                return false;
            // Steps back to the last character of the word, since the loop adds one.
            i = end - 1;
        }
        if (!std::isspace(static_cast<unsigned char>(ch))) any = true;
    }
    // An empty or blank list, or one with an open parenthesis, is refused.
    return depth == 0 && any;
}

// The lookup statement of BuscaCampo and BuscaRegistro.
void LookupStatement(db::TQuery& q, const std::string& Tabela, const std::string& Campo,
                     const std::string& CampoChave, const std::string& Condicao) {
    CheckIdentifier("tabela", Tabela);
    if (!IsSelectList(Campo)) RefuseName("campo", Campo);
    CheckIdentifier("campo chave", CampoChave);
    q.SQL.BeginUpdate();
    // The parameter is named "1"; both callers bind it under that name before opening the query.
    q.SQL.Add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
    // The parentheses keep an OR in the condition from escaping the key: "A = 1 OR B = 2" can only
    // narrow the rows the key selects.
    if (!Condicao.empty()) q.SQL.Add("AND (" + Condicao + ")");
    q.SQL.EndUpdate();
}

} // namespace

DateTime DataHoraServidor() {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q.Open();
    return q.FieldByName("Data").AsDateTime();
}

double ProximoSequencial(const std::string& Sequencia) {
    const std::string name = utf8::Trim(Sequencia);
    // Every failure of the first step, a refused name included, is the same message to the caller.
    try {
        CheckIdentifier("sequence", name);
        db::TQuery q({}, "Data_Base");
        // NEXTVAL advances the sequence with each successful call, and a rollback does not give
        // the number back, so gaps are normal.
        q.SQL.Add("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        throw GeneralError("Sequence " + name + " não existe!");
    }
}

Variant ValorConfiguracao(const std::string& Campo) {
    // Unlike the lookups below, this takes a single identifier and no expression, because the
    // value is fetched afterwards by the name ResultName derives from it.
    CheckIdentifier("campo", Campo);
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT " + Campo + " FROM VORNU.CONFIG_VORNU");
    q.Open();
    if (q.IsEmpty()) return Variant::Null();
    const Variant& value = q.FieldByName(ResultName(Campo)).Value();
    return value.IsEmptyOrNull() ? Variant::Null() : value;
}

Variant BuscaCampo(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& Chave) {
    db::TQuery q({}, "Data_Base");
    LookupStatement(q, Tabela, Campo, CampoChave, Condicao);
    // A null or empty key is bound as empty text.
    q.ParamByName("1").SetAsString(Chave.IsEmptyOrNull() ? std::string() : Chave.ToString());
    q.Open();
    if (q.IsEmpty()) return Variant::Null();
    // Read by position, because Campo may be an expression whose column name is not known here.
    const Variant& value = q.Fields(0).Value();
    return value.IsEmptyOrNull() ? Variant::Null() : value;
}

std::unique_ptr<db::TParams> BuscaRegistro(const std::string& Tabela, const std::string& Campo,
                                           const std::string& CampoChave, const std::string& Condicao,
                                           const Variant& Chave) {
    db::TQuery q({}, "Data_Base");
    LookupStatement(q, Tabela, Campo, CampoChave, Condicao);
    q.ParamByName("1").SetValue(Chave);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    // The values are copied because q and its fields end with this call. A null column becomes
    // empty text, so the caller cannot tell the two apart.
    auto row = std::make_unique<db::TParams>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::TField& field = q.Fields(i);
        db::TParam& param = row->CreateParam(db::FieldType::String, field.FieldName(), db::ParamType::InputOutput);
        param.SetAsString(field.IsNull() ? std::string() : field.AsString());
    }
    return row;
}

Variant EmpresaAtual() {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual");
    q.Open();
    const db::TField& field = q.FieldByName("EMPRESA");
    return Variant(field.IsNull() ? 0 : field.AsInteger());
}

std::string NomeEmpresa(double Codigo) {
    if (Codigo <= 0) return "<Todas>";
    db::TQuery q({}, "data_base");
    q.SQL.Add("select RAZAO_SOCIAL NOME from VORNU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName("empresa").SetAsFloat(Codigo);
    q.Open();
    // An unknown company gives an empty name, not an error.
    if (q.IsEmpty()) return {};
    const db::TField& field = q.FieldByName("NOME");
    return field.IsNull() ? std::string() : utf8::UpperAscii(field.AsString());
}

std::string UsuarioBanco() {
    db::TQuery q({}, "Data_Base");
    // USER is a reserved word, so the alias has to be quoted.
    q.SQL.Add("SELECT USER \"USER\" FROM DUAL");
    q.Open();
    return q.FieldByName("USER").AsString();
}

int EntidadeAtiva(double IdEntidade) {
    db::TQuery q({}, "Data_Base");
    q.SQL.BeginUpdate();
    q.SQL.Add(" select ativa ");
    q.SQL.Add("   from vornu_ven.entidade ");
    q.SQL.Add("  where id_entidade = :id_entidade ");
    q.SQL.EndUpdate();
    q.ParamByName("id_entidade").SetAsFloat(IdEntidade);
    q.Open();
    if (q.IsEmpty()) return 0;
    const db::TField& field = q.FieldByName("ativa");
    return field.IsNull() ? 0 : field.AsInteger();
}

void LimpaClausulaIn(int Chave) {
    db::TQuery q({}, "Data_base");
    // Clearing a list that has no rows is no error. InsereClausulaIn only adds, so rows left under
    // the same Chave would mix with the new ones unless this runs first.
    q.SQL.Add("DELETE VORNU.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").SetAsInteger(Chave);
    q.ExecSQL();
}

void InsereClausulaIn(int Chave, const Variant& Dado) {
    // The column follows the value's kind; the value travels with its own type, so nothing depends on
    // the process's decimal separator or date format.
    const char* column = nullptr;
    // This first switch also decides which kinds are accepted; the second one, which binds the
    // value, relies on it. Each column text carries the parenthesis that closes the column list.
    switch (Dado.Type()) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        column = "NUMERO ) ";
        break;
    case VarType::Date:
        column = "DATA )";
        break;
    case VarType::String:
    case VarType::UString:
        column = "CARACTER ) ";
        break;
    default:
        throw GeneralError("Tipo de dado inválido!");
    }
    db::TQuery q({}, "Data_base");
    q.SQL.BeginUpdate();
    q.SQL.Add("INSERT INTO VORNU.CLAUSULA_IN ( CHAVE , ");
    q.SQL.Add(column);
    q.SQL.Add("VALUES ( :CHAVE , :DADOS )");
    q.SQL.EndUpdate();
    q.ParamByName("CHAVE").SetAsInteger(Chave);
    db::TParam& dados = q.ParamByName("DADOS");
    switch (Dado.Type()) {
    case VarType::Date:
        dados.SetAsDateTime(Dado.ToDateTime());
        break;
    // Currency has its own case so that it is bound as currency and does not pass through a
    // double.
    case VarType::Currency:
        dados.SetAsCurrency(Dado.ToCurrency());
        break;
    case VarType::String:
    case VarType::UString:
        dados.SetAsString(Dado.ToString());
        break;
    case VarType::SmallInt:
    case VarType::Integer:
        dados.SetAsInteger(Dado.ToInt64());
        break;
    // Only Single and Double arrive here, since the first switch has already refused the other
    // kinds.
    default:
        dados.SetAsFloat(Dado.ToDouble());
        break;
    }
    q.ExecSQL();
}

} // namespace vornu::dbutil
