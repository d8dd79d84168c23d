#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/Node.h"
#include "xml/ParseError.h"

typedef struct _xmlDoc xmlDoc;

namespace xml {

class Document;

struct ReadOptions {
    // Keep what libxml2 can build from a broken document.
    bool recover = false;
    // Read the bytes as UTF-8 whatever the document declares.
    bool assumeUTF8 = false;
};

// A document, or why there is none. In recovery mode both may be set.
struct DocumentResult {
    std::shared_ptr<Document> document;
    std::optional<ParseError> error;
};

// A parsed XML or HTML tree with XPath queries. Declared entities are never
// expanded and nothing outside the bytes is loaded. Not for use from two
// threads at once.
class Document : public std::enable_shared_from_this<Document> {
public:
    static DocumentResult parse(std::string_view bytes, ReadOptions options = {});
    // Parses HTML leniently, as browsers do.
    static DocumentResult parseHTML(std::string_view bytes);
    // The same, reading the bytes in a named encoding ("UTF-8", "ISO-8859-1", ...) whatever the
    // page declares; an encoding libxml2 does not know is ignored.
    static DocumentResult parseHTML(std::string_view bytes, std::string_view encoding);

    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::optional<Node> root() const;

    // Makes `prefix` usable in queries on this document and its nodes.
    void registerNamespace(std::string prefix, std::string uri);
    const std::map<std::string, std::string>& namespaces() const { return namespaces_; }

    // Queries from the document node.
    std::optional<Node> first(std::string_view xpath) const;
    std::optional<Node> last(std::string_view xpath) const;
    std::vector<Node> all(std::string_view xpath) const;

    xmlDoc* handle() const { return document_.get(); }

private:
    struct Free {
        void operator()(xmlDoc* document) const;
    };

    explicit Document(xmlDoc* document);
    Node documentNode() const;

    std::unique_ptr<xmlDoc, Free> document_;
    std::map<std::string, std::string> namespaces_;
};

}  // namespace xml
