#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "net/URLProtocolClient.h"
#include "net/URLRequest.h"

namespace net {

class HTTPCookieStorage;

// One request as a libcurl easy handle, reporting to a client. Made on any thread,
// then driven by one CurlMultiLoop on one thread. The request must have an http or
// https URL (see loadabilityError).
class CurlTransfer {
public:
    using SteadyTime = std::chrono::steady_clock::time_point;

    // With `followRedirects` off, a redirect response is the transfer's response. An https
    // request is only ever redirected to https.
    CurlTransfer(const URLRequest& request, std::shared_ptr<URLProtocolClient> client, bool followRedirects = true);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return handle_; }
    // The time after which no progress means a time-out.
    SteadyTime deadline() const { return lastActivity_ + timeout_; }
    // Reports the end: libcurl's result, or a time-out.
    void complete(CURLcode result);
    void completeWithTimeout();

private:
    static size_t onHeader(char* buffer, size_t size, size_t count, void* transfer);
    static size_t onWrite(char* buffer, size_t size, size_t count, void* transfer);
    static CURLcode onSSLContext(CURL* handle, void* context, void* transfer);

    void configure(const URLRequest& request, bool followRedirects);
    void headerLine(std::string_view line);
    void deliverResponseOnce();
    void touch() { lastActivity_ = std::chrono::steady_clock::now(); }

    CURL* handle_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_slist* connectTo_ = nullptr;
    std::shared_ptr<URLProtocolClient> client_;
    HTTPCookieStorage* cookies_ = nullptr;  // the shared storage, or none
    core::URL requestURL_;
    core::Data body_;
    std::string caFile_;
    std::chrono::milliseconds timeout_;
    SteadyTime lastActivity_;

    int blockStatus_ = 0;
    std::optional<core::URL> blockURL_;
    URLResponse::HeaderLines blockLines_;
    bool responseDelivered_ = false;
    bool completed_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

// Why a request cannot be loaded over the network (no URL, no host, a scheme other
// than http and https, a malformed connect-to mapping), or nullopt.
std::optional<core::Error> loadabilityError(const URLRequest& request);

// Calls curl_global_init once.
void ensureCurlInitialised();

}  // namespace net
