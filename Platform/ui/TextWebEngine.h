#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/WebEngine.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _xmlNode xmlNode;

namespace xml {
class Document;
}

namespace ui {

// A small engine for text pages: libxml2's HTML parser reads the page, and Pango lays out its
// headings, paragraphs, list items and preformatted blocks, with bold and italic text and links
// that can be tapped. Images, styles and scripts of the page are not shown or run.
//
// It answers two kinds of script:
// - `document.getElementById("ID").offsetHeight` (either quote, optional semicolon): the laid
//   out height of the element's blocks in whole points; empty when there is no such element.
// - a script that, for links whose target attribute is "_blank", removes that attribute and
//   appends a string literal to their address (`removeAttribute('target')` together with
//   `href = ... + 'MARKER'` or `href += 'MARKER'`): it does the same on the document, to the
//   links' absolute addresses.
// Any other script is logged and answers empty.
class TextWebEngine : public WebEngine {
public:
    TextWebEngine();
    ~TextWebEngine() override;

    void loadDocument(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                      const std::optional<core::URL>& baseURL) override;
    void clear() override;
    gfx::Size layout(double width) override;
    void draw(gfx::Context& context, const gfx::Rect& rect) override;
    std::optional<core::URL> linkAtPoint(gfx::Point point) const override;
    std::string evaluateScript(const std::string& script) override;
    std::string documentHTML() const override;
    std::string documentText() const override;

private:
    struct Run;
    struct Block;
    struct Builder;

    void build();
    void layOutBlocks(double width);
    std::optional<double> elementHeight(const std::string& id);
    void openLinksInPlace(const std::string& marker);

    std::shared_ptr<xml::Document> document_;
    std::string plainText_;
    std::optional<core::URL> baseURL_;
    std::vector<std::unique_ptr<Block>> blocks_;
    double laidOutWidth_ = -1;
    gfx::Size size_;
};

}  // namespace ui
