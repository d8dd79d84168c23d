#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APParseController.h"
#include "VuzoRed/APParseControllerDelegate.h"
#include "VuzoRed/APParserDelegate.h"
#include "VuzoRed/APURLConnectionDelegate.h"
#include "core/Date.h"
#include "core/Value.h"
#include "net/URLConnection.h"
#include "net/URLConnectionDelegate.h"
#include "net/URLRequest.h"

// The app's asynchronous HTTP download: builds the standard request (or takes the
// caller's), optionally answers from a cache file in Documents, collects the body,
// writes the cache file, reports to its delegate and hands the body to a parse driver.
// Used on the main thread. Make it with std::make_shared; it keeps its delegate and
// parser until it goes away, so an owner that is also the delegate clears both and
// calls stopDownload before letting it go.
class APURLConnection : public APParseControllerDelegate,
                        public net::URLConnectionDelegate,
                        public std::enable_shared_from_this<APURLConnection> {
public:
    static constexpr core::TimeInterval kRequestTimeout = 30.0;
    static constexpr const char* kConnectivityProbeHostSetting = "ConnectivityProbeHost";

    APURLConnection() = default;
    ~APURLConnection() override;
    APURLConnection(const APURLConnection&) = delete;
    APURLConnection& operator=(const APURLConnection&) = delete;

    // Class operations.
    static bool hasConnectivity();
    static net::URLRequest httpRequestForURL(const std::string& url);
    static std::optional<std::string> cachePathForFileName(const std::string& fileName);
    // True when the file exists; then the outputs hold its modification date and its age
    // in whole hours, truncated toward zero. Both are cleared otherwise.
    static bool cacheDoesExistAtPath(const std::optional<std::string>& path, std::optional<core::Date>* modificationDate,
                                     std::optional<long long>* cacheAge);
    static void deleteCacheFile(const std::string& fileName);
    // Whether Documents/<file name> exists and its age by its creation date is below the maximum.
    static bool willUseCacheForeFile(const std::string& fileName, int maxCacheAge);
    // UTF-8, escaping also "!*'();:@&=+$,/?%#[]".
    static std::string urlEncodeString(const std::string& text);
    // The body, or nullopt when the load failed. Blocks the calling thread.
    static std::optional<core::Data> sendSynchronousRequestWithURL(const std::string& url);
    static std::optional<core::Data> sendSynchronousRequestWithURL(const std::string& url, const std::string& cacheFile,
                                                                   int maxCacheAge, bool useProxy);

    // Starting and stopping.
    void startDownloadingForRequest(net::URLRequest request);
    void startDownloadingForURL(const std::string& url);
    // The cached start that forces the cache whenever it is young enough.
    void startDownloadingForURL(const std::string& url, const std::string& cacheFile, int maxCacheAge);
    void startDownloadingForURL(const std::string& url, const std::string& cacheFile, int maxCacheAge, bool forceUseCache);
    // Ends the job; safe at any time and more than once.
    void stopDownload();

    // From the parse driver.
    void didFinishParsing() override;
    void didFinishParsingData(const core::Value& result) override;
    void didFailParsing() override;

    // From the URL connection.
    void connectionDidReceiveResponse(net::URLConnection& connection, const net::URLResponse& response) override;
    void connectionDidReceiveData(net::URLConnection& connection, const core::Data& data) override;
    void connectionDidFinishLoading(net::URLConnection& connection) override;
    void connectionDidFailWithError(net::URLConnection& connection, const core::Error& error) override;

    // Properties.
    const std::shared_ptr<APURLConnectionDelegate>& connectionDelegate() const { return connectionDelegate_; }
    void setConnectionDelegate(std::shared_ptr<APURLConnectionDelegate> delegate) { connectionDelegate_ = std::move(delegate); }
    const std::shared_ptr<APParserDelegate>& parserDelegate() const { return parserDelegate_; }
    void setParserDelegate(std::shared_ptr<APParserDelegate> parser) { parserDelegate_ = std::move(parser); }
    bool resumeDownload() const { return resumeDownload_; }
    void setResumeDownload(bool on) { resumeDownload_ = on; }
    bool verboseLogging() const { return verboseLogging_; }
    void setVerboseLogging(bool on) { verboseLogging_ = on; }
    bool showNetworkActivityIndicator() const { return showNetworkActivityIndicator_; }
    void setShowNetworkActivityIndicator(bool on) { showNetworkActivityIndicator_ = on; }
    bool useCacheWhenNetworkFails() const { return useCacheWhenNetworkFails_; }
    void setUseCacheWhenNetworkFails(bool on) { useCacheWhenNetworkFails_ = on; }

    const std::optional<std::string>& cacheFilePath() const { return cacheFilePath_; }
    long long expectedContentLength() const { return expectedContentLength_; }

private:
    class ParseReport;

    void finishLoading();
    void startParsing(core::Data body);
    void writeCacheFile(const core::Data& body) const;
    void logVerbose(const std::string& line) const;
    bool isCurrent(const net::URLConnection& connection) const { return connectionHandler_.get() == &connection; }

    std::shared_ptr<APURLConnectionDelegate> connectionDelegate_;
    std::shared_ptr<APParserDelegate> parserDelegate_;
    std::shared_ptr<net::URLConnection> connectionHandler_;
    std::optional<core::Data> downloadedData_;
    long long expectedContentLength_ = -1;
    std::optional<std::string> cacheFilePath_;
    std::optional<std::string> resumeFilePath_;
    std::shared_ptr<APParseController> parserController_;
    int responseStatusCode_ = 0;  // 0 while no response came (and for a cache hit)
    std::uint64_t job_ = 0;       // which start a parse report belongs to
    bool resumeDownload_ = false;
    bool verboseLogging_ = false;
    bool showNetworkActivityIndicator_ = true;
    bool useCacheWhenNetworkFails_ = false;
};
