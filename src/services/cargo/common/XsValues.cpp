/*
 * Checks a decimal's text while the object is being constructed and reports the end of date-times
 * and decimals to ReleaseTrace; a rejected text throws from the constructor, so that object never
 * sends a notice.
 */
#include "services/cargo/common/XsValues.h"

#include "platform/core/Exceptions.h"
#include "services/cargo/common/ReleaseTrace.h"

namespace vornu::services {

XsDateTime::~XsDateTime() { ReleaseTrace::Notify("dateTime", this); }

XsDecimal::XsDecimal(std::string_view text) : text_(text)
{
    if (!IsValid(text))
        throw ConversionError("'" + std::string(text) + "' is not a valid decimal value");
}

XsDecimal::~XsDecimal() { ReleaseTrace::Notify("decimal", this); }

bool XsDecimal::IsValid(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // One digit is enough on either side of the point: "5." and ".5" pass, while "-", "." and an
    // empty text fail.
    return digits > 0;
}

} // namespace vornu::services
