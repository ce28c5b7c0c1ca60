#pragma once
// The database helper routines every feature uses to ask the database small things (the server's clock,
// the next key of a sequence, one configuration value, one field or one row of a table, the current
// company and user), to fill and clear the IN-list scratch table, plus the NF-e key check, the CNPJ mask
// and the switching of optional blocks of a query's SQL.
//
// Each database routine creates its own query on the database "Data_Base", runs one statement and frees
// the query before it returns, whether the statement succeeded or not. No routine keeps state between
// calls.
//
// Table, field and sequence names handed to ValorConfiguracao, BuscaCampo, BuscaRegistro and
// ProximoSequencial are pasted into the SQL text: only names written by the program itself may be passed,
// never anything a user typed. A name that is not an identifier (letters, digits, "_", ".", "$", "#", or a
// double-quoted name) is refused with an error before any statement is sent. The field of BuscaCampo and
// BuscaRegistro is any select list the program writes ("NVL(NOME_FANTASIA, RAZAO_SOCIAL)", "A, B", "*");
// one that ends the statement (";"), starts a comment ("--", "/*") or adds a clause (a FROM or UNION
// outside parentheses and quotes) is refused the same way. Only the key travels as a bound value; the
// extra condition of BuscaCampo and BuscaRegistro is a condition written by the program.
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace vornu::db {
class TDataSet;
class TParams;
class TQuery;
} // namespace vornu::db

namespace vornu::dbutil {

// The server's date and time (SYSDATE).
DateTime DataHoraServidor();
// The next value of the named sequence ("VORNU_VEN.SQ_X"); any failure, a name that is no identifier
// included, becomes the error "Sequence <name> não existe!".
double ProximoSequencial(const std::string& Sequencia);
// One column of the firm's configuration row; Null when there is no row or the value is null.
Variant ValorConfiguracao(const std::string& Campo);
// The first column of the first row of "SELECT Campo FROM Tabela WHERE CampoChave = :1 [AND (Condicao)]",
// the key bound as text; Null when there is no row.
Variant BuscaCampo(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& Chave);
// The same statement with the key bound with its own type; the row as a new parameter list (one entry per
// column, as text), or nullptr when there is no row.
std::unique_ptr<db::TParams> BuscaRegistro(const std::string& Tabela, const std::string& Campo,
                                           const std::string& CampoChave, const std::string& Condicao,
                                           const Variant& Chave);
// The session's current company as an integer (0 when none is set).
Variant EmpresaAtual();
// The company's legal name in capitals (letters a to z); "<Todas>" for a code <= 0, without a query.
std::string NomeEmpresa(double Codigo);
// The current company's logo, or nullptr when there is none, it is no bitmap, or anything fails.
std::unique_ptr<QImage> LogotipoEmpresa();
// The database user of the session.
std::string UsuarioBanco();
// The entity's active flag (0 when the entity or the flag is missing).
int EntidadeAtiva(double IdEntidade);
// Empties one list of the IN-list scratch table.
void LimpaClausulaIn(int Chave);
// Adds one value to a list of the IN-list scratch table, in the column of its kind: numbers (small
// integer, integer, single, double, currency) in NUMERO, dates in DATA, texts in CARACTER; any other kind
// fails with "Tipo de dado inválido!" before any statement is sent. Never commits.
void InsereClausulaIn(int Chave, const Variant& Dado);
// Whether the current record of the dataset holds unsaved changes.
bool RegistroAlterado(const db::TDataSet* Query);
// The workstation's name in capitals: the terminal client's name ("ClientName") when it is a usable one,
// else the computer's name as the system gives it.
std::string NomeEstacao();
// Tests replace the computer's name; an empty function restores the system's.
void SetComputerNameSource(std::function<std::string()> source);
// The CNPJ mask 99.999.999/9999-99 applied to the digits of CNPJ, stored back into it and returned.
std::string FormataCNPJ(std::string& CNPJ);
// Empty text when the NF-e access key agrees with the note's data; else the lines of the findings.
std::string ConfereChaveAcessoNFe(const std::string& Chave, int UF, const std::string& CNPJ, DateTime DataEmissao,
                                  int Modelo, int Serie, int Numero, const std::string& CNPJCPF);
// Every occurrence of Procura replaced by Troca, scanning from the left without rescanning replacements.
std::string SubstituiTexto(std::string_view Texto, std::string_view Procura, std::string_view Troca);
// The lines of Texto, each trimmed, joined by one blank, the whole trimmed at the end.
std::string TextoEmUmaLinha(std::string_view Texto);
// Switches the optional blocks named in Blocos of the query's SQL on (Ativa) or off.
void AtivaBlocosSQL(db::TQuery& Query, const std::vector<std::string>& Blocos, bool Ativa);
// The same on a text.
std::string AtivaBlocosSQLTexto(const std::string& SQL, const std::vector<std::string>& Blocos, bool Ativa);
// SeVerdadeiro when Condicao converts to true, else SeFalso; a Null condition raises ConversionError.
Variant IIf(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso);

// Whether a name may be pasted into SQL by the routines above (see the header's comment).
bool IsSqlIdentifier(std::string_view name);
bool IsSqlFieldList(std::string_view fields);

} // namespace vornu::dbutil
