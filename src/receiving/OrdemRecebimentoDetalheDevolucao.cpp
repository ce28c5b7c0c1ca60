// The reception editor's returns panel: its edits bound to the list's physical return batch, the bulletin
// check (Q_Boletim), the exits of the driver, transport company and vehicle, the four lookups with F3, and
// the page change of the panel.
#include "dbutil/DbHelpers.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/SqlDevolucaoFisica.h"

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// Runs the application's shared search form and returns the chosen value. A null result means that
// nothing was chosen, which PesquisaDevolucaoEm relies on.
Variant PesquisaDevolucao(const std::string& sql, int resultado, int campo, int operador) {
    // The search form is a global that may not exist; the user then gets a message instead of a
    // call through a null pointer.
    if (!framework::F_PesquisaGlobal5) throw GeneralError("A pesquisa não está disponível.");
    return framework::F_PesquisaGlobal5->Open(sql, resultado, campo, operador, framework::pgWordSearch);
}

// Blanks at both ends are dropped, so a text of spaces only counts as empty.
std::string TextoSemBrancos(const QString& texto) { return texto.trimmed().toStdString(); }

} // namespace

// Binds the panel to the list's batch and attaches its events; the controls and the list's data
// source must exist before it is called. Nothing is opened or checked here.
void TF_OrdemRecebimentoDetalhe::CriaDevolucao() {
    TDataSource* lote = Lista->DS_DevolucaoFisica;
    // The plate is bound like the others but has no exit handler or lookup of its own; the
    // vehicle's exit fills it.
    const struct {
        TDBEdit* edit;
        const char* campo;
    } edits[] = {{edtDevolucaoData, "DATA"},
                 {edtDevolucaoBO, "ID_BOLETIM_OCORRENCIA_DEV"},
                 {edtDevolucaoCliente, "CODIGO_CLIENTE"},
                 {edtDevolucaoMotorista, "CODIGO_MOTORISTA"},
                 {edtDevolucaoTranspontadora, "SEQUENCIAL_TRANSPORTADORA"},
                 {edtDevolucaoVeiculo, "CODIGO_VEICULO"},
                 {edtDevolucaoPlaca, "PLACA_VEICULO"}};
    for (const auto& e : edits) {
        e.edit->SetDataSource(lote);
        e.edit->SetDataField(QString::fromUtf8(e.campo));
    }
    // These texts show columns of the batch itself. The exit handlers write the names they look up
    // into those columns, and the texts follow.
    const struct {
        TDBText* texto;
        const char* campo;
    } textos[] = {{DBText_DevolucaoBoletim, "DESC_BOLETIM_OCORRENCIA"},
                  {DBText_DevolucaoCliente, "NOME_FANTASIA_CLIENTE"},
                  {DBText_DevolucaoNota, "NOTA_ENTRADA"},
                  {DBText_DevolucaoEspecie, "ESPECIE"},
                  {DBText_DevolucaoSerie, "SERIE"},
                  {DBText_DevolucaoMotorista, "NOME_MOTORISTA"},
                  {DBText_DevolucaoTransportadora, "RAZAO_TRANSPORTADORA"},
                  {DBText_DevolucaoVeiculo, "Descricao_equipamento"}};
    for (const auto& t : textos) {
        t.texto->SetDataSource(lote);
        t.texto->SetDataField(QString::fromUtf8(t.campo));
    }
    // The customer comes from the bulletin: never typed.
    edtDevolucaoCliente->setEnabled(false);
    btnDevolucaoCliente->setEnabled(false);

    Q_Boletim = std::make_unique<db::TQuery>("Q_Boletim", "Data_Base");
    Q_Boletim->SQL.Add(SqlBoletim());

    // The exits hold the checks and the name lookups. Typing reaches them by leaving the edit; a
    // button or F3 reaches them through PesquisaDevolucaoEm, so both ways end in the same code.
    edtDevolucaoBO->OnExit = [this](QObject* s) { edtDevolucaoBOExit(s); };
    edtDevolucaoMotorista->OnExit = [this](QObject* s) { edtDevolucaoMotoristaExit(s); };
    edtDevolucaoTranspontadora->OnExit = [this](QObject* s) { edtDevolucaoTranspontadoraExit(s); };
    edtDevolucaoVeiculo->OnExit = [this](QObject* s) { edtDevolucaoVeiculoExit(s); };
    btnDevolucaoBO->OnClick = [this](QObject* s) { btnDevolucaoBOClick(s); };
    btnDevolucaoMotorista->OnClick = [this](QObject* s) { btnDevolucaoMotoristaClick(s); };
    btnDevolucaoTransportadora->OnClick = [this](QObject* s) { btnDevolucaoTransportadoraClick(s); };
    btnDevolucaoVeiculo->OnClick = [this](QObject* s) { btnDevolucaoVeiculoClick(s); };
    edtDevolucaoBO->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtDevolucaoBOKeyDown(s, k, m); };
    edtDevolucaoMotorista->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtDevolucaoMotoristaKeyDown(s, k, m); };
    edtDevolucaoTranspontadora->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        edtDevolucaoTranspontadoraKeyDown(s, k, m);
    };
    edtDevolucaoVeiculo->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtDevolucaoVeiculoKeyDown(s, k, m); };
    pgDevolucao->OnChange = [this](QObject* s) { pgDevolucaoChange(s); };
}

// The batch belongs to the list. What this panel writes lands in the list's own dataset, and no
// handler here posts it.
db::TQuery& TF_OrdemRecebimentoDetalhe::LoteDevolucao() const { return *Lista->Q_DevolucaoFisica; }

// Puts the batch in edit unless it is already being edited or inserted. Fields accept values only
// in those states, so it is called before each group of writes.
void TF_OrdemRecebimentoDetalhe::EditaLoteDevolucao() {
    db::TQuery& lote = LoteDevolucao();
    if (lote.State() != db::dsEdit && lote.State() != db::dsInsert) lote.Edit();
}

// Does not return to its caller: Abort leaves by an exception that shows no message of its own.
// The checks in edtDevolucaoBOExit count on this and have no return after the call.
void TF_OrdemRecebimentoDetalhe::RecusaBoletim(const char* texto) {
    ShowWarning(QString::fromUtf8(texto));
    // The focus goes back before Abort, since nothing after it would run. CanFocus is asked first
    // because the edit may not be able to take the focus.
    if (CanFocus(edtDevolucaoBO)) edtDevolucaoBO->setFocus();
    vornu::Abort();
}

// Checks the bulletin and copies its data to the batch. The refusals come before the first copy,
// so a refused bulletin leaves the customer, order and entry note of the batch as they were.
void TF_OrdemRecebimentoDetalhe::edtDevolucaoBOExit(QObject*) {
    db::TQuery& lote = LoteDevolucao();
    // Without an open batch or a bulletin number there is nothing to check, and the batch is not
    // put in edit.
    if (!lote.Active() || lote.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull()) return;
    // 1.
    EditaLoteDevolucao();
    // Closed before the parameters change, so that the open runs the SQL for the bulletin now in
    // the batch and for the reception's company.
    Q_Boletim->Close();
    Q_Boletim->ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(lote.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value());
    Q_Boletim->ParamByName("CODIGO_EMPRESA").SetValue(Lista->MainTable->FieldByName("CODIGO_EMPRESA").Value());
    Q_Boletim->Open();
    // 2.
    if (Q_Boletim->IsEmpty())
        RecusaBoletim("Atenção! Boletim de Ocorrência não encontrado ou não esta marcado que possui Recepção Física. "
                      "Por favor, verifique!");
    // 3. Every batch the bulletin already has, not only the first one found.
    const double proprio = lote.FieldByName("ID_LOTE_DEVOLUCAO").AsFloat();
    // A row whose batch is null or is this very batch does not refuse. For example, while batch 12
    // is edited, rows with null and 12 pass, and a row with 15 stops with the message.
    for (Q_Boletim->First(); !Q_Boletim->Eof(); Q_Boletim->Next()) {
        const db::TField& outro = Q_Boletim->FieldByName("ID_LOTE_DEVOLUCAO");
        if (!outro.IsNull() && outro.AsFloat() != proprio)
            RecusaBoletim("Recepção Física já cadastrada para este Boletim de Ocorrência!");
    }
    // The loop ends past the last row; going back to the first is needed because the copies below
    // read the current row.
    Q_Boletim->First();
    // 4.
    lote.FieldByName("DESC_BOLETIM_OCORRENCIA").SetValue(Q_Boletim->FieldByName("DESC_BOLETIM_OCORRENCIA").Value());
    lote.FieldByName("CODIGO_CLIENTE").SetValue(Q_Boletim->FieldByName("CODIGO_CLIENTE").Value());
    // The name is looked up only when the bulletin has a customer. The query is local and goes
    // away with this block.
    if (!Q_Boletim->FieldByName("CODIGO_CLIENTE").IsNull()) {
        db::TQuery cliente({}, "Data_Base");
        cliente.SQL.Add(SqlNomeFantasiaCliente());
        cliente.ParamByName("CODIGO_CLIENTE").SetValue(Q_Boletim->FieldByName("CODIGO_CLIENTE").Value());
        cliente.Open();
        // A customer that is not found gives a null name, so the name of an earlier customer does
        // not stay beside the new code.
        lote.FieldByName("NOME_FANTASIA_CLIENTE").SetValue(cliente.IsEmpty() ? Variant::Null() : cliente.Fields(0).Value());
    }
    lote.FieldByName("SEQUENCIAL_PEDIDO").SetValue(Q_Boletim->FieldByName("SEQUENCIAL_PEDIDO").Value());
    lote.FieldByName("REFATURAMENTO").SetValue(Q_Boletim->FieldByName("REFATURAMENTO").Value());
    // 5.
    const db::TField& nota = Q_Boletim->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    // The entry note is taken from the bulletin only when the batch shows none yet, so a note
    // already there is kept even if the bulletin names another.
    if ((lote.State() == db::dsEdit || lote.State() == db::dsInsert) && lote.FieldByName("NOTA_ENTRADA").IsNull() && !nota.IsNull()) {
        lote.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota.Value());
        db::TQuery ne({}, "Data_Base");
        ne.SQL.Add(SqlNotaEntradaDevolucao());
        ne.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota.Value());
        ne.Open();
        // The three columns are set together from one row, or all to null when the note is not
        // found, so number, kind and series do not come from different notes.
        for (const char* campo : {"NOTA_ENTRADA", "ESPECIE", "SERIE"})
            lote.FieldByName(campo).SetValue(ne.IsEmpty() ? Variant::Null() : ne.FieldByName(campo).Value());
    }
}

// Looks up the driver's name by the code in the batch's field, not by the text of the edit. It
// refuses nothing: whatever the lookup returns replaces the name.
void TF_OrdemRecebimentoDetalhe::edtDevolucaoMotoristaExit(QObject*) {
    db::TQuery& lote = LoteDevolucao();
    if (!lote.Active()) return;
    EditaLoteDevolucao();
    const Variant nome = dbutil::BuscaCampo("VORNU_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "",
                                            lote.FieldByName("CODIGO_MOTORISTA").Value());
    lote.FieldByName("NOME_MOTORISTA").SetValue(nome);
}

// Works as the driver's exit does, with the transport company's key and legal name.
void TF_OrdemRecebimentoDetalhe::edtDevolucaoTranspontadoraExit(QObject*) {
    db::TQuery& lote = LoteDevolucao();
    if (!lote.Active()) return;
    EditaLoteDevolucao();
    const Variant razao = dbutil::BuscaCampo("VORNU_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                                             lote.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    lote.FieldByName("RAZAO_TRANSPORTADORA").SetValue(razao);
}

// Stricter than the driver and the transport company: a vehicle that is missing or inactive stops
// the exit with a message, and description and plate are written only after both checks.
void TF_OrdemRecebimentoDetalhe::edtDevolucaoVeiculoExit(QObject*) {
    db::TQuery& lote = LoteDevolucao();
    if (!lote.Active()) return;
    EditaLoteDevolucao();
    // The text of the edit decides whether a vehicle was given. An empty one is accepted, and the
    // description and plate of the former vehicle are cleared with it.
    if (TextoSemBrancos(edtDevolucaoVeiculo->Text()).empty()) {
        lote.FieldByName("Descricao_equipamento").Clear();
        lote.FieldByName("PLACA_VEICULO").Clear();
        return;
    }
    db::TQuery veiculo({}, "Data_Base");
    veiculo.SQL.Add(SqlVeiculo());
    veiculo.ParamByName("CODIGO_EQUIPAMENTO").SetValue(lote.FieldByName("CODIGO_VEICULO").Value());
    veiculo.Open();
    // Has to come before the status test, which reads a field of the row found. Abort leaves by
    // exception, so the lines below do not run.
    if (veiculo.IsEmpty()) {
        ShowWarning(QString::fromUtf8("Atenção! Veículo não localizado. Verifique!"));
        vornu::Abort();
    }
    // Only the exact value A passes; any other status is treated as inactive.
    if (veiculo.FieldByName("ATIVO_INATIVO").AsString() != "A") {
        ShowInformation(QString::fromUtf8("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"));
        vornu::Abort();
    }
    lote.FieldByName("Descricao_equipamento").SetValue(veiculo.FieldByName("DESCRICAO").Value());
    lote.FieldByName("PLACA_VEICULO").SetValue(veiculo.FieldByName("NUMERO_PLACA").Value());
}

// The common path of the four lookups: focus the edit, search, write the choice to the batch,
// refresh the edit, then run that edit's exit handler, given as a member pointer. A chosen value
// thus passes the same checks as a typed one.
void TF_OrdemRecebimentoDetalhe::PesquisaDevolucaoEm(TDBEdit* edit, const std::string& sql, int resultado, int campo,
                                                     int operador, const char* campoLote,
                                                     void (TF_OrdemRecebimentoDetalhe::*saida)(QObject*), QObject* Sender) {
    if (CanFocus(edit)) edit->setFocus();
    const Variant escolhido = PesquisaDevolucao(sql, resultado, campo, operador);
    // Leaving the search without a choice changes nothing; the batch is not even put in edit.
    if (escolhido.IsNull()) return;
    EditaLoteDevolucao();
    LoteDevolucao().FieldByName(campoLote).SetValue(escolhido);
    // Makes the edit show the new field value before the exit handler runs. The vehicle's exit
    // reads the edit's text: if it were still blank from before the search, the handler would
    // clear description and plate instead of looking up the vehicle just chosen.
    edit->DataLink().Reset();
    (this->*saida)(Sender);
}

// The one lookup whose SQL depends on the company, taken from the reception on which the list
// stands.
void TF_OrdemRecebimentoDetalhe::btnDevolucaoBOClick(QObject* Sender) {
    PesquisaDevolucaoEm(edtDevolucaoBO, SqlPesquisaBoletim(Lista->MainTable->FieldByName("CODIGO_EMPRESA").AsFloat()), 1, 2, 3,
                        "ID_BOLETIM_OCORRENCIA_DEV", &TF_OrdemRecebimentoDetalhe::edtDevolucaoBOExit, Sender);
}

// The field name and the exit handler must belong to the same edit: the handler reads back the
// field that the lookup has just written.
void TF_OrdemRecebimentoDetalhe::btnDevolucaoMotoristaClick(QObject* Sender) {
    PesquisaDevolucaoEm(edtDevolucaoMotorista, SqlPesquisaMotorista(), 2, 1, 1, "CODIGO_MOTORISTA",
                        &TF_OrdemRecebimentoDetalhe::edtDevolucaoMotoristaExit, Sender);
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoTransportadoraClick(QObject* Sender) {
    PesquisaDevolucaoEm(edtDevolucaoTranspontadora, SqlPesquisaTransportadora(), 2, 1, 1, "SEQUENCIAL_TRANSPORTADORA",
                        &TF_OrdemRecebimentoDetalhe::edtDevolucaoTranspontadoraExit, Sender);
}

void TF_OrdemRecebimentoDetalhe::btnDevolucaoVeiculoClick(QObject* Sender) {
    PesquisaDevolucaoEm(edtDevolucaoVeiculo, SqlPesquisaVeiculo(), 2, 1, 1, "CODIGO_VEICULO",
                        &TF_OrdemRecebimentoDetalhe::edtDevolucaoVeiculoExit, Sender);
}

// The four key handlers only name their button, so a key and a click share one path. Key is passed
// on by reference, which lets TeclaPesquisa change it.
void TF_OrdemRecebimentoDetalhe::edtDevolucaoBOKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, btnDevolucaoBO);
}
void TF_OrdemRecebimentoDetalhe::edtDevolucaoMotoristaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, btnDevolucaoMotorista);
}
void TF_OrdemRecebimentoDetalhe::edtDevolucaoTranspontadoraKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, btnDevolucaoTransportadora);
}
void TF_OrdemRecebimentoDetalhe::edtDevolucaoVeiculoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    TeclaPesquisa(Key, btnDevolucaoVeiculo);
}

// The review is queried each time its page comes to the front, so it shows the state at that
// moment; changing to another page of the panel costs no query.
void TF_OrdemRecebimentoDetalhe::pgDevolucaoChange(QObject*) {
    if (pgDevolucao->ActivePage() != tbFechamentoDevolucao) return;
    AbreConferenciaFechamento();
}

} // namespace vornu::receiving
