#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "loopback-server/Reply.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {
class CertificateAuthority;
class CertifiedKey;
class LoopbackServer;
}  // namespace loopback

namespace testsupport {

// What the test server answers on one path.
using TestReply = loopback::Reply;

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string target;  // path and query as sent
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The first value of a header (name in any case), empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// An HTTP or HTTPS server on 127.0.0.1 with an ephemeral port, running on its own
// threads while it lives. Paths not routed answer 404.
class TestServer {
public:
    enum class Scheme { HTTP, HTTPS };

    explicit TestServer(Scheme scheme = Scheme::HTTP);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void route(const std::string& path, TestReply reply);

    int port() const;
    // "http://127.0.0.1:<port><path>" (or https).
    std::string url(const std::string& path) const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& path) const;
    RecordedRequest lastRequest(const std::string& path) const;
    int hits(const std::string& path) const;

    // Lets every hung reply end (with a closed connection).
    void releaseHungReplies();

    // HTTPS only: writes the authority that signed this server's certificate to a
    // file in the current SOLVRA_HOME and answers its path.
    std::string writeAuthorityFile() const;

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void record(const httplib::Request& request);

    Scheme scheme_;
    std::unique_ptr<loopback::CertificateAuthority> authority_;
    std::unique_ptr<loopback::CertifiedKey> identity_;
    mutable std::mutex mutex_;
    std::map<std::string, TestReply> routes_;
    std::vector<RecordedRequest> requests_;
    std::unique_ptr<loopback::LoopbackServer> server_;  // last: stopped first
};

}  // namespace testsupport
