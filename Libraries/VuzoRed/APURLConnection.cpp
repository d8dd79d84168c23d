/*
 * Runs one download at a time, from request or cache file to delegate and parser. A start first
 * stops the previous job, then either opens a connection whose callbacks fill downloadedData_, or
 * loads that buffer from the cache file; both ways meet in finishLoading. From there the body goes
 * to the cache file, the delegate and, if a parser is set, a new parse driver. Two checks keep old
 * work out: callbacks must come from the connection in connectionHandler_, and parse reports must
 * carry the present job_ number. stopDownload is the common way out, after success as well as
 * failure.
 */
#include "VuzoRed/APURLConnection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/MainThread.h"
#include "core/Bundle.h"
#include "core/Digest.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/LoggableText.h"
#include "core/PercentEscaping.h"
#include "core/PropertyList.h"
#include "net/Reachability.h"
#include "ui/Application.h"

namespace {

constexpr const char* kDefaultConnectivityProbeHost = "example.com";

// A missing or null entry becomes an empty string, which the user agent code takes as absent.
// Integers are written in decimal, so a build number may be stored as text or as a number.
std::string infoString(const core::Bundle& bundle, const std::string& key) {
    auto value = bundle.objectForInfoDictionaryKey(key);
    if (!value || value->isNull()) return {};
    if (const std::string* text = value->asString()) return *text;
    if (auto number = value->asInt64()) return std::to_string(*number);
    return value->description();
}

// A missing bundle, settings file or entry, and an empty entry, all lead to the default host, so
// the result is never empty.
std::string connectivityProbeHost() {
    auto bundle = core::Bundle::main();
    if (!bundle) return kDefaultConnectivityProbeHost;
    auto path = bundle->pathForResource("Settings", "plist");
    if (!path) return kDefaultConnectivityProbeHost;
    auto settings = core::PropertyList::readFile(*path);
    if (!settings) return kDefaultConnectivityProbeHost;
    std::string host = settings->stringOr(APURLConnection::kConnectivityProbeHostSetting);
    return host.empty() ? kDefaultConnectivityProbeHost : host;
}

// A file dated ahead of the clock (the clock was set back) is as old as it is far away, so it
// cannot stay young for as long as the clock was off.
std::optional<long long> ageInHours(core::Date date) {
    double hours = (core::Date::now().timeIntervalSince1970() - date.timeIntervalSince1970()) / 3600.0;
    // Part hours are dropped: 90 minutes is 1, and 59 minutes is 0. Callers test age < maximum, so
    // a maximum of 1 accepts files less than an hour old, and 0 accepts none with a known age.
    return static_cast<long long>(std::trunc(std::abs(hours)));
}

bool isSuccessStatus(int status) { return status >= 200 && status < 300; }

// Room made for an announced body at most; a larger one grows as it comes.
constexpr long long kMostBytesReserved = 16 << 20;

}  // namespace

// Hands a parse driver's report to the connection, unless the connection has been
// started on another job since; holds the connection while the driver lives.
class APURLConnection::ParseReport : public APParseControllerDelegate {
public:
    ParseReport(std::shared_ptr<APURLConnection> connection, std::uint64_t job)
        : connection_(std::move(connection)), job_(job) {}

    void didFinishParsing() override {
        if (current()) connection_->didFinishParsing();
    }
    void didFinishParsingData(const core::Value& result) override {
        if (current()) connection_->didFinishParsingData(result);
    }
    void didFailParsing() override {
        if (current()) connection_->didFailParsing();
    }

private:
    // Only a start changes job_. A report that arrives after a plain stopDownload still passes.
    bool current() const { return connection_->job_ == job_; }

    // This closes a ring: the connection owns the driver, the driver owns this report, and the
    // report owns the connection. stopDownload breaks it by dropping parserController_, so each
    // way a parse can end has to reach that call.
    std::shared_ptr<APURLConnection> connection_;
    std::uint64_t job_;
};

// stopDownload asserts the main thread, so the last reference must go there. It also must not use
// shared_from_this, which no longer works during destruction.
APURLConnection::~APURLConnection() {
    stopDownload();
    cacheFilePath_.reset();
    connectionDelegate_.reset();
    parserDelegate_.reset();
}

// ---- Class operations

bool APURLConnection::hasConnectivity() {
    auto reachability = net::Reachability::shared();
    // With no reachability service the network counts as present, so an unforced cached start goes
    // to the server.
    return !reachability || reachability->isReachable(connectivityProbeHost());
}

net::URLRequest APURLConnection::httpRequestForURL(const std::string& url) {
    net::URLRequest request = net::URLRequest::withURLString(url, kRequestTimeout);
    request.setCachePolicy(net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    request.setValueForHTTPHeaderField("compress, gzip", "Accept-Encoding");

    std::string userAgent;
    if (auto bundle = core::Bundle::main()) {
        std::string buildNumber = infoString(*bundle, "CFBuildNumber");
        std::string buildDate = infoString(*bundle, "CFBuildDate");
        // Builds for example "Name_1.2_(BN45)_(BDtext)". The build date is added only after a
        // build number, and without a bundle the result is the bare "_" that two empty fields
        // would give.
        userAgent = infoString(*bundle, "CFBundleDisplayName") + "_" + infoString(*bundle, "CFBundleVersion");
        if (!buildNumber.empty()) {
            userAgent += "_(BN" + buildNumber + ")";
            if (!buildDate.empty()) userAgent += "_(BD" + buildDate + ")";
        }
    } else {
        userAgent = "_";
    }
    request.setValueForHTTPHeaderField(userAgent, "User-Agent");
    return request;
}

std::optional<std::string> APURLConnection::cachePathForFileName(const std::string& fileName) {
    // Without this an empty name would yield the path of the Documents directory itself. Callers
    // take nullopt as no cache file.
    if (fileName.empty()) return std::nullopt;
    return core::FileManager::documentsDirectory() + "/" + fileName;
}

bool APURLConnection::cacheDoesExistAtPath(const std::optional<std::string>& path,
                                           std::optional<core::Date>* modificationDate,
                                           std::optional<long long>* cacheAge) {
    if (modificationDate) modificationDate->reset();
    if (cacheAge) cacheAge->reset();
    if (!path || path->empty() || !core::FileManager::fileExists(*path)) return false;
    // If the attributes cannot be read the answer is still true, with both outputs empty. The
    // cached loads accept such a file whatever the maximum age.
    if (auto attributes = core::FileManager::attributes(*path)) {
        if (modificationDate) *modificationDate = attributes->modificationDate;
        if (cacheAge) *cacheAge = ageInHours(attributes->modificationDate);
    }
    return true;
}

void APURLConnection::deleteCacheFile(const std::string& fileName) {
    auto path = cachePathForFileName(fileName);
    if (path && core::FileManager::fileExists(*path)) (void)core::FileManager::remove(*path);
}

bool APURLConnection::willUseCacheForeFile(const std::string& fileName, int maxCacheAge) {
    auto path = cachePathForFileName(fileName);
    if (!path || !core::FileManager::fileExists(*path)) return false;
    auto attributes = core::FileManager::attributes(*path);
    if (!attributes) return false;
    // Goes by the creation date, whereas the cached loads go by the modification date, so the two
    // can differ for the same file.
    auto age = ageInHours(attributes->creationDate);
    return *age < maxCacheAge && *age != -1;
}

std::string APURLConnection::urlEncodeString(const std::string& text) {
    return core::addPercentEscapes(text, core::PercentEscapeSet::IllegalAndReserved);
}

std::optional<core::Data> APURLConnection::sendSynchronousRequestWithURL(const std::string& url) {
    core::Log::write("APURLConnection: Downloading from URL: " + core::loggableURL(url));
    net::URLLoadResult result = net::URLConnection::sendSynchronousRequest(httpRequestForURL(url));
    if (!result.succeeded()) return std::nullopt;
    return std::move(result.data);
}

std::optional<core::Data> APURLConnection::sendSynchronousRequestWithURL(const std::string& url,
                                                                        const std::string& cacheFile, int maxCacheAge,
                                                                        bool useProxy) {
    auto path = cachePathForFileName(cacheFile);
    std::optional<long long> age;
    // The cache file is only read here; a body fetched below is returned without being stored. A
    // cache file that exists but cannot be read gives an empty body, not nullopt.
    if (cacheDoesExistAtPath(path, nullptr, &age) && (!age || *age < maxCacheAge)) {
        core::Log::write("APURLConnection: Using cache for URL: " + core::loggableURL(url) +
                         " currentCacheAge: " + std::to_string(age.value_or(0)) + "/" + std::to_string(maxCacheAge));
        return core::FileManager::read(*path).valueOr(core::Data{});
    }
    if (useProxy) core::Log::write("APURLConnection: Proxy support is not implemented");
    return sendSynchronousRequestWithURL(url);
}

// ---- Starting and stopping

void APURLConnection::startDownloadingForRequest(net::URLRequest request) {
    SOLVRA_ASSERT_MAIN_THREAD();
    // Must come before the resume path is set below: stopping saves the old job's partial body
    // under the old path and then clears buffer and path. It leaves cacheFilePath_ alone, which a
    // cached start has already set for this job.
    stopDownload();
    // From here on, reports from an earlier parse no longer match and are dropped.
    ++job_;
    responseStatusCode_ = 0;
    expectedContentLength_ = -1;
    // The delegate is not told about this; the call just returns with no job running.
    if (!request.url()) {
        logVerbose("APURLConnection: Invalid URL, bailing out...");
        return;
    }
    if (resumeDownload_) {
        // The name is derived from the URL, so a later start for the same URL finds the partial
        // body again.
        resumeFilePath_ = core::FileManager::documentsDirectory() + "/" +
                          core::md5Hex(request.url()->absoluteString(), core::HexCase::Upper) + ".download";
        if (core::FileManager::fileExists(*resumeFilePath_)) {
            downloadedData_ = core::FileManager::read(*resumeFilePath_).valueOr(core::Data{});
            // Byte offsets count from 0, so with 1000 bytes saved "bytes=1000-" asks for the first
            // missing one. The saved bytes already sit in downloadedData_, and new data is
            // appended to them.
            request.setValueForHTTPHeaderField("bytes=" + std::to_string(downloadedData_->size()) + "-", "Range");
        }
    }
    // Copied now because the request is moved away on the next line.
    std::string url = request.url()->absoluteString();
    connectionHandler_ = net::URLConnection::start(std::move(request), shared_from_this());
    logVerbose("APURLConnection: Starting download: " + core::loggableURL(url));
    if (auto delegate = connectionDelegate_) delegate->didStartDownloading();
    if (showNetworkActivityIndicator_) ui::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void APURLConnection::startDownloadingForURL(const std::string& url) { startDownloadingForRequest(httpRequestForURL(url)); }

void APURLConnection::startDownloadingForURL(const std::string& url, const std::string& cacheFile, int maxCacheAge) {
    startDownloadingForURL(url, cacheFile, maxCacheAge, true);
}

void APURLConnection::startDownloadingForURL(const std::string& url, const std::string& cacheFile, int maxCacheAge,
                                             bool forceUseCache) {
    cacheFilePath_ = cachePathForFileName(cacheFile);
    std::optional<long long> age;
    bool exists = cacheDoesExistAtPath(cacheFilePath_, nullptr, &age);
    // The cache is used when forced or when offline, but the age limit holds in both cases: with a
    // maximum of 24, an age of 23 is served and 24 goes to the download, even without a network.
    // That download keeps cacheFilePath_, so a good body replaces the old file.
    bool usable = exists && (forceUseCache || !hasConnectivity());
    if (!usable || (age && *age >= maxCacheAge)) {
        startDownloadingForURL(url);
        return;
    }
    logVerbose("APURLConnection: Using cache for URL: " + core::loggableURL(url) + " cacheAgeHours: " +
               std::to_string(age.value_or(0)) + "/" + std::to_string(maxCacheAge));
    // A cache hit repeats the setup of a network start, since it skips startDownloadingForRequest.
    // The status stays 0 and didStartDownloading is not sent.
    stopDownload();
    ++job_;
    responseStatusCode_ = 0;
    expectedContentLength_ = -1;
    downloadedData_ = core::FileManager::read(*cacheFilePath_).valueOr(core::Data{});
    // Cleared after the read, so that finishLoading does not write the same bytes back.
    cacheFilePath_.reset();
    // Runs at once, so the delegate hears about the body before the start call returns.
    finishLoading();
}

void APURLConnection::stopDownload() {
    SOLVRA_ASSERT_MAIN_THREAD();
    // Moving the handle out empties the member before cancel runs, so a callback made during the
    // cancel already fails isCurrent.
    if (auto connection = std::move(connectionHandler_)) connection->cancel();
    connectionHandler_.reset();
    if (downloadedData_) {
        // Keeps a partial body for the next start with the same URL. finishLoading clears
        // resumeFilePath_ first, so a completed body is not saved as partial.
        if (resumeDownload_ && resumeFilePath_) {
            logVerbose("APURLConnection: Saving state for resume...");
            (void)core::FileManager::write(*resumeFilePath_, *downloadedData_, true);
        }
        downloadedData_.reset();
    }
    resumeFilePath_.reset();
    // A parse still running is only marked as cancelled; its thread holds the driver until the
    // parse ends, and the failure report comes later.
    if (auto driver = std::move(parserController_)) driver->stopParsingData();
    parserController_.reset();
    if (showNetworkActivityIndicator_) ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

// ---- The end of the body

void APURLConnection::finishLoading() {
    auto keepAlive = shared_from_this();  // a delegate may let this connection go while it is told
    if (resumeDownload_ && resumeFilePath_) {
        // The body is complete, so the partial file goes; otherwise the next start would ask for a
        // range past its end.
        if (core::FileManager::fileExists(*resumeFilePath_)) (void)core::FileManager::remove(*resumeFilePath_);
        resumeFilePath_.reset();
    }
    // An empty body counts as a failure, without an error object. This covers an empty reply as
    // well as a cache file that could not be read.
    if (!downloadedData_ || downloadedData_->empty()) {
        if (auto delegate = connectionDelegate_) delegate->didFailDownloadingWithError(std::nullopt);
        stopDownload();
        return;
    }
    // The body moves on to the parse; the emptied buffer stays until a delegate stops the job.
    core::Data body = std::move(*downloadedData_);
    downloadedData_->clear();
    // An error page still goes to the delegate and parser, but the last good body stays
    // in the cache for offline use.
    if (cacheFilePath_ && isSuccessStatus(responseStatusCode_)) writeCacheFile(body);
    if (auto delegate = connectionDelegate_) delegate->didFinishDownloadingData(body);
    // The buffer is empty by now, but its presence shows that the job is still on: if the delegate
    // called stopDownload while being told, it is gone and no parse starts.
    if (parserDelegate_ && downloadedData_) {
        startParsing(std::move(body));
    } else {
        stopDownload();
    }
}

void APURLConnection::writeCacheFile(const core::Data& body) const {
    // Written beside the old file and renamed over it: a crash never leaves half a file,
    // and a failed write leaves the old one.
    if (auto written = core::FileManager::write(*cacheFilePath_, body, true); !written)
        logVerbose("APURLConnection: Could not write cache file: " + written.error().localizedDescription());
}

void APURLConnection::startParsing(core::Data body) {
    // A driver runs only once, so each body gets a new one. Its delegate and parser must be in
    // place before the start, because the worker reads the parser.
    parserController_ = std::make_shared<APParseController>();
    parserController_->setDelegate(std::make_shared<ParseReport>(shared_from_this(), job_));
    parserController_->setParser(parserDelegate_);
    parserController_->startParsingData(std::move(body));
}

// ---- Parse reports

void APURLConnection::didFinishParsing() {
    if (auto delegate = connectionDelegate_) delegate->didFinishParsing();
    // Drops the driver, but a result still follows: the driver holds its own copy of the report
    // object and the job number has not changed. The delegate then hears both forms of
    // didFinishParsing, the plain one first.
    stopDownload();
}

void APURLConnection::didFinishParsingData(const core::Value& result) {
    if (auto delegate = connectionDelegate_) delegate->didFinishParsing(result);
    stopDownload();
}

void APURLConnection::didFailParsing() {
    // A failed or cancelled parse reaches the delegate through the same call as a failed download,
    // told apart from a connection error by the missing error object.
    if (auto delegate = connectionDelegate_) delegate->didFailDownloadingWithError(std::nullopt);
    stopDownload();
}

// ---- URL connection callbacks

void APURLConnection::connectionDidReceiveResponse(net::URLConnection& connection, const net::URLResponse& response) {
    // A connection that was cancelled or replaced can still have callbacks on the way; comparing
    // its address with the current handle drops them.
    if (!isCurrent(connection)) return;
    responseStatusCode_ = response.statusCode();
    // A resumed body goes on only when the server sends the rest; a full reply replaces it.
    if (downloadedData_ && !downloadedData_->empty() && response.statusCode() != 206) downloadedData_->clear();
    if (!downloadedData_) downloadedData_.emplace();
    long long length = response.expectedContentLength();
    if (length < 0) {
        expectedContentLength_ = -1;
        auto delegate = connectionDelegate_;
        if (delegate && delegate->implementsDownloadProgress())
            logVerbose("APURLConnection: Connection delegate supports progress reporting, but server did not send "
                       "content length.");
    } else {
        // The announced length covers only what is still to come, so saved bytes are added: 400 on
        // disk and 600 announced make 1000, and progress starts from 0.4.
        expectedContentLength_ = length + static_cast<long long>(downloadedData_->size());
        downloadedData_->reserve(static_cast<size_t>(std::min(expectedContentLength_, kMostBytesReserved)));
    }
}

void APURLConnection::connectionDidReceiveData(net::URLConnection& connection, const core::Data& data) {
    if (!isCurrent(connection)) return;
    if (!downloadedData_) downloadedData_.emplace();
    downloadedData_->insert(downloadedData_->end(), data.begin(), data.end());
    // Skips progress when the length is unknown (-1), and avoids dividing by zero when it is 0.
    if (expectedContentLength_ <= 0) return;
    if (auto delegate = connectionDelegate_) {
        // A decoded (gzip) body can outgrow the length the server announced.
        double fraction = static_cast<double>(downloadedData_->size()) / static_cast<double>(expectedContentLength_);
        delegate->didUpdateDownloadProgressToPercentage(static_cast<float>(std::min(fraction, 1.0)));
    }
}

void APURLConnection::connectionDidFinishLoading(net::URLConnection& connection) {
    if (!isCurrent(connection)) return;
    // Cleared first because the connection is done: the stopDownload that follows then has nothing
    // to cancel.
    connectionHandler_.reset();
    finishLoading();
}

void APURLConnection::connectionDidFailWithError(net::URLConnection& connection, const core::Error& error) {
    if (!isCurrent(connection)) return;
    connectionHandler_.reset();
    if (auto delegate = connectionDelegate_) delegate->didFailDownloadingWithError(error);
    // Comes after the delegate is told and, with resuming on, writes the bytes received so far to
    // the partial file for a later attempt.
    stopDownload();
}

void APURLConnection::logVerbose(const std::string& line) const {
    if (verboseLogging_) core::Log::write(line);
}
