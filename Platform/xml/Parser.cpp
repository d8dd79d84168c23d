/*
 * Pushes the held bytes through libxml2's SAX2 push parser and turns its callbacks into delegate
 * calls. parse() resets the state, feeds chunks until the last one or a failure, frees the context
 * and lets finish report the outcome. The static callbacks get the Parser back from userData and
 * share its state: error_ doubles as the stop flag, textLength_ runs between tags, and open_ with
 * depth_ forms a stack that gives end tags the names of their start tags. fail keeps the first
 * error, so whatever stops a parse first decides its result.
 */
#include "xml/Parser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>

#include "xml/LibxmlError.h"
#include "xml/QuietErrors.h"
#include "xml/SafeSettings.h"

namespace xml {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

std::string_view view(const xmlChar* text, int length) {
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)};
}

const char* chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// Without entity substitution libxml2 hands on an escaped ampersand in an
// attribute value as "&#38;"; every other reference arrives decoded.
void decodeAttributeValue(std::string_view raw, std::string& value) {
    // For "a&#38;b" the match is at 1, so "a" and '&' are appended, start becomes 6 and the tail
    // "b" follows, giving "a&b".
    static constexpr std::string_view kEscapedAmpersand = "&#38;";
    value.clear();
    std::size_t start = 0;
    for (std::size_t at = raw.find(kEscapedAmpersand); at != std::string_view::npos;
         at = raw.find(kEscapedAmpersand, start)) {
        value.append(raw.substr(start, at - start)).push_back('&');
        // Moves past the match in the input, so decoded output is not scanned again: "&#38;lt;"
        // becomes "&lt;" and stays that way.
        start = at + kEscapedAmpersand.size();
    }
    value.append(raw.substr(start));
}

// "prefix:localName", or the local name alone, written into `name`.
const std::string& joinName(const xmlChar* prefix, const xmlChar* localName, std::string& name) {
    if (prefix) {
        name.assign(chars(prefix)).append(1, ':').append(chars(localName));
    } else {
        name.assign(chars(localName));
    }
    return name;
}

}  // namespace

// The libxml2 SAX2 entry points; userData is the Parser.
struct ParserCallbacks {
    static Parser& parser(void* userData) { return *static_cast<Parser*>(userData); }

    static void startDocument(void* userData) {
        Parser& self = parser(userData);
        if (self.stopped() || !self.active_) return;
        self.active_->didStartDocument(self);
    }

    // Only records that libxml2 got to the end; the delegate hears of it from finish, once the
    // context is gone.
    static void endDocument(void* userData) { parser(userData).reachedEnd_ = true; }

    static void startElement(void* userData, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                             const xmlChar** attributes) {
        Parser& self = parser(userData);
        if (self.stopped()) return;
        // Defaults declared in the document type come last; like the DTD, they are ignored.
        attributeCount -= defaulted;
        // Reset before the delegate check, because the text limit also applies to a parse without
        // a delegate.
        self.textLength_ = 0;
        if (!self.active_) return;
        self.attributes_.clear();
        for (int i = 0; i < namespaceCount; ++i) {
            // Namespace declarations come as prefix and URI pairs. They are stored as ordinary
            // attributes, "xmlns:media" or plain "xmlns" for a null prefix.
            const xmlChar* declaredPrefix = namespaces[2 * i];
            const xmlChar* declaredURI = namespaces[2 * i + 1];
            self.attributes_.set(declaredPrefix ? std::string_view(joinName(reinterpret_cast<const xmlChar*>("xmlns"), declaredPrefix, self.name_))
                                                : std::string_view("xmlns"),
                                 declaredURI ? chars(declaredURI) : "");
        }
        for (int i = 0; i < attributeCount; ++i) {
            // libxml2 packs five pointers per attribute: local name, prefix, URI, value start and
            // value end. The second attribute therefore begins at index 5, and the value has no
            // terminating null, so its length is the difference of the last two.
            const xmlChar** attribute = attributes + 5 * i;
            std::string_view raw(chars(attribute[3]), static_cast<std::size_t>(attribute[4] - attribute[3]));
            self.attributes_.setWith(joinName(attribute[1], attribute[0], self.name_),
                                     [raw](std::string& value) { decodeAttributeValue(raw, value); });
        }
        // Pushed before the delegate call, so the names passed on live in the stack entry and
        // remain there for the matching end tag.
        Parser::OpenElement& open = self.push();
        open.namespaceURI.assign(uri ? chars(uri) : "");
        joinName(prefix, localName, open.name);
        self.active_->didStartElement(self, open.name, open.namespaceURI, open.name, self.attributes_);
    }

    static void endElement(void* userData, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
        Parser& self = parser(userData);
        if (self.stopped()) return;
        self.textLength_ = 0;
        if (!self.active_) return;
        if (self.depth_ == 0) {
            // Not opened through us; name it from what libxml2 gives.
            self.namespaceURI_.assign(uri ? chars(uri) : "");
            const std::string& name = joinName(prefix, localName, self.name_);
            self.active_->didEndElement(self, name, self.namespaceURI_, name);
            return;
        }
        // The entry is popped by lowering depth_ alone; its strings stay in open_, so the
        // reference remains good during the call and the storage can be reused.
        const Parser::OpenElement& open = self.open_[--self.depth_];
        self.active_->didEndElement(self, open.name, open.namespaceURI, open.name);
    }

    static void characters(void* userData, const xmlChar* text, int length) {
        Parser& self = parser(userData);
        // The order matters: countText runs before the delegate check so that the limit holds
        // without a delegate, and a piece that passes the limit is not delivered.
        if (self.stopped() || !self.countText(static_cast<std::size_t>(length)) || !self.active_) return;
        self.active_->foundCharacters(self, view(text, length));
    }

    static void cdataBlock(void* userData, const xmlChar* text, int length) {
        Parser& self = parser(userData);
        // CDATA adds to the same count as plain text, so splitting a run between the two does not
        // get it a fresh limit.
        if (self.stopped() || !self.countText(static_cast<std::size_t>(length)) || !self.active_) return;
        self.active_->foundCDATA(self, view(text, length));
    }

    static void structuredError(void* userData, xmlErrorPtr error) {
        // Warnings and recoverable errors are passed over; a fatal one stops the parse.
        if (error && error->level == XML_ERR_FATAL) parser(userData).fail(toParseError(*error));
    }

    static const xmlSAXHandler& handler() {
        static const xmlSAXHandler table = [] {
            xmlSAXHandler sax;
            std::memset(&sax, 0, sizeof sax);
            // libxml2 consults the namespace-aware element callbacks and serror only when this
            // marker is set.
            sax.initialized = XML_SAX2_MAGIC;
            sax.startDocument = startDocument;
            sax.endDocument = endDocument;
            sax.startElementNs = startElement;
            sax.endElementNs = endElement;
            sax.characters = characters;
            // Whitespace that libxml2 deems ignorable is delivered and counted like other text.
            sax.ignorableWhitespace = characters;
            sax.cdataBlock = cdataBlock;
            sax.serror = structuredError;
            // No entityDecl: declared entities stay unknown, so none is ever expanded or loaded.
            return sax;
        }();
        return table;
    }
};

Parser::Parser(std::string data) : data_(std::move(data)) {}

Parser::~Parser() = default;

void Parser::setDelegate(std::weak_ptr<ParserDelegate> delegate) { delegate_ = std::move(delegate); }

bool Parser::parse() {
    // Must precede the creation of the context, so that the entity loader is in place before any
    // byte is parsed.
    SafeSettings::install();
    // Null when no delegate is set or it has gone; the document is then still parsed and checked,
    // with no events.
    active_ = delegate_.lock();
    error_.reset();
    reachedEnd_ = false;
    textLength_ = 0;
    depth_ = 0;
    if (data_.empty()) return finish(ParseError{XML_ERR_DOCUMENT_EMPTY, 1, "Document is empty"});

    QuietErrors quiet;
    // A local copy, since xmlCreatePushParserCtxt takes a non-const handler, which it copies in
    // turn.
    xmlSAXHandler sax = ParserCallbacks::handler();
    context_ = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
    if (!context_) {
        active_.reset();
        error_ = ParseError{XML_ERR_NO_MEMORY, 0, "cannot create an XML parser"};
        return false;
    }
    xmlCtxtUseOptions(context_, SafeSettings::xmlParseOptions());

    std::size_t offset = 0;
    do {
        std::size_t length = std::min(kChunkSize, data_.size() - offset);
        // With 150000 bytes the chunks are 65536, 65536 and 18928, and only the third is marked
        // last. Data that fills its final chunk exactly needs no extra empty call.
        bool last = offset + length == data_.size();
        // The return code is not read, because fatal errors arrive through structuredError.
        xmlParseChunk(context_, data_.data() + offset, static_cast<int>(length), last ? 1 : 0);
        offset += length;
        if (last) break;
    } while (!stopped());

    // Covers input that ran out with neither a fatal error nor an end of document. The line number
    // has to be read while the context exists.
    if (!stopped() && !reachedEnd_) fail({XML_ERR_DOCUMENT_END, xmlSAX2GetLineNumber(context_), "document ended early"});
    // libxml2 keeps declared entities in a document of its own even in SAX mode.
    if (context_->myDoc) xmlFreeDoc(context_->myDoc);
    // xmlFreeParserCtxt leaves myDoc to its caller, so the document is freed separately and first.
    context_->myDoc = nullptr;
    xmlFreeParserCtxt(context_);
    // Cleared before finish, which makes an abort() from the closing delegate call do nothing.
    context_ = nullptr;
    return finish(std::nullopt);
}

bool Parser::finish(std::optional<ParseError> error) {
    if (error) error_ = std::move(error);
    // Moves the strong reference out, so the parser's hold on the delegate ends with this call.
    std::shared_ptr<ParserDelegate> delegate = std::move(active_);
    if (delegate) {
        if (!error_) {
            delegate->didEndDocument(*this);
        } else if (error_->code != ParseError::kAborted) {
            delegate->parseErrorOccurred(*this, *error_);
        }
    }
    return !error_;
}

void Parser::abort() {
    if (!context_) return;
    fail({ParseError::kAborted, xmlSAX2GetLineNumber(context_), "parsing aborted"});
}

void Parser::fail(ParseError error) {
    if (error_) return;
    error_ = std::move(error);
    // Keeps libxml2 from calling back for the rest of the chunk under way.
    if (context_) context_->disableSAX = 1;
}

bool Parser::countText(std::size_t length) {
    textLength_ += length;
    // Exactly 4194304 bytes pass; one more fails the parse.
    if (textLength_ <= kMaxTextLength) return true;
    fail({ParseError::kTextTooLong, xmlSAX2GetLineNumber(context_),
          "text longer than " + std::to_string(kMaxTextLength) + " bytes"});
    return false;
}

Parser::OpenElement& Parser::push() {
    // The vector grows only when nesting goes deeper than before; otherwise an old entry is handed
    // out, and the caller must overwrite both of its strings.
    if (depth_ == open_.size()) open_.emplace_back();
    return open_[depth_++];
}


}  // namespace xml
