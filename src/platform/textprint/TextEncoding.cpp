#include "platform/textprint/TextEncoding.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

#include <iconv.h>

#include <cstdlib>

namespace vornu::textprint {

std::string EncodingSetting()
{
    const char* value = std::getenv("VORNU_PRINTER_ENCODING");
    return value != nullptr && *value != '\0' ? std::string(value) : std::string("WINDOWS-1252");
}

TextEncoder::TextEncoder(const std::string& encoding)
    : cd_(iconv_open(encoding.c_str(), "UTF-32LE"))
{
    if (cd_ == reinterpret_cast<void*>(-1))
        throw GeneralError("Codificação de impressão desconhecida: " + encoding + ".");
}

TextEncoder::~TextEncoder()
{
    iconv_close(static_cast<iconv_t>(cd_));
}

bool TextEncoder::Append(char32_t ch, std::string& out)
{
    // One character at a time, so that the one the encoding cannot hold is the one replaced.
    char in[4] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF),
                  static_cast<char>((ch >> 16) & 0xFF), static_cast<char>((ch >> 24) & 0xFF)};
    char buffer[16];
    char* inPtr = in;
    std::size_t inLeft = sizeof in;
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // A count above 0 means iconv substituted something on its own: lost all the same.
    if (done == static_cast<std::size_t>(-1) || done > 0 || inLeft != 0) {
        out += '?';
        return false;
    }
    // Stateful encodings end with their shift back to the initial state.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
}

std::string EncodeText(std::string_view text, const std::string& encoding, int* lost)
{
    TextEncoder encoder(encoding);
    std::string out;
    int missing = 0;
    for (char32_t ch : utf8::Decode(text))
        missing += encoder.Append(ch, out) ? 0 : 1;
    if (lost != nullptr)
        *lost = missing;
    return out;
}

} // namespace vornu::textprint
