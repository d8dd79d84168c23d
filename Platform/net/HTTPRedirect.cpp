/*
 * Works out the request that follows a redirect response. next() checks the count, resolves the
 * Location against the response's URL and vets the target, then edits a copy of the current
 * request. Refusals before the copy carry only an error; a target of another scheme carries both
 * the request and an error.
 */
#include "net/HTTPRedirect.h"

#include "net/URLError.h"

namespace net {

namespace {

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HTTPRedirect::Step refused(URLError::Code code, const std::string& url, const std::string& why) {
    return {std::nullopt, URLError::make(code, url, why)};
}

}  // namespace

bool HTTPRedirect::isRedirect(const URLResponse& response) {
    return isRedirectStatus(response.statusCode()) && response.valueForHTTPHeaderField("Location").has_value();
}

HTTPRedirect::Step HTTPRedirect::next(const URLRequest& first, const URLRequest& current, const URLResponse& response,
                                      int count) {
    const std::string from = current.url() ? current.url()->absoluteString() : std::string();
    // The 16th redirect still passes, the 17th ends the load.
    if (count > kMaxRedirects) return refused(URLError::TooManyRedirects, from, {});
    auto target = core::URL::parse(response.valueForHTTPHeaderField("Location").value_or(""), response.url());
    if (!target) return refused(URLError::BadServerResponse, from, "the redirect names no address");
    const std::string scheme = target->scheme();
    const bool loadable = scheme == "http" || scheme == "https";
    // These two are refused without a request, so nobody is offered them to take over; other
    // foreign schemes go on to the end.
    if (!loadable && (scheme == "file" || scheme.empty()))
        return refused(URLError::UnsupportedURL, target->absoluteString(), "a redirect only goes to http or https");
    // Looks at the first request of the load, not the current one, so the rule holds along the
    // whole chain.
    if (loadable && first.url() && first.url()->scheme() == "https" && scheme != "https")
        return refused(URLError::UnsupportedURL, target->absoluteString(),
                       "a load that started on https is not redirected to http");
    if (target->host().empty()) return refused(URLError::BadURL, target->absoluteString(), {});

    URLRequest request = current;
    const int status = response.statusCode();
    // A HEAD stays a HEAD on 303, and 307 and 308 keep the method and body. A 301 or 302 changes
    // only a POST; a PUT is repeated as it is.
    if ((status == 303 && current.method() != HTTPMethod::Head) ||
        ((status == 301 || status == 302) && current.method() == HTTPMethod::Post)) {
        request.setMethod(HTTPMethod::Get);
        request.setBody({});
        request.setValueForHTTPHeaderField("", "Content-Type");
    }
    // Case is ignored, so going from Example.com to example.com counts as the same host.
    if (!current.url() || !equalsIgnoringCase(current.url()->host(), target->host())) {
        request.setValueForHTTPHeaderField("", "Authorization");
        request.setValueForHTTPHeaderField("", "Cookie");
    }
    // Taken before the target is moved away in the next statement, since the error below still
    // needs it.
    const std::string address = target->absoluteString();
    request.setURL(std::move(*target));
    // A page handing back to an app by its scheme: whoever decides on redirects hears of it,
    // but it is never loaded here.
    if (!loadable)
        return {std::move(request), URLError::make(URLError::UnsupportedURL, address, "a redirect only goes to http or https")};
    return {std::move(request), std::nullopt};
}

}  // namespace net
