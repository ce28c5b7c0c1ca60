// The report preview window driven by keys, buttons and menus, headless.
#include "framework/NumEdit.h"
#include "framework/Preview.h"

#include "../platform/report/PdfText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

using namespace vornu::report;
using ::testing::IsEmpty;

// Drives the report preview with key presses, button clicks and menu items while a scripted user
// answers the modal show. The fixture builds a small report over an in-memory table, and its
// BeforePrint hook counts how often the report is generated. Run creates the window, registers a
// script for it and calls Execute, which plays the script while the window is open. The tests
// compare the viewer, the page box and the status line after each move, and use the count to tell
// navigation, zooming and printing from a new generation.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        rows = std::make_unique<TablePipeline>(std::vector<std::string>{"ITEM"});
        // The tests need three pages for these 160 rows and still three for 161. With equally
        // filled pages that means 54 to 79 rows a page, so a change to the band heights or to this
        // count can break the page numbers expected below.
        for (int i = 1; i <= 160; ++i)
            rows->AddRow({Variant("Item " + std::to_string(i))});
        report.SetPipeline(rows.get());
        report.title = "Pré-Recebimento";
        report.device = OutputDevice::Screen;
        report.allowPrintToFile = true;
        // Runs at the start of a generation, so the count stays at 1 while the user pages, zooms
        // or prints the finished document.
        report.BeforePrint = [this](Report&, bool&) { ++generations; };
        report.AddBand("Detalhe", BandType::Detail, 17).Add<DBText>("Item").dataField = "ITEM";
        SysData& page = report.AddBand("Rodape", BandType::PageFooter, 20).Add<SysData>("Pagina");
        page.kind = SysDataKind::PageNofM;
        page.text = "Página ";
    }
    void TearDown() override
    {
        // Problems the scripted user met during a modal show are collected rather than thrown
        // through the window, so they must be asked for here.
        EXPECT_THAT(user.Faults(), IsEmpty());
        ui::Application().FreeOwnedForms();
        ui::Application().ProcessMessages();
    }

    // Shows the preview for the report and runs the script inside it.
    void Run(std::function<void(TF_Preview&)> script)
    {
        // The script is registered before Execute because Execute returns after the window has
        // closed. Both lambda captures by reference hold for that reason: ran and script outlive
        // the modal show. A script passed in here ends by closing the window itself, with Escape
        // or B_Sair.
        TF_Preview* preview = ui::NewForm<TF_Preview>(&ui::Application());
        bool ran = false;
        user.OnModal("F_Preview", [&](ui::TForm& form) {
            ran = true;
            // The cast to a reference throws std::bad_cast if a form of another class carries this
            // name.
            script(dynamic_cast<TF_Preview&>(form));
        });
        preview->Execute(report);
        preview->Free();
        // Without this check a show that never reached the script would pass with none of its
        // expectations tested.
        EXPECT_TRUE(ran);
    }

    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
    }

    ui::TScriptedUser user;
    Report report;
    std::unique_ptr<TablePipeline> rows;
    int generations = 0;
};

TEST_F(PreviewTest, OpensOnPageOneAndGoesToTheTypedPage)
{
    Run([&](TF_Preview& f) {
        EXPECT_EQ(f.Caption(), "Visualização");
        EXPECT_EQ(f.WindowState(), ui::TWindowState::wsMaximized);
        EXPECT_EQ(QApplication::focusWidget(), f.NumEdit1);
        EXPECT_TRUE(f.Executed);
        // ASSERT returns from the script lambda alone, not from the test body; the page moves
        // below make no sense with another page count.
        ASSERT_EQ(f.ppViewer1->PageCount(), 3);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(f.NumEdit1->Value(), 1);
        EXPECT_EQ(f.L_Status->Caption(), "Página 1 de 3");
        EXPECT_EQ(f.AdrockComboBox1->Text(), "Largura da Página");
        EXPECT_EQ(f.ppViewer1->GetZoomSetting(), ZoomSetting::PageWidth);

        // Selecting first makes the typed digit replace the old number instead of joining it.
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "3");
        Key(f.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(f.NumEdit1->Value(), 3);
        EXPECT_EQ(f.L_Status->Caption(), "Página 3 de 3");

        // A page beyond the last shows the last; the box follows the viewer.
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "9");
        Key(f.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(f.NumEdit1->Value(), 3);
        // Zero is below the first page and is raised to 1, the counterpart of 9 being lowered to
        // 3.
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "0");
        Key(f.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(f.NumEdit1->Value(), 1);
        // From page 1 the four buttons give 1, 2, 3 and 2: SpeedButton3 has nowhere to go back to,
        // SpeedButton5 steps forward, SpeedButton6 reaches the last page and SpeedButton4 steps
        // back.
        f.SpeedButton3->Click();
        EXPECT_EQ(f.NumEdit1->Value(), 1);
        f.SpeedButton5->Click();
        EXPECT_EQ(f.NumEdit1->Value(), 2);
        f.SpeedButton6->Click();
        EXPECT_EQ(f.NumEdit1->Value(), 3);
        f.SpeedButton4->Click();
        EXPECT_EQ(f.NumEdit1->Value(), 2);
        Key(f.NumEdit1, Qt::Key_Escape);
    });
    // Moving between pages shows the document already built; it must not run the report again.
    EXPECT_EQ(generations, 1);
}

TEST_F(PreviewTest, OpensMaximisedAndIsCentredWhenRestored)
{
    Run([&](TF_Preview& f) {
        EXPECT_EQ(f.WindowState(), ui::TWindowState::wsMaximized);
        EXPECT_TRUE(f.isMaximized());
        f.SetWindowState(ui::TWindowState::wsNormal);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The distance is the horizontal plus the vertical offset in pixels, so 8 leaves some room
        // for rounding and the window frame. The available geometry leaves out areas such as a
        // task bar.
        EXPECT_LE((f.geometry().center() - centre).manhattanLength(), 8) << f.geometry().x() << "," << f.geometry().y();
        f.B_Sair->Click();
    });
}

TEST_F(PreviewTest, PageKeysCrossPagesAtTheEdgesAndScrollInside)
{
    Run([&](TF_Preview& f) {
        QScrollBar* v = f.ppViewer1->verticalScrollBar();
        QScrollBar* h = f.ppViewer1->horizontalScrollBar();
        // Page Down moves ten single steps. If the scroll range were shorter, the key would hit
        // the bottom edge and the exact positions below would not hold.
        ASSERT_GT(v->maximum(), 10 * v->singleStep());   // page width zoom: the page is taller than the window
        f.SpeedButton5->Click();                          // page 2, at its top

        // The key goes to the page box, which holds the focus, yet it scrolls the viewer.
        Key(f.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(v->value(), 10 * v->singleStep());
        Key(f.NumEdit1, Qt::Key_Down);
        EXPECT_EQ(v->value(), 11 * v->singleStep());
        Key(f.NumEdit1, Qt::Key_Up);
        // Undoes the two moves down: 11 steps, then 10 after Up, then 0. Arriving at the top does
        // not turn the page; another Page Up from there would.
        Key(f.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);

        // End without Ctrl goes to the bottom of the current page; with Ctrl, further down, it
        // goes to the last page.
        Key(f.NumEdit1, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        Key(f.NumEdit1, Qt::Key_PageDown);   // at the bottom of page 2: page 3 at its top
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(f.NumEdit1->Value(), 3);
        EXPECT_EQ(v->value(), 0);
        Key(f.NumEdit1, Qt::Key_PageUp);     // at the top of page 3: page 2 at its bottom
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(v->value(), v->maximum());
        Key(f.NumEdit1, Qt::Key_Home);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);

        Key(f.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(f.NumEdit1->Value(), 3);
        Key(f.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(f.NumEdit1->Value(), 1);
        Key(f.NumEdit1, Qt::Key_PageUp);     // nothing before the first page
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), 0);

        // Sideways only where the page is wider than the window.
        f.AdrockComboBox1->setFocus();
        f.AdrockComboBox1->setCurrentIndex(7);     // "100%"
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it
        // to set off the zoom change.
        emit f.AdrockComboBox1->activated(7);
        Key(f.NumEdit1, Qt::Key_Right);
        // The range depends on the screen. If the page fits at 100%, the maximum is 0 and the key
        // does nothing; otherwise the bar moves one single step.
        EXPECT_EQ(h->value(), std::min(h->maximum(), h->singleStep()));
        Key(f.NumEdit1, Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
        f.B_Sair->Click();
    });
}

TEST_F(PreviewTest, ZoomChoicesChangeTheZoomWithoutGeneratingAgain)
{
    Run([&](TF_Preview& f) {
        // Page width depends on the window size, so the starting zoom is kept to compare with when
        // the last choice returns to it.
        const double width = f.ppViewer1->Zoom();
        f.AdrockComboBox1->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), f.AdrockComboBox1);
        Key(f.AdrockComboBox1, Qt::Key_Down);      // "Página Inteira"
        EXPECT_EQ(f.ppViewer1->GetZoomSetting(), ZoomSetting::WholePage);
        EXPECT_LT(f.ppViewer1->Zoom(), width);
        EXPECT_EQ(QApplication::focusWidget(), f.NumEdit1);   // back in the page box

        // Indexes 2 and 7 both give a zoom of 1.0. Index 0 comes last so that the loop also proves
        // that page width is worked out again after fixed percentages.
        const struct {
            int index;
            ZoomSetting setting;
            double zoom;
        } choices[] = {{2, ZoomSetting::Percentage, 1.0}, {3, ZoomSetting::Percentage, 0.10},
                       {4, ZoomSetting::Percentage, 0.25}, {5, ZoomSetting::Percentage, 0.50},
                       {6, ZoomSetting::Percentage, 0.75}, {7, ZoomSetting::Percentage, 1.0},
                       {8, ZoomSetting::Percentage, 1.5}, {0, ZoomSetting::PageWidth, width}};
        for (const auto& c : choices) {
            // The previous choice sent the focus back to the page box, so each round has to fetch
            // the list again.
            f.Zoom1->Click();                      // the menu focuses the zoom list
            EXPECT_EQ(QApplication::focusWidget(), f.AdrockComboBox1);
            f.AdrockComboBox1->setCurrentIndex(c.index);
            emit f.AdrockComboBox1->activated(c.index);
            EXPECT_EQ(f.ppViewer1->GetZoomSetting(), c.setting) << c.index;
            EXPECT_DOUBLE_EQ(f.ppViewer1->Zoom(), c.zoom) << c.index;
            EXPECT_EQ(QApplication::focusWidget(), f.NumEdit1);
        }
        // The menu's shortcuts do the same from the keyboard.
        Key(f.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.AdrockComboBox1);
        // Sent to the zoom list, this shows that the shortcut works from there too and leads back
        // to the page box.
        Key(f.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.NumEdit1);
        Key(f.NumEdit1, Qt::Key_Escape);
    });
    EXPECT_EQ(generations, 1);
}

TEST_F(PreviewTest, PrintsThroughThePrintDialogAndEachShowGeneratesAgain)
{
    const auto pdf = test::TestOutputDir() / "preview_print.pdf";
    // A file left from an earlier run could otherwise satisfy the page count.
    std::filesystem::remove(pdf);
    // The answers are used in order: Ctrl+P gets the PDF path, B_Imprime gets the empty name that
    // stands for cancel. The cancelled print must leave the first file as it was.
    user.ChoosePrinterNext(QString::fromStdString(pdf.string()));
    user.ChoosePrinterNext(QString());   // the second time the user cancels the dialog
    // Run is not used here because it frees the window after one show, and this test shows the
    // same window twice.
    TF_Preview* preview = ui::NewForm<TF_Preview>(&ui::Application());
    user.OnModal("F_Preview", [&](ui::TForm& form) {
        auto& f = dynamic_cast<TF_Preview&>(form);
        Key(f.NumEdit1, Qt::Key_P, Qt::ControlModifier);   // Imprime1
        f.B_Imprime->Click();
        f.Sair1->Click();
    });
    preview->Execute(report);
    EXPECT_EQ(test::PdfPageCount(pdf), 3);
    EXPECT_NE(test::PdfText(pdf, 2).find("Página 2 de 3"), std::string::npos);
    EXPECT_NE(test::PdfText(pdf, 3).find("Item 160"), std::string::npos);

    // Added between the two shows, so the second document can contain it only if Execute generates
    // again.
    rows->AddRow({Variant("Item 161")});
    user.OnModal("F_Preview", [&](ui::TForm& form) {
        auto& f = dynamic_cast<TF_Preview&>(form);
        EXPECT_EQ(f.L_Status->Caption(), "Página 1 de 3");
        f.SpeedButton6->Click();
        EXPECT_NE(f.ppViewer1->Document().pages.back().Texts().size(), 0u);
        f.B_Sair->Click();
    });
    preview->Execute(report);
    preview->Free();
    // Two shows and one completed print give 2, so printing reuses the document on display.
    EXPECT_EQ(generations, 2);
}

TEST_F(PreviewTest, FailingReportShowsItsErrorOnceAndTheWindowStays)
{
    std::vector<std::string> errors;
    // The handler holds a reference to the local errors, so it has to be removed before this test
    // returns.
    ui::Application().OnException = [&](QObject*, const std::exception& e) { errors.push_back(e.what()); };
    // Replaces the hook from SetUp and so has to count for itself. Counting before the throw makes
    // a second attempt visible as 2.
    report.BeforePrint = [this](Report&, bool&) {
        ++generations;
        throw DatabaseError("ORA-00942: table or view does not exist");
    };
    Run([&](TF_Preview& f) {
        // The error has already been reported when the script starts, and Execute went on to open
        // the window instead of passing the exception to its caller.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(f.Executed);
        EXPECT_EQ(f.ppViewer1->PageCount(), 0);
        EXPECT_EQ(f.L_Status->Caption(), "Falha na geração do relatório");
        f.AdrockComboBox1->setFocus();
        f.AdrockComboBox1->setCurrentIndex(1);
        emit f.AdrockComboBox1->activated(1);   // the page box takes the focus again
        // With no pages, zooming, paging and scrolling must do nothing; an error raised by them
        // would make the count below 2.
        f.SpeedButton5->Click();
        Key(f.NumEdit1, Qt::Key_PageDown);
        f.B_Sair->Click();
    });
    ui::Application().OnException = nullptr;
    EXPECT_EQ(generations, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ORA-00942: table or view does not exist");
}

TEST_F(PreviewTest, ScreenDeviceOpensThePreview)
{
    // Connects screen output to the preview window. SetUp chose OutputDevice::Screen, so Print
    // below opens the window instead of a printer.
    InstallPreviewHandler();
    user.OnModal("F_Preview", [&](ui::TForm& form) {
        EXPECT_EQ(dynamic_cast<TF_Preview&>(form).ppViewer1->PageCount(), 3);
        form.Close();
    });
    report.Print();
    // The handler belongs to the Report class, not to this report, and would otherwise stay set
    // for the tests that follow.
    Report::SetPreviewHandler({});
    EXPECT_EQ(generations, 1);
}

} // namespace
} // namespace vornu::framework
