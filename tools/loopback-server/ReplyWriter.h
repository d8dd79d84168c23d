#pragma once

#include "loopback-server/Reply.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {

class LoopbackServer;

// Writes the reply into the response as it says: its validators (answering 304 to a
// request that matches them), encoding and delivery. Waiting deliveries wait on the server.
void writeReply(const httplib::Request& request, httplib::Response& response, const Reply& reply,
                LoopbackServer& server);

}  // namespace loopback
