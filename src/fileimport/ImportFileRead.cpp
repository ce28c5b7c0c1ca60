#include "fileimport/ImportFileRead.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReaderDatabaseSql.h"
#include "fileimport/TextFile.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Sequences.h"
#include <array>
#include <string_view>

namespace vornu::fileimport {

namespace {

// The item columns a reader may fill, in the order of the insert's parameters after the file id and the
// product.
constexpr std::array<std::string_view, 28> kItemColumns = {
    "CODIGO_PRODUTO_ARQUIVO", "SEQUENCIA_PESAGEM", "NUMERO_CAIXA", "DATA_PRODUCAO", "DATA_VALIDADE",
    "QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "TARA_INTERNA", "TARA_EXTERNA", "TARA_TOTAL", "SERIE",
    "NUMERO_DOCUMENTO", "BANDA", "SEQUENCIA_ABATE", "DATA_ABATE", "ID_ESPECIE", "SEXO", "ID_IDADE", "DIA",
    "ID_REGISTRO_ABATE", "CNPJ_FORNECEDOR", "ID_PALLET", "TARA_PALLET", "TARA_RACK", "TARA_CANTONEIRA",
    "TARA_STRECH", "CODIGO_SIF"};

std::string ItemInsertSql()
{
    std::string columns = "ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO";
    std::string values = ":ID_IMPORTACAO_PRODUTO_ITEM, :ID_IMPORTACAO_PRODUTO_ARQUIVO, :SEQUENCIAL_PRODUTO";
    for (const auto c : kItemColumns) {
        columns.append(", ").append(c);
        values.append(", :").append(c);
    }
    return "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (" + columns + ") VALUES (" + values + ")";
}

std::size_t ItemColumnIndex(const std::string& column)
{
    for (std::size_t i = 0; i < kItemColumns.size(); ++i)
        if (kItemColumns[i] == column)
            return i;
    throw GeneralError("Coluna desconhecida no item: " + column);
}

db::Value ValueOf(const ItemValue& v)
{
    if (const auto* text = std::get_if<std::string>(&v))
        return db::Value(Variant(*text));   // an empty text binds as null
    if (const auto* number = std::get_if<double>(&v))
        return db::Value(Variant(*number));
    return db::Value(Variant(std::get<DateTime>(v)));
}

std::string StoreFailure(const char* what, const std::exception& e)
{
    return std::string(what) + "\rErro: " + e.what() + "\r" + texts::kCancelled;
}

} // namespace

ConfiguredLayout LayoutConfigurado(db::Session& session, double layout)
{
    ConfiguredLayout result;
    const std::vector<std::pair<std::string, db::Value>> id = {{"ID_LAYOUT", db::Value(Variant(layout))}};
    result.formato = session.QueryValue(
        "SELECT FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT", id).v.ToString();
    auto st = session.Prepare("SELECT CAMPO, ORDEM, FORMATO FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS "
                              " WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT ORDER BY ORDEM, ID_LAYOUT_EXP_REC_CAMPOS");
    st->Bind("ID_LAYOUT", id[0].second);
    while (st->Step()) {
        LayoutFieldRow row;
        row.campo = st->Column(0).v.ToString();
        const Variant ordem = st->Column(1).v;
        row.ordem = ordem.IsNull() ? 0 : ordem.ToInt64();
        row.formato = st->Column(2).v.ToString();
        result.fields.push_back(std::move(row));
    }
    return result;
}

long long GravaArquivoLido(db::Session& session, const ArquivoImportacao& importacao, double layoutDoArquivo,
                           const ReadResult& result)
{
    long long fileId = 0;
    try {
        fileId = session.QueryValue("SELECT VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO.NEXTVAL FROM DUAL").v.ToInt64();
        session.Execute("INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                        "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC, ARQUIVO) "
                        "VALUES (:ID_IMPORTACAO_PRODUTO_ARQUIVO, :ID_IMPORTACAO_PRODUTO, :NOME_ARQUIVO, "
                        ":ID_LAYOUT_ARQUIVO_EXP_REC, :ARQUIVO)",
                        {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", db::Value(Variant(fileId))},
                         {"ID_IMPORTACAO_PRODUTO", db::Value(Variant(importacao.idImportacaoProduto))},
                         {"NOME_ARQUIVO", db::Value(Variant(result.fileName))},
                         {"ID_LAYOUT_ARQUIVO_EXP_REC", db::Value(Variant(layoutDoArquivo))},
                         {"ARQUIVO", db::Value(Variant(result.arquivo))}});
    } catch (const std::exception& e) {
        throw ImportStoreError(StoreFailure(texts::kStoreFileFailed, e));
    }
    try {
        // The items' ids are the sequence's next values, taken at once for the whole file.
        const std::vector<long long> ids = db::Sequences::NextValues(
            session, "VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", static_cast<long long>(result.items.size()));
        auto insert = session.Prepare(ItemInsertSql());
        // The statement's parameters in order: the item, the file, the product, then kItemColumns.
        constexpr std::size_t kFirstColumn = 3;
        const std::size_t count = kFirstColumn + kItemColumns.size();
        std::vector<char> bound(count, 0);
        insert->BindAt(1, Variant(fileId));
        for (std::size_t n = 0; n < result.items.size(); ++n) {
            const ItemRecord& item = result.items[n];
            insert->BindAt(0, Variant(ids[n]));
            insert->BindAt(2, Variant(item.product));
            for (std::size_t i = kFirstColumn; i < count; ++i)
                if (bound[i]) {
                    insert->BindAt(i, db::Value());
                    bound[i] = 0;
                }
            for (const auto& [column, value] : item.columns) {
                const std::size_t i = kFirstColumn + ItemColumnIndex(column);
                insert->BindAt(i, ValueOf(value));
                bound[i] = 1;
            }
            insert->Step();
            insert->Reset();
        }
    } catch (const std::exception& e) {
        throw ImportStoreError(StoreFailure(texts::kStoreItemsFailed, e));
    }
    return fileId;
}

namespace {

ReadResult Read(db::Session& session, ReaderDatabaseSql& db, const LeituraArquivo& l, const ArquivoImportacao& imp)
{
    switch (l.kind) {
    case ReaderKind::Interno: return LeArquivoInterno(l.path, l.bytes, db);
    case ReaderKind::Csv: return LeArquivoCSVPadrao(l.path, l.bytes, db);
    case ReaderKind::Txt218: return LeArquivoTXT218(l.path, l.bytes, db, l.header);
    case ReaderKind::Txt251: return LeArquivoTXT251(l.path, l.bytes, db);
    case ReaderKind::Json: return LeArquivoJSON(l.path, l.bytes, LayoutConfigurado(session, imp.idLayoutArquivoExpRec), db);
    case ReaderKind::PontoVirgula: return LeArquivoPontoVirgula(l.path, l.bytes, LayoutConfigurado(session, l.layout), db);
    case ReaderKind::Virgula: return LeArquivoVirgula(l.path, l.bytes, LayoutConfigurado(session, l.layout), db);
    case ReaderKind::Fixo: return LeArquivoFixo(l.path, l.bytes, LayoutConfigurado(session, l.layout), db);
    }
    throw GeneralError("Tipo de leitor desconhecido");
}

} // namespace

ReadResult LeArquivoImportacao(db::Session& session, const ArquivoImportacao& importacao, const LeituraArquivo& leitura)
{
    ReadResult result;
    result.fileName = BaseName(leitura.path);
    bool started = false;
    try {
        session.StartTransaction();
        started = true;
        ReaderDatabaseSql db(session, importacao.codigoFornecedor);
        db.onStatus = leitura.onStatus;
        db.onStep = leitura.onStep;
        result = Read(session, db, leitura, importacao);
        if (result.Ok()) {
            // The JSON reader names the import's layout on its file row, as the built-in readers do.
            const bool ownLayout = leitura.kind == ReaderKind::PontoVirgula || leitura.kind == ReaderKind::Virgula ||
                                   leitura.kind == ReaderKind::Fixo;
            GravaArquivoLido(session, importacao, ownLayout ? leitura.layout : importacao.idLayoutArquivoExpRec, result);
            session.Commit();
            started = false;
            db.Status(texts::kStatusDone);
        }
    } catch (const std::exception& e) {
        result.outcome = ReadOutcome::Failed;
        result.error = e.what();
    }
    if (!result.Ok()) {
        result.items.clear();
        if (started && session.InTransaction())
            session.Rollback();
    }
    return result;
}

} // namespace vornu::fileimport
