#pragma once
// Test fixtures: a database in memory with the schemas and server routines, and a builder that writes only
// the rows a case needs ("a company", "an entity", "the configuration row with ..."); every column not
// named keeps the table's default. Rows are written straight to the connection, so the statement log holds
// only what the code under test sent.
//
//   auto db = server::Fixture::NewDatabase();
//   server::Fixture fx(*db);
//   fx.Empresa({.codigo = 2, .razaoSocial = "Frigorífico Sul"})
//     .Entidade({.idEntidade = 10, .ativa = 0})
//     .Config({{"CALCULO_FATURAMENTO", "METODO_C"}});
#include "platform/core/Variant.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/Session.h"
#include "server/FixtureShippingRows.h"
#include "server/RawSql.h"
#include "server/ServerState.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vornu::server {

// Column name and value (Columns, in FixtureShippingRows.h); a value of kind Empty is left out (the
// table's default applies).

struct EmpresaRow {
    Variant codigo = 1;
    Variant razaoSocial = "FRIGORIFICO MODELO LTDA";
    Variant cnpj = Variant();
    std::string logotipo{};      // bytes of the logo picture; empty: no logo (null)
    Columns extra{};             // any other column of VORNU_FIS.EMPRESA
};

struct EntidadeRow {
    Variant idEntidade = 1;
    Variant codigoEntidade = Variant();   // Empty: the same as idEntidade
    Variant nome = "ENTIDADE MODELO";
    Variant cpfCnpj = Variant();
    Variant ativa = 1;
    Columns extra{};
};

struct FornecedorRow {
    Variant codigoFornecedor = 1;
    Variant razaoSocial = "FORNECEDOR MODELO LTDA";
    Variant cgc = Variant();
    Variant formaRecepcaoProdMat = Variant();
    Columns extra{};
};

struct ProdutoRow {
    Variant sequencialProduto = 1;
    Variant codigoProduto = "1";
    Variant descricao = "PRODUTO MODELO";
    Columns extra{};
};

class Fixture {
public:
    // An in-memory database with every schema and the server routines installed.
    static std::unique_ptr<db::Session> NewDatabase();

    // On a session of either engine: rows go to its connection.
    explicit Fixture(db::Session& session);
    // A database of the shared server whose schemas and routines are installed (InstallServerSchema).
    // Rows and reads work as on a session; User() is refused there, as the server's user is the login.
    explicit Fixture(pg_conn* connection) : connection_(connection) {}

    // The session the fixture was made on; raises GeneralError on a server connection.
    db::Session& Session();
    RawConnection Connection() const { return connection_; }

    // Any table: one row with the given columns.
    Fixture& Row(const std::string& table, const Columns& columns);
    Fixture& RowWithBlob(const std::string& table, const Columns& columns, const std::string& blobColumn,
                         const std::string& bytes);

    Fixture& Empresa(const EmpresaRow& row);
    Fixture& Entidade(const EntidadeRow& row);
    Fixture& Fornecedor(const FornecedorRow& row);
    Fixture& Produto(const ProdutoRow& row);
    // Shipping rows (FixtureShippingRows.h).
    Fixture& Cliente(const ClienteRow& row);
    Fixture& Equipamento(const EquipamentoRow& row);
    Fixture& Romaneio(const RomaneioRow& row);
    Fixture& Pedido(const PedidoRow& row);
    Fixture& ItemPedido(const ItemPedidoRow& row);
    Fixture& ItemPedidoLote(const ItemPedidoLoteRow& row);
    Fixture& LoteEntrada(const LoteEntradaRow& row);
    Fixture& NotaSaida(const NotaSaidaRow& row);
    Fixture& ItemSaidaProduto(const ItemSaidaProdutoRow& row);
    Fixture& ComposicaoCertificado(const ComposicaoCertificadoRow& row);
    Fixture& ParametrosFaturamento(const ParametrosFaturamentoRow& row);
    // The one configuration row of VORNU.CONFIG_VORNU: created when missing, else these columns updated.
    Fixture& Config(const Columns& columns);
    // Scratch IN-list values as the host leaves them (the value goes to the column of its kind).
    Fixture& ClausulaIn(int chave, const Variant& value);
    // A session hand-over row of the host.
    Fixture& SessionRow(const std::string& name, const Variant& cValue, const Variant& nValue);
    // The next value of a sequence ("SCHEMA.SQ_NAME"), drawn as the library's NEXTVAL draws it.
    db::Value NextValue(const std::string& qualifiedName);
    // A sequence whose next value is `next`.
    Fixture& Sequence(const std::string& qualifiedName, long long next = 1, long long increment = 1);

    // Per-session server state.
    Fixture& CurrentCompany(const Variant& empresa);
    Fixture& UserRights(const Rights& rights);
    Fixture& User(const std::string& userName);
    Fixture& CompanyPermission(const std::string& user, double codigoEmpresa);
    Fixture& PendingInconsistency(const AccountingInconsistency& row);

    // A refusal for tests of failure paths: each row that `event` ("INSERT" or "UPDATE") writes in `table`
    // while `condition` holds (over NEW.column, in words both engines take) fails with `message`, as a
    // server trigger would make it fail, until AcceptWrites(name). Making it again replaces it.
    Fixture& RefuseWrites(const std::string& name, const std::string& table, const std::string& event,
                          const std::string& condition, const std::string& message);
    Fixture& AcceptWrites(const std::string& name);

    // Reading back, also straight from the connection (SQLite's dialect, or the server's: keep to what
    // both take when a test runs on both).
    db::Value Scalar(const std::string& sqliteSql, const std::vector<db::Value>& params = {});
    long long Count(const std::string& table, const std::string& sqliteWhere = {});

private:
    db::Session* session_ = nullptr;
    RawConnection connection_;
};

// The error the on-line accounting check raises: its text carries the marker "CTB_ONLINE".
db::ServerError AccountingCheckError(const std::string& detail = "Inconsistências na contabilização on-line");

} // namespace vornu::server
