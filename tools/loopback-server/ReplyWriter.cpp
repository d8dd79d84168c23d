/*
 * Turns a Reply into an httplib response. writeReply() settles the validators first, then status
 * and headers, and a match or a hung reply ends there. Otherwise the body is compressed and
 * deliver() picks how it is sent. The streamed deliveries only register a callback, which httplib
 * runs after writeReply() has returned, so each callback holds its own copy of the body.
 */
#include "loopback-server/ReplyWriter.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

#include "loopback-server/LoopbackServer.h"

namespace loopback {

namespace {

std::string compress(const std::string& input, Reply::Encoding encoding) {
    if (encoding == Reply::Encoding::Identity) return input;
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer; plain 15 gives the
    // zlib wrapper that HTTP calls deflate.
    int windowBits = encoding == Reply::Encoding::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room for everything;
    // the string is cut to the real length afterwards.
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

// Identity would also come out as "deflate", so call this only for encoded replies.
const char* encodingName(Reply::Encoding encoding) { return encoding == Reply::Encoding::Gzip ? "gzip" : "deflate"; }

void deliver(const Reply& reply, const std::string& body, httplib::Response& response, LoopbackServer& server) {
    using Delivery = Reply::Delivery;
    switch (reply.delivery) {
    case Delivery::WithLength:
    case Delivery::Hang:
        response.set_content(body, reply.contentType);
        break;
    case Delivery::Chunked:
        response.set_chunked_content_provider(reply.contentType, [body](size_t, httplib::DataSink& sink) {
            // Two writes make two chunks: a 5-byte body goes out as 2 and 3 bytes.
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
            reply.contentType, [&server, body, pieces, interval](size_t, httplib::DataSink& sink) {
                // Rounds up, so there are never more than `pieces` writes but there can be fewer:
                // 10 bytes in 4 pieces go as 3, 3, 3, 1, while 5 bytes go as 2, 2, 1. The minimum
                // of 1 keeps the step from being zero for an empty body.
                size_t step = std::max<size_t>(1, (body.size() + pieces - 1) / pieces);
                for (size_t offset = 0; offset < body.size(); offset += step) {
                    // The first piece goes out without a wait. A stopping server makes pause()
                    // return false, which abandons the transfer.
                    if (offset > 0 && !server.pause(interval)) return false;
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
                                          // Returning false after half the announced length makes
                                          // httplib drop the connection, so the client sees a
                                          // short body.
                                          sink.write(body.data(), body.size() / 2);
                                          return false;
                                      });
        break;
    }
}

// Whether the request's If-None-Match or If-Modified-Since matches the reply's validators.
bool matchesValidators(const httplib::Request& request, const Reply& reply) {
    // A missing header reads as an empty string, so the empty check keeps a reply without
    // validators from matching. The comparison is of exact text: lists of tags and earlier or
    // later dates do not match.
    bool etagMatches = !reply.etag.empty() && request.get_header_value("If-None-Match") == reply.etag;
    bool dateMatches =
        !reply.lastModified.empty() && request.get_header_value("If-Modified-Since") == reply.lastModified;
    return etagMatches || dateMatches;
}

}  // namespace

void writeReply(const httplib::Request& request, httplib::Response& response, const Reply& reply,
                LoopbackServer& server) {
    // The server would otherwise compress replies on its own when asked; replies here are
    // encoded only as they say. (The request object is the server's own, non-const one.)
    const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
    // Set before the match test so that a 304 carries the validators too.
    if (!reply.etag.empty()) response.set_header("ETag", reply.etag);
    if (!reply.lastModified.empty()) response.set_header("Last-Modified", reply.lastModified);
    if (matchesValidators(request, reply)) {
        response.status = 304;
        return;
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.headers.emplace(name, value);
    if (reply.delivery == Reply::Delivery::Hang) {
        // Blocks this request's thread. Once released, the client gets a 503 without the reply's
        // body.
        server.hang();
        response.status = 503;
        return;
    }
    // Compressing before delivery means that lengths, halves and pieces are all measured in
    // encoded bytes.
    std::string body = compress(reply.body, reply.encoding);
    if (reply.encoding != Reply::Encoding::Identity) response.set_header("Content-Encoding", encodingName(reply.encoding));
    deliver(reply, body, response, server);
}

}  // namespace loopback
