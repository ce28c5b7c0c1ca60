#pragma once
// The state of one print run that controls read while placing their items.
#include "platform/core/DateTime.h"
#include "platform/report/PageModel.h"
#include <string>
#include <vector>

namespace vornu::report {

class DataPipeline;
class SysData;

struct PrintContext {
    Page* page = nullptr;
    int pageIndex = 0;           // 0-based
    double bandLeft = 0;
    double bandWidth = 0;
    DateTime printedAt;
    DataPipeline* pipeline = nullptr;
    std::string title;

    // Items whose text waits for the page count.
    struct PendingCount {
        int pageIndex;
        std::size_t itemIndex;
        const SysData* control;
        double bandLeft;
        double bandWidth;
    };
    std::vector<PendingCount> pendingCounts;

    int PageNumber() const { return pageIndex + 1; }
    void Add(PageItem item) { page->items.push_back(std::move(item)); }
    // The lines of a frame around the rectangle, one item per edge that has one, named after their owner
    // (a band or a control).
    void AddFrame(const Frame& frame, const RectF& rect, const std::string& owner);
};

} // namespace vornu::report
