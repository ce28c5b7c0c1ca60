#pragma once
// The reception editor's enabling rules as one decision: which header controls and buttons are enabled,
// from the reception's state, type, supplier rule and parameters. The editor's HabilitaControles,
// HabilitaChaveAcessoEntidade and VerificaFormaRecepcaoFornecedor apply it to their controls (colours
// follow: window colour when enabled, button face otherwise); the item, return and traceability controls
// listed under "editable" follow Editavel.
#include <string>

namespace vornu::receiving {

struct TEstadoRecepcao {
    bool Editavel = true;                  // HabilitaControles' argument: not released and not closed
    std::string Tipo;                      // TIPO_RECEPCAO (compared trimmed)
    std::string Situacao;                  // SITUACAO as the list shows it
    bool TemChaveAcesso = false;           // CHAVE_ACESSO_NFE holds more than blanks
    bool PermiteSemChave = true;           // PERMIT_LIBERAR_OR_SEM_CHAVE_NF not 0
    bool TipoHabilitado = true;            // the type combo's enabled state (Editavel after HabilitaControles)
    bool FechamentoNFe = false;            // DATA_FECHAMENTO_NFE set
    double FormaRecepcaoFornecedor = -1;   // the editor's formaRecepcaoFornecedor
    std::string SituacaoEncerramento = "E";
    int ItensProgramados = 0;
    bool UtilizaRecepcaoFormaEntrada = false;
    int ItensRastreados = 0;
};

struct THabilitacaoDetalhe {
    bool Editaveis;            // the controls enabled while the reception is editable
    bool OrdemCompra;          // DBEdt_OrdemCompraAno, DBEdt_OrdemCompra, Btn_OrdemCompra
    bool ChaveAcesso;          // DBEdt_ChaveAcessoNFe
    bool Entidade;             // DBEdt_Entidade and Btn_Entidade
    bool ExcluirProgramado;
    bool ModificarProgramado;
    bool ItensNaoProgramados;  // add and delete unprogrammed items
    bool SeqBanda;             // "Identificar peça por Seq/Banda"
    bool LiberarRecepcao;      // B_LiberarRecepcao enabled
    bool EncerrarVisivel;      // B_EncerrarRecepcao shown
    bool EncerrarRecepcao;     // B_EncerrarRecepcao enabled
    std::string CaptionEncerrar;
};

THabilitacaoDetalhe Habilitacao(const TEstadoRecepcao& e);

} // namespace vornu::receiving
