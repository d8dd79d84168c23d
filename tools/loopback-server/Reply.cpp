/*
 * Builds plain text and redirect replies, leaving other fields at their defaults, so a redirect
 * has an empty body.
 */
#include "loopback-server/Reply.h"

namespace loopback {

Reply Reply::text(std::string body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::redirect(const std::string& location, int status) {
    Reply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", location);
    return reply;
}

}  // namespace loopback
