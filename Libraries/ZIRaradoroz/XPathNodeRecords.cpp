/*
 * Parses XML bytes with libxml2, evaluates an XPath expression and copies the selected nodes into
 * plain records, so the result does not point into the parsed tree. performXMLXPathQuery hands
 * each selected node to recordFor, which picks the builder by node type. elementRecord calls
 * itself for child elements, so one record carries the whole element subtree below its node.
 */
#include "XPathNodeRecords.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <memory>
#include <string_view>

#include "xml/Document.h"

namespace {

// libxml2 uses null for absent content, and a std::string must not be built from null.
std::string text(const xmlChar* content) { return content ? reinterpret_cast<const char*>(content) : ""; }

// libxml2 keeps the prefix apart from the local name: prefix "atom" and name "link" give
// "atom:link".
std::string nodeName(const xmlNode* node) {
    std::string name = text(node->name);
    if (node->ns && node->ns->prefix) name = text(node->ns->prefix) + ":" + name;
    return name;
}

std::string attributeValue(xmlNode* attribute) {
    // The returned buffer belongs to the caller, so it is copied and then released with xmlFree.
    xmlChar* value = xmlNodeGetContent(attribute);
    std::string result = text(value);
    xmlFree(value);
    return result;
}

core::Value::Dictionary attributeRecord(xmlNode* attribute) {
    const std::string value = attributeValue(attribute);
    return {{"attributeName", nodeName(attribute)}, {"attributeContent", value}, {"nodeContent", value}};
}

core::Value::Dictionary elementRecord(xmlNode* node) {
    core::Value::Dictionary record{{"nodeName", nodeName(node)}};
    std::string ownText;
    core::Value::Array children;
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            // Text on both sides of a child element is joined without a separator: "one", child,
            // "two" gives "onetwo".
            ownText += text(child->content);
        } else if (child->type == XML_ELEMENT_NODE) {
            children.emplace_back(elementRecord(child));
        }
    }
    if (!ownText.empty()) record["nodeContent"] = ownText;
    core::Value::Array attributes;
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
        attributes.emplace_back(attributeRecord(reinterpret_cast<xmlNode*>(attribute)));
    if (!attributes.empty()) record["nodeAttributeArray"] = std::move(attributes);
    if (!children.empty()) record["nodeChildArray"] = std::move(children);
    return record;
}

std::optional<core::Value::Dictionary> recordFor(xmlNode* node) {
    switch (node->type) {
        case XML_ELEMENT_NODE: return elementRecord(node);
        case XML_ATTRIBUTE_NODE: return attributeRecord(node);
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            return core::Value::Dictionary{{"nodeName", "text"}, {"nodeContent", text(node->content)}};
        // Other node types, such as comments, get no record and are left out of the list.
        default: return std::nullopt;
    }
}

struct FreeContext {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct FreeObject {
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

}  // namespace

std::optional<core::Value::Array> XPathNodeRecords::performXMLXPathQuery(const core::Data& xml,
                                                                       const std::string& query) {
    const auto parsed =
        xml::Document::parse(std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()));
    if (!parsed.document) return std::nullopt;
    // Declared after the parsed document, and before the result, so that destruction runs result,
    // context, document.
    std::unique_ptr<xmlXPathContext, FreeContext> context(xmlXPathNewContext(parsed.document->handle()));
    if (!context) return std::nullopt;
    std::unique_ptr<xmlXPathObject, FreeObject> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(query.c_str()), context.get()));
    if (!result) return std::nullopt;
    core::Value::Array records;
    // An expression that yields a number or string, such as count(//item), gives an empty list,
    // not nullopt.
    if (result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            if (auto record = recordFor(result->nodesetval->nodeTab[i])) records.emplace_back(std::move(*record));
        }
    }
    return records;
}
