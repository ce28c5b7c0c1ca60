#pragma once
// Where the layout engine prints: the two operations a layout uses on the host's text-print component.
// The component itself sits behind an adapter; tests print into a recorder (RecordingTarget.h).
#include <optional>
#include <string>

namespace vornu::printing {

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // A text at (line, column) of the current page; no style set means the call without one.
    virtual void PrintText(int line, int column, const std::string& text, std::optional<int> style) = 0;
    virtual void NewPage() = 0;
};

} // namespace vornu::printing
