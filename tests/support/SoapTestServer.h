#pragma once

#include <string>

#include "support/TestServer.h"

namespace testsupport {

// A SOAP 1.1 service on 127.0.0.1 that answers every POST to its path with the
// scripted reply, and records what it received (the body byte for byte).
class SoapTestServer {
public:
    enum class Script {
        Success,       // one result element with a few fields
        List,          // a result element holding three records
        EmptyBody,     // an envelope whose soap:Body is empty
        Fault,         // a soap:Fault with status 500
        NotXML,        // an HTML error page with status 200
        Unauthorized,  // 401 with a Basic challenge
        Slow,          // no answer until the server stops
    };

    static constexpr const char* kPath = "/service.asmx";
    static constexpr const char* kNamespace = "urn:test-service/";

    SoapTestServer();

    void answer(Script script);
    std::string url() const { return server_.url(kPath); }
    RecordedRequest lastRequest() const { return server_.lastRequest(kPath); }
    int hits() const { return server_.hits(kPath); }

    // The envelope around a body's content, as the scripted replies write it.
    static std::string envelope(const std::string& bodyContent, const std::string& prefix = "soap");

private:
    TestServer server_;
};

}  // namespace testsupport
