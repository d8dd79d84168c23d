// Parses arbitrary bytes as XML (strict and recovering) and as HTML, then walks the tree.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xml/Document.h"

namespace {

std::size_t walk(const xml::Node& node, int depth) {
    std::size_t sink = node.name().size() + node.ownText().size() + node.attributes().size();
    // Bounds the recursion: a node at depth 33 is still counted, but its children are not visited.
    if (depth > 32) return sink;
    for (const xml::Node& child : node.children()) sink += walk(child, depth + 1);
    return sink;
}

void exercise(const xml::DocumentResult& result) {
    if (!result.document) return;
    std::optional<xml::Node> root = result.document->root();
    if (!root) return;
    walk(*root, 0);
    root->text();
    // Selects the attributes of elements that have some, and text nodes, so text() also runs on
    // nodes that are not elements.
    for (const xml::Node& node : result.document->all("//*[@*]/@*|//text()")) node.text();
    result.document->last("/*/*");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes go through three parses; one that yields no document or no root ends early in
    // exercise.
    exercise(xml::Document::parse(bytes));
    exercise(xml::Document::parse(bytes, {.recover = true, .assumeUTF8 = true}));
    exercise(xml::Document::parseHTML(bytes));
    return 0;
}
