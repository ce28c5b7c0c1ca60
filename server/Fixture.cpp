/*
 * Writes rows, sequence positions and session state for tests and demo data, either into the
 * library's own database or into a PostgreSQL server. The table helpers gather a column list and
 * pass it through Row or RowWithBlob to Insert, which builds one statement and binds the values.
 * Names cannot be bound, so they are checked before they are joined into the SQL. Where the two
 * databases keep something differently, such as sequences, company or rights, the method branches
 * on OnServer().
 */
#include "server/Fixture.h"

#include "platform/core/Exceptions.h"
#include "server/Database.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <algorithm>

namespace vornu::server {

namespace {
// Accepts ASCII letters, digits and the four signs _ . $ #, so "VORNU_VEN.PEDIDO" passes while an
// empty name, a space or a quote throws.
void CheckName(const std::string& name) {
    bool ok = !name.empty();
    for (char c : name) {
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '$' || c == '#');
    }
    if (!ok) throw GeneralError("Invalid name in a fixture: " + name);
}

// Skipping an empty value leaves its column out of the INSERT, so the table's default applies
// instead of a bound value. Columns given in a row's extra list do not pass through here.
void Append(Columns& out, const std::string& name, const Variant& value) {
    if (!value.IsEmpty()) out.emplace_back(name, value);
}

// A null blob pointer means there is no blob column; a pointer to an empty string still adds one.
void Insert(RawConnection db, const std::string& table, const Columns& columns, const std::string& blobColumn,
            const std::string* blob) {
    CheckName(table);
    std::string names;
    std::string marks;
    int n = 0;
    auto add = [&](const std::string& column) {
        CheckName(column);
        // The counter is tested before it grows: the first column gets no comma, and the marker
        // carries the column's position. Columns A and B give "A, B" and "?1, ?2".
        if (n++) {
            names += ", ";
            marks += ", ";
        }
        names += column;
        marks += "?" + std::to_string(n);
    };
    for (const auto& [column, value] : columns) add(column);
    if (blob) add(blobColumn);
    // An empty column list would not be valid SQL, hence the DEFAULT VALUES form.
    std::string sql = n ? "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")"
                        : "INSERT INTO " + table + " DEFAULT VALUES";
    RawStatement st(db, sql);
    // Binding must follow the order in which the names were added, with the blob last, or values
    // land in the wrong columns.
    int i = 0;
    for (const auto& [column, value] : columns) st.Bind(++i, value);
    if (blob) st.Bind(++i, db::Value::Blob(*blob));
    st.Step();
}
} // namespace

std::unique_ptr<db::Session> Fixture::NewDatabase() { return OpenMemoryDatabase(); }

// Keeps the session's address, so the session must outlive the fixture. When the session has a
// server connection, that replaces the local handle and statements go to the server.
Fixture::Fixture(db::Session& session) : session_(&session), connection_(session.Handle()) {
    if (pg_conn* server = session.ServerConnection()) connection_ = RawConnection(server);
}

db::Session& Fixture::Session() {
    if (!session_) throw GeneralError("This fixture was made on a server connection, not on a session");
    return *session_;
}

Fixture& Fixture::Row(const std::string& table, const Columns& columns) {
    Insert(connection_, table, columns, {}, nullptr);
    return *this;
}

Fixture& Fixture::RowWithBlob(const std::string& table, const Columns& columns, const std::string& blobColumn,
                              const std::string& bytes) {
    Insert(connection_, table, columns, blobColumn, &bytes);
    return *this;
}

// Without a logo the LOGOTIPO column is left out altogether. Here and in the helpers below, extra
// must not repeat a column already set: PostgreSQL refuses an INSERT that names one twice.
Fixture& Fixture::Empresa(const EmpresaRow& row) {
    Columns c;
    Append(c, "CODIGO_EMPRESA", row.codigo);
    Append(c, "RAZAO_SOCIAL", row.razaoSocial);
    Append(c, "CNPJ", row.cnpj);
    c.insert(c.end(), row.extra.begin(), row.extra.end());
    if (row.logotipo.empty()) return Row("VORNU_FIS.EMPRESA", c);
    return RowWithBlob("VORNU_FIS.EMPRESA", c, "LOGOTIPO", row.logotipo);
}

Fixture& Fixture::Entidade(const EntidadeRow& row) {
    Columns c;
    Append(c, "ID_ENTIDADE", row.idEntidade);
    // The code falls back to the id: an entity with id 6 and no code gets code 6.
    Append(c, "CODIGO_ENTIDADE", row.codigoEntidade.IsEmpty() ? row.idEntidade : row.codigoEntidade);
    Append(c, "NOME", row.nome);
    Append(c, "CPF_CNPJ", row.cpfCnpj);
    Append(c, "ATIVA", row.ativa);
    c.insert(c.end(), row.extra.begin(), row.extra.end());
    return Row("VORNU_VEN.ENTIDADE", c);
}

Fixture& Fixture::Fornecedor(const FornecedorRow& row) {
    Columns c;
    Append(c, "CODIGO_FORNECEDOR", row.codigoFornecedor);
    Append(c, "RAZAO_SOCIAL", row.razaoSocial);
    Append(c, "CGC", row.cgc);
    Append(c, "FORMA_RECEPCAO_PROD_MAT", row.formaRecepcaoProdMat);
    c.insert(c.end(), row.extra.begin(), row.extra.end());
    return Row("VORNU_MAT.FORNECEDOR", c);
}

Fixture& Fixture::Produto(const ProdutoRow& row) {
    Columns c;
    Append(c, "SEQUENCIAL_PRODUTO", row.sequencialProduto);
    Append(c, "CODIGO_PRODUTO", row.codigoProduto);
    Append(c, "DESCRICAO", row.descricao);
    c.insert(c.end(), row.extra.begin(), row.extra.end());
    return Row("VORNU_VEN.PRODUTO", c);
}

// Keeps the configuration to a single row: the first call inserts it, later calls update the named
// columns and leave the others as they were. The updates need no WHERE for that reason.
Fixture& Fixture::Config(const Columns& columns) {
    RawConnection db = connection_;
    if (RawScalar(db, "SELECT COUNT(*) FROM VORNU.CONFIG_VORNU").v.ToInt64() == 0) {
        return Row("VORNU.CONFIG_VORNU", columns);
    }
    for (const auto& [column, value] : columns) {
        CheckName(column);
        RawStatement st(db, "UPDATE VORNU.CONFIG_VORNU SET " + column + " = ?1");
        st.Bind(1, value);
        st.Step();
    }
    return *this;
}

Fixture& Fixture::ClausulaIn(int chave, const Variant& value) {
    // The value's type picks the column: dates go to DATA, text to CARACTER, and whatever remains
    // to NUMERO. Calls with the same key add further rows to its list.
    const char* column = value.Type() == VarType::Date ? "DATA" : value.IsText() ? "CARACTER" : "NUMERO";
    return Row("VORNU.CLAUSULA_IN", {{"CHAVE", chave}, {column, value}});
}

Fixture& Fixture::SessionRow(const std::string& name, const Variant& cValue, const Variant& nValue) {
    return Row("VORNU.VORNU_SESSION", {{"NAME", name}, {"C_VALUE", cValue}, {"N_VALUE", nValue}});
}

// Draws the number, so each call moves the sequence on. The name sits inside a quoted literal,
// which the check keeps intact by refusing quotes.
db::Value Fixture::NextValue(const std::string& qualifiedName) {
    CheckName(qualifiedName);
    return RawScalar(connection_, (connection_.OnServer() ? "SELECT nextval('" : "SELECT ORA_NEXTVAL('") +
                                      qualifiedName + "')");
}

// The next draw returns exactly the given number, not the one after it.
Fixture& Fixture::Sequence(const std::string& qualifiedName, long long next, long long increment) {
    if (!connection_.OnServer()) {
        SetSequenceNext(*session_, qualifiedName, next, increment);
        return *this;
    }
    // The server's own sequence, which the library's NEXTVAL draws from there.
    CheckName(qualifiedName);
    // to_regclass yields null for an unknown name instead of failing, so a missing sequence is
    // created first.
    if (RawScalar(connection_, "SELECT to_regclass(?)::text", {db::Value(Variant(qualifiedName))}).v.IsEmptyOrNull())
        RawExec(connection_, "CREATE SEQUENCE " + qualifiedName);
    // The restart value may not lie below MINVALUE, so the minimum follows it down: next 5 gives
    // MINVALUE 1, next 0 gives MINVALUE 0.
    RawExec(connection_, "ALTER SEQUENCE " + qualifiedName + " INCREMENT BY " + std::to_string(increment) +
                             " MINVALUE " + std::to_string(std::min(next, 1LL)) + " RESTART WITH " +
                             std::to_string(next));
    return *this;
}

Fixture& Fixture::CurrentCompany(const Variant& empresa) {
    if (connection_.OnServer()) SetCurrentCompany(connection_.Server(), empresa);
    else SetCurrentCompany(*session_, empresa);
    return *this;
}

Fixture& Fixture::UserRights(const Rights& rights) {
    if (connection_.OnServer()) SetRights(connection_.Server(), rights);
    else SetRights(*session_, rights);
    return *this;
}

// Needs a session: on a fixture made from a bare server connection, Session() throws.
Fixture& Fixture::User(const std::string& userName) {
    Session().SetUserName(userName);
    return *this;
}

Fixture& Fixture::CompanyPermission(const std::string& user, double codigoEmpresa) {
    return Row("VORNU.USUARIO_EMPRESA", {{"USUARIO", user}, {"CODIGO_EMPRESA", codigoEmpresa}});
}

Fixture& Fixture::PendingInconsistency(const AccountingInconsistency& row) {
    // On the server the row goes through the connection; otherwise it joins the list held in this
    // session's ServerState.
    if (connection_.OnServer()) AddPendingInconsistency(connection_.Server(), row);
    else ServerState::Of(*session_).pendingInconsistencies.push_back(row);
    return *this;
}

db::Value Fixture::Scalar(const std::string& sqliteSql, const std::vector<db::Value>& params) {
    return RawScalar(connection_, sqliteSql, params);
}

// Only the table name is checked; the condition enters the SQL as written, and an empty one counts
// the whole table.
long long Fixture::Count(const std::string& table, const std::string& sqliteWhere) {
    CheckName(table);
    std::string sql = "SELECT COUNT(*) FROM " + table;
    if (!sqliteWhere.empty()) sql += " WHERE " + sqliteWhere;
    return RawScalar(connection_, sql).v.ToInt64();
}

// Builds the error and returns it; throwing is left to the caller.
db::ServerError AccountingCheckError(const std::string& detail) {
    return db::ServerError(20100, "CTB_ONLINE - " + detail);
}

} // namespace vornu::server
