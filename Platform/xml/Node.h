#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/ParserDelegate.h"

typedef struct _xmlNode xmlNode;

namespace xml {

class Document;

// One node of a Document (an element, an attribute or text found by a query,
// or the document itself). It keeps its document alive.
class Node {
public:
    Node(std::shared_ptr<const Document> document, xmlNode* node);

    // The name as written, prefix included ("media:content"); empty for text.
    std::string name() const;
    // The string value: all descendant text joined.
    std::string text() const;
    // Only the node's own text and CDATA children joined.
    std::string ownText() const;

    std::optional<std::string> attribute(std::string_view name) const;
    Attributes attributes() const;
    // Child elements in document order.
    std::vector<Node> children() const;

    // XPath 1.0 queries relative to this node, in document order. A query that
    // does not compile or selects no nodes gives nothing.
    std::optional<Node> first(std::string_view xpath) const;
    std::optional<Node> last(std::string_view xpath) const;
    std::vector<Node> all(std::string_view xpath) const;

    const std::shared_ptr<const Document>& document() const { return document_; }

private:
    std::shared_ptr<const Document> document_;
    xmlNode* node_;
};

}  // namespace xml
