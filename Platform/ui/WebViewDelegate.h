#pragma once

#include "core/Error.h"
#include "net/URLRequest.h"

namespace ui {

class WebView;

enum class WebViewNavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, FormResubmitted = 4, Other = 5 };

// Told of a web view's loads, in order: should start (before anything loads; false stops it),
// did start, then one of did finish or did fail. A load that is stopped, or replaced by
// another, fails with the cancelled code (net::URLError::Cancelled).
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequestNavigationType(WebView&, const net::URLRequest&, WebViewNavigationType) {
        return true;
    }
    // A load inside one of the page's frames; judged as a page load unless overridden.
    virtual bool webViewShouldStartFrameLoadWithRequestNavigationType(WebView& webView, const net::URLRequest& request,
                                                                      WebViewNavigationType type) {
        return webViewShouldStartLoadWithRequestNavigationType(webView, request, type);
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoadWithError(WebView&, const core::Error&) {}
};

}  // namespace ui
