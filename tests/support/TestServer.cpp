#include "support/TestServer.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "support/TestCertificates.h"

namespace testsupport {

namespace {

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string compress(const std::string& input, TestReply::Encoding encoding) {
    if (encoding == TestReply::Encoding::Identity) return input;
    z_stream stream{};
    int windowBits = encoding == TestReply::Encoding::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string output(deflateBound(&stream, input.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

const char* encodingName(TestReply::Encoding encoding) {
    return encoding == TestReply::Encoding::Gzip ? "gzip" : "deflate";
}

}  // namespace

TestReply TestReply::text(std::string body, int status) {
    TestReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

TestReply TestReply::redirect(const std::string& location, int status) {
    TestReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", location);
    return reply;
}

std::string RecordedRequest::header(const std::string& name) const {
    auto it = headers.find(lowercase(name));
    return it == headers.end() ? std::string() : it->second;
}

bool RecordedRequest::hasHeader(const std::string& name) const { return headers.count(lowercase(name)) > 0; }

struct TestServer::Shared {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, TestReply> routes;
    std::vector<RecordedRequest> requests;
    bool releaseHung = false;
    bool stopping = false;

    // Waits up to `ms` real milliseconds; answers false when the server is stopping.
    bool pause(int ms) {
        std::unique_lock lock(mutex);
        return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    void hang() {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || releaseHung; });
    }

    void handle(const httplib::Request& request, httplib::Response& response);
    void record(const httplib::Request& request);
    void deliver(const TestReply& reply, const std::string& body, httplib::Response& response);
};

void TestServer::Shared::record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.target = request.target;
    recorded.body = request.body;
    for (const auto& [name, value] : request.headers) recorded.headers.emplace(lowercase(name), value);
    std::lock_guard lock(mutex);
    requests.push_back(std::move(recorded));
}

void TestServer::Shared::handle(const httplib::Request& request, httplib::Response& response) {
    record(request);
    // The server would otherwise compress replies on its own when asked; replies here
    // are encoded only as the route says. (The request object is the server's own,
    // non-const one.)
    const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
    TestReply reply;
    {
        std::lock_guard lock(mutex);
        auto it = routes.find(request.path);
        if (it == routes.end()) {
            response.status = 404;
            response.set_content("<html><body>Not found</body></html>", "text/html");
            return;
        }
        reply = it->second;
    }
    if (!reply.etag.empty()) response.set_header("ETag", reply.etag);
    if (!reply.lastModified.empty()) response.set_header("Last-Modified", reply.lastModified);
    bool etagMatches = !reply.etag.empty() && request.get_header_value("If-None-Match") == reply.etag;
    bool dateMatches =
        !reply.lastModified.empty() && request.get_header_value("If-Modified-Since") == reply.lastModified;
    if (etagMatches || dateMatches) {
        response.status = 304;
        return;
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.headers.emplace(name, value);
    if (reply.delivery == TestReply::Delivery::Hang) {
        hang();
        response.status = 503;
        return;
    }
    std::string body = compress(reply.body, reply.encoding);
    if (reply.encoding != TestReply::Encoding::Identity) response.set_header("Content-Encoding", encodingName(reply.encoding));
    deliver(reply, body, response);
}

void TestServer::Shared::deliver(const TestReply& reply, const std::string& body, httplib::Response& response) {
    using Delivery = TestReply::Delivery;
    switch (reply.delivery) {
    case Delivery::WithLength:
    case Delivery::Hang:
        response.set_content(body, reply.contentType);
        break;
    case Delivery::Chunked:
        response.set_chunked_content_provider(reply.contentType, [body](size_t, httplib::DataSink& sink) {
            size_t half = body.size() / 2;
            if (!sink.write(body.data(), half) || !sink.write(body.data() + half, body.size() - half)) return false;
            sink.done();
            return true;
        });
        break;
    case Delivery::UntilClose:
        response.set_content_provider(reply.contentType, [body](size_t, httplib::DataSink& sink) {
            if (!sink.write(body.data(), body.size())) return false;
            sink.done();
            return true;
        });
        break;
    case Delivery::Trickle: {
        int pieces = std::max(1, reply.pieces);
        int interval = reply.pieceIntervalMs;
        response.set_chunked_content_provider(
            reply.contentType, [this, body, pieces, interval](size_t, httplib::DataSink& sink) {
                size_t step = (body.size() + pieces - 1) / pieces;
                for (size_t offset = 0; offset < body.size(); offset += step) {
                    if (offset > 0 && !pause(interval)) return false;
                    if (!sink.write(body.data() + offset, std::min(step, body.size() - offset))) return false;
                }
                sink.done();
                return true;
            });
        break;
    }
    case Delivery::CutOff:
        response.set_content_provider(body.size(), reply.contentType,
                                      [body](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(body.data(), body.size() / 2);
                                          return false;
                                      });
        break;
    }
}

TestServer::TestServer(Scheme scheme) : scheme_(scheme), shared_(std::make_shared<Shared>()) {
    if (scheme == Scheme::HTTPS) {
        certificates_ = std::make_unique<TestCertificates>();
        server_ = std::make_unique<httplib::SSLServer>(certificates_->serverCertificate(), certificates_->serverKey());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    installHandlers();
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // A stop() that comes before the listening loop runs is lost, so wait for it to run.
    while (!server_->is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void TestServer::installHandlers() {
    auto handler = [shared = shared_](const httplib::Request& request, httplib::Response& response) {
        shared->handle(request, response);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    // One request per connection: no idle connection holds up the server's shutdown.
    server_->set_keep_alive_max_count(1);
}

void TestServer::route(const std::string& path, TestReply reply) {
    std::lock_guard lock(shared_->mutex);
    shared_->routes[path] = std::move(reply);
}

std::string TestServer::url(const std::string& path) const {
    return std::string(scheme_ == Scheme::HTTPS ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->requests;
}

std::vector<RecordedRequest> TestServer::requests(const std::string& path) const {
    std::vector<RecordedRequest> matching;
    for (auto& request : requests())
        if (request.path == path) matching.push_back(std::move(request));
    return matching;
}

RecordedRequest TestServer::lastRequest(const std::string& path) const {
    auto matching = requests(path);
    return matching.empty() ? RecordedRequest{} : matching.back();
}

int TestServer::hits(const std::string& path) const { return static_cast<int>(requests(path).size()); }

void TestServer::releaseHungReplies() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->releaseHung = true;
    }
    shared_->wake.notify_all();
}

std::string TestServer::writeAuthorityFile() const {
    if (!certificates_) throw std::logic_error("not an HTTPS test server");
    const char* home = std::getenv("SOLVRA_HOME");
    std::string folder = home ? home : ".";
    return certificates_->writeAuthorityFile(folder + "/test-authority-" + std::to_string(port_) + ".pem");
}

}  // namespace testsupport
