// The download-and-parse path (connection, body collection, parse thread, report on the
// main loop) against a plain synchronous libcurl fetch of the same 1 MB body from a local
// server. Prints the medians of their real times and the ratio.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "VuzoRed/APURLConnection.h"
#include "core/RunLoop.h"
#include "support/MedianRatioReporter.h"

namespace {

constexpr size_t kBodySize = 1 << 20;

// An HTTP server on a thread of this process. The constructor returns only once the server is
// running, so the first fetch cannot come too early.
struct LocalServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    LocalServer() {
        std::string body(kBodySize, 'x');
        // The handler keeps its own copy of the body, because the constructor's local is gone by
        // the time a request arrives.
        server.Get("/body", [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/octet-stream");
        });
        // Binding before the thread starts means that the port, picked by the system, is known
        // when url() is called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LocalServer() {
        // Stopping makes the listening call return. Without it the join would wait forever.
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/body"; }
};

// Started on the first call and shared by both benchmarks. It stays in one place, which the thread
// needs because it holds a pointer to the server object.
LocalServer& localServer() {
    static LocalServer server;
    return server;
}

class SizeCheckingParser : public APParserDelegate {
public:
    bool implementsBoolByParsingData() const override { return true; }
    bool boolByParsingData(const core::Data& data) override { return data.size() == kBodySize; }
};

class EndWatcher : public APURLConnectionDelegate {
public:
    // A failure sets both flags, so the wait ends at once and does not run to its time limit.
    void didFailDownloadingWithError(const std::optional<core::Error>&) override { ended = failed = true; }
    void didFinishParsing() override { ended = true; }
    bool ended = false;
    bool failed = false;
};

void BM_DownloadAndParse(benchmark::State& state) {
    const std::string url = localServer().url();
    auto parser = std::make_shared<SizeCheckingParser>();
    for (auto _ : state) {
        // A new watcher for each download starts with both flags false, so an earlier result
        // cannot end this wait.
        auto watcher = std::make_shared<EndWatcher>();
        auto connection = std::make_shared<APURLConnection>();
        connection->setConnectionDelegate(watcher);
        connection->setParserDelegate(parser);
        connection->startDownloadingForURL(url);
        core::RunLoop::main().runUntil([&] { return watcher->ended; }, 30);
        if (watcher->failed || !watcher->ended) state.SkipWithError("download or parse failed");
        // The delegates are taken off before the stop, so that stopping has no one to report to.
        connection->setConnectionDelegate(nullptr);
        connection->setParserDelegate(nullptr);
        connection->stopDownload();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
}

// libcurl hands over the body in pieces, so each is appended. Returning any other number than the
// bytes received would make libcurl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BM_PlainCurlFetch(benchmark::State& state) {
    const std::string url = localServer().url();
    // One handle for every fetch, so that it keeps its connection as the other path does.
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        // The length is checked too, since libcurl by default counts an HTTP error page as a
        // successful transfer.
        if (curl_easy_perform(curl) != CURLE_OK || body.size() != kBodySize) state.SkipWithError("fetch failed");
        benchmark::DoNotOptimize(body);
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
}

}  // namespace

// Real time, because much of the work happens on other threads while this one waits, and its CPU
// time would leave that out.
BENCHMARK(BM_DownloadAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Random interleaving mixes the repetitions of the two benchmarks, so a slow spell of the
    // machine is less likely to fall on one side of the ratio.
    return benchsupport::runAndCompare(
        argc, argv, {{"download and parse 1 MB (aim 2 or less)", "BM_DownloadAndParse", "BM_PlainCurlFetch"}},
        {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"});
}
