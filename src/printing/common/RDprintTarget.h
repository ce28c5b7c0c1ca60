#pragma once
// The layout engine printing on the form's text-print component: print text with the style set and the
// no-colour value (or without a style set), and new page. The component checks each print itself and
// reports a refused one through its own events; the engine goes on, as the layouts do.
#include "printing/common/PrintTarget.h"

namespace vornu::textprint {
class TRDprint;
}

namespace vornu::printing {

class RDprintTarget : public PrintTarget {
public:
    // `componentName` names the member in the error raised for a form without that component.
    RDprintTarget(textprint::TRDprint* component, const char* componentName);

    void PrintText(int line, int column, const std::string& text, std::optional<int> style) override;
    void NewPage() override;

private:
    textprint::TRDprint& component_;
};

} // namespace vornu::printing
