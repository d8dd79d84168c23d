#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xml/ParseError.h"
#include "xml/ParserDelegate.h"

typedef struct _xmlParserCtxt xmlParserCtxt;

namespace xml {

// An event-driven XML parser over bytes held by the parser. parse() feeds the
// bytes to libxml2 in chunks and reports events to the delegate on the calling
// thread. Entities other than the predefined ones and character references
// are never expanded; external ones are never loaded.
class Parser {
public:
    explicit Parser(std::string data);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The delegate is held weakly and kept alive for the length of a parse.
    void setDelegate(std::weak_ptr<ParserDelegate> delegate);

    // True when the whole document parsed; otherwise error() tells why.
    bool parse();
    // From inside a delegate call: stop; nothing more is delivered.
    void abort();
    const std::optional<ParseError>& error() const { return error_; }

private:
    friend struct ParserCallbacks;

    bool stopped() const { return error_.has_value(); }
    void fail(ParseError error);
    // Tells the delegate how the parse ended and answers whether it succeeded.
    bool finish(std::optional<ParseError> error);
    bool countText(std::size_t length);

    // Names of the elements open now, kept for their end tags; entries are reused.
    struct OpenElement {
        std::string name;
        std::string namespaceURI;
    };
    OpenElement& push();

    std::string data_;
    std::weak_ptr<ParserDelegate> delegate_;

    // State of the parse under way.
    std::shared_ptr<ParserDelegate> active_;
    xmlParserCtxt* context_ = nullptr;
    std::optional<ParseError> error_;
    bool reachedEnd_ = false;
    std::size_t textLength_ = 0;
    std::string name_;
    std::string namespaceURI_;
    Attributes attributes_;
    std::vector<OpenElement> open_;
    std::size_t depth_ = 0;
};

}  // namespace xml
