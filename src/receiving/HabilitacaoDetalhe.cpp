#include "receiving/HabilitacaoDetalhe.h"

#include "receiving/CodigosRecepcao.h"

namespace vornu::receiving {

namespace {
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
} // namespace

THabilitacaoDetalhe Habilitacao(const TEstadoRecepcao& e) {
    const std::string tipo = Trim(e.Tipo);
    THabilitacaoDetalhe h{};
    h.Editaveis = e.Editavel;
    // A BRC purchase keeps its purchase order open even after release.
    h.OrdemCompra = (e.Editavel && tipo != TipoRecepcao::CancelamentoNFe) || tipo == TipoRecepcao::NormativaBRC;
    // Without a key the entity may be typed while the reception is still open or released, when the
    // parameters allow it; otherwise the entity comes from the key.
    const bool semChave = e.PermiteSemChave && (e.Situacao == "Aberta" || e.Situacao == "Liberada") && !e.TemChaveAcesso;
    h.ChaveAcesso = semChave || e.TipoHabilitado;
    h.Entidade = semChave;
    h.ExcluirProgramado = e.Editavel && e.ItensProgramados > 0;
    h.ModificarProgramado = e.ItensProgramados > 0;
    h.ItensNaoProgramados = e.Editavel && e.UtilizaRecepcaoFormaEntrada;
    h.SeqBanda = e.Editavel && e.ItensRastreados == 0;
    h.LiberarRecepcao = !e.FechamentoNFe && e.FormaRecepcaoFornecedor != 4;
    h.EncerrarVisivel = e.FormaRecepcaoFornecedor == 4;
    h.EncerrarRecepcao = !e.FechamentoNFe;
    h.CaptionEncerrar = e.SituacaoEncerramento == "D" ? "&Desfazer Encerramento" : "&Encerrar Recepção";
    return h;
}

} // namespace vornu::receiving
