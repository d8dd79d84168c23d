#pragma once

#include <string>
#include <vector>

#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

namespace testsupport {

// A web view delegate that writes every call into `calls` ("shouldStart <type> <url>",
// "didStart", "didFinish", "didFail <code>") and refuses addresses that start with one of
// `refusedPrefixes` (or every one when `allow` is false).
class WebViewJournal : public ui::WebViewDelegate {
public:
    static std::string typeName(ui::WebViewNavigationType type) {
        using T = ui::WebViewNavigationType;
        switch (type) {
            case T::LinkClicked: return "link";
            case T::FormSubmitted: return "form";
            case T::BackForward: return "backForward";
            case T::Reload: return "reload";
            case T::FormResubmitted: return "resubmit";
            case T::Other: return "other";
        }
        return "?";
    }

    bool webViewShouldStartLoadWithRequestNavigationType(ui::WebView&, const net::URLRequest& request,
                                                         ui::WebViewNavigationType type) override {
        std::string url = request.url() ? request.url()->absoluteString() : "";
        calls.push_back("shouldStart " + typeName(type) + " " + url);
        for (const auto& prefix : refusedPrefixes)
            if (url.rfind(prefix, 0) == 0) return false;
        return allow;
    }
    void webViewDidStartLoad(ui::WebView&) override { calls.push_back("didStart"); }
    void webViewDidFinishLoad(ui::WebView&) override {
        calls.push_back("didFinish");
        ++ends;
    }
    void webViewDidFailLoadWithError(ui::WebView&, const core::Error& error) override {
        calls.push_back("didFail " + std::to_string(error.code()));
        ++ends;
    }

    std::vector<std::string> calls;
    int ends = 0;  // loads that finished or failed
    bool allow = true;
    std::vector<std::string> refusedPrefixes;
};

}  // namespace testsupport
