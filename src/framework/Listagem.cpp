/*
 * Builds a columnar report from what a grid shows. Each CriaRelatorio overload takes the data set
 * from its kind of grid, connects it to the report and passes the columns on one by one; the
 * AdicionaColuna overloads reduce them to caption, width, field and alignment. The last overload
 * places a heading and a data text at the same left edge. The controls already in the header band
 * are the running state: they give the position and the number of the next column, so the order of
 * calls is the order on paper.
 */
#include "framework/Listagem.h"

#include "platform/db/Field.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridView.h"

#include <algorithm>

namespace vornu::framework {

using namespace vornu::report;
using db::FieldType;

namespace {

// Numbers are right-aligned everywhere; the grid views also right-align texts and date-times.
HAlign AlignmentOf(const db::TDataSet& dataSet, const std::string& fieldName, bool gridView)
{
    const db::TField* field = dataSet.FindField(fieldName);
    // A column whose field is not in the data set still gets a place, aligned left.
    if (field == nullptr)
        return HAlign::Left;
    switch (field->DataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
        return HAlign::Right;
    case FieldType::String:
    case FieldType::DateTime:
        return gridView ? HAlign::Right : HAlign::Left;
    default:
        return HAlign::Left;
    }
}

} // namespace

TF_Listagem5::TF_Listagem5()
    : ColumnHeaderBand1(QuickRep.AddBand("ColumnHeaderBand1", BandType::ColumnHeader, 20)),
      DetailBand1(QuickRep.AddBand("DetailBand1", BandType::Detail, 17))
{
    QRBand2.height = 66;
    QRLabel1.top = 40;
    QRImage1.height = 61;
    QRShape2.enabled = false;
    ShapeRodape.enabled = false;
    QRBand4.frame.top = true;
    ColumnHeaderBand1.color = Color::Silver();
    DetailBand1.color = Color::White();
}

void TF_Listagem5::UseDataSet(db::TDataSet& dataSet)
{
    QuickRep.SetPipeline(std::make_unique<DataSetPipeline>(dataSet));
}

// Without a grid or a data set it returns before touching the report. Columns are appended, so a
// second call adds to those already there.
void TF_Listagem5::CriaRelatorio(ui::TDBGrid* Grid)
{
    db::TDataSet* dataSet = Grid != nullptr ? Grid->DataSet() : nullptr;
    if (dataSet == nullptr)
        return;
    UseDataSet(*dataSet);
    for (const ui::TColumn& column : Grid->Columns())
        AdicionaColuna(column, *dataSet);
}

void TF_Listagem5::CriaRelatorio(ui::TGridTableView* cxGridTV)
{
    db::TDataSet* dataSet = cxGridTV != nullptr ? cxGridTV->DataSet() : nullptr;
    if (dataSet == nullptr)
        return;
    UseDataSet(*dataSet);
    for (int i = 0; i < cxGridTV->ColumnCount(); ++i)
        AdicionaColuna(*cxGridTV->Columns(i), *dataSet);
}

// Unlike the other two overloads, this one leaves out columns hidden in the view.
void TF_Listagem5::CriaRelatorio(ui::TGridBandedTableView* cxGridBDTV)
{
    db::TDataSet* dataSet = cxGridBDTV != nullptr ? cxGridBDTV->DataSet() : nullptr;
    if (dataSet == nullptr)
        return;
    UseDataSet(*dataSet);
    for (int i = 0; i < cxGridBDTV->ColumnCount(); ++i) {
        const ui::TGridColumn& column = *cxGridBDTV->Columns(i);
        if (column.Visible())
            AdicionaColuna(column, *dataSet);
    }
}

void TF_Listagem5::AdicionaColuna(const ui::TColumn& Column, db::TDataSet& DataSet)
{
    const std::string fieldName = Column.FieldName.toStdString();
    std::string caption = Column.Title.toStdString();
    if (caption.empty()) {
        // A column without a title shows its field's label, as the grid itself does.
        const db::TField* field = DataSet.FindField(fieldName);
        // A field missing from the data set leaves its plain name as the heading.
        caption = field != nullptr ? field->DisplayLabel() : fieldName;
    }
    AdicionaColuna(caption, Column.Width, fieldName, AlignmentOf(DataSet, fieldName, false));
}

void TF_Listagem5::AdicionaColuna(const ui::TGridColumn& Column, db::TDataSet& DataSet)
{
    const std::string fieldName = Column.FieldName().toStdString();
    AdicionaColuna(Column.Caption().toStdString(), Column.Width(), fieldName, AlignmentOf(DataSet, fieldName, true));
}

// Places one column to the right of the existing ones and takes it out again if it does not fit.
// With columns 120 and 80 wide, the first starts at 0 and the second at 120, ending at 200.
void TF_Listagem5::AdicionaColuna(const std::string& caption, int width, const std::string& fieldName,
                                  HAlign alignment)
{
    double left = 0;
    for (const auto& control : ColumnHeaderBand1.Controls())
        left = std::max(left, control->left + control->width);

    // The heading and the data text share the number, starting at 1. A column that was taken out
    // frees its number for the next one.
    const std::string n = std::to_string(ColumnHeaderBand1.Controls().size() + 1);
    Label& label = ColumnHeaderBand1.Add<Label>("QRLabelColuna" + n);
    label.autoSize = false;
    label.caption = caption;
    label.left = left;
    label.top = 3;
    label.width = width;
    label.height = 15;
    label.font.bold = true;
    label.alignment = alignment;

    DBText& text = DetailBand1.Add<DBText>("QRDBTextColuna" + n);
    text.autoSize = false;
    text.dataField = fieldName;
    text.left = label.left;
    text.top = 1;
    text.width = label.width;
    text.height = 15;
    text.alignment = alignment;

    const double right = text.left + text.width;
    // The first column past the edge turns the page to landscape; the orientation test keeps the
    // four base controls from being shifted a second time.
    if (right > QuickRep.BandWidth() && QuickRep.page.orientation == Orientation::Portrait) {
        QuickRep.page.orientation = Orientation::Landscape;
        for (ReportControl* control : {static_cast<ReportControl*>(&QRLabel5), static_cast<ReportControl*>(&QRSysData1),
                                       static_cast<ReportControl*>(&QRLabel6), static_cast<ReportControl*>(&QRSysData2)})
            control->left += kLandscapeShift;
    }
    // BandWidth is asked again because the page may just have been turned. A column that is still
    // too wide leaves both bands together, so headings and data stay paired, and a narrower one
    // added later can take its place. The references label and text must not be used after this.
    if (right > QuickRep.BandWidth()) {
        ColumnHeaderBand1.Remove(&label);
        DetailBand1.Remove(&text);
    }
}

} // namespace vornu::framework
