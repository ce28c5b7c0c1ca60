#include "fileimport/ImportFileRead.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReaderDatabaseSql.h"
#include "fileimport/TextFile.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Sequences.h"
#include <algorithm>
#include <memory>
#include <string_view>

namespace vornu::fileimport {

namespace {

// The insert's parameters per item: the item, the file, the product, then kItemColumns.
constexpr std::size_t kFirstColumn = 3;
constexpr std::size_t kItemParams = kFirstColumn + kItemColumns.size();
// Items go in blocks of this many per statement: the database's work per statement (its cursors on the item
// table and its four indexes) and the statement log's entry are then paid once per block, which was a third
// of the storing's time. The items after the last whole block go one per statement.
constexpr std::size_t kBlock = 64;

// One item: "VALUES (:ID_IMPORTACAO_PRODUTO_ITEM, ...)"; a block: one SELECT ... FROM DUAL per item, joined by
// UNION ALL, each item's parameters named with its place in the block ("_1" to "_64").
std::string ItemInsertSql(std::size_t rows)
{
    std::string columns = "ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO";
    for (const auto c : kItemColumns)
        columns.append(", ").append(c);
    const auto params = [](const std::string& suffix) {
        std::string values = ":ID_IMPORTACAO_PRODUTO_ITEM" + suffix + ", :ID_IMPORTACAO_PRODUTO_ARQUIVO" + suffix +
                             ", :SEQUENCIAL_PRODUTO" + suffix;
        for (const auto c : kItemColumns)
            values.append(", :").append(c).append(suffix);
        return values;
    };
    std::string sql = "INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM (" + columns + ")";
    if (rows == 1)
        return sql + " VALUES (" + params({}) + ")";
    for (std::size_t r = 1; r <= rows; ++r)
        sql.append(r == 1 ? " SELECT " : " UNION ALL SELECT ").append(params("_" + std::to_string(r))).append(" FROM DUAL");
    return sql;
}

Variant ValueOf(const ItemValue& v)
{
    if (const auto* text = std::get_if<std::string>(&v))
        return Variant(*text);   // an empty text binds as null
    if (const auto* number = std::get_if<double>(&v))
        return Variant(*number);
    return Variant(std::get<DateTime>(v));
}

// An insert of `rows` items, run again and again: each item is bound to its place; a column the place's
// previous item filled and this one does not goes back to null.
class ItemInsert {
public:
    ItemInsert(db::Session& session, std::size_t rows, long long fileId)
        : st_(session.Prepare(ItemInsertSql(rows))), bound_(rows * kItemParams, 0), filled_(kItemParams, 0)
    {
        for (std::size_t r = 0; r < rows; ++r)
            st_->BindAt(r * kItemParams + 1, Variant(fileId));
    }

    void Put(std::size_t place, long long id, const ItemRecord& item)
    {
        const std::size_t base = place * kItemParams;
        st_->BindAt(base, Variant(id));
        st_->BindAt(base + 2, Variant(item.product));
        std::fill(filled_.begin(), filled_.end(), 0);
        for (const auto& entry : item.columns)
            filled_[kFirstColumn + entry.first.Index()] = 1;
        for (std::size_t i = kFirstColumn; i < kItemParams; ++i)
            if (bound_[base + i] && !filled_[i])
                st_->BindAt(base + i, db::Value());
        for (const auto& [column, value] : item.columns)
            st_->BindAt(base + kFirstColumn + column.Index(), ValueOf(value));
        std::copy(filled_.begin(), filled_.end(), bound_.begin() + static_cast<std::ptrdiff_t>(base));
    }

    // On the shared server the block goes without waiting for its answer: the store pass's statements
    // follow one another in the connection's pipeline, and GravaArquivoLido waits for them all at its end.
    void Run()
    {
        st_->Send();
        st_->Reset();
    }

private:
    std::unique_ptr<db::Statement> st_;
    std::vector<char> bound_;    // per parameter: a value is bound
    std::vector<char> filled_;   // per parameter of one item: the item has it
};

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
        // Bound one by one: the file's text, tens of megabytes, is copied once less than through a list of
        // parameters.
        auto file = session.Prepare("INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                    "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC, ARQUIVO) "
                                    "VALUES (:ID_IMPORTACAO_PRODUTO_ARQUIVO, :ID_IMPORTACAO_PRODUTO, :NOME_ARQUIVO, "
                                    ":ID_LAYOUT_ARQUIVO_EXP_REC, :ARQUIVO)");
        file->Bind("ID_IMPORTACAO_PRODUTO_ARQUIVO", db::Value(Variant(fileId)));
        file->Bind("ID_IMPORTACAO_PRODUTO", db::Value(Variant(importacao.idImportacaoProduto)));
        file->Bind("NOME_ARQUIVO", db::Value(Variant(result.fileName)));
        file->Bind("ID_LAYOUT_ARQUIVO_EXP_REC", db::Value(Variant(layoutDoArquivo)));
        file->Bind("ARQUIVO", db::Value(Variant(result.arquivo)));
        while (file->Step()) {
        }
    } catch (const std::exception& e) {
        throw ImportStoreError(StoreFailure(texts::kStoreFileFailed, e));
    }
    try {
        // The items' ids are the sequence's next values, taken at once for the whole file.
        const std::vector<long long> ids = db::Sequences::NextValues(
            session, "VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", static_cast<long long>(result.items.size()));
        const std::size_t whole = result.items.size() / kBlock * kBlock;
        if (whole > 0) {
            ItemInsert block(session, kBlock, fileId);
            for (std::size_t n = 0; n < whole; ++n) {
                block.Put(n % kBlock, ids[n], result.items[n]);
                if (n % kBlock == kBlock - 1)
                    block.Run();
            }
        }
        if (whole < result.items.size()) {
            ItemInsert one(session, 1, fileId);
            for (std::size_t n = whole; n < result.items.size(); ++n) {
                one.Put(0, ids[n], result.items[n]);
                one.Run();
            }
        }
        // A refused item is raised here at the latest, before the file counts as stored.
        session.FinishSent();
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
        ReaderDatabaseSql db(session, importacao.codigoFornecedor, importacao.idImportacaoProduto);
        db.onStatus = leitura.onStatus;
        db.onStep = leitura.onStep;
        result = Read(session, db, leitura, importacao);
        if (result.Ok()) {
            // The JSON reader names the import's layout on its file row, as the built-in readers do.
            const bool ownLayout = leitura.kind == ReaderKind::PontoVirgula || leitura.kind == ReaderKind::Virgula ||
                                   leitura.kind == ReaderKind::Fixo;
            try {
                GravaArquivoLido(session, importacao, ownLayout ? leitura.layout : importacao.idLayoutArquivoExpRec,
                                 result);
            } catch (const ImportStoreError&) {
                // A failed store leaves the status line empty and the bar at 0 beside its "Erro" box.
                db.Status("");
                throw;
            }
            session.Commit();
            started = false;
            // Only now is the file stored.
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
