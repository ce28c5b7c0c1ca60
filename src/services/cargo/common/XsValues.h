#pragma once
// The value objects that message records own: an XML Schema date-time, an exact decimal kept as its
// text, and a shared XML document (the embedded schema of a returned data set).
#include "platform/core/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vornu::services {

// An XML Schema dateTime: the local date-time and, when the text carried one, its offset from UTC.
class XsDateTime {
public:
    XsDateTime() = default;
    explicit XsDateTime(DateTime value, std::optional<int> utcOffsetMinutes = std::nullopt)
        : value_(value), utcOffsetMinutes_(utcOffsetMinutes) {}
    ~XsDateTime();
    XsDateTime(const XsDateTime&) = default;
    XsDateTime& operator=(const XsDateTime&) = default;

    DateTime Value() const { return value_; }
    void SetValue(DateTime value) { value_ = value; }
    std::optional<int> UtcOffsetMinutes() const { return utcOffsetMinutes_; }

private:
    DateTime value_{};
    std::optional<int> utcOffsetMinutes_;
};

// An XML Schema decimal held as its canonical text: never converted through binary floating point, so
// money and weights keep every digit.
class XsDecimal {
public:
    XsDecimal() : text_("0") {}
    // Throws ConversionError unless the text is an XML Schema decimal ("-12.50", "+.5", "3").
    explicit XsDecimal(std::string_view text);
    ~XsDecimal();
    XsDecimal(const XsDecimal&) = default;
    XsDecimal& operator=(const XsDecimal&) = default;

    const std::string& Text() const { return text_; }
    static bool IsValid(std::string_view text);

private:
    std::string text_;
};

// An XML document shared by counted reference: the record holding it releases its reference, and the
// document goes with the last one.
class XmlDocument {
public:
    explicit XmlDocument(std::string xml) : xml_(std::move(xml)) {}
    const std::string& Xml() const { return xml_; }

private:
    std::string xml_;
};

using XmlDocumentRef = std::shared_ptr<XmlDocument>;

} // namespace vornu::services
