/*
 * Builds the shared cell rules by nesting one source in another, the outer one deciding first; a
 * layout puts the result in its tables and nothing is printed here. The SIF and observation
 * routines work differently: they act at once on the context's query, row and target.
 */
#include "printing/common/RegrasGuia.h"

#include "platform/core/Utf8.h"
#include "platform/db/Field.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::printing::regras {

Src TypedOrColumn(const char* edit, const char* column) { return TypedOr(edit, Src::Column(column)); }

// TypedOrColumn and Origem both go through here, so CheckBox2 is named in one place.
Src TypedOr(const char* edit, Src otherwise) { return Src::TypedIfChecked("CheckBox2", edit, std::move(otherwise)); }

Src Notas() { return Src::Override("edit_notas", Src::Column("NOTAS"), TextTest::AsTyped); }

Src Temperatura() { return Src::Join({Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")}); }

Src Consignatario(Src first) {
    return Src::Override("edit_consignatario", Src::Diversos(std::move(first)), TextTest::AsTyped);
}

Src Destino() { return Src::Override("edit_destino", Src::Diversos(Src::Column("DESTINO")), TextTest::AsTyped); }

Src Origem() {
    return TypedOr("edtEstabelecimentoOrigem",
                   Src::FirstNonEmpty(Src::Column("ESTABELECIMENTO_ORIGEM"),
                                      Src::Join({Src::Column("MARCA"), Src::Text(" - S.I.F "), Src::Column("SIF")})));
}

Cond CondMetodoC() {
    return Cond::Custom("METODO_C", [](const PrintContext&) { return printing::MetodoC(); });
}

void ReabreSif(PrintContext& ctx) {
    db::TQuery& sif = ctx.Query("Q_SIF");
    sif.Close();
    sif.Open();
}

void ListaSif(PrintContext& ctx, int linha, int coluna, const std::string& separador) {
    db::TQuery& sif = ctx.Query("Q_SIF");
    sif.Close();
    sif.Open();
    for (sif.First(); !sif.Eof(); sif.Next()) {
        ctx.Target.PrintText(linha, coluna, separador + sif.FieldByName("SIF").AsString(), kStyleBody);
        // The step is fixed whatever the text's length: from column 10, three SIFs start at 10, 15
        // and 20.
        coluna += 5;
    }
}

void ObservacaoDuasLinhas(PrintContext& ctx, int linha1, int linha2, int coluna) {
    std::string obs = ctx.Column("OBSERVACAO_CERTIFICADO");
    for (int linha : {linha1, linha2}) {
        const std::string slice = utf8::Trim(utf8::Left(obs, 82));
        if (slice.empty()) return;
        ctx.Target.PrintText(linha, coluna, RemoveQuebraLinha(ctx.RegularForm(), slice), kStyleBody);
        // The cut is made on the untrimmed text, so blanks trimmed from the first slice do not
        // shift the second: 200 characters give 1 to 82 and 83 to 164.
        obs = utf8::Substr(obs, 82);
    }
}

} // namespace vornu::printing::regras
