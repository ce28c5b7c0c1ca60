#pragma once
// Text on its way to a printer: from UTF-8 into the printer's 8-bit code page (any iconv name). A
// character the code page cannot hold becomes "?", and the caller learns that it happened, so that a
// lost character is reported rather than printed silently wrong.
#include "platform/core/Api.h"
#include <string>
#include <string_view>

namespace vornu::textprint {

// The printer encoding setting: VORNU_PRINTER_ENCODING, "WINDOWS-1252" when unset or empty.
VORNU_API std::string EncodingSetting();

class VORNU_API TextEncoder {
public:
    // GeneralError for an encoding iconv does not know.
    explicit TextEncoder(const std::string& encoding);
    ~TextEncoder();
    TextEncoder(const TextEncoder&) = delete;
    TextEncoder& operator=(const TextEncoder&) = delete;

    // Appends the character's bytes; false when the encoding cannot hold it ("?" appended instead).
    bool Append(char32_t ch, std::string& out);

private:
    void* cd_;
};

// The whole text encoded; `lost` (when given) receives how many characters became "?".
VORNU_API std::string EncodeText(std::string_view text, const std::string& encoding, int* lost = nullptr);

} // namespace vornu::textprint
