/*
 * Draws the engine's page and routes touches and typing by the kind of engine behind it. The web
 * view is held weakly and locked again for each use, so drawing and input do nothing once it is
 * gone. An engine that loads pages gets the input itself; with another engine, a touch that ends
 * on a link starts a load through the web view.
 */
#include "ui/WebDocumentView.h"

#include "ui/WebView.h"

namespace ui {

void WebDocumentView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (auto view = webView_.lock()) view->engine().draw(context, rect);
}

WebEngine* WebDocumentView::pageEngine() const {
    auto view = webView_.lock();
    return view && view->engine().loadsPages() ? &view->engine() : nullptr;
}

// True means the engine takes touches itself, even if the set was empty and nothing was sent;
// touchesEnded then skips its own link lookup.
bool WebDocumentView::forward(TouchPhase phase, const TouchSet& touches) {
    auto engine = pageEngine();
    if (!engine) return false;
    if (!touches.empty()) engine->touch(phase, touches.front()->locationInView(this));
    return true;
}

void WebDocumentView::touchesBegan(const TouchSet& touches, const Event&) {
    if (forward(TouchPhase::Began, touches)) becomeFirstResponder();
}

void WebDocumentView::touchesMoved(const TouchSet& touches, const Event&) { forward(TouchPhase::Moved, touches); }

void WebDocumentView::touchesCancelled(const TouchSet& touches, const Event&) {
    forward(TouchPhase::Cancelled, touches);
}

bool WebDocumentView::canBecomeFirstResponder() const { return pageEngine() != nullptr; }

void WebDocumentView::insertText(const std::string& text) {
    if (auto engine = pageEngine()) engine->insertText(text);
}

void WebDocumentView::deleteBackward() {
    if (auto engine = pageEngine()) engine->deleteBackward();
}

void WebDocumentView::touchesEnded(const TouchSet& touches, const Event&) {
    if (forward(TouchPhase::Ended, touches)) return;
    auto view = webView_.lock();
    if (!view || touches.empty()) return;
    gfx::Point p = touches.front()->locationInView(this);
    if (!bounds().contains(p)) return;
    if (auto link = view->engine().linkAtPoint(p)) view->followLink(*link);
}

}  // namespace ui
