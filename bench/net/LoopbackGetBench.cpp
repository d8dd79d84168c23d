// 1,000 GETs of a 10 KB body over loopback, 4 at a time, through the asynchronous
// connection, next to the same GETs through a plain libcurl multi loop; prints the
// ratio of the two median times. Both sides use one multi handle that lives across
// iterations, so both keep their 4 connections alive and reuse them, and both make a
// fresh easy handle per GET. The repetitions of the two sides are interleaved so
// that a busy machine slows both alike.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/RunLoop.h"
#include "net/URLConnection.h"
#include "support/MedianRatioReporter.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kInFlight = 4;  // below the server's listen backlog

class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_keep_alive_max_count(1'000'000);
        server_.set_tcp_nodelay(true);
        server_.Get("/10k", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(10 * 1024, 'x'), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/10k"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

LoopbackServer& server() {
    static LoopbackServer instance;
    return instance;
}

// Keeps kInFlight GETs running, starting the next each time one ends, until all
// are done.
class WindowDelegate : public net::URLConnectionDelegate, public std::enable_shared_from_this<WindowDelegate> {
public:
    explicit WindowDelegate(const std::string& url) : request_(net::URLRequest::withURLString(url, 30)) {}
    void start() {
        for (int i = 0; i < kInFlight; ++i) startOne();
    }
    void connectionDidReceiveData(net::URLConnection&, const core::Data& data) override { bytes += data.size(); }
    void connectionDidFinishLoading(net::URLConnection& connection) override { ended(connection); }
    void connectionDidFailWithError(net::URLConnection& connection, const core::Error&) override {
        ++failures;
        ended(connection);
    }
    int done = 0;
    int failures = 0;
    size_t bytes = 0;

private:
    void startOne() {
        if (started_ == kRequests) return;
        ++started_;
        auto connection = net::URLConnection::start(request_, shared_from_this());
        running_[connection.get()] = connection;
    }
    void ended(net::URLConnection& connection) {
        ++done;
        // Released on a later turn: the connection is still inside its callback.
        core::RunLoop::main().post([kept = running_[&connection]] {});
        running_.erase(&connection);
        startOne();
    }
    net::URLRequest request_;
    int started_ = 0;
    std::map<net::URLConnection*, std::shared_ptr<net::URLConnection>> running_;
};

void AsynchronousConnection(benchmark::State& state) {
    std::string url = server().url();
    for (auto _ : state) {
        auto window = std::make_shared<WindowDelegate>(url);
        window->start();
        core::RunLoop::main().runUntil([&] { return window->done == kRequests; }, 120);
        if (window->failures || window->bytes != size_t(kRequests) * 10 * 1024) state.SkipWithError("loads failed");
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

size_t countBytes(char*, size_t size, size_t count, void* total) {
    *static_cast<size_t*>(total) += size * count;
    return size * count;
}

void PlainCurlMulti(benchmark::State& state) {
    std::string url = server().url();
    CURLM* multi = curl_multi_init();
    for (auto _ : state) {
        size_t bytes = 0;
        int started = 0, done = 0;
        auto startOne = [&] {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &countBytes);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bytes);
            curl_multi_add_handle(multi, easy);
            ++started;
        };
        for (int i = 0; i < kInFlight; ++i) startOne();
        while (done < kRequests) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                curl_multi_remove_handle(multi, easy);
                curl_easy_cleanup(easy);
                ++done;
                if (started < kRequests) startOne();
            }
            if (done < kRequests) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (bytes != size_t(kRequests) * 10 * 1024) state.SkipWithError("loads failed");
    }
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * kRequests);
}

BENCHMARK(AsynchronousConnection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    core::RunLoop::main().claimCurrentThread();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Seven repetitions, interleaved, unless the command line says otherwise.
    return benchsupport::runAndCompare(
        argc, argv, {{"1,000 GETs of 10 KB, 4 at a time", "AsynchronousConnection", "PlainCurlMulti"}},
        {"--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true"});
}
