#include "fileimport/ReaderDatabaseSql.h"
#include <algorithm>

namespace vornu::fileimport {

// The stored-box check of the built-in formats covers every supplier; the configured layouts' only the
// import's supplier. Both name the first row's file, the earliest stored item, and skip cancelled imports.
// An import opened from a reception counts once a reception names it (or it is the import being read): one
// that no reception names was left behind by an interrupted hand-over, and its boxes were never received.
#define VORNU_STORED_BOX                                                                                              \
    "SELECT A.NOME_ARQUIVO "                                                                                          \
    "  FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A, VORNU_VEN.IMPORTACAO_PRODUTO P " \
    " WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "                                       \
    "   AND P.ID_IMPORTACAO_PRODUTO = A.ID_IMPORTACAO_PRODUTO "                                                       \
    "   AND I.NUMERO_CAIXA = :NUMERO_CAIXA "                                                                          \
    "   AND P.STATUS <> 'C' "                                                                                         \
    "   AND (NVL(P.ORIGEM, ' ') <> 'R' OR P.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO "                          \
    "        OR EXISTS (SELECT 1 FROM VORNU_VEN.RECEPCAO_PRODUTO R "                                                  \
    "                    WHERE R.ID_IMPORTACAO_PRODUTO = P.ID_IMPORTACAO_PRODUTO)) "

const char* const ReaderDatabaseSql::kBoxAllSuppliersSql = VORNU_STORED_BOX " ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM";
const char* const ReaderDatabaseSql::kBoxImportSupplierSql =
    VORNU_STORED_BOX "   AND P.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM";

#undef VORNU_STORED_BOX

// Whether any item holds the box at all: one search of the box index, where the check above opens the three
// tables. Nearly every box of a file is new, and then the check itself does not run.
const char* const ReaderDatabaseSql::kBoxAnySql =
    "SELECT 1 FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = :NUMERO_CAIXA";

// The same search for a group of lines' boxes at once: which of them any item holds. A group shorter than
// kBoxGroup leaves its other parameters null, which match nothing.
const std::string& ReaderDatabaseSql::BoxGroupSql()
{
    static const std::string sql = [] {
        std::string s = "SELECT NUMERO_CAIXA FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA IN (";
        for (std::size_t i = 1; i <= kBoxGroup; ++i)
            s.append(i == 1 ? ":NUMERO_CAIXA_" : ", :NUMERO_CAIXA_").append(std::to_string(i));
        return s + ")";
    }();
    return sql;
}

const char* const ReaderDatabaseSql::kProductSql =
    "SELECT /*PRG# 0000*/ P.SEQUENCIAL_PRODUTO "
    "  FROM VORNU_VEN.PRODUTO P, VORNU_MAT.MATERIAL M, VORNU_MAT.MATERIAL_FORNECEDOR MF "
    " WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
    "   AND MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
    "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
    "   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_PRODUTO "
    " ORDER BY P.SEQUENCIAL_PRODUTO";

// The same for a group of lines' codes at once: each code with its products, the first one its answer.
const std::string& ReaderDatabaseSql::ProductGroupSql()
{
    static const std::string sql = [] {
        std::string s = "SELECT MF.CODIGO_MATERIAL_FORNECEDOR, P.SEQUENCIAL_PRODUTO "
                        "  FROM VORNU_VEN.PRODUTO P, VORNU_MAT.MATERIAL M, VORNU_MAT.MATERIAL_FORNECEDOR MF "
                        " WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                        "   AND MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                        "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
                        "   AND MF.CODIGO_MATERIAL_FORNECEDOR IN (";
        for (std::size_t i = 1; i <= kBoxGroup; ++i)
            s.append(i == 1 ? ":CODIGO_PRODUTO_" : ", :CODIGO_PRODUTO_").append(std::to_string(i));
        return s + ") ORDER BY P.SEQUENCIAL_PRODUTO";
    }();
    return sql;
}

const char* const ReaderDatabaseSql::kSupplierSql =
    "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
    "  FROM VORNU_VEN.FORNECEDOR_INTEGRACAO FI, VORNU_MAT.FORNECEDOR F "
    " WHERE FI.CNPJ = F.CGC AND F.CGC = :CNPJ";

const char* const ReaderDatabaseSql::kSpeciesSql =
    "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
    "  FROM VORNU_VEN.FORNECEDOR_INTEGRACAO FI, VORNU_MAT.FORNECEDOR F, VORNU_PEC.ESPECIE_GADO_INTEGRA E "
    " WHERE FI.CNPJ = F.CGC AND E.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO "
    "   AND F.CGC = :CNPJ AND E.ID_ESPECIE_GADO_ORIGEM = :ID_ESPECIE";

const char* const ReaderDatabaseSql::kAgeSql =
    "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
    "  FROM VORNU_VEN.FORNECEDOR_INTEGRACAO FI, VORNU_MAT.FORNECEDOR F, VORNU_PEC.IDADE_INTEGRA ID "
    " WHERE FI.CNPJ = F.CGC AND ID.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO "
    "   AND F.CGC = :CNPJ AND ID.ID_IDADE_ORIGEM = :ID_IDADE";

namespace {

// Resets the statement however its run ends, so the next line finds it ready.
struct ResetAfter {
    db::Statement& st;
    ~ResetAfter() { st.Reset(); }
};

} // namespace

ReaderDatabaseSql::ReaderDatabaseSql(db::Session& session, double codigoFornecedor, double idImportacao)
    : session_(session), fornecedor_(codigoFornecedor)
{
    boxGroup_ = session_.Prepare(BoxGroupSql());
    boxAny_ = session_.Prepare(kBoxAnySql);
    boxAll_ = session_.Prepare(kBoxAllSuppliersSql);
    boxAll_->Bind("ID_IMPORTACAO_PRODUTO", db::Value(Variant(idImportacao)));
    boxSupplier_ = session_.Prepare(kBoxImportSupplierSql);
    boxSupplier_->Bind("ID_IMPORTACAO_PRODUTO", db::Value(Variant(idImportacao)));
    boxSupplier_->Bind("CODIGO_FORNECEDOR", db::Value(Variant(fornecedor_)));
    product_ = session_.Prepare(kProductSql);
    product_->BindAt(0, Variant(fornecedor_));
    productGroup_ = session_.Prepare(ProductGroupSql());
    productGroup_->BindAt(0, Variant(fornecedor_));
    supplier_ = session_.Prepare(kSupplierSql);
    species_ = session_.Prepare(kSpeciesSql);
    age_ = session_.Prepare(kAgeSql);
}

ReaderDatabaseSql::~ReaderDatabaseSql() = default;

std::optional<std::string> ReaderDatabaseSql::FirstText(db::Statement& st)
{
    ResetAfter reset{st};
    if (!st.Step())
        return std::nullopt;
    const db::Value v = st.Column(0);
    return v.v.IsNull() ? std::string() : v.v.ToString();
}

bool ReaderDatabaseSql::Any(db::Statement& st)
{
    ResetAfter reset{st};
    return st.Step();
}

void ReaderDatabaseSql::ExpectBoxes(const std::vector<std::string>& boxes)
{
    held_.clear();
    notHeld_.clear();
    const std::unordered_set<std::string> told(boxes.begin(), boxes.end());
    // A box that comes back written otherwise than it was told (which a text compared as text never
    // does) would leave the group's answers unknown: then each box is searched for alone, as before.
    bool answered = true;
    for (std::size_t first = 0; first < boxes.size(); first += kBoxGroup) {
        const std::size_t n = std::min(kBoxGroup, boxes.size() - first);
        for (std::size_t i = 0; i < kBoxGroup; ++i)
            boxGroup_->BindAt(i, i < n ? db::Value(Variant(boxes[first + i])) : db::Value());
        ResetAfter reset{*boxGroup_};
        while (boxGroup_->Step()) {
            const db::Value v = boxGroup_->Column(0);
            const std::string held = v.v.IsNull() ? std::string() : v.v.ToString();
            if (told.count(held))
                held_.insert(held);
            else
                answered = false;
        }
    }
    if (!answered) {
        held_.clear();
        return;
    }
    for (const std::string& box : boxes)
        if (!held_.count(box))
            notHeld_.insert(box);
}

void ReaderDatabaseSql::ExpectProducts(const std::vector<std::string>& codes)
{
    // Only the codes not known yet; each once.
    std::vector<std::string> asked;
    std::unordered_set<std::string> told;
    for (const std::string& code : codes)
        if (!products_.count(code) && told.insert(code).second)
            asked.push_back(code);
    std::unordered_map<std::string, std::optional<long long>> found;
    bool answered = true;
    for (std::size_t first = 0; first < asked.size(); first += kBoxGroup) {
        const std::size_t n = std::min(kBoxGroup, asked.size() - first);
        for (std::size_t i = 0; i < kBoxGroup; ++i)
            productGroup_->BindAt(i + 1, i < n ? db::Value(Variant(asked[first + i])) : db::Value());
        ResetAfter reset{*productGroup_};
        while (productGroup_->Step()) {
            const db::Value code = productGroup_->Column(0);
            const std::string text = code.v.IsNull() ? std::string() : code.v.ToString();
            if (!told.count(text)) {
                answered = false;
                continue;
            }
            // The rows come in product order: a code's first row is the one its own lookup reads.
            if (found.count(text))
                continue;
            const db::Value v = productGroup_->Column(1);
            found.emplace(text, v.v.IsNull() ? std::nullopt : std::optional<long long>(static_cast<long long>(v.v.ToDouble())));
        }
    }
    // A code that comes back written otherwise than it was told leaves the answers unknown: each code is
    // then looked up alone, as before.
    if (!answered)
        return;
    for (const std::string& code : asked) {
        const auto it = found.find(code);
        products_.emplace(code, it == found.end() ? std::nullopt : it->second);
    }
}

std::optional<std::string> ReaderDatabaseSql::StoredBoxFile(const std::string& box, BoxScope scope)
{
    // A box of the group told last is known held or not; any other is searched for alone.
    if (notHeld_.count(box))
        return std::nullopt;
    if (!held_.count(box)) {
        boxAny_->BindAt(0, Variant(box));
        if (!Any(*boxAny_))
            return std::nullopt;
    }
    db::Statement& st = scope == BoxScope::AllSuppliers ? *boxAll_ : *boxSupplier_;
    st.BindAt(0, Variant(box));
    return FirstText(st);
}

std::optional<long long> ReaderDatabaseSql::ProductFor(const std::string& code)
{
    if (const auto known = products_.find(code); known != products_.end())
        return known->second;
    product_->BindAt(1, Variant(code));
    std::optional<long long> found;
    {
        ResetAfter reset{*product_};
        if (product_->Step()) {
            const db::Value v = product_->Column(0);
            if (!v.v.IsNull())
                found = static_cast<long long>(v.v.ToDouble());
        }
    }
    products_.emplace(code, found);
    return found;
}

bool ReaderDatabaseSql::SupplierIntegrated(const std::string& cnpj)
{
    supplier_->BindAt(0, Variant(cnpj));
    return Any(*supplier_);
}

bool ReaderDatabaseSql::SpeciesMapped(const std::string& cnpj, double speciesId)
{
    species_->BindAt(0, Variant(cnpj));
    species_->BindAt(1, Variant(speciesId));
    return Any(*species_);
}

bool ReaderDatabaseSql::AgeMapped(const std::string& cnpj, double ageId)
{
    age_->BindAt(0, Variant(cnpj));
    age_->BindAt(1, Variant(ageId));
    return Any(*age_);
}

void ReaderDatabaseSql::Status(const std::string& text)
{
    if (onStatus)
        onStatus(text);
}

void ReaderDatabaseSql::Step()
{
    if (onStep)
        onStep();
}

} // namespace vornu::fileimport
