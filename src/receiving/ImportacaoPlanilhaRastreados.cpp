/*
 * Loads a spreadsheet of traced pieces into a reception's rows and then keeps the file itself in
 * that reception. Btn_ImportaExcelClick leads the steps: its checks and questions come first, then
 * ImportaPlanilha reads the sheet, and GravaArquivoRastreados stores the bytes once the reading
 * has returned. ImportaPlanilha checks the titles, clears the insert's parameters and hands each
 * line to ImportaLinha, which validates the cells, resolves texts to keys through the Busca
 * methods and inserts. The lines share one query, whose parameters survive from one insert to the
 * next, so the order of lines can decide what is stored. Reading and storing the file end in
 * separate commits.
 */
#include "receiving/ImportacaoPlanilhaRastreados.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/ui/MessageBox.h"
#include "receiving/LayoutPlanilhaRastreados.h"
#include "receiving/SqlRastreabilidade.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vornu::receiving {

const char* const kFiltroImportaExcel = "Arquivos do Excel 97-2003|*.xls|Arquivos do Excel|*.xlsm"
                                        "|Pastas de trabalho do Excel|*.xlsx|Planilhas do OpenOffice|*.ods";

namespace {

// The environment is read once, at the first call, and the static then holds the answer. Handing
// out a reference lets DefineLeitorPlanilhaDisponivel overwrite it. An unset variable or any text
// other than NENHUM leaves the reader on; case does not matter, so "nenhum" turns it off too.
bool& LeitorDisponivel()
{
    static bool disponivel = [] {
        const char* setting = std::getenv("VORNU_LEITOR_PLANILHA");
        return !(setting && utf8::UpperAscii(setting) == "NENHUM");
    }();
    return disponivel;
}

struct ParametroImportacao {
    const char* nome;
    db::FieldType tipo;
};

// ImportaPlanilha walks this table to null the parameters before the first line. A parameter added
// to the insert belongs here as well, with its type, or the first line could carry a value from an
// earlier import.
const ParametroImportacao kParametrosImportaItens[] = {
    {"ID_RECEPCAO_ITEM_RASTREADO", db::FieldType::Float}, {"ID_RECEPCAO_PRODUTO", db::FieldType::Float},
    {"SIF", db::FieldType::Float},                        {"DATA_ABATE", db::FieldType::DateTime},
    {"SEQUENCIA_ABATE", db::FieldType::Float},            {"ID_ESPECIE", db::FieldType::Float},
    {"SEXO", db::FieldType::String},                      {"ID_IDADE", db::FieldType::Float},
    {"MATURACAO_SANITARIA", db::FieldType::String},
    {"SEQUENCIAL_PRODUTO", db::FieldType::Float},         {"DIA", db::FieldType::String},
    {"BANDA", db::FieldType::Float},                      {"ID_RACA", db::FieldType::Float},
    {"MOTIVO_DESCLASSIFICACAO", db::FieldType::String},   {"VALOR_PH", db::FieldType::Float},
    {"ORIGEM", db::FieldType::String},
};

// A cell holding only blanks counts as empty. The test trims a copy: callers go on with the
// untrimmed text.
bool Vazio(const std::string& texto)
{
    return utf8::Trim(texto).empty();
}

std::string NumeroLinha(int linha)
{
    return std::to_string(linha);
}

// The first column of the first row of a lookup with one text parameter; Null when there is no row.
Variant BuscaPorTexto(const std::string& sql, const std::string& parametro, const std::string& valor)
{
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(sql);
    q.ParamByName(parametro).SetAsString(valor);
    q.Open();
    if (q.IsEmpty())
        return Variant::Null();
    return q.Fields(0).Value();
}

// The same for a key: 0 when there is no row.
double BuscaNumero(const std::string& sql, const std::string& parametro, const std::string& valor)
{
    const Variant v = BuscaPorTexto(sql, parametro, valor);
    // A row whose key is null gives 0 as well, so callers can take 0 as "not registered" in both
    // cases.
    return v.IsEmptyOrNull() ? 0 : v.ToDouble();
}

// The database is found by name at each call and is not owned here; a missing one becomes an error
// instead of a null pointer.
db::TDatabase& Banco()
{
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    if (!banco)
        throw GeneralError("Banco de dados Data_Base não encontrado.");
    return *banco;
}

// Binary mode keeps the workbook's bytes unchanged, and the string may hold zero bytes. The whole
// file is held in memory.
std::string BytesDoArquivo(const std::string& NomeArquivo)
{
    std::ifstream in(std::filesystem::path(NomeArquivo), std::ios::binary);
    if (!in)
        throw GeneralError("Arquivo \"" + NomeArquivo + "\" não pode ser aberto.");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string SoftwarePlanilha()
{
    return LeitorDisponivel() ? "Excel" : "NENHUM";
}

// Calling this before any other use still works: the static takes its value from the environment
// first and is overwritten at once.
void DefineLeitorPlanilhaDisponivel(bool disponivel)
{
    LeitorDisponivel() = disponivel;
}

ImportacaoPlanilhaRastreados::ImportacaoPlanilhaRastreados(AbrePlanilha abre, db::TQuery* ImportaItens)
    : abre_(std::move(abre)), Q_Transacao_(std::make_unique<db::TQuery>("Q_Transacao", "Data_Base"))
{
    if (ImportaItens) {
        // A query given by the editor is borrowed: it must outlive this object, and its statement
        // is used as it stands, so it needs the parameters named in kParametrosImportaItens.
        Q_ImportaItens_ = ImportaItens;
    } else {
        proprioImportaItens_ = std::make_unique<db::TQuery>("Q_ImportaItens", "Data_Base");
        proprioImportaItens_->SQL.SetText(SqlImportaItens());
        // The raw pointer is what the rest of the class uses; here it points into
        // proprioImportaItens_, which must therefore not be replaced on its own.
        Q_ImportaItens_ = proprioImportaItens_.get();
    }
    if (!abre_)
        abre_ = [](const std::string& NomeArquivo) -> std::unique_ptr<spreadsheet::Sheet> {
            return spreadsheet::ReadFirstWorksheet(std::filesystem::path(NomeArquivo));
        };
    Q_Transacao_->SQL.Add("select 1 from dual");
}

ImportacaoPlanilhaRastreados::~ImportacaoPlanilhaRastreados() = default;

void ImportacaoPlanilhaRastreados::Btn_ImportaExcelClick(const RecepcaoRastreados& Recepcao,
                                                         const std::function<std::optional<std::string>()>& EscolheArquivo,
                                                         const std::function<void()>& ReabreRastreados)
{
    // This check stands before the guarded steps, so its abort leaves without running
    // ReabreRastreados; nothing has been touched yet.
    if (Recepcao.UtilizaSequenciaPecaBanda.IsEmptyOrNull() || Recepcao.UtilizaSequenciaPecaBanda.ToDouble() == 0) {
        ui::MessageDlg("O campo Identificar peça por Seq/Banda deve estar marcado. Por favor, verifique!",
                       ui::TMsgDlgType::mtError, ui::TMsgButtons::OK);
        Abort();
    }
    // The early returns in here, for a "No", a cancelled dialog or a reader turned off, are normal
    // ends: the grid is still reopened after them.
    auto passos = [&] {
        if (ui::MessageDlg("Deseja fazer a Importação dos Itens de Rastreabilidade de Abate?",
                           ui::TMsgDlgType::mtConfirmation, ui::TMsgButtons::YesNo) != ui::mrYes)
            return;
        // A missing EscolheArquivo counts as a cancelled dialog.
        const std::optional<std::string> arquivo = EscolheArquivo ? EscolheArquivo() : std::nullopt;
        if (!arquivo)
            return;
        if (SoftwarePlanilha() == "NENHUM") {
            ui::Messages().MessageBox("Não existe nenhum Software necessário para importar a Planilha!\n"
                                      "Verifique a instalação do Microsoft Office ou OpenOffice",
                                      ".:: Advertência ::.", ui::TMsgButtons::OK, ui::TMsgDlgType::mtError);
            return;
        }
        // An exception from the reading skips the next step, so a refused spreadsheet does not
        // replace the file stored in the reception.
        ImportaPlanilha(*arquivo, Recepcao);
        GravaArquivoRastreados(*arquivo, Recepcao.IdRecepcao);
    };
    // From here on the grid shows the stored rows again, whatever happens; the error that ended the
    // import is the one reported.
    try {
        passos();
    } catch (...) {
        if (ReabreRastreados) {
            try {
                ReabreRastreados();
            } catch (...) {
            }
        }
        throw;
    }
    // After steps that ended normally, an error from reopening does reach the caller, unlike in
    // the handler above.
    if (ReabreRastreados)
        ReabreRastreados();
}

void ImportacaoPlanilhaRastreados::ImportaPlanilha(const std::string& NomeArquivo, const RecepcaoRastreados& Recepcao)
{
    bool sobrepor = false;
    // Asked before the file is opened; a "No" aborts with the stored rows as they were.
    if (ExistemImportados(Recepcao.IdRecepcao)) {
        if (ui::MessageDlg("Deseja sobrepor informações do Grid?", ui::TMsgDlgType::mtConfirmation,
                           ui::TMsgButtons::YesNo) != ui::mrYes)
            Abort();
        sobrepor = true;
    }

    // Opened before the closing guard exists and before any delete, so an unreadable workbook
    // leaves the earlier rows in place.
    const std::unique_ptr<spreadsheet::Sheet> planilha = abre_(NomeArquivo);
    db::TDatabase& banco = Banco();
    bool falha = false;
    Q_Transacao_->Open();
    // Ends the reading on every path: rolls back after a failure, else commits what is open.
    struct Fim {
        ImportacaoPlanilhaRastreados& self;
        db::TDatabase& banco;
        const bool& falha;
        ~Fim()
        {
            // The guard is destroyed when the exception leaves the function, which is after the
            // handlers below have set falha; it holds a reference, so it sees the final value.
            try {
                if (falha) {
                    if (banco.InTransaction())
                        banco.Rollback();
                } else if (banco.InTransaction()) {
                    banco.Commit();
                }
            } catch (...) {
                // A failed commit leaves nothing to do here; the error that ended the reading is reported.
            }
            self.Q_Transacao_->Close();
            self.Q_ImportaItens_->Close();
        }
    } fim{*this, banco, falha};

    // Sheet columns count from 1 and the title array from 0: column 1 is compared with
    // kTitulosRastreados[0]. The check comes before the delete, so a wrong layout costs no earlier
    // rows.
    for (int coluna = 1; coluna <= kColunasRastreados; ++coluna) {
        if (!TituloConfere(planilha->cellText(1, coluna), kTitulosRastreados[static_cast<std::size_t>(coluna - 1)])) {
            ui::MessageDlg(QString::fromStdString("Arquivo \"" + NomeArquivo + "\" está fora do padrão, verifique as colunas."),
                           ui::TMsgDlgType::mtError, ui::TMsgButtons::OK);
            Abort();
        }
    }

    // A transaction that is already open is joined rather than nested, and the guard then ends
    // that one.
    if (!banco.InTransaction())
        banco.StartTransaction();
    // The first data row inherits nothing from an earlier import: every column starts null.
    for (const ParametroImportacao& p : kParametrosImportaItens)
        Q_ImportaItens_->ParamByName(p.nome).SetNull(p.tipo);
    try {
        // The delete must come before the lines are read: SequenciaImportada would otherwise find
        // sequence 15 of the earlier import and refuse the same 15 in the new file. Being in the
        // same transaction, it is undone when a later line fails.
        if (sobrepor)
            ExcluiImportados(Recepcao.IdRecepcao);
        const int ultima = planilha->lastRow();
        // Row 1 holds the titles. A last row of 40 gives 39 lines; a last row of 1 gives none, and
        // an accepted overwrite then just removes the earlier rows.
        for (int linha = 2; linha <= ultima; ++linha)
            ImportaLinha(*planilha, linha, Recepcao);
    } catch (const SilentAbort&) {
        // Caught ahead of the general handler so that a silent abort leaves as it is, without
        // being wrapped in an error message. Without falha set, the guard would commit the lines
        // read so far.
        falha = true;
        throw;
    } catch (const std::exception& e) {
        falha = true;
        throw GeneralError(std::string("Falha ao realizar a Importação dos Itens Rastreados.") + "\r" + "Erro: " + e.what());
    }
}

// An empty cell has three meanings, by column. Band, product, pH and maturation become null; SIF
// takes the reception's value; date, species, age, breed, sex, day and disqualification keep what
// the line before had. If row 2 names a breed and row 3 leaves it empty, row 3 is stored with row
// 2's ID_RACA. Changing a branch here changes which rule its column follows.
void ImportacaoPlanilhaRastreados::ImportaLinha(const spreadsheet::Sheet& Planilha, int Linha,
                                                const RecepcaoRastreados& Recepcao)
{
    db::TQuery& q = *Q_ImportaItens_;
    auto celula = [&](int coluna) { return Planilha.cellText(Linha, coluna); };

    const std::string sequencia = celula(1);
    if (Vazio(sequencia))
        throw GeneralError("Campo Obrigatório, informe a sequência, linha do arquivo número: " + NumeroLinha(Linha));
    const double valorSequencia = StrToFloat(sequencia);
    // The query runs on the same database and sees the lines already inserted in this transaction,
    // so it also catches repeats inside the file: with 15 on rows 2 and 4, row 4 fails and row 2
    // is rolled back. The comparison is on the number, so "7" and "07" are the same sequence.
    if (SequenciaImportada(valorSequencia, Recepcao.IdRecepcao))
        throw GeneralError("Campo sequencial " + sequencia + " não pode ser repetido, linha do arquivo número: " + NumeroLinha(Linha));
    q.ParamByName("SEQUENCIA_ABATE").SetAsFloat(valorSequencia);

    const std::string banda = celula(2);
    if (Vazio(banda)) {
        q.ParamByName("BANDA").SetNull(db::FieldType::Float);
    } else {
        // Compared as raw text, before any conversion: "1.0" or "1 " is refused.
        if (banda != "1" && banda != "2")
            throw GeneralError("Banda inválida, linha do arquivo número: " + NumeroLinha(Linha));
        q.ParamByName("BANDA").SetAsFloat(StrToFloat(banda));
    }

    const std::string produto = celula(3);
    if (Vazio(produto)) {
        q.ParamByName("SEQUENCIAL_PRODUTO").SetNull(db::FieldType::Float);
    } else {
        const double sequencial = BuscaSequencialProduto(produto);
        if (sequencial == 0)
            throw GeneralError("Produto " + produto + " inválido ou não cadastrado no Velcurio");
        q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(sequencial);
    }

    const std::string sif = celula(4);
    if (Vazio(sif))
        q.ParamByName("SIF").SetAsFloat(Recepcao.Sif.IsEmptyOrNull() ? 0.0 : Recepcao.Sif.ToDouble());
    else
        q.ParamByName("SIF").SetAsFloat(StrToFloat(sif));

    const std::string dataAbate = celula(5);
    // No else branch: an empty date leaves the parameter as the previous line set it, or null on
    // the first line.
    if (!Vazio(dataAbate))
        q.ParamByName("DATA_ABATE").SetAsDateTime(StrToDateTime(dataAbate));

    // Resolves one descriptive cell to its key through the given search method. An empty cell
    // returns before the parameter is touched, which is what carries the previous line's key
    // forward; a text that is not found stops the import.
    auto chave = [&](int coluna, const char* parametro, double (ImportacaoPlanilhaRastreados::*busca)(const std::string&),
                     const std::string& mensagem) {
        const std::string texto = celula(coluna);
        if (Vazio(texto))
            return;
        const double id = (this->*busca)(texto);
        if (id == 0)
            throw GeneralError(mensagem + texto + " inválida ou não cadastrada no Velcurio");
        q.ParamByName(parametro).SetAsFloat(id);
    };
    chave(6, "ID_ESPECIE", &ImportacaoPlanilhaRastreados::BuscaIdEspecie, "Espécie ");
    chave(7, "ID_IDADE", &ImportacaoPlanilhaRastreados::BuscaIdIdade, "Idade ");

    const std::string ph = celula(8);
    if (Vazio(ph))
        q.ParamByName("VALOR_PH").SetNull(db::FieldType::Float);
    else
        q.ParamByName("VALOR_PH").SetAsFloat(StrToFloat(ph));

    chave(9, "ID_RACA", &ImportacaoPlanilhaRastreados::BuscaIdRaca, "Raça ");

    const std::string sexo = celula(10);
    if (!Vazio(sexo)) {
        // "f" is accepted and stored as "F". Blanks are not trimmed, so "F " is refused.
        const std::string maiusculo = utf8::UpperAscii(sexo);
        if (maiusculo != "F" && maiusculo != "M")
            throw GeneralError("Sexo inválido, deve ser F ou M");
        q.ParamByName("SEXO").SetAsString(maiusculo);
    }

    const std::string dia = celula(11);
    if (!Vazio(dia))
        q.ParamByName("DIA").SetAsString(dia);

    const std::string maturacao = celula(12);
    if (Vazio(maturacao))
        q.ParamByName("MATURACAO_SANITARIA").SetNull(db::FieldType::String);
    else   // a number, kept in its text column as the server writes a number as text
        q.ParamByName("MATURACAO_SANITARIA").SetAsString(FloatToStr(StrToFloat(maturacao)));

    const std::string desclassificacao = celula(13);
    if (!Vazio(desclassificacao)) {
        const std::string sigla = BuscaSiglaDesclassificacao(desclassificacao);
        // The text is not found when no active reason matches it, or when the matching reason has
        // no SIGLA.
        if (sigla.empty())
            throw GeneralError("Desclassificação " + desclassificacao + " inválida ou não cadastrada no Velcurio");
        q.ParamByName("MOTIVO_DESCLASSIFICACAO").SetAsString(sigla);
    }

    // Drawn after all the cells have been accepted, so a refused line uses up no number.
    q.ParamByName("ID_RECEPCAO_ITEM_RASTREADO").SetAsFloat(dbutil::ProximoSequencial("vornu_pcp.sq_recepcao_item_rastreado"));
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(Recepcao.IdRecepcao);
    // The overwrite, the duplicate check and the question about earlier rows all filter on this
    // mark; rows of another origin are neither deleted nor counted.
    q.ParamByName("ORIGEM").SetAsString("I");
    q.ExecSQL();
}

void ImportacaoPlanilhaRastreados::GravaArquivoRastreados(const std::string& NomeArquivo, double IdRecepcao)
{
    // Read before any transaction is started here, so a file that cannot be opened changes
    // nothing.
    const std::string bytes = BytesDoArquivo(NomeArquivo);
    db::TDatabase& banco = Banco();
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("UPDATE VORNU_VEN.RECEPCAO_PRODUTO");
    q.SQL.Add("   SET ARQUIVO_RASTREADOS = :ARQUIVO_RASTREADOS,");
    q.SQL.Add("       USUARIO_IMPORTACAO_RASTREADOS = :USUARIO_IMPORTACAO_RASTREADOS,");
    q.SQL.Add("       DATA_IMPORTACAO_RASTREADOS = :DATA_IMPORTACAO_RASTREADOS");
    q.SQL.Add(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO");
    q.ParamByName("ARQUIVO_RASTREADOS").SetAsBlob(bytes);
    q.ParamByName("USUARIO_IMPORTACAO_RASTREADOS").SetAsString(dbutil::UsuarioBanco());
    q.ParamByName("DATA_IMPORTACAO_RASTREADOS").SetAsDateTime(dbutil::DataHoraServidor());
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(IdRecepcao);
    // Tells whether the transaction is started here. The commit below ends it in either case,
    // including one the caller had open; after an error only an own transaction is rolled back,
    // and a caller's is left for the caller to end.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        q.ExecSQL();
        banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
}

// Decides whether the overwrite question is asked; rows of another origin do not raise it.
bool ImportacaoPlanilhaRastreados::ExistemImportados(double IdRecepcao)
{
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT COUNT(*) QTD FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO");
    q.SQL.Add(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND ORIGEM = 'I'");
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(IdRecepcao);
    q.Open();
    return q.FieldByName("QTD").AsFloat() > 0;
}

// Neither starts nor commits a transaction: ImportaPlanilha calls it inside its own, so that the
// rows come back if the reading fails.
void ImportacaoPlanilhaRastreados::ExcluiImportados(double IdRecepcao)
{
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("DELETE VORNU_PCP.RECEPCAO_ITEM_RASTREADO");
    q.SQL.Add(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND ORIGEM = 'I'");
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(IdRecepcao);
    q.ExecSQL();
}

bool ImportacaoPlanilhaRastreados::SequenciaImportada(double SequenciaAbate, double IdRecepcao)
{
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT COUNT(*) QTD FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO");
    q.SQL.Add(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND ORIGEM = 'I'");
    q.SQL.Add("   AND SEQUENCIA_ABATE = :SEQUENCIA_ABATE");
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(IdRecepcao);
    q.ParamByName("SEQUENCIA_ABATE").SetAsFloat(SequenciaAbate);
    q.Open();
    return q.FieldByName("QTD").AsFloat() > 0;
}

// Only products classified as 'CCO' are found; a code registered under another classification
// gives 0 and is reported as invalid. Case is ignored on both sides.
double ImportacaoPlanilhaRastreados::BuscaSequencialProduto(const std::string& Codigo)
{
    return BuscaNumero("SELECT SEQUENCIAL_PRODUTO FROM VORNU_VEN.PRODUTO "
                                    "WHERE UPPER(CODIGO_PRODUTO) = UPPER(:CODIGO) AND TIPO_CLASSIFICACAO = 'CCO'",
                                    "CODIGO", Codigo);
}

double ImportacaoPlanilhaRastreados::BuscaIdEspecie(const std::string& Descricao)
{
    return BuscaNumero("SELECT ID_ESPECIE_GADO FROM VORNU_PEC.ESPECIE_GADO "
                                    "WHERE UPPER(DESCRICAO) = UPPER(:DESCRICAO)",
                                    "DESCRICAO", Descricao);
}

double ImportacaoPlanilhaRastreados::BuscaIdIdade(const std::string& Descricao)
{
    return BuscaNumero("SELECT ID_IDADE FROM VORNU_PEC.IDADE WHERE UPPER(DESCRICAO) = UPPER(:DESCRICAO)",
                                    "DESCRICAO", Descricao);
}

double ImportacaoPlanilhaRastreados::BuscaIdRaca(const std::string& Descricao)
{
    return BuscaNumero("SELECT ID_RACA FROM VORNU_PEC.RACA WHERE UPPER(DESCRICAO) = UPPER(:DESCRICAO)",
                                    "DESCRICAO", Descricao);
}

// Inactive reasons are left out, so a description that exists only with ATIVO other than 1 gives
// an empty text, and ImportaLinha refuses the line.
std::string ImportacaoPlanilhaRastreados::BuscaSiglaDesclassificacao(const std::string& Descricao)
{
    const Variant v = BuscaPorTexto("SELECT SIGLA FROM VORNU_PEC.MOTIVO_DESCLASSIFICACAO "
                                    "WHERE UPPER(DESCRICAO) = UPPER(:DESCRICAO) AND ATIVO = 1",
                                    "DESCRICAO", Descricao);
    return v.IsEmptyOrNull() ? std::string() : v.ToString();
}

} // namespace vornu::receiving
