/*
 * Parses XML or HTML bytes with libxml2 into an owned tree and answers XPath queries from its
 * document node. Both parsers run libxml2's own tree builder, with a few callbacks replaced
 * through installTreeBuild() to count text, keep the first error and ignore entity declarations.
 * What the callbacks note collects in a TreeBuild on the parsing function's stack, which helps
 * decide the result. The finished tree then passes from the parser context to a Document, which
 * frees it.
 */
#include "xml/Document.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>

#include "xml/LibxmlError.h"
#include "xml/QuietErrors.h"
#include "xml/SafeSettings.h"

namespace xml {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// What a tree parse notes beside libxml2's own tree builder; ctxt->_private points here.
struct TreeBuild {
    charactersSAXFunc characters = nullptr;
    cdataBlockSAXFunc cdataBlock = nullptr;
    const xmlNode* textParent = nullptr;
    std::size_t textLength = 0;
    bool textTooLong = false;
    int textTooLongLine = 0;
    std::optional<ParseError> firstError;
};

TreeBuild& treeBuild(void* context) {
    return *static_cast<TreeBuild*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// Counts the text run under the current element; past the limit the builder stops taking callbacks.
bool admitText(xmlParserCtxtPtr context, int length) {
    TreeBuild& build = treeBuild(context);
    // A change of parent restarts the count. For an element holding "ab", a child with "c", then
    // "de", the count goes 2, 1, 2; with an empty child in the middle it goes 2, 4, as no text
    // moved the parent.
    if (build.textParent != context->node) {
        build.textParent = context->node;
        build.textLength = 0;
    }
    build.textLength += static_cast<std::size_t>(length);
    if (build.textLength <= kMaxTextLength) return true;
    build.textTooLong = true;
    build.textTooLongLine = xmlSAX2GetLineNumber(context);
    context->disableSAX = 1;
    return false;
}

void countedCharacters(void* context, const xmlChar* text, int length) {
    TreeBuild& build = treeBuild(context);
    if (admitText(static_cast<xmlParserCtxtPtr>(context), length) && build.characters) build.characters(context, text, length);
}

void countedCDATA(void* context, const xmlChar* text, int length) {
    TreeBuild& build = treeBuild(context);
    if (admitText(static_cast<xmlParserCtxtPtr>(context), length) && build.cdataBlock) build.cdataBlock(context, text, length);
}

void recordError(void* context, xmlErrorPtr error) {
    TreeBuild& build = treeBuild(context);
    // Warnings are passed over, and later errors do not replace the first.
    if (error && error->level >= XML_ERR_ERROR && !build.firstError) build.firstError = toParseError(*error);
}

// Declarations are dropped, so a declared entity stays unknown and is never expanded.
void ignoreEntityDeclaration(void*, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {}

void installTreeBuild(xmlParserCtxtPtr context, TreeBuild& build) {
    // The context keeps a bare pointer, so build must live as long as the parse runs.
    context->_private = &build;
    build.characters = context->sax->characters;
    build.cdataBlock = context->sax->cdataBlock;
    // Where whitespace goes through the same builder function it adds to the text too, so it must
    // be counted as well.
    if (context->sax->ignorableWhitespace == build.characters) context->sax->ignorableWhitespace = countedCharacters;
    context->sax->characters = countedCharacters;
    context->sax->cdataBlock = countedCDATA;
    context->sax->serror = recordError;
    context->sax->entityDecl = ignoreEntityDeclaration;
}

}  // namespace

void Document::Free::operator()(xmlDoc* document) const { xmlFreeDoc(document); }

Document::Document(xmlDoc* document) : document_(document) {}

DocumentResult Document::parse(std::string_view bytes, ReadOptions options) {
    SafeSettings::install();
    QuietErrors quiet;
    // With no user data given, libxml2 hands the context itself to the callbacks, which
    // treeBuild() relies on.
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
    if (!context) return {nullptr, ParseError{XML_ERR_NO_MEMORY, 0, "cannot create an XML parser"}};
    TreeBuild build;
    installTreeBuild(context, build);
    int parseOptions = SafeSettings::xmlParseOptions();
    if (options.recover) parseOptions |= XML_PARSE_RECOVER;
    if (options.assumeUTF8) parseOptions |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(context, parseOptions);

    std::size_t offset = 0;
    bool last = false;
    while (!last && !build.textTooLong && context->instate != XML_PARSER_EOF) {
        std::size_t length = std::min(kChunkSize, bytes.size() - offset);
        // 150000 bytes go in as 65536, 65536 and 18928, the last marked as final. Empty input
        // still makes one final call of length 0, so the parser gets to report it.
        last = offset + length == bytes.size();
        xmlParseChunk(context, bytes.data() + offset, static_cast<int>(length), last ? 1 : 0);
        offset += length;
    }

    // Freeing the context does not free its tree, so the tree is taken over here; an early return
    // below then releases it.
    std::unique_ptr<xmlDoc, Free> tree(context->myDoc);
    context->myDoc = nullptr;
    bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);

    // An overlong text fails even in recovery mode, and the partial tree is dropped.
    if (build.textTooLong) {
        return {nullptr, ParseError{ParseError::kTextTooLong, build.textTooLongLine,
                                    "text longer than " + std::to_string(kMaxTextLength) + " bytes"}};
    }
    if (!wellFormed && !build.firstError) build.firstError = ParseError{XML_ERR_DOCUMENT_END, 0, "document ended early"};
    // A tree and an error can come back together: in recovery mode, or when a recorded error left
    // the document well formed.
    if (!tree || (!wellFormed && !options.recover)) return {nullptr, build.firstError};
    return {std::shared_ptr<Document>(new Document(tree.release())), build.firstError};
}

DocumentResult Document::parseHTML(std::string_view bytes) { return parseHTML(bytes, {}); }

DocumentResult Document::parseHTML(std::string_view bytes, std::string_view encoding) {
    SafeSettings::install();
    QuietErrors quiet;
    htmlParserCtxtPtr context = htmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!context) return {nullptr, ParseError{XML_ERR_DOCUMENT_EMPTY, 0, "no HTML to parse"}};
    if (!encoding.empty()) {
        // The copy gives the zero-terminated name libxml2 needs, which a string_view does not
        // promise. The switch must come before parsing, which decodes the bytes as it goes.
        std::string name(encoding);
        if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.c_str()))
            xmlSwitchToEncoding(context, handler);
    }
    TreeBuild build;
    installTreeBuild(context, build);
    htmlCtxtUseOptions(context, SafeSettings::htmlParseOptions());
    htmlParseDocument(context);
    std::unique_ptr<xmlDoc, Free> tree(context->myDoc);
    context->myDoc = nullptr;
    htmlFreeParserCtxt(context);

    if (build.textTooLong) {
        return {nullptr, ParseError{ParseError::kTextTooLong, build.textTooLongLine,
                                    "text longer than " + std::to_string(kMaxTextLength) + " bytes"}};
    }
    if (!tree) return {nullptr, ParseError{XML_ERR_DOCUMENT_EMPTY, 0, "no HTML to parse"}};
    // Errors recorded on the way are not returned, so an HTML result has a document or an error,
    // never both.
    return {std::shared_ptr<Document>(new Document(tree.release())), std::nullopt};
}

std::optional<Node> Document::root() const {
    xmlNode* element = xmlDocGetRootElement(document_.get());
    if (!element) return std::nullopt;
    return Node(shared_from_this(), element);
}

void Document::registerNamespace(std::string prefix, std::string uri) {
    namespaces_.insert_or_assign(std::move(prefix), std::move(uri));
}

// xmlDoc starts with the same fields as xmlNode, type among them, so libxml2 lets a document stand
// in for a node.
Node Document::documentNode() const { return Node(shared_from_this(), reinterpret_cast<xmlNode*>(document_.get())); }

std::optional<Node> Document::first(std::string_view xpath) const { return documentNode().first(xpath); }

std::optional<Node> Document::last(std::string_view xpath) const { return documentNode().last(xpath); }

std::vector<Node> Document::all(std::string_view xpath) const { return documentNode().all(xpath); }

}  // namespace xml
