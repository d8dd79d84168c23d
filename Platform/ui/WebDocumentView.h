#pragma once

#include <memory>

#include "ui/View.h"

namespace ui {

class WebEngine;
class WebView;

// The page of a web view inside its scroll view: draws what the engine laid out, and turns a
// tap on a link into a link load. For an engine that loads pages, touches and typing go to the
// page, and a touch makes this view the first responder.
class WebDocumentView : public View {
public:
    explicit WebDocumentView(std::weak_ptr<WebView> webView) : webView_(std::move(webView)) {}

    std::string className() const override { return "WebDocumentView"; }

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    bool canBecomeFirstResponder() const override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;

private:
    // The engine when it takes touches and typing itself.
    WebEngine* pageEngine() const;
    bool forward(TouchPhase phase, const TouchSet& touches);

    std::weak_ptr<WebView> webView_;
};

}  // namespace ui
