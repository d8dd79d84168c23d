/*
 * Answers requests on the loopback address from a table of routes and keeps a copy of each one for
 * the test to inspect. A request is recorded, looked up by path, and its reply is handed to the
 * loopback library to write. Server threads and the test's thread share the routes and the
 * recorded requests, both guarded by one mutex. Queries return copies, so a test can examine them
 * while more requests arrive.
 */
#include "support/TestServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "loopback-server/Certificates.h"
#include "loopback-server/LoopbackServer.h"
#include "loopback-server/ReplyWriter.h"

namespace testsupport {

namespace {

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    // record() stores names in lower case, so the name asked for is lowered too: "Content-Type"
    // finds "content-type".
    auto it = headers.find(lowercase(name));
    return it == headers.end() ? std::string() : it->second;
}

bool RecordedRequest::hasHeader(const std::string& name) const { return headers.count(lowercase(name)) > 0; }

// The handler captures `this` and can run once the server exists, so the mutex, routes and request
// list must be constructed before server_. For HTTPS the authority and the key it issues are made
// first, and as members they outlive the server.
TestServer::TestServer(Scheme scheme) : scheme_(scheme) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
    if (scheme == Scheme::HTTPS) {
        authority_ = std::make_unique<loopback::CertificateAuthority>(loopback::CertificateAuthority::make("Test Authority", 1));
        identity_ = std::make_unique<loopback::CertifiedKey>(
            authority_->issue("127.0.0.1", {"IP:127.0.0.1", "DNS:localhost"}, 1));
        server_ = std::make_unique<loopback::LoopbackServer>(handler, identity_->certificate(), identity_->key());
    } else {
        server_ = std::make_unique<loopback::LoopbackServer>(handler);
    }
}

TestServer::~TestServer() = default;

int TestServer::port() const { return server_->port(); }

void TestServer::record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.target = request.target;
    recorded.body = request.body;
    for (const auto& [name, value] : request.headers) recorded.headers.emplace(lowercase(name), value);
    // The copy is built before the lock is taken, which keeps the locked part to one push.
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(recorded));
}

void TestServer::handle(const httplib::Request& request, httplib::Response& response) {
    // Recording precedes the reply, so a client that has its answer will find its request in
    // requests().
    record(request);
    TestReply reply;
    {
        // The reply is copied under the lock and written after its release, so a slow or hung
        // reply does not block route() or other requests.
        std::lock_guard lock(mutex_);
        // The lookup uses the path without its query: "/a?x=1" is answered by the route "/a".
        auto it = routes_.find(request.path);
        if (it == routes_.end()) {
            reply = TestReply::text("<html><body>Not found</body></html>", 404);
            reply.contentType = "text/html";
        } else {
            reply = it->second;
        }
    }
    loopback::writeReply(request, response, reply, *server_);
}

void TestServer::route(const std::string& path, TestReply reply) {
    std::lock_guard lock(mutex_);
    // Routing a path again replaces its reply for later requests.
    routes_[path] = std::move(reply);
}

std::string TestServer::url(const std::string& path) const {
    return std::string(scheme_ == Scheme::HTTPS ? "https" : "http") + "://127.0.0.1:" + std::to_string(port()) + path;
}

std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> TestServer::requests(const std::string& path) const {
    std::vector<RecordedRequest> matching;
    // requests() returns a copy, so moving entries out of it leaves the recorded list intact.
    for (auto& request : requests())
        if (request.path == path) matching.push_back(std::move(request));
    return matching;
}

RecordedRequest TestServer::lastRequest(const std::string& path) const {
    auto matching = requests(path);
    // A request that never came yields an empty record, not an error.
    return matching.empty() ? RecordedRequest{} : matching.back();
}

int TestServer::hits(const std::string& path) const { return static_cast<int>(requests(path).size()); }

void TestServer::releaseHungReplies() { server_->releaseHungReplies(); }

std::string TestServer::writeAuthorityFile() const {
    if (!authority_) throw std::logic_error("not an HTTPS test server");
    const char* home = std::getenv("SOLVRA_HOME");
    std::string folder = home ? home : ".";
    // The port in the name keeps servers that live at the same time from overwriting each other's
    // file.
    std::string path = folder + "/test-authority-" + std::to_string(port()) + ".pem";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << authority_->identity().certificatePEM();
    return path;
}

}  // namespace testsupport
