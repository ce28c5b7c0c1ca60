#pragma once
// The printable controls of a band. Positions are in report units relative to the band; a control that
// is not enabled does not print.
#include "platform/core/Api.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportTypes.h"
#include <QImage>
#include <memory>
#include <string>
#include <vector>

namespace vornu::report {

struct PrintContext;
class DataPipeline;

class VORNU_API ReportControl {
public:
    explicit ReportControl(std::string name) : name_(std::move(name)) {}
    virtual ~ReportControl() = default;
    ReportControl(const ReportControl&) = delete;
    ReportControl& operator=(const ReportControl&) = delete;

    const std::string& Name() const { return name_; }

    double left = 0, top = 0, width = 64, height = 17;
    bool enabled = true;
    int tag = 0;
    Frame frame;

    // How far below the band's top this control reaches when printed now; stretching controls grow.
    virtual double Bottom(const PrintContext& ctx) const;
    // Places the control's items on the page, the band's top-left corner being at (bandLeft, bandTop).
    virtual void Emit(PrintContext& ctx, double bandTop, double bandHeight) const = 0;

protected:
    void EmitFrame(PrintContext& ctx, const RectF& rect) const;

private:
    std::string name_;
};

// Shared by the controls that print one text.
class VORNU_API TextControl : public ReportControl {
public:
    using ReportControl::ReportControl;
    FontSpec font;
    HAlign alignment = HAlign::Left;
    bool autoSize = true;        // the width follows the text
    bool alignToBand = false;    // the alignment places the control in the band, not the text in the control
    bool wordWrap = false;
    std::optional<Color> color;  // background; none is transparent

    // The text this control prints for the current row and page.
    virtual std::string Text(const PrintContext& ctx) const = 0;
    double Bottom(const PrintContext& ctx) const override;
    void Emit(PrintContext& ctx, double bandTop, double bandHeight) const override;

protected:
    // Where the text goes, relative to the band, for a text of that width.
    RectF Placement(const PrintContext& ctx, double textWidth) const;
    std::vector<std::string> Lines(const PrintContext& ctx, const std::string& text) const;
    virtual bool Stretches() const { return false; }
};

class VORNU_API Label : public TextControl {
public:
    using TextControl::TextControl;
    std::string caption;
    std::string Text(const PrintContext&) const override { return caption; }
};

// The display text of a field of the report's pipeline (or of a pipeline of its own).
class VORNU_API DBText : public TextControl {
public:
    using TextControl::TextControl;
    std::string dataField;
    DataPipeline* pipeline = nullptr;
    std::string Text(const PrintContext& ctx) const override;
};

// Several lines of text, fixed or from a field, wrapped to its width; with stretch on it grows downwards
// to hold the whole text and its band grows with it.
class VORNU_API Memo : public TextControl {
public:
    explicit Memo(std::string name) : TextControl(std::move(name)) { autoSize = false; wordWrap = true; }
    std::string lines;           // used when no field is named
    std::string dataField;
    DataPipeline* pipeline = nullptr;
    bool stretch = true;
    std::string Text(const PrintContext& ctx) const override;

protected:
    bool Stretches() const override { return stretch; }
};

enum class SysDataKind { DateTime, Date, Time, PageNumber, PageCount, PageNofM, ReportTitle };

// Data of the print run: the time it started, the page number, the number of pages, the title. Texts
// that need the number of pages are filled in once the last page is known.
class VORNU_API SysData : public TextControl {
public:
    using TextControl::TextControl;
    SysDataKind kind = SysDataKind::DateTime;
    std::string text;            // printed before the data
    std::string displayFormat;   // date/time pattern; empty: the short date and long time
    std::string Text(const PrintContext& ctx) const override;
    // The text once the page count is known.
    std::string FinalText(int pageNumber, int pageCount, const PrintContext& ctx) const;
    void Emit(PrintContext& ctx, double bandTop, double bandHeight) const override;
};

class VORNU_API Image : public ReportControl {
public:
    using ReportControl::ReportControl;
    std::shared_ptr<const QImage> picture;   // none or null: prints nothing
    bool stretch = false;
    bool center = false;
    void Emit(PrintContext& ctx, double bandTop, double bandHeight) const override;
};

enum class ShapeType { Rectangle, Circle, HorLine, VertLine, TopAndBottom, RightAndLeft, TopLine, BottomLine };

// Shapes and rules. HorLine and VertLine run through the middle of the control; TopLine and BottomLine
// along its edges.
class VORNU_API Shape : public ReportControl {
public:
    using ReportControl::ReportControl;
    ShapeType shape = ShapeType::Rectangle;
    double penWidth = 1;
    Color penColor = Color::Black();
    std::optional<Color> brush;
    void Emit(PrintContext& ctx, double bandTop, double bandHeight) const override;
};

// A box ticked by its own value or by a field (true, non-zero numbers, "S", "T", "1" tick it).
class VORNU_API CheckBox : public ReportControl {
public:
    explicit CheckBox(std::string name) : ReportControl(std::move(name)) { width = height = 14; }
    bool checked = false;
    std::string dataField;
    DataPipeline* pipeline = nullptr;
    bool IsChecked(const PrintContext& ctx) const;
    void Emit(PrintContext& ctx, double bandTop, double bandHeight) const override;
};

} // namespace vornu::report
