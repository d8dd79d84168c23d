/*
 * Reads a parsed libxml2 tree through small values that pair a raw node pointer with shared
 * ownership of its document. Name, text and attribute reads follow the tree's own links, while
 * first, last and all go through evaluate, which runs one XPath query and returns raw nodes for
 * them to wrap. Wrapped results get the same document_, since the raw pointers are good only while
 * that document lives.
 */
#include "xml/Node.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "core/Log.h"
#include "xml/Document.h"

namespace xml {
namespace {

const char* chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }
const xmlChar* xmlText(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// Takes over the buffer: it is copied and then released with xmlFree, so the caller must not use
// the pointer afterwards. Null becomes an empty string.
std::string takeString(xmlChar* text) {
    if (!text) return {};
    std::string result(chars(text));
    xmlFree(text);
    return result;
}

// A default namespace has a null prefix, so its nodes yield the bare name; the URI plays no part.
std::string qualifiedName(const xmlChar* name, const xmlNs* ns) {
    if (!name) return {};
    if (ns && ns->prefix) return std::string(chars(ns->prefix)) + ':' + chars(name);
    return chars(name);
}

bool isElement(const xmlNode* node) { return node && node->type == XML_ELEMENT_NODE; }

// Keeps libxml2 from reporting a bad query itself; evaluate logs its own warning when the result
// is null.
void ignoreXPathError(void*, xmlErrorPtr) {}

// The nodes an expression selects from `context`, in document order.
std::vector<xmlNode*> evaluate(const Document& document, xmlNode* context, std::string_view xpath) {
    std::vector<xmlNode*> nodes;
    xmlXPathContextPtr xpathContext = xmlXPathNewContext(document.handle());
    if (!xpathContext) return nodes;
    xpathContext->error = ignoreXPathError;
    // Relative paths start at this node, so "title" selects its children, while "/rss" still
    // starts at the document root.
    xpathContext->node = context;
    // XPath resolves prefixes through the context alone, so a query using an unregistered prefix
    // fails to evaluate.
    for (const auto& [prefix, uri] : document.namespaces()) xmlXPathRegisterNs(xpathContext, xmlText(prefix), xmlText(uri));
    // A string_view need not end in a null byte, which libxml2 relies on, hence the copy.
    std::string expression(xpath);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(xmlText(expression), xpathContext);
    // A query that yields a number, string or boolean, such as count(item), is no failure: it
    // leaves nodes empty without a warning.
    if (!result) {
        core::Log::warning("xml: invalid XPath query " + expression);
    } else if (result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNode* node = result->nodesetval->nodeTab[i];
            // Namespace entries are not tree nodes and cannot be wrapped.
            if (node && node->type != XML_NAMESPACE_DECL) nodes.push_back(node);
        }
    }
    // Frees the node set but not the tree nodes it points to, so the collected pointers stay
    // usable.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(xpathContext);
    return nodes;
}

}  // namespace

Node::Node(std::shared_ptr<const Document> document, xmlNode* node) : document_(std::move(document)), node_(node) {}

std::string Node::name() const {
    if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE) return {};
    return qualifiedName(node_->name, node_->ns);
}

std::string Node::text() const { return takeString(xmlNodeGetContent(node_)); }

std::string Node::ownText() const {
    std::string result;
    // For <a>x<b>y</b>z</a> this gives "xz", where text() gives "xyz".
    for (xmlNode* child = node_->children; child; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content) {
            result += chars(child->content);
        }
    }
    return result;
}

std::optional<std::string> Node::attribute(std::string_view name) const {
    // The properties field belongs to elements; an attribute is a shorter xmlAttr structure, so
    // the type must be checked before the field is read.
    if (!isElement(node_)) return std::nullopt;
    for (xmlAttr* attribute = node_->properties; attribute; attribute = attribute->next) {
        // Matches the prefix as written. An attribute with an empty value returns an empty string,
        // which differs from nullopt for an absent one.
        if (qualifiedName(attribute->name, attribute->ns) == name) {
            return takeString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
        }
    }
    return std::nullopt;
}

Attributes Node::attributes() const {
    Attributes result;
    if (!isElement(node_)) return result;
    for (xmlAttr* attribute = node_->properties; attribute; attribute = attribute->next) {
        result.set(qualifiedName(attribute->name, attribute->ns),
                   takeString(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute))));
    }
    return result;
}

std::vector<Node> Node::children() const {
    std::vector<Node> result;
    for (xmlNode* child = node_->children; child; child = child->next) {
        if (isElement(child)) result.emplace_back(document_, child);
    }
    return result;
}

std::optional<Node> Node::first(std::string_view xpath) const {
    std::vector<xmlNode*> nodes = evaluate(*document_, node_, xpath);
    if (nodes.empty()) return std::nullopt;
    return Node(document_, nodes.front());
}

std::optional<Node> Node::last(std::string_view xpath) const {
    std::vector<xmlNode*> nodes = evaluate(*document_, node_, xpath);
    if (nodes.empty()) return std::nullopt;
    return Node(document_, nodes.back());
}

std::vector<Node> Node::all(std::string_view xpath) const {
    std::vector<Node> result;
    for (xmlNode* node : evaluate(*document_, node_, xpath)) result.emplace_back(document_, node);
    return result;
}

}  // namespace xml
