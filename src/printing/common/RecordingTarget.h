#pragma once
// A print target that keeps what was printed: every call in order, and the pages as they would come out
// of the printer (a later non-blank character replaces an earlier one, a blank never erases one, as on
// paper). The golden tests compare both with hand-written files.
#include "printing/common/PrintTarget.h"

#include <optional>
#include <string>
#include <vector>

namespace vornu::printing {

class RecordingTarget : public PrintTarget {
public:
    struct Call {
        int page;
        int line;
        int column;
        int order;                   // position among all calls, from 1
        std::optional<int> style;
        std::string text;
    };

    void PrintText(int line, int column, const std::string& text, std::optional<int> style) override;
    void NewPage() override;

    const std::vector<Call>& Calls() const { return calls_; }
    int PageCount() const { return pages_; }
    // The page's lines 1 to the last line printed on it, trailing blanks cut (page from 1).
    std::vector<std::string> Page(int page) const;
    // Every page with numbered lines ("== page 1 ==", "15|text"), blank lines shown as "15|".
    std::string RenderPages() const;
    // The calls sorted by (page, line, column, order), one per line: "p1 15:5 #3 {64} |text|".
    std::string RenderCalls() const;

private:
    std::vector<Call> calls_;
    int pages_ = 1;
};

} // namespace vornu::printing
