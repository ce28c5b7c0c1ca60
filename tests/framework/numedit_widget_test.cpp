// The numeric edit as a control on a form: focus, typing, the range check, painting unfocused.
#include "framework/NumEdit.h"

#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedUser.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

using namespace vornu::ui;

// Tests TNumEdit on a real form, with a plain edit beside it to take the focus away. Moving the
// focus between the two drives most of the checks: it switches between raw and formatted text,
// selects, and runs the range check. The fixture shows a new form before each test and frees it
// afterwards, and the scripted user must then report no faults. The tests need the form visible,
// because focus and painting are checked on the live control.
class TF_Copias : public TForm {
public:
    explicit TF_Copias(QObject* owner) : TForm(owner) {
        setObjectName("F_Copias");
        auto* l = new QVBoxLayout(this);
        NumEdit1 = Make<TNumEdit>(this, "NumEdit1");
        l->addWidget(NumEdit1);
        Edit1 = Make<TEdit>(this, "Edit1");
        l->addWidget(Edit1);
        resize(200, 80);
    }
    TNumEdit* NumEdit1;
    TEdit* Edit1;
};

class NumEditWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the form is built, so that the control starts with a decimal comma and
        // thousands points.
        FormatSettings::ResetToDefaults();
        f = NewForm<TF_Copias>(nullptr);
        f->Show();
    }
    void TearDown() override {
        f->Free();
        EXPECT_TRUE(user.Faults().empty());
    }
    TScriptedUser user;
    TF_Copias* f = nullptr;
};

TEST_F(NumEditWidgetTest, FocusShowsTheRawTextSelectedAndLeavingShowsSeparators) {
    auto* n = f->NumEdit1;
    f->Edit1->setFocus();
    n->SetValue(1234567.5);
    EXPECT_EQ(n->DisplayText(), "1.234.567,50");
    n->setFocus();
    EXPECT_EQ(n->text(), "1234567,50");
    EXPECT_EQ(n->selectedText(), "1234567,50");
    // The text is fully selected on entry, so the first character typed replaces all of it.
    QTest::keyClicks(n, "42,5");
    EXPECT_EQ(n->text(), "42,5");
    // The minus changes the sign wherever the caret stands: "42,5" becomes "-42,5" although the
    // caret is at the end.
    QTest::keyClick(n, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(n->Value(), -42.5);
    n->SetShowSeparator(false);
    n->SetValue(1234.5);
    EXPECT_EQ(n->DisplayText(), "1234,50");
}

TEST_F(NumEditWidgetTest, AClickFromOutsideSelectsAllAndAClickInsidePlacesTheCaret) {
    auto* n = f->NumEdit1;
    n->SetValue(1234.5);
    f->Edit1->setFocus();
    // A press on the unfocused control: the window system gives the focus first, then delivers the press.
    n->setFocus(Qt::MouseFocusReason);
    // The first click after the focus arrives must keep the whole text selected; the second one,
    // inside the focused control, places the caret and drops the selection.
    QTest::mouseClick(n, Qt::LeftButton, {}, QPoint(5, n->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), n);
    EXPECT_EQ(n->selectedText(), "1234,50");
    QTest::mouseClick(n, Qt::LeftButton, {}, QPoint(5, n->height() / 2));
    EXPECT_FALSE(n->hasSelectedText());
    // Changing the decimals rewrites the text from the value and selects it while focused.
    n->SetDecimals(3);
    EXPECT_EQ(n->text(), "1234,500");
    EXPECT_EQ(n->selectedText(), "1234,500");
}

TEST_F(NumEditWidgetTest, TypingGoesThroughTheFilterAndBeeps) {
    auto* n = f->NumEdit1;
    n->SetDecimals(0);
    n->setFocus();
    const int beeps = Application().BeepCount();
    // With no decimals both "a" and "," are refused with a beep each, and the digits around them
    // pass, which leaves "123" and two beeps.
    QTest::keyClicks(n, "12a,3");
    EXPECT_EQ(n->text(), "123");
    EXPECT_EQ(Application().BeepCount(), beeps + 2);
    // A handler that replaces the character is honoured before the filter.
    n->OnKeyPress = [](QObject*, char16_t& k) {
        if (k == u'x') k = u'9';
    };
    QTest::keyClicks(n, "x");
    EXPECT_EQ(n->text(), "1239");
}

// The limits are inclusive, so 10 in 1 to 10 may leave and 11 may not. Both limits at 0 mean no
// check, which lets 1e9 pass. A single 0 is still a limit: 1 is refused in -10 to 0. A refused
// exit raises OnOutOfRange in place of OnExit, keeps the focus and selects the text.
TEST_F(NumEditWidgetTest, OutOfRangeKeepsTheFocusWithoutTheExitEvent) {
    struct Case {
        double min, max, value;
        bool staysIn;
    };
    const Case cases[] = {
        {1, 10, 11, true}, {1, 10, 10, false}, {1, 10, 1, false}, {0, 0, 1e9, false},
        {-10, 0, 1, true}, {-10, 0, -10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* n = f->NumEdit1;
        n->MinValue = c.min;
        n->MaxValue = c.max;
        int exits = 0, outs = 0;
        n->OnExit = [&](QObject*) { ++exits; };
        n->OnOutOfRange = [&](QObject* s) {
            EXPECT_EQ(s, n);
            ++outs;
        };
        n->setFocus();
        n->SetValue(c.value);
        // The attempt to leave is what triggers the check; SetValue alone accepts a value outside
        // the limits.
        f->Edit1->setFocus();
        EXPECT_EQ(QApplication::focusWidget() == n, c.staysIn);
        EXPECT_EQ(exits, c.staysIn ? 0 : 1);
        EXPECT_EQ(outs, c.staysIn ? 1 : 0);
        if (c.staysIn) {
            EXPECT_EQ(n->selectedText(), n->text());
        }
        // OnExit and the limits are cleared before the focus moves. Otherwise a control that still
        // holds a refused value would keep the focus, and the next case would not start from
        // outside.
        n->OnExit = nullptr;
        n->MinValue = n->MaxValue = 0;
        f->Edit1->setFocus();
    }
    // Without OnOutOfRange the control beeps.
    auto* n = f->NumEdit1;
    n->OnOutOfRange = nullptr;
    n->MinValue = 1;
    n->MaxValue = 2;
    n->setFocus();
    n->SetValue(5);
    // Read just before the attempt to leave, so that only the beep of the refused exit is counted.
    const int beeps = Application().BeepCount();
    f->Edit1->setFocus();
    EXPECT_EQ(Application().BeepCount(), beeps + 1);
    EXPECT_EQ(QApplication::focusWidget(), n);
    n->MinValue = n->MaxValue = 0;
}

TEST_F(NumEditWidgetTest, PaintsTheFormattedValueWithItsAlignmentWhenUnfocused) {
    auto* n = f->NumEdit1;
    n->SetDecimals(0);
    n->SetValue(1234567);
    f->Edit1->setFocus();
    // Finds the leftmost and rightmost columns with dark pixels in a picture of the control. The
    // text is not compared, only where it lies, so the font does not matter.
    auto inkColumns = [&](TAlignment a) {
        n->SetAlignment(a);
        const QImage img = n->grab().toImage();
        // Start values for an empty picture: first stays at the width and last at -1, so the
        // ASSERT_LT below fails when nothing was painted.
        int first = img.width(), last = -1;
        // Takes the background from the middle near the top, above the text. A pixel counts as ink
        // when it is more than 80 grey levels darker, and the margins in the loops keep the frame
        // out.
        const QRgb bg = img.pixel(img.width() / 2, 2);
        for (int x = 3; x < img.width() - 3; ++x)
            for (int y = 4; y < img.height() - 4; ++y)
                if (qGray(img.pixel(x, y)) < qGray(bg) - 80) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    const auto right = inkColumns(TAlignment::taRightJustify);
    const auto left = inkColumns(TAlignment::taLeftJustify);
    const auto centre = inkColumns(TAlignment::taCenter);
    ASSERT_LT(right.first, right.second) << "nothing painted";
    // Only the order of the left edges is checked: left, then centre, then right. That holds for
    // any font as long as the text is narrower than the control.
    EXPECT_LT(left.first, centre.first);
    EXPECT_LT(centre.first, right.first);
    EXPECT_EQ(n->text(), "1234567");   // the text itself has no separators
}

} // namespace
} // namespace vornu::framework
