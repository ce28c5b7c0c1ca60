/*
 * Seeds two products, opens a cached-update query over them and builds editors whose edits and
 * grid share one data source on that query. What a test types goes into the query's current row,
 * must pass the check before post, and reaches the server through the update object's statements
 * when the editor saves. Stored and StoredDescription ask the database itself, so a change still
 * held in the cache does not show there. The base SetUp has to run first, because it attaches the
 * database and resets the exception handler that is then set to fill errors.
 */
#pragma once
// A caller of the record editor: its query over VORNU_VEN.PRODUTO with cached updates and an update object,
// defaults after insert, a check before post, and a small editor with two data-aware edits bound to the
// caller's data source.
#include "FormsDbFixture.h"

#include "framework/DetailGrid5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QVBoxLayout>

namespace vornu::test {

class TF_ProdutoTeste : public framework::TF_DetailGrid5 {
public:
    TF_ProdutoTeste(QObject* owner, ui::TDataSource* DS_MainTable) : TF_DetailGrid5(owner)
    {
        // The scripted user finds the modal form by this name, and a class derived from this one
        // keeps it.
        setObjectName("F_ProdutoTeste");
        SetClassName(this, "TF_ProdutoTeste");
        SetCaption("Produto");
        DBEdt_Codigo = Make<ui::TDBEdit>(this, "DBEdt_Codigo");
        DBEdt_Codigo->SetDataSource(DS_MainTable);
        DBEdt_Codigo->SetDataField("CODIGO_PRODUTO");
        Corpo->addWidget(DBEdt_Codigo);
        DBEdt_Descricao = Make<ui::TDBEdit>(this, "DBEdt_Descricao");
        DBEdt_Descricao->SetDataSource(DS_MainTable);
        DBEdt_Descricao->SetDataField("DESCRICAO");
        Corpo->addWidget(DBEdt_Descricao);
        DBGrid1 = Make<ui::TDBGrid>(this, "DBGrid1");
        DBGrid1->SetDataSource(DS_MainTable);
        Corpo->addWidget(DBGrid1);
        // Typing starts in the code edit, so a test can enter a code without moving the focus
        // first.
        SetActiveControl(DBEdt_Codigo);
    }
    ui::TDBEdit* DBEdt_Codigo;
    ui::TDBEdit* DBEdt_Descricao;
    ui::TDBGrid* DBGrid1;
};

class DetailGridFixture : public FormsDbFixture {
protected:
    void SetUp() override
    {
        FormsDbFixture::SetUp();
        fx.Produto({.sequencialProduto = 1, .codigoProduto = "10", .descricao = "COSTELA"})
            .Produto({.sequencialProduto = 2, .codigoProduto = "20", .descricao = "PICANHA"});
        MainTable.SQL.SetText("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO FROM VORNU_VEN.PRODUTO");
        update.InsertSQL.SetText("INSERT INTO VORNU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
                                 "VALUES (:SEQUENCIAL_PRODUTO, :CODIGO_PRODUTO, :DESCRICAO)");
        // The OLD_ prefix stands for the value the row had when it was read, so the row is still
        // found if its key field was edited.
        update.ModifySQL.SetText("UPDATE VORNU_VEN.PRODUTO SET CODIGO_PRODUTO = :CODIGO_PRODUTO, DESCRICAO = :DESCRICAO "
                                 "WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
        update.DeleteSQL.SetText("DELETE FROM VORNU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
        MainTable.SetUpdateObject(&update);
        MainTable.SetCachedUpdates(true);
        // New rows get 100, 101 and so on, clear of the seeded keys 1 and 2. A discarded row uses
        // up its number too, and a test can set nextId to 1 to provoke a duplicate key.
        MainTable.AfterInsert = [this](db::TDataSet& d) { d.FieldByName("SEQUENCIAL_PRODUTO").SetAsInteger(nextId++); };
        // Abort leaves the post by an exception, so the row stays unposted. The user sees the box,
        // and the tests expect nothing in errors for it.
        MainTable.BeforePost = [](db::TDataSet& d) {
            if (d.FieldByName("DESCRICAO").IsNull()) {
                ui::ShowError(QString::fromUtf8("Informe a descrição!"));
                Abort();
            }
        };
        MainTable.Open();
        owner = ui::NewForm<ui::TForm>(nullptr);
        owner->setObjectName("F_Lista");
        DS_MainTable = owner->MakeObject<ui::TDataSource>("DS_MainTable");
        DS_MainTable->SetDataSet(&MainTable);
        ui::Application().OnException = [this](QObject*, const std::exception& e) { errors.push_back(e.what()); };
        // Cleared last, so Sent() starts with the statements of the test and not with the seeding
        // or the opening of the query.
        session->Log().Clear();
    }
    void TearDown() override
    {
        // The owner and its data source go while MainTable, a member of this fixture, is still
        // alive. The check covers a SetUp that stopped before the owner was made.
        if (owner) owner->Free();
        FormsDbFixture::TearDown();
    }

    TF_ProdutoTeste* Editor() { return ui::NewForm<TF_ProdutoTeste>(owner, DS_MainTable); }
    long long Stored() { return fx.Count("VORNU_VEN.PRODUTO"); }
    std::string StoredDescription(int id)
    {
        return fx.Scalar("SELECT DESCRICAO FROM VORNU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = ?1",
                         {db::Value(Variant(id))})
            .v.ToString();
    }

    db::TQuery MainTable{"MainTable"};
    db::TUpdateSQL update;
    ui::TForm* owner = nullptr;
    ui::TDataSource* DS_MainTable = nullptr;
    int nextId = 100;
    std::vector<std::string> errors;
};

} // namespace vornu::test
