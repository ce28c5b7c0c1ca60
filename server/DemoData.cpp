/*
 * Builds a demonstration database from fixed tables of companies, entities and products.
 * WriteDemoData has a folder built, opens it as a data folder and passes the session to
 * FillDemoData, which runs FillDemoRows under a savepoint. One Fixture goes through all the fill
 * steps, master rows first, then shipments, receptions, imports and receiving. Entity and product
 * ids are constants, so their sequences are set by hand, and tax numbers are kept as bases whose
 * check digits are computed during the fill.
 */
#include "server/DemoData.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/Fixture.h"
#include "server/FolderBuild.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <string>

namespace vornu::server {

namespace fs = std::filesystem;

namespace {

// Check digits of a CNPJ (12 digits in, 14 out) or CPF (9 in, 11 out), so the demo's tax numbers pass
// the same checks real ones do.
std::string WithCheckDigits(std::string digits, bool cnpj) {
    // The second round runs over the first check digit too. For the CPF base 123456789 the sums
    // are 210 and 255, the remainders 1 and 2, and so the digits 0 and 9.
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        int n = static_cast<int>(digits.size());
        for (int i = 0; i < n; ++i) {
            // Weights start at 2 on the rightmost digit. For a CNPJ they rise to 9 and begin again
            // at 2; for a CPF they keep rising, to 10 in the first round and 11 in the second.
            int weight = cnpj ? ((n - 1 - i) % 8) + 2 : n + 1 - i;
            sum += (digits[static_cast<std::size_t>(i)] - '0') * weight;
        }
        int r = sum % 11;
        // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become
        // 0.
        digits += static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    }
    return digits;
}

// Expects all 14 digits, check digits included: 12345678000195 becomes 12.345.678/0001-95.
std::string MaskCnpj(const std::string& d) {
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

// Expects all 11 digits: 12345678909 becomes 123.456.789-09.
std::string MaskCpf(const std::string& d) {
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

void Companies(Fixture& fx) {
    fx.Empresa({.codigo = 1,
                .razaoSocial = "FRIGORIFICO VALE DO CEDRO LTDA",
                .cnpj = MaskCnpj(WithCheckDigits("123456780001", true)),
                .logotipo = DemoLogoBitmap(0x8B1A1A),
                .extra = {{"NOME_FANTASIA", "VALE DO CEDRO"},
                          {"INSCRICAO_ESTADUAL", "9012345678"},
                          {"ENDERECO", "RODOVIA BR-467, KM 12"},
                          {"BAIRRO", "DISTRITO INDUSTRIAL"},
                          {"CIDADE", "TOLEDO"},
                          {"UF", "PR"},
                          {"CEP", "85900-000"},
                          {"SIF", "1234"}}});
    fx.Empresa({.codigo = 2,
                .razaoSocial = "CEDRO ALIMENTOS DO CENTRO-OESTE LTDA",
                .cnpj = MaskCnpj(WithCheckDigits("123456780002", true)),
                .logotipo = DemoLogoBitmap(0x1A4D8B),
                .extra = {{"NOME_FANTASIA", "CEDRO MT"},
                          {"INSCRICAO_ESTADUAL", "131234567"},
                          {"ENDERECO", "AVENIDA DOS PECUARISTAS, 2500"},
                          {"BAIRRO", "VILA RURAL"},
                          {"CIDADE", "RONDONOPOLIS"},
                          {"UF", "MT"},
                          {"CEP", "78700-000"},
                          {"SIF", "4321"}}});
}

// One entity and, unless formaRecepcao is -1, also a supplier, for which codigo serves again as
// the supplier code.
struct DemoEntity {
    int id;
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* base;        // CNPJ (12 digits) or CPF (9 digits) without check digits
    const char* cidade;
    const char* uf;
    int ativa;
    int formaRecepcao;       // supplier reception rule; -1: not a supplier; -2: supplier with no rule
};

// A row added with a higher id also needs the sequence at the end of Entities raised.
const DemoEntity kEntities[] = {
    {1, 1001, "AGROPECUARIA SANTA LUZIA LTDA", "SANTA LUZIA", "234567890001", "CASCAVEL", "PR", 1, 3},
    {2, 1002, "JOAO BATISTA FERREIRA", "FAZENDA SAO JOAO", "123456789", "ASSIS CHATEAUBRIAND", "PR", 1, -2},
    {3, 1003, "FAZENDA BOA ESPERANCA S/A", "BOA ESPERANCA", "345678900001", "PRIMAVERA DO LESTE", "MT", 1, 2},
    {4, 1004, "FRIGORIFICO PARCEIRO DO OESTE LTDA", "PARCEIRO DO OESTE", "456789010001", "UMUARAMA", "PR", 1, 0},
    {5, 1005, "PECUARIA RIO CLARO LTDA", "RIO CLARO", "567890120001", "SINOP", "MT", 0, -2},
    {6, 2001, "SUPERMERCADOS BOM PRECO LTDA", "BOM PRECO", "678901230001", "CURITIBA", "PR", 1, -1},
    {7, 2002, "DISTRIBUIDORA DE CARNES PAULISTA LTDA", "CARNES PAULISTA", "789012340001", "SAO PAULO", "SP", 1, -1},
    {8, 3001, "TRANSPORTES RODOFRIO LTDA", "RODOFRIO", "890123450001", "MARINGA", "PR", 1, -1},
};

void Entities(Fixture& fx) {
    for (const DemoEntity& e : kEntities) {
        std::string base = e.base;
        // The length of the base decides the document: 12 digits make a CNPJ and person type J,
        // any other length is treated as a CPF with type F.
        bool cnpj = base.size() == 12;
        std::string document = cnpj ? MaskCnpj(WithCheckDigits(base, true)) : MaskCpf(WithCheckDigits(base, false));
        fx.Entidade({.idEntidade = e.id,
                     .codigoEntidade = e.codigo,
                     .nome = e.nome,
                     .cpfCnpj = document,
                     .ativa = e.ativa,
                     .extra = {{"NOME_FANTASIA", e.fantasia},
                               {"TIPO_PESSOA", cnpj ? "J" : "F"},
                               {"CIDADE", e.cidade},
                               {"UF", e.uf}}});
        // Rule 0 is a real value, hence the test for >= 0 further down: entity 4 stores 0, while
        // entities 2 and 5 become suppliers with a null rule.
        if (e.formaRecepcao != -1) {
            fx.Fornecedor({.codigoFornecedor = e.codigo,
                           .razaoSocial = e.nome,
                           .cgc = document,
                           .formaRecepcaoProdMat = e.formaRecepcao >= 0 ? Variant(e.formaRecepcao) : Variant::Null(),
                           .extra = {{"NOME_FANTASIA", e.fantasia}}});
        }
    }
    // One past the highest id in kEntities, which is 8.
    fx.Sequence("VORNU_VEN.SQ_ENTIDADE", 9);
}

struct DemoProduct {
    int seq;
    const char* codigo;
    const char* descricao;
    const char* unidade;
    const char* classificacao;   // "CCO": carcasses traced from slaughter
    int comestivel;
    int pesoPadrao;              // standard net weight of a box, 0 when weighed
};

const DemoProduct kProducts[] = {
    {1, "1001", "CARCACA BOVINA RESFRIADA", "KG", "CCO", 1, 0},
    {2, "1010", "TRASEIRO BOVINO RESFRIADO", "KG", "CCO", 1, 0},
    {3, "1011", "DIANTEIRO BOVINO RESFRIADO", "KG", "CCO", 1, 0},
    {4, "2001", "CONTRA FILE BOVINO CONGELADO", "CX", "", 1, 20},
    {5, "2002", "PICANHA BOVINA CONGELADA", "CX", "", 1, 18},
    {6, "2003", "ALCATRA BOVINA CONGELADA", "CX", "", 1, 0},
    {7, "3001", "MIUDOS BOVINOS CONGELADOS", "CX", "", 1, 0},
    {8, "4001", "PERNIL SUINO CONGELADO", "CX", "", 1, 0},
    {9, "9001", "SEBO BOVINO INDUSTRIAL", "KG", "", 0, 0},
    {10, "9002", "COURO BOVINO VERDE SALGADO", "UN", "", 0, 0},
};

void Products(Fixture& fx) {
    for (const DemoProduct& p : kProducts) {
        // pesoPadrao drives four of these columns together. Product 4 gets 1, "A", 20 and a tare
        // of 0.8; product 6, with no standard weight, gets 0 and three nulls.
        Columns extra = {{"DESCRICAO_FATURAMENTO", std::string(p.descricao)},
                         {"CODIGO_UNIDADE_MEDIDA", p.unidade},
                         {"CODIGO_MATERIAL", 5000 + p.seq},
                         {"COMESTIVEL", p.comestivel},
                         {"PERMITE_PESO_PADRAO", p.pesoPadrao > 0 ? 1 : 0},
                         {"TIPO_PESO_PADRAO", p.pesoPadrao > 0 ? Variant("A") : Variant::Null()},
                         {"PESO_LIQUIDO", p.pesoPadrao > 0 ? Variant(p.pesoPadrao) : Variant::Null()},
                         {"TARA_PRODUCAO", p.pesoPadrao > 0 ? Variant(0.8) : Variant::Null()},
                         {"PALETIZACAO_OBRIGATORIA", std::string(p.unidade) == "CX" ? 1 : 0},
                         {"APURACAO_QUANTIDADE_EXPEDIDA", std::string(p.unidade) == "UN" ? 1 : 0}};
        // Only the three carcass products name this column; for the others it is left out of the
        // row instead of being passed as empty text.
        if (*p.classificacao) extra.emplace_back("TIPO_CLASSIFICACAO", p.classificacao);
        fx.Produto({.sequencialProduto = p.seq, .codigoProduto = p.codigo, .descricao = p.descricao, .extra = extra});
    }
    // One past the highest seq in kProducts, which is 10.
    fx.Sequence("VORNU_VEN.SQ_PRODUTO", 11);
}

void Configuration(Fixture& fx) {
    fx.Config({{"CODIGO_PAIS_EMPRESA", 1058}, {"TIPO_DOCUMENTO_RECEPCAO", "NFE"}, {"CALCULO_FATURAMENTO", "METODO_A"}});
}

} // namespace

// Opens no transaction or savepoint of its own, so undoing a fill that fails midway is up to the
// caller, as FillDemoData does.
void FillDemoRows(Fixture& fx) {
    Companies(fx);
    Entities(fx);
    Products(fx);
    Configuration(fx);
    FillDemoShipments(fx);
    FillDemoReceptions(fx);
    FillDemoImports(fx);
    FillDemoReceivingReturns(fx);
    FillDemoReceivingClosing(fx);
}

// Can also run inside a transaction the caller has open: a failure then undoes the demo rows
// alone, and committing stays with the caller.
void FillDemoData(db::Session& session) {
    Fixture fx(session);
    const RawConnection connection = fx.Connection();
    // The server takes a savepoint only inside a transaction; SQLite's opens one by itself.
    const bool ownTransaction = connection.OnServer() && !session.InTransaction();
    // The flag was worked out before this call and is reused at both exits, so only a transaction
    // started here is ended here.
    if (ownTransaction) session.StartTransaction();
    RawExec(connection, "SAVEPOINT vornu_demo");
    try {
        FillDemoRows(fx);
        // On SQLite, releasing an outermost savepoint commits the rows; within an open transaction
        // they wait for its commit.
        RawExec(connection, "RELEASE SAVEPOINT vornu_demo");
        if (ownTransaction) session.Commit();
    } catch (...) {
        // Rolling back to a savepoint leaves it standing, so it has to be released as well. The
        // exception then goes on to the caller.
        RawExec(connection, "ROLLBACK TO SAVEPOINT vornu_demo; RELEASE SAVEPOINT vornu_demo");
        if (ownTransaction) session.Rollback();
        throw;
    }
}

void WriteDemoData(const fs::path& folder) {
    // Everything is written to the path the callback receives, not to folder directly.
    BuildFolderInPlace(folder, [](const fs::path& building) {
        // Opening creates the settings and schemas the rows need. The session is local to the
        // callback, so it is closed before BuildFolderInPlace carries on.
        auto session = OpenDataFolder(building);
        FillDemoData(*session);
        WriteDemoImportFiles(building);
        // The label printer the demo's pallet dialog prints to: each job a file in this folder.
        fs::create_directories(building / "impressoras" / "ETIQUETAS");
        WriteDemoWorkbooks(building);
    });
}

} // namespace vornu::server
