/*
 * Copies a layout by calling a routine on the database server, with the lookups, checks and
 * message texts that surround the call. CopiaLayout checks nothing itself, so ConfereCopia has to
 * run first and return no refusal.
 */
#include "fileimport/layoutarquivo/CopiaLayout.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"
#include "platform/core/Utf8.h"
#include "platform/db/Query.h"

namespace vornu::fileimport::layoutarquivo {

namespace {

// Going through an integer drops the decimals: 12.0 gives "12", where std::to_string on the double
// would give "12.000000".
std::string Numero(double v) { return std::to_string(static_cast<long long>(v)); }

} // namespace

std::optional<std::string> DescricaoLayout(double Id)
{
    const Variant descricao = dbutil::BuscaCampo("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO",
                                                 "ID_LAYOUT_ARQUIVO_EXP_REC", "", Variant(Numero(Id)));
    // A layout is found by its row; one whose description is null still exists.
    if (descricao.IsEmptyOrNull()) {
        // An empty result can mean a null description or no row at all. Asking for the constant 1
        // tells them apart: an existing row gives an empty string, a missing one gives no value.
        const Variant existe = dbutil::BuscaCampo("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "1", "ID_LAYOUT_ARQUIVO_EXP_REC",
                                                  "", Variant(Numero(Id)));
        if (existe.IsEmptyOrNull()) return std::nullopt;
        return std::string();
    }
    return descricao.ToString();
}

std::string TextoOrigemInexistente(double Origem) { return "Layout Origem " + Numero(Origem) + " não existe!"; }

std::string TextoCopiaConcluida(double Origem)
{
    return "Procedimento de cópia do Layout Arquivo Expedição/Recepção Nº " + Numero(Origem) + ", Concluído com sucesso!";
}

std::optional<RecusaCopia> ConfereCopia(double Origem, const std::string& DescricaoDestino)
{
    // The two checks on typed values come first, so the database is asked only when both pass.
    // Only an origin that was not found is also cleared.
    if (Origem == 0) return RecusaCopia{"Campo Layout Origem, obrigatório informar", RecusaCopia::Campo::Origem, false};
    if (utf8::Length(DescricaoDestino) < 3)
        return RecusaCopia{"Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres.",
                           RecusaCopia::Campo::Descricao, false};
    if (!DescricaoLayout(Origem)) return RecusaCopia{TextoOrigemInexistente(Origem), RecusaCopia::Campo::Origem, true};
    return std::nullopt;
}

void CopiaLayout(double Origem, const std::string& DescricaoDestino, const std::string& Formato)
{
    db::TQuery q("Q_CopiaLayout");
    q.SQL.Add(SqlCopiaLayout());
    q.ParamByName("p_id_layout_arquivo_exp_rec").SetAsInteger(static_cast<long long>(Origem));
    q.ParamByName("p_descricao_layout_destino").SetAsString(DescricaoDestino);
    // An empty kind is passed as null, not as an empty text.
    if (Formato.empty()) q.ParamByName("p_formato").SetNull(db::FieldType::String);
    else q.ParamByName("p_formato").SetAsString(Formato);
    q.ExecSQL();
}

} // namespace vornu::fileimport::layoutarquivo
