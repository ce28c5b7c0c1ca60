// "&Importar Itens" of the reception editor (both item pages): the programmed items are generated from the
// reception's fiscal document, the NF-e of its access key or, for a return, the bulletin of its physical
// return batch. The document must have lines before anything opens; the order is saved first, and the
// generation dialog works on the saved order.
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/DialogoEditor.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalheGerarItens.h"
#include "receiving/SqlGeracaoItens.h"

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

std::string SemBrancos(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

[[noreturn]] void Recusa(const char* texto) {
    ShowWarning(QString::fromUtf8(texto));
    vornu::Abort();
}

} // namespace

void TF_OrdemRecebimentoDetalhe::CriaGeracaoItens() {
    Q_BuscaItens = std::make_unique<db::TQuery>("Q_BuscaItens", "Data_Base");
    Q_BuscaItens->SQL.SetText(SqlBuscaItens());
    Q_BuscaItens->ParamByName("chave").SetDataType(db::FieldType::String);
    Q_BuscaItens->ParamByName("tipo").SetDataType(db::FieldType::String);
    btnImportarItens->OnClick = [this](QObject* s) { btnImportarItensClick(s); };
    btnImportarItensDev->OnClick = [this](QObject* s) { btnImportarItensClick(s); };
}

void TF_OrdemRecebimentoDetalhe::btnImportarItensClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    auto abreLinhas = [this](const std::string& chave, const char* tipo) {
        Q_BuscaItens->Close();
        Q_BuscaItens->ParamByName("chave").SetAsString(chave);
        Q_BuscaItens->ParamByName("tipo").SetAsString(tipo);
        Q_BuscaItens->Open();
        return !Q_BuscaItens->IsEmpty();
    };
    if (SemBrancos(t.FieldByName("TIPO_RECEPCAO").AsString()) != TipoRecepcao::Devolucao) {
        // 1.
        const std::string chave = t.FieldByName("CHAVE_ACESSO_NFE").AsString();
        if (chave.empty()) Recusa("Atenção! É Necessário informar a chave de acesso! ");
        if (!abreLinhas(chave, "N")) Recusa("Atenção! Não foi encontrado a NF para essa chave de Acesso! ");
    } else {
        // 2. The bulletin of the return's batch, as text; a batch without one has no lines.
        const db::TQuery& lote = *Lista->Q_DevolucaoFisica;
        const db::TField* boletim = lote.Active() ? &lote.FieldByName("ID_BOLETIM_OCORRENCIA_DEV") : nullptr;
        const std::string chave = boletim && !boletim->IsNull() ? FormatFloat("0", boletim->AsFloat()) : std::string();
        if (!abreLinhas(chave, "D")) Recusa("Atenção! Não foi encontrado itens para o Boletim de Ocorrência informado! ");
    }
    // 3.
    if (EmEdicao()) Grava();
    t.Edit();
    // 4, 5: the items are read again also when the dialog failed, which drops a template left unposted.
    auto reabre = [this] {
        AbreItensProgramados();
        AtualizaBotoesItensProgramados();
    };
    try {
        ComDialogo<TF_OrdemRecebimentoDetalheGerarItens>(this, [](TF_OrdemRecebimentoDetalheGerarItens& d) { d.ShowModal(); });
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}

} // namespace vornu::receiving
