#pragma once
// The firm's base page layout for list reports: logo, title, issue date and time and page number on A4
// portrait with 10 mm margins. The header prints on the first page too and the footer on the last.
#include "platform/report/Report.h"

#include <QImage>
#include <functional>
#include <memory>

namespace vornu::framework {

class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    report::Report QuickRep;

    // Page header
    report::Band& QRBand2;
    report::Label& QRLabel1;      // the title
    report::Image& QRImage1;      // the company logo
    report::Shape& QRShape2;      // the rule under them
    // Page footer
    report::Band& QRBand4;
    report::Shape& ShapeRodape;
    report::Label& QRLabel4;
    report::Label& QRLabel5;
    report::SysData& QRSysData1;
    report::Label& QRLabel6;
    report::SysData& QRSysData2;

    // Loads the logo once per report: the image's tag marks it loaded.
    void CarregaLogotipo();
    void QuickRepBeforePrint(report::Report& Sender, bool& PrintReport);
    void QRBand2BeforePrint(report::Band& Sender, bool& PrintBand);

    // Shows the report in the standard preview window (maximised, whole page in view); returns when the
    // window closes.
    void Preview();

    // Where the logo comes from: the current company's, as the database helper gives it.
    std::function<std::unique_ptr<QImage>()> LogoSource;
};

} // namespace vornu::framework
