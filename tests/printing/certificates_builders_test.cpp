// The certificates' observation texts as a table: which parts, what joins them, what is trimmed, when
// "OBS: " stands in front; and a database error in a step reaching the caller with its text.
#include "CertificateFixture.h"
#include "platform/core/Exceptions.h"
#include "printing/certificates/CertificadoDantex.h"
#include "printing/certificates/CertificadoMorvane.h"
#include "printing/certificates/CertificadoPirandel.h"
#include "printing/certificates/CertificadoTesVand.h"
#include "printing/certificates/CertificadoWqzZqh.h"
#include "printing/certificates/TwoLayoutCertificate.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

// Builds the observation texts of several certificates from the same form fields and compares them
// with a table, then makes the stamp step fail to see what the caller gets. The builders read the
// form through a PrintContext, so a case sets the fields first and builds afterwards. The failure
// tests drop the lot table once the shipment is loaded, leaving the stamp as the step that breaks.
class Builders : public CertificateTest {};

TEST_P(Builders, EachCertificatesObservationText) {
    Shipment(1);
    Itens(CertRow(1, {{"OBSERVACAO_CERTIFICADO", "' do pedido '"}}));
    // This observation must turn up in no expected text: the Ostravi cases take theirs from the
    // item row, ' do pedido '.
    OpenWith(form.Q_Pedidos, "SELECT 10 SEQUENCIAL_PEDIDO, ' certificado ' OBSERVACAO_CERTIFICADO FROM DUAL");
    PrintContext ctx(form, form.Q_Itens, target);
    const auto morvane = std::get<FixedObservation>(MorvaneLayout({}).observation).text;
    const ObservationBuilder ostravi = OstraviCertificate().observation;
    struct Case {
        const char* name;
        ObservationBuilder builder;
        std::string geral, memo, complementar, expected;
    };
    // TesVand trims each part and joins them with nothing, the line break becoming a blank: "A" +
    // "B C" + "D" gives "AB CD". WqzBeef puts a blank between parts even when the memo is empty,
    // hence two blanks in "A  D".
    const std::vector<Case> cases = {
        {"TesVand", TesVandLayout().observation, " A ", " B\r\nC ", " D ", "OBS: AB CD"},
        {"TesVand, all blank", TesVandLayout().observation, " ", "", "  ", ""},
        {"Pirandel, memo only", PirandelLayout().observation, "A", " B\r\n C ", "D", "OBS: B C"},
        {"WqzBeef", WqzZqhLayout(PequenoCertificado::WqzBeef).observation, " A ", "", " D ", "OBS: A  D"},
        {"ZqhAlimentos, first part blank", WqzZqhLayout(PequenoCertificado::ZqhAlimentos).observation, "", "B", "",
         "OBS: B"},
        {"Morvane, the memo trimmed, no prefix", morvane, "A", "  B  ", "D", "B"},
        {"Ostravi, memo, blank, the row's observation", ostravi, "A", " B ", "D", "B  do pedido"},
        {"Ostravi, empty memo", ostravi, "", "", "", "do pedido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.edObsGeral.Text = c.geral;
        form.Memo1.SetText(c.memo);
        form.ObsComplementar.SetText(c.complementar);
        EXPECT_EQ(c.builder.Build(ctx), c.expected);
    }
}

TEST_P(Builders, ADatabaseErrorInTheStampReachesTheCallerAfterNothingWasPrinted) {
    Shipment(1);
    Itens(CertRows(2));
    session->Execute("DROP TABLE VORNU_PCP.LOTE_ENTRADA");
    try {
        ImprimeCertificadoTesVand(form, target);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        // The table's name in the text shows that the engine's own message came through.
        EXPECT_NE(std::string(e.what()).find("LOTE_ENTRADA"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(target.Calls().empty());
    // The error must not be turned into a message box either.
    EXPECT_TRUE(ui::Messages().Log().empty());
}

TEST_P(Builders, AnOstraviStampErrorStopsTheCallBeforeItsRowPrints) {
    Shipment(1);
    // The first row's stamp runs before its item line.
    Itens(CertRow(1) + " UNION ALL " + CertRow(2));
    session->Execute("DROP TABLE VORNU_PCP.LOTE_ENTRADA");
    EXPECT_THROW(ImprimeCertificadoDuasVias(OstraviCertificate(), form, target), DatabaseError);
    EXPECT_TRUE(target.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Builders, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
