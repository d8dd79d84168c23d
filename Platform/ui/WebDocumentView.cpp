#include "ui/WebDocumentView.h"

#include "ui/WebView.h"

namespace ui {

void WebDocumentView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (auto view = webView_.lock()) view->engine().draw(context, rect);
}

void WebDocumentView::touchesEnded(const TouchSet& touches, const Event&) {
    auto view = webView_.lock();
    if (!view || touches.empty()) return;
    gfx::Point p = touches.front()->locationInView(this);
    if (!bounds().contains(p)) return;
    if (auto link = view->engine().linkAtPoint(p)) view->followLink(*link);
}

}  // namespace ui
