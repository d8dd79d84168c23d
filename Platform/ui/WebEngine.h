#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/URL.h"
#include "gfx/Context.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"
#include "net/URLRequest.h"
#include "ui/Touch.h"
#include "ui/WebEngineClient.h"

namespace ui {

// What a web view shows a loaded page with: it reads the page's bytes, lays it out at a width,
// draws it, finds the link under a point and answers the page's scripts. The web view does the
// loading, the history and the delegate calls; an engine only knows the current document.
// An engine that loads pages itself (a full browser engine) answers loadsPages(): the view
// then hands it its network loads, asks it to finish each load, and passes it touches and
// typing; the page's own navigations come back through the client.
class WebEngine {
public:
    virtual ~WebEngine() = default;

    // Replaces the document. `encoding` names the bytes' text encoding (empty: as the page
    // declares it); `baseURL` resolves the page's relative links.
    virtual void loadDocument(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                              const std::optional<core::URL>& baseURL) = 0;
    virtual void clear() = 0;
    // The size of the laid-out document at a width.
    virtual gfx::Size layout(double width) = 0;
    // Draws the part of the document in `rect` (document coordinates, from its top-left).
    virtual void draw(gfx::Context& context, const gfx::Rect& rect) = 0;
    // The absolute address of the link at a point of the document.
    virtual std::optional<core::URL> linkAtPoint(gfx::Point point) const = 0;
    // The script's result as text; empty for scripts the engine does not run.
    virtual std::string evaluateScript(const std::string& script) = 0;
    // The document as HTML text, as it stands after any scripts changed it.
    virtual std::string documentHTML() const = 0;
    // The text of the page, for drivers and accessibility.
    virtual std::string documentText() const = 0;

    virtual bool loadsPages() const { return false; }
    virtual void setClient(std::weak_ptr<WebEngineClient>) {}
    // Loads a page over the network or from a file; the client hears how it ends.
    virtual void loadRequest(const net::URLRequest&) {}
    virtual void stopLoading() {}
    // The part of the view the page is shown in.
    virtual void setViewportSize(gfx::Size) {}
    // Whether the page's own background is painted (false: the view's shows through).
    virtual void setDrawsBackground(bool) {}
    virtual void touch(TouchPhase, gfx::Point) {}
    virtual void insertText(const std::string&) {}
    virtual void deleteBackward() {}
};

}  // namespace ui
