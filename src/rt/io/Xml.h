// XML reader for layout texts and other XML the game reads: element names,
// attributes in written order, child elements in document order, text.
// Comments, processing instructions and white space between elements are
// dropped; the standard entities and character references are decoded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/Error.h"

namespace rt {

// The app runtime raises TypeError #1090 for malformed XML.
class XMLError : public Error {
public:
    explicit XMLError(const std::string& msg) : Error(msg, 1090) {}
    const char* name() const override { return "TypeError"; }
};

class XmlElement {
public:
    std::string name;
    // In the order written.
    std::vector<std::pair<std::string, std::string>> attributes;
    // Child elements in document order.
    std::vector<std::shared_ptr<XmlElement>> children;
    // The element's own text (text and CDATA directly inside it, joined).
    std::string text;

    // The attribute's value, or null when the element has none of that name.
    const std::string* attribute(std::string_view attrName) const;
    bool hasAttribute(std::string_view attrName) const { return attribute(attrName) != nullptr; }
    // The first child element of that name, or null.
    std::shared_ptr<XmlElement> child(std::string_view childName) const;
};

using XmlElementPtr = std::shared_ptr<XmlElement>;

// Parses a document and returns its root element. Raises XMLError (with
// the parser's description and the byte offset) for malformed text or a
// text without an element.
// Elements may nest at most this deep (XMLError beyond).
constexpr int kMaxXmlDepth = 256;
XmlElementPtr parseXml(std::string_view text);

}  // namespace rt
