#pragma once

#include <memory>

#include "ui/View.h"

namespace ui {

class WebView;

// The page of a web view inside its scroll view: draws what the engine laid out, and turns a
// tap on a link into a link load.
class WebDocumentView : public View {
public:
    explicit WebDocumentView(std::weak_ptr<WebView> webView) : webView_(std::move(webView)) {}

    std::string className() const override { return "WebDocumentView"; }

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void touchesBegan(const TouchSet&, const Event&) override {}
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    std::weak_ptr<WebView> webView_;
};

}  // namespace ui
