/*
 * Builds the item dialogs' database rows once per case and then drives the dialogs through
 * scripts. NoEditor opens the editor on reception 5, AdicionaItem opens the item dialog from
 * inside it, and Escolhe answers the lookup. The dialogs are modal, so a handler must be
 * registered with `user` before the click that opens its form. The handlers share `fx` for the
 * rows and the global lookup form, which lives for one case.
 */
#pragma once
// The item dialogs' tests: the reception editor's fixture with destinations (stock in warehouse 3, stock in
// warehouse 4, production, one that does not update stock), a weighing category, an open and a closed
// production order, products of every reception rule and one without, the lookup dialog, and reception 5 (type "C",
// entry form "L", warehouse 3).
#include "ReceptionEditorFixture.h"
#include "framework/PesquisaGlobal5.h"
#include "receiving/OrdemRecebimentoDetalheFormaEntrada.h"
#include "receiving/OrdemRecebimentoDetalheItemProgramado.h"

#include <QTest>

namespace vornu::receiving {

using Editor = TF_OrdemRecebimentoDetalhe;
using ItemProgramado = TF_OrdemRecebimentoDetalheItemProgramado;
using FormaEntrada = TF_OrdemRecebimentoDetalheFormaEntrada;

// The inherited constructor is what lets OnEngine hand the engine down to the editor's fixture.
class ItemsBase : public ReceptionEditorBase {
protected:
    using ReceptionEditorBase::ReceptionEditorBase;

    void SetUp() override {
        ReceptionEditorBase::SetUp();
        framework::F_PesquisaGlobal5 = NewForm<framework::TF_PesquisaGlobal5>(nullptr);
        fx.Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 4}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 4"}})
            .Row("VORNU_MAT.CAMARA", {{"ID_CAMARA", 1}, {"CODIGO_ALMOXARIFADO", 3}, {"DESCRICAO", "CAMARA FRIA 1"}})
            .Row("VORNU_MAT.ENDERECO_ALMOXARIFADO",
                 {{"ID_ENDERECO_ALMOXARIFADO", 1}, {"CODIGO_ALMOXARIFADO", 3}, {"ID_CAMARA", 1}, {"DESCRICAO", "RUA A"}})
            .Row("VORNU_MAT.ENDERECO_ALMOXARIFADO",
                 {{"ID_ENDERECO_ALMOXARIFADO", 2}, {"CODIGO_ALMOXARIFADO", 4}, {"ID_CAMARA", 1}, {"DESCRICAO", "RUA Z"}});
        // Destinations 1 and 3 share chamber 1 and differ in the address: address 1 lies in
        // warehouse 3, address 2 in warehouse 4. The production one passes 0, which Destino does
        // not store for type "P".
        Destino(1, 10, "ESTOQUE CAMARA 1", "E", 1);
        Destino(2, 20, "PRODUCAO DESOSSA", "P", 0);
        Destino(3, 30, "ESTOQUE CAMARA 4", "E", 2);
        Destino(4, 40, "SEM ESTOQUE", "E", 1, {{"ATUALIZA_ESTOQUE", 0}});
        Destino(5, 50, "INATIVO", "E", 1, {{"ATIVO", 0}});
        // Order 901 ended yesterday and 902 is open but belongs to company 2, so of the three only
        // 900 is both open and of company 1.
        fx.Row("VORNU_VEN.CATEGORIA_RECEPCAO_PRODUTO", {{"ID_CATEGORIA_RECEPCAO_PRODUTO", 1}, {"CODIGO_CATEGORIA", 5}, {"DESCRICAO_CATEGORIA", "BOVINO"}})
            .Row("VORNU_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 900}, {"CODIGO_EMPRESA", 1}, {"DESCRICAO", "OP DESOSSA"}})
            .Row("VORNU_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 901}, {"CODIGO_EMPRESA", 1}, {"DESCRICAO", "OP FECHADA"},
                                          {"DATA_ENCERRAMENTO", Variant(Clock::Today() - 1)}})
            .Row("VORNU_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 902}, {"CODIGO_EMPRESA", 2}, {"DESCRICAO", "OP OUTRA EMPRESA"}})
            .Sequence("VORNU_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO", 200)
            .Sequence("VORNU_VEN.SQ_RECEPCAO_FORMA_ENTRADA", 300);
        // Products 50 to 54 differ in FORMA_RECEBIMENTO alone. Product 57 repeats the "EI" of 51,
        // so the label flag is the only rule that sets them apart.
        Produto(50, "5001", "CORTE BALANCA", {{"FORMA_RECEBIMENTO", "BA"}});
        Produto(51, "5101", "CORTE LEITOR", {{"FORMA_RECEBIMENTO", "EI"}});
        Produto(52, "5201", "MIUDO SEM ETIQUETA", {{"FORMA_RECEBIMENTO", "SE"}});
        Produto(53, "5301", "CAIXA LOTE", {{"FORMA_RECEBIMENTO", "EL"}});
        Produto(54, "5401", "PALLET FECHADO", {{"FORMA_RECEBIMENTO", "EP"}});
        Produto(55, "5501", "PESO PADRAO", {{"PERMITE_PESO_PADRAO", 1}, {"TIPO_PESO_PADRAO", "A"}});
        Produto(56, "5601", "PALETIZACAO OBRIGATORIA", {{"PALETIZACAO_OBRIGATORIA", 1}});
        Produto(57, "5701", "ETIQUETA PRODUTO", {{"FORMA_RECEBIMENTO", "EI"}, {"IMPRIMIR_ETIQUETA_PRODUTO", 1}});
        Produto(58, "5801", "NAO MOVIMENTA", {{"MOVIMENTACAO_PRODUCAO", "N"}});
        // Even without a rule of its own this product carries MOVIMENTACAO_PRODUCAO "A", which
        // Produto gives by default.
        Produto(59, "5901", "SEM REGRA", {});
        Recepcao(5);
    }
    void TearDown() override {
        ReceptionEditorBase::TearDown();
        // SetUp makes a new lookup form for each case, so the old one has to go here.
        delete framework::F_PesquisaGlobal5.data();
    }
    void Destino(int id, int codigo, const char* descricao, const char* tipo, int endereco, const server::Columns& extra = {}) {
        server::Columns c = {{"ID_DESTINO_RECEPCAO_PRODUTO", id}, {"CODIGO_EMPRESA", 1}, {"CODIGO_DESTINO", codigo}, {"DESCRICAO", descricao},
                             {"TIPO_ESTOQUE", tipo}, {"ATIVO", 1}, {"ATUALIZA_ESTOQUE", 1}};
        // The conversion to std::string makes this compare the text; two `const char*` would
        // compare addresses.
        if (std::string(tipo) == "E") {
            c.emplace_back("ID_CAMARA", 1);
            c.emplace_back("ID_ENDERECO_ALMOXARIFADO", endereco);
        }
        fx.Row("VORNU_VEN.DESTINO_RECEPCAO_PRODUTO", test::ComColunas(c, extra));
    }
    void Produto(int seq, const char* codigo, const char* descricao, const server::Columns& extra) {
        fx.Produto({.sequencialProduto = seq, .codigoProduto = codigo, .descricao = descricao,
                    .extra = test::ComColunas({{"DESCRICAO_FATURAMENTO", descricao}, {"MOVIMENTACAO_PRODUCAO", "A"}}, extra)});
    }
    // A stored programmed item of reception 5.
    void ItemGravado(int id, int produto, const server::Columns& extra = {}) {
        // The defaults agree with each other: destination 1 has its address in warehouse 3. The
        // entry form "B" differs from the reception's "L"; pass `extra` for another one.
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO",
               test::ComColunas({{"ID_RECEPCAO_ITEM_PROGRAMADO", id}, {"ID_RECEPCAO_PRODUTO", 5}, {"SEQUENCIAL_PRODUTO", produto},
                                 {"CODIGO_ALMOXARIFADO", 3}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1}, {"FORMA_ENTRADA", "B"},
                                 {"DATA_RECEPCAO", Variant(Clock::Today())}},
                                extra));
    }
    // The next lookup chooses the row whose column has that value (cancelled when the column is empty);
    // the offered rows' values of that column are collected when asked.
    void Escolhe(const char* coluna, const Variant& valor, std::vector<std::string>* oferecidos = nullptr) {
        // The handler runs later and keeps the bare pointers, so `coluna` and `oferecidos` must
        // still be alive when the lookup opens.
        user.OnModal("F_PesquisaGlobal5", [coluna, valor, oferecidos](TForm& form) {
            auto& p = static_cast<framework::TF_PesquisaGlobal5&>(form);
            // Collecting comes before the choice, so it also works for a cancelled lookup: name
            // the column and pass a null value.
            if (oferecidos)
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos->push_back(p.Query->FieldByName(coluna).AsString());
            if (!*coluna || valor.IsNull()) {
                p.B_Cancela->Click();
                return;
            }
            // A missing row fails the case but does not stop the handler, so the OK click is still
            // made.
            EXPECT_TRUE(p.Query->Locate(coluna, valor)) << coluna;
            p.B_OK->Click();
        });
    }
    // Focus enters the edit before the text is set and leaves it afterwards, so that what the form
    // does on leaving a field happens as it does for a user.
    static void Digita(TForm& form, TDBEdit* edit, const QString& texto) {
        form.SetActiveControl(edit);
        edit->SetText(texto);
        form.SetActiveControl(nullptr);
    }
    // Texts of the message boxes in the log, not cartons; the whole log is returned on every call,
    // not just what is new.
    std::vector<std::string> Caixas() const {
        std::vector<std::string> r;
        for (const auto& b : Messages().Log()) r.push_back(b.text.toStdString());
        return r;
    }
    // Opens the editor on reception 5 and runs the script there.
    void NoEditor(const std::function<void(Editor&)>& script) {
        // The script's expectations sit in a callback. If the editor never opened they would not
        // run and the case would pass, so the flag turns that into a failure.
        bool rodou = false;
        Altera(5, [&](Editor& d) {
            rodou = true;
            script(d);
        });
        EXPECT_TRUE(rodou);
    }
    // Inside the editor: "&Adicionar" of the programmed items with the script run in the item dialog.
    void AdicionaItem(Editor& d, const std::function<void(ItemProgramado&, db::TDataSet&)>& script) {
        bool rodou = false;
        user.OnModal("F_OrdemRecebimentoDetalheItemProgramado", [&](TForm& form) {
            rodou = true;
            auto& i = static_cast<ItemProgramado&>(form);
            script(i, *d.Q_RecepcaoItemProgramado);
            // A script may leave the dialog open. It is then closed by its exit button, with "no"
            // set up beforehand for a question on the way out; a dialog the script already closed
            // is left alone.
            if (i.Modal() && i.ModalResult() == mrNone) {
                user.Answer(mrNo);
                i.B_Sair->Click();
            }
        });
        d.Btn_AdicionaItensProgramados->Click();
        EXPECT_TRUE(rodou);
    }
    // Null or empty reads as -1, which keeps it apart from a stored 0; a stored -1 would look the
    // same as null.
    double Escalar(const std::string& sql) {
        const Variant v = fx.Scalar(sql).v;
        return v.IsEmptyOrNull() ? -1 : v.ToDouble();
    }
};

using ItemsTest = test::OnEngine<ItemsBase>;

} // namespace vornu::receiving
