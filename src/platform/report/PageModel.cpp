/*
 * Works out the printable area of a sheet and searches a page's items by kind or name.
 */
#include "platform/report/PageModel.h"

namespace vornu::report {

RectF PageSetup::Printable() const
{
    const double left = MmToUnits(leftMarginMm);
    const double top = MmToUnits(topMarginMm);
    // The third and fourth values are width and height, so both opposite margins come off the
    // paper size.
    return RectF{left, top, PaperWidth() - left - MmToUnits(rightMarginMm),
                 PaperHeight() - top - MmToUnits(bottomMarginMm)};
}

std::vector<std::string> Page::Texts() const
{
    std::vector<std::string> out;
    for (const PageItem& item : items)
        if (item.kind == ItemKind::Text)
            out.push_back(item.text);
    return out;
}

// Returns the first match in placing order, or null. The pointer holds only until the item list
// changes.
const PageItem* Page::FindByName(const std::string& name) const
{
    for (const PageItem& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

std::vector<const PageItem*> Page::FindAllByName(const std::string& name) const
{
    std::vector<const PageItem*> out;
    for (const PageItem& item : items)
        if (item.name == name)
            out.push_back(&item);
    return out;
}

} // namespace vornu::report
