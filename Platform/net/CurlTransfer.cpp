/*
 * Runs one request on a libcurl easy handle and turns libcurl's callbacks into calls on a
 * URLProtocolClient. The constructor sets every option, and CurlMultiLoop then drives the handle.
 * Header lines gather in a block that each new status line restarts, so the client sees only the
 * last response of a redirect chain. That response is delivered with the first body data or at a
 * successful end, followed by the data and a single finish or failure.
 */
#include "net/CurlTransfer.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "net/ConnectToSettings.h"
#include "net/HTTPCookieStorage.h"
#include "net/TLSSettings.h"
#include "net/URLError.h"

namespace net {

namespace {

// Codes not listed become Unknown, among them the CURLE_FAILED_INIT that CurlMultiLoop::add()
// reports for a rejected handle.
URLError::Code codeForCurlResult(CURLcode result) {
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return URLError::TimedOut;
    case CURLE_COULDNT_CONNECT: return URLError::CannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST: return URLError::CannotFindHost;
    case CURLE_URL_MALFORMAT: return URLError::BadURL;
    case CURLE_UNSUPPORTED_PROTOCOL: return URLError::UnsupportedURL;
    case CURLE_TOO_MANY_REDIRECTS: return URLError::TooManyRedirects;
    case CURLE_BAD_CONTENT_ENCODING: return URLError::CannotDecodeContentData;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return URLError::NetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return URLError::BadServerResponse;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED: return URLError::SecureConnectionFailed;
    default: return URLError::Unknown;
    }
}

// The result points into the caller's buffer and is valid only as long as that is.
std::string_view trimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// Gives -1 when the length is absent or unusable. The first Content-Length line decides, and the
// whole value must be a number: "12" gives 12, while "12, 12" and "-5" give -1.
long long contentLength(const URLResponse::HeaderLines& lines) {
    for (const auto& [name, value] : lines) {
        if (!equalsIgnoringCase(name, "Content-Length")) continue;
        long long length = -1;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        return error == std::errc() && end == value.data() + value.size() && length >= 0 ? length : -1;
    }
    return -1;
}

}  // namespace

// Both CurlMultiLoop and CurlTransfer call this, so whichever comes first initialises libcurl, and
// threads arriving together wait for it.
void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Has to pass before a CurlTransfer is made, since its constructor dereferences the request's URL
// without checking.
std::optional<core::Error> loadabilityError(const URLRequest& request) {
    if (!request.url()) return URLError::make(URLError::BadURL);
    const core::URL& url = *request.url();
    std::string scheme = url.scheme();
    if (scheme != "http" && scheme != "https") return URLError::make(URLError::UnsupportedURL, url.absoluteString());
    if (url.host().empty()) return URLError::make(URLError::BadURL, url.absoluteString());
    // A mapping that cannot be followed must not send the request to the host itself.
    if (auto entry = ConnectToSettings::malformedEntry())
        return URLError::make(URLError::CannotConnectToHost, url.absoluteString(),
                              "SOLVRA_CONNECT_TO entry is not HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT: " + *entry);
    return std::nullopt;
}

CurlTransfer::CurlTransfer(const URLRequest& request, std::shared_ptr<URLProtocolClient> client, bool followRedirects)
    : client_(std::move(client)), requestURL_(*request.url()), body_(request.body()) {
    ensureCurlInitialised();
    // Zero or a negative interval selects the default. Rounding up keeps a tiny interval from
    // becoming 0 ms, which libcurl would read as its own default connect time-out: 0.0004 s
    // becomes 1 ms.
    double seconds = request.timeoutInterval() > 0 ? request.timeoutInterval() : URLRequest::kDefaultTimeout;
    timeout_ = std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
    touch();
    handle_ = curl_easy_init();
    if (request.shouldHandleCookies()) cookies_ = &HTTPCookieStorage::shared();
    configure(request, followRedirects);
}

CurlTransfer::~CurlTransfer() {
    // The easy handle goes first because it still points at both lists, which libcurl does not
    // copy.
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headerList_);
    curl_slist_free_all(connectTo_);
}

void CurlTransfer::configure(const URLRequest& request, bool followRedirects) {
    // libcurl copies string options such as this one, so the temporary may go. The exceptions
    // below are the error buffer, the lists and the body, which are members for that reason.
    curl_easy_setopt(handle_, CURLOPT_URL, requestURL_.absoluteString().c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A load that starts encrypted stays encrypted.
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, requestURL_.scheme() == "https" ? "https" : "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    // Going past this limit ends the transfer with CURLE_TOO_MANY_REDIRECTS, reported as
    // TooManyRedirects.
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, 16L);
    // Keeps libcurl from using signals for time-outs, which would not suit a process with several
    // threads.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_.count()));
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    // libcurl keeps `this` for its callbacks, so the object must stay at one address while the
    // handle lives.
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onWrite);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);

    for (const auto& entry : ConnectToSettings::entries()) connectTo_ = curl_slist_append(connectTo_, entry.c_str());
    if (connectTo_) curl_easy_setopt(handle_, CURLOPT_CONNECT_TO, connectTo_);

    // Kept in a member because onSSLContext() reads it later, when libcurl sets up the TLS
    // connection.
    caFile_ = TLSSettings::additionalCAFile();
    if (!caFile_.empty()) {
        // The extra authority goes into this handle's own store, never a shared one.
        // Connections and sessions verified with it are not kept for later requests.
        curl_easy_setopt(handle_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(handle_, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(handle_, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(handle_, CURLOPT_SSL_CTX_FUNCTION, &CurlTransfer::onSSLContext);
        curl_easy_setopt(handle_, CURLOPT_SSL_CTX_DATA, this);
    }

    switch (request.method()) {
    case HTTPMethod::Get: break;
    case HTTPMethod::Head: curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L); break;
    case HTTPMethod::Post:
    case HTTPMethod::Put:
    case HTTPMethod::Delete:
        if (request.method() != HTTPMethod::Post)
            curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, request.methodName().c_str());
        // A DELETE without a body skips these options and so sends no body length, while an empty
        // POST or PUT still announces a length of 0.
        if (request.method() != HTTPMethod::Delete || !body_.empty()) {
            // The explicit size lets the body contain zero bytes; libcurl would otherwise measure
            // it as a C string.
            curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
            // An empty body passes "" because a null pointer would make libcurl ask a read
            // callback for the data.
            curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
        }
        break;
    }

    HTTPHeaderFields fields = request.headerFields();
    // A Cookie field set by the caller wins over the stored cookies.
    if (cookies_ && !fields.count("Cookie"))
        fields.merge(HTTPCookieStorage::requestHeaderFields(cookies_->cookiesForURL(requestURL_)));
    // The empty string turns on decoding for every encoding this libcurl supports. The caller's
    // own Accept-Encoding line is still the one sent.
    if (fields.count("Accept-Encoding")) curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "");
    // A name with nothing after the colon tells libcurl to leave that header out, here its
    // "Expect: 100-continue". emplace() leaves a value set by the caller alone.
    fields.emplace("Expect", "");
    for (const auto& [name, value] : fields) {
        std::string line = value.empty() ? name + ":" : name + ": " + value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headerList_);
}

CURLcode CurlTransfer::onSSLContext(CURL*, void* context, void* transfer) {
    auto* self = static_cast<CurlTransfer*>(transfer);
    // The store still belongs to the TLS context, so it is not freed here. Loading adds to the
    // authorities already in it, and a failure stops the connection with an error that maps to
    // SecureConnectionFailed.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    if (!store || X509_STORE_load_file(store, self->caFile_.c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

size_t CurlTransfer::onHeader(char* buffer, size_t size, size_t count, void* transfer) {
    auto* self = static_cast<CurlTransfer*>(transfer);
    self->touch();
    self->headerLine(std::string_view(buffer, size * count));
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

void CurlTransfer::headerLine(std::string_view line) {
    if (responseDelivered_) return;  // trailers
    line = trimLine(line);
    if (line.starts_with("HTTP/")) {
        // A status line opens a new block, so headers of an earlier redirect or interim answer are
        // dropped.
        blockLines_.clear();
        auto space = line.find(' ');
        // Stays 0 when no number follows. In "HTTP/1.1 404 Not Found" the space is at 8, and
        // parsing from 9 stops after 404.
        blockStatus_ = 0;
        if (space != std::string_view::npos)
            std::from_chars(line.data() + space + 1, line.data() + line.size(), blockStatus_);
        // Asked for at each block, because the effective URL changes with every redirect followed.
        char* effective = nullptr;
        curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &effective);
        blockURL_ = effective ? core::URL::parse(effective) : std::nullopt;
        return;
    }
    auto colon = line.find(':');
    if (line.empty() || colon == std::string_view::npos) return;
    std::string name(trimLine(line.substr(0, colon)));
    std::string value(trimLine(line.substr(colon + 1)));
    // Cookies are stored at once, under the URL of the hop that sent them, so those set by a
    // redirect are kept too. This must come before the strings are moved below.
    if (cookies_ && equalsIgnoringCase(name, "Set-Cookie"))
        cookies_->setCookiesFromHeaderLines({{name, value}}, blockURL_ ? *blockURL_ : requestURL_);
    blockLines_.emplace_back(std::move(name), std::move(value));
}

size_t CurlTransfer::onWrite(char* buffer, size_t size, size_t count, void* transfer) {
    auto* self = static_cast<CurlTransfer*>(transfer);
    size_t length = size * count;
    self->touch();
    // The client must see the response before any data, and this call does nothing after the first
    // time.
    self->deliverResponseOnce();
    if (length > 0) {
        auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer);
        self->client_->didLoadData(core::Data(bytes, bytes + length));
    }
    return length;
}

void CurlTransfer::deliverResponseOnce() {
    if (responseDelivered_) return;
    // Once this is set, headerLine() ignores further lines, so the block handed over is final.
    responseDelivered_ = true;
    core::URL url = blockURL_ ? *blockURL_ : requestURL_;
    long long length = contentLength(blockLines_);
    client_->didReceiveResponse(URLResponse(std::move(url), blockStatus_, blockLines_, length));
}

// Reports the end once: completed_ is shared with completeWithTimeout(), and whichever runs first
// wins.
void CurlTransfer::complete(CURLcode result) {
    if (completed_) return;
    completed_ = true;
    if (result == CURLE_OK) {
        // A response without a body never reached onWrite(), so it is delivered here.
        deliverResponseOnce();
        client_->didFinishLoading();
        return;
    }
    // libcurl's buffer names the specific cause when it was filled; otherwise the general text for
    // the code is used.
    std::string detail = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(result));
    client_->didFailWithError(URLError::make(codeForCurlResult(result), requestURL_.absoluteString(), detail));
}

// Called by CurlMultiLoop once the deadline has passed and the handle is out of the multi handle.
// There is no libcurl result then, so the error is made directly.
void CurlTransfer::completeWithTimeout() {
    if (completed_) return;
    completed_ = true;
    client_->didFailWithError(URLError::make(URLError::TimedOut, requestURL_.absoluteString()));
}

}  // namespace net
