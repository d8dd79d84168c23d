/*
 * Shows web pages as text, without a browser engine: HTML or plain text becomes a list of blocks
 * holding styled runs, which Pango lays out and draws. loadDocument parses and builds, layout
 * positions the blocks for a width, and drawing, link lookup and element heights use those
 * positions. A rebuild discards the layouts and sets laidOutWidth_ to -1, so that layout, draw or
 * elementHeight lays out again. Two recognised shapes of script are answered by reading or editing
 * the parsed tree.
 */
#include "ui/TextWebEngine.h"

#include <libxml/HTMLtree.h>
#include <libxml/tree.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>

#include "core/Log.h"
#include "gfx/Font.h"
#include "gfx/PangoContexts.h"
#include "ui/Style.h"
#include "xml/Document.h"

namespace ui {

namespace {
constexpr double kMargin = 8;
constexpr double kIndent = 18;
constexpr double kBodySize = 16;
constexpr double kDefaultWidth = 320;

enum class Kind { Heading, Paragraph, ListItem, Preformatted };

std::string name(const xmlNode* node) { return node->name ? reinterpret_cast<const char*>(node->name) : ""; }

// xmlGetProp returns a copy that the caller must free. A missing attribute gives nothing, while an
// empty one gives an empty string.
std::optional<std::string> attribute(xmlNode* node, const char* key) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// These tags start and end a block. Apart from br, img and the hidden ones, other tags are inline,
// and their text joins the current block.
bool isBlock(const std::string& n) {
    static const char* blocks[] = {"p",       "div",    "h1",     "h2",     "h3",  "h4",   "h5",     "h6",
                                   "li",      "ul",     "ol",     "pre",    "blockquote", "section", "article",
                                   "header",  "footer", "nav",    "table",  "tr",  "form", "dl",     "dt",
                                   "dd",      "body",   "html",   "main",   "aside", "figure", "hr"};
    return std::any_of(std::begin(blocks), std::end(blocks), [&](const char* b) { return n == b; });
}

bool isHidden(const std::string& n) {
    return n == "head" || n == "script" || n == "style" || n == "title" || n == "noscript" || n == "template";
}

// Keeps a single space at either end, so words in neighbouring runs stay apart: "a \n b " becomes
// "a b ". Builder::text and flush later remove spaces that are not needed.
std::string collapse(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
            space = true;
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    if (space) out += ' ';
    return out;
}
}  // namespace

struct TextWebEngine::Run {
    std::string text;
    std::optional<std::string> href;
    bool bold = false;
    bool italic = false;
};

// Owns its PangoLayout and releases it in the destructor, so blocks are held by pointer and must
// not be copied.
struct TextWebEngine::Block {
    Kind kind = Kind::Paragraph;
    int level = 0;  // heading level, or list depth
    std::string marker;
    std::vector<Run> runs;
    std::vector<std::string> ids;
    // Laid out.
    PangoLayout* layout = nullptr;
    double top = 0;
    double left = 0;
    double height = 0;
    struct Link {
        // Byte offsets into the layout's text, marker included; end is exclusive.
        int start;
        int end;
        std::string href;
    };
    std::vector<Link> links;

    ~Block() {
        if (layout) g_object_unref(layout);
    }
    // True also for a block without runs, which is why flush can use front() and back() without a
    // further check.
    bool empty() const {
        return std::all_of(runs.begin(), runs.end(), [](const Run& r) {
            return r.text.find_first_not_of(" \n") == std::string::npos;
        });
    }
    double size() const {
        if (kind != Kind::Heading) return kind == Kind::Preformatted ? 14 : kBodySize;
        static const double sizes[] = {26, 22, 19, 17, 16, 15};
        return sizes[std::clamp(level, 1, 6) - 1];
    }
};

// Turns the element tree into blocks of runs.
struct TextWebEngine::Builder {
    std::vector<std::unique_ptr<Block>>& blocks;
    std::unique_ptr<Block> current;
    // Ids of the open elements, outermost first. Each new block copies them, so it counts towards
    // the height of every enclosing element that has an id.
    std::vector<std::string> ids;
    std::vector<int> lists;  // item counters; -1 for unordered
    bool bold = false;
    bool italic = false;
    std::optional<std::string> href;
    bool pre = false;

    // Finishes the current block, or drops it when it holds only spaces and line breaks, as a
    // container's own block does when all its content is in nested blocks.
    void flush() {
        if (current && !current->empty()) {
            // Trim the spaces that collapsing left at the ends.
            auto& first = current->runs.front().text;
            first.erase(0, first.find_first_not_of(' '));
            auto& last = current->runs.back().text;
            last.erase(last.find_last_not_of(' ') + 1);
            blocks.push_back(std::move(current));
        }
        current.reset();
    }
    Block& block() {
        if (!current) {
            current = std::make_unique<Block>();
            current->ids = ids;
            current->kind = pre ? Kind::Preformatted : Kind::Paragraph;
        }
        return *current;
    }
    void text(const std::string& raw) {
        std::string t = pre ? raw : collapse(raw);
        // White space between blocks must not open a paragraph of its own.
        if (t.empty() || (!current && t == " ")) return;
        Block& b = block();
        if (!b.runs.empty() && b.runs.back().text.size() && b.runs.back().text.back() == ' ' && t.front() == ' ')
            t.erase(0, 1);
        if (t.empty()) return;
        b.runs.push_back({t, href, bold, italic});
    }
    void walk(xmlNode* node) {
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
                if (child->content) text(reinterpret_cast<const char*>(child->content));
                continue;
            }
            if (child->type != XML_ELEMENT_NODE) continue;
            element(child);
        }
    }
    void element(xmlNode* node) {
        std::string n = name(node);
        if (isHidden(n)) return;
        auto id = attribute(node, "id");
        if (id) {
            ids.push_back(*id);
            if (current) current->ids.push_back(*id);
        }
        if (n == "br") {
            block().runs.push_back({"\n", href, bold, italic});
        } else if (n == "img") {
            if (auto alt = attribute(node, "alt"); alt && !alt->empty()) text(*alt);
        } else if (isBlock(n)) {
            // A new block takes its kind from pre when it is created, so the open block is closed
            // first, then pre and lists are updated, and only then is the next one made.
            flush();
            bool wasPre = pre;
            if (n == "pre") pre = true;
            if (n == "ul" || n == "ol") lists.push_back(n == "ol" ? 0 : -1);
            // Use this reference only before walk: a nested block element flushes and may destroy
            // the block.
            Block& b = block();
            if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
                b.kind = Kind::Heading;
                b.level = n[1] - '0';
            } else if (n == "li") {
                b.kind = Kind::ListItem;
                b.level = int(lists.size());
                int loose = -1;  // an item outside any list gets a bullet
                int& counter = lists.empty() ? loose : lists.back();
                // The counter is raised in place, so an ordered list starting at 0 gives "1.",
                // then "2.". A nested list has its own entry and leaves the outer count alone.
                b.marker = counter < 0 ? "\u2022" : std::to_string(++counter) + ".";
            }
            walk(node);
            flush();
            if (n == "ul" || n == "ol") lists.pop_back();
            pre = wasPre;
        } else {
            bool wasBold = bold, wasItalic = italic;
            auto wasHref = href;
            if (n == "b" || n == "strong" || n == "th") bold = true;
            if (n == "i" || n == "em") italic = true;
            if (n == "a") href = attribute(node, "href");
            // Separates table cells, whose text would otherwise run together in the row's block.
            if (n == "td" || n == "th") text(" ");
            walk(node);
            bold = wasBold;
            italic = wasItalic;
            href = wasHref;
        }
        if (id) ids.pop_back();
    }
};

TextWebEngine::TextWebEngine() = default;

// Defined here because destroying the blocks needs the full definition of Block, which is in this
// file.
TextWebEngine::~TextWebEngine() = default;

void TextWebEngine::loadDocument(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                                 const std::optional<core::URL>& baseURL) {
    clear();
    baseURL_ = baseURL;
    // Matches a prefix, so a type followed by parameters still counts. An empty type is read as
    // HTML, and one that names neither html nor xml leaves the engine without content.
    if (mimeType.rfind("text/plain", 0) == 0) {
        plainText_ = bytes;
    } else if (mimeType.empty() || mimeType.find("html") != std::string::npos || mimeType.find("xml") != std::string::npos) {
        auto parsed = xml::Document::parseHTML(bytes, encoding);
        document_ = parsed.document;
        if (!document_ && parsed.error) core::Log::warning("TextWebEngine: the page could not be read");
    }
    build();
}

void TextWebEngine::clear() {
    document_.reset();
    plainText_.clear();
    blocks_.clear();
    laidOutWidth_ = -1;
    size_ = {};
}

void TextWebEngine::build() {
    blocks_.clear();
    laidOutWidth_ = -1;
    if (!plainText_.empty()) {
        auto block = std::make_unique<Block>();
        block->kind = Kind::Preformatted;
        block->runs.push_back({plainText_, std::nullopt, false, false});
        blocks_.push_back(std::move(block));
        return;
    }
    if (!document_) return;
    xmlNode* root = xmlDocGetRootElement(document_->handle());
    if (!root) return;
    Builder builder{blocks_, nullptr, {}, {}, false, false, std::nullopt, false};
    builder.element(root);
    builder.flush();
}

void TextWebEngine::layOutBlocks(double width) {
    // Building resets laidOutWidth_, so an equal width means the present layouts still fit the
    // content.
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    double y = kMargin;
    PangoContext* pango = gfx::PangoContexts::measuring();
    for (auto& block : blocks_) {
        if (block->layout) g_object_unref(block->layout);
        block->layout = pango_layout_new(pango);
        block->links.clear();
        std::string text;
        PangoAttrList* attrs = pango_attr_list_new();
        if (!block->marker.empty()) text = block->marker + " ";
        for (const auto& run : block->runs) {
            // Pango's attribute indices count UTF-8 bytes, as std::string::size does, so no
            // conversion is needed.
            auto start = static_cast<guint>(text.size());
            text += run.text;
            auto end = static_cast<guint>(text.size());
            auto add = [&](PangoAttribute* a) {
                a->start_index = start;
                a->end_index = end;
                pango_attr_list_insert(attrs, a);
            };
            if (run.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
            if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
            if (run.href) {
                gfx::Color tint = Style::tint();
                add(pango_attr_foreground_new(guint16(tint.r() * 65535), guint16(tint.g() * 65535), guint16(tint.b() * 65535)));
                add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                block->links.push_back({int(start), int(end), *run.href});
            }
        }
        gfx::Font font = block->kind == Kind::Heading ? gfx::Font::boldSystemFont(block->size())
                                                      : gfx::Font::systemFont(block->size());
        auto description = font.description();
        if (block->kind == Kind::Preformatted) pango_font_description_set_family(description.get(), "monospace");
        pango_layout_set_font_description(block->layout, description.get());
        pango_layout_set_text(block->layout, text.c_str(), int(text.size()));
        pango_layout_set_attributes(block->layout, attrs);
        // The layout holds its own reference to the list, so this one is released. The attributes
        // themselves belong to the list once inserted.
        pango_attr_list_unref(attrs);
        // A list item at depth 1 starts at 12 and one at depth 2 at 30; depth 0, outside any list,
        // is placed like depth 1.
        block->left = kMargin + (block->kind == Kind::ListItem ? kIndent * std::max(0, block->level - 1) + 4 : 0);
        double available = std::max(20.0, width - block->left - kMargin);
        pango_layout_set_width(block->layout, int(available * PANGO_SCALE));
        pango_layout_set_wrap(block->layout, PANGO_WRAP_WORD_CHAR);
        PangoRectangle logical;
        pango_layout_get_extents(block->layout, nullptr, &logical);
        block->top = y;
        block->height = std::ceil(double(logical.height) / PANGO_SCALE);
        y += block->height + (block->kind == Kind::Heading ? 10 : block->kind == Kind::ListItem ? 4 : 8);
    }
    // y already includes the gap after the last block. After a lone paragraph 20 high it is 8 + 20
    // + 8 = 36, and exchanging that gap of 8 for the bottom margin leaves 36.
    size_ = {width, std::ceil(y + kMargin - 8)};
    if (blocks_.empty()) size_ = {width, 0};
}

gfx::Size TextWebEngine::layout(double width) {
    layOutBlocks(width);
    return size_;
}

void TextWebEngine::draw(gfx::Context& context, const gfx::Rect& rect) {
    if (laidOutWidth_ < 0) layOutBlocks(rect.width());
    cairo_t* cr = context.cairo();
    for (const auto& block : blocks_) {
        if (!block->layout || block->top > rect.maxY() || block->top + block->height < rect.y()) continue;
        context.saveState();
        // The base text colour; link runs carry their own foreground attribute, which overrides
        // it.
        context.applySource(Style::text());
        cairo_move_to(cr, block->left, block->top);
        pango_cairo_show_layout(cr, block->layout);
        context.restoreState();
    }
}

// Finds the block under the point, turns the point into Pango units relative to that block, and
// compares the resulting byte index with the link ranges. Gaps between blocks and points outside
// the laid-out text give nothing.
std::optional<core::URL> TextWebEngine::linkAtPoint(gfx::Point point) const {
    for (const auto& block : blocks_) {
        if (!block->layout || point.y < block->top || point.y >= block->top + block->height) continue;
        int index = 0, trailing = 0;
        if (!pango_layout_xy_to_index(block->layout, int((point.x - block->left) * PANGO_SCALE),
                                      int((point.y - block->top) * PANGO_SCALE), &index, &trailing))
            return std::nullopt;
        for (const auto& link : block->links)
            if (index >= link.start && index < link.end)
                return baseURL_ ? core::URL::parse(link.href, *baseURL_) : core::URL::parse(link.href);
        return std::nullopt;
    }
    return std::nullopt;
}

// Measures from the top of the first block that carries the id to the bottom of the last, so gaps
// in between count: blocks at 8 to 28 and 36 to 56 give 48. Nothing means no such element was
// found; 0 means it produced no block.
std::optional<double> TextWebEngine::elementHeight(const std::string& id) {
    if (!document_) return std::nullopt;
    std::string query = "//*[@id='" + id + "']";
    // The id stands between single quotes in the query, so one that contains such a quote is
    // turned away before the query runs.
    if (id.find('\'') != std::string::npos || !document_->first(query)) return std::nullopt;
    if (laidOutWidth_ < 0) layOutBlocks(kDefaultWidth);
    double top = -1, bottom = 0;
    for (const auto& block : blocks_) {
        if (std::find(block->ids.begin(), block->ids.end(), id) == block->ids.end()) continue;
        if (top < 0) top = block->top;
        bottom = block->top + block->height;
    }
    return top < 0 ? 0 : bottom - top;
}

// Rewrites each link whose target is _blank: the target is removed and the marker is appended to
// the address. With the target gone, a second call passes over these links, so the marker is not
// added twice.
void TextWebEngine::openLinksInPlace(const std::string& marker) {
    if (!document_) return;
    // The nodes are changed in place.
    std::vector<xmlNode*> stack{xmlDocGetRootElement(document_->handle())};
    while (!stack.empty()) {
        xmlNode* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        for (xmlNode* child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) stack.push_back(child);
        if (name(node) != "a" || attribute(node, "target") != "_blank") continue;
        xmlUnsetProp(node, reinterpret_cast<const xmlChar*>("target"));
        std::string href = attribute(node, "href").value_or("");
        // Resolved before the marker is added; an address that cannot be resolved is kept as
        // written.
        if (baseURL_)
            if (auto absolute = core::URL::parse(href, *baseURL_)) href = absolute->absoluteString();
        href += marker;
        xmlSetProp(node, reinterpret_cast<const xmlChar*>("href"), reinterpret_cast<const xmlChar*>(href.c_str()));
    }
    // Runs hold copies of the addresses, so the blocks must be built again.
    build();
}

// Matches the script against known patterns and executes nothing. Reading an element's
// offsetHeight answers with the rounded height; a script that mentions _blank and removeAttribute
// and adds a string to href becomes a call to openLinksInPlace.
std::string TextWebEngine::evaluateScript(const std::string& script) {
    static const std::regex offsetHeight(
        R"(^\s*document\s*\.\s*getElementById\s*\(\s*(["'])([^"']*)\1\s*\)\s*\.\s*offsetHeight\s*;?\s*$)");
    // Group 2 is the appended text: href += 'x' and href = a.href + 'x' both give x.
    static const std::regex marker(R"(href\s*(?:\+=|=[^;]*?\+)\s*(["'])([^"']+)\1)");
    std::smatch m;
    if (std::regex_match(script, m, offsetHeight)) {
        auto height = elementHeight(m[2].str());
        return height ? std::to_string(static_cast<long long>(std::llround(*height))) : std::string();
    }
    if (script.find("_blank") != std::string::npos && script.find("removeAttribute") != std::string::npos &&
        std::regex_search(script, m, marker)) {
        openLinksInPlace(m[2].str());
        return {};
    }
    core::Log::write("WebView: a script the text engine does not run was asked for and answers empty");
    return {};
}

std::string TextWebEngine::documentHTML() const {
    if (!document_) return plainText_;
    xmlChar* out = nullptr;
    int size = 0;
    htmlDocDumpMemory(document_->handle(), &out, &size);
    std::string html = out ? std::string(reinterpret_cast<const char*>(out), std::size_t(size)) : std::string();
    if (out) xmlFree(out);
    return html;
}

// Reads the blocks and not the tree, so script and style contents are left out, while list markers
// are included.
std::string TextWebEngine::documentText() const {
    std::string text;
    for (const auto& block : blocks_) {
        if (!text.empty()) text += "\n";
        if (!block->marker.empty()) text += block->marker + " ";
        for (const auto& run : block->runs) text += run.text;
    }
    return text;
}

}  // namespace ui
