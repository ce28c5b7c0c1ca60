// The engine on the real text-print component: styles passed through, a print without a style set, new
// pages, and a refused position that the engine does not stop for.
#include "printing/EngineFixture.h"
#include "printing/common/LayoutDrivers.h"
#include "printing/common/RDprintTarget.h"

#include "platform/textprint/TextPrint.h"

using namespace vornu;
using namespace vornu::printing;

namespace {

// Runs the engine on a real TRDprint and reads the result back from the component itself: its
// document, its call log and its error callback. The print test keeps a fixed order: the component
// is opened, then attached to the form the target is built from, and closed before the document is
// taken. The second test builds a target from a component the form was not given and checks that
// the message names it.
class OnTheComponent : public test::EngineTest {};

TEST_F(OnTheComponent, DriverPrintsThroughTheFormsComponent) {
    textprint::TRDprint rd;
    rd.TamanhoQteColunas = 20;
    std::vector<std::string> errors;
    rd.OnError = [&](const std::string& m) { errors.push_back(m); };
    rd.Abrir();
    form.RDprint1 = &rd;

    test::RowsDataSet rows({"DESCRICAO", "PESO", "QUANTIDADE"},
                           {{Variant(std::string("A")), Variant(1.0), Variant(1.0)},
                            {Variant(std::string("B")), Variant(1.0), Variant(1.0)}});
    rows.Open();
    RDprintTarget target(form.RDprint1, "RDprint1");
    PrintContext c(form, rows, target);
    // One item line per page: the second row forces a break, so the frame is printed twice, once
    // for each page.
    c.Page.Start(2, 1);
    SeparatorObservationLayout l;
    l.item.cells = {At(LinePos::Current(), ColumnPos::At(1), Src::Column("DESCRICAO"), Cond::Always(), std::nullopt)};
    l.frame.cells = {At(LinePos::At(4), ColumnPos::At(1), Src::Text("FRAME")),
                     At(LinePos::At(4), ColumnPos::At(25), Src::Text("OUTSIDE"))};
    l.separator.enabled = false;
    RunSeparatorObservation(c, l);
    rd.Fechar();

    const textprint::TTextDocument doc = rd.Documento();
    ASSERT_EQ(doc.pages.size(), 2u);
    ASSERT_EQ(doc.pages[0].textos.size(), 2u);
    EXPECT_EQ(doc.pages[0].textos[0].texto, "A");
    EXPECT_EQ(doc.pages[0].textos[1].texto, "FRAME");
    EXPECT_EQ(doc.pages[1].textos[0].texto, "B");
    // The item went out without a style set, the frame with 64.
    EXPECT_FALSE(rd.CallLog()[0].estiloPassado.has_value());
    EXPECT_EQ(rd.CallLog()[1].estiloPassado, textprint::TStyleSet(64));
    // Column 25 lies beyond the 20 set above, so OUTSIDE is refused in both frames, yet B still
    // reaches the second page after the first refusal.
    EXPECT_EQ(errors, (std::vector<std::string>{textprint::TRDprint::PositionError(4, 25),
                                                textprint::TRDprint::PositionError(4, 25)}));
}

TEST_F(OnTheComponent, AFormWithoutTheComponentIsRefusedByName) {
    try {
        RDprintTarget target(form.RDprint2, "RDprint2");
        FAIL() << "no error";
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "O formulário de emissão não tem o componente de impressão RDprint2.");
    }
}

} // namespace
