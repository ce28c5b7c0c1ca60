/*
 * Prints a certificate whose rows have one place for edible products and another for the rest. A
 * descriptor starts as the Ostravi one and is altered by row id; ImprimeCertificadoDuasVias then
 * picks the layout from the edible check, fills the context with the first row's parties and date,
 * and has BuildTwoLayout turn the descriptor into cells. The cells hold sources, not texts, so
 * they are evaluated while the pages run, and what they read from the context must be set before
 * that.
 */
#include "printing/certificates/TwoLayoutCertificate.h"

#include "platform/core/Exceptions.h"
#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

// Searches the frame rows, then the item rows, and returns the first match. The reference points
// into the vector, so adding rows to it can leave the reference dangling.
TwoLayoutRow& TwoLayoutCertificate::Row(const std::string& id) {
    for (auto* rows : {&frame, &items}) {
        for (TwoLayoutRow& r : *rows) {
            if (r.id == id) return r;
        }
    }
    throw GeneralError(name + ": no row " + id);
}

// The fallback reads the row the item query stands on, so position the query before calling.
DateTime IssueDateOrDataEmissao(const PrintContext& ctx) {
    const TDateEdit& edit = ctx.ControlAs<TDateEdit>("edit_data_emissao");
    return edit.HasDate() ? edit.Date : ctx.Itens->FieldByName("DATA_EMISSAO").AsDateTime();
}

DateTime IssueDateOrToday(const PrintContext& ctx) {
    const TDateEdit& edit = ctx.ControlAs<TDateEdit>("edit_data_emissao");
    return edit.HasDate() ? edit.Date : ctx.Today;
}

// Overwrites all four numbers of a row and leaves its text, condition and style alone. An unknown
// id throws from Row, with the places before it already moved.
void PlaceRows(TwoLayoutCertificate& c, std::initializer_list<RowPlace> places) {
    for (const RowPlace& p : places) {
        TwoLayoutRow& r = c.Row(p.id);
        r.line1 = p.line1;
        r.column1 = p.column1;
        r.line2 = p.line2;
        r.column2 = p.column2;
    }
}

// Stores a function, not a value. It must run before a cell that tests the flag is evaluated.
void DefineImprimeDados(PrintContext& ctx) {
    ctx.Flags["imprimeDados1"] = [](const PrintContext& c) {
        return c.Query("Q_Verifica_Imprime_Dados").FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
    };
}

// Copies the overrides and the observation column too. Call it after the last change to layout 1,
// since later changes are not carried over.
void SameInBothLayouts(TwoLayoutCertificate& c) {
    c.layout2 = c.layout1;
    for (auto* rows : {&c.frame, &c.items}) {
        for (TwoLayoutRow& r : *rows) {
            r.line2 = r.line1;
            r.column2 = r.column1;
            r.overrides2 = r.overrides1;
        }
    }
    c.observationColumn2 = c.observationColumn1;
}

TwoLayoutCertificate OstraviCertificate() {
    TwoLayoutCertificate c;
    c.name = "Ostravi";
    c.layout1 = {16, 18, 0};
    c.layout2 = {19, 14, 0};
    c.frame = {
        {"F1", 35, 30, 34, 30, regras::Notas()},
        {"F2", 35, 60, 34, 60, Src::Edit("edSerie")},
        {"F3", 35, 80, 34, 78, Src::PageTotal(Total::Weight, ",0.000", 15)},
        {"F4", 35, 103, 34, 100, Src::PageTotal(Total::Quantity, ",0.00", 10)},
        {"F5", 35, 122, 34, 120, regras::Temperatura(), Cond::Not(Cond::Equals(Src::Edit("edGrau1"), "0"))},
        {"F6", 37, 37, 36, 37, regras::TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")},
        {"F7", 37, 106, 36, 106, regras::TypedOr("edtRemetente", Src::Kept("remetente"))},
        {"F8", 39, 37, 38, 37, regras::TypedOrColumn("edtMarca", "MARCA")},
        {"F9", 39, 106, 38, 106,
         regras::Consignatario(Src::Kept("consignatario"))},
        {"F10", 41, 49, 40, 49,
         regras::TypedOr("edtEstabelecimentoOrigem",
                         Src::FirstNonEmpty(Src::Column("ESTABELECIMENTO_ORIGEM"),
                                            Src::Join({Src::Text("SIF - "),
                                                       Src::Override("EdtSIF", Src::Column("SIF"), TextTest::Trimmed)})))},
        {"F11", 41, 106, 40, 106, regras::TypedOr("edtEmbarcador", Src::Kept("embarcador"))},
        {"F12", 43, 36, 42, 36, Src::Join({Src::Text("ROD: "), Src::Column("PLACAS")})},
        {"F13", 43, 106, 42, 106, regras::Destino()},
        {"F14", 45, 49, 45, 49, Src::SealTime(), Cond::TimeSet()},
        {"F15", 45, 106, 45, 106, Src::Column("NUMERO_LACRE")},
        {"F16", 47, 99, 47, 95, Src::Copies(), Cond::CopiesPositive()},
        {"F17", 50, 64, 49, 62, Src::Right(Src::QueryColumn("Q_Empresa", "CIDADE"), 30)},
        {"F18", 50, 101, 49, 101, Src::Date(DatePartKind::Day, DateRef::Issue)},
        {"F19", 50, 115, 49, 115, Src::Date(DatePartKind::MonthName, DateRef::Issue)},
        {"F20", 50, 150, 49, 150, Src::Date(DatePartKind::Year, DateRef::Issue)},
    };
    // The zeros are placeholders: BuildTwoLayout puts item cells on the current line and takes
    // just their columns.
    c.items = {
        {"I1", 0, 8, 0, 8, Src::Column("DESCRICAO")},
        {"I2", 0, 80, 0, 78, Src::NumberColumn("PESO", ",0.000", 15)},
        {"I3", 0, 103, 0, 100, Src::NumberColumn("QUANTIDADE", ",0.00", 10)},
        {"I4", 0, 122, 0, 119, Src::Column("NATUREZA_VOLUME")},
    };
    // The memo trimmed, one blank, the row's certificate observation; the whole trimmed.
    c.observation.parts = {Src::Trim(Src::Edit("Memo1")), Src::Column("OBSERVACAO_CERTIFICADO")};
    // The memo part trims itself, so the parts are not trimmed again. Zerdol replaces the front
    // part to keep the memo as typed, so the memo must stay first.
    c.observation.trimParts = false;
    c.observation.separator = " ";
    c.stampTag = "/*PRG# 6111*/";
    c.issueDate = IssueDateOrDataEmissao;
    return c;
}

// Picks one side of each row's pair of places; text, condition and style are common to both
// layouts. Overrides by block kind go to the frame cells.
ReservedFootLayout BuildTwoLayout(const TwoLayoutCertificate& c, bool edible, TextCleaner clean) {
    ReservedFootLayout l;
    for (const TwoLayoutRow& r : c.items) {
        l.item.cells.push_back(At(L(), B(edible ? r.column1 : r.column2), r.text, r.when, r.style));
    }
    l.frame.name = c.name + (edible ? " data block, layout 1" : " data block, layout 2");
    for (const TwoLayoutRow& r : c.frame) {
        Cell cell = At(Line(edible ? r.line1 : r.line2), B(edible ? r.column1 : r.column2), r.text, r.when, r.style);
        cell.overrides = edible ? r.overrides1 : r.overrides2;
        l.frame.cells.push_back(std::move(cell));
    }
    // Every frame reads the company's print parameter; this sheet prints the same either way.
    l.frame.hook = [](PrintContext& ctx, BlockKind) {
        ctx.Query("Q_Verifica_Imprime_Dados").FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger();
    };
    l.observation = c.observation;
    l.sliceWidth = c.sliceWidth;
    l.sliceColumn = B(edible ? c.observationColumn1 : c.observationColumn2);
    l.fillerChar = c.fillerChar;
    l.clean = std::move(clean);
    return l;
}

// The edible check comes before the query moves to its first row, so its order is that of the row
// current at the call.
void ImprimeCertificadoDuasVias(const TwoLayoutCertificate& c, TF_CertificadoInspecao& Form, PrintTarget& Target) {
    // The order of the row the item query stands on; an empty query asks for order 0.
    const bool edible = VerificaComestivel(Form, c.edibleTag) == 1;
    if (c.afterEdibleCheck) c.afterEdibleCheck(Form);
    PrintContext ctx(Form, Form.Q_Itens, Target);
    DefineImprimeDados(ctx);
    const TwoLayoutGeometry& g = edible ? c.layout1 : c.layout2;
    ctx.Page.Start(g.linhaInicial, g.linhasPorPagina, 0, g.colunaBase);
    // The parties and the issue date below are read from the current row, so the move comes before
    // them.
    Form.Q_Itens.First();
    ctx.Kept["consignatario"] = TypedOrColumn(ctx, "edit_consignatario", "CONSIGNATARIO");
    ctx.Kept["embarcador"] = TypedOrColumn(ctx, "edit_embarcador", "EMBARCADOR");
    ctx.Kept["remetente"] = TypedOrColumn(ctx, "edit_remetente", "REMETENTE");
    // A descriptor must supply this function, as calling an empty one throws; capture and
    // afterEdibleCheck may stay empty.
    ctx.IssueDate = c.issueDate(ctx);
    // Runs after the kept values are set so that it can replace them: on layout 2 Zerdol
    // overwrites the shipper for companies 2 and 6, even a typed one.
    if (c.capture) c.capture(ctx, edible);

    ReservedFootLayout layout = BuildTwoLayout(c, edible, RemoveQuebraLinhaDe(Form));
    // Each item row decides the kind and stamps its own order and product before its page break.
    layout.hooks.beforeItem = [&Form, tag = TagLote{c.stampTag, c.stampTagOnUpdate}](PrintContext&) {
        // The tag is held by value in the hook, while the form is held by reference and the
        // document kind is read again for each item.
        EmitirLotesDocumento(Form, TipoDocumento(Form.AdrockRadioGroup1), tag);
    };
    layout.hooks.afterItem = VerificaDiversosHook;
    RunReservedFoot(ctx, layout);
}

void ImpressaoCertificadoSanitarioOstravi(TF_CertificadoInspecao*& Form) {
    // The form variable must already hold a form, since it is dereferenced here at once.
    RDprintTarget target(Form->RDprint1, "RDprint1");
    const TwoLayoutCertificate ostravi = OstraviCertificate();
    ImprimeCertificadoDuasVias(ostravi, *Form, target);
}

} // namespace vornu::certificates
