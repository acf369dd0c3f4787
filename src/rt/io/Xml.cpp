/*
 * Turns XML text into a tree of XmlElement objects. parseXml() lets pugixml parse the text, checks
 * that there is exactly one root element, and hands it to convertNode(), which copies names,
 * attributes, text and children recursively. The result holds its own strings, so it outlives the
 * pugixml document.
 */
#include "rt/io/Xml.h"

#include <pugixml.hpp>

namespace rt {

namespace {

// The root has depth 1, so 256 levels pass and an element at level 257 raises XMLError.
XmlElementPtr convertNode(const pugi::xml_node& node, int depth) {
    // Deeper nesting than any layout has would only exhaust the stack.
    if (depth > kMaxXmlDepth)
        throw XMLError("Error #1090: XML parser failure: elements nested deeper than " + std::to_string(kMaxXmlDepth));
    auto e = std::make_shared<XmlElement>();
    e->name = node.name();
    for (const pugi::xml_attribute& a : node.attributes()) {
        // The parser itself lets a repeated attribute through; XML does not.
        if (e->attribute(a.name()))
            throw XMLError(std::string("Error #1090: XML parser failure: attribute \"") + a.name() +
                           "\" repeated in element <" + e->name + ">");
        e->attributes.emplace_back(a.name(), a.value());
    }
    for (const pugi::xml_node& c : node.children()) {
        // The text pieces around a child element are joined: "one" before it and "two" after it
        // give "onetwo", and the child's place among them is not kept.
        if (c.type() == pugi::node_element) e->children.push_back(convertNode(c, depth + 1));
        else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) e->text += c.value();
    }
    return e;
}

}  // namespace

const std::string* XmlElement::attribute(std::string_view attrName) const {
    for (const auto& [k, v] : attributes) {
        if (k == attrName) return &v;
    }
    return nullptr;
}

std::shared_ptr<XmlElement> XmlElement::child(std::string_view childName) const {
    for (const auto& c : children) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

XmlElementPtr parseXml(std::string_view text) {
    pugi::xml_document doc;
    // Default parsing: entities and character references decoded, comments
    // and white-space-only text dropped, line ends normalised.
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        throw XMLError(std::string("Error #1090: XML parser failure: ") + r.description() + " at byte " +
                       std::to_string(r.offset));
    pugi::xml_node root = doc.document_element();
    if (!root) throw XMLError("Error #1090: XML parser failure: the text holds no element");
    // pugixml accepts several top-level elements, so the siblings after the first are searched
    // here; comments there are allowed.
    bool extra = false;
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling())
        extra = extra || n.type() == pugi::node_element;
    if (extra)
        throw XMLError("Error #1090: XML parser failure: a second root element");
    return convertNode(root, 1);
}

}  // namespace rt
