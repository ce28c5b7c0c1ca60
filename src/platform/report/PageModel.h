#pragma once
// A generated report: pages of positioned items in report units, measured from the paper's top-left
// corner. Nothing here knows about windows; PagePainter draws it on any Qt paint device.
#include "platform/core/Api.h"
#include "platform/report/ReportTypes.h"
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornu::report {

enum class ItemKind {
    Text,       // text in its rectangle (lines split by '\n'; never wrapped again when painted)
    Line,       // from (left, top) to (right, bottom)
    Rectangle,  // outline and/or fill
    Ellipse,
    Image,
    CheckBox,   // a small box, ticked or not
};

struct VORNU_API PageItem {
    ItemKind kind = ItemKind::Text;
    RectF rect;
    std::string name;        // the control that produced it ("" for band backgrounds and frames)
    // Text
    std::string text;
    FontSpec font;
    HAlign align = HAlign::Left;
    bool clip = true;        // text is cut at its rectangle
    // Lines and shapes
    double penWidth = 1;     // 0 draws no outline
    Color penColor = Color::Black();
    std::optional<Color> fill;   // none: transparent
    // Image
    std::shared_ptr<const QImage> image;
    bool stretch = false;    // scaled to the rectangle; else natural size at the top-left
    bool center = false;     // natural size centred in the rectangle
    // Check box
    bool checked = false;
};

struct VORNU_API Page {
    std::vector<PageItem> items;
    // Texts of the items, in the order they were placed; what a reader of the page would see.
    std::vector<std::string> Texts() const;
    const PageItem* FindByName(const std::string& name) const;
    std::vector<const PageItem*> FindAllByName(const std::string& name) const;
};

struct VORNU_API ReportDocument {
    PageSetup setup;
    std::string title;
    std::vector<Page> pages;
    int PageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace vornu::report
