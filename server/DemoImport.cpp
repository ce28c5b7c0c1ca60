// The demo firm's item import: the four internal file layouts and one configured layout of each kind with
// their field rows, a supplier per layout with its product codes, an open reception per such supplier, the
// import's movement type and production parameters, the supplier integration of the slaughter block, and a
// pending import of the semicolon supplier with its file read and stored. The data folder's import/
// subfolder gets per file format a clean supplier file and one with inconsistencies.
#include "fileimport/ImportFileRead.h"
#include "fileimport/ReaderDatabaseSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "server/DemoData.h"
#include "server/FixtureImport.h"
#include "server/ImportSampleFiles.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <fstream>

namespace vornu::server {

namespace {

// Two static tables drive the import demo: a supplier's layout number picks its product code
// width, its note number and the function that writes its file lines. FillDemoImports turns the
// tables into rows, layouts before the suppliers that name them and the stored import last, since
// its file is read back through those rows. DemoImportFiles builds file contents from the same
// tables without a database, and WriteDemoImportFiles puts them on disk. Rows and files agree
// because both take product codes from SupplierCode and note numbers from Nota.
struct DemoLayout {
    // Ids run from 1 without a gap, because LayoutRows takes the table's size plus one as the next
    // free id.
    int id;
    const char* descricao;
    const char* formato;
    int usoInterno;
    // The order here becomes ORDEM in the field rows, so moving an entry changes the stored
    // layout.
    std::vector<SampleField> campos;
};

const std::vector<DemoLayout>& Layouts()
{
    // Built on the first call and kept, so the returned reference stays valid. Layouts 6, 7, 8 and
    // 10 share one field list and differ in FORMATO.
    static const std::vector<DemoLayout> layouts = {
        {1, "Velcurio ERP", "F", 1,
         {{"SERIE_DOCUMENTO", "999"}, {"NUMERO_DOCUMENTO", "999999999"}, {"CODIGO_PRODUTO", "XXXXXXXXXXXX"},
          {"DATA_PRODUCAO", "DDMMYYYY"}, {"DATA_VALIDADE", "DDMMYYYY"}, {"PESO", "999999"}, {"TARA_EMBALAGEM", "999999"},
          {"TARA_CAIXA", "999999"}, {"PESO_BRUTO", "999999"}, {"QTDE_PC_CX", "999999"},
          {"NUMERO_CAIXA", "XXXXXXXXXXXXXXXXXXXXXXXXX"}, {"CODIGO_SIF", "XXXX"}}},
        {2, "CSV", "P", 1,
         {{"NUMERO_CAIXA", "XXXXXXXXXXXXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXXXXXXXXXXXX"}, {"DATA_PRODUCAO", "DDMMYYYY"},
          {"DATA_VALIDADE", "DDMMYYYY"}, {"PESO", "999999,999"}, {"TARA_EMBALAGEM", "9999,999"},
          {"TARA_CAIXA", "9999,999"}, {"PESO_BRUTO", "999999,999"}, {"QTDE_PC_CX", "99999"}, {"CODIGO_SIF", "XXXXXX"}}},
        {3, "TXT - 218 Posições", "F", 1,
         {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}, {"PESO", "99999"}, {"PESO_BRUTO", "99999"},
          {"DATA_PRODUCAO", "DDMMYYYY"}, {"DATA_VALIDADE", "DDMMYYYY"}}},
        {4, "TXT - 251 Posições", "F", 1,
         {{"SERIE_DOCUMENTO", "999"}, {"NUMERO_DOCUMENTO", "999999"}, {"CODIGO_PRODUTO", "XXXXXXXXXXXX"},
          {"DATA_PRODUCAO", "DDMMYYYY"}, {"DATA_VALIDADE", "DDMMYYYY"}, {"PESO", "999999"}, {"TARA_EMBALAGEM", "999999"},
          {"TARA_CAIXA", "999999"}, {"QTDE_PC_CX", "999"}, {"NUMERO_CAIXA", "XXXXXXXXXXXXXXXXXXXXXXXXX"}}},
        {5, "JSON FORNECEDOR AURORA", "J", 0, SampleJsonFields()},
        {6, "PONTO E VIRGULA FORNECEDOR BURITI", "P", 0, SampleDelimitedFields()},
        {7, "EXCEL FORNECEDOR CAPIVARI", "E", 0, SampleDelimitedFields()},
        {8, "VIRGULA FORNECEDOR DOURADO", "T", 0, SampleDelimitedFields()},
        {9, "TEXTO FIXO FORNECEDOR ESTRELA", "F", 0, SampleFixedFields()},
        {10, "PIPE FORNECEDOR FIGUEIRA", "I", 0, SampleDelimitedFields()},
    };
    return layouts;
}

// The code width each layout's files write a product code with.
std::size_t CodeWidth(int layout)
{
    // The widths 12 and 5 equal the CODIGO_PRODUTO masks of layouts 1, 4 and 3 in the table above;
    // 0 means no padding.
    switch (layout) {
    case 1: case 4: case 10: return 12;
    case 3: return 5;
    case 9: return 6;
    default: return 0;   // as written: 2001
    }
}

struct DemoSupplier {
    // Doubles as the id of the supplier's open reception, which is how StoredImport finds that
    // reception again.
    int idEntidade;
    // Four digits, which with a six-digit counter make a box number of ten characters, the full
    // width of layout 3's NUMERO_CAIXA mask.
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* cnpj;   // 14 digits
    int layout;
    const char* arquivo;   // base name of its demo files
    const char* extensao;
};

// Order matters for the sixth row: StoredImport takes kSuppliers[5], whose code must stay equal to
// kStoredImportSupplier. New suppliers go at the end, with the sequence starts in Suppliers raised
// to match.
const DemoSupplier kSuppliers[] = {
    {101, 4001, "FRIGORIFICO ALVORADA LTDA", "ALVORADA", "31000000000115", 1, "velcurio_erp", ".txt"},
    {102, 4002, "CARNES BOM RETIRO LTDA", "BOM RETIRO", "32000000000188", 2, "csv", ".csv"},
    {103, 4003, "FRIGORIFICO CERRADO LTDA", "CERRADO", "33000000000140", 3, "txt218", ".txt"},
    {104, 4004, "ABATEDOURO DAS ARAUCARIAS LTDA", "ARAUCARIAS", "34000000000103", 4, "txt251", ".txt"},
    {105, 4005, "FRIGORIFICO AURORA DO SUL LTDA", "AURORA", "35000000000176", 5, "json", ".json"},
    {106, 4006, "CARNES BURITI LTDA", "BURITI", "36000000000139", 6, "pontovirgula", ".txt"},
    {107, 4007, "FRIGORIFICO CAPIVARI LTDA", "CAPIVARI", "37000000000100", 7, "excel", ".csv"},
    {108, 4008, "CARNES DOURADO LTDA", "DOURADO", "38000000000164", 8, "virgula", ".txt"},
    {109, 4009, "FRIGORIFICO ESTRELA LTDA", "ESTRELA", "39000000000127", 9, "fixo", ".txt"},
    {110, 4010, "FRIGORIFICO FIGUEIRA LTDA", "FIGUEIRA", "40000000000106", 10, "pipe", ".txt"},
};

// The boxed products the suppliers send (SEQUENCIAL_PRODUTO, their code) and the demo import's supplier.
const int kProducts[] = {4, 5, 6};
const int kStoredImportSupplier = 4006;

// Gives the supplier's code for one of our products, for both the product rows and the boxes, so
// that a file's code finds its product. Product 4 becomes 000000002001 in layout 1, 02001 in
// layout 3 and plain 2001 in layout 6.
std::string SupplierCode(int layout, int produto)
{
    const std::string code = std::to_string(2000 + produto - 3);   // 4 -> 2001, 5 -> 2002, 6 -> 2003
    const std::size_t w = CodeWidth(layout);
    // Comparing before subtracting keeps the unsigned difference from wrapping round when the
    // width is 0.
    return w > code.size() ? std::string(w - code.size(), '0') + code : code;
}

// Punctuates 14 bare digits: 31000000000115 becomes 31.000.000/0001-15. With fewer than 12 digits
// substr throws.
std::string Masked(const std::string& d)
{
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

// Fills with zeros on the left but does not cut: a value longer than the width comes back whole
// and would shift a fixed-width record.
std::string Pad(long long value, std::size_t width)
{
    std::string s = std::to_string(value);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

// A 44-digit NF-e access key of the supplier's CNPJ with its modulo-11 check digit.
std::string AccessKey(const std::string& cnpj, long long numero)
{
    // The parts are 6, 14, 2, 3, 9, 1 and 8 digits long, 43 together, and the check digit makes
    // 44. The eight-digit part is computed from the number, 3001 giving 00021007, so a rerun
    // yields the same key.
    std::string key = "412612" + cnpj + "55" + Pad(1, 3) + Pad(numero, 9) + "1" + Pad(numero * 7 % 100000000, 8);
    int sum = 0, weight = 2;
    // Weights run from the rightmost digit as 2, 3 and so on up to 9, then start again at 2.
    for (auto it = key.rbegin(); it != key.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // The result lies between 1 and 11, and 10 and 11 both become 0 to stay a single digit.
    // Supplier 4001 with note 3001 has the sum 305, remainder 8 and check digit 3.
    const int r = 11 - sum % 11;
    return key + static_cast<char>('0' + (r >= 10 ? 0 : r));
}

// One note number per supplier, 3001 to 3010, shared by its reception, the access key and its
// boxes, which ties a file to its reception.
long long Nota(const DemoSupplier& s) { return 3000 + s.layout; }

// The boxes of a demo file: `count` boxes numbered from `first` under the supplier's code.
std::vector<SampleBox> Boxes(const DemoSupplier& s, int first, int count)
{
    std::vector<SampleBox> boxes;
    // For supplier 4006 with first 1, the boxes are 4006000001, 4006000002 and so on. Products
    // cycle through kProducts and the net weight grows by 250 g a box, so neighbouring boxes
    // differ.
    for (int i = 0; i < count; ++i) {
        SampleBox b;
        b.caixa = std::to_string(s.codigo) + Pad(first + i, 6);
        b.codigo = SupplierCode(s.layout, kProducts[i % 3]);
        b.liquidoGramas = 18000 + 250 * i;
        b.brutoGramas = b.liquidoGramas + 600;
        b.documento = Nota(s);
        // In layouts 1 and 10 the first, third, fifth box and so on carry the CNPJ and the others
        // leave it empty, so one file shows both cases. Parameters gives the same two suppliers
        // their integration rows.
        b.cnpj = (s.layout == 1 || s.layout == 10) && i % 2 == 0 ? s.cnpj : "";
        boxes.push_back(std::move(b));
    }
    return boxes;
}

// A file of the supplier's format with these boxes.
std::string FileOf(const DemoSupplier& s, const std::vector<SampleBox>& boxes)
{
    // JSON is one document over the whole box list, so it skips the line by line assembly below.
    if (s.layout == 5)
        return SampleJson(boxes);
    std::vector<std::string> lines;
    long long n = 0;
    for (const SampleBox& b : boxes) {
        switch (s.layout) {
        // These two layouts number their lines within the file, starting at 1.
        case 1: case 10: lines.push_back(SampleLine447(b, ++n)); break;
        case 2: lines.push_back(SampleLineCsv(b)); break;
        case 3: lines.push_back(SampleLine218(b)); break;
        case 4: lines.push_back(SampleLine251(b)); break;
        case 8: lines.push_back(SampleLineDelimited(b, ',')); break;
        case 9: lines.push_back(SampleLineFixed(b)); break;
        // Layouts 6 and 7 end up here, both separated by semicolons.
        default: lines.push_back(SampleLineDelimited(b, ';')); break;
        }
    }
    return SampleFile(lines);
}

// The faulty file: a clean box, a product the supplier has no code for, a box without its number, and a
// box already stored in the demo import (for the semicolon supplier) or repeated in the file.
std::string FaultyFileOf(const DemoSupplier& s)
{
    // Numbers 900 to 903 stay clear of the stored boxes 1 to 6 and the clean file's 101 to 106, so
    // the inconsistencies are just those set below.
    std::vector<SampleBox> boxes = Boxes(s, 900, 4);
    // Pads 9999 to the layout's code width, so the line keeps its shape and just the lookup of the
    // code fails. The test guards the unsigned subtraction for width 0.
    boxes[1].codigo = std::string(CodeWidth(s.layout) > 4 ? CodeWidth(s.layout) - 4 : 0, '0') + "9999";
    boxes[2].caixa.clear();
    // Supplier 4006 repeats 4006000001, the first box StoredImport saves; supplier 4001, for
    // example, repeats 4001000900 from its own first line.
    boxes[3].caixa = s.codigo == kStoredImportSupplier ? std::to_string(s.codigo) + Pad(1, 6) : boxes[0].caixa;
    return FileOf(s, boxes);
}

// Needs the layout rows in place, since both the supplier and its reception name a layout id.
void Suppliers(Fixture& fx, FixtureImport& fi, DateTime today)
{
    for (const DemoSupplier& s : kSuppliers) {
        fx.Entidade({.idEntidade = s.idEntidade, .codigoEntidade = s.codigo, .nome = s.nome, .cpfCnpj = Masked(s.cnpj),
                     .extra = {{"NOME_FANTASIA", s.fantasia}, {"TIPO_PESSOA", "J"}, {"CIDADE", "CASCAVEL"}, {"UF", "PR"}}});
        fx.Row("VORNU_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", s.idEntidade}, {"CODIGO_TIPO_ENTIDADE", 1}});
        // The integration lookups compare the file's CNPJ digits with the supplier's CGC.
        fx.Fornecedor({.codigoFornecedor = s.codigo, .razaoSocial = s.nome, .cgc = s.cnpj, .formaRecepcaoProdMat = 0,
                       .extra = {{"NOME_FANTASIA", s.fantasia}, {"ID_LAYOUT_ARQUIVO_EXP_REC", s.layout}}});
        // Registers the codes the files use: for supplier 4001, material 5004 is known as
        // 000000002001.
        for (const int p : kProducts)
            fi.ProdutoFornecedor(p, {.codigoMaterial = 5000 + p, .codigoFornecedor = s.codigo,
                                     .codigoMaterialFornecedor = SupplierCode(s.layout, p)});
        const DateTime dia = today - 1;
        // The reception takes the entity's id and the note number and key of the supplier's files.
        // LIBERADA_RECEPCAO 0 leaves it unreleased.
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO",
               {{"ID_RECEPCAO_PRODUTO", s.idEntidade}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", s.idEntidade},
                {"DATA_RECEPCAO", Variant(dia)}, {"TIPO_RECEPCAO", "C"}, {"FORMA_ENTRADA", "L"},
                {"HORA_INICIO", Variant(dia + 0.3)}, {"USUARIO_INICIO", "VORNU"}, {"TIPO_DOCUMENTO", "NFE"},
                {"ORIGEM", "M"}, {"TIPO_RASTREABILIDADE", "P"}, {"UTILIZA_RECEPCAO_FORMA_ENTRADA", 0},
                {"UTILIZA_RASTREABILIDADE_ABATE", 0}, {"UTILIZA_SEQUENCIA_PECA_BANDA", 1}, {"PALETIZAR", 0},
                {"CODIGO_ALMOXARIFADO", 1}, {"LIBERADA_RECEPCAO", 0}, {"IMPRESSO", 0},
                {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "IMP" + std::to_string(s.codigo)},
                {"NUMERO_NOTA_ENTRADA", Nota(s)}, {"SERIE", "1"}, {"CHAVE_ACESSO_NFE", AccessKey(s.cnpj, Nota(s))},
                {"ID_LAYOUT_ARQUIVO_EXP_REC", s.layout}});
    }
    // Ids 101 to 110 were written by hand above, so both sequences move on to 111 to avoid a clash
    // with the next new row.
    fx.Sequence("VORNU_VEN.SQ_ENTIDADE", 111);
    fx.Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 111);
}

void LayoutRows(Fixture& fx)
{
    // Field ids run on across layouts while ORDEM restarts in each: layout 1 has 12 fields, so
    // layout 2 begins with id 13 and ORDEM 1.
    long long campo = 0;
    for (const DemoLayout& l : Layouts()) {
        fx.Row("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", l.id}, {"DESCRICAO", l.descricao},
                                                    {"EXPEDICAO", 0}, {"RECEPCAO", 1}, {"FORMATO", l.formato},
                                                    {"ATIVO", 1}, {"USO_INTERNO", l.usoInterno}});
        long long ordem = 0;
        for (const SampleField& f : l.campos)
            fx.Row("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", {{"ID_LAYOUT_EXP_REC_CAMPOS", ++campo},
                                                       {"ID_LAYOUT_ARQUIVO_EXP_REC", l.id}, {"CAMPO", f.campo},
                                                       {"FORMATO", f.formato}, {"ORDEM", ++ordem}});
    }
    fx.Sequence("VORNU_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC", static_cast<long long>(Layouts().size()) + 1);
    fx.Sequence("VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS", campo + 1);
}

// The pending import of the semicolon supplier's reception, its file read and stored as the editor does.
void StoredImport(Fixture& fx, FixtureImport& fi, DateTime today)
{
    const DemoSupplier& s = kSuppliers[5];
    // The id comes from the sequence, unlike the hand-written ids of the other demo rows here, and
    // is then used for the link and the stored file.
    const long long id = fx.NextValue("VORNU_VEN.SQ_IMPORTACAO_PRODUTO").v.ToInt64();
    fi.Importacao({.id = id, .codigoEmpresa = 1, .codigoFornecedor = s.codigo, .status = "P", .layout = s.layout,
                   .origem = "R", .extra = {{"DATA_CRIACAO", Variant(today - 1)}, {"USUARIO_CRIACAO", "VORNU"}}});
    // Links the reception to the import; the row must exist by now, or the update would change
    // nothing.
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = " + std::to_string(id) +
                                       " WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(s.idEntidade));
    const fileimport::ArquivoImportacao importacao{static_cast<double>(id), static_cast<double>(s.codigo),
                                                   static_cast<double>(s.layout)};
    fileimport::ReaderDatabaseSql lookups(fx.Session(), importacao.codigoFornecedor);
    const fileimport::ReadResult read = fileimport::LeArquivoPontoVirgula(
        "BURITI_" + std::to_string(Nota(s)) + ".txt", FileOf(s, Boxes(s, 1, 6)),
        fileimport::LayoutConfigurado(fx.Session(), s.layout), lookups);
    // A file that cannot be read stops the whole fill with the reader's message, rather than
    // leaving an import without its boxes.
    if (!read.Ok())
        throw GeneralError("demo import file: " + read.error);
    fileimport::GravaArquivoLido(fx.Session(), importacao, s.layout, read);
}

// Both companies share movement type 31 but differ in desmontarPallet, 1 for company 1 and 0 for
// company 2, so both settings can be tried.
void Parameters(FixtureImport& fi)
{
    fi.TipoMovimentacao(31, "REC")
        .Parametros({.codigoEmpresa = 1, .tipoMovimentacao = 31, .desmontarPallet = 1})
        .Parametros({.codigoEmpresa = 2, .tipoMovimentacao = 31, .desmontarPallet = 0});
    for (const DemoSupplier& s : kSuppliers)
        if (s.layout == 1 || s.layout == 10)
            fi.FornecedorIntegracao({.id = s.layout, .cnpj = s.cnpj, .especiesOrigem = {5}, .idadesOrigem = {3}});
    fi.Base().Sequence("VORNU_VEN.SQ_FORNECEDOR_INTEGRACAO", 11);
}

// Adds just the materials still lacking and passes over products without a material code, so
// existing rows keep their descriptions.
void Materials(Fixture& fx)
{
    // Every product's material, named as the product.
    RawExec(fx.Connection(),
            "INSERT INTO VORNU_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) SELECT CODIGO_MATERIAL, DESCRICAO "
            "FROM VORNU_VEN.PRODUTO WHERE CODIGO_MATERIAL IS NOT NULL "
            "AND CODIGO_MATERIAL NOT IN (SELECT CODIGO_MATERIAL FROM VORNU_MAT.MATERIAL)");
}

} // namespace

void FillDemoImports(Fixture& fx)
{
    // Read once and handed on, so the dates agree even when the fill runs past midnight.
    const DateTime today = Clock::Today();
    FixtureImport fi(fx);
    Materials(fx);
    LayoutRows(fx);
    Suppliers(fx, fi, today);
    Parameters(fi);
    StoredImport(fx, fi, today);
}

std::vector<std::pair<std::string, std::string>> DemoImportFiles()
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const DemoSupplier& s : kSuppliers) {
        // Boxes 101 to 106 do not meet the stored 1 to 6, so supplier 4006's clean file repeats
        // nothing already imported.
        files.emplace_back(std::string(s.arquivo) + "_ok" + s.extensao, FileOf(s, Boxes(s, 101, 6)));
        files.emplace_back(std::string(s.arquivo) + "_erro" + s.extensao, FaultyFileOf(s));
    }
    return files;
}

void WriteDemoImportFiles(const std::filesystem::path& folder)
{
    const std::filesystem::path dir = folder / "import";
    std::filesystem::create_directories(dir);
    auto files = DemoImportFiles();
    files.push_back(DemoRule4SupplierFile());
    for (const auto& [name, bytes] : files) {
        // Binary mode keeps the bytes as built; text mode would change line ends on Windows. A
        // file of the same name is overwritten.
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
        // Also catches a file that could not be opened, since the stream is then already in a
        // failed state.
        if (!out)
            throw GeneralError("cannot write " + (dir / name).string());
    }
}

} // namespace vornu::server
