// The demo firm's receiving orders, dated back from the day the folder is made so that the list's
// default period (the last 30 days) shows them:
//   company 1: an open purchase from the file-label supplier (rule 0) with its NF-e and programmed items,
//              a released one from the own-label supplier (rule 2), a closed one from the supplier whose
//              labels are generated from its file (rule 4: its boxes received, batched and stamped), a
//              finished (printed) entry, a customer return ("D") with its return batch, an NF-e
//              cancellation ("N"), a purchase under the BRC normative ("I") and one reception older than
//              the default period;
//   company 2: an open and a released purchase.
// Both companies get the parameter rows the list needs, warehouses, destinations, categories, a transport
// company, slaughter authorisations, purchase orders, entry notes with valid access keys and a pallet model.
#include "platform/core/DateTime.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <string>

namespace vornu::server {

namespace {

// The entity's tax number as digits.
std::string Digits(const std::string& text) {
    // Only the characters 0 to 9 survive, in their order, so "11.222.333/0001-81" becomes
    // "11222333000181". A text without digits gives an empty string.
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

// Left-pads with zeros for the fixed-width fields of the access key. It expects a value that is
// not negative, since a minus sign would end up behind the zeros: -5 at width 3 gives "0-5".
std::string Pad(long long value, std::size_t width) {
    std::string s = std::to_string(value);
    // A value already as wide as the field is returned whole, never cut. The test also keeps the
    // unsigned subtraction from wrapping around when the text is longer than the width.
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

} // namespace

// A 44-digit NF-e access key: state 41, year and month 2612, the issuer's CNPJ, model 55, the series and
// number, emission type 1, a numeric code and the modulo-11 check digit.
std::string DemoAccessKey(const std::string& cnpj, int serie, long long numero) {
    // The parts add up to 43 digits: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8. That holds only for a
    // 14-digit cnpj, a series of up to three digits and a number of up to nine, because Pad does
    // not shorten. The numeric code is derived from the number, so the same note gets the same key
    // on each call: 1201 * 7 = 8407, written as 00008407.
    std::string key = "41" + std::string("2612") + cnpj + "55" + Pad(serie, 3) + Pad(numero, 9) + "1" + Pad(numero * 7 % 100000000, 8);
    int sum = 0;
    int weight = 2;
    // The weights run from the rightmost digit to the left as 2, 3, up to 9, and then start again
    // at 2.
    for (auto it = key.rbegin(); it != key.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // The remainder is 0 to 10, so r is 1 to 11, and both 10 and 11 become the digit 0 to keep the
    // result one character long. For series 1, number 1203 and the CNPJ that Rule4Supplier writes,
    // the sum is 398, the remainder is 2 and the check digit is 9.
    const int r = 11 - sum % 11;
    return key + static_cast<char>('0' + (r >= 10 ? 0 : r));
}

// Looks the entity up by its code, not by its id, and strips the punctuation so that the result
// fits into DemoAccessKey. The entity row has to be written first, and its tax number has to be a
// 14-digit CNPJ, because a shorter one would shorten the key.
std::string DemoEntityCnpj(Fixture& fx, int codigoEntidade) {
    return Digits(fx.Scalar("SELECT CPF_CNPJ FROM VORNU_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = ?1",
                            {db::Value(Variant(codigoEntidade))})
                      .v.ToString());
}

namespace {

// Writes one set of parameter rows and three warehouses for each company, then the movement types,
// which carry no company and are therefore written once, after the loop.
void Parameters(Fixture& fx) {
    for (int empresa : {1, 2}) {
        // Company 1 defaults its warehouse and asks for carrier and plate; company 2 takes the entity only
        // from the access key.
        fx.Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", empresa},
                                        {"SOLICITA_PLACA_RECEPCAO", empresa == 1 ? 1 : 0},
                                        {"OBRIG_INF_TRANSP_RECEPCAO", empresa == 1 ? 1 : 0},
                                        {"OBRIGATORIO_ORDEM_COMPRA", 0},
                                        {"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", empresa == 1 ? 1 : 0},
                                        {"UTILIZA_ALMOX_PADRAO_RECEPCAO", empresa == 1 ? 1 : 0},
                                        {"ALMOXARIFADO_PADRAO_RECEPCAO", 1},
                                        {"EXIGE_RECEPCAO_CANCELAMENTO", 0},
                                        {"TIPO_RECEPCAO", "C"}});
        // These five codes are the ones inserted into TIPO_MOVIMENTO below. A code changed here
        // needs the same change in that table, or the parameter names a type that has no row.
        fx.Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", empresa},
                                        {"RECEPCAO_ENTRADA", 101},
                                        {"RECEPCAO_TRANSFERENCIA_EXP", 102},
                                        {"RECEPCAO_DEVOLUCAO", 103},
                                        {"RECEPCAO_COMPRA_PRODUTOS", 104},
                                        {"RECEPCAO_CANCELAMENTO_NFE", 105}});
        // The normative is on with warehouse 0 in company 1, so its receiving default applies.
        fx.Row("VORNU_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", empresa},
                                                 {"UTILIZA_NORMATIVA_BRC", empresa == 1 ? 1 : 0},
                                                 {"ALMOXARIFADO_RECEP_MATERIAL", 0}});
        fx.Row("VORNU_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", empresa}, {"RECEPCAO_FISICA", "O"},
                                                     {"MASCARA_NUMERO_DOCUMENTO", "000000000"}});
        // Both companies use the warehouse numbers 1, 2 and 9, so a warehouse row is told apart by
        // number and company together. Number 9 is the one written as inactive, to have such a
        // case in the data.
        fx.Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_EMPRESA", empresa}, {"NOME", "CAMARA DE RESFRIADOS"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 2}, {"CODIGO_EMPRESA", empresa}, {"NOME", "ESTOCAGEM DE CONGELADOS"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 9}, {"CODIGO_EMPRESA", empresa}, {"NOME", "ALMOXARIFADO DESATIVADO"},
                                            {"ATIVO", 0}});
    }
    // The counterpart of the RECEPCAO_ parameters above: 103 for the return has the kind "DEV",
    // 105 for the cancellation has "CAN", and the other three share "REC".
    const struct {
        int codigo;
        const char* descricao;
        const char* especie;
    } movimentos[] = {{101, "ENTRADA POR RECEPCAO", "REC"},
                      {102, "TRANSFERENCIA PARA EXPORTACAO", "REC"},
                      {103, "DEVOLUCAO DE VENDA", "DEV"},
                      {104, "COMPRA DE PRODUTOS", "REC"},
                      {105, "CANCELAMENTO DE NF-E", "CAN"}};
    for (const auto& m : movimentos)
        fx.Row("VORNU_PCP.TIPO_MOVIMENTO", {{"CODIGO_TIPO_MOVIMENTO", m.codigo}, {"DESCRICAO", m.descricao}, {"ESPECIE", m.especie}});
}

// Writes the rows that later steps name by fixed id: destinations 1 to 3 and category 1 in
// ProgrammedItems, carrier 1 in Receptions and ReturnBatch, and return reason 1 in reception 5.
// Renumbering one of them means changing those steps too.
void References(Fixture& fx) {
    fx.Row("VORNU_MAT.CAMARA", {{"ID_CAMARA", 1}, {"CODIGO_ALMOXARIFADO", 1}, {"DESCRICAO", "CAMARA 01"}})
        .Row("VORNU_MAT.CAMARA", {{"ID_CAMARA", 2}, {"CODIGO_ALMOXARIFADO", 2}, {"DESCRICAO", "TUNEL 02"}})
        .Row("VORNU_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", 1}, {"CODIGO_ALMOXARIFADO", 1}, {"ID_CAMARA", 1},
                                                 {"DESCRICAO", "RUA A"}});
    // CODIGO_DESTINO 10 exists in both companies, so the other tables point to the unique
    // ID_DESTINO_RECEPCAO_PRODUTO instead. Destinations 1 and 2 belong to company 1 and
    // destination 3 to company 2. The production destination, of type "P", names no chamber.
    fx.Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_DESTINO", 10},
                                                   {"DESCRICAO", "ESTOQUE RESFRIADOS"}, {"TIPO_ESTOQUE", "E"}, {"ID_CAMARA", 1},
                                                   {"ID_ENDERECO_ALMOXARIFADO", 1}})
        .Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 2}, {"CODIGO_EMPRESA", 1}, {"CODIGO_DESTINO", 20},
                                                     {"DESCRICAO", "PRODUCAO - DESOSSA"}, {"TIPO_ESTOQUE", "P"}})
        .Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", {{"ID_DESTINO_RECEPCAO_PRODUTO", 3}, {"CODIGO_EMPRESA", 2}, {"CODIGO_DESTINO", 10},
                                                     {"DESCRICAO", "ESTOQUE CONGELADOS"}, {"TIPO_ESTOQUE", "E"}, {"ID_CAMARA", 2}});
    fx.Row("VORNU_VEN.CATEGORIA_RECEPCAO_PRODUTO", {{"ID_CATEGORIA_RECEPCAO_PRODUTO", 1}, {"CODIGO_CATEGORIA", 1},
                                                     {"DESCRICAO_CATEGORIA", "BOVINOS"}})
        .Row("VORNU_VEN.CATEGORIA_RECEPCAO_PRODUTO", {{"ID_CATEGORIA_RECEPCAO_PRODUTO", 2}, {"CODIGO_CATEGORIA", 2},
                                                       {"DESCRICAO_CATEGORIA", "SUINOS"}});
    // The carrier of the demo (entity 8) as the transport company.
    fx.Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 8}, {"RAZAO_SOCIAL", "TRANSPORTES RODOFRIO LTDA"}});
    // The third authorisation is written as inactive, so the data holds both a usable and an
    // expired one.
    fx.Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "HABILITACAO LISTA GERAL"}, {"TIPO_DESTINO", "P"}, {"ATIVO", 1}})
        .Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 2}, {"DESCRICAO", "HABILITACAO UNIAO EUROPEIA"}, {"TIPO_DESTINO", "P"}})
        .Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 3}, {"DESCRICAO", "HABILITACAO VENCIDA"}, {"TIPO_DESTINO", "P"}, {"ATIVO", 0}});
    // The second argument is the next key to hand out, one past the three ids written by hand
    // above. Each further row here must raise it, or a later insert would take a key already in
    // use.
    fx.Sequence("VORNU_PEC.SQ_DESTINO_ABATE", 4);
    fx.Row("VORNU_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", 1}, {"DESCRICAO", "AVARIA NO TRANSPORTE"}});
    fx.Row("VORNU_PCP.MODELO_PALLET", {{"ID_MODELO_PALLET", 1}, {"DESCRICAO", "PALLET PADRAO 40 CAIXAS"}, {"TIPO", "P"},
                                       {"QUANTIDADE_PADRAO", 40}, {"QUANTIDADE_MINIMA", 1}, {"QUANTIDADE_MAXIMA", 48},
                                       {"TARA_PALLET", 25}});
    // Entity types: suppliers (1) and ranchers (3) may send receptions; customers (2) return goods.
    for (int id : {1, 3, 4, 9}) fx.Row("VORNU_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", id}, {"CODIGO_TIPO_ENTIDADE", 1}});
    for (int id : {2, 5}) fx.Row("VORNU_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", id}, {"CODIGO_TIPO_ENTIDADE", 3}});
    // These are the customers behind receptions 5 and 6, the return and the cancellation. Entity 8
    // gets no relationship here because it serves as the carrier.
    for (int id : {6, 7}) fx.Row("VORNU_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", id}, {"CODIGO_TIPO_ENTIDADE", 2}});
}

// A partner plant whose labels are generated from its file (rule 4), besides the demo's suppliers of rules
// 0 (1004), 2 (1003), 3 (1001) and none (1002, 1005).
void Rule4Supplier(Fixture& fx) {
    // The entity and the supplier below are separate rows that share the code 1006. They must stay
    // equal, because DemoEntityCnpj takes the supplier's code and searches the entities with it.
    // Receptions refers to the same partner by its entity id, 9.
    fx.Entidade({.idEntidade = 9, .codigoEntidade = 1006, .nome = "FRIGORIFICO SERRA AZUL LTDA",
                 .cpfCnpj = "11.222.333/0001-81",
                 .extra = {{"NOME_FANTASIA", "SERRA AZUL"}, {"TIPO_PESSOA", "J"}, {"CIDADE", "PATO BRANCO"}, {"UF", "PR"}}});
    // The value 4 is what makes this the rule-4 supplier. Its SIF 2468 is also the CODIGO_SIF of
    // the boxes in ClosedReceptionBoxes.
    fx.Fornecedor({.codigoFornecedor = 1006, .razaoSocial = "FRIGORIFICO SERRA AZUL LTDA", .cgc = "11.222.333/0001-81",
                   .formaRecepcaoProdMat = 4, .extra = {{"NOME_FANTASIA", "SERRA AZUL"}, {"SIF", 2468}}});
    // Supplier 1004 is not created in this function and must already exist, since an UPDATE that
    // matches no row changes nothing.
    RawExec(fx.Connection(), "UPDATE VORNU_MAT.FORNECEDOR SET SIF = 1357, ORGAO_SANITARIO = 'SIF' WHERE CODIGO_FORNECEDOR = 1004");
    fx.Sequence("VORNU_VEN.SQ_ENTIDADE", 10);
}

// One entry note for the table in EntryNotes. The two dates of the row and its access key are
// derived from these fields.
struct Note {
    // Serves as the key of the note and also of its single item, so both sequences end at the same
    // value.
    int seq;
    int empresa;
    int numero;
    int codigoFornecedor;
    const char* situacao;
    // Days before today on which the note was entered. Its issue date is set one day earlier.
    int diasAtras;
};

// Entry notes of the suppliers, each with an access key whose CNPJ is the supplier's.
void EntryNotes(Fixture& fx, DateTime today) {
    fx.Row("VORNU_MAT.CATEGORIA_NOTA_ENTRADA", {{"CODIGO_CATEGORIA", 1}, {"DESCRICAO", "COMPRA DE MATERIA-PRIMA"},
                                                {"POSSUI_RECEPCAO_FISICA", 1}});
    // Number, supplier and days repeat those of receptions 1, 2, 3, 4 and 9. For example, note
    // 1203 of supplier 1006 is six days old, like reception 3. Both sides build the access key
    // from the same CNPJ, series and number, so the keys agree only while the two tables are
    // changed together.
    const Note notes[] = {{1, 1, 1201, 1004, "A", 1}, {2, 1, 1202, 1003, "A", 3}, {3, 1, 1203, 1006, "A", 6},
                          {4, 1, 1204, 1001, "F", 12}, {5, 2, 2201, 1004, "A", 2}};
    for (const Note& n : notes) {
        fx.Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", n.seq}, {"CODIGO_EMPRESA", n.empresa},
                                          {"NOTA_ENTRADA", n.numero}, {"SERIE", "1"}, {"ESPECIE", "NFE"},
                                          {"CODIGO_FORNECEDOR", n.codigoFornecedor}, {"CODIGO_CATEGORIA", 1},
                                          {"SITUACAO", n.situacao}, {"DATA_ENTRADA", Variant(today - n.diasAtras)},
                                          {"DATA_EMISSAO", Variant(today - n.diasAtras - 1)},
                                          {"CHAVE_ACESSO_NFE", DemoAccessKey(DemoEntityCnpj(fx, n.codigoFornecedor), 1, n.numero)}});
        fx.Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", n.seq}, {"SEQUENCIAL_NOTA_ENTRADA", n.seq},
                                          {"CODIGO_MATERIAL", 5004}, {"QUANTIDADE", 40}, {"CODIGO_UNIDADE_MEDIDA", "CX"}});
    }
    // Five notes with one item each use the keys 1 to 5, so both sequences continue at 6.
    fx.Sequence("VORNU_MAT.SQ_NOTA_ENTRADA", 6);
    fx.Sequence("VORNU_MAT.SQ_ITEM_ENTRADA", 6);
    // Purchase orders: two approved and open, one already settled.
    const int ano = 2026;
    // An order is identified by year and number together. The year is fixed while the dates move
    // with today, because receptions 1 and 7 name their orders with the literal 2026. The
    // suppliers match as well: order 1 and reception 1 have 1004, order 2 and reception 7 have
    // 1003. Order 3 is the settled one, through its DATA_BAIXA.
    fx.Row("VORNU_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 1}, {"NUMERO_ORDEM", "2026/000001"},
                                      {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 1004}, {"DATA_EMISSAO", Variant(today - 20)},
                                      {"APROVADO", "S"}})
        .Row("VORNU_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 2}, {"NUMERO_ORDEM", "2026/000002"},
                                        {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 1003}, {"DATA_EMISSAO", Variant(today - 15)},
                                        {"APROVADO", "S"}})
        .Row("VORNU_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 3}, {"NUMERO_ORDEM", "2026/000003"},
                                        {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 1003}, {"DATA_EMISSAO", Variant(today - 40)},
                                        {"APROVADO", "S"}, {"DATA_BAIXA", Variant(today - 30)}});
    // Order 2 asks for 100, the same quantity that ProgrammedItems plans for reception 7, which
    // refers to this order.
    fx.Row("VORNU_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 2}, {"SEQUENCIA", 1},
                                     {"CODIGO_MATERIAL", 5004}, {"QUANTIDADE", 100}});
    // The own-label supplier is homologated under the BRC normative for this year.
    fx.Row("VORNU_MAT.BRC_HOMOLOG_FORNECEDOR", {{"ID_BRC_HOMOLOG_FORNECEDOR", 1}, {"CODIGO_FORNECEDOR", 1003},
                                                {"DATA_INICIAL", Variant(today - 90)}, {"DATA_FINAL", Variant(today + 275)}});
    // An exit note cancelled after its NF-e was issued, the document of the cancellation reception.
    fx.NotaSaida({.sequencial = 5, .codigoEmpresa = 1, .notaSaida = 5005, .serie = "1", .codigoCliente = 2002,
                  .situacao = "C", .dataEmissao = Variant(today - 4)});
    // The exit note above took key 5, which reception 6 names in SEQUENCIAL_NOTA_SAIDA together
    // with the note number 5005.
    fx.Sequence("VORNU_MAT.SQ_NOTA_SAIDA", 6);
}

// One reception in short form. Receptions expands it into a full row, adding the columns that
// follow from the type, the note and the state.
struct Reception {
    int id;
    int empresa;
    int idEntidade;
    // Names the same partner as idEntidade. It is not written to the row and only serves to find
    // the CNPJ for the access key, so the two must be changed together.
    int codigoEntidade;
    const char* tipo;
    const char* forma;
    // Days before today. The start, release and closing times are counted from this day too.
    int diasAtras;
    int nota;              // 0: none
    const char* situacao;  // "A" open, "L" released, "E" closed, "F" finished
    // Columns that only some receptions have. They are appended last and must not repeat a column
    // that Receptions already writes, apart from IMPRESSO, which is checked for.
    Columns extra;
};

void Receptions(Fixture& fx, DateTime today) {
    // A reception without an entry note carries a NUMERO_ROMANEIO instead, as 5, 7, 8 and 10 do.
    // Reception 3 points to import 1, which ClosedReceptionBoxes writes later.
    const Reception receptions[] = {
        {1, 1, 4, 1004, "C", "L", 1, 1201, "A", {{"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 1}}},
        {2, 1, 3, 1003, "C", "B", 3, 1202, "L", {}},
        {3, 1, 9, 1006, "C", "L", 6, 1203, "E", {{"ID_IMPORTACAO_PRODUTO", 1}}},
        {4, 1, 1, 1001, "E", "L", 12, 1204, "F", {{"IMPRESSO", 1}}},
        {5, 1, 6, 2001, "D", "B", 2, 0, "A", {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", 1}, {"NUMERO_ROMANEIO", 3}}},
        {6, 1, 7, 2002, "N", "L", 4, 5005, "A", {{"SEQUENCIAL_NOTA_SAIDA", 5}}},
        {7, 1, 3, 1003, "I", "M", 0, 0, "A", {{"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 2}, {"NUMERO_ROMANEIO", 71}}},
        {8, 1, 2, 1002, "C", "P", 45, 0, "E", {{"NUMERO_ROMANEIO", 81}, {"IMPRESSO", 1}}},
        {9, 2, 4, 1004, "C", "L", 2, 2201, "A", {}},
        {10, 2, 3, 1003, "C", "L", 5, 0, "L", {{"NUMERO_ROMANEIO", 101}}},
    };
    for (const Reception& r : receptions) {
        // Dates count in days, so the fractions added below are times of day: 0.3 is 7 h 12 min,
        // 0.5 is noon and 0.6 is 14 h 24 min. This keeps start, release and closing in order.
        const DateTime dia = today - r.diasAtras;
        // Copied into a string so that the comparisons below look at the text. Comparing the const
        // char* itself would compare addresses.
        const std::string situacao = r.situacao;
        Columns cols = {{"ID_RECEPCAO_PRODUTO", r.id}, {"CODIGO_EMPRESA", r.empresa}, {"ID_ENTIDADE", r.idEntidade},
                        {"DATA_RECEPCAO", Variant(dia)}, {"TIPO_RECEPCAO", r.tipo}, {"FORMA_ENTRADA", r.forma},
                        {"HORA_INICIO", Variant(dia + 0.3)}, {"USUARIO_INICIO", "VORNU"}, {"TIPO_DOCUMENTO", "NFE"},
                        {"ORIGEM", "M"}, {"TIPO_RASTREABILIDADE", "P"}, {"UTILIZA_RECEPCAO_FORMA_ENTRADA", 0},
                        {"UTILIZA_RASTREABILIDADE_ABATE", 0}, {"UTILIZA_SEQUENCIA_PECA_BANDA", 1}, {"PALETIZAR", 0},
                        {"CODIGO_ALMOXARIFADO", std::string(r.tipo) == "M" ? Variant() : Variant(1)},
                        {"LIBERADA_RECEPCAO", situacao == "A" ? 0 : 1}};
        // Returns and cancellations get no carrier or plate here. The return's are on its batch,
        // where ReturnBatch writes RDF1005, the plate this formula would give for id 5.
        if (std::string(r.tipo) != "N" && std::string(r.tipo) != "D") {
            cols.emplace_back("SEQUENCIAL_TRANSPORTADORA", 1);
            cols.emplace_back("PLACA_VEICULO", "RDF" + std::to_string(1000 + r.id));
        }
        if (r.nota) {
            cols.emplace_back("NUMERO_NOTA_ENTRADA", r.nota);
            cols.emplace_back("SERIE", "1");
            cols.emplace_back("CHAVE_ACESSO_NFE", DemoAccessKey(DemoEntityCnpj(fx, r.codigoEntidade), 1, r.nota));
        }
        // The states build on each other: "A" has no release data, "L" has the release, and "E"
        // and "F" have the release and the closing.
        if (situacao != "A") {
            cols.emplace_back("DATA_LIBERACAO_RECEPCAO", Variant(dia + 0.5));
            cols.emplace_back("USUARIO_LIBERACAO_RECEPCAO", "VORNU");
        }
        // "E" and "F" write the same columns here. The printed mark does not come from the state
        // but from the extra columns.
        if (situacao == "E" || situacao == "F") {
            cols.emplace_back("DATA_ENCERRAMENTO", Variant(dia + 0.6));
            cols.emplace_back("USUARIO_ENCERRAMENTO", "VORNU");
        }
        // IMPRESSO may already be among the extra columns, as in receptions 4 and 8. The default 0
        // is added only when it is not, so that the row never names the column twice.
        bool printed = false;
        for (const auto& c : r.extra) printed = printed || c.first == "IMPRESSO";
        if (!printed) cols.emplace_back("IMPRESSO", 0);
        cols.insert(cols.end(), r.extra.begin(), r.extra.end());
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", cols);
    }
    // Ids 1 to 10 are taken by the table above.
    fx.Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 11);
}

// Programmed items (the pre-reception report's lines) of the open and released receptions.
void ProgrammedItems(Fixture& fx, DateTime today) {
    // The destination has to belong to the reception's company: reception 9 is of company 2 and
    // uses destination 3, the others use 1 or 2. Reception 3 plans three of product 4, which
    // matches the three boxes written for it in ClosedReceptionBoxes.
    const struct {
        int id, recepcao, produto, destino, quantidade;
    } items[] = {{1, 1, 4, 1, 40}, {2, 1, 5, 1, 20}, {3, 2, 1, 2, 12}, {4, 3, 4, 1, 3}, {5, 7, 4, 1, 100}, {6, 9, 6, 3, 30}};
    for (const auto& i : items) {
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO",
               {{"ID_RECEPCAO_ITEM_PROGRAMADO", i.id}, {"ID_RECEPCAO_PRODUTO", i.recepcao}, {"SEQUENCIAL_PRODUTO", i.produto},
                {"CODIGO_ALMOXARIFADO", 1}, {"ID_DESTINO_RECEPCAO_PRODUTO", i.destino}, {"FORMA_ENTRADA", "L"},
                {"ID_CATEGORIA_RECEPCAO_PRODUTO", 1}, {"PROGRAMA_QUANTIDADE", 1}, {"QUANTIDADE_PROGRAMADA", i.quantidade}});
    }
    fx.Sequence("VORNU_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO", 7);
    (void)today;
}

// The closed reception 3: the supplier's file (import 1) held three boxes; the closing received them, and
// the server batched each received item and stamped its consistency row.
void ClosedReceptionBoxes(Fixture& fx, DateTime today) {
    // The same six days as reception 3 has in Receptions. If only one is changed, the boxes no
    // longer fall on the day of their reception.
    const DateTime dia = today - 6;
    // Import 1 is the one reception 3 names in ID_IMPORTACAO_PRODUTO. The file row hangs on the
    // import, and the box rows below hang on the file.
    fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 1006},
                                            {"ORIGEM", "R"}, {"STATUS", "I"}, {"DATA_CRIACAO", Variant(dia)},
                                            {"USUARIO_CRIACAO", "VORNU"}, {"DATA_IMPORTACAO", Variant(dia)}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1}, {"ID_IMPORTACAO_PRODUTO", 1},
                                                      {"NOME_ARQUIVO", "SERRA_AZUL_1203.txt"}});
    // The loop counter is the key in all three tables and also gives the box number and the
    // weight: box 1 is "12030001" with 20.25 and box 3 is "12030003" with 20.75.
    for (int box = 1; box <= 3; ++box) {
        const std::string caixa = "1203" + Pad(box, 4);
        // What the supplier's file says about the box. Production is three days before the
        // reception and expiry 362 days after it, which makes 365 days of shelf life.
        fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
               {{"ID_CONSISTENCIA_ITEM_RECEPCAO", box}, {"CODIGO_EMPRESA_ORIGEM", Variant::Null()}, {"CODIGO_EMPRESA_DESTINO", 1},
                {"NUMERO_DOCUMENTO", 1203}, {"SERIE", "1"}, {"NUMERO_CAIXA", caixa}, {"SEQUENCIAL_PRODUTO", 4},
                {"QUANTIDADE", 1}, {"PESO", 20.0 + box * 0.25}, {"DATA_PRODUCAO", Variant(dia - 3)},
                {"DATA_VALIDADE", Variant(dia + 362)}, {"CODIGO_SIF", "2468"}});
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", box}, {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1},
                                                    {"ID_CONSISTENCIA_ITEM_RECEPCAO", box}});
        // The box as received. It holds no key of the consistency row, so the two correspond
        // through the box number, which must be the same in both. Its time, 0.6 of the day, is the
        // closing time of reception 3.
        fx.Row("VORNU_VEN.ITEM_RECEPCAO_PRODUTO",
               {{"ID_ITEM_RECEPCAO_PRODUTO", box}, {"ID_RECEPCAO_PRODUTO", 3}, {"SEQUENCIAL_PRODUTO", 4}, {"NUMERO_CAIXA", caixa},
                {"CODIGO_ALMOXARIFADO", 1}, {"QUANTIDADE", 1}, {"PESO", 20.0 + box * 0.25}, {"FORMA_ENTRADA", "L"},
                {"USUARIO", "VORNU"}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1}, {"NUMERO_NOTA_ENTRADA", 1203},
                {"NOME_TERMINAL", "RECEPCAO01"}, {"DATA_RECEPCIONADA", Variant(dia + 0.6)}});
    }
    // The import and its file have one row each, so their next key is 2.
    for (const char* seq : {"VORNU_VEN.SQ_IMPORTACAO_PRODUTO", "VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"})
        fx.Sequence(seq, 2);
    // These three tables got one row per box, so their next key is 4.
    for (const char* seq : {"VORNU_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", "VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM",
                            "VORNU_VEN.SQ_ITEM_RECEPCAO_PRODUTO"})
        fx.Sequence(seq, 4);
}

// The return batch of the customer return (reception 5).
void ReturnBatch(Fixture& fx, DateTime today) {
    // The first link of a chain: the occurrence report is named by the batch, and the batch is
    // named by its item. Customer 2001 is also the entity code of reception 5, and the report is
    // dated one day before that reception.
    fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 2001},
                                                {"DATA", Variant(today - 3)}, {"DESCRICAO", "CAIXAS AVARIADAS NA ENTREGA"}});
    // ID_RECEPCAO_PRODUTO ties the batch to reception 5, and its date is the same two days back.
    fx.Row("VORNU_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 1}, {"DATA", Variant(today - 2)}, {"ID_BOLETIM_OCORRENCIA_DEV", 1},
                                        {"CODIGO_CLIENTE", 2001}, {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "RDF1005"},
                                        {"ID_RECEPCAO_PRODUTO", 5}, {"GERADO_AUTOMATICAMENTE", 0}});
    fx.Row("VORNU_VEN.ITEM_LOTE_DEVOLUCAO", {{"ID_ITEM_LOTE_DEVOLUCAO", 1}, {"ID_LOTE_DEVOLUCAO", 1}, {"SEQUENCIAL_PRODUTO", 5},
                                             {"PESO", 36}, {"QUANTIDADE", 2}});
    fx.Sequence("VORNU_VEN.SQ_LOTE_DEVOLUCAO", 2);
    fx.Sequence("VORNU_VEN.SQ_ITEM_LOTE_DEVOLUCAO", 2);
}

} // namespace

// Expects the demo's other entities, suppliers and products to exist already, since the steps
// refer to them by fixed codes. FillDemoReceivingClosing in turn reuses destination 1, category 1,
// carrier 1 and entity 9 from here.
void FillDemoReceptions(Fixture& fx) {
    // Read once and passed on, so that the dates of all the steps agree even when the day changes
    // during the run.
    const DateTime today = Clock::Today();
    Parameters(fx);
    References(fx);
    // Must come before EntryNotes and Receptions, because both look up the CNPJ of supplier 1006
    // to build access keys.
    Rule4Supplier(fx);
    EntryNotes(fx, today);
    Receptions(fx, today);
    ProgrammedItems(fx, today);
    ClosedReceptionBoxes(fx, today);
    ReturnBatch(fx, today);
    FillDemoPallets(fx);
    FillDemoTraceability(fx);
    FillDemoItemRules(fx);
}

} // namespace vornu::server
