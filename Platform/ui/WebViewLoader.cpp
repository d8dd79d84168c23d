/*
 * Collects the answer to one connection and reports it to a web view under the load number given
 * at construction. The response callback notes address, type and encoding, the data callbacks add
 * bytes, and the finish or failure callback makes the report. The view is held weakly, so a
 * running load does not keep it alive.
 */
#include "ui/WebViewLoader.h"

#include "net/URLConnection.h"
#include "net/URLResponse.h"
#include "ui/WebView.h"

namespace ui {

WebViewLoader::WebViewLoader(std::weak_ptr<WebView> view, std::uint64_t load) : view_(std::move(view)), load_(load) {}

std::optional<net::URLRequest> WebViewLoader::connectionWillSendRequest(net::URLConnection&,
                                                                       const net::URLRequest& request,
                                                                       const net::URLResponse&) {
    auto view = view_.lock();
    if (!view || !view->loaderWillRedirect(load_, request)) return std::nullopt;
    return request;
}

void WebViewLoader::connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) {
    url_ = response.url();
    std::string type = response.valueForHTTPHeaderField("Content-Type").value_or("");
    // Without a semicolon find() gives npos and the whole value is kept.
    mimeType_ = type.substr(0, type.find(';'));
    // "text/html; charset=utf-8" names the encoding.
    if (auto at = type.find("charset="); at != std::string::npos) {
        encoding_ = type.substr(at + 8);
        encoding_ = encoding_.substr(0, encoding_.find_first_of("; "));
        // A quoted value loses both quotes: "utf-8" in quotes has 7 characters and keeps the 5 in
        // the middle.
        if (encoding_.size() >= 2 && encoding_.front() == '"') encoding_ = encoding_.substr(1, encoding_.size() - 2);
    }
}

void WebViewLoader::connectionDidReceiveData(net::URLConnection&, const core::Data& data) {
    bytes_.append(data.begin(), data.end());
}

void WebViewLoader::connectionDidFinishLoading(net::URLConnection& connection) {
    auto view = view_.lock();
    if (!view) return;
    // The address falls back to the request's when no response came.
    core::URL url = url_ ? *url_ : connection.request().url().value_or(core::URL::fileURL("/"));
    view->loaderDidFinish(load_, bytes_, mimeType_, encoding_, url);
}

void WebViewLoader::connectionDidFailWithError(net::URLConnection&, const core::Error& error) {
    if (auto view = view_.lock()) view->loaderDidFail(load_, error);
}

}  // namespace ui
