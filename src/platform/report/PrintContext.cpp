/*
 * Turns a frame's enabled edges into separate line items on the current page, which must be set
 * beforehand.
 */
#include "platform/report/PrintContext.h"

namespace vornu::report {

void PrintContext::AddFrame(const Frame& frame, const RectF& r, const std::string& owner)
{
    auto line = [&](double x1, double y1, double x2, double y2) {
        PageItem item;
        item.kind = ItemKind::Line;
        // Stored as a start and an extent: an edge from (10, 20) to (10, 50) has width 0 and
        // height 30.
        item.rect = RectF{x1, y1, x2 - x1, y2 - y1};
        item.penWidth = frame.width;
        item.penColor = frame.color;
        item.name = owner;
        Add(std::move(item));
    };
    if (frame.top)
        line(r.left, r.top, r.right(), r.top);
    if (frame.bottom)
        line(r.left, r.bottom(), r.right(), r.bottom());
    if (frame.left)
        line(r.left, r.top, r.left, r.bottom());
    if (frame.right)
        line(r.right(), r.top, r.right(), r.bottom());
}

} // namespace vornu::report
