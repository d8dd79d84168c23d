#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/URLError.h"
#include "net/URLProtocolHandler.h"

namespace testsupport {

// Takes "command:" requests as a command-URL handler that shows nothing does: notes each
// address and ends the request with the cancelled code.
class RecordingCommandHandler : public net::URLProtocolHandler {
public:
    bool canHandle(const net::URLRequest& request) const override {
        return request.url() && request.url()->scheme() == "command";
    }
    void startLoading(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client) override {
        handled.push_back(request.url()->absoluteString());
        client->didFailWithError(net::URLError::make(net::URLError::Cancelled));
    }
    std::vector<std::string> handled;
};

}  // namespace testsupport
