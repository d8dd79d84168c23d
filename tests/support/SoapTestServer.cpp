/*
 * Turns a chosen script into one canned HTTP reply and routes it at the service path of the inner
 * TestServer. The constructor scripts Success, so a test calls answer() only when it wants
 * something else.
 */
#include "support/SoapTestServer.h"

namespace testsupport {

// The content goes in unescaped, so it must be well-formed XML already. A prefix used inside it
// must be declared there or be the one passed here.
std::string SoapTestServer::envelope(const std::string& bodyContent, const std::string& prefix) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + prefix + ":Envelope xmlns:" + prefix +
           "=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n  <" + prefix + ":Body>" + bodyContent + "</" + prefix +
           ":Body>\n</" + prefix + ":Envelope>";
}

SoapTestServer::SoapTestServer() { answer(Script::Success); }

void SoapTestServer::answer(Script script) {
    TestReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    switch (script) {
    case Script::Success:
        // On the wire the name holds &amp;amp; so a client that parses the entity reads "Ola &
        // Kari".
        reply.body = envelope(
            "<EchoResponse xmlns=\"urn:test-service/\"><EchoResult><Id>1234</Id><Name>Ola &amp; Kari</Name>"
            "<Status>Received</Status></EchoResult></EchoResponse>");
        break;
    case Script::List:
        reply.body = envelope(
            "<ListResponse xmlns=\"urn:test-service/\"><ListResult>"
            "<Record><Id>1</Id></Record><Record><Id>2</Id></Record><Record><Id>3</Id></Record>"
            "</ListResult></ListResponse>");
        break;
    case Script::EmptyBody:
        reply.body = envelope("");
        break;
    case Script::Fault:
        // SOAP 1.1 over HTTP sends a fault with status 500, so a client must read the body despite
        // the error status.
        reply.status = 500;
        reply.body = envelope(
            "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>Invalid credentials</faultstring>"
            "</soap:Fault>");
        break;
    case Script::NotXML:
        reply.contentType = "text/html";
        // The br is left unclosed, so the page is not well-formed XML either.
        reply.body = "<html><body><p>Service unavailable<br></body></html>";
        break;
    case Script::Unauthorized:
        reply.status = 401;
        reply.headers.emplace_back("WWW-Authenticate", "Basic realm=\"service\"");
        reply.body = "Unauthorized";
        break;
    case Script::Slow:
        reply.delivery = TestReply::Delivery::Hang;
        break;
    }
    server_.route(kPath, std::move(reply));
}

}  // namespace testsupport
