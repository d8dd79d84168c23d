#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/URLConnectionDelegate.h"

namespace ui {

class WebView;

// Gathers one page load of a web view and hands the page (or the error) back to it; a view
// that is gone, or has started another load since, hears nothing. Every redirect goes to the
// view first, which may refuse it.
class WebViewLoader : public net::URLConnectionDelegate {
public:
    WebViewLoader(std::weak_ptr<WebView> view, std::uint64_t load);

    bool decidesOnRedirects() const override { return true; }
    std::optional<net::URLRequest> connectionWillSendRequest(net::URLConnection& connection, const net::URLRequest& request,
                                                             const net::URLResponse& redirectResponse) override;
    void connectionDidReceiveResponse(net::URLConnection& connection, const net::URLResponse& response) override;
    void connectionDidReceiveData(net::URLConnection& connection, const core::Data& data) override;
    void connectionDidFinishLoading(net::URLConnection& connection) override;
    void connectionDidFailWithError(net::URLConnection& connection, const core::Error& error) override;

private:
    std::weak_ptr<WebView> view_;
    std::uint64_t load_;
    std::string bytes_;
    std::string mimeType_;
    std::string encoding_;
    std::optional<core::URL> url_;
};

}  // namespace ui
