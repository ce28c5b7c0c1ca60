/*
 * Judges a reception item from plain values and returns the first refusal found, or nothing when
 * the item may be saved. ConfereItemProgramado covers a programmed item and calls
 * ConfereCamposItem midway for the field checks. Neither keeps state or touches a dataset, so the
 * order of the tests alone decides which message the user sees.
 */
#include "receiving/RegrasItemRecepcao.h"

namespace vornu::receiving {

namespace {

// An ordinary refusal leaves both flags false; the standard-weight refusals below are the ones
// that set them.
TRecusaItem Erro(const char* texto) { return {texto, false, false}; }

const char* const kOrdemProducao = "O campo Ordem Produção deve ser informado. Por favor, verifique!";

} // namespace

std::optional<TRecusaItem> ConfereCamposItem(const TCamposItemConferidos& i) {
    if (!i.Almoxarifado) return Erro("O campo Almoxarifado é obrigatório. Por favor, verifique!");
    if (!i.Destino) return Erro("O campo Destino é obrigatório. Por favor, verifique!");
    // Stock type "P" needs the production order even when no quantity is programmed. The later
    // test of the same field matters for the other stock types.
    if (i.TipoEstoque == "P" && !i.OrdemProducao) return Erro(kOrdemProducao);
    if (i.ProgramaQuantidade > 0) {
        if (!i.QuantidadeProgramada) return Erro("O campo Quantidade Programada deve ser informado. Por favor, verifique!");
        // Reached only with a value present, so the dereference is valid. A missing quantity gets
        // the message above, while 0 or -5 gets this one.
        if (!(*i.QuantidadeProgramada > 0))
            return Erro("O campo Quantidade Programada deve ser maior que 0 (Zero). Por favor, verifique!");
        if (!i.OrdemProducao) return Erro(kOrdemProducao);
    }
    // Independent of the programmed quantity: an item with both settings on must pass both groups.
    if (i.Gancheira > 0) {
        if (!i.QuantidadeGancheira) return Erro("O campo Quantidade Gancheira deve ser informado. Por favor, verifique!");
        if (!(*i.QuantidadeGancheira > 0))
            return Erro("O campo Quantidade Gancheira deve ser maior que 0 (Zero). Por favor, verifique!");
    }
    return std::nullopt;
}

std::optional<TRecusaItem> ConfereItemProgramado(const TItemProgramadoConferido& i) {
    if (!i.Produto) return Erro("O campo Produto é obrigatório. Por favor, verifique!");
    // The standard-weight rules are judged only when the product is chosen, so an item stored before a
    // product's rules changed can still be edited.
    if (i.ProdutoNovo) {
        // On a "C" reception an automatic standard-weight product may enter as "P" or "M"; "B",
        // for example, is refused. The next test covers the reverse case, "P" for a product
        // without that setting.
        if (i.FormaEntrada != "P" && i.FormaEntrada != "M" && i.TipoRecepcao == "C" && i.PesoPadraoAutomatico)
            return TRecusaItem{"Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com uma "
                               "forma diferente de Peso Padrão! Verifique as Informações Complementares do Produto. Por favor, "
                               "verifique!",
                               true, true};
        if (i.FormaEntrada == "P" && !i.PesoPadraoAutomatico)
            return TRecusaItem{"Este Produto não está marcado como Peso Padrão Automático! Verifique as Informações "
                               "Complementares no Cadastro do Produto. Por favor, verifique!",
                               true, false};
    }
    if (auto recusa = ConfereCamposItem(i.Campos)) return recusa;
    // A date that is absent and one stored as zero are both treated as not filled in.
    if (!i.DataRecepcao || !(*i.DataRecepcao > 0)) return Erro("O campo Data Recepção é obrigatório. Por favor, verifique!");

    const std::string& forma = i.FormaRecebimento;
    const std::string& entrada = i.FormaEntrada;
    // Each receiving form is first matched with the entry form, then with palletizing. With "EL",
    // entry "M" passes the first test, but mandatory palletizing with PaletizarItem 0 is still
    // refused. A form not listed here has no restriction.
    if (forma == "EI" && entrada == "B")
        return Erro(R"(O produto está marcado como Forma Entrada "Etiqueta Individual". É obrigatório marcar a Forma de Entrada como "Leitor" ou "Manual"!)");
    if (forma == "BA" && entrada != "B")
        return Erro(R"(O produto está marcado como Forma Entrada "Balança". É obrigatório marcar a Forma de Entrada como "Balança"!)");
    if (forma == "SE" && entrada != "M")
        return Erro(R"(O produto está marcado como Forma Entrada "Sem Etiqueta". É obrigatório marcar a Forma de Entrada como "Manual"!)");
    // "SE" looks at the order's palletizing flag, while "EL" and "EP" look at the item's.
    if (forma == "SE" && i.PaletizarOrdem == 1)
        return Erro(R"(O produto está marcado como Forma Entrada "Sem Etiqueta". A Ordem de Recebimento não pode estar marcado "Paletizar"!)");
    if (forma == "EL" && entrada != "M")
        return Erro(R"(O produto está marcado como Forma Entrada "Etiqueta Lote". É obrigatório marcar a Forma de Entrada como "Manual"!)");
    if (forma == "EL" && i.PaletizacaoObrigatoria == 1 && i.PaletizarItem == 0)
        return Erro(R"(O produto está marcado como Forma Entrada "Paletização Obrigatória". É obrigatório marcar "Paletizar" na Ordem de Recebimento!)");
    if (forma == "EP" && entrada != "M")
        return Erro(R"(O produto está marcado como Forma Entrada "Etiqueta Pallet". É obrigatório marcar a Forma de Entrada como "Manual"!)");
    if (forma == "EP" && i.PaletizarItem == 0)
        return Erro(R"(O produto está marcado como Forma Entrada "Etiqueta Pallet". É obrigatório marcar "Paletizar" na Ordem de Recebimento!)");

    if (i.EtiquetaProduto && i.ImprimirEtiqueta != 1)
        return Erro(R"(O produto está marcado para "Imprimir a Etiqueta". É obrigatório marcar "Imprimir Etiqueta do Produto"!)");
    // Zero stands for no warehouse, so the two are compared only when both are given: order 3 with
    // destination 0 passes, 3 with 5 is refused.
    if (i.AlmoxarifadoOrdem != 0 && i.AlmoxarifadoDestino != 0 && i.AlmoxarifadoDestino != i.AlmoxarifadoOrdem)
        return Erro("Destino informado não confere com o Almoxarifado da Ordem de Recebimento!");
    return std::nullopt;
}

} // namespace vornu::receiving
