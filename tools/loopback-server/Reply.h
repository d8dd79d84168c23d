#pragma once

#include <string>
#include <utility>
#include <vector>

namespace loopback {

// What a loopback server answers to one request.
struct Reply {
    enum class Delivery {
        WithLength,    // Content-Length and the whole body
        Chunked,       // chunked transfer, no Content-Length
        UntilClose,    // no Content-Length, the body ends when the connection closes
        Trickle,       // chunked, in `pieces` pieces with `pieceIntervalMs` between them
        Hang,          // never answers (until the server stops or releases hung replies)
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

    static Reply text(std::string body, int status = 200);
    static Reply redirect(const std::string& location, int status = 302);
};

}  // namespace loopback
