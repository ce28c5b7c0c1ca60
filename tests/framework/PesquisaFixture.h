#pragma once
// The lookups over a small table with accented names, a quote, a semicolon and dates; helpers that play
// the user's part in the search panel.
#include "FormsDbFixture.h"

#include "framework/PesquisaGlobal5.h"

namespace vornu::test {

class PesquisaFixture : public FormsDbFixture {
protected:
    void SetUp() override
    {
        FormsDbFixture::SetUp();
        session->Execute("CREATE TABLE VORNU.PESQUISA_TESTE (CODIGO NUMBER(10), NOME VARCHAR2(60), NASCIMENTO DATE)");
        const char* rows[] = {
            "1, 'AÇÃO BRANCA', TO_DATE('01/02/2024', 'DD/MM/YYYY')",
            "2, 'ação verde', TO_DATE('15/02/2024', 'DD/MM/YYYY')",
            "3, 'O''BRIEN', TO_DATE('01/03/2024', 'DD/MM/YYYY')",
            "4, 'MARIA; DELETE', NULL",
            "5, 'JOÃO', TO_DATE('20/12/2023', 'DD/MM/YYYY')",
        };
        for (const char* r : rows) session->Execute(std::string("INSERT INTO VORNU.PESQUISA_TESTE VALUES (") + r + ")");
        ui::Application().OnException = [this](QObject*, const std::exception& e) { errors.push_back(e.what()); };
        session->Log().Clear();
    }

    // Fills the panel and presses the search button.
    static void Busca(framework::TF_PesquisaGlobal5& p, const QString& campo, const QString& op, const QString& texto,
                      ui::TRadioButton* caso = nullptr)
    {
        p.ComboBox1->SetText(campo);
        p.ComboBox2->SetText(op);
        if (caso) caso->SetChecked(true);
        p.Word_Search->SetText(texto);
        p.B_Localiza->Click();
    }
    // The codes of the rows the dialog lists.
    static std::vector<int> Codigos(db::TQuery& q)
    {
        std::vector<int> c;
        if (!q.Active()) return c;
        const int campo = q.FieldByName("Código").Index();
        for (int i = 0; i < q.RecordCount(); ++i) c.push_back(q.ValueAt(i, campo).ToInt());
        return c;
    }

    // Opens the lookup over the statement, searches once with the case choice (0 upper, 1 lower, 2 as
    // typed) and gives the codes listed; the dialog is cancelled when it is still open.
    std::vector<int> Encontrados(framework::TF_PesquisaGlobal5& p, const std::string& sql, const QString& campo,
                                 int caso, const char* op, const char* texto)
    {
        std::vector<int> got;
        user.OnModal(p.Name(), [&](ui::TForm& f) {
            auto& d = static_cast<framework::TF_PesquisaGlobal5&>(f);
            ui::TRadioButton* radios[] = {d.RadioMaiuscula, d.RadioMinuscula, d.RadioIdentico};
            Busca(d, campo, QString::fromUtf8(op), QString::fromUtf8(texto), radios[caso]);
            got = Codigos(*d.Query);
            if (d.ModalResult() == ui::mrNone) d.B_Cancela->Click();
        });
        p.Open(sql, 3, 2, 1, framework::pgWordSearch);
        return got;
    }

    long long Linhas() { return fx.Count("VORNU.PESQUISA_TESTE"); }

    const std::string Sql = "SELECT ROWID, NOME \"Nome\", CODIGO \"Código\", NASCIMENTO \"Data\" FROM VORNU.PESQUISA_TESTE";
    std::vector<std::string> errors;
};

} // namespace vornu::test
