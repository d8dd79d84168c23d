#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

class TestCertificates;

// What the test server answers on one path.
struct TestReply {
    enum class Delivery {
        WithLength,    // Content-Length and the whole body
        Chunked,       // chunked transfer, no Content-Length
        UntilClose,    // no Content-Length, the body ends when the connection closes
        Trickle,       // chunked, in `pieces` pieces with `pieceIntervalMs` between them
        Hang,          // never answers (until the server stops or releaseHungReplies())
        CutOff,        // announces the whole length, sends half, closes
    };
    enum class Encoding { Identity, Gzip, Deflate };

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;  // repeated names allowed (Set-Cookie)
    std::string body;
    std::string contentType = "text/plain";
    Delivery delivery = Delivery::WithLength;
    Encoding encoding = Encoding::Identity;
    int pieces = 4;
    int pieceIntervalMs = 20;
    // When set, a request whose If-None-Match or If-Modified-Since matches gets 304.
    std::string etag;
    std::string lastModified;

    static TestReply text(std::string body, int status = 200);
    static TestReply redirect(const std::string& location, int status = 302);
};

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

    int port() const { return port_; }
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
    struct Shared;
    void installHandlers();

    Scheme scheme_;
    std::unique_ptr<TestCertificates> certificates_;
    std::unique_ptr<httplib::Server> server_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testsupport
